#!/usr/bin/env bash
# Builds the libFuzzer target of the expression evaluator with clang and runs
# it. Not part of the default build.
#
#   scripts/fuzz.sh [seconds] [extra libFuzzer options...]
#
# seconds defaults to 600. The seed corpus is tests/fuzz/corpus/mathparse;
# new inputs go to build/fuzz/corpus (not committed), crashes to
# build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-600}"
shift || true
out=build/fuzz
mkdir -p "$out/corpus" "$out/artifacts"

# The evaluator and what it links against; nothing of the window system.
sources=(
  tests/fuzz/fuzz_mathparse.cpp
  runtime/qxMathParse.cpp runtime/MathEvaluator.cpp runtime/MathScanner.cpp
  runtime/MathArith.cpp runtime/MathFunctions.cpp runtime/Share.cpp
  platform/os/MessageBox.cpp platform/text/Cp1251.cpp platform/gdi/ScreenCaps.cpp
)

clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I. "${sources[@]}" -o "$out/fuzz_mathparse"

"$out/fuzz_mathparse" "$out/corpus" tests/fuzz/corpus/mathparse \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/artifacts/" -print_final_stats=1 "$@"
