#!/usr/bin/env python3
"""Writes text pages made by real producers into a folder, with the words
that poppler's pdftotext finds on them, for the text tests:

  ps2pdf.pdf          ghostscript, base fonts not embedded (no Widths)
  ps2pdf-embedded.pdf ghostscript, base fonts embedded (compact font programs)
  ps2pdf-truetype.pdf ghostscript, a TrueType font embedded (FontFile2)
  groff.pdf           groff -Tpdf, fonts not embedded
  groff-embedded.pdf  groff -Tpdf -P-e, Type 1 programs embedded (FontFile)

index.txt: one line per word, "<file> <xMin> <yMin> <xMax> <yMax> <word>",
in points from the page's top-left corner. selections.txt: one line per
first line of a page, "<file> <x> <y> <w> <h> <text>": the line's box and
the text pdftotext reads in it, without white space.

Also:
  pdftex.pdf          a paragraph set by pdfTeX (words apart by moves
                      inside text arrays, no space characters)
  pdftex-lines.txt    the lines pdftotext reads on it (empty ones left out)
  ps2pdf-brackets.pdf words with brackets and parentheses, moved apart on
                      their lines: ghostscript writes text arrays whose
                      strings hold raw brackets; PDF 1.1 keeps the font a
                      Type 1 program (FontFile)
  ps2pdf-brackets.poppler.ppm, ps2pdf-brackets.mupdf.ppm
                      that page drawn at 96 dpi by pdftoppm and mutool
  ps2pdf-brackets.txt the words pdftotext reads on it
  reportlab.pdf       Chinese lines by ReportLab in STSong-Light, encoding
                      UniGB-UCS2-H (strings in UCS-2)
  reportlab.txt       its lines, "<x> <y> <size> <text>" (points, UTF-8)
  cairo-ps2pdf.pdf    ps2pdf.pdf and pdftex.pdf rewritten by pdftocairo
  cairo-pdftex.pdf    (the page turned upside down by its first matrix)
  inked.txt           "<file> <left> <top> <right> <bottom>": the box of the
                      inked pixels of each cairo page drawn by pdftoppm at
                      96 dpi (a 3-pixel border left out), in pixels

Latin text named by the fonts' encodings:
  pdftex-latin.pdf    plain TeX: quotes, dashes, ligatures (codes below 0x20
                      of Computer Modern fonts without an Encoding) and
                      math minus signs (code 0 of a cmsy font)
  groff-latin.pdf     groff -Tpdf -P-e, ligatures on: Type 1 programs under
                      Differences that name fi and fl above 0x7F
  reportlab-latin.pdf ReportLab, Helvetica, Times-Roman and Courier in
                      WinAnsiEncoding: quotes, dashes, accented letters and
                      an ellipsis above 0x7F
  <name>.txt          the words pdftotext reads on each (UTF-8, one a line;
                      ligatures U+FB00-FB04 as their letters, U+2212 as "-")
  pdftex-latin.poppler.ppm, pdftex-latin.mupdf.ppm, groff-latin.poppler.ppm,
  groff-latin.mupdf.ppm
                      those two pages drawn at 96 dpi by pdftoppm and mutool
  reportlab-latin-words.txt
                      its words as index.txt lists them; the left double
                      quote, the em dash and e acute stand where Helvetica's
                      widths put them inside their words (checked here for
                      every font of the page)
"""
import html
import math
import os
import re
import subprocess
import sys

POSTSCRIPT = b"""%!PS
<< /PageSize [612 792] >> setpagedevice
/Times-Roman findfont 24 scalefont setfont
72 700 moveto (Hello World of text) show
72 660 moveto (Second line here) show
/Helvetica-Bold findfont 18 scalefont setfont
300 600 moveto (Bold words) show
/Courier findfont 12 scalefont setfont
72 560 moveto (fixed pitch 0123) show
showpage
"""

TRUETYPE = b"""%!PS
<< /PageSize [612 792] >> setpagedevice
/DejaVuSans findfont 20 scalefont setfont
72 700 moveto (TrueType text drawn) show
100 640 moveto (Another run) show
showpage
"""

BRACKETS = b"""%!PS
<< /PageSize [612 792] >> setpagedevice
/NimbusRoman-Regular findfont 18 scalefont setfont
72 700 moveto (as shown in [4]) show 5 0 rmoveto (and [7, p. 3].) show
72 670 moveto (see [2] and [12]) show 4 0 rmoveto (where g(t) > 0) show 3 0 rmoveto (holds) show
72 640 moveto (brackets [a] [b]) show 6 0 rmoveto (\\(paren\\)) show 5 0 rmoveto (x]) show
72 610 moveto ([[nested]]) show 4 0 rmoveto (end.) show
showpage
"""

GROFF = b""".lg 0
.LP
Hello groff text with several words on a line, and more words
to fill a second line of the paragraph.
.LP
\\fBBold\\fP and \\fIitalic\\fP words.
"""


# No ligatures, quotes or hyphenation: the reader copies the font's own
# codes, and these are the letters' codes. No object streams: the reader
# does not open files with them.
PDFTEX = rb"""\pdfobjcompresslevel=0
\hsize=5in \parindent=0pt \hyphenpenalty=10000 \exhyphenpenalty=10000
Every reader of this page should copy its words apart from each other, and
each line should stay on its own line when the text is pasted somewhere else.
Typeset pages move from one word to the next by a displacement inside a text
array, so the words of a line never carry a space character between them.
A reader that joins the strings without looking at the positions would glue
whole sentences into one long word, which is of no use to anybody at all.
\bye
"""


# Quotes, dashes, ligatures (ff, ffi, ffl, fi, fl) and minus signs; no
# accents (Computer Modern composes them from two glyphs). 12-point text
# on a page of whole points, drawn beside poppler's and MuPDF's pictures.
PDFTEX_LATIN = rb"""\pdfobjcompresslevel=0 \magnification=\magstep1
\pdfpagewidth=612truebp \pdfpageheight=792truebp
\hsize=5truein \parindent=0pt \hyphenpenalty=10000 \exhyphenpenalty=10000
``Quoted words'' and `single' quotes, pages 10--20 of the book---a long
one. An efficient office was affluent, yet the baffle made the flow hard
to find and difficult to follow for the staff. The sums $a-b$ and $-1$ are
small, and $x-y-2$ is smaller still.
\bye
"""

GROFF_LATIN = b""".LP
\\(lqQuoted words\\(rq and an em dash\\(emset apart from the rest.
An efficient office was affluent, yet the baffle made the flow
hard to find and difficult to follow for the staff.
"""

# (x, y, font, size, text). E acute stands in Helvetica lines only; in the
# others the left double quote and the em dash start their words.
REPORTLAB_LATIN_LINES = [
    (72, 700, "Helvetica", 14, "\u201cQuoted\u201d text \u2014 caf\u00e9 and na\u00efve"),
    (72, 670, "Helvetica", 14,
     "\u2018single\u2019 pages 10\u201320, r\u00e9sum\u00e9\u2026 fa\u00e7ade"),
    (72, 640, "Times-Roman", 14,
     "A fa\u00e7ade \u201cquoted\u201d \u2014 na\u00efve \u2013 done\u2026"),
    (72, 610, "Courier", 12, "\u2018mono\u2019 10\u201320 \u201cq\u201d \u2014 \u2026"),
]

LIGATURES = {"\ufb00": "ff", "\ufb01": "fi", "\ufb02": "fl", "\ufb03": "ffi", "\ufb04": "ffl",
             "\u2212": "-"}


def inked_box(path):
    """The box of the pixels darker than 200 of a page drawn by pdftoppm at
    96 dpi in grey, 3 pixels from its edges left out."""
    data = subprocess.run(["pdftoppm", "-r", "96", "-gray", "-singlefile", path], check=True,
                          capture_output=True).stdout
    head = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    w, h = int(head.group(1)), int(head.group(2))
    pixels = data[head.end():]
    xs, ys = [], []
    for y in range(3, h - 3):
        row = pixels[y * w:(y + 1) * w]
        inked = [x for x in range(3, w - 3) if row[x] < 200]
        if inked:
            xs += [inked[0], inked[-1]]
            ys.append(y)
    return min(xs), min(ys), max(xs), max(ys)


def run(args, stdin=None, stdout=None):
    subprocess.run(args, check=True, input=stdin, stdout=stdout or subprocess.DEVNULL)


def words(path):
    out = subprocess.run(["pdftotext", "-bbox", path, "-"], check=True, capture_output=True,
                         encoding="utf-8").stdout
    found = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                       r'([^<]*)</word>', out)
    name = os.path.basename(path)
    return ["%s %s %s %s %s %s" % (name, a, b, c, d, html.unescape(w)) for a, b, c, d, w in found]


def pictures(pdf, stem):
    """The page drawn at 96 dpi by pdftoppm and by mutool, into
    <stem>.poppler.ppm and <stem>.mupdf.ppm."""
    run(["pdftoppm", "-r", "96", "-aa", "no", "-aaVector", "no", "-singlefile", pdf,
         stem + ".poppler"])
    run(["mutool", "draw", "-q", "-r", "96", "-A", "0", "-o", stem + ".mupdf.ppm", pdf, "1"])


def brackets(folder):
    """The page of bracketed words, its drawings by poppler and MuPDF and
    the words pdftotext reads on it."""
    path = lambda name: os.path.join(folder, name)
    open(path("brackets.ps"), "wb").write(BRACKETS)
    pdf = path("ps2pdf-brackets.pdf")
    run(["ps2pdf", "-dCompatibilityLevel=1.1", path("brackets.ps"), pdf])
    qdf = path("ps2pdf-brackets.qdf")
    run(["qpdf", "--qdf", "--object-streams=disable", pdf, qdf])
    content = open(qdf, "rb").read()
    assert b"[(as shown in [4])" in content and b"/FontFile " in content, "not the expected shape"
    pictures(pdf, path("ps2pdf-brackets"))
    text = subprocess.run(["pdftotext", pdf, "-"], check=True, capture_output=True,
                          text=True).stdout
    open(path("ps2pdf-brackets.txt"), "w").write("\n".join(text.split()) + "\n")


REPORTLAB_LINES = [
    (72, 700, 24, "\u4e2d\u6587\u6587\u6863 ABC 123"),
    (72, 660, 24, "\u7c21\u9ad4\u8207\u7e41\u9ad4\uff0c\uff08\u5168\u89d2\uff09"),
    (72, 620, 18, "\u6807\u70b9\uff1a\u201c\u5f15\u53f7\u201d\u3001\u300a\u4e66\u540d\u300b\u3002 x=1"),
]


def reportlab(folder):
    """A page of Chinese lines written by ReportLab in its Unicode CID font,
    and the lines it shows."""
    from reportlab.pdfbase import pdfmetrics
    from reportlab.pdfbase.cidfonts import UnicodeCIDFont
    from reportlab.pdfgen import canvas
    path = lambda name: os.path.join(folder, name)
    pdfmetrics.registerFont(UnicodeCIDFont("STSong-Light"))
    c = canvas.Canvas(path("reportlab.pdf"), pagesize=(612, 792), invariant=1)
    for x, y, size, text in REPORTLAB_LINES:
        c.setFont("STSong-Light", size)
        c.drawString(x, y, text)
    c.showPage()
    c.save()
    with open(path("reportlab.txt"), "w", encoding="utf-8") as f:
        for x, y, size, text in REPORTLAB_LINES:
            f.write("%d %d %d %s\n" % (x, y, size, text))


def qdf_objects(pdf):
    """The objects of the file rewritten by qpdf without object streams
    and with its streams decoded: {number: text}, and the first page's
    content stream."""
    out = pdf[:-4] + ".qdf"
    run(["qpdf", "--qdf", "--object-streams=disable", pdf, out])
    data = open(out, "rb").read()
    objects = {int(n): body for n, body in re.findall(rb"\n(\d+) 0 obj\n(.*?)\nendobj", data, re.S)}
    content = re.search(rb"%% Contents for page 1\n(?:%%[^\n]*\n)*\d+ 0 obj\n<<.*?>>\nstream\n"
                        rb"(.*?)endstream", data, re.S).group(1)
    return objects, content


def font_dicts(objects):
    """{number: dictionary} of the font objects (a stream's data left out)."""
    out = {}
    for number, body in objects.items():
        head = body.split(b"\nstream\n")[0]
        if re.search(rb"/Type /Font\b", head):
            out[number] = head
    return out


ESCAPES = {b"n": 10, b"r": 13, b"t": 9, b"b": 8, b"f": 12}


def shown_bytes(content):
    """The bytes of every string of a content stream (literal strings with
    their escapes read, hexadecimal ones decoded)."""
    out = b""
    for literal, hexadecimal in re.findall(rb"\(((?:\\.|[^\\)])*)\)|<([0-9a-fA-F\s]+)>", content):
        digits = re.sub(rb"\s", b"", hexadecimal)
        out += bytes.fromhex((digits + b"0" * (len(digits) % 2)).decode())
        for escape, octal, plain in re.findall(rb"\\([nrtbf()\\])|\\([0-7]{1,3})|(.)", literal,
                                               re.S):
            out += bytes([ESCAPES.get(escape, escape[0]) if escape else
                          int(octal, 8) & 0xFF if octal else plain[0]])
    return out


def plain_words(pdf):
    """The words pdftotext reads on the page, ligatures and minus signs
    written as their letters."""
    text = subprocess.run(["pdftotext", pdf, "-"], check=True, capture_output=True,
                          encoding="utf-8").stdout
    for ligature, letters in LIGATURES.items():
        text = text.replace(ligature, letters)
    return text.split()


def write_words(path, found):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(found) + "\n")


def pdftex_latin(folder):
    """Quotes, dashes, ligatures and minus signs set by pdfTeX."""
    path = lambda name: os.path.join(folder, name)
    open(path("pdftex-latin.tex"), "wb").write(PDFTEX_LATIN)
    run(["pdftex", "-interaction=batchmode", "-output-directory", folder,
         path("pdftex-latin.tex")])
    pdf = path("pdftex-latin.pdf")
    assert b"/ObjStm" not in open(pdf, "rb").read(), "pdftex-latin: object streams"
    objects, content = qdf_objects(pdf)
    fonts = font_dicts(objects)
    cm = {n: d for n, d in fonts.items() if re.search(rb"/BaseFont /([A-Z]{6}\+)?CM", d)}
    # The fonts' own programs give their encodings; code 0 of cmsy is the
    # minus sign.
    assert cm and all(b"/Encoding" not in d for d in cm.values()), "pdftex-latin: encodings"
    minus = False
    for number, d in cm.items():
        if b"CMSY" in d:
            for name in re.findall(rb"/(\w+) %d 0 R" % number, b"\n".join(objects.values())):
                minus |= bool(re.search(rb"/%s [\d.]+ Tf[^/]*?(<00>|\(\\000\))" % name, content))
    assert minus, "pdftex-latin: no minus sign at code 0 of cmsy"
    # Ligatures and quotes at the codes of the OT1 encoding.
    assert set(shown_bytes(content)) >= set(range(0x0B, 0x10)), "pdftex-latin: ligatures"
    write_words(path("pdftex-latin.txt"), plain_words(pdf))
    pictures(pdf, path("pdftex-latin"))


def groff_latin(folder):
    """Quotes, a dash and ligatures set by groff, fonts embedded."""
    path = lambda name: os.path.join(folder, name)
    pdf = path("groff-latin.pdf")
    with open(pdf, "wb") as f:
        run(["groff", "-Tpdf", "-ms", "-P-e"], stdin=GROFF_LATIN, stdout=f)
    objects, content = qdf_objects(pdf)
    differences = [body for body in objects.values() if b"/Differences" in body]
    assert any(re.search(rb"/f[il]\b", d) for d in differences), "groff-latin: no fi or fl"
    assert any(b"/FontFile " in body for body in objects.values()), "groff-latin: not embedded"
    # fi and fl as codes above 0x7F, in literal or hexadecimal strings.
    assert max(shown_bytes(content)) > 0x7F, "groff-latin: codes"
    write_words(path("groff-latin.txt"), plain_words(pdf))
    pictures(pdf, path("groff-latin"))


def reportlab_latin(folder):
    """Latin lines of the standard fonts written by ReportLab."""
    from reportlab.pdfbase.pdfmetrics import stringWidth
    from reportlab.pdfgen import canvas
    path = lambda name: os.path.join(folder, name)
    pdf = path("reportlab-latin.pdf")
    c = canvas.Canvas(pdf, pagesize=(612, 792), invariant=1)
    for x, y, font, size, text in REPORTLAB_LATIN_LINES:
        c.setFont(font, size)
        c.drawString(x, y, text)
    c.showPage()
    c.save()
    objects, content = qdf_objects(pdf)
    fonts = font_dicts(objects)
    assert len(fonts) == 3 and all(b"/WinAnsiEncoding" in d or b"/Differences" in d
                                   for d in fonts.values()), "reportlab-latin: encodings"
    assert max(shown_bytes(content)) > 0x7F, "reportlab-latin: no bytes above 0x7F"
    write_words(path("reportlab-latin.txt"), plain_words(pdf))
    found = words(pdf)
    write_words(path("reportlab-latin-words.txt"), found)
    # A character's x inside its word, from the word's box and Helvetica's
    # widths, is within half a point of where its own font puts it.
    boxes = [line.split(" ", 5) for line in found]
    for x, y, font, size, text in REPORTLAB_LATIN_LINES:
        top = 792 - y
        line = [b for b in boxes if float(b[2]) <= top <= float(b[4])]
        assert [b[5] for b in line] == text.split(), text
        start = 0
        for box in line:
            word = box[5]
            start = text.index(word, start)
            for i, ch in enumerate(word):
                if ch not in "\u201c\u2014\u00e9":
                    continue
                truth = x + stringWidth(text[:start + i], font, size)
                width = float(box[3]) - float(box[1])
                guess = float(box[1]) + width * (stringWidth(word[:i], "Helvetica", 1) /
                                                 stringWidth(word, "Helvetica", 1))
                assert abs(guess - truth) < 0.5, (word, ch, guess, truth)
            start += len(word)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    path = lambda name: os.path.join(folder, name)
    open(path("text.ps"), "wb").write(POSTSCRIPT)
    open(path("truetype.ps"), "wb").write(TRUETYPE)
    run(["ps2pdf", path("text.ps"), path("ps2pdf.pdf")])
    run(["ps2pdf", "-dPDFSETTINGS=/prepress", path("text.ps"), path("ps2pdf-embedded.pdf")])
    run(["ps2pdf", path("truetype.ps"), path("ps2pdf-truetype.pdf")])
    with open(path("groff.pdf"), "wb") as f:
        run(["groff", "-Tpdf", "-ms"], stdin=GROFF, stdout=f)
    with open(path("groff-embedded.pdf"), "wb") as f:
        run(["groff", "-Tpdf", "-ms", "-P-e"], stdin=GROFF, stdout=f)
    lines = []
    selections = []
    for name in ["ps2pdf.pdf", "ps2pdf-embedded.pdf", "ps2pdf-truetype.pdf", "groff.pdf",
                 "groff-embedded.pdf"]:
        found = words(path(name))
        # Ligatures are drawn as one glyph of the font's own code; the
        # reader does not map codes to text.
        assert all("\ufb01" not in w and "\ufb02" not in w for w in found), name
        lines += found
        first = [w.split(" ", 5) for w in found]
        first = [w for w in first if w[2] == first[0][2]]
        x0 = float(first[0][1]) - 1
        y0 = float(first[0][2])
        x1 = max(float(w[3]) for w in first) + 1
        y1 = float(first[0][4])
        box = [int(x0), int(y0), int(x1 - int(x0)) + 1, math.ceil(y1) - int(y0)]
        text = subprocess.run(["pdftotext", "-x", str(box[0]), "-y", str(box[1]), "-W",
                               str(box[2]), "-H", str(box[3]), "-r", "72", path(name), "-"],
                              check=True, capture_output=True, text=True).stdout
        selections.append("%s %d %d %d %d %s" % (name, box[0], box[1], box[2], box[3],
                                                 "".join(text.split())))
    open(path("index.txt"), "w").write("\n".join(lines) + "\n")
    open(path("selections.txt"), "w").write("\n".join(selections) + "\n")

    brackets(folder)
    reportlab(folder)

    open(path("pdftex.tex"), "wb").write(PDFTEX)
    run(["pdftex", "-interaction=batchmode", "-output-directory", folder, path("pdftex.tex")])
    text = subprocess.run(["pdftotext", path("pdftex.pdf"), "-"], check=True,
                          capture_output=True, text=True).stdout
    lines = [line.strip() for line in text.splitlines() if line.strip()]
    open(path("pdftex-lines.txt"), "w").write("\n".join(lines) + "\n")
    inked = []
    for source in ["ps2pdf", "pdftex"]:
        name = "cairo-%s.pdf" % source
        run(["pdftocairo", "-pdf", path(source + ".pdf"), path(name)])
        inked.append("%s %d %d %d %d" % ((name,) + inked_box(path(name))))
    open(path("inked.txt"), "w").write("\n".join(inked) + "\n")

    pdftex_latin(folder)
    groff_latin(folder)
    reportlab_latin(folder)


if __name__ == "__main__":
    main()
