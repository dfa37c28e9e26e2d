#!/usr/bin/env bash
# The captions of the real program as a user sees them: the main window
# after the steps of the README's screenshot (scripts/screenshot.sh), and
# the "/ih" box, each captured from the X display and checked by
# caption_check against the free bitmap "MS Sans Serif" of fonts-wine:
# nothing clipped, every caption as wide as its font draws it.
#
#   captions.sh PROGRAM CAPTION_CHECK SOURCE_DIR   (run inside xvfb-run)
# Exits 77 (skipped) when fonts-wine is not installed.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
source "$(dirname "$0")/desktop.sh"

program="$1"
checker="$2"
source_dir="$3"
fonts=/usr/share/wine/fonts
[ -e "$fonts/sserifer.fon" ] || { echo "SKIP: fonts-wine is not installed"; exit 77; }

make_work vv-captions

# The main window, on this display, with its client area kept apart.
VV_SCREENSHOT_DISPLAY=1 bash "$source_dir/scripts/screenshot.sh" "$program" "$work/framed.png" "$work/client.png"
convert "$work/client.png" "$work/client.ppm"
echo "The main window:"
"$checker" main "$work/client.ppm" "$fonts" || fail "the main window's captions"

# The "/ih" box, closed with Enter as a user would.
start_window_manager
"$program" /ih > "$work/box.log" 2>&1 &
box_pid=$!
wait_for_window "$box_pid"
settled_picture "$wid" "$work/box.png"
convert "$work/box.png" "$work/box.ppm"
echo "The /ih box:"
"$checker" box "$work/box.ppm" "$fonts" || fail "the box's captions"
wmctrl -i -c "$wid"
wait "$box_pid" || fail "the box did not end with 0"
box_pid=""
echo "captions passed"
