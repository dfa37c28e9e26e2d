#!/usr/bin/env bash
# The camera portal, as a sandboxed program meets it: the real
# xdg-desktop-portal on a private session bus, with the private PipeWire
# daemon and WirePlumber, which lets the portal's connections see the
# cameras an application is allowed. The program runs as a Flatpak would:
# chrooted into a root that shows the host's folders and a /.flatpak-info,
# which is how the portal tells a sandboxed caller and its application id.
# Two applications, one allowed the camera and one refused it in the
# portal's permission store beforehand, in one session:
#   - allowed: the tool lists the camera through the portal and the
#     program shows its picture;
#   - refused: the program says so in one line, its preview stays empty,
#     and it goes on running.
#
#   camera_portal.sh TOOL PROGRAM TEST_CAMERA   (run inside xvfb-run, as root)
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
here="$(dirname "$0")"
source "$here/session.sh"
source "$here/screen.sh"
tool="$1" program="$2" pw_test_camera="$3"
pw_session_require
portal=/usr/libexec/xdg-desktop-portal
[ -x "$portal" ] || { echo "SKIP: xdg-desktop-portal not installed (scripts/setup.sh installs it)"; exit 77; }
for t in xdotool import convert wmctrl openbox gdbus unshare chroot; do
    command -v "$t" > /dev/null || { echo "SKIP: $t not installed"; exit 77; }
done
[ "$(id -u)" -eq 0 ] || { echo "SKIP: making a sandbox's root needs root"; exit 77; }

work=$(mktemp -d /tmp/vv-portal-XXXXXX)
pids=()
cleanup() {
    set +e
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    screen_stop_wm
    pw_session_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do sed "s|^|$(basename "$log"): |" "$log" >&2; done
    exit 1
}
unset VEVIDADIDO_CAPTURE
# The session bus starts only the permission store: the document portal,
# which the portal asks for at its start, would mount a FUSE file system
# and can keep the portal waiting for the bus's 25 s call timeout.
mkdir "$work/services"
cp /usr/share/dbus-1/services/org.freedesktop.impl.portal.PermissionStore.service "$work/services/"
cat > "$work/bus.conf" << EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$work/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
pw_bus_config="$work/bus.conf"
pw_session_start "$work/pw"
pids+=("$pw_dbus_pid")

# The portal serves the camera only with an access-dialog backend named for
# the desktop; it is asked only about applications the permission store
# knows nothing of, and both here are known, so none runs.
mkdir "$work/portals"
printf '[portal]\nDBusName=org.freedesktop.impl.portal.desktop.vevidadidotest\nInterfaces=org.freedesktop.impl.portal.Access;\nUseIn=vevidadidotest\n' \
    > "$work/portals/vevidadidotest.portal"
XDG_CURRENT_DESKTOP=vevidadidotest XDG_DESKTOP_PORTAL_DIR="$work/portals" "$portal" --verbose > "$work/portal.log" 2>&1 &
pids+=($!)
portal_up() {
    local found
    found=$(gdbus introspect --session -d org.freedesktop.portal.Desktop -o /org/freedesktop/portal/desktop 2>&1) || true
    [[ "$found" == *"interface org.freedesktop.portal.Camera"* ]]
}
for _ in $(seq 150); do
    portal_up && break
    sleep 0.1
done
portal_up || fail "the portal offers no camera portal"
allowed=io.github.vevidadido.Allowed refused=io.github.vevidadido.Refused
permit() {
    gdbus call --session -d org.freedesktop.impl.portal.PermissionStore -o /org/freedesktop/impl/portal/PermissionStore \
        -m org.freedesktop.impl.portal.PermissionStore.SetPermission devices true camera "$1" "['$2']" > /dev/null
}
permit "$allowed" yes
permit "$refused" no

# A root per application: the host's top folders bound in, and its
# /.flatpak-info.
make_root() {
    local root="$work/root-$1" e
    mkdir "$root"
    for e in /*; do
        case "$e" in /mnt | /lost+found) continue ;; esac
        if [ -L "$e" ]; then ln -s "$(readlink "$e")" "$root/${e#/}"; elif [ -d "$e" ]; then mkdir "$root/${e#/}"; fi
    done
    printf '[Application]\nname=%s\n\n[Instance]\ninstance-id=%s\n' "$1" "$RANDOM" > "$root/.flatpak-info"
}
# Runs a command chrooted into the root of application $1, in a mount
# namespace of its own, as the same process (its pid is the command's).
sandboxed() {
    local root="$work/root-$1"
    shift
    exec unshare -m bash -c '
        root=$1; shift
        for e in /*; do
            n=${e#/}
            case "$n" in mnt | lost+found) continue ;; esac
            [ -d "$e" ] && [ ! -L "$e" ] && mount --rbind "$e" "$root/$n"
        done
        exec chroot "$root" "$@"' sandboxed "$root" "$@"
}
make_root "$allowed"
make_root "$refused"
pw_camera cam-portal NV12
cp "$program" "$work/vevidadido"
screen_start_wm
pids+=("$screen_wm_pid")

# Refused: started first, it runs on while the allowed one is tested.
(sandboxed "$refused" "$work/vevidadido") > "$work/refused.log" 2>&1 &
refused_pid=$!
pids+=("$refused_pid")
refused_wid=$(screen_window "$refused_pid")

# Allowed: the tool lists the camera through the portal, the program shows it.
listed=$( (sandboxed "$allowed" timeout 20 "$tool" cameras) 2>&1)
grep -q "pipewire:cam-portal" <<< "$listed" || fail "the allowed application's list lacks the camera: $listed"
# Without a session bus the portal cannot be asked: one line, at once.
listed=$( (unset DBUS_SESSION_BUS_ADDRESS; sandboxed "$allowed" timeout 5 "$tool" cameras) 2>&1)
grep -q "^Camera portal: .*no session bus" <<< "$listed" || fail "without a bus the tool does not say so: $listed"
(sandboxed "$allowed" "$work/vevidadido") > "$work/allowed.log" 2>&1 &
allowed_pid=$!
pids+=("$allowed_pid")
allowed_wid=$(screen_window "$allowed_pid")
screen_picture_shown "$allowed_wid" "allowed through the portal"

# By now the refused program has looked for its camera again every second:
# one line, an empty preview, and it runs on.
screen_wait_lines "$work/refused.log" 1 "camera access was refused"
expected="vevidadido: camera access was refused; allow it in the desktop's privacy settings"
[ "$(cat "$work/refused.log")" = "$expected" ] || fail "the refused program did not say just: $expected"
corners=$(screen_corners "$refused_wid")
[ "$corners" != "255,255,255 0,0,0 255,255,255" ] || fail "the refused program shows the camera"
kill -0 "$refused_pid" || fail "the refused program ended"
[ ! -s "$work/allowed.log" ] || fail "the allowed program did not show its camera without a word"
echo "PASS"
