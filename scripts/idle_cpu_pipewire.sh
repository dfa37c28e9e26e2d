#!/usr/bin/env bash
# The idle program with a PipeWire camera against the same program with the
# same picture from a file, side by side: a private PipeWire daemon with a
# test camera node at the file's size and rate (176 x 144, 5 frames a
# second), then scripts/idle_cpu_pair.sh with the file as BEFORE and the
# camera as AFTER.
#
#   scripts/idle_cpu_pipewire.sh [program] [test_camera] [rounds] [seconds]
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
here=$(dirname "$0")
program=$(realpath "${1:-build/release/vevidadido}")
pw_test_camera=$(realpath "${2:-build/release/tests/pw_test_camera}")
rounds="${3:-3}"
seconds="${4:-20}"
source "$here/../tests/pipewire/session.sh"
pw_session_require
work=$(mktemp -d /tmp/vv-idle-pw-XXXXXX)
trap 'pw_session_stop; rm -rf "$work"' EXIT
pw_session_start "$work/session"
pw_camera idle-camera NV12 176 144 5

# The file as BEFORE, the camera as AFTER: scripts/idle_cpu_pair.sh prints
# PIPEWIRE / FILE for each round and over all rounds.
VV_AFTER_CAPTURE=pipewire:idle-camera "$here/idle_cpu_pair.sh" "$program" "$program" 100 "$rounds" "$seconds"
