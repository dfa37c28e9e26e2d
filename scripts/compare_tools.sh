#!/usr/bin/env bash
# Compares what two builds of vevidadido-tool print for `recognise` and
# `check` over many random training files and clips, byte for byte: the
# check that a change to the runtime changed no result.
#
#   scripts/compare_tools.sh BEFORE-TOOL AFTER-TOOL [cases]
#
# cases defaults to 200. Each case is a training file of 0 to 60 random
# samples (some with "=" in the label, some short or without "=", some
# repeated or inverted) and a clip of 1 to 3 frames of random blocks.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8

before=$(realpath "$1")
after=$(realpath "$2")
cases="${3:-200}"
work=$(mktemp -d /tmp/vv-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$cases" <<'PY'
import os, random, sys
work, cases = sys.argv[1], int(sys.argv[2])
rng = random.Random(2025)
def pattern(n=99):
    return bytes(rng.choice(b"01") for _ in range(n))
for c in range(cases):
    folder = os.path.join(work, "case%d" % c)
    os.makedirs(os.path.join(folder, "clip"))
    lines = []
    for i in range(rng.randrange(61)):
        kind = rng.random()
        label = rng.choice([b"", b"A", b"\xc0", b"\xea\xf0\xf3\xe3", b"x%d" % rng.randrange(5)])
        if kind < 0.05: line = label                                   # no "="
        elif kind < 0.10: line = label + b"=b=" + pattern(rng.randrange(120))  # "=" in the label
        elif kind < 0.15: line = label + b"=" + pattern(rng.randrange(99))    # short
        elif kind < 0.25 and lines: line = rng.choice(lines)           # repeated
        elif kind < 0.30 and lines:
            line = rng.choice(lines).translate(bytes.maketrans(b"01", b"10"))  # inverted
        else: line = label + b"=" + pattern()
        lines.append(line)
    with open(os.path.join(folder, "train.dat"), "wb") as f:
        f.write(b"".join(l + b"\r\n" for l in lines))
    for k in range(rng.randrange(1, 4)):
        w, h = 176, 144
        px = bytearray(rng.choice([0, 255]) for _ in range(w * h * 3)) if rng.random() < 0.2 else bytearray(w * h * 3)
        if px.count(0) == len(px):
            for _ in range(rng.randrange(1, 8)):
                x0, y0 = rng.randrange(w), rng.randrange(h)
                x1, y1 = min(w, x0 + rng.randrange(80)), min(h, y0 + rng.randrange(80))
                v = rng.randrange(256)
                for y in range(y0, y1):
                    px[(y * w + x0) * 3:(y * w + x1) * 3] = bytes([v]) * ((x1 - x0) * 3)
        with open(os.path.join(folder, "clip", "f%d.ppm" % k), "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (w, h) + bytes(px))
PY

differ=0
RANDOM=25
for folder in "$work"/case*; do
    threshold=$((RANDOM % 785 + 1))
    for tool in before after; do
        exe=$before; [ "$tool" = after ] && exe=$after
        { "$exe" recognise "$folder/train.dat" "$folder/clip" --threshold "$threshold" 2>&1; echo "status $?"; } \
            >"$folder/recognise.$tool" || true
        { "$exe" check "$folder/train.dat" 2>&1; echo "status $?"; } >"$folder/check.$tool" || true
    done
    for what in recognise check; do
        if ! cmp -s "$folder/$what.before" "$folder/$what.after"; then
            echo "differs: $what $(basename "$folder")"
            differ=$((differ + 1))
        fi
    done
done
echo "$cases cases, $((cases * 2)) outputs compared, $differ differ"
[ "$differ" -eq 0 ]
