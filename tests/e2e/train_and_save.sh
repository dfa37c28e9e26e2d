#!/usr/bin/env bash
# End-to-end test of the real program on an X display with a window manager,
# driven as a person would: choose training, type a label with a Cyrillic
# letter, remember, save, close through the window manager; then start again
# and see the saved sample recognised.
#
#   train_and_save.sh PROGRAM        (run inside xvfb-run)
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
source "$(dirname "$0")/desktop.sh"

program="$1"
make_work vv-e2e

# A copy of the program (the training file lives beside it) that sees one
# recorded frame, on a desktop with a window manager.
prepare_program "$program" "$work"
start_window_manager

start_program() {
    "$work/vevidadido" > "$work/out.log" 2>&1 &
    app_pid=$!
    wait_for_window "$app_pid"
}

pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
# The result label shows a text: dark pixels in its area.
result_shown() {
    import -window "$wid" "$work/result.png"
    [ "$(convert "$work/result.png" -crop 160x22+195+175 -threshold 50% -format '%[fx:int(w*h*(1-mean))]' info:)" -gt 20 ]
}
saved() { [ -s "$work/Vevidadido.dat" ]; }

start_program
click_and_see 65 165    # "Обучение"
click_and_see 110 190   # the label box
xdotool windowfocus --sync "$wid" || true
type_and_see 'Кв'
click_and_see 55 190    # "Запомнить"
wait_until 20 result_shown || true # the next ticks: one learnt, then recognised
xdotool mousemove 0 0
settled_picture "$wid" "$work/first.png"
[ -n "${E2E_SHOT:-}" ] && cp "$work/first.png" "$E2E_SHOT"
click_and_see 285 250 saved # "Сохранить обучение"

expected=$(printf 'Кв' | iconv -f UTF-8 -t CP1251; printf '='; for _ in $(seq 9); do printf '00000011111'; done; printf '\r\n')
actual=$(cat "$work/Vevidadido.dat" 2>/dev/null || true)
[ "$actual" = "$expected" ] || { od -c "$work/Vevidadido.dat" | head >&2; fail "Vevidadido.dat holds the wrong bytes"; }
[ "$(stat -c %s "$work/Vevidadido.dat")" -eq $((2 + 1 + 99 + 2)) ] || fail "Vevidadido.dat has the wrong size"

# The screenshot: the preview (left black, right white), the grid view with
# the frame's grid, the result label with dark text pixels.
[ "$(pixel "$work/first.png" 20 60)" = "0,0,0" ] || fail "preview left half is not black"
[ "$(pixel "$work/first.png" 160 60)" = "255,255,255" ] || fail "preview right half is not white"
[ "$(pixel "$work/first.png" 213 13)" = "0,0,0" ] || fail "grid view first cell is not black"
[ "$(pixel "$work/first.png" 375 143)" = "255,255,255" ] || fail "grid view last cell is not white"
dark=$(convert "$work/first.png" -crop 160x22+195+175 -threshold 50% -format '%[fx:int(w*h*(1-mean))]' info:)
[ "$dark" -gt 20 ] || fail "the result label shows no text"

# Close as a user: through the window manager.
wmctrl -i -c "$wid"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { cat "$work/out.log" >&2; fail "the program exited with $status"; }

# A second start loads the file and recognises the same frame: the result
# label shows what it showed after learning.
convert "$work/first.png" -crop 160x22+195+175 +repage "$work/label1.png"
same_result() {
    import -window "$wid" "$work/second.png"
    convert "$work/second.png" -crop 160x22+195+175 +repage "$work/label2.png"
    same_picture "$work/label1.png" "$work/label2.png"
}
start_program
# The first ticks after the start recognise the frame.
wait_until 20 same_result || true
diff_pixels=$(compare -metric AE "$work/label1.png" "$work/label2.png" null: 2>&1 || true)
[ "$diff_pixels" = "0" ] || fail "the second start shows another result ($diff_pixels pixels differ)"
wmctrl -i -c "$wid"
wait "$app_pid" || fail "the second run did not exit 0"
app_pid=""
echo "e2e passed"
