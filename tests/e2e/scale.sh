#!/usr/bin/env bash
# End-to-end test of the program's scale on X11 with a window manager: at
# VEVIDADIDO_SCALE=2 the client area is exactly the scale-1 picture
# enlarged twice, pixel for pixel, and clicks and the wheel at scaled
# coordinates press the same buttons and move the same track bar; the
# desktop's Xft.dpi of 192 alone gives the same scale.
#
#   scale.sh PROGRAM        (run inside xvfb-run, a screen of 1280 x 1024)
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
source "$(dirname "$0")/desktop.sh"

program="$1"
make_work vv-scale
prepare_program "$program" "$work"
start_window_manager

stop_program() {
    wmctrl -i -c "$wid"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || { cat "$work/out.log" >&2; fail "the program exited with $status"; }
}

"$work/vevidadido" > "$work/out.log" 2>&1 &
app_pid=$!
window_picture "$app_pid" "$work/scale1.png"
stop_program

VEVIDADIDO_SCALE=2 "$work/vevidadido" > "$work/out.log" 2>&1 &
app_pid=$!
window_picture "$app_pid" "$work/scale2.png"
convert "$work/scale1.png" -scale 200% "$work/scale1x2.png"
same_picture "$work/scale2.png" "$work/scale1x2.png" || fail "at scale 2 the window is not the picture enlarged twice"

# Clicks at twice the coordinates of the layout (scale 1 in comments).
last_cell() {
    import -window "$wid" "$work/shot.png"
    convert "$work/shot.png" -format '%[fx:int(255*p{751,287}.r)]' info:
}
last_cell_is() { [ "$(last_cell)" = "$1" ]; }
saved_one() { [ "$(wc -l < "$work/Vevidadido.dat" 2>/dev/null || echo 0)" -eq 1 ]; }
click_and_see 130 330      # "Обучение" (65, 165): enables "Запомнить"
# The wheel over the track bar (60, 240), towards the user, raises the
# threshold past the frame's white: the grid's last cell (375, 143) turns
# dark.
[ "$(last_cell)" = "255" ] || fail "the last grid cell is not white at the start"
xdotool mousemove --window "$wid" 120 480 click --repeat 140 --delay 20 5
wait_until 20 last_cell_is 0 || fail "the wheel at scaled coordinates did not move the track bar"
# A click on the bar's left end (25, 245) pages the threshold down again.
for _ in 1 2 3; do click_and_see 50 490; done
wait_until 20 last_cell_is 255 || fail "a click at scaled coordinates did not move the track bar"
click_and_see 110 380      # "Запомнить" (55, 190)
click_and_see 570 500 saved_one # "Сохранить обучение" (285, 250)
stop_program

# Xft.dpi: 192 alone: the window is as large as at VEVIDADIDO_SCALE=2.
echo 'Xft.dpi: 192' | xrdb -merge
"$work/vevidadido" > "$work/out.log" 2>&1 &
app_pid=$!
window_picture "$app_pid" "$work/dpi.png"
size=$(identify -format '%w x %h' "$work/dpi.png")
[ "$size" = "784 x 546" ] || fail "at Xft.dpi 192 the client area is $size"
stop_program
echo "scale passed"
