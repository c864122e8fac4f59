#!/usr/bin/env python3
"""Writes a small TrueType font whose family name no installed font has,
"Lumi Block", for the tests of embedded TrueType programs. Its "A" is a
filled box (100..900 by 0..700 of an em of 1000, advance 1000), so that
text drawn in this face is told apart from any fallback face by its
pixels. The file's bytes do not depend on the time of the build.

Usage: make_block_font.py <output.ttf>
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "Lumi Block"
# 2024-01-01, in seconds since 1904 (the head table's clock).
TIMESTAMP = 3786825600


def box(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()


def main():
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder([".notdef", "space", "A"])
    builder.setupCharacterMap({0x20: "space", 0x41: "A"})
    empty = TTGlyphPen(None).glyph()
    builder.setupGlyf({".notdef": empty, "space": empty, "A": box(100, 0, 900, 700)})
    builder.setupHorizontalMetrics({".notdef": (500, 0), "space": (500, 0), "A": (1000, 100)})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": FAMILY, "styleName": "Regular", "fullName": FAMILY,
                            "psName": "LumiBlock", "uniqueFontIdentifier": "LumiBlock",
                            "version": "Version 1.0"})
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200,
                     ulCodePageRange1=1)  # Latin 1
    builder.setupPost()
    builder.font["head"].created = builder.font["head"].modified = TIMESTAMP
    builder.font.recalcTimestamp = False
    builder.save(sys.argv[1])


if __name__ == "__main__":
    main()
