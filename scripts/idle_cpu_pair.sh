#!/usr/bin/env bash
# Two builds of the program idle side by side: each round runs
# scripts/idle_cpu.sh for BEFORE and AFTER at the same time (each on a
# display of its own, the second started a few seconds after the first), so
# that both meet the same load of a shared machine. Prints each round's two
# shares of one core and AFTER / BEFORE, then the ratio of the sums.
#
#   scripts/idle_cpu_pair.sh BEFORE AFTER [samples] [rounds] [seconds]
#
# samples defaults to 1000, rounds to 4, seconds to 30. VV_BEFORE_CAPTURE
# and VV_AFTER_CAPTURE, when set, name each side's camera in place of the
# file (VV_IDLE_CAPTURE of scripts/idle_cpu.sh), so one build can be paired
# with itself on two sources.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8

before=$(realpath "$1")
after=$(realpath "$2")
samples="${3:-1000}"
rounds="${4:-4}"
seconds="${5:-30}"
here=$(dirname "$0")
work=$(mktemp -d /tmp/vv-pair-XXXXXX)
trap 'rm -rf "$work"' EXIT

share() { sed -n 's/.*: \([0-9.]*\) % of one core.*/\1/p' "$1"; }

printf '%-8s %10s %10s %8s\n' round before after ratio
sum_before=0
sum_after=0
for round in $(seq "$rounds"); do
    VV_IDLE_CAPTURE="${VV_BEFORE_CAPTURE:-}" "$here/idle_cpu.sh" "$seconds" "$before" "$samples" >"$work/before" 2>&1 &
    first=$!
    sleep 3  # xvfb-run picks a free display number; let the first take its own
    VV_IDLE_CAPTURE="${VV_AFTER_CAPTURE:-}" "$here/idle_cpu.sh" "$seconds" "$after" "$samples" >"$work/after" 2>&1
    wait "$first"
    b=$(share "$work/before")
    a=$(share "$work/after")
    [ -n "$a" ] && [ -n "$b" ] || { cat "$work/before" "$work/after" >&2; exit 1; }
    printf '%-8s %9s%% %9s%% %8s\n' "$round" "$b" "$a" "$(python3 -c "print('%.2f' % ($a / $b))")"
    sum_before=$(python3 -c "print($sum_before + $b)")
    sum_after=$(python3 -c "print($sum_after + $a)")
done
python3 -c "print('idle program, %s samples, %s rounds: after / before = %.2f' % ('$samples', '$rounds', $sum_after / $sum_before))"
