#!/usr/bin/env bash
# A long run of the real program under Xvfb, with a file standing in for the
# webcam and a training file of 1,000 samples, while random input presses
# the buttons, moves the track bar, clicks about and types into the label
# box. Every save is checked for the file format; at the end the program is
# closed as a user would (it must exit 0) and started again on the saved
# file. Reports the number of actions and the resident size at the start
# and at the end.
#
#   scripts/longrun.sh [seconds] [program]
#
# seconds defaults to 600, program to build/release/vevidadido. Needs
# xvfb-run, openbox, xdotool, wmctrl (scripts/setup.sh installs them) and
# python3.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8

if [ "${1:-}" != --inside ]; then
    seconds="${1:-600}"
    program=$(realpath "${2:-build/release/vevidadido}")
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$seconds" "$program"
fi
seconds="$2"
program="$3"

work=$(mktemp -d /tmp/vv-longrun-XXXXXX)
wm_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The training file lives beside the executable: run a copy.
cp "$program" "$work/vevidadido"

# A file capture source and 1,000 random samples.
python3 "$(dirname "$0")/session_files.py" "$work" 1000 9
export VEVIDADIDO_CAPTURE="$work/frames.y4m"

# The file format: lines ending in CR LF, each the label, "=" and 99 cells.
check_file() {
    python3 - "$1" <<'EOF'
import re, sys
data = open(sys.argv[1], "rb").read()
lines = data.split(b"\r\n")
ok = lines[-1] == b"" and all(b"\r" not in l and b"\n" not in l and re.fullmatch(rb".*=[01]{99}", l, re.S) for l in lines[:-1])
print(len(lines) - 1 if ok else "bad")
EOF
}

rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }

openbox > /dev/null 2>&1 &
wm_pid=$!
sleep 1

start_program() {
    "$work/vevidadido" > "$work/out.log" 2>&1 &
    app_pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1)
    [ -n "$wid" ] || fail "the window did not appear"
    xdotool windowfocus --sync "$wid" || true
}


# No space: a random click outside the window takes the desktop's focus
# from it, and the next click gives it back through the window manager. A
# space typed while that is still under way can reach the button that had
# the focus before the click ("Очистить обучение" after a Tab), which a
# person typing after a click does not meet but this run did under load.
letters=(a b c x y z 0 1 7 = % А Б Ж щ Ё ъ - _ . '?')
random_text() {
    local n=$((RANDOM % 6 + 1)) text=""
    for ((i = 0; i < n; i++)); do text+="${letters[RANDOM % ${#letters[@]}]}"; done
    printf '%s' "$text"
}
# No space or Return: after a Tab they would press whichever button has the
# focus, "Очистить обучение" among them, and the run is to keep its samples.
keys=(BackSpace Tab Left Right Home End ctrl+a ctrl+c ctrl+v ctrl+x Delete shift+Left)

# Clicks go through a small XTest client that stays connected (an xdotool
# call per click takes a tenth of a second); it answers each click once the
# server has it, so typing and keys from xdotool come after it in order.
# Coordinates are relative to the window's client area, translated on every
# click, so they stay right wherever the window manager puts the window.
clicker() {
    python3 -u -c '
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
root = x11.XDefaultRootWindow(display)
for line in sys.stdin:
    window, x, y = map(int, line.split())
    rx, ry, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    x11.XTranslateCoordinates(display, window, root, x, y, ctypes.byref(rx), ctypes.byref(ry), ctypes.byref(child))
    xtst.XTestFakeMotionEvent(display, -1, rx.value, ry.value, 0)
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XSync(display, 0)
    time.sleep(0.03)
    print("ok")
'
}
coproc CLICKER { clicker; }
click() {
    echo "click $1 $2" >> "$work/actions.log"
    echo "$wid $1 $2" >&"${CLICKER[1]}"
    read -r -t 10 _ <&"${CLICKER[0]}" || fail "the clicker stopped"
}

start_program
sleep 5
rss_start=$(rss_kb "$app_pid")
start=$(date +%s)
actions=0 saves=0 last_lines=1000 cleared=no
while :; do
    now=$(date +%s)
    [ $((now - start)) -ge "$seconds" ] && break
    r=$((RANDOM % 100))
    if [ "$r" -lt 15 ]; then click 65 165                  # "Обучение"
    elif [ "$r" -lt 25 ]; then click 205 165               # "Опознание с вероятностью"
    elif [ "$r" -lt 42 ]; then click 55 190                # "Запомнить"
    elif [ "$r" -lt 54 ]; then                                   # the label box
        click $((102 + RANDOM % 46)) 190
        text=$(random_text)
        echo "type $text" >> "$work/actions.log"
        xdotool type --delay 2 -- "$text"
    elif [ "$r" -lt 62 ]; then
        key=${keys[RANDOM % ${#keys[@]}]}
        echo "key $key" >> "$work/actions.log"
        xdotool key -- "$key"
    elif [ "$r" -lt 74 ]; then click $((15 + RANDOM % 150)) $((235 + RANDOM % 20))  # the track bar
    elif [ "$r" -lt 80 ]; then                                   # "Сохранить обучение"
        click 285 250
        sleep 0.2
        echo "saved" >> "$work/actions.log"
        lines=$(check_file "$work/Vevidadido.dat")
        [ "$lines" != bad ] || { cp "$work/Vevidadido.dat" /tmp/vv-longrun-bad.dat; fail "save $saves wrote a bad file"; }
        # Samples are only forgotten by "Очистить обучение", which this run
        # presses in its last 30 seconds only.
        if [ "$cleared" = no ] && [ "$lines" -lt "$last_lines" ]; then
            tail -n 30 "$work/actions.log" >&2
            fail "save $saves holds $lines samples, the one before $last_lines"
        fi
        last_lines=$lines
        saves=$((saves + 1))
    elif [ "$r" -lt 81 ] && [ $((now - start)) -ge $((seconds - 30)) ]; then
        click 285 220                                      # "Очистить обучение", near the end only
        cleared=yes
    else                                                         # anywhere but "Очистить обучение"
        x=$((RANDOM % 400)) y=$((RANDOM % 300))
        if [ "$x" -ge 200 ] && [ "$y" -ge 200 ] && [ "$y" -lt 240 ]; then y=$((y - 60)); fi
        click "$x" "$y"
    fi
    actions=$((actions + 1))
    if [ $((actions % 500)) -eq 0 ]; then
        kill -0 "$app_pid" 2>/dev/null || { cat "$work/out.log" >&2; fail "the program died after $actions actions"; }
        echo "$actions actions, $(( $(date +%s) - start )) s, resident $(rss_kb "$app_pid") kB, $saves saves ($last_lines lines)"
    fi
done
kill -0 "$app_pid" 2>/dev/null || fail "the program died"
rss_end=$(rss_kb "$app_pid")

# One more save, then close as a user: through the window manager.
click 285 250
sleep 0.5
final=$(check_file "$work/Vevidadido.dat")
[ "$final" != bad ] || fail "the last save wrote a bad file"
cp "$work/Vevidadido.dat" "$work/saved.dat"
wmctrl -i -c "$wid"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { cat "$work/out.log" >&2; fail "the program exited with $status"; }

# The saved file loads: a second start runs on it and closes cleanly, and
# leaves it as it was.
start_program
sleep 3
kill -0 "$app_pid" 2>/dev/null || fail "the second start died"
wmctrl -i -c "$wid"
wait "$app_pid" || fail "the second start did not exit 0"
app_pid=""
cmp -s "$work/Vevidadido.dat" "$work/saved.dat" || fail "the second start changed the file"

echo "long run passed: $actions actions in $seconds s, $saves saves checked, last file $final lines"
echo "resident size: $rss_start kB at the start, $rss_end kB at the end"
