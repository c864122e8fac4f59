#!/usr/bin/env python3
"""Writes the pages of the PDF drawing benchmark into a folder: a Letter
page scanned at 300 dpi (Group 4), a colour photograph (JPEG, 1600 x 1200)
and an RGB picture (Flate), all by tiff2pdf, and a vector page of 4000 paths
by ps2pdf. index.txt lists "<file> <description>" per line; references.txt
"<file> <mutool seconds> <pdftoppm seconds>": the best of five whole runs
of each tool drawing the page at 96 dpi without anti-aliasing."""
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "ReaderDll", "document", "tests"))
from make_fixtures import run, write_tiff  # noqa: E402


def vector_postscript(paths):
    rnd = random.Random(5)
    lines = [b"%!PS", b"<< /PageSize [612 792] >> setpagedevice"]
    for i in range(paths):
        r, g, b = rnd.random(), rnd.random(), rnd.random()
        x, y = rnd.uniform(20, 560), rnd.uniform(20, 740)
        if i % 2:
            lines.append(b"%.3f %.3f %.3f setrgbcolor %.1f %.1f %.1f %.1f rectfill" %
                         (r, g, b, x, y, rnd.uniform(2, 40), rnd.uniform(2, 40)))
        else:
            lines.append(b"%.3f %.3f %.3f setrgbcolor %.1f setlinewidth %.1f %.1f moveto "
                         b"%.1f %.1f %.1f %.1f %.1f %.1f curveto stroke" %
                         (r, g, b, rnd.uniform(0.5, 3), x, y, x + 30, y + 40, x + 60, y - 20,
                          x + 90, y + 10))
    lines.append(b"showpage")
    return b"\n".join(lines) + b"\n"


def best_run(command, rounds=5):
    best = 1e30
    for _ in range(rounds):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        best = min(best, time.perf_counter() - start)
    return best


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    path = lambda name: os.path.join(folder, name)
    rnd = random.Random(9)
    # A scanned text page: rows of "words" as black runs, 2550 x 3300.
    w, h = 2552, 3300
    rows = bytearray(b"\xFF" * (w // 8 * h))
    for line in range(60):
        top = 150 + line * 50
        x = 150
        while x < w - 300:
            word = rnd.randint(40, 200)
            for y in range(top, top + 30):
                for bx in range(x // 8, (x + word) // 8):
                    rows[y * (w // 8) + bx] = 0
            x += word + 30
    write_tiff(path("scan.tif"), w, h, "bilevel", bytes(rows))
    run("tiffcp", "-c", "g4", "-r", str(h), path("scan.tif"), path("scan-g4.tif"))
    # A photograph-like colour picture: smooth gradients and noise.
    pw, ph = 1600, 1200
    photo = bytes(min(255, max(0, int(v + rnd.randint(-12, 12))))
                  for y in range(ph) for x in range(pw)
                  for v in (x * 255 / pw, y * 255 / ph, 128 + 100 * ((x // 64 + y // 64) % 2 - 0.5)))
    write_tiff(path("photo.tif"), pw, ph, "rgb", photo)
    pages = [("scan-g4.pdf", "scanned Letter page, Group 4 2552x3300",
              ["-p", "letter", "-F", path("scan-g4.tif")]),
             ("photo-jpeg.pdf", "colour picture, JPEG 1600x1200",
              ["-j", "-q", "85", "-p", "letter", "-F", path("photo.tif")]),
             ("photo-flate.pdf", "colour picture, Flate 1600x1200",
              ["-z", "-p", "letter", "-F", path("photo.tif")])]
    lines = []
    for name, description, args in pages:
        run("tiff2pdf", "-o", path(name), *args)
        lines.append("%s %s" % (name, description))
    open(path("vector.ps"), "wb").write(vector_postscript(4000))
    run("ps2pdf", path("vector.ps"), path("vector.pdf"))
    lines.append("vector.pdf vector page, 4000 filled and stroked paths")
    open(path("index.txt"), "w").write("\n".join(lines) + "\n")
    references = []
    for line in lines:
        name = line.split()[0]
        tools = [["mutool", "draw", "-q", "-r", "96", "-A", "0", "-o", os.devnull, path(name), "1"],
                 ["pdftoppm", "-r", "96", "-aa", "no", "-aaVector", "no", "-f", "1", "-l", "1",
                  path(name)]]
        references.append("%s %.6f %.6f" % (name, best_run(tools[0]), best_run(tools[1])))
    open(path("references.txt"), "w").write("\n".join(references) + "\n")


if __name__ == "__main__":
    main()
