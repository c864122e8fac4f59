#!/usr/bin/env python3
"""Writes filter test vectors made by outside encoders into a folder.

Each vector is <name>.raw (the plain bytes) and <name>.enc (the encoded
stream); index.txt lists "<filter> <name> <parameter>" per line.
"""
import base64
import binascii
import os
import random
import subprocess
import sys
import tempfile
import zlib


def inputs():
    rnd = random.Random(7)
    words = [b"BT", b"/F1", b"12", b"Tf", b"ET", b"0", b"1", b"re", b"f", b"q", b"Q",
             b"cm", b"Tj", b"(\xd6\xd0\xce\xc4)", b"TJ", b"[", b"]", b"100.5"]
    text = b" ".join(rnd.choice(words) for _ in range(40000))  # > 64 KiB
    noise = bytes(rnd.getrandbits(8) for _ in range(70000))
    runs = b"".join(bytes([rnd.getrandbits(8)]) * rnd.randint(1, 300) for _ in range(600))
    ramp = bytes((x * 3 + y) & 0xFF for y in range(200) for x in range(300))
    return {"text": text, "noise": noise, "runs": runs, "ramp": ramp,
            "empty": b"", "one": b"A"}


def deflate(data, level=6, strategy=zlib.Z_DEFAULT_STRATEGY, flushes=0):
    c = zlib.compressobj(level, zlib.DEFLATED, 15, 9, strategy)
    out = b""
    step = len(data) // (flushes + 1) + 1
    for i in range(0, len(data), step):
        out += c.compress(data[i:i + step])
        if flushes:
            out += c.flush(zlib.Z_SYNC_FLUSH)
    return out + c.flush()


def gs_encode(data, filter_ps):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in")
        dst = os.path.join(tmp, "out")
        with open(src, "wb") as f:
            f.write(data)
        ps = ("/inf (%s) (r) file def /outf (%s) (w) file %s def "
              "{ inf 4096 string readstring exch outf exch writestring not {exit} if } loop "
              "outf closefile inf closefile quit" % (src, dst, filter_ps))
        subprocess.run(["gs", "-q", "-dNOSAFER", "-dNODISPLAY", "-dBATCH", "-c", ps],
                       check=True)
        with open(dst, "rb") as f:
            return f.read()


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    index = []

    def add(kind, name, raw, enc, param=0):
        with open(os.path.join(out, name + ".raw"), "wb") as f:
            f.write(raw)
        with open(os.path.join(out, name + ".enc"), "wb") as f:
            f.write(enc)
        index.append("%s %s %d" % (kind, name, param))

    data = inputs()
    for key, raw in data.items():
        for level in range(10):
            add("flate", "flate_%s_l%d" % (key, level), raw, deflate(raw, level))
        for sname, strategy in (("filtered", zlib.Z_FILTERED), ("huffman", zlib.Z_HUFFMAN_ONLY),
                                ("rle", zlib.Z_RLE), ("fixed", zlib.Z_FIXED)):
            add("flate", "flate_%s_%s" % (key, sname), raw, deflate(raw, 6, strategy))
        add("flate", "flate_%s_sync" % key, raw, deflate(raw, 6, flushes=5))
        add("a85", "a85_%s" % key, raw, base64.a85encode(raw, adobe=True, wrapcol=64)[2:])
        hexed = binascii.hexlify(raw).upper()
        add("hex", "hex_%s" % key, raw,
            b"\n".join(hexed[i:i + 78] for i in range(0, len(hexed), 78)) + b">")
        for early in (0, 1):
            add("lzw", "lzw_%s_e%d" % (key, early), raw,
                gs_encode(raw, "<< /EarlyChange %d >> /LZWEncode filter" % early), early)
        add("rl", "rl_%s" % key, raw, gs_encode(raw, "0 /RunLengthEncode filter"))

    with open(os.path.join(out, "index.txt"), "w") as f:
        f.write("\n".join(index) + "\n")


if __name__ == "__main__":
    main()
