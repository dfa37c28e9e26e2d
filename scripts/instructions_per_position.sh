#!/usr/bin/env bash
# The instructions the scoring path costs per position: vevidadido-tool
# recognise under callgrind over a clip of 6 frames and of 1 frame, both
# against the same training file of random samples. The difference is five
# recognitions, each running every sample through the scoring sub-schema's
# 99 positions, so start-up, loading and printing drop out:
#
#   (Ir of 6 frames - Ir of 1 frame) / (5 x samples x 99)
#
#   scripts/instructions_per_position.sh [tool] [samples]
#
# tool defaults to build/release/vevidadido-tool, samples to 1000. The
# samples are random but the same on every run (a fixed seed). Needs
# valgrind and python3.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8

tool=$(realpath "${1:-build/release/vevidadido-tool}")
samples="${2:-1000}"
work=$(mktemp -d /tmp/vv-ipp-XXXXXX)
trap 'rm -rf "$work"' EXIT

# The scripted session's files twice: the same samples, the first 1 and the
# first 6 frames of its recording.
instructions() {
    mkdir "$work/$1"
    python3 "$(dirname "$0")/session_files.py" "$work/$1" "$samples" 25 "$1"
    valgrind --tool=callgrind --callgrind-out-file="$work/$1/callgrind.out" \
        "$tool" recognise "$work/$1/Vevidadido.dat" "$work/$1/frames.y4m" >/dev/null 2>"$work/$1/log"
    sed -n 's/^summary: *//p' "$work/$1/callgrind.out"
}
one=$(instructions 1)
six=$(instructions 6)
echo "instructions, 1 frame: $one"
echo "instructions, 6 frames: $six"
python3 -c "print('instructions per position: %.1f' % (($six - $one) / (5 * $samples * 99)))"
