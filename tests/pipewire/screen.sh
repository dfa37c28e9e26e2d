# The real program's window under Xvfb, for the PipeWire tests, sourced by
# them after session.sh; $work is the test's folder and fail its failure.
#
#   screen_start_wm           starts openbox and waits until it is up
#   screen_window PID         the visible window of process PID (or fails)
#   screen_wait_lines LOG N TEXT   waits until LOG has N lines with TEXT
#   screen_picture_shown WID WHAT [TOLERANCE]  waits up to 15 s for the
#                             cameras' picture, each channel within TOLERANCE (0)
#   screen_corners WID        the preview's corners as "r,g,b r,g,b r,g,b"

screen_wm_pid=""

screen_start_wm() {
    openbox > /dev/null 2>&1 &
    screen_wm_pid=$!
    # A window mapped while the window manager is still starting is never shown.
    for _ in $(seq 50); do
        wmctrl -m > /dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 0.3
}

screen_stop_wm() {
    [ -n "$screen_wm_pid" ] && kill "$screen_wm_pid" 2>/dev/null
    screen_wm_pid=""
    return 0
}

screen_window() {
    local wid
    wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$1" | head -1) || true
    [ -n "$wid" ] || fail "the window of process $1 did not appear"
    echo "$wid"
}

screen_wait_lines() {
    for _ in $(seq 150); do
        [ "$(grep -c -- "$3" "$1")" -ge "$2" ] && return 0
        sleep 0.1
    done
    fail "no ${2}th line with \"$3\" in $1"
}

screen_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# The preview's corners: white above, black bottom-left, white bottom-right
# when the cameras' picture is shown.
screen_corners() {
    import -window "$1" "$work/shot-$1.png"
    echo "$(screen_pixel "$work/shot-$1.png" 20 30) $(screen_pixel "$work/shot-$1.png" 20 110) $(screen_pixel "$work/shot-$1.png" 160 110)"
}

# True when the corners are white, black and white, each channel within $2.
screen_corners_are_picture() {
    local expected=(255 255 255 0 0 0 255 255 255) got i d
    read -r -a got <<< "${1//,/ }"
    [ ${#got[@]} -eq 9 ] || return 1
    for i in "${!expected[@]}"; do
        d=$((got[i] - expected[i]))
        [ "${d#-}" -le "$2" ] || return 1
    done
}

screen_picture_shown() {
    local corners=""
    for _ in $(seq 60); do
        corners=$(screen_corners "$1")
        screen_corners_are_picture "$corners" "${3:-0}" && return 0
        sleep 0.25
    done
    fail "$2: the preview's corners are $corners, not white, black and white"
}
