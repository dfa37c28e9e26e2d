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
# samples and the frames are random but the same on every run (fixed seeds).
# Needs valgrind and python3.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8

tool=$(realpath "${1:-build/release/vevidadido-tool}")
samples="${2:-1000}"
work=$(mktemp -d /tmp/vv-ipp-XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$samples" <<'PY'
import os, random, sys
work, samples = sys.argv[1], int(sys.argv[2])
rng = random.Random(25)
with open(os.path.join(work, "train.dat"), "wb") as f:
    for i in range(samples):
        f.write(b"s%d=" % (i % 7) + bytes(rng.choice(b"01") for _ in range(99)) + b"\r\n")
# Frames of noise, 176 x 144, as binary PPM pictures.
for n in (1, 6):
    folder = os.path.join(work, "clip%d" % n)
    os.mkdir(folder)
    for k in range(n):
        pixels = bytes(rng.randrange(256) for _ in range(176 * 144 * 3))
        with open(os.path.join(folder, "frame%d.ppm" % k), "wb") as f:
            f.write(b"P6\n176 144\n255\n" + pixels)
PY

instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/out.$1" \
        "$tool" recognise "$work/train.dat" "$work/clip$1" >/dev/null 2>"$work/log.$1"
    sed -n 's/^summary: *//p' "$work/out.$1"
}
one=$(instructions 1)
six=$(instructions 6)
echo "instructions, 1 frame: $one"
echo "instructions, 6 frames: $six"
python3 -c "print('instructions per position: %.1f' % (($six - $one) / (5 * $samples * 99)))"
