# A private PipeWire session for the tests, sourced by them: its own runtime
# folder (0700) and session bus, a pipewire daemon and wireplumber to link
# streams, and camera nodes that show a known picture. Everything
# started is stopped by pw_session_stop (the caller's EXIT trap).
#
#   pw_session_require     exit 77 (skipped) unless the parts are installed
#   pw_session_start DIR   starts the session with its runtime folder in DIR;
#                          the bus reads $pw_bus_config when it is set
#   pw_daemon_stop / pw_daemon_start   stop and start pipewire + wireplumber
#   pw_camera NAME FORMAT [W H [RATE]]  starts a camera node NAME sending FORMAT (the
#                          program $pw_test_camera); its pid
#                          is in pw_camera_pid[NAME]
#   pw_camera_stop NAME
#   pw_session_stop

declare -A pw_camera_pid=()
pw_dbus_pid=""
pw_daemon_pid=""
pw_wireplumber_pid=""

pw_session_require() {
    local missing=""
    local part
    for part in pipewire wireplumber dbus-daemon pw-cli; do
        command -v "$part" > /dev/null || missing+=" $part"
    done
    if [ -n "$missing" ]; then
        echo "SKIP: not installed:$missing (scripts/setup.sh installs them)"
        exit 77
    fi
}

pw_session_start() {
    pw_dir="$1"
    mkdir -p "$pw_dir/runtime"
    chmod 0700 "$pw_dir/runtime"
    export XDG_RUNTIME_DIR="$pw_dir/runtime"
    unset PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR
    # Its own configuration and state: nothing of the user's is read or kept.
    local bus
    local config=(--session)
    [ -n "${pw_bus_config:-}" ] && config=(--config-file="$pw_bus_config")
    bus=$(dbus-daemon "${config[@]}" --fork --print-address=1 --print-pid=1 --nopidfile)
    export DBUS_SESSION_BUS_ADDRESS="${bus%%$'\n'*}"
    pw_dbus_pid="${bus##*$'\n'}"
    pw_daemon_start
}

# Waits until `pw-cli ls Node` shows the text $1, at most $2 tenths of a second.
pw_wait_for_node() {
    for _ in $(seq "${2:-100}"); do
        pw-cli ls Node 2>/dev/null | grep -q "$1" && return 0
        sleep 0.1
    done
    return 1
}

pw_daemon_start() {
    pipewire > "$pw_dir/pipewire.log" 2>&1 &
    pw_daemon_pid=$!
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break
        sleep 0.05
    done
    wireplumber > "$pw_dir/wireplumber.log" 2>&1 &
    pw_wireplumber_pid=$!
    # WirePlumber is ready once it has made its own client's objects.
    for _ in $(seq 100); do
        pw-cli ls Client 2>/dev/null | grep -q 'application.name = "WirePlumber"' && return 0
        sleep 0.05
    done
    echo "wireplumber did not start" >&2
    return 1
}

pw_daemon_stop() {
    [ -n "$pw_wireplumber_pid" ] && kill "$pw_wireplumber_pid" 2>/dev/null && { wait "$pw_wireplumber_pid" 2>/dev/null || true; }
    [ -n "$pw_daemon_pid" ] && kill "$pw_daemon_pid" 2>/dev/null && { wait "$pw_daemon_pid" 2>/dev/null || true; }
    pw_wireplumber_pid=""
    pw_daemon_pid=""
    return 0
}

# A camera node NAME sending FORMAT, a picture of four uniform blocks
# (test_camera.cpp); pw_test_camera is the path of that program.
pw_camera() {
    local name="$1"
    "$pw_test_camera" "$@" > "$pw_dir/camera-$name.log" 2>&1 &
    pw_camera_pid[$name]=$!
    pw_wait_for_node "node.name = \"$name\"" || { echo "camera node $name did not appear" >&2; return 1; }
}

pw_camera_stop() {
    local pid="${pw_camera_pid[$1]:-}"
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && { wait "$pid" 2>/dev/null || true; }
    unset "pw_camera_pid[$1]"
    return 0
}

pw_session_stop() {
    for name in "${!pw_camera_pid[@]}"; do pw_camera_stop "$name"; done
    pw_daemon_stop
    [ -n "$pw_dbus_pid" ] && kill "$pw_dbus_pid" 2>/dev/null
    pw_dbus_pid=""
    return 0
}
