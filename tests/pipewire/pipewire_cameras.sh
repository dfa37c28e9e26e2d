#!/usr/bin/env bash
# PipeWire cameras on a real, private PipeWire daemon: the tool lists them
# and recognises the same pattern from each raw format as from the same
# picture read from a file; the program shows one, says "stopped" when its
# node goes away or the daemon stops, and "is back" with the picture when
# they return.
#
#   pipewire_cameras.sh TOOL PROGRAM TEST_CAMERA   (run inside xvfb-run)
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
here="$(dirname "$0")"
source "$here/session.sh"
source "$here/screen.sh"
tool="$1" program="$2" pw_test_camera="$3"
pw_session_require
for t in xdotool import convert wmctrl openbox python3; do
    command -v "$t" > /dev/null || { echo "SKIP: $t not installed"; exit 77; }
done

work=$(mktemp -d /tmp/vv-pipewire-XXXXXX)
app_pid="" named_pid=""
cleanup() {
    set +e
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$named_pid" ] && kill "$named_pid" 2>/dev/null
    screen_stop_wm
    pw_session_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
    [ -f "$work/named.log" ] && sed 's/^/named: /' "$work/named.log" >&2
    if [ -n "$app_pid" ] && command -v gdb > /dev/null; then
        gdb -p "$app_pid" -batch -ex "thread apply all bt 8" 2>/dev/null | grep -E "^#|^Thread" | head -60 >&2
    fi
    exit 1
}
unset VEVIDADIDO_CAPTURE
pw_session_start "$work/pw"

# The cameras' picture as a file: 176 x 144, the bottom-left quarter black.
mkdir "$work/reference"
python3 - "$work/reference/picture.ppm" <<'PY'
import sys
w, h = 176, 144
rows = bytearray()
for y in range(h):
    for x in range(w):
        rows += b"\0\0\0" if (x < w // 2 and y >= h // 2) else b"\xff\xff\xff"
open(sys.argv[1], "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rows)
PY
: > "$work/training.dat"
pattern() { awk '{print $2}' | tail -1; }
expected=$("$tool" recognise "$work/training.dat" "$work/reference" | pattern)
[ ${#expected} -eq 99 ] || fail "no pattern from the reference picture: $expected"

formats=(NV12 I420 YUY2 RGB BGRx MJPG)
for f in "${formats[@]}"; do pw_camera "cam-$f" "$f"; done

# Listed in node order, each with its route, name and format.
listed=$(timeout 20 "$tool" cameras)
for f in "${formats[@]}"; do
    grep -q "pipewire:cam-$f" <<< "$listed" || fail "cameras does not list cam-$f: $listed"
    grep -q "^   $f: 176x144$" <<< "$listed" || fail "cameras does not list the $f size: $listed"
done
grep -q "^0  pipewire:cam-NV12" <<< "$listed" || fail "the first PipeWire camera is not cam:0: $listed"
[ "$(grep -c '^   route: PipeWire$' <<< "$listed")" -eq 6 ] || fail "not six PipeWire routes: $listed"
# The tool's bash completion offers them by node name where a SOURCE goes,
# the word split at the colon as bash splits it.
completed=$(
    source "$here/../../packaging/vevidadido-tool.bash"
    COMP_WORDS=("$tool" recognise "$work/training.dat" pipewire : cam-R)
    COMP_CWORD=5
    _vevidadido_tool
    echo "${COMPREPLY[*]}"
)
[ "$completed" = "cam-RGB" ] || fail "pipewire:cam-R completes to '$completed', not cam-RGB"

# Every format gives the reference's pattern, by node name and as cam:0
# (JPEG's loss too: the blocks are uniform).
for f in "${formats[@]}"; do
    got=$(timeout 20 "$tool" recognise "$work/training.dat" "pipewire:cam-$f" --last 2 | pattern)
    [ "$got" = "$expected" ] || fail "$f gives $got, the file $expected"
done
got=$(timeout 20 "$tool" recognise "$work/training.dat" cam:0 --last 2 | pattern)
[ "$got" = "$expected" ] || fail "cam:0 gives $got, the file $expected"
for f in I420 YUY2 RGB BGRx MJPG; do pw_camera_stop "cam-$f"; done

# The program shows the camera named by its node name.
cp "$program" "$work/vevidadido"
export VEVIDADIDO_CAPTURE="pipewire:cam-NV12"
screen_start_wm
"$work/vevidadido" > "$work/program.log" 2>&1 &
app_pid=$!
wid=$(screen_window "$app_pid")
wait_lines() { screen_wait_lines "$work/program.log" "$@"; }
picture_shown() { screen_picture_shown "$wid" "$1"; }
# A camera there at the connect is shown without a word.
sleep 1
picture_shown "at the start"

# The node goes away and comes back.
pw_camera_stop cam-NV12
wait_lines 1 "cam-NV12 (PipeWire).*stopped"
pw_camera cam-NV12 NV12
wait_lines 1 "cam-NV12 (PipeWire), is back"
picture_shown "with the node back"

# The daemon stops and starts again; the program goes on.
pw_camera_stop cam-NV12
pw_daemon_stop
wait_lines 2 "cam-NV12 (PipeWire).*stopped"
pw_daemon_start
pw_camera cam-NV12 NV12
wait_lines 2 "cam-NV12 (PipeWire), is back"
picture_shown "with the daemon back"
kill -0 "$app_pid" || fail "the program ended"

# --camera pipewire:NODE shows that camera, not the PipeWire camera listed
# before it: an MJPG one, decoded, its picture within JPEG's loss.
unset VEVIDADIDO_CAPTURE
pw_camera cam-MJPG MJPG
grep -q "^1  pipewire:cam-MJPG" <<< "$(timeout 20 "$tool" cameras)" || fail "cam-MJPG is not listed second"
"$work/vevidadido" --camera pipewire:cam-MJPG > "$work/named.log" 2>&1 &
named_pid=$!
named_wid=$(screen_window "$named_pid")
screen_picture_shown "$named_wid" "--camera pipewire:cam-MJPG" 8
kill "$named_pid"
echo "PASS"
