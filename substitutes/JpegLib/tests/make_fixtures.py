#!/usr/bin/env python3
"""Writes JPEG test pictures with cjpeg and their reference pixels with djpeg.

Usage: make_fixtures.py <folder>. For every picture <name>.jpg the folder
gets <name>.pnm (djpeg's decoding, P5 grey or P6 colour) and a line
"<name>" in index.txt.
"""
import os
import subprocess
import sys

# name, width, height, grey, cjpeg options
PICTURES = [
    ("grey-1x1", 1, 1, True, ["-quality", "90"]),
    ("grey-17x9", 17, 9, True, ["-quality", "75"]),
    ("grey-63x41-progressive", 63, 41, True, ["-progressive"]),
    ("colour-1x1", 1, 1, False, ["-quality", "95"]),
    ("colour-37x23", 37, 23, False, []),
    ("colour-101x77-444", 101, 77, False, ["-sample", "1x1", "-quality", "85"]),
    ("colour-9x7-422", 9, 7, False, ["-sample", "2x1"]),
    ("colour-33x65-progressive", 33, 65, False, ["-progressive", "-quality", "60"]),
    ("colour-50x30-restart-optimized", 50, 30, False, ["-restart", "1", "-optimize"]),
    ("colour-120x90-q20", 120, 90, False, ["-quality", "20"]),
]


def pixel(x, y, w, h, c):
    """Smooth ramps with one hard edge, so both flat and busy blocks occur."""
    edge = 60 if (x > w // 2) != (y > h // 2) else 0
    ramps = [x * 255 // max(w - 1, 1), y * 255 // max(h - 1, 1), (x + y) * 127 // max(w + h - 2, 1)]
    return min(255, ramps[c] + edge)


def source(w, h, grey):
    comps = 1 if grey else 3
    head = b"P5" if grey else b"P6"
    body = bytes(pixel(x, y, w, h, c) for y in range(h) for x in range(w) for c in range(comps))
    return head + b"\n%d %d\n255\n" % (w, h) + body


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    names = []
    for name, w, h, grey, options in PICTURES:
        jpg = os.path.join(out, name + ".jpg")
        with open(jpg, "wb") as f:
            subprocess.run(["cjpeg"] + options, input=source(w, h, grey), stdout=f, check=True)
        with open(os.path.join(out, name + ".pnm"), "wb") as f:
            subprocess.run(["djpeg", "-pnm", jpg], stdout=f, check=True)
        names.append(name)
    with open(os.path.join(out, "index.txt"), "w") as f:
        f.write("\n".join(names) + "\n")


if __name__ == "__main__":
    main()
