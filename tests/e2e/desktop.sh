# What the end-to-end scripts share, sourced by them: a copy of the program
# in the work folder with a camera that shows one recorded frame, and the
# window manager.
#
#   prepare_program PROGRAM WORK   copies PROGRAM to WORK/vevidadido (the
#                                  training file lives beside it) and points
#                                  the capture at WORK/frames.y4m
#   start_window_manager           starts openbox; its pid in wm_pid
#   make_work NAME                 a work folder /tmp/NAME-XXXXXX in $work;
#                                  on exit the processes in box_pid, app_pid
#                                  and wm_pid are stopped and it is removed
#   fail MESSAGE                   says FAIL: MESSAGE and exits 1
#   window_picture PID OUT         the client area of PID's window once it
#                                  has drawn, into OUT; its id in wid
#   same_picture A B               true when A and B are equal, pixel for pixel

prepare_program() {
    cp "$1" "$2/vevidadido"
    # One 176 x 144 frame, 4:4:4, limited range: the left 88 columns black.
    {
        printf 'YUV4MPEG2 W176 H144 F5:1 Ip A1:1 C444\nFRAME\n'
        local black white
        black=$(printf '\x10%.0s' $(seq 88))
        white=$(printf '\xeb%.0s' $(seq 88))
        for _ in $(seq 144); do printf '%s%s' "$black" "$white"; done
        head -c $((2 * 176 * 144)) /dev/zero | tr '\0' '\200'
    } > "$2/frames.y4m"
    export VEVIDADIDO_CAPTURE="$2/frames.y4m"
}

start_window_manager() {
    openbox > /dev/null 2>&1 &
    wm_pid=$!
    sleep 1
}

make_work() {
    work=$(mktemp -d "/tmp/$1-XXXXXX")
    wm_pid=""
    app_pid=""
    box_pid=""
    trap stop_work EXIT
}

stop_work() {
    local pid
    for pid in "$box_pid" "$app_pid" "$wm_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# The client area of a program's window on the X display, once it has
# drawn, with the pointer out of the way: window_picture PID OUT. Its X
# window id in wid.
window_picture() {
    wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$1" | head -1)
    [ -n "$wid" ] || fail "the window did not appear"
    sleep 2
    xdotool mousemove 0 0
    sleep 0.3
    import -window "$wid" "$2"
}

# Whether two pictures are the same, pixel for pixel: same_picture A B.
same_picture() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]
}
