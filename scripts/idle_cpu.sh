#!/usr/bin/env bash
# The processor time of the running program when nobody touches it: the real
# binary under Xvfb, a file standing in for the webcam, a training file of
# random samples, sampling five times a second. Prints the share of one core
# the program used over the measured span (after a few seconds to settle).
#
#   scripts/idle_cpu.sh [seconds] [program] [samples]
#
# seconds defaults to 30, program to build/release/vevidadido, samples to
# 100. Needs xvfb-run and python3 (scripts/setup.sh installs them).
# VV_IDLE_CAPTURE, when set, names the camera in place of the file.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8

if [ "${1:-}" != --inside ]; then
    seconds="${1:-30}"
    program=$(realpath "${2:-build/release/vevidadido}")
    samples="${3:-100}"
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$seconds" "$program" "$samples"
fi
seconds="$2"
program="$3"
samples="$4"

work=$(mktemp -d /tmp/vv-idle-XXXXXX)
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The training file lives beside the executable: run a copy.
cp "$program" "$work/vevidadido"
python3 "$(dirname "$0")/session_files.py" "$work" "$samples" 5
export VEVIDADIDO_CAPTURE="${VV_IDLE_CAPTURE:-$work/frames.y4m}"

"$work/vevidadido" > "$work/out.log" 2>&1 &
app_pid=$!
sleep 5
kill -0 "$app_pid" 2>/dev/null || { cat "$work/out.log" >&2; echo "FAIL: the program did not start" >&2; exit 1; }

# utime and stime, fields 14 and 15 of /proc/PID/stat, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks)
end=$(date +%s.%N)
python3 -c "import sys; t, w = (int(sys.argv[2]) - int(sys.argv[1])) / int(sys.argv[3]), float(sys.argv[5]) - float(sys.argv[4]); print('idle program, %s samples: %.2f %% of one core over %.0f s (%.2f s of processor time)' % (sys.argv[6], 100 * t / w, w, t))" \
    "$before" "$after" "$hz" "$start" "$end" "$samples"
