#!/usr/bin/env python3
"""Writes the Type 1 fonts and the reference data that the t1lib tests read.

Usage: make_fixtures.py <folder>

Real fonts come from Debian's fonts-urw-base35 (with their AFM metrics) and
xfonts-scalable (Bitstream Charter, whose accented letters are seac
composites and whose glyphs use hint replacement). The fonts made here use
what those do not (flex, div, sbw, lenIV -1, PFA), and damaged programs.
FreeType (python3-freetype) renders every reference glyph, monochrome and
unhinted.

Files written into the folder:
  urw/, made/    the fonts (real ones as links)
  widths.txt     "<font> <code> <width>": every code 0..255 of a font, the
                 advance in 1/1000 em, 0 where the font's encoding has no glyph
  glyphs.txt     reference bitmaps, one per line (see reference_line)
  damaged.txt    fonts that must fail to load, one per line
  hostile.txt    "<code> <case>": glyphs of made/hostile.pfb that must not
                 render (every one has the width 500)
  index.txt      written last: the fixtures are complete
"""
import os
import struct
import sys

import freetype as ft

URW = "/usr/share/fonts/type1/urw-base35"
URW_PFB = "/usr/share/fonts/X11/Type1"
CHARTER_PFB = "/usr/share/fonts/X11/Type1/c0648bt_.pfb"

# ---------------------------------------------------------------- writing

EEXEC_KEY = 55665
CHARSTRING_KEY = 4330

OPERATORS = {
    "hstem": [1], "vstem": [3], "vmoveto": [4], "rlineto": [5], "hlineto": [6],
    "vlineto": [7], "rrcurveto": [8], "closepath": [9], "callsubr": [10], "return": [11],
    "hsbw": [13], "endchar": [14], "rmoveto": [21], "hmoveto": [22], "vhcurveto": [30],
    "hvcurveto": [31], "dotsection": [12, 0], "vstem3": [12, 1], "hstem3": [12, 2],
    "seac": [12, 6], "sbw": [12, 7], "div": [12, 12], "callothersubr": [12, 16],
    "pop": [12, 17], "setcurrentpoint": [12, 33],
}


def encrypt(plain, key, prefix):
    r, out = key, bytearray()
    for p in prefix + plain:
        c = p ^ (r >> 8)
        out.append(c)
        r = ((c + r) * 52845 + 22719) & 0xFFFF
    return bytes(out)


def number(v):
    if -107 <= v <= 107:
        return bytes([v + 139])
    if 108 <= v <= 1131:
        v -= 108
        return bytes([(v >> 8) + 247, v & 0xFF])
    if -1131 <= v <= -108:
        v = -v - 108
        return bytes([(v >> 8) + 251, v & 0xFF])
    return b"\xff" + struct.pack(">i", v)


def charstring(text):
    """A charstring from integers and operator names."""
    out = bytearray()
    for word in text.split():
        out += bytes(OPERATORS[word]) if word in OPERATORS else number(int(word))
    return bytes(out)


# The reserved subroutines: flex end, flex start, flex point, hint
# replacement.
STANDARD_SUBRS = [
    "3 0 callothersubr pop pop setcurrentpoint return",
    "0 1 callothersubr return",
    "0 2 callothersubr return",
    "return",
]


def eexec_prefix(private):
    """Four plain bytes whose cipher starts with neither white space nor
    four hex digits, as the format asks."""
    for seed in range(256):
        prefix = bytes([seed, 0x5A, 0xC3, 0x11])
        head = encrypt(private[:0], EEXEC_KEY, prefix)
        hexdigits = b"0123456789abcdefABCDEF"
        if head[0] not in b" \t\r\n" and not all(c in hexdigits for c in head):
            return prefix
    raise SystemExit("no eexec prefix")


class Font:
    """A Type 1 font program: glyphs and subroutines as charstring texts."""

    def __init__(self, name, glyphs, subrs=STANDARD_SUBRS, encoding=None):
        self.name = name
        self.glyphs = glyphs        # glyph name -> charstring text or bytes
        self.subrs = list(subrs)    # charstring texts or bytes
        self.encoding = encoding    # code -> name; None: StandardEncoding
        self.matrix = "0.001 0 0 0.001 0 0"
        self.lenIV = 4
        self.subrs_count = None     # the declared count, when not len(subrs)
        self.subr_indices = None    # the index written for each entry

    def clear_text(self):
        if self.encoding is None:
            encoding = "/Encoding StandardEncoding def\n"
        else:
            encoding = "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n"
            encoding += "".join("dup %d /%s put\n" % (c, n) for c, n in sorted(self.encoding.items()))
            encoding += "readonly def\n"
        return ("%%!PS-AdobeFont-1.0: %s 001.000\n"
                "%% written for the tests; (parentheses) and [brackets] in a comment\n"
                "12 dict begin\n/FontInfo 2 dict dup begin\n"
                "/Notice (Test font \\(made at build time\\) with \\) and { in it) readonly def\n"
                "end readonly def\n/FontName /%s def\n/PaintType 0 def\n/FontType 1 def\n"
                "/FontMatrix [%s] readonly def\n/FontBBox {-200 -300 1200 1000} readonly def\n"
                "%scurrentdict end\ncurrentfile eexec\n"
                % (self.name, self.name, self.matrix, encoding)).encode("latin-1")

    def program(self, text):
        plain = charstring(text) if isinstance(text, str) else text
        if self.lenIV < 0:
            return plain
        return encrypt(plain, CHARSTRING_KEY, bytes(self.lenIV))

    def private_text(self):
        out = bytearray(b"dup /Private 9 dict dup begin\n"
                        b"/RD {string currentfile exch readstring pop} executeonly def\n"
                        b"/ND {noaccess def} executeonly def\n"
                        b"/NP {noaccess put} executeonly def\n"
                        b"/MinFeature {16 16} noaccess def\n/password 5839 def\n"
                        b"/BlueValues [-20 0 700 720] def\n")
        if self.lenIV != 4:
            out += b"/lenIV %d def\n" % self.lenIV
        out += (b"/OtherSubrs [{} {} {} {systemdict /internaldict known not {pop 3}"
                b" {1 183 callothersubr} ifelse}] noaccess def\n")
        count = len(self.subrs) if self.subrs_count is None else self.subrs_count
        out += b"/Subrs %d array\n" % count
        for i, text in enumerate(self.subrs):
            index = i if self.subr_indices is None else self.subr_indices[i]
            data = self.program(text)
            out += b"dup %d %d RD " % (index, len(data)) + data + b" NP\n"
        out += b"ND\n2 index /CharStrings %d dict dup begin\n" % len(self.glyphs)
        for name, text in self.glyphs.items():
            data = self.program(text)
            out += b"/%s %d RD " % (name.encode(), len(data)) + data + b" ND\n"
        out += b"end\nend\nreadonly put\nnoaccess put\ndup /FontName get exch definefont pop\n"
        out += b"mark currentfile closefile\n"
        return bytes(out)

    def cipher(self):
        private = self.private_text()
        return encrypt(private, EEXEC_KEY, eexec_prefix(private))


TRAILER = (b"0" * 64 + b"\r\n") * 8 + b"cleartomark\r\n"


def raw_form(clear, cipher, trailer=TRAILER):
    """Cleartext, binary part and trailer one after the other, as an
    embedded font program is written to a file."""
    return clear + cipher + trailer


def pfb_form(clear, cipher):
    def segment(kind, data):
        return bytes([0x80, kind]) + struct.pack("<I", len(data)) + data
    return segment(1, clear) + segment(2, cipher) + segment(1, TRAILER) + b"\x80\x03"


def pfa_form(clear, cipher):
    text = cipher.hex()
    lines = "\n".join(text[i:i + 64] for i in range(0, len(text), 64))
    return clear + lines.encode() + b"\n" + TRAILER


def pfb_parts(data):
    """The cleartext and binary part of a PFB file."""
    parts, pos = {1: b"", 2: b""}, 0
    while data[pos] == 0x80 and data[pos + 1] in (1, 2):
        kind = data[pos + 1]
        length = struct.unpack("<I", data[pos + 2:pos + 6])[0]
        if kind == 1 and parts[2]:
            break
        parts[kind] += data[pos + 6:pos + 6 + length]
        pos += 6 + length
    return parts[1], parts[2]


def decrypt(cipher, key, skip):
    r, out = key, bytearray()
    for c in cipher:
        out.append(c ^ (r >> 8))
        r = ((c + r) * 52845 + 22719) & 0xFFFF
    return bytes(out[skip:])


# ---------------------------------------------------------------- fonts

def made_font():
    """Glyphs that use flex, seac (with its pieces named only through
    StandardEncoding), div, sbw, hint replacement and nested subroutines."""
    subrs = STANDARD_SUBRS + [
        "650 30 hstem 100 50 vstem return",          # 4: hints for replacement
        "0 300 rlineto 6 callsubr return",             # 5..8: nested drawing
        "-100 100 rlineto 7 callsubr return",
        "-200 0 rlineto 8 callsubr return",
        "0 -250 rlineto return",
    ]
    glyphs = {
        ".notdef": "0 0 hsbw endchar",
        "space": "0 250 hsbw endchar",
        # A flag: tall stem on the left, a pennant to the right.
        "A": "20 600 hsbw 30 0 rmoveto 100 0 rlineto 0 400 rlineto 300 100 rlineto"
             " -250 200 rlineto -150 0 rlineto closepath endchar",
        "acute": "80 333 hsbw 0 750 rmoveto 150 100 rlineto -30 50 rlineto"
                 " -140 -110 rlineto closepath endchar",
        # Not encoded: reached only through seac's StandardEncoding code 66.
        "B": "40 620 hsbw 0 0 rmoveto 450 0 rlineto 0 150 rlineto -300 0 rlineto"
             " 0 550 rlineto -150 0 rlineto closepath endchar",
        "Aacute": "20 600 hsbw 80 150 40 65 194 seac",
        "Bacute": "40 620 hsbw 80 260 -20 66 194 seac",
        # A box whose top edge is a flex bump.
        "flexbox": "50 700 hsbw 0 0 rmoveto 600 0 rlineto 0 500 rlineto 1 callsubr"
                   " -300 0 rmoveto 2 callsubr 200 0 rmoveto 2 callsubr"
                   " -100 60 rmoveto 2 callsubr -100 0 rmoveto 2 callsubr"
                   " -100 0 rmoveto 2 callsubr -100 -60 rmoveto 2 callsubr"
                   " -100 0 rmoveto 2 callsubr 50 50 500 0 callsubr closepath endchar",
        # Fractional coordinates through div.
        "divided": "0 500 hsbw 1001 10 div 0 rmoveto 3000 10 div 0 rlineto"
                   " -1501 10 div 6999 10 div rlineto 200 7 div -3001 10 div rlineto"
                   " closepath endchar",
        # Side bearing point raised by sbw. (Every glyph moves before it
        # draws, as real fonts do: FreeType starts a path without a move at
        # the origin.)
        "raised": "30 100 650 0 sbw 0 0 rmoveto 400 0 rlineto 0 100 rlineto -300 0 rlineto"
                  " 0 400 rlineto -100 0 rlineto closepath endchar",
        # Hints, replaced half way; dotsection and the stem3 hints.
        "hinted": "40 600 hsbw 0 50 hstem 40 60 vstem 0 0 rmoveto 500 0 rlineto"
                  " 4 1 3 callothersubr pop callsubr 0 600 rlineto dotsection"
                  " -200 -100 rlineto dotsection 0 20 300 20 600 20 hstem3"
                  " 0 20 200 20 400 20 vstem3 closepath endchar",
        # Curves through vhcurveto, hvcurveto and rrcurveto, moves through
        # hmoveto and vmoveto, lines through hlineto and vlineto.
        "curvy": "30 700 hsbw 100 hmoveto 50 vmoveto 400 hlineto 0 200 300 150 vhcurveto"
                 " -200 0 -100 150 hvcurveto -100 -100 -150 -50 -50 -250 rrcurveto"
                 " closepath 500 100 rmoveto 100 vlineto 50 0 rlineto closepath endchar",
        # Drawn by subroutines four deep.
        "nested": "10 500 hsbw 400 0 rmoveto 5 callsubr closepath endchar",
        # Two overlapping squares of one direction (one filled area) and a
        # square inside the second of the other direction (a hole). closepath
        # leaves the current point where the contour's last segment ended.
        "winding": "0 900 hsbw 50 50 rmoveto 400 0 rlineto 0 400 rlineto -400 0 rlineto"
                   " closepath 200 -200 rmoveto 400 0 rlineto 0 400 rlineto -400 0 rlineto"
                   " closepath 100 -300 rmoveto 0 200 rlineto 200 0 rlineto 0 -200 rlineto"
                   " closepath endchar",
    }
    encoding = {32: "space", 65: "A", 66: "Aacute", 67: "Bacute", 68: "divided",
                69: "raised", 70: "flexbox", 71: "hinted", 72: "curvy", 73: "nested",
                74: "winding", 194: "acute"}
    return Font("TestMade", glyphs, subrs, encoding)


HOSTILE = [
    ("deep-recursion", "4 callsubr endchar"),
    ("subroutine-fan-out", "5 callsubr endchar"),
    ("operand-overflow", " ".join(["7"] * 80) + " rlineto endchar"),
    ("huge-coordinates", "2000000000 2000000000 rlineto 0 -2000000000 rlineto endchar"),
    ("division-by-zero", "5 0 div 0 rlineto endchar"),
    ("nested-seac", "0 0 0 66 65 seac"),  # the accent A is a seac itself
    ("missing-endchar", "100 0 rlineto"),
    ("return-at-top", "100 0 rlineto return"),
]


def hostile_font():
    """Glyphs whose programs must fail: each starts with "0 500 hsbw"."""
    subrs = STANDARD_SUBRS + ["4 callsubr return"]  # 4: calls itself
    # 5..14: each calls the next twelve times; 15 draws.
    subrs += [" ".join(["%d callsubr" % (i + 1)] * 12) + " return" for i in range(5, 15)]
    subrs += ["10 0 rlineto return"]
    glyphs = {".notdef": "0 0 hsbw endchar",
              "ok": "0 500 hsbw 0 0 rmoveto 100 0 rlineto 0 100 rlineto closepath endchar",
              "A": "0 500 hsbw 0 0 0 66 65 seac",
              "B": "0 500 hsbw 0 0 rmoveto 100 0 rlineto 0 100 rlineto closepath endchar"}
    encoding = {33: "ok"}
    for i, (case, text) in enumerate(HOSTILE):
        name = "case%d" % i
        glyphs[name] = "0 500 hsbw " + text
        encoding[34 + i] = name
    return Font("TestHostile", glyphs, subrs, encoding)


LATIN1_NAMES = (
    "Agrave Aacute Acircumflex Atilde Adieresis Aring AE Ccedilla Egrave Eacute Ecircumflex"
    " Edieresis Igrave Iacute Icircumflex Idieresis Eth Ntilde Ograve Oacute Ocircumflex"
    " Otilde Odieresis multiply Oslash Ugrave Uacute Ucircumflex Udieresis Yacute Thorn"
    " germandbls agrave aacute acircumflex atilde adieresis aring ae ccedilla egrave eacute"
    " ecircumflex edieresis igrave iacute icircumflex idieresis eth ntilde ograve oacute"
    " ocircumflex otilde odieresis divide oslash ugrave uacute ucircumflex udieresis yacute"
    " thorn ydieresis").split()


def charter_latin(out):
    """Bitstream Charter with an encoding array of its own: letters at their
    ASCII codes, accented letters at their Latin-1 codes; written as an
    embedded font program (cleartext, binary part, trailer)."""
    with open(CHARTER_PFB, "rb") as f:
        clear, cipher = pfb_parts(f.read())
    face = ft.Face(CHARTER_PFB)
    encoding = {c: chr(c) for c in list(range(65, 91)) + list(range(97, 123))}
    for code, name in enumerate(LATIN1_NAMES, 0xC0):
        if face.get_name_index(name.encode()):
            encoding[code] = name
    array = "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n"
    array += "".join("dup %d /%s put\n" % (c, n) for c, n in sorted(encoding.items()))
    array += "readonly def"
    old = b"/Encoding StandardEncoding def"
    if old not in clear:
        raise SystemExit("Charter: no StandardEncoding line")
    clear = clear.replace(old, array.encode())
    write(out, "made/charter-latin.t1", raw_form(clear, cipher))
    return encoding


def damaged_fonts(out):
    """Font files that must fail to load; returns their names."""
    names = []

    def add(name, data):
        write(out, "made/" + name, data)
        names.append("made/" + name)

    with open(os.path.join(URW, "NimbusSans-Regular.t1"), "rb") as f:
        sans = f.read()
    eexec = sans.index(b"eexec") + len(b"eexec") + 1
    plain = decrypt(sans[eexec:], EEXEC_KEY, 4)
    inside = plain.index(b"/A ")  # the program of A, cut a few bytes in
    inside = plain.index(b" RD ", inside) + 10
    add("truncated-in-charstring.t1", sans[:eexec + 4 + inside])
    add("truncated-in-cleartext.t1", sans[:eexec - 200])
    add("no-eexec-part.t1", sans[:eexec])
    add("eexec-part-garbage.t1", sans[:eexec] + bytes((i * 97 + 13) & 0xFF for i in range(60000)))
    add("empty.t1", b"")
    add("zeros.t1", bytes(4096))
    with open(os.path.join(URW_PFB, "NimbusSans-Regular.pfb"), "rb") as f:
        pfb = f.read()
    add("truncated.pfb", pfb[:len(pfb) // 2])
    add("segment-header-only.pfb", b"\x80\x01\xff\xff\xff\x7f")
    add("hex-part-not-hex.pfa", sans[:eexec] + b"0G1H2I3J" * 2000 + b"\n" + TRAILER)

    base = made_font()

    def variant(name, change):
        font = made_font()
        change(font)
        add(name, raw_form(font.clear_text(), font.cipher()))

    def huge_subrs(f):
        f.subrs_count = 2000000000

    def index_past_count(f):
        f.subr_indices = [0, 1, 2, 3, 4, 5, 6, 7, 99]

    def lenIV_too_large(f):
        f.lenIV = 1000

    def degenerate_matrix(f):
        f.matrix = "0 0 0 0 0 0"

    def matrix_of_names(f):
        f.matrix = "a b c d e f"

    def no_charstrings(f):
        f.glyphs = {}

    def too_many_glyphs(f):
        f.glyphs = {"g%d" % i: b"" for i in range(70000)}

    variant("huge-subrs-count.t1", huge_subrs)
    variant("subr-index-past-count.t1", index_past_count)
    variant("lenIV-too-large.t1", lenIV_too_large)
    variant("degenerate-matrix.t1", degenerate_matrix)
    variant("matrix-of-names.t1", matrix_of_names)
    variant("no-charstrings.t1", no_charstrings)
    variant("too-many-glyphs.t1", too_many_glyphs)
    # The last charstring says it is longer than the rest of the data.
    private = base.private_text()
    cut = private.rindex(b"/winding ")
    length_end = private.index(b" RD ", cut)
    private = private[:cut] + b"/winding 99999" + private[length_end:]
    cipher = encrypt(private, EEXEC_KEY, eexec_prefix(private))
    add("charstring-past-end.t1", base.clear_text() + cipher)
    return names


# ---------------------------------------------------------------- references

def write(out, name, data):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def link(out, name, target):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.lexists(path):
        os.remove(path)
    os.symlink(target, path)


def afm_widths(path):
    widths = [0] * 256
    with open(path, encoding="latin-1") as f:
        for line in f:
            if not line.startswith("C "):
                continue
            fields = dict(part.strip().split(None, 1) for part in line.split(";") if part.strip())
            code = int(fields["C"])
            if 0 <= code <= 255:
                widths[code] = round(float(fields["WX"]))
    return widths


LOAD = ft.FT_LOAD_NO_HINTING | ft.FT_LOAD_NO_BITMAP | ft.FT_LOAD_RENDER | ft.FT_LOAD_TARGET_MONO


FACES = {}


def face_for(path):
    """A face whose charmap is the font's own encoding."""
    if path not in FACES:
        face = ft.Face(path)
        adobe = [c for c in face.charmaps if c.platform_id == 7]  # standard, expert, custom
        if not adobe:
            raise SystemExit("no built-in encoding in " + path)
        face.set_charmap(adobe[0])
        FACES[path] = face
    return FACES[path]


def render(face, index, size, xdpi, ydpi, matrix):
    """FreeType's bitmap of a glyph index: (left, top, width, height, rows
    as hex, leftmost pixel in the high bit)."""
    face.set_char_size(int(size * 64), int(size * 64), xdpi, ydpi)
    cxx, cyx, cxy, cyy = matrix
    face.set_transform(ft.Matrix(round(cxx * 65536), round(cyx * 65536),
                                 round(cxy * 65536), round(cyy * 65536)), ft.Vector(0, 0))
    face.load_glyph(index, LOAD)
    glyph, bitmap = face.glyph, face.glyph.bitmap
    stride = (bitmap.width + 7) // 8
    rows = [bytes(bitmap.buffer[r * bitmap.pitch:r * bitmap.pitch + stride]).hex()
            for r in range(bitmap.rows)]
    return glyph.bitmap_left, glyph.bitmap_top, bitmap.width, bitmap.rows, rows


def reference_line(out, font, code, size, xdpi, ydpi, matrix=(1, 0, 0, 1), clip=None):
    """"<font> <code> <size> <xdpi> <ydpi> <cxx> <cyx> <cxy> <cyy> <clip>
    <left> <top> <width> <height> <rows>": FreeType's glyph with its left
    edge, top edge (pixels from the origin, y up) and size; rows top first,
    each the hex of its bytes (leftmost pixel in the high bit), joined by
    "/", or "-" when blank. clip: only rows whose top edge is at or above
    this y are compared ("-": all)."""
    face = face_for(os.path.join(out, font))
    left, top, width, height, rows = render(face, face.get_char_index(code), size, xdpi, ydpi,
                                            matrix)
    fields = [font, code, size, xdpi, ydpi] + list(matrix)
    fields += ["-" if clip is None else clip, left, top, width, height, "/".join(rows) or "-"]
    return " ".join(str(f) for f in fields)


def accent_clip(out, font, base, size, dpi):
    """The lowest row top edge that lies above the glyph named base (the
    letter under an accent), with one row to spare."""
    face = face_for(os.path.join(out, font))
    top = render(face, face.get_name_index(base.encode()), size, dpi, dpi, (1, 0, 0, 1))[1]
    return top + 2


URW_GLYPHS = "FLRgQaJ7&ky"
URW_FONTS = ["NimbusSans-Regular", "NimbusRoman-Italic", "C059-Bold", "P052-Roman",
             "URWBookman-DemiItalic", "NimbusMonoPS-Regular", "Z003-MediumItalic",
             "URWGothic-Book", "NimbusSansNarrow-Bold"]
# (size in points, x and y resolution)
SIZES = [(24, 144, 144), (36, 72, 72), (40, 96, 96), (75, 96, 96), (40, 72, 144)]
# Transforms at 96 dpi: the vertical flip a page drawer uses, a rotation, a slant.
TRANSFORMS = [(1, 0, 0, -1), (0, -1, 1, 0), (1, 0.25, 0, 1), (1.5, 0, 0, 0.75)]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    widths, glyphs = [], []

    for path in sorted(os.listdir(URW)):
        if path.endswith(".t1"):
            name = path[:-3]
            link(out, "urw/" + path, os.path.join(URW, path))
            for code, w in enumerate(afm_widths(os.path.join(URW, name + ".afm"))):
                widths.append("urw/%s %d %d" % (path, code, w))
    # The same font as PFB segments and as PFA text.
    sans = afm_widths(os.path.join(URW, "NimbusSans-Regular.afm"))
    link(out, "urw/NimbusSans-Regular.pfb", os.path.join(URW_PFB, "NimbusSans-Regular.pfb"))
    with open(os.path.join(URW_PFB, "NimbusSans-Regular.pfb"), "rb") as f:
        clear, cipher = pfb_parts(f.read())
    write(out, "made/NimbusSans-Regular.pfa", pfa_form(clear, cipher))
    for form in ["urw/NimbusSans-Regular.pfb", "made/NimbusSans-Regular.pfa"]:
        widths += ["%s %d %d" % (form, code, w) for code, w in enumerate(sans)]
        glyphs += [reference_line(out, form, ord(c), 36, 96, 96) for c in "FLRg"]

    for font in URW_FONTS:
        for c in URW_GLYPHS:
            for size, xdpi, ydpi in SIZES:
                glyphs.append(reference_line(out, "urw/%s.t1" % font, ord(c), size, xdpi, ydpi))
            for matrix in TRANSFORMS:
                glyphs.append(reference_line(out, "urw/%s.t1" % font, ord(c), 36, 96, 96, matrix))
    # Whole fonts at one size.
    for font in ["urw/NimbusSans-Regular.t1", "urw/C059-Italic.t1"]:
        face = face_for(os.path.join(out, font))
        for code in range(33, 256):
            if face.get_char_index(code):
                glyphs.append(reference_line(out, font, code, 48, 96, 96))

    made = made_font()
    clear, cipher = made.clear_text(), made.cipher()
    write(out, "made/made.pfb", pfb_form(clear, cipher))
    write(out, "made/made.t1", raw_form(clear, cipher, b""))  # no trailer at all
    made.lenIV = -1
    write(out, "made/made-lenIV.pfa", pfa_form(made.clear_text(), made.cipher()))
    face = face_for(os.path.join(out, "made/made.pfb"))
    for font in ["made/made.pfb", "made/made.t1", "made/made-lenIV.pfa"]:
        for code in range(256):
            face.load_glyph(face.get_char_index(code), ft.FT_LOAD_NO_SCALE)
            width = face.glyph.metrics.horiAdvance if face.get_char_index(code) else 0
            widths.append("%s %d %d" % (font, code, width))
    for code in [65, 66, 67, 68, 69, 70, 71, 72, 73, 74]:
        for size, xdpi, ydpi in SIZES:
            glyphs.append(reference_line(out, "made/made.pfb", code, size, xdpi, ydpi))
        glyphs.append(reference_line(out, "made/made.t1", code, 36, 96, 96, (1, 0, 0, -1)))
        glyphs.append(reference_line(out, "made/made-lenIV.pfa", code, 36, 96, 96))
    # Accents alone (the rows above the base letter) at a size where one
    # pixel more or less on an edge does not swamp their small area.
    for code, base in [(66, "A"), (67, "B")]:
        clip = accent_clip(out, "made/made.pfb", base, 75, 96)
        glyphs.append(reference_line(out, "made/made.pfb", code, 75, 96, 96, clip=clip))

    latin = "made/charter-latin.t1"
    accents = ("acute", "grave", "circumflex", "dieresis", "tilde", "ring")
    for code, name in sorted(charter_latin(out).items()):
        for size in [40, 75]:
            glyphs.append(reference_line(out, latin, code, size, 96, 96))
        if name[1:] in accents:
            base = "dotlessi" if name[0] == "i" else name[0]
            clip = accent_clip(out, latin, base, 75, 96)
            glyphs.append(reference_line(out, latin, code, 75, 96, 96, clip=clip))

    hostile = hostile_font()
    write(out, "made/hostile.pfb", pfb_form(hostile.clear_text(), hostile.cipher()))
    damaged = damaged_fonts(out)

    def text(name, lines):
        write(out, name, ("\n".join(lines) + "\n").encode())

    text("widths.txt", widths)
    text("glyphs.txt", glyphs)
    text("damaged.txt", damaged)
    text("hostile.txt", ["%d %s" % (34 + i, case) for i, (case, _) in enumerate(HOSTILE)])
    text("index.txt", ["widths.txt", "glyphs.txt", "damaged.txt", "hostile.txt"])


if __name__ == "__main__":
    main()
