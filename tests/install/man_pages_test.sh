#!/usr/bin/env bash
# The manual pages: groff formats them without a warning, man renders them,
# and each lists under OPTIONS exactly the options its command's --help
# lists (the lines that begin with "-", indented or not).
#
#   man_pages_test.sh MAN_FOLDER PROGRAM TOOL
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
folder=$1
program=$2
tool=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The option names of lines that begin with "-", one a line, sorted.
options() { sed -n -E 's/^[[:space:]]*(--?[A-Za-z][-A-Za-z]*).*/\1/p' | sort -u; }

check() {
    local page=$1 command=$2
    local warnings
    warnings=$(groff -k -Tutf8 -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
    local rendered
    rendered=$(MANWIDTH=200 man -l "$page" 2> "$page.err") || fail "man -l $page failed: $(cat "$page.err")"
    [ ! -s "$page.err" ] || fail "man -l $page warns: $(cat "$page.err")"
    rm -f "$page.err"
    [[ "$rendered" == *NAME* && "$rendered" == *"EXIT STATUS"* ]] || fail "man -l $page renders no page"
    local from_man from_help
    from_man=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<< "$rendered" | options)
    from_help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$command" --help | options)
    [ -n "$from_help" ] || fail "$command --help lists no option"
    [ "$from_man" = "$from_help" ] ||
        fail "$(basename "$page") and $(basename "$command") --help list other options:
$(diff <(echo "$from_man") <(echo "$from_help") | sed -n 's/^</  only in the page:/p; s/^>/  only in --help:/p')"
}

check "$folder/vevidadido.1" "$program"
check "$folder/vevidadido-tool.1" "$tool"
[ "$failures" -eq 0 ] || exit 1
echo "man pages test passed"
