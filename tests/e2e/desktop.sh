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
#   wait_until SECONDS COMMAND...  runs COMMAND until it succeeds; false when
#                                  SECONDS pass first
#   window_of PID                  the id of PID's first visible window
#   wait_for_window PID            PID's window, once the window manager (if
#                                  one runs) has framed it and it has drawn
#                                  and holds still; its id in wid
#   settled_picture WID OUT        WID's picture, once it has drawn and holds
#                                  still, into OUT
#   window_picture PID OUT         the client area of PID's window once it
#                                  has drawn, into OUT; its id in wid
#   click_and_see X Y [COMMAND...] clicks at (X, Y) of the window $wid and
#                                  waits until COMMAND succeeds (by default:
#                                  until the window's picture changes); a
#                                  click that had no effect is repeated
#   type_and_see TEXT              types TEXT into the focused control of
#                                  $wid one character at a time, each once
#                                  the window shows the one before; a
#                                  character that showed nothing is typed
#                                  again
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
    wait_until 20 window_manager_running || fail "the window manager did not start"
}

# The window manager has announced itself on the root window.
window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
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

wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1 # the pace of the polling
    done
}

window_of() { timeout 20 xdotool search --sync --onlyvisible --pid "$1" | head -1; }

# The window manager has framed the window (and so placed it: clicks at
# window coordinates land where they are meant).
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

wait_for_window() {
    wid=$(window_of "$1")
    [ -n "$wid" ] || fail "the window did not appear"
    if [ -n "${wm_pid:-}" ]; then wait_until 20 framed "$wid" || fail "the window manager did not frame the window"; fi
    settled_picture "$wid" "$work/ready.png"
}

# A picture has drawn once it holds more than one colour; it holds still
# once two pictures half a second apart (more than two frames of the
# recorded camera at 5 frames a second) are equal.
settled_picture() {
    local earlier="$work/settle-earlier.png"
    import -window "$1" "$earlier"
    for _ in $(seq 120); do
        sleep 0.5 # the interval the picture must hold still for
        import -window "$1" "$2"
        if [ "$(identify -format '%k' "$2")" -gt 1 ] && same_picture "$earlier" "$2"; then return 0; fi
        mv "$2" "$earlier"
    done
    fail "the window's picture did not settle"
}

picture_changed_from() {
    import -window "$wid" "$work/click-after.png"
    ! same_picture "$1" "$work/click-after.png"
}

click_and_see() {
    local x=$1 y=$2
    shift 2
    [ "$#" -gt 0 ] || {
        settled_picture "$wid" "$work/click-before.png"
        set -- picture_changed_from "$work/click-before.png"
    }
    for _ in 1 2 3; do
        xdotool mousemove --window "$wid" "$x" "$y" click 1
        wait_until 10 "$@" && return 0
    done
    fail "a click at $x,$y of the window had no effect"
}

type_and_see() {
    local text=$1 i
    for ((i = 0; i < ${#text}; i++)); do
        settled_picture "$wid" "$work/before-typing.png"
        local tries=0
        until xdotool type --delay 150 "${text:i:1}" && wait_until 10 picture_changed_from "$work/before-typing.png"; do
            tries=$((tries + 1))
            [ "$tries" -lt 3 ] || fail "typing '${text:i:1}' showed nothing"
        done
    done
    settled_picture "$wid" "$work/typed.png"
}

# The client area of a program's window on the X display, once it has
# drawn, with the pointer out of the way: window_picture PID OUT. Its X
# window id in wid.
window_picture() {
    wait_for_window "$1"
    xdotool mousemove 0 0
    settled_picture "$wid" "$2"
}

# Whether two pictures are the same, pixel for pixel: same_picture A B.
same_picture() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]
}
