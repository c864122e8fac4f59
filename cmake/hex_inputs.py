#!/usr/bin/env python3
"""Writes each .hex file given (hex digits, white space ignored, lines
starting with "#" are comments) as bytes into the output folder, under its
name without ".hex"; the folder holds nothing else afterwards."""
import os
import sys

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
for name in os.listdir(out):
    os.remove(os.path.join(out, name))
for path in sys.argv[2:]:
    with open(path) as f:
        lines = [l for l in f if not l.lstrip().startswith("#")]
    data = bytes.fromhex("".join("".join(lines).split()))
    with open(os.path.join(out, os.path.basename(path)[:-4]), "wb") as f:
        f.write(data)
