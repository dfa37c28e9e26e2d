# What the end-to-end scripts share, sourced by them: a copy of the program
# in the work folder with a camera that shows one recorded frame, and the
# window manager.
#
#   prepare_program PROGRAM WORK   copies PROGRAM to WORK/vevidadido (the
#                                  training file lives beside it) and points
#                                  the capture at WORK/frames.y4m
#   start_window_manager           starts openbox; its pid in wm_pid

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
