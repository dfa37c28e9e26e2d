#!/usr/bin/env bash
# End-to-end test of how the real program behaves on a desktop with a window
# manager (openbox), driven with real X input: where the frame lands, the
# icon sizes and frame buttons, the keyboard focus at start and after
# another window had it, the mouse wheel on the track bar under the pointer,
# the "/ih" box with the program's icon, and the one message without a
# display.
#
#   desktop_manners.sh PROGRAM        (run inside xvfb-run)
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
source "$(dirname "$0")/desktop.sh"

program="$1"
make_work vv-manners

# Without any display: the program's own message, and nothing else.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
    "$program" > "$work/nodisplay.out" 2> "$work/nodisplay.err" || status=$?
[ "$status" -eq 1 ] || fail "without a display the program exited with $status"
[ "$(wc -l < "$work/nodisplay.err")" -eq 1 ] || { cat "$work/nodisplay.err" >&2; fail "more than one line without a display"; }
grep -q '^vevidadido: no display' "$work/nodisplay.err" || { cat "$work/nodisplay.err" >&2; fail "not the program's message"; }

# A copy of the program (the training file lives beside it) that sees one
# recorded frame, on a desktop with a window manager.
prepare_program "$program" "$work"
start_window_manager

pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
# The grid view's last cell: white while the threshold lies above the
# frame's white (765), black once it does not.
last_cell() {
    import -window "$wid" "$work/shot.png"
    pixel "$work/shot.png" 375 143
}
last_cell_is() { [ "$(last_cell)" = "$1" ]; }
# The "/ih" box of a second program: its pid in box_pid, its window in box
# once it has drawn.
start_box() {
    "$work/vevidadido" /ih > /dev/null 2>&1 &
    box_pid=$!
    local main="$wid"
    wait_for_window "$box_pid"
    box="$wid"
    wid="$main"
}

"$work/vevidadido" > "$work/out.log" 2>&1 &
app_pid=$!
wait_for_window "$app_pid"

# Placement: the frame's corner where the main schema puts the window.
read -r fl fr ft fb < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ "$((fl + ft))" -gt 0 ] || fail "the window manager reported no frame"
cx=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
cy=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
[ "$((cx - fl)),$((cy - ft))" = "20,105" ] || fail "the frame stands at $((cx - fl)),$((cy - ft)), not 20,105"

# The icon at 64, 48, 32 and 16 pixels, the largest first; the main window
# can be minimised and maximised; the window does not ask compositors to
# leave it uncomposited.
icons_of() { xprop -id "$1" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' '; }
all_icons="Icon (64 x 64) Icon (48 x 48) Icon (32 x 32) Icon (16 x 16) "
icons=$(icons_of "$wid")
[ "$icons" = "$all_icons" ] || fail "the window's icons are: $icons"
[[ "$(xprop -id "$wid" _NET_WM_BYPASS_COMPOSITOR)" != *"= 1"* ]] ||
    fail "the window asks to bypass the compositor: $(xprop -id "$wid" _NET_WM_BYPASS_COMPOSITOR)"
actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
[[ "$actions" == *_NET_WM_ACTION_MINIMIZE* && "$actions" == *_NET_WM_ACTION_MAXIMIZE_HORZ* ]] ||
    fail "the main window lacks minimise or maximise: $actions"
[[ "$(xprop -id "$wid" _MOTIF_WM_HINTS)" == *"= 0x3, 0x3e, 0x7e,"* ]] ||
    fail "the main window's frame hints: $(xprop -id "$wid" _MOTIF_WM_HINTS)"

# Focus at start, before any click: on the first control in Tab order,
# "Сохранить обучение", which Space presses (an empty file is saved).
xdotool windowfocus --sync "$wid" || true
xdotool key space
wait_until 10 test -f "$work/Vevidadido.dat" || true
[ -f "$work/Vevidadido.dat" ] && [ ! -s "$work/Vevidadido.dat" ] || fail "Space at start saved nothing"
# Tab on to the label box (past the disabled "Запомнить") and type.
xdotool key Tab
type_and_see 'Кв'

# Another program's window takes the desktop's focus, and is closed; back in
# ours, typing goes on in the label box.
start_box
xdotool windowfocus --sync "$box" || true
xdotool key Return
wait "$box_pid" || fail "the information box did not exit 0"
box_pid=""
wmctrl -i -a "$wid"
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(($1))" ]; }
wait_until 10 active "$wid" || fail "the main window did not become active again"
type_and_see 'д'

# Wheel: it goes to the control under the pointer, whichever has the
# focus. "Обучение" takes the focus (and enables "Запомнить"); then the
# wheel turns with the pointer over the track bar. Towards the user
# (button 5) raises the threshold from 390 to 785: the white half turns
# dark. Over the grid view the wheel moves nothing. Away (button 4) over
# the bar lowers it again.
click_and_see 65 165
[ "$(last_cell)" = "255,255,255" ] || fail "the last grid cell is not white at the start"
xdotool mousemove --window "$wid" 60 240 click --repeat 140 --delay 20 5
wait_until 20 last_cell_is "0,0,0" ||
    fail "turning the wheel over the track bar towards the user did not raise the threshold"
xdotool mousemove --window "$wid" 300 80 click --repeat 100 --delay 20 4
# A click on "Опознание с вероятностью" comes after the turns: once it
# shows, the program has taken them all.
click_and_see 230 165
[ "$(last_cell)" = "0,0,0" ] || fail "turning the wheel over the grid view moved the track bar"
xdotool mousemove --window "$wid" 60 240 click --repeat 140 --delay 20 4
wait_until 20 last_cell_is "255,255,255" ||
    fail "turning the wheel over the track bar away did not lower the threshold"

# The label typed before and after the other window: remember and save it.
has_sample() { [ -s "$work/Vevidadido.dat" ]; }
click_and_see 65 165    # "Обучение"
click_and_see 55 190    # "Запомнить"
click_and_see 285 250 has_sample # "Сохранить обучение"
label=$(cut -d= -f1 "$work/Vevidadido.dat" | iconv -f CP1251 -t UTF-8)
[ "$label" = "Квд" ] || fail "the label saved is '$label', not 'Квд'"

wmctrl -i -c "$wid"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { cat "$work/out.log" >&2; fail "the program exited with $status"; }

# The "/ih" box: a dialog to the desktop, whose frame is asked for without
# minimise and maximise (Motif functions and decorations: move and close,
# border, title and menu only), the information icon (its blue letter) left
# of the text; Enter closes it. Openbox keeps its own minimise button on
# every window whatever the hints say, so only the hints are checked.
start_box
[[ "$(xprop -id "$box" _NET_WM_WINDOW_TYPE)" == *_NET_WM_WINDOW_TYPE_DIALOG* ]] || fail "the box is not a dialog"
icons=$(icons_of "$box")
[ "$icons" = "$all_icons" ] || fail "the information box's icons are: $icons"
[[ "$(xprop -id "$box" _MOTIF_WM_HINTS)" == *"= 0x3, 0x24, 0x1a,"* ]] ||
    fail "the box's frame hints: $(xprop -id "$box" _MOTIF_WM_HINTS)"
actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
[[ "$actions" != *_NET_WM_ACTION_MAXIMIZE* ]] || fail "the information box can be maximised: $actions"
[[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || fail "the information box cannot be closed: $actions"
settled_picture "$box" "$work/box.png"
blue=$(convert "$work/box.png" -crop 32x32+12+12 +repage -fill black +opaque 'rgb(0,0,255)' \
    -fill white -opaque 'rgb(0,0,255)' -format '%[fx:int(w*h*mean)]' info:)
[ "$blue" -gt 40 ] || fail "the information box shows no information icon ($blue blue pixels)"
xdotool windowfocus --sync "$box" || true
xdotool key Return
wait "$box_pid" || fail "the information box did not exit 0"
box_pid=""
echo "desktop manners passed"
