#!/usr/bin/env python3
"""Writes PDF files made by real producers into a folder, for the reader's
tests: ghostscript's ps2pdf, qpdf rewrites (classic cross-reference, QDF,
linearized, object streams, encrypted) and an incremental update appended
to the ps2pdf file, checked by qpdf.

index.txt lists one file per line: "<name> pages <w>x<h> ..." with the
page sizes that poppler's pdfinfo reports, or "<name> error <code>" for a
file the reader refuses with that error code.

render/ holds pages without text for drawing comparisons: image pages made
by tiff2pdf from TIFF files written here (Flate RGB, grey and indexed,
Group 4 bilevel, JPEG, and one image stretched over a Letter page), a page
of pictures from ps2pdf (grey, colour, bilevel, a mask and a flipped
picture, each placed by a second transformation inside the page's own),
a vector page from ps2pdf and a page of rules from pdfTeX, each drawn at
96 dpi by poppler's pdftoppm and MuPDF's mutool (no anti-aliasing) into
<name>.poppler.ppm and <name>.mupdf.ppm. render/index.txt lists
"<name> image|vector".
"""
import struct
import os
import re
import subprocess
import sys

POSTSCRIPT = b"""%!PS
<< /PageSize [612 792] >> setpagedevice
/Helvetica findfont 24 scalefont setfont
72 700 moveto (Letter) show
0 0 1 setrgbcolor 100 100 200 150 rectfill
showpage
<< /PageSize [595 842] >> setpagedevice
0 setgray 72 700 moveto (A4) show
1 0 0 setrgbcolor 4 setlinewidth 50 50 moveto 545 792 lineto stroke
showpage
<< /PageSize [842 595] >> setpagedevice
0 setgray 72 500 moveto (Landscape) show
showpage
"""


VECTOR_POSTSCRIPT = b"""%!PS
<< /PageSize [612 792] >> setpagedevice
36 150 translate 1.5 1.5 scale
0 0 1 setrgbcolor 20 20 120 80 rectfill
1 0 0 setrgbcolor 160 30 moveto 300 30 lineto 230 140 lineto closepath fill
0 0.6 0 setrgbcolor 8 setlinewidth 20 200 moveto 150 270 lineto 200 170 lineto stroke
0.5 setgray newpath 280 210 50 0 360 arc fill
0 setgray 2 setlinewidth 20 150 moveto 60 120 100 180 140 150 curveto stroke
1 0.5 0 setrgbcolor newpath 240 150 moveto 300 150 lineto 250 110 lineto 270 175 lineto
290 110 lineto closepath eofill
0 0 0.5 setrgbcolor 4 setlinewidth 180 260 moveto 340 190 lineto stroke
0.8 0.9 1 setrgbcolor 0 300 360 40 rectfill
0 0.3 0.6 setrgbcolor 3 setlinewidth 10 310 moveto 350 310 lineto stroke
0.9 0.1 0.1 setrgbcolor newpath 60 360 30 0 360 arc fill
0.1 0.6 0.2 setrgbcolor 120 340 50 50 rectfill
0.2 0.2 0.8 setrgbcolor 200 340 moveto 260 390 lineto 320 340 lineto closepath fill
showpage
"""


# Rules of a plain TeX page, no page number: pdfTeX moves to each rule
# with a transformation and draws it at the origin. No object streams: the
# reader does not open files with them. A Letter page: the reader cuts the
# fraction of A4's height off.
RULES_TEX = rb"""\pdfobjcompresslevel=0 \pdfpagewidth=8.5truein \pdfpageheight=11truein
\nopagenumbers \parindent=0pt
\hrule width 4in height 2pt
\vskip 24pt
\hbox{\vrule width 3pt height 60pt \hskip 1in \vrule width 40pt height 30pt depth 10pt
\hskip 36pt \vbox{\hrule width 2in height 1pt \vskip 20pt \hrule width 1in height 6pt}}
\vskip 36pt
\moveright 2in \vbox{\hrule width 80pt height 80pt}
\bye
"""


def pictures_postscript(pictures):
    """A Letter page of pictures, each drawn by an image operator in its own
    transformation: ps2pdf writes each as an image placed by a second
    transformation inside the page's own 0.1 scale. pictures: (samples,
    width, height, depth, operator, x, y, width and height in points; a
    negative height flips the picture)."""
    ps = "%!PS\n<< /PageSize [612 792] >> setpagedevice 0.8 0 0.8 setrgbcolor\n"
    for data, w, h, depth, operator, x, y, sx, sy in pictures:
        ps += "gsave %d %d translate %d %d scale %d %d %s [%d 0 0 -%d 0 %d] <%s> %s grestore\n" % (
            x, y, sx, sy, w, h, depth, w, h, h, data.hex(), operator)
    return (ps + "showpage\n").encode()


def page_pictures(w, h, gray, rgb):
    """The pictures of a Letter page for pictures_postscript: grey, colour
    and bilevel, then a mask and a flipped colour picture. All are large
    enough for ghostscript to write them as image objects (smaller ones
    become inline images)."""
    bw, bh = 2 * w, 2 * h
    bilevel = bytes(0x0F if (bx + y // 24) % 2 else 0xF0 for y in range(bh) for bx in range(bw // 8))
    return [(gray, w, h, "8", "image", 36, 560, 240, 180),
            (rgb, w, h, "8", "false 3 colorimage", 320, 560, 240, 180),
            (bilevel, bw, bh, "1", "image", 36, 340, 240, 180),
            (bilevel, bw, bh, "true", "imagemask", 320, 340, 240, 180),
            (rgb, w, h, "8", "false 3 colorimage", 320, 300, 240, -180)]


def write_tiff(path, width, height, kind, rows, palette=None):
    """A baseline TIFF of one strip at 96 dpi; kind: rgb, gray, palette or
    bilevel (rows packed, 0 = black)."""
    spp, bps, photometric = {"rgb": (3, 8, 2), "gray": (1, 8, 1), "palette": (1, 8, 3),
                             "bilevel": (1, 1, 1)}[kind]
    extra = b""
    pos = 8 + len(rows)
    entries = [(256, 3, 1, width), (257, 3, 1, height)]
    if spp == 3:
        entries.append((258, 3, 3, pos))
        extra += struct.pack("<3H", 8, 8, 8)
        pos += 6
    else:
        entries.append((258, 3, 1, bps))
    entries += [(259, 3, 1, 1), (262, 3, 1, photometric), (273, 4, 1, 8), (277, 3, 1, spp),
                (278, 3, 1, height), (279, 4, 1, len(rows))]
    entries += [(282, 5, 1, pos), (283, 5, 1, pos + 8), (296, 3, 1, 2)]
    extra += struct.pack("<4I", 96, 1, 96, 1)
    pos += 16
    if palette:
        entries.append((320, 3, 768, pos))
        extra += struct.pack("<768H", *([c[0] * 257 for c in palette] + [c[1] * 257 for c in palette]
                                        + [c[2] * 257 for c in palette]))
        pos += 1536
    out = b"II*\x00" + struct.pack("<I", pos) + rows + extra + struct.pack("<H", len(entries))
    for tag, typ, count, value in sorted(entries):
        if typ == 3 and count == 1:
            out += struct.pack("<HHIHH", tag, typ, count, value, 0)
        else:
            out += struct.pack("<HHII", tag, typ, count, value)
    open(path, "wb").write(out + struct.pack("<I", 0))


def render_pages(folder):
    """Image and vector pages without text, and their drawings by poppler
    and MuPDF at 96 dpi."""
    os.makedirs(folder, exist_ok=True)
    path = lambda name: os.path.join(folder, name)
    w, h = 160, 120  # 96 dpi: 120 x 90 points, one pixel a sample
    # Blocks of 16 x 12 samples in strong colours: a shift, a wrong scale
    # or a wrong colour changes most pixels.
    block = lambda x, y: (x // 16 + 3 * (y // 12)) % 7
    colours = [(255, 0, 0), (0, 160, 0), (0, 0, 255), (255, 255, 0), (0, 0, 0), (255, 255, 255),
               (200, 0, 200)]
    rgb = bytes(v for y in range(h) for x in range(w) for v in colours[block(x, y)])
    gray = bytes((block(x, y) * 40) for y in range(h) for x in range(w))
    palette = [colours[i % 7] if i < 7 else (i, 255 - i, (i * 5) & 255) for i in range(256)]
    indexed = bytes(block(x, y) for y in range(h) for x in range(w))
    bilevel = bytes(0x0F if (bx + y // 12) % 2 else 0xF0 for y in range(h) for bx in range(w // 8))
    write_tiff(path("rgb.tif"), w, h, "rgb", rgb)
    write_tiff(path("gray.tif"), w, h, "gray", gray)
    write_tiff(path("indexed.tif"), w, h, "palette", indexed, palette)
    write_tiff(path("bilevel.tif"), w, h, "bilevel", bilevel)
    run("tiffcp", "-c", "g4", path("bilevel.tif"), path("bilevel-g4.tif"))
    pages = [("image-rgb-flate", ["-z", path("rgb.tif")]),
             ("image-gray-flate", ["-z", path("gray.tif")]),
             ("image-indexed", ["-z", path("indexed.tif")]),
             ("image-g4", [path("bilevel-g4.tif")]),
             ("image-jpeg", ["-j", "-q", "95", path("rgb.tif")]),
             ("image-stretched", ["-z", "-p", "letter", "-F", path("rgb.tif")])]
    lines = []
    for name, args in pages:
        run("tiff2pdf", "-o", path(name + ".pdf"), *args)
        lines.append(name + " image")
    open(path("pictures.ps"), "wb").write(pictures_postscript(page_pictures(w, h, gray, rgb)))
    run("ps2pdf", path("pictures.ps"), path("ps2pdf-pictures.pdf"))
    lines.append("ps2pdf-pictures image")
    open(path("rules.tex"), "wb").write(RULES_TEX)
    run("pdftex", "-interaction=batchmode", "-output-directory", folder, path("rules.tex"))
    lines.append("rules vector")
    ps = path("vector.ps")
    open(ps, "wb").write(VECTOR_POSTSCRIPT)
    run("ps2pdf", ps, path("vector.pdf"))
    lines.append("vector vector")
    for line in lines:
        name = line.split()[0]
        run("pdftoppm", "-r", "96", "-aa", "no", "-aaVector", "no", "-singlefile",
            path(name + ".pdf"), path(name + ".poppler"))
        run("mutool", "draw", "-q", "-r", "96", "-A", "0", "-o", path(name + ".mupdf.ppm"),
            path(name + ".pdf"), "1")
    open(path("index.txt"), "w").write("\n".join(lines) + "\n")


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


def page_sizes(path):
    out = subprocess.run(["pdfinfo", "-f", "1", "-l", "9999", path], check=True,
                         capture_output=True, text=True).stdout
    sizes = re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts", out)
    return ["%dx%d" % (int(float(w)), int(float(h))) for w, h in sizes]


def classic_xref(path):
    """True when startxref points at an "xref" table."""
    data = open(path, "rb").read()
    offset = int(re.findall(rb"startxref\s+(\d+)", data)[-1])
    return data[offset:offset + 4] == b"xref"


def incremental_update(source, target):
    """Appends an update that gives page 1 a new MediaBox."""
    data = open(source, "rb").read()
    if not data.endswith(b"\n"):
        data += b"\n"
    prev = int(re.findall(rb"startxref\s+(\d+)", data)[-1])
    trailer = data[data.rindex(b"trailer"):]
    size = int(re.search(rb"/Size (\d+)", trailer).group(1))
    root = re.search(rb"/Root (\d+) 0 R", trailer).group(1)
    body = lambda n: re.search(rb"(?:^|\s)%d 0 obj\s*(.*?)endobj" % n, data, re.S).group(1)
    pages = int(re.search(rb"/Pages (\d+) 0 R", body(int(root))).group(1))
    first = int(re.search(rb"/Kids\s*\[\s*(\d+) 0 R", body(pages)).group(1))
    page = body(first)
    page = re.sub(rb"/MediaBox\s*\[[^\]]*\]", b"/MediaBox [0 0 300 400]", page)
    offset = len(data)
    data += b"%d 0 obj\n" % first + page.strip() + b"\nendobj\n"
    xref = len(data)
    data += b"xref\n%d 1\n%010d 00000 n \n" % (first, offset)
    data += b"trailer\n<< /Size %d /Root %s 0 R /Prev %d >>\n" % (size, root, prev)
    data += b"startxref\n%d\n%%%%EOF\n" % xref
    open(target, "wb").write(data)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    ps = os.path.join(folder, "pages.ps")
    open(ps, "wb").write(POSTSCRIPT)
    path = lambda name: os.path.join(folder, name)
    run("ps2pdf", ps, path("ps2pdf.pdf"))
    run("qpdf", "--object-streams=disable", path("ps2pdf.pdf"), path("qpdf-classic.pdf"))
    run("qpdf", "--qdf", "--object-streams=disable", path("ps2pdf.pdf"), path("qpdf-qdf.pdf"))
    run("qpdf", "--linearize", "--object-streams=disable", path("ps2pdf.pdf"),
        path("qpdf-linearized.pdf"))
    run("qpdf", "--object-streams=generate", path("ps2pdf.pdf"), path("qpdf-objstm.pdf"))
    run("qpdf", "--object-streams=disable", "--encrypt", "user", "owner", "256", "--",
        path("ps2pdf.pdf"), path("qpdf-encrypted.pdf"))
    incremental_update(path("qpdf-classic.pdf"), path("incremental.pdf"))
    run("qpdf", "--check", path("incremental.pdf"))

    lines = []
    for name in ["ps2pdf.pdf", "qpdf-classic.pdf", "qpdf-qdf.pdf", "qpdf-linearized.pdf",
                 "incremental.pdf"]:
        if classic_xref(path(name)):
            lines.append("%s pages %s" % (name, " ".join(page_sizes(path(name)))))
        else:
            lines.append("%s error 14" % name)
    lines.append("qpdf-objstm.pdf error 14")
    lines.append("qpdf-encrypted.pdf error 15")
    open(path("index.txt"), "w").write("\n".join(lines) + "\n")
    render_pages(path("render"))


if __name__ == "__main__":
    main()
