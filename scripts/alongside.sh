#!/usr/bin/env bash
# alongside.sh FOREGROUND BACKGROUND: runs BACKGROUND at the lowest processor
# priority while FOREGROUND runs as usual, and fails when either fails.
# make test uses it to compile the next build tree while the tests of the
# previous one run: the tests spend much of their time waiting (on windows,
# child processes and timers), and at nice 19 the compiler only takes the
# processor time they leave idle.
set -uo pipefail
foreground=$1
background=$2

log=$(mktemp "${TMPDIR:-/tmp}/alongside.XXXXXX")
trap 'rm -f "$log"' EXIT
nice -n 19 bash -c "$background" >"$log" 2>&1 &
bg_pid=$!

bash -c "$foreground"
fg_status=$?

wait "$bg_pid"
bg_status=$?

if [ "$bg_status" -ne 0 ]; then
  echo "---- failed alongside: $background" >&2
  tail -n 60 "$log" >&2
elif [ -n "${VERBOSE:-}" ]; then
  cat "$log"
else
  echo "---- done alongside: $background ($(grep -c '^\[' "$log") build steps)"
fi
[ "$fg_status" -eq 0 ] && [ "$bg_status" -eq 0 ]
