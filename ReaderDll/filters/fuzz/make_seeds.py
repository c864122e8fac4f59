#!/usr/bin/env python3
"""Writes the seeds of the filter fuzz targets from the filter test files.

Usage: make_seeds.py OUT VECTORS DCT CCITT
VECTORS holds the outside encoders' vectors (index.txt), DCT the JPEG
fixtures, CCITT the fax fixtures (<name>.bin with its parameters in the
first line of <name>.ref). Each target's seeds go to OUT/<target>, with
the parameter bytes its fuzz target reads first.
"""
import os
import struct
import sys
import zlib

out, vectors, dct, ccitt = sys.argv[1:5]


def write(target, name, data):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def predictor(pred, columns, colours, bits):
    return struct.pack("<BHBB", pred, columns, colours, bits)


def read(path):
    with open(path, "rb") as f:
        return f.read()


# Vectors: flate, a85, hex, lzw (EarlyChange as parameter) and rl.
targets = {"flate": "flate", "a85": "ascii85", "hex": "asciihex", "lzw": "lzw", "rl": "runlength"}
for line in read(os.path.join(vectors, "index.txt")).decode().split("\n"):
    if not line.strip():
        continue
    kind, name, param = line.split()
    enc = read(os.path.join(vectors, name + ".enc"))
    if kind == "flate":
        enc = predictor(1, 1, 1, 8) + enc
    elif kind == "lzw":
        enc = predictor(1, 1, 1, 8) + bytes([int(param)]) + enc
    write(targets[kind], name, enc)

# Predicted rows: PNG rows with each filter type and TIFF rows, raw and
# deflated, for a few layouts.
for columns, colours, bits in ((8, 3, 8), (13, 1, 1), (5, 2, 16), (7, 4, 4)):
    row = (columns * colours * bits + 7) // 8
    for pred in (2, 10, 11, 12, 13, 14, 15):
        rows = b""
        for y in range(6):
            body = bytes((y * 37 + x * 11) & 0xFF for x in range(row))
            rows += (bytes([y % 5]) if pred >= 10 else b"") + body
        params = predictor(pred, columns, colours, bits)
        name = "p%d_%dx%dx%d" % (pred, columns, colours, bits)
        write("predictor", name, params + rows)
        write("flate", name, params + zlib.compress(rows))

for name in sorted(os.listdir(dct)):
    if name.endswith(".jpg"):
        write("dct", name, read(os.path.join(dct, name)))

for name in sorted(os.listdir(ccitt)):
    if not name.endswith(".bin"):
        continue
    base = name[:-4]
    ref = read(os.path.join(ccitt, base + ".ref"))
    k, eol, align, columns, rows, eob, black = (int(v) for v in ref.split(b"\n", 1)[0].split())
    flags = (1 if eol else 0) | (2 if align else 0) | (4 if eob else 0) | (8 if black else 0)
    params = struct.pack("<bBHH", k, flags, columns, rows)
    write("ccitt", base, params + read(os.path.join(ccitt, name)))
