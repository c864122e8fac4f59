#!/usr/bin/env python3
"""Reads every JPEG that the library wrote with djpeg and compares it with
the rows it was made from.

Usage: check_written.py <folder>. djpeg must read every <name>.jpg there;
where the source rows lie beside it as <name>.pnm, the size must agree and
the mean difference per sample must stay small.
"""
import glob
import os
import subprocess
import sys

MAX_MEAN_DIFFERENCE = 4.0


def parse_pnm(data):
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    comps = 1 if fields[0] == b"P5" else 3
    return int(fields[1]), int(fields[2]), comps, data[pos + 1:]


def main():
    written = sorted(glob.glob(os.path.join(sys.argv[1], "*.jpg")))
    if not written:
        sys.exit("no written files in " + sys.argv[1])
    for jpg in written:
        decoded = subprocess.run(["djpeg", "-pnm", jpg], capture_output=True, check=True).stdout
        got = parse_pnm(decoded)
        source = jpg[:-4] + ".pnm"
        if not os.path.exists(source):
            print("%s: %dx%d, %d components" % ((jpg,) + got[:3]))
            continue
        with open(source, "rb") as f:
            expected = parse_pnm(f.read())
        if got[:3] != expected[:3]:
            sys.exit("%s: djpeg reads %s, rows were %s" % (jpg, got[:3], expected[:3]))
        mean = sum(abs(a - b) for a, b in zip(got[3], expected[3])) / len(expected[3])
        if mean > MAX_MEAN_DIFFERENCE:
            sys.exit("%s: mean difference %.2f" % (jpg, mean))
        print("%s: %dx%d, %d components, mean difference %.2f" % ((jpg,) + got[:3] + (mean,)))


if __name__ == "__main__":
    main()
