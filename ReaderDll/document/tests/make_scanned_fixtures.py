#!/usr/bin/env python3
"""Writes pages of scanned pictures in the shapes that common tools give
them, and the pictures' samples through the filters those tools use, into a
folder, for the reader's tests.

pictures/ holds small pictures (64 x 48 samples) as raw samples
(<picture>.raw) and encoded: <picture>.flate (zlib with PNG predictors, a
different predictor on each row), .dct (cjpeg; grey and RGB only),
.g4 (tiffcp's Group 4 strip of the bilevel picture, its 0 samples black
under /BlackIs1 true), .rl (run-length).
Pictures: index (8-bit indexes into the 17 entries of palette.rgb and
palette.gray), rgb and gray (the index picture through those palettes),
cmyk (8 bits a sample), bilevel (1 bit) and bilevel-rgb (bilevel through
the two entries of palette2.rgb).

The pages, drawn at 96 dpi by poppler's pdftoppm and MuPDF's mutool (no
anti-aliasing) into <name>-<page>.poppler.ppm and <name>-<page>.mupdf.ppm,
listed in index.txt as "<name> <page>":
- converter.pdf: five pages, one picture of 160 x 120 samples each, every
  /ColorSpace a reference: grey and colour through Flate with the PNG
  predictor, colour JPEG, Group 4, and a palette of 17 entries (an Indexed
  array by reference, its lookup a stream by reference);
- converter-palette.pdf: the palette page alone;
- gs-icc.pdf: grey, colour and bilevel pictures written by ghostscript's
  pdfwrite with device-independent colour (ICC-based spaces by reference).
"""
import os
import struct
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fixtures import page_pictures, pictures_postscript, run, write_tiff  # noqa: E402

W, H = 64, 48  # the small pictures
# 17 strong colours, the converter's palette size.
PALETTE = [(255, 0, 0), (0, 160, 0), (0, 0, 255), (255, 255, 0), (0, 0, 0), (255, 255, 255),
           (200, 0, 200), (0, 200, 200), (128, 64, 0), (255, 128, 0), (64, 0, 128),
           (128, 128, 128), (0, 64, 32), (255, 160, 200), (40, 40, 40), (160, 255, 160),
           (10, 20, 240)]
GRAYS = [(i * 37 + 20) & 255 for i in range(17)]  # the grey picture's levels
PALETTE2 = [(220, 30, 30), (20, 40, 200)]


def blocks(w, h, bw, bh, count):
    """Index of the block each sample lies in, row by row, mod count."""
    return [[(x // bw + 3 * (y // bh)) % count for x in range(w)] for y in range(h)]


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def png_predict(data, row_bytes, pixel_bytes):
    """PNG predictors, row i with filter type i mod 5."""
    out = bytearray()
    prior = bytes(row_bytes)
    for i in range(len(data) // row_bytes):
        row = data[i * row_bytes:(i + 1) * row_bytes]
        kind = i % 5
        out.append(kind)
        for x in range(row_bytes):
            a = row[x - pixel_bytes] if x >= pixel_bytes else 0
            b = prior[x]
            c = prior[x - pixel_bytes] if x >= pixel_bytes else 0
            predicted = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
            out.append((row[x] - predicted) & 255)
        prior = row
    return bytes(out)


def run_length(data):
    """RunLengthDecode: runs of equal bytes as repeats, the rest literal."""
    out = bytearray()
    i = 0
    while i < len(data):
        run_end = i
        while run_end < len(data) and run_end - i < 128 and data[run_end] == data[i]:
            run_end += 1
        if run_end - i >= 3:
            out += bytes([257 - (run_end - i), data[i]])
            i = run_end
            continue
        start = i
        while i < len(data) and i - start < 128:
            if i + 2 < len(data) and data[i] == data[i + 1] == data[i + 2]:
                break
            i += 1
        out += bytes([i - start - 1]) + data[start:i]
    return bytes(out + b"\x80")


def tiff_strip(path):
    """The one strip of a little-endian TIFF."""
    data = open(path, "rb").read()
    (ifd,) = struct.unpack_from("<I", data, 4)
    (count,) = struct.unpack_from("<H", data, ifd)
    tags = {}
    for i in range(count):
        tag, typ, n, value = struct.unpack_from("<HHII", data, ifd + 2 + 12 * i)
        if typ == 3 and n == 1:
            value &= 0xFFFF
        tags[tag] = (n, value)
    assert tags[273][0] == 1, "one strip"
    return data[tags[273][1]:tags[273][1] + tags[279][1]]


def g4(folder, name, w, h, packed):
    """Group 4 of a bilevel picture (0 = black) through tiffcp."""
    tif = os.path.join(folder, name + ".tif")
    write_tiff(tif, w, h, "bilevel", packed)
    run("tiffcp", "-c", "g4", "-r", str(h), tif, tif + ".g4")
    strip = tiff_strip(tif + ".g4")
    os.remove(tif)
    os.remove(tif + ".g4")
    return strip


def jpeg(folder, name, w, h, samples, components):
    """A baseline JPEG from cjpeg at quality 95 (grey or RGB)."""
    pnm = os.path.join(folder, name + (".pgm" if components == 1 else ".ppm"))
    magic = b"P5" if components == 1 else b"P6"
    open(pnm, "wb").write(magic + b"\n%d %d\n255\n" % (w, h) + samples)
    args = ["cjpeg", "-quality", "95"] + (["-grayscale"] if components == 1 else [])
    data = subprocess.run(args + [pnm], check=True, capture_output=True).stdout
    os.remove(pnm)
    return data


def pack_bits(rows):
    """Rows of 0/1 samples, 1 bit each, rows padded to bytes."""
    out = bytearray()
    for row in rows:
        for x in range(0, len(row), 8):
            byte = 0
            for b in range(8):
                byte = byte << 1 | (row[x + b] if x + b < len(row) else 0)
            out.append(byte)
    return bytes(out)


def pictures(folder):
    os.makedirs(folder, exist_ok=True)
    index = blocks(W, H, 8, 8, 17)
    bits = [[(x // 8 + y // 6) % 2 for x in range(W)] for y in range(H)]
    flat = lambda rows: [v for row in rows for v in row]
    samples = {
        "gray": bytes(GRAYS[i] for i in flat(index)),
        "rgb": bytes(c for i in flat(index) for c in PALETTE[i]),
        "cmyk": bytes(c for i in flat(index) for c in
                      ((i * 50) & 255, (i * 90) & 255, (i * 20) & 255, (i * 13) & 255)),
        "bilevel": pack_bits(bits),
        "index": bytes(flat(index)),
        "bilevel-rgb": bytes(c for b in flat(bits) for c in PALETTE2[b]),
    }
    components = {"gray": 1, "rgb": 3, "cmyk": 4, "index": 1, "bilevel-rgb": 3}
    for name, data in samples.items():
        write = lambda ext, b: open(os.path.join(folder, name + "." + ext), "wb").write(b)
        write("raw", data)
        if name == "bilevel":
            write("flate", zlib.compress(png_predict(data, W // 8, 1)))
            write("g4", g4(folder, name, W, H, data))
        else:
            n = components[name]
            write("flate", zlib.compress(png_predict(data, W * n, n)))
            if name in ("gray", "rgb"):
                write("dct", jpeg(folder, name, W, H, data, n))
        write("rl", run_length(data))
    open(os.path.join(folder, "palette.rgb"), "wb").write(bytes(c for p in PALETTE for c in p))
    open(os.path.join(folder, "palette.gray"), "wb").write(bytes(GRAYS))
    open(os.path.join(folder, "palette2.rgb"), "wb").write(bytes(c for p in PALETTE2 for c in p))


def pdf(objects):
    """A PDF of numbered object bodies (bytes), catalog 1, with a classic
    cross-reference table."""
    out = b"%PDF-1.5\n%\xe2\xe3\xcf\xd3\n"
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(out)
        out += b"%d 0 obj\n" % number + objects[number] + b"\nendobj\n"
    size = max(objects) + 1
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % size
    for number in range(1, size):
        out += b"%010d 00000 n \n" % offsets[number] if number in offsets else \
            b"0000000000 65535 f \n"
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (size, xref)
    return out


def stream(dictionary, data):
    return b"<< " + dictionary + b" /Length %d >>\nstream\n" % len(data) + data + \
        b"\nendstream"


def converter_file(pages):
    """Pages in the converter's shape: each picture stretched over its page
    at 96 dpi; every /ColorSpace a reference to an object of its own.
    pages: (width, height, dictionary keys, data, the colour space's body
    given its own object number, the objects after it)."""
    objects = {1: b"<< /Type /Catalog /Pages 2 0 R >>"}
    kids = []
    number = 3
    for w, h, keys, data, space, extra in pages:
        page, content, image, cs = number, number + 1, number + 2, number + 3
        pw, ph = w * 72 // 96, h * 72 // 96
        objects[page] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] "
                         b"/Resources << /XObject << /Im0 %d 0 R >> >> /Contents %d 0 R >>"
                         % (pw, ph, image, content))
        objects[content] = stream(b"", b"q\n%d 0 0 %d 0 0 cm\n/Im0 Do\nQ" % (pw, ph))
        objects[image] = stream(b"/Type /XObject /Subtype /Image /Width %d /Height %d "
                                % (w, h) + keys + b" /ColorSpace %d 0 R" % cs, data)
        objects[cs] = space(cs)
        for i, body in enumerate(extra):
            objects[cs + 1 + i] = body
        kids.append(page)
        number = cs + 1 + len(extra)
    objects[2] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (
        b" ".join(b"%d 0 R" % k for k in kids), len(kids))
    return pdf(objects)


def scanned_pages(folder):
    w, h = 160, 120
    index = blocks(w, h, 16, 12, 17)
    flat = [v for row in index for v in row]
    gray = bytes(GRAYS[i] for i in flat)
    rgb = bytes(c for i in flat for c in PALETTE[i % 7])
    bilevel = pack_bits([[(x // 16 + y // 12) % 2 for x in range(w)] for y in range(h)])
    predictor = lambda colors, bpc: (b"/Filter /FlateDecode /DecodeParms << /Predictor 15 "
                                     b"/Colors %d /BitsPerComponent %d /Columns %d >>"
                                     % (colors, bpc, w))
    flate = lambda data, n: zlib.compress(png_predict(data, w * n, n))
    named = lambda name: lambda cs: name
    lookup = stream(b"/Filter /FlateDecode", zlib.compress(bytes(c for p in PALETTE for c in p)))
    palette_page = (w, h, b"/BitsPerComponent 8 " + predictor(1, 8), flate(bytes(flat), 1),
                    lambda cs: b"[/Indexed /DeviceRGB 16 %d 0 R]" % (cs + 1), [lookup])
    pages = [
        (w, h, b"/BitsPerComponent 8 " + predictor(1, 8), flate(gray, 1), named(b"/DeviceGray"),
         []),
        (w, h, b"/BitsPerComponent 8 " + predictor(3, 8), flate(rgb, 3), named(b"/DeviceRGB"),
         []),
        (w, h, b"/BitsPerComponent 8 /Filter /DCTDecode", jpeg(folder, "page", w, h, rgb, 3),
         named(b"/DeviceRGB"), []),
        (w, h, b"/BitsPerComponent 1 /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns %d "
         b"/Rows %d /BlackIs1 true >>" % (w, h), g4(folder, "page", w, h, bilevel),
         named(b"/DeviceGray"), []),
        palette_page,
    ]
    names = []
    for name, chosen in [("converter", pages), ("converter-palette", [palette_page])]:
        open(os.path.join(folder, name + ".pdf"), "wb").write(converter_file(chosen))
        names += [(name, p + 1) for p in range(len(chosen))]
    return names


def gs_icc_pages(folder):
    """ghostscript's pdfwrite with device-independent colour: the grey,
    colour and bilevel pictures of ps2pdf's picture page."""
    w, h = 160, 120
    flat = [v for row in blocks(w, h, 16, 12, 7) for v in row]
    gray = bytes(i * 40 for i in flat)
    rgb = bytes(c for i in flat for c in PALETTE[i])
    ps = os.path.join(folder, "gs-icc.ps")
    open(ps, "wb").write(pictures_postscript(page_pictures(w, h, gray, rgb)[:3]))
    run("gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite",
        "-sColorConversionStrategy=UseDeviceIndependentColor",
        "-sOutputFile=" + os.path.join(folder, "gs-icc.pdf"), ps)
    return [("gs-icc", 1)]


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    pictures(os.path.join(folder, "pictures"))
    pages = scanned_pages(folder) + gs_icc_pages(folder)
    path = lambda name: os.path.join(folder, name)
    for name, page in pages:
        out = "%s-%d" % (name, page)
        run("pdftoppm", "-r", "96", "-aa", "no", "-aaVector", "no", "-f", str(page), "-l",
            str(page), "-singlefile", path(name + ".pdf"), path(out + ".poppler"))
        run("mutool", "draw", "-q", "-r", "96", "-A", "0", "-o", path(out + ".mupdf.ppm"),
            path(name + ".pdf"), str(page))
    open(path("index.txt"), "w").write("".join("%s %d\n" % p for p in pages))


if __name__ == "__main__":
    main()
