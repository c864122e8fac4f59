#!/usr/bin/env python3
"""Builds the fax fixtures and their reference decodings.

Usage: make_fixtures.py OUTDIR

Each case NAME gets NAME.bin (the coded data) and NAME.ref: a text line
"K EndOfLine EncodedByteAlign Columns Rows EndOfBlock BlackIs1" with the
decoding parameters, then the reference decoder's rows (packed, most
significant bit first, each row a whole number of bytes). TIFF cases are
coded by libtiff (tiffcp) and decoded back by it; the others are coded and
decoded by ghostscript's CCITTFax filters.
"""
import os
import struct
import subprocess
import sys
import tempfile


class Bitmap:
    """Rows of 0/1 pixels, 1 = black."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [[0] * width for _ in range(height)]

    def fill(self, x0, y0, x1, y1):
        for y in range(max(y0, 0), min(y1, self.height)):
            for x in range(max(x0, 0), min(x1, self.width)):
                self.rows[y][x] = 1

    def packed(self, black_is_1=True):
        out = bytearray()
        for row in self.rows:
            for x in range(0, self.width, 8):
                byte = 0
                for b in range(8):
                    bit = row[x + b] if x + b < self.width else 0
                    if not black_is_1 and x + b < self.width:
                        bit ^= 1
                    byte = (byte << 1) | bit
                out.append(byte)
        return bytes(out)


def lcg(seed):
    while True:
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        yield seed >> 8


def page(width, height, seed):
    """Text-like blocks, rules, a diagonal and isolated dots."""
    bm = Bitmap(width, height)
    rnd = lcg(seed)
    for _ in range(height // 3):
        x, y = next(rnd) % width, next(rnd) % height
        bm.fill(x, y, x + 1 + next(rnd) % 12, y + 1 + next(rnd) % 9)
    bm.fill(0, height // 2, width, height // 2 + 2)
    for y in range(height):
        bm.fill(y * width // height, y, y * width // height + 3, y + 1)
        bm.fill(width - 1, y, width, y + 1) if y % 3 == 0 else None
        bm.fill(0, y, 1, y + 1) if y % 5 == 0 else None
    return bm


def noise(width, height, seed):
    """Dense random pixels: a change at almost every position."""
    bm = Bitmap(width, height)
    rnd = lcg(seed)
    for row in bm.rows:
        for x in range(width):
            row[x] = next(rnd) & 1
    return bm


def wide(width, height):
    """Long runs needing several make-up codes."""
    bm = Bitmap(width, height)
    bm.fill(2600, 1, 2610, 3)
    bm.fill(10, 3, width - 5, 4)
    return bm


def write_ref(path, params, rows):
    with open(path, "wb") as f:
        f.write((" ".join(str(int(p)) for p in params) + "\n").encode())
        f.write(rows)


def tiff_strip(path):
    """The single strip of a one-strip TIFF."""
    data = open(path, "rb").read()
    e = "<" if data[:2] == b"II" else ">"
    ifd = struct.unpack(e + "I", data[4:8])[0]
    count = struct.unpack(e + "H", data[ifd:ifd + 2])[0]
    tags = {}
    for i in range(count):
        entry = data[ifd + 2 + 12 * i:ifd + 14 + 12 * i]
        tag, typ, n = struct.unpack(e + "HHI", entry[:8])
        value = struct.unpack(e + ("H" if typ == 3 else "I"), entry[8:10] if typ == 3 else entry[8:12])[0]
        tags[tag] = (n, value)
    assert tags[273][0] == 1, "one strip expected"
    offset, length = tags[273][1], tags[279][1]
    return data[offset:offset + length], tags.get(262, (1, 0))[1]


def pbm_to_tiff(bm, path):
    with open(path + ".pbm", "wb") as f:
        f.write(b"P4\n%d %d\n" % (bm.width, bm.height) + bm.packed())
    subprocess.run(["ppm2tiff", path + ".pbm", path], check=True)


def tiff_case(outdir, tmp, name, bm, compression, k, eol, align):
    src = os.path.join(tmp, name + ".tif")
    coded = os.path.join(tmp, name + ".coded.tif")
    back = os.path.join(tmp, name + ".back.tif")
    pbm_to_tiff(bm, src)
    subprocess.run(["tiffcp", "-c", compression, "-r", str(bm.height), src,
                    coded], check=True)
    subprocess.run(["tiffcp", "-c", "none", "-r", str(bm.height), coded, back],
                   check=True)
    strip, _ = tiff_strip(coded)
    rows, photometric = tiff_strip(back)
    # Photometric 0 (white is zero) stores 1 = black: BlackIs1 matches it.
    black_is_1 = photometric == 0
    with open(os.path.join(outdir, name + ".bin"), "wb") as f:
        f.write(strip)
    write_ref(os.path.join(outdir, name + ".ref"),
              (k, eol, align, bm.width, bm.height, 0, black_is_1), rows)


GS_CODE = """
/params << /K %(k)d /Columns %(columns)d /Rows %(rows)d
  /EndOfLine %(eol)s /EncodedByteAlign %(align)s /EndOfBlock %(eob)s
  /BlackIs1 %(black)s >> def
/pump { /dst exch def /src exch def /buf 65536 string def
  { src buf readstring exch dst exch writestring not { exit } if } loop
  dst closefile src closefile } def
(%(raw)s) (r) file (%(coded)s) (w) file params /CCITTFaxEncode filter pump
(%(coded)s) (r) file params /CCITTFaxDecode filter (%(back)s) (w) file pump
quit
"""


def gs_case(outdir, tmp, name, bm, k, eol, align, eob, black, rows=None):
    ps = lambda b: "true" if b else "false"
    raw = os.path.join(tmp, name + ".raw")
    coded = os.path.join(outdir, name + ".bin")
    back = os.path.join(tmp, name + ".back")
    with open(raw, "wb") as f:
        f.write(bm.packed(black))
    declared = bm.height if rows is None else rows
    script = GS_CODE % dict(k=k, columns=bm.width, rows=declared, eol=ps(eol),
                            align=ps(align), eob=ps(eob), black=ps(black),
                            raw=raw, coded=coded, back=back)
    subprocess.run(["gs", "-q", "-dNODISPLAY", "-dNOSAFER", "-dBATCH", "-"],
                   input=script.encode(), check=True)
    write_ref(os.path.join(outdir, name + ".ref"),
              (k, eol, align, bm.width, declared, eob, black),
              open(back, "rb").read())


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        letter = page(1728, 120, 1)
        narrow = noise(61, 40, 2)
        for label, bm in (("page", letter), ("noise", narrow)):
            tiff_case(outdir, tmp, "tiff_g31d_" + label, bm, "g3:1d", 0, 1, 0)
            tiff_case(outdir, tmp, "tiff_g32d_" + label, bm, "g3:2d", 1, 1, 0)
            tiff_case(outdir, tmp, "tiff_g4_" + label, bm, "g4", -1, 0, 0)
            tiff_case(outdir, tmp, "tiff_g31dfill_" + label, bm,
                      "g3:1d:fill", 0, 1, 1)
            tiff_case(outdir, tmp, "tiff_g32dfill_" + label, bm,
                      "g3:2d:fill", 1, 1, 1)
        tiff_case(outdir, tmp, "tiff_g4_wide", wide(3000, 5), "g4", -1, 0, 0)
        tiff_case(outdir, tmp, "tiff_g31d_wide", wide(3000, 5), "g3:1d", 0, 1, 0)
        for k in (-1, 0, 2):
            tag = "k%d" % k if k >= 0 else "g4"
            gs_case(outdir, tmp, "gs_%s_plain" % tag, letter, k, 0, 0, 0, 0)
            gs_case(outdir, tmp, "gs_%s_eol" % tag, letter, k, 1, 0, 0, 0)
            gs_case(outdir, tmp, "gs_%s_align" % tag, narrow, k, 0, 1, 0, 0)
            gs_case(outdir, tmp, "gs_%s_eolalign" % tag, narrow, k, 1, 1, 0, 1)
            gs_case(outdir, tmp, "gs_%s_eob" % tag, letter, k, 0, 0, 1, 0, 0)
            gs_case(outdir, tmp, "gs_%s_eoleob" % tag, narrow, k, 1, 0, 1, 1, 0)
        gs_case(outdir, tmp, "gs_k4_eolaligneob", letter, 4, 1, 1, 1, 0, 0)
        blank = Bitmap(1728, 30)
        gs_case(outdir, tmp, "gs_g4_blank", blank, -1, 0, 0, 1, 0, 0)


if __name__ == "__main__":
    main()
