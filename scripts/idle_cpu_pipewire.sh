#!/usr/bin/env bash
# The idle program with a PipeWire camera against the same program with the
# same picture from a file, side by side: a private PipeWire daemon with a
# test camera node at the file's size and rate (176 x 144, 5 frames a
# second), then rounds of scripts/idle_cpu.sh for both at once. Prints each
# round's two shares of one core and PIPEWIRE / FILE, then the ratio of the
# sums.
#
#   scripts/idle_cpu_pipewire.sh [program] [test_camera] [rounds] [seconds]
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
here=$(dirname "$0")
program=$(realpath "${1:-build/release/vevidadido}")
pw_test_camera=$(realpath "${2:-build/release/tests/pw_test_camera}")
rounds="${3:-3}"
seconds="${4:-20}"
source "$here/../tests/pipewire/session.sh"
pw_session_require
work=$(mktemp -d /tmp/vv-idle-pw-XXXXXX)
trap 'pw_session_stop; rm -rf "$work"' EXIT
pw_session_start "$work/session"
pw_camera idle-camera NV12 176 144 5

share() { sed -n 's/.*: \([0-9.]*\) % of one core.*/\1/p' "$1"; }
printf '%-8s %10s %10s %8s\n' round file pipewire ratio
sum_file=0
sum_pw=0
for round in $(seq "$rounds"); do
    "$here/idle_cpu.sh" "$seconds" "$program" 100 > "$work/file" 2>&1 &
    first=$!
    sleep 3
    VV_IDLE_CAPTURE=pipewire:idle-camera "$here/idle_cpu.sh" "$seconds" "$program" 100 > "$work/pipewire.out" 2>&1
    wait "$first"
    f=$(share "$work/file")
    p=$(share "$work/pipewire.out")
    [ -n "$f" ] && [ -n "$p" ] || { cat "$work/file" "$work/pipewire.out" >&2; exit 1; }
    printf '%-8s %9s%% %9s%% %8s\n' "$round" "$f" "$p" "$(python3 -c "print('%.2f' % ($p / $f))")"
    sum_file=$(python3 -c "print($sum_file + $f)")
    sum_pw=$(python3 -c "print($sum_pw + $p)")
done
echo "pipewire / file over all rounds: $(python3 -c "print('%.2f' % ($sum_pw / $sum_file))")"
