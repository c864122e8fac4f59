#!/usr/bin/env python3
"""Writes PDF files made by real producers into a folder, for the reader's
tests: ghostscript's ps2pdf, qpdf rewrites (classic cross-reference, QDF,
linearized, object streams, encrypted) and an incremental update appended
to the ps2pdf file, checked by qpdf.

index.txt lists one file per line: "<name> pages <w>x<h> ..." with the
page sizes that poppler's pdfinfo reports, or "<name> error <code>" for a
file the reader refuses with that error code.
"""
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


if __name__ == "__main__":
    main()
