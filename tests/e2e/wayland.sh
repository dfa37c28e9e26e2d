#!/usr/bin/env bash
# End-to-end test of the real program as a native Wayland client, on weston
# (its X11 backend inside this Xvfb, so there is a seat), with no X display
# of its own: the window appears with its layout, exactly as on X11, under
# a title bar; on an output at scale 2 it keeps its size in the
# compositor's units and is drawn at twice the pixels, exactly the scale-1
# picture enlarged; the title bar's close button ends it with status 0 and
# nothing on standard error.
#
#   wayland.sh PROGRAM        (run inside xvfb-run, a screen of 1800 x 1300)
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
source "$(dirname "$0")/desktop.sh"

program="$1"
make_work vv-wayland
prepare_program "$program" "$work"

# The X11 picture to hold the Wayland one against.
"$work/vevidadido" > "$work/x11.log" 2>&1 &
app_pid=$!
window_picture "$app_pid" "$work/x11.png"
kill "$app_pid"
wait "$app_pid" || true
app_pid=""

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
background='rgb(32,64,96)'
cat > "$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff204060
panel-position=none
INI

# One weston at an output scale: its pid in wm_pid, its socket vv-wayland.
start_weston() {
    rm -f "$XDG_RUNTIME_DIR/vv-wayland"
    weston --config="$work/weston.ini" --backend=x11-backend.so --socket=vv-wayland --width=800 --height=600 \
        --use-pixman --scale="$1" > "$work/weston.log" 2>&1 &
    wm_pid=$!
    wait_until 20 test -S "$XDG_RUNTIME_DIR/vv-wayland" && return 0
    cat "$work/weston.log" >&2
    fail "weston did not start"
}

stop_weston() {
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
}

# The program on Wayland alone; the whole output in $work/output.png and
# the client area (the button-face grey's bounding box) in cw ch cx cy,
# once its window has drawn (the grey area is SIZE) and holds still.
start_on_wayland() {
    env -u DISPLAY WAYLAND_DISPLAY=vv-wayland "$work/vevidadido" > "$work/app.out" 2> "$work/app.err" &
    app_pid=$!
    # The pointer in the output's corner, away from the window; that corner
    # is left out of the picture.
    xdotool mousemove 2 2
    wait_until 30 output_shows "$1" || true
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.err" >&2; fail "the program ended on its own"; }
}
output_shows() {
    [ -f "$work/output.png" ] && cp "$work/output.png" "$work/output-earlier.png"
    import -window root "$work/root.png"
    convert "$work/root.png" -fill "$background" -draw 'rectangle 0,0 63,63' "$work/output.png"
    read -r cw ch cx cy < <(convert "$work/output.png" -fill black +opaque 'rgb(192,192,192)' \
        -fill white -opaque 'rgb(192,192,192)' -trim -format '%w %h %X %Y\n' info: | tr -d '+')
    [ "$cw x $ch" = "$1" ] && [ -f "$work/output-earlier.png" ] && same_picture "$work/output-earlier.png" "$work/output.png"
}

# Scale 1: the client area is the X11 picture, under a title bar.
start_weston 1
start_on_wayland "392 x 273"
[ "$cw x $ch" = "392 x 273" ] || fail "the client area on Wayland is $cw x $ch"
convert "$work/output.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$work/wayland.png"
same_picture "$work/wayland.png" "$work/x11.png" || fail "the window on Wayland is not drawn as on X11"
title=$(convert "$work/output.png" -crop "${cw}x20+${cx}+$((cy - 20))" +repage -fill white +opaque "$background" \
    -fill black -opaque "$background" -format '%[fx:int(100*mean)]' info:)
[ "$title" -ge 95 ] || fail "no title bar above the window ($title % of the strip covered)"

# The title bar's close button, at its right end: the program ends with 0.
xdotool mousemove $((cx + cw - 17)) $((cy - 13)) click 1
status=0
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_until 10 ended || true
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { cat "$work/app.err" >&2; fail "closing the window ended the program with $status"; }
[ ! -s "$work/app.err" ] || { cat "$work/app.err" >&2; fail "the program wrote to standard error"; }
stop_weston

# Scale 2: the same size in the compositor's units, drawn at twice the
# pixels, the scale-1 picture enlarged pixel for pixel.
start_weston 2
rm -f "$work/output.png"
start_on_wayland "784 x 546"
[ "$cw x $ch" = "784 x 546" ] || fail "the client area on an output at scale 2 is $cw x $ch pixels"
convert "$work/output.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$work/wayland2.png"
convert "$work/x11.png" -scale 200% "$work/x11x2.png"
same_picture "$work/wayland2.png" "$work/x11x2.png" || fail "at scale 2 the window is not the picture enlarged twice"
kill "$app_pid"
wait "$app_pid" || true
app_pid=""
stop_weston
echo "wayland passed"
