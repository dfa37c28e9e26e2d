#!/usr/bin/env bash
# Builds a libFuzzer target with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs it. Not part of the
# default build.
#
#   scripts/fuzz.sh [target] [seconds] [extra libFuzzer options...]
#
# target defaults to mathparse (tests/fuzz/fuzz_mathparse.cpp), seconds to
# 600. The seed corpus is tests/fuzz/corpus/<target>; new inputs go to
# build/fuzz/corpus/<target> (not committed), crashes to
# build/fuzz/artifacts/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:-mathparse}"
seconds="${2:-600}"
shift 2 || shift $# || true
out=build/fuzz

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVV_FUZZ=ON -DVV_BENCH=OFF > /dev/null
cmake --build "$out" --target "fuzz_$target"

mkdir -p "$out/corpus/$target" "$out/artifacts/$target"
"$out/tests/fuzz/fuzz_$target" "$out/corpus/$target" "tests/fuzz/corpus/$target" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/artifacts/$target/" -print_final_stats=1 "$@"
