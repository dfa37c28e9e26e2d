#!/usr/bin/env bash
# The install rules, tried as a user would: install into a folder of one's
# own (a path with a space, which the desktop entry must quote), with the
# links into a folder on the PATH of one's own; check the files, the
# desktop entry, the icons, the metadata, the manual pages man finds and the
# completion; run both commands by their links (--help, --version and a
# wrong option without a display, --camera against VEVIDADIDO_CAPTURE on
# it); start the program from its entry and see its window carry the icon
# and the desktop id as its class; then uninstall, find every file gone but
# the training file. Also an install staged under DESTDIR, as packagers do.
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
bindir="$tmp/my bin/bin"
icons="$XDG_DATA_HOME/icons/hicolor"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

# As make install BINDIR=... runs it.
VV_BINDIR="$bindir" cmake --install "$build" --prefix "$prefix" > "$tmp/install.log" ||
    { cat "$tmp/install.log" >&2; fail "install failed"; }

# --- the files -------------------------------------------------------------
# The desktop id, said once in the build, names the metadata, the entry,
# the icons and (below) the window's class.
metainfo=$(find "$XDG_DATA_HOME/metainfo" -name '*.metainfo.xml')
[ "$(echo "$metainfo" | wc -l)" -eq 1 ] && [ -f "$metainfo" ] || fail "not one metadata file: $metainfo"
id=$(sed -n 's:^ *<id>\(.*\)</id>$:\1:p' "$metainfo")
[[ "$id" == *.*.* ]] || fail "the metadata's id is no reverse-DNS name: $id"
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "the metadata file is not named by its id $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata does not launch $id.desktop"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli rejects the installed metadata: $report"
entry="$XDG_DATA_HOME/applications/$id.desktop"
for tool in vevidadido vevidadido-tool; do
    [ -x "$prefix/$tool" ] || fail "$tool is not installed in $prefix"
    [ "$(readlink "$bindir/$tool")" = "$prefix/$tool" ] || fail "$bindir/$tool does not link to $prefix/$tool"
done
[ -f "$entry" ] || fail "no desktop entry at $entry"
for size in 16 32 48; do
    [ -f "$icons/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon named $id"
done
completion="$XDG_DATA_HOME/bash-completion/completions/vevidadido-tool"
[ -f "$completion" ] || fail "no completion where bash-completion looks: $completion"
# man finds the pages of a command on the PATH, and renders them.
export PATH="$bindir:$PATH"
for page in vevidadido vevidadido-tool; do
    found=$(man -w "$page" 2>&1) || fail "man does not find $page: $found"
    [ "$found" = "$tmp/my bin/share/man/man1/$page.1" ] || fail "man finds $page at $found"
    man "$page" 2>&1 | grep -q "Vevidadido $version" || fail "man $page does not render with the version $version"
done

# --- both commands by their links ------------------------------------------
status=0
vevidadido-tool cameras > "$tmp/cameras.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "vevidadido-tool on the PATH exited with $status: $(cat "$tmp/cameras.out")"
# --help and --version without a display: standard output, exit 0.
for option in --help --version; do
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY vevidadido "$option" > "$tmp/out" 2> "$tmp/err" || status=$?
    [ "$status" -eq 0 ] || fail "vevidadido $option exited with $status: $(cat "$tmp/err")"
    [ ! -s "$tmp/err" ] || fail "vevidadido $option wrote to standard error: $(cat "$tmp/err")"
done
env -u DISPLAY vevidadido --version | head -1 | grep -qx "vevidadido $version" || fail "--version is not $version"
help=$(env -u DISPLAY vevidadido --help)
for part in "Usage: vevidadido" --camera VEVIDADIDO_CAPTURE VEVIDADIDO_SCALE SDL_VIDEODRIVER "$prefix/Vevidadido.dat"; do
    [[ "$help" == *"$part"* ]] || fail "--help does not say $part"
done
# A wrong option: its line and the usage on standard error, exit 2.
status=0
env -u DISPLAY vevidadido --camera > "$tmp/out" 2> "$tmp/err" || status=$?
[ "$status" -eq 2 ] || fail "a --camera without SOURCE exited with $status"
[ ! -s "$tmp/out" ] || fail "a wrong option wrote to standard output"
[ "$(head -1 "$tmp/err")" = "vevidadido: option --camera needs a SOURCE" ] || fail "a wrong option says: $(head -1 "$tmp/err")"
sed -n 2p "$tmp/err" | grep -q '^Usage: vevidadido' || fail "a wrong option gets no usage: $(cat "$tmp/err")"

# Every icon is a PNG of its folder's size showing the icon's grid: the
# blue frame in the corner, the "V" dark at its top-left and bottom point,
# light in between.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
count=0
for png in "$icons"/*/apps/"$id".png; do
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
grep -qx "Icon=$id" "$entry" || fail "the entry does not name the icon $id"
grep -qx 'Name=Vevidadido' "$entry" || fail "the entry has no Name=Vevidadido"
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=\"$program\"" ] || fail "the Exec line does not start the installed program: $exec_line"

# --- "/ih" without a display: the box goes to standard error ---------------
status=0
(cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY "$program" /ih > "$tmp/ih.out" 2> "$tmp/ih.err") || status=$?
[ "$status" -eq 0 ] || { cat "$tmp/ih.err" >&2; fail "\"/ih\" exited with $status"; }
grep -q "Vevidadido $version" "$tmp/ih.err" || fail "\"/ih\" wrote no box text: $(cat "$tmp/ih.err")"
grep -q 'Learns to recognise simple shapes' "$tmp/ih.err" || fail "\"/ih\" box text is incomplete"

# --- started from the desktop entry, the window opens with its icon --------
openbox > /dev/null 2>&1 &
wm_pid=$!
# The window manager is up once it has announced itself on the root window.
for _ in $(seq 100); do
    wm_check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)
    [[ "$wm_check" == *"window id"* ]] && break
    sleep 0.1
done
[[ "$wm_check" == *"window id"* ]] || fail "the window manager did not start"
gio launch "$entry" > "$tmp/launch.log" 2>&1 || { cat "$tmp/launch.log" >&2; fail "gio launch failed"; }
wid=$(timeout 20 xdotool search --sync --onlyvisible --classname "^$id\$" | head -1) || true
[ -n "$wid" ] || fail "the window did not appear"
app_pid=$(xdotool getwindowpid "$wid")
[ "$(readlink "/proc/$app_pid/exe")" = "$program" ] || fail "the window belongs to $(readlink "/proc/$app_pid/exe")"
wm_class=$(xprop -id "$wid" WM_CLASS)
[ "$wm_class" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || fail "the window's class is not the desktop id $id: $wm_class"
grep -qx "StartupWMClass=$id" "$entry" || fail "the entry's StartupWMClass is not $id"
# _NET_WM_ICON: width, height, then ARGB pixels, the largest picture (64)
# first; its first pixel is the blue frame. The 32x32 one is there too.
icon=$(xprop -id "$wid" -notype 32c _NET_WM_ICON)
[[ "$icon" == "_NET_WM_ICON = 64, 64, 4280829580,"* ]] || fail "the window carries no 64x64 icon first: ${icon:0:80}"
# Read whole before looking into it: grep -q would stop reading at the
# first match and, under pipefail, fail the pipe with xprop's SIGPIPE.
icon_list=$(xprop -id "$wid" _NET_WM_ICON)
[[ "$icon_list" == *'Icon (32 x 32)'* ]] || fail "the window carries no 32x32 icon"
wmctrl -i -c "$wid"
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not close"
app_pid=""

# --- --camera wins over VEVIDADIDO_CAPTURE, and is waited for -------------
# "clip a", named by the variable, could be shown at once; "clip b", named
# by --camera, comes a moment later, and is the one shown.
picture() {
    mkdir -p "$1"
    { printf 'P6\n176 144\n255\n'; head -c $((176 * 144 * 3)) /dev/zero; } > "$1/frame0.ppm"
}
picture "$tmp/clip a"
VEVIDADIDO_CAPTURE="$tmp/clip a" vevidadido --camera "$tmp/clip b" > /dev/null 2> "$tmp/camera.err" &
app_pid=$!
for _ in $(seq 100); do [ -s "$tmp/camera.err" ] && break; sleep 0.1; done
grep -q "clip b" "$tmp/camera.err" && ! grep -q "is shown" "$tmp/camera.err" ||
    fail "the absent --camera was not waited for: $(cat "$tmp/camera.err")"
picture "$tmp/clip b.new"
mv "$tmp/clip b.new" "$tmp/clip b"
for _ in $(seq 100); do grep -q 'is shown' "$tmp/camera.err" && break; sleep 0.1; done
grep -q "^vevidadido: camera 0, PPM pictures $tmp/clip b, is shown" "$tmp/camera.err" ||
    fail "--camera did not choose the camera shown: $(cat "$tmp/camera.err")"
grep -q "clip a" "$tmp/camera.err" && fail "the variable's camera was used: $(cat "$tmp/camera.err")"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# --- uninstall leaves the training, and nothing else -----------------------
printf 'A=%s\r\n' "$(printf '0%.0s' $(seq 99))" > "$prefix/Vevidadido.dat"
cp "$prefix/Vevidadido.dat" "$tmp/training.copy"
# The entry and an icon of an install from before the desktop id go too.
cp "$entry" "$XDG_DATA_HOME/applications/vevidadido.desktop"
cp "$icons/32x32/apps/$id.png" "$icons/32x32/apps/vevidadido.png"
# A link of someone else's in the links' folder stays.
ln -s /bin/true "$tmp/my bin/bin/other"
make -s -C "$source" uninstall PREFIX="$prefix" BINDIR="$bindir" > "$tmp/uninstall.log" ||
    { cat "$tmp/uninstall.log" >&2; fail "uninstall failed"; }
[ ! -e "$program" ] || fail "uninstall left the program"
left=$(find "$XDG_DATA_HOME" "$tmp/my bin" "$prefix" \( -type f -o -type l \) ! -name other ! -name Vevidadido.dat)
[ -z "$left" ] || fail "uninstall left $left"
[ -L "$tmp/my bin/bin/other" ] || fail "uninstall removed a link it did not make"
cmp -s "$prefix/Vevidadido.dat" "$tmp/training.copy" || fail "uninstall touched Vevidadido.dat"
# Once the training is gone too, a second uninstall removes the folder.
rm "$prefix/Vevidadido.dat"
make -s -C "$source" uninstall PREFIX="$prefix" > "$tmp/uninstall.log" || fail "a second uninstall failed"
[ ! -e "$prefix" ] || fail "the empty install folder stays"

# --- staged under DESTDIR: the entry names the final path ------------------
stage="$tmp/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /opt/vevidadido > "$tmp/install.log"
[ -x "$stage/opt/vevidadido/vevidadido" ] || fail "DESTDIR: the program is not staged"
[ "$(readlink "$stage$HOME/.local/bin/vevidadido-tool")" = /opt/vevidadido/vevidadido-tool ] ||
    fail "DESTDIR: the tool's link does not name its final path"
[ ! -e "$HOME/.local/bin/vevidadido-tool" ] || fail "DESTDIR: the link went to the real folder"
[ "$(grep '^Exec=' "$stage$entry")" = "Exec=/opt/vevidadido/vevidadido" ] || fail "DESTDIR: the Exec line names the staging folder"
[ ! -e "$entry" ] || fail "DESTDIR: the entry went to the real data folder"

echo "install test passed"
