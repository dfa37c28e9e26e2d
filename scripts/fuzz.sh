#!/usr/bin/env bash
# Builds libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs them. Not part of the
# default build.
#
#   scripts/fuzz.sh [target|all] [seconds] [extra libFuzzer options...]
#
# target is the name of a file tests/fuzz/fuzz_<target>.cpp (mathparse,
# trainingfile, conversions, y4m, ppm) or "all" for every one of them, one
# after the other; it defaults to mathparse. seconds defaults to 600 per
# target; 0 runs every input of the seed corpus once and stops, which checks
# the corpus quickly. The seed corpus is tests/fuzz/corpus/<target>; new
# inputs go to build/fuzz/corpus/<target> (not committed), crashes to
# build/fuzz/artifacts/<target>, the output of each run to
# build/fuzz/logs/<target>.log as well as the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:-mathparse}"
seconds="${2:-600}"
shift 2 || shift $# || true
out=build/fuzz

if [ "$target" = all ]; then
  targets=()
  for source in tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name#fuzz_}")
  done
else
  targets=("$target")
fi

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVV_FUZZ=ON -DVV_BENCH=OFF > /dev/null
cmake --build "$out" --target "${targets[@]/#/fuzz_}"

mkdir -p "$out/logs"
for name in "${targets[@]}"; do
  seeds="tests/fuzz/corpus/$name"
  mkdir -p "$out/corpus/$name" "$out/artifacts/$name"
  echo "== fuzz_$name: ${seconds} s"
  if [ "$seconds" = 0 ]; then
    # Every seed once; a crash, leak or report fails the run.
    runs=(-runs=0 "$seeds")
  else
    runs=(-max_total_time="$seconds" "$out/corpus/$name" "$seeds")
  fi
  "$out/tests/fuzz/fuzz_$name" "${runs[@]}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/artifacts/$name/" -print_final_stats=1 "$@" \
    2>&1 | tee "$out/logs/$name.log"
done
