#!/usr/bin/env python3
"""Writes what a scripted run of the program needs into FOLDER: frames.y4m,
FRAMES (default eight) 176 x 144 frames whose dark part grows from the left
(a file capture source, five frames a second), and Vevidadido.dat with
SAMPLES random samples (labels s0000, s0001, ...), each line ending in CR LF.
The same SEED gives the same samples whatever FRAMES is.

    scripts/session_files.py FOLDER SAMPLES SEED [FRAMES]
"""
import random
import sys

folder, samples, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
frames = int(sys.argv[4]) if len(sys.argv) > 4 else 8
random.seed(seed)
with open(folder + "/frames.y4m", "wb") as out:
    out.write(b"YUV4MPEG2 W176 H144 F5:1 Ip A1:1 C444\n")
    for f in range(frames):
        dark = 16 + f * 20
        row = bytes([16] * dark + [235] * (176 - dark))
        out.write(b"FRAME\n" + row * 144 + bytes([128]) * (2 * 176 * 144))
with open(folder + "/Vevidadido.dat", "wb") as out:
    for i in range(samples):
        pattern = "".join(random.choice("01") for _ in range(99))
        out.write(("s%04d=%s" % (i, pattern)).encode("cp1251") + b"\r\n")
