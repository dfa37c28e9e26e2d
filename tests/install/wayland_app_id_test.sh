#!/usr/bin/env bash
# On Wayland the window's app_id is the desktop id, as its WM_CLASS is on
# X11: the program runs as a native client of weston (its X11 backend
# inside this Xvfb, so there is a seat; no X display for the program) and
# the protocol log shows the id it sets.
#
#   wayland_app_id_test.sh PROGRAM APP_ID        (run inside xvfb-run)
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
program=$1
id=$2
tmp=$(mktemp -d /tmp/vv-appid-XXXXXX)
weston_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --socket=vv-appid --use-pixman --idle-time=0 --width=640 --height=480 > "$tmp/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/vv-appid" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/vv-appid" ] || { cat "$tmp/weston.log" >&2; fail "weston did not start"; }

env -u DISPLAY WAYLAND_DISPLAY=vv-appid SDL_VIDEODRIVER=wayland WAYLAND_DEBUG=client "$program" \
    > /dev/null 2> "$tmp/protocol.log" &
app_pid=$!
for _ in $(seq 100); do grep -q 'set_app_id' "$tmp/protocol.log" && break; sleep 0.1; done
sets=$(grep -o 'set_app_id("[^"]*")' "$tmp/protocol.log" | sort -u)
[ -n "$sets" ] || fail "the window set no app_id"
[ "$sets" = "set_app_id(\"$id\")" ] || fail "the window's app_id is not the desktop id $id: $sets"
echo "wayland app_id test passed"
