#!/usr/bin/env bash
# The install rules, tried as a user would: install into a folder of one's
# own (a path with a space, which the desktop entry must quote), check the
# files, the desktop entry and the icons, start the program from its entry
# and see its window carry the icon, then uninstall and find the training
# file still there. Also an install staged under DESTDIR, as packagers do.
#
#   install_test.sh BUILD_DIR SOURCE_DIR        (run inside xvfb-run)
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d /tmp/vv-install-XXXXXX)
wm_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Nothing may land in the real home folder.
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data home"
mkdir -p "$HOME"
prefix="$tmp/opt dir/vevidadido"
program="$prefix/vevidadido"
entry="$XDG_DATA_HOME/applications/vevidadido.desktop"
icons="$XDG_DATA_HOME/icons/hicolor"

cmake --install "$build" --prefix "$prefix" > "$tmp/install.log" || { cat "$tmp/install.log" >&2; fail "install failed"; }

# --- the files -------------------------------------------------------------
[ -x "$program" ] || fail "the program is not installed as $program"
[ -f "$entry" ] || fail "no desktop entry at $entry"
for size in 16 32 48; do
    [ -f "$icons/${size}x${size}/apps/vevidadido.png" ] || fail "no ${size}x${size} icon"
done

# Every icon is a PNG of its folder's size showing the icon's grid: the
# blue frame in the corner, the "V" dark at its top-left and bottom point,
# light in between.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
count=0
for png in "$icons"/*/apps/vevidadido.png; do
    folder=$(basename "$(dirname "$(dirname "$png")")")
    size=${folder%%x*}
    [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] || fail "$png is not a ${size}x${size} PNG"
    margin=$((size / 16 + 1)); cell=$(((size - 2 * margin) / 7)); offset=$(((size - 7 * cell) / 2))
    at() { echo $((offset + $1 * cell + cell / 2)); }
    [ "$(pixel "$png" 0 0)" = "40,70,140" ] || fail "$png: the corner is not the blue frame"
    [ "$(pixel "$png" "$(at 0)" "$(at 0)")" = "0,0,0" ] || fail "$png: the top-left cell is not dark"
    [ "$(pixel "$png" "$(at 3)" "$(at 0)")" = "255,255,255" ] || fail "$png: the top middle cell is not light"
    [ "$(pixel "$png" "$(at 3)" "$(at 6)")" = "0,0,0" ] || fail "$png: the bottom middle cell is not dark"
    count=$((count + 1))
done
[ "$count" -ge 3 ] || fail "only $count icon sizes installed"

# --- the desktop entry -----------------------------------------------------
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry: $report"
[ -z "$report" ] || fail "desktop-file-validate complains: $report"
grep -qx 'Icon=vevidadido' "$entry" || fail "the entry does not name the icon vevidadido"
grep -qx 'Name=Vevidadido' "$entry" || fail "the entry has no Name=Vevidadido"
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=\"$program\"" ] || fail "the Exec line does not start the installed program: $exec_line"

# --- "/ih" without a display: the box goes to standard error ---------------
status=0
(cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY "$program" /ih > "$tmp/ih.out" 2> "$tmp/ih.err") || status=$?
[ "$status" -eq 0 ] || { cat "$tmp/ih.err" >&2; fail "\"/ih\" exited with $status"; }
grep -q 'Vevidadido 1.0' "$tmp/ih.err" || fail "\"/ih\" wrote no box text: $(cat "$tmp/ih.err")"
grep -q 'Learns to recognise simple shapes' "$tmp/ih.err" || fail "\"/ih\" box text is incomplete"

# --- started from the desktop entry, the window opens with its icon --------
openbox > /dev/null 2>&1 &
wm_pid=$!
sleep 1
gio launch "$entry" > "$tmp/launch.log" 2>&1 || { cat "$tmp/launch.log" >&2; fail "gio launch failed"; }
wid=$(timeout 20 xdotool search --sync --onlyvisible --classname vevidadido | head -1) || true
[ -n "$wid" ] || fail "the window did not appear"
app_pid=$(xdotool getwindowpid "$wid")
[ "$(readlink "/proc/$app_pid/exe")" = "$program" ] || fail "the window belongs to $(readlink "/proc/$app_pid/exe")"
xprop -id "$wid" WM_CLASS | grep -q '"vevidadido"' || fail "WM_CLASS does not match StartupWMClass"
# _NET_WM_ICON: width, height, then ARGB pixels, the largest picture (64)
# first; its first pixel is the blue frame. The 32x32 one is there too.
icon=$(xprop -id "$wid" -notype 32c _NET_WM_ICON)
[[ "$icon" == "_NET_WM_ICON = 64, 64, 4280829580,"* ]] || fail "the window carries no 64x64 icon first: ${icon:0:80}"
xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window carries no 32x32 icon"
wmctrl -i -c "$wid"
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not close"
app_pid=""

# --- uninstall leaves the training ------------------------------------------
printf 'A=%s\r\n' "$(printf '0%.0s' $(seq 99))" > "$prefix/Vevidadido.dat"
cp "$prefix/Vevidadido.dat" "$tmp/training.copy"
make -s -C "$source" uninstall PREFIX="$prefix" > "$tmp/uninstall.log" || { cat "$tmp/uninstall.log" >&2; fail "uninstall failed"; }
[ ! -e "$program" ] || fail "uninstall left the program"
[ ! -e "$entry" ] || fail "uninstall left the desktop entry"
left=$(find "$icons" -name vevidadido.png | head -1)
[ -z "$left" ] || fail "uninstall left $left"
cmp -s "$prefix/Vevidadido.dat" "$tmp/training.copy" || fail "uninstall touched Vevidadido.dat"
# Once the training is gone too, a second uninstall removes the folder.
rm "$prefix/Vevidadido.dat"
make -s -C "$source" uninstall PREFIX="$prefix" > "$tmp/uninstall.log" || fail "a second uninstall failed"
[ ! -e "$prefix" ] || fail "the empty install folder stays"

# --- staged under DESTDIR: the entry names the final path ------------------
stage="$tmp/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /opt/vevidadido > "$tmp/install.log"
[ -x "$stage/opt/vevidadido/vevidadido" ] || fail "DESTDIR: the program is not staged"
[ "$(grep '^Exec=' "$stage$entry")" = "Exec=/opt/vevidadido/vevidadido" ] || fail "DESTDIR: the Exec line names the staging folder"
[ ! -e "$entry" ] || fail "DESTDIR: the entry went to the real data folder"

echo "install test passed"
