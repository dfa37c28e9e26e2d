#!/usr/bin/env bash
# Takes docs/screenshot.png: the real program on a virtual X display with a
# window manager, fed a recorded "camera" (a dark cross on a light ground,
# a YUV4MPEG2 file through VEVIDADIDO_CAPTURE), after learning the cross
# under the label "Крест" and switching to recognition, so the result label
# shows the score and the label.
#
#   scripts/screenshot.sh [PROGRAM] [OUTPUT] [CLIENT_OUTPUT]
# PROGRAM defaults to build/release/vevidadido, OUTPUT to docs/screenshot.png.
# CLIENT_OUTPUT, when given, receives the client area alone as well (the
# caption test checks it).
# Needs xvfb-run, openbox, xdotool and ImageMagick (scripts/setup.sh).
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
cd "$(dirname "$0")/.."
# The waits for the desktop and the window (wait_until, wait_for_window,
# click_and_see, settled_picture).
source tests/e2e/desktop.sh

program=$(realpath "${1:-build/release/vevidadido}")
output=$(realpath -m "${2:-docs/screenshot.png}")
client_output=""
if [ -n "${3:-}" ]; then client_output=$(realpath -m "$3"); fi
[ -x "$program" ] || { echo "no program at $program (make release)" >&2; exit 1; }

# A display of our own, so the picture never shows the user's desktop.
if [ -z "${VV_SCREENSHOT_DISPLAY:-}" ]; then
    exec env VV_SCREENSHOT_DISPLAY=1 xvfb-run -a -s "-screen 0 800x600x24" "$0" "$program" "$output" ${client_output:+"$client_output"}
fi

work=$(mktemp -d /tmp/vv-shot-XXXXXX)
wm_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The training file goes beside the executable: run a copy.
cp "$program" "$work/vevidadido"

# One 176 x 144 frame, 4:4:4, limited range: a light ground with a soft
# shading and a dark cross, as a card held before a camera might look.
convert -size 176x144 gradient:'rgb(225,225,225)-rgb(190,190,190)' \
        -fill 'rgb(24,24,24)' -draw 'rectangle 72,22 104,122' -draw 'rectangle 36,56 140,88' \
        -depth 8 gray:"$work/luma"
{
    printf 'YUV4MPEG2 W176 H144 F5:1 Ip A1:1 C444\nFRAME\n'
    cat "$work/luma"
    head -c $((2 * 176 * 144)) /dev/zero | tr '\0' '\200'
} > "$work/cross.y4m"
export VEVIDADIDO_CAPTURE="$work/cross.y4m"

openbox > /dev/null 2>&1 &
wm_pid=$!
wait_until 20 window_manager_running || fail "the window manager did not start"

"$work/vevidadido" > "$work/out.log" 2>&1 &
app_pid=$!
wait_for_window "$app_pid"

# The result label shows a text: dark pixels in its area.
result_shown() {
    import -window "$wid" "$work/result.png"
    [ "$(convert "$work/result.png" -crop 160x22+195+175 -threshold 50% -format '%[fx:int(w*h*(1-mean))]' info:)" -gt 20 ]
}

click_and_see 65 165    # "Обучение"
click_and_see 120 190   # the label box
type_and_see 'Крест'
click_and_see 55 190    # "Запомнить": the next frame is learnt
wait_until 20 result_shown || fail "the frame was not learnt"
click_and_see 230 165   # "Опознание с вероятностью"
xdotool mousemove 790 590   # the pointer out of the picture
settled_picture "$wid" "$work/settled.png"

# The window with the frame the window manager draws around it.
frame=$(xwininfo -children -id "$wid" | awk '/Parent window id:/ {print $4}')
mkdir -p "$(dirname "$output")"
import -window "$frame" "$work/shot.png"
convert "$work/shot.png" -strip "$output"
if [ -n "$client_output" ]; then import -window "$wid" "$client_output"; fi
wmctrl -i -c "$wid"
wait "$app_pid" || true
app_pid=""
echo "wrote $output"
