#!/usr/bin/env python3
"""Writes the viewer's pictures (toolbar strips, splash and about pictures,
icons, cursors) and the dialogs' initial list data into this folder: the
toolbar layouts (toolbars.rc) at its top, the rest in bitmaps/, icons/,
cursors/ and dialogs/.
Run it again after changing a picture; its outputs are committed.
With --preview FOLDER it writes enlarged PNG pictures of the toolbar strips
and the document icons there instead, to look at them; with --check STAMP
it fails when a committed file differs from what it makes (the build runs
this) and touches STAMP otherwise. A toolbar command without a pictogram is
an error."""
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # no cache folder beside the committed files
from NavigationPictograms import NAVIGATION_PICTOGRAMS
from ToolbarPictograms import PALETTE, PICTOGRAMS

HERE = os.path.dirname(os.path.abspath(__file__))

# 3x5 pixel letters for the pictures and the small document icons.
FONT = {
    'A': ["010", "101", "111", "101", "101"], 'B': ["110", "101", "110", "101", "110"],
    'D': ["110", "101", "101", "101", "110"], 'E': ["111", "100", "110", "100", "111"],
    'F': ["111", "100", "110", "100", "100"], 'H': ["101", "101", "111", "101", "101"],
    'I': ["111", "010", "010", "010", "111"], 'L': ["100", "100", "100", "100", "111"],
    'M': ["101", "111", "111", "101", "101"], 'O': ["010", "101", "101", "101", "010"],
    'P': ["110", "101", "110", "100", "100"], 'Q': ["010", "101", "101", "110", "011"],
    'R': ["110", "101", "110", "101", "101"], 'T': ["111", "010", "010", "010", "010"],
    'U': ["101", "101", "101", "101", "111"], 'V': ["101", "101", "101", "101", "010"],
    'W': ["101", "101", "111", "111", "101"], 'X': ["101", "101", "010", "101", "101"],
    'Z': ["111", "001", "010", "100", "111"], '<': ["001", "010", "100", "010", "001"],
    '>': ["100", "010", "001", "010", "100"],
}


# 5x7 pixel letters for the names on the document icons.
FONT5X7 = {
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'F': ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    'H': ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'Q': ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'V': ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    'W': ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    'X': ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    'Z': ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
}


class Picture:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, c)

    def text(self, x, y, s, c, scale=1, font=FONT):
        for ch in s:
            rows = font[ch]
            for ry, row in enumerate(rows):
                for rx, bit in enumerate(row):
                    if bit == '1':
                        self.rect(x + rx * scale, y + ry * scale, x + (rx + 1) * scale, y + (ry + 1) * scale, c)
            x += (len(rows[0]) + 1) * scale


def bmp24(pic):
    row = (pic.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(pic.h - 1, -1, -1):
        line = bytearray()
        for (r, g, b) in pic.px[y]:
            line += bytes((b, g, r))
        data += line + b'\0' * (row - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, pic.w, pic.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(data), 0, 0, 14 + len(info)) + info + data


def bmp8(pic):
    colours = sorted(set(c for line in pic.px for c in line))
    assert len(colours) <= 256
    index = {c: i for i, c in enumerate(colours)}
    palette = b''.join(bytes((b, g, r, 0)) for (r, g, b) in colours) + b'\0' * 4 * (256 - len(colours))
    row = (pic.w + 3) & ~3
    data = bytearray()
    for y in range(pic.h - 1, -1, -1):
        line = bytes(index[c] for c in pic.px[y])
        data += line + b'\0' * (row - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, pic.w, pic.h, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    off = 14 + len(info) + len(palette)
    return struct.pack('<2sIHHI', b'BM', off + len(data), 0, 0, off) + info + palette + data


def png(pic, scale, back=(255, 0, 255)):
    """The picture enlarged scale times as a PNG file; None pixels show as back."""
    raw = bytearray()
    for line in pic.px:
        row = b''.join(bytes(c if c else back) * scale for c in line)
        raw += (b'\0' + row) * scale

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    header = struct.pack('>IIBBBBB', pic.w * scale, pic.h * scale, 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(raw))) + \
        chunk(b'IEND', b'')


def preview(folder):
    """Enlarged pictures of the toolbar strips and document icons, to look at."""
    os.makedirs(folder, exist_ok=True)
    for tid, (size, ids) in TOOLBARS.items():
        with open(os.path.join(folder, 'toolbar%d.png' % tid), 'wb') as f:
            f.write(png(toolbar_strip(size, ids), 8))
    sheet = Picture(16 + 32 * len(DOCUMENT_TYPES) * 2, 40, FACE)
    for n, (label, colour) in enumerate(DOCUMENT_TYPES.values()):
        for size, y in ((32, 4), (16, 12)):
            pic = document_picture(label, colour, size)
            x0 = 8 + n * 64 + (0 if size == 32 else 40)
            for y1 in range(size):
                for x1 in range(size):
                    if pic.px[y1][x1]:
                        sheet.set(x0 + x1, y + y1, pic.px[y1][x1])
    with open(os.path.join(folder, 'icons.png'), 'wb') as f:
        f.write(png(sheet, 4))


FACE = (192, 192, 192)  # mapped to the button face colour when loaded
PICTOGRAM_SETS = {(18, 17): PICTOGRAMS, (13, 13): NAVIGATION_PICTOGRAMS}


TOOLBARS = {
    128: ((18, 17), [32797, 0, 57601, 57607, 0, 32774, 32805, 0, 32785, 32788, 32789, 32787, 32799, 32790,
                      57634, 32860, 32802, 0, 32793, 32794, 32795, 32796, 0, 32792, 32791, 0, 32781, 32782,
                      32783, 57636, 32801, 0, 57668, 57670, 57664]),
    135: ((18, 17), [32807, 32808, 57650, 0, 57651, 57652, 32813, 32771, 32821, 32829, 32830, 32820]),
    151: ((13, 13), [32839, 32805, 0, 32793, 32794, 32840, 32795, 32796, 32842, 32841]),
}


# Icon resource of each document type: the format's name and colour.
DOCUMENT_TYPES = {
    129: ('WQB', (0, 120, 60)), 130: ('PDF', (190, 20, 20)), 131: ('TZ', (0, 90, 160)),
    132: ('PVX', (130, 40, 140)), 133: ('HOV', (200, 110, 0)), 134: ('HOZ', (60, 90, 110)),
}


def toolbar_strip(size, ids):
    """One image per command of the layout; a command without a pictogram
    of the toolbar's size is an error."""
    w, h = size
    pictograms = PICTOGRAM_SETS[size]
    images = [i for i in ids if i]
    pic = Picture(w * len(images), h, FACE)
    for n, cid in enumerate(images):
        rows = pictograms.get(cid)
        if rows is None:
            raise SystemExit('no %dx%d pictogram for command %d' % (w, h, cid))
        if len(rows) != h or any(len(row) != w for row in rows):
            raise SystemExit('pictogram of command %d is not %dx%d' % (cid, w, h))
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != ' ':
                    pic.set(n * w + x, y, PALETTE[ch])
    return pic


def catalog_buttons():
    """Bitmap 149: 16 x 15 images on magenta (the mask colour); image 2 is
    the catalogue pane's close button."""
    pic = Picture(16 * 3, 15, (255, 0, 255))
    for n, label in enumerate('<>X'):
        pic.text(n * 16 + 4, 3, label, (0, 0, 0), 2 if label == 'X' else 1)
    return pic


def catalog_tree_images():
    """Bitmap 208: 16 x 16 closed and open book images on white (the mask colour)."""
    pic = Picture(16 * 2, 16, (255, 255, 255))
    for n in range(2):
        x0 = n * 16
        pic.rect(x0 + 2, 2, x0 + 14, 14, (0, 0, 128))
        pic.rect(x0 + 4, 4, x0 + 12 - 4 * n, 12, (255, 255, 224))
    return pic


def toolbar_rc():
    lines = []
    for tid, (size, ids) in sorted(TOOLBARS.items()):
        words = [1, size[0], size[1], len(ids)] + ids
        lines.append('%d 241\nBEGIN\n  %s\nEND\n' % (tid, ', '.join(str(v) for v in words)))
    return '\n'.join(lines)


def splash():
    pic = Picture(400, 316, (0, 0, 0))
    for y in range(316):
        for x in range(400):
            t = y / 315.0
            base = (int(30 + 60 * t), int(70 + 90 * t), int(140 + 100 * t))
            pic.px[y][x] = base if y < 190 else (236, 240, 248)
    pic.text(40, 60, 'LUMIREAD', (255, 255, 255), 11)
    pic.rect(20, 186, 380, 189, (255, 200, 60))
    return pic


def about():
    pic = Picture(96, 120, (255, 255, 255))
    for y in range(120):
        for x in range(96):
            pic.px[y][x] = (int(40 + x), int(80 + y // 2), 200)
    pic.text(30, 40, 'L', (255, 255, 255), 8)
    return pic


def letter_picture(letter, colour, size):
    """The program's icon: a letter on a coloured square."""
    pic = Picture(size, size, None)
    pic.rect(1, 1, size - 1, size - 1, colour)
    scale = size // 8
    pic.text((size - 3 * scale) // 2, (size - 5 * scale) // 2, letter, (255, 255, 255), scale)
    return pic


def document_picture(label, colour, size):
    """A document icon: a page with a turned corner, lines of text in the
    format's colour and a label band with the format's name."""
    s = size // 16  # pixels per unit of the 16 x 16 layout
    black, white, grey = (0, 0, 0), (255, 255, 255), (128, 128, 128)
    pic = Picture(size, size, None)
    left, right, top, bottom, corner = 2 * s, 14 * s - 1, 0, size - 1, 4 * s
    pic.rect(left, top, right + 1, bottom + 1, black)
    pic.rect(left + 1, top + 1, right, bottom, white)
    for d in range(corner):  # the turned corner
        for x in range(right - corner + 1 + d, right + 1):
            pic.set(x, top + d, None)
        pic.set(right - corner + 1 + d, top + d, black)
        pic.rect(right - corner + 1, top + d, right - corner + 1 + d, top + d + 1, grey)
    pic.rect(right - corner + 1, top + corner, right + 1, top + corner + 1, black)
    pic.rect(right - corner + 1, top, right - corner + 2, top + corner, black)
    for y in range(3 * s, 7 * s, 2 * s):  # lines of text
        pic.rect(left + 2 * s, y, right - corner - s + 1 if y < corner else right - 2 * s + 1, y + s, colour)
    band_top, band_height = 8 * s, 6 * s + s - 1
    pic.rect(0, band_top, size, band_top + band_height, colour)
    font = FONT5X7 if size >= 32 else FONT  # the small icon takes the 3x5 letters
    glyph_w, glyph_h = len(font['H'][0]), len(font['H'])
    width = len(label) * (glyph_w + 1) - 1
    pic.text((size - width) // 2, band_top + (band_height - glyph_h + 1) // 2, label, white, 1, font)
    return pic


def icon(pictures):
    """An icon file of 32-bit images; None pixels are transparent."""
    entries = []
    for pic in pictures:
        size = pic.w
        xor = bytearray()
        mask_row = ((size + 31) // 32) * 4
        mask = bytearray()
        for y in range(size - 1, -1, -1):
            bits = 0
            for x in range(size):
                c = pic.px[y][x]
                r, g, b = c if c else (0, 0, 0)
                xor += bytes((b, g, r, 255 if c else 0))
                bits = (bits << 1) | (0 if c else 1)
            mask += (bits << (mask_row * 8 - size)).to_bytes(mask_row, 'big')
        info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        entries.append((size, info + bytes(xor) + bytes(mask)))
    out = struct.pack('<HHH', 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, blob in entries:
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for _, blob in entries:
        out += blob
    return out


def cursor(shape, hotspot):
    """A 32x32 monochrome cursor; shape is a list of strings ('#' black,
    '.' white, ' ' transparent)."""
    size = 32
    rows = [r.ljust(size) for r in shape] + [' ' * size] * (size - len(shape))
    xor, andm = bytearray(), bytearray()
    for y in range(size - 1, -1, -1):
        xb, ab = 0, 0
        line_x, line_a = bytearray(), bytearray()
        for x in range(size):
            ch = rows[y][x]
            xb = (xb << 1) | (1 if ch == '.' else 0)
            ab = (ab << 1) | (1 if ch == ' ' else 0)
            if x % 8 == 7:
                line_x.append(xb)
                line_a.append(ab)
                xb = ab = 0
        xor += line_x
        andm += line_a
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    blob = info + palette + xor + andm
    return struct.pack('<HHHBBBBHHII', 0, 2, 1, size, size, 0, 0, hotspot[0], hotspot[1], len(blob), 22) + blob


def magnifier(sign):
    shape = [
        "   ####    ",
        "  #....#   ",
        " #......#  ",
        "#........# ",
        "#........# ",
        "#........# ",
        "#........# ",
        " #......#  ",
        "  #....##  ",
        "   #####.# ",
        "        #.#",
        "         ##",
    ]
    shape = [list(r) for r in shape]
    if sign in '+-':
        for x in range(3, 7):
            shape[5][x] = '#'
    if sign == '+':
        for y in range(3, 8):
            shape[y][5] = '#'
    if sign == 'x':
        for d in range(4):
            shape[3 + d][3 + d] = '#'
            shape[3 + d][6 - d] = '#'
    return [''.join(r) for r in shape]


HAND_OPEN = [
    "       ##         ",
    "      #..###      ",
    "    ###..#..#     ",
    "   #..#..#..###   ",
    "   #..#..#..#..#  ",
    "   #..#..#..#..#  ",
    "## #..#..#..#..#  ",
    "#.##..#..#..#..#  ",
    "#..#...........#  ",
    " #.#...........#  ",
    " #.............#  ",
    "  #............#  ",
    "   #..........#   ",
    "    #........#    ",
    "     ########     ",
]
HAND_CLOSED = [
    "            ",
    "   ## ## ## ",
    "  #..#..#..#",
    "  #........#",
    " ##........#",
    "#..........#",
    " #.........#",
    "  #.......# ",
    "   #......# ",
    "    ######  ",
]
IBEAM = ["##.##", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ",
         "  #  ", "##.##"]
# A text beam beside the column it takes.
COLUMN = ["##.##       ", "  #         ", "  #  ###### ", "  #  #....# ", "  #  #.##.# ", "  #  #....# ",
          "  #  #.##.# ", "  #  #....# ", "  #  #.##.# ", "  #  #....# ", "  #  ###### ", "##.##       "]
CROSS = ["    #    ", "    #    ", "    #    ", "    #    ", "#########", "    #    ", "    #    ",
         "    #    ", "    #    "]


def dlginit(entries):
    """Initial list data of a dialog: per string the control id, the add
    message, the length and the UTF-8 text with its NUL; a zero word ends."""
    out = bytearray()
    for control, text in entries:
        data = text.encode('utf-8') + b'\0'
        out += struct.pack('<HHI', control, 0x0403, len(data)) + data
    return bytes(out + b'\0\0')


def outputs():
    """Every file this script makes: its path in this folder and contents."""
    files = {}
    for tid, (size, ids) in TOOLBARS.items():
        files['bitmaps/toolbar%d.bmp' % tid] = bmp8(toolbar_strip(size, ids))
    files['toolbars.rc'] = ('// Toolbar layouts: version, image width, image height, count, command ids.\n' +
                            toolbar_rc()).encode()
    files['bitmaps/catalog149.bmp'] = bmp8(catalog_buttons())
    files['bitmaps/catalog208.bmp'] = bmp8(catalog_tree_images())
    files['bitmaps/splash.bmp'] = bmp8(splash())
    files['bitmaps/about.bmp'] = bmp24(about())
    files['icons/Lumiread.ico'] = icon([letter_picture('L', (20, 60, 160), size) for size in (32, 16)])
    for rid, (label, colour) in DOCUMENT_TYPES.items():
        files['icons/doc%d.ico' % rid] = icon([document_picture(label, colour, size) for size in (32, 16)])
    files['cursors/zoomin.cur'] = cursor(magnifier('+'), (4, 4))
    files['cursors/zoomout.cur'] = cursor(magnifier('-'), (4, 4))
    files['cursors/zoomlimit.cur'] = cursor(magnifier('x'), (4, 4))
    files['cursors/handopen.cur'] = cursor(HAND_OPEN, (8, 8))
    files['cursors/handclosed.cur'] = cursor(HAND_CLOSED, (6, 5))
    files['cursors/text.cur'] = cursor(IBEAM, (2, 6))
    files['cursors/column.cur'] = cursor(COLUMN, (2, 6))
    files['cursors/image.cur'] = cursor(CROSS, (4, 4))
    files['dialogs/scale.dlginit'] = dlginit([(1015, s) for s in ("适合窗口", "实际大小", "适合宽度", "400", "200", "150",
                                                                  "125", "100", "75", "50", "25")])
    files['dialogs/general.dlginit'] = dlginit([(1012, s) for s in ("300", "200", "150", "125", "100", "75", "50", "25",
                                                                    "适合窗口", "实际大小", "适合宽度")])
    files['dialogs/network.dlginit'] = dlginit([(1018, "HTTP"), (1018, "HFTP")])
    return files


def check(stamp):
    """Compares the committed files with what this script makes; touches
    stamp when they agree."""
    stale = []
    for name, data in sorted(outputs().items()):
        path = os.path.join(HERE, name)
        if not os.path.exists(path) or open(path, 'rb').read() != data:
            stale.append(name)
    if stale:
        raise SystemExit('%s: run it again and commit: %s' % (os.path.basename(__file__), ', '.join(stale)))
    with open(stamp, 'w'):
        pass


def main(args):
    if len(args) == 2 and args[0] == '--preview':
        preview(args[1])
    elif len(args) == 2 and args[0] == '--check':
        check(args[1])
    elif not args:
        for name, data in outputs().items():
            path = os.path.join(HERE, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'wb') as f:
                f.write(data)
    else:
        raise SystemExit('usage: make_resources.py [--preview FOLDER | --check STAMP]')


if __name__ == '__main__':
    main(sys.argv[1:])
