#!/usr/bin/env bash
# The bash completion of vevidadido-tool, driven as bash drives it: the
# words of a command line in COMP_WORDS, the cursor's word in COMP_CWORD,
# the completion function called, its COMPREPLY checked. Two cameras come
# from VEVIDADIDO_CAPTURE, as `vevidadido-tool cameras` numbers them.
#
#   completion_test.sh TOOL COMPLETION_SCRIPT
set -euo pipefail
tool=$(realpath "$1")
script=$(realpath "$2")
tmp=$(mktemp -d /tmp/vv-completion-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/clips/cross" "$tmp/clips/ring"
touch "$tmp/shapes.dat" "$tmp/shapes.txt"
export VEVIDADIDO_CAPTURE="$tmp/clips/cross:$tmp/clips/ring"
cd "$tmp"

# shellcheck source=/dev/null
source "$script"
[ "$(complete -p vevidadido-tool)" = "complete -F _vevidadido_tool vevidadido-tool" ] ||
    { echo "FAIL: the completion is not registered for vevidadido-tool"; exit 1; }

failures=0
# expect "WORDS (| between them, the last the cursor's)" "REPLIES, sorted, space-separated"
expect() {
    IFS='|' read -r -a COMP_WORDS <<< "$1"
    [[ $1 == *'|' ]] && COMP_WORDS+=("")
    COMP_WORDS[0]=$tool
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _vevidadido_tool
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    got=${got% }
    if [ "$got" != "$2" ]; then
        echo "FAIL: '$1' completes to '$got', expected '$2'"
        failures=$((failures + 1))
    fi
}

# The commands.
expect "vt|rec" "recognise"
expect "vt|c" "cameras check"
expect "vt|" "--help cameras check learn recognise show"
# Each command's own options, and none after "--" or where a value goes.
expect "vt|recognise|shapes.dat|clips/ring|--ch" "--changes"
expect "vt|recognise|shapes.dat|--l" "--label --last"
expect "vt|learn|shapes.dat|Круг|clips/ring|--" "--dry-run --every --first --help --last --threshold"
expect "vt|learn|shapes.dat|--every|" ""
expect "vt|learn|shapes.dat|--|-" ""
# Cameras where a SOURCE goes, whole or split at the colon as bash splits it.
expect "vt|recognise|shapes.dat|cam:" "cam:0 cam:1"
expect "vt|learn|shapes.dat|Круг|--every|2|cam:1" "cam:1"
expect "vt|recognise|shapes.dat|cam|:" "0 1"
expect "vt|recognise|shapes.dat|cam|:|1" "1"
expect "vt|recognise|--threshold|400|shapes.dat|cl" "clips"
# File names where a FILE goes; nothing where the LABEL goes.
expect "vt|show|sha" "shapes.dat shapes.txt"
expect "vt|learn|shapes.d" "shapes.dat"
expect "vt|learn|shapes.dat|" ""

[ "$failures" -eq 0 ] || exit 1
echo "completion test passed"
