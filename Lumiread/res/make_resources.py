#!/usr/bin/env python3
"""Writes the viewer's pictures (toolbar strips, splash and about pictures,
icons, cursors) and the dialogs' initial list data into this folder.
Run it again after changing a picture; its outputs are committed."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# 3x5 pixel letters for the pictures.
FONT = {
    'A': ["010", "101", "111", "101", "101"], 'B': ["110", "101", "110", "101", "110"],
    'C': ["011", "100", "100", "100", "011"], 'D': ["110", "101", "101", "101", "110"],
    'E': ["111", "100", "110", "100", "111"], 'F': ["111", "100", "110", "100", "100"],
    'H': ["101", "101", "111", "101", "101"], 'I': ["111", "010", "010", "010", "111"],
    'L': ["100", "100", "100", "100", "111"], 'M': ["101", "111", "111", "101", "101"],
    'N': ["110", "101", "101", "101", "101"], 'O': ["010", "101", "101", "101", "010"],
    'P': ["110", "101", "110", "100", "100"], 'R': ["110", "101", "110", "101", "101"],
    'S': ["011", "100", "010", "001", "110"], 'T': ["111", "010", "010", "010", "010"],
    'U': ["101", "101", "101", "101", "111"], 'V': ["101", "101", "101", "101", "010"],
    'W': ["101", "101", "111", "111", "101"], 'X': ["101", "101", "010", "101", "101"],
    'Z': ["111", "001", "010", "100", "111"], '?': ["110", "001", "010", "000", "010"],
    '+': ["000", "010", "111", "010", "000"], '-': ["000", "000", "111", "000", "000"],
    '<': ["001", "010", "100", "010", "001"], '>': ["100", "010", "001", "010", "100"],
    '1': ["010", "110", "010", "010", "111"], '|': ["010", "010", "010", "010", "010"],
    '[': ["110", "100", "100", "100", "110"], ']': ["011", "001", "001", "001", "011"],
    '#': ["101", "111", "101", "111", "101"], '=': ["000", "111", "000", "111", "000"],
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

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            rows = FONT.get(ch, FONT['?'])
            for ry, row in enumerate(rows):
                for rx, bit in enumerate(row):
                    if bit == '1':
                        self.rect(x + rx * scale, y + ry * scale, x + (rx + 1) * scale, y + (ry + 1) * scale, c)
            x += 4 * scale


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


def write(name, data):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


FACE = (192, 192, 192)  # mapped to the button face colour when loaded

# Label and colour of each command's image.
GLYPHS = {
    32797: ('U', (0, 128, 0)), 57601: ('O', (160, 110, 0)), 57607: ('P', (64, 64, 64)),
    32774: ('[', (0, 96, 160)), 32805: ('#', (0, 96, 160)), 32785: ('H', (150, 80, 20)),
    32788: ('+', (0, 0, 200)), 32789: ('-', (0, 0, 200)), 32787: ('I', (0, 0, 0)),
    32799: ('|', (0, 0, 0)), 32790: ('=', (128, 0, 128)), 57634: ('C', (0, 100, 100)),
    32860: ('R', (180, 0, 0)), 32802: ('?', (90, 90, 90)), 32793: ('[', (0, 120, 0)),
    32794: ('<', (0, 120, 0)), 32795: ('>', (0, 120, 0)), 32796: (']', (0, 120, 0)),
    32792: ('<', (128, 0, 0)), 32791: ('>', (128, 0, 0)), 32781: ('1', (0, 0, 128)),
    32782: ('W', (0, 0, 128)), 32783: ('-', (0, 0, 128)), 57636: ('F', (100, 60, 0)),
    32801: ('N', (100, 60, 0)), 57668: ('?', (0, 0, 160)), 57670: ('H', (0, 0, 160)),
    57664: ('A', (0, 0, 160)), 32807: ('>', (0, 80, 80)), 32808: ('<', (0, 80, 80)),
    57650: ('C', (0, 80, 80)), 57651: ('=', (0, 80, 80)), 57652: ('|', (0, 80, 80)),
    32813: ('M', (80, 80, 80)), 32771: ('N', (160, 100, 0)), 32821: ('X', (160, 0, 0)),
    32829: ('O', (60, 60, 60)), 32830: ('T', (60, 60, 60)), 32820: ('W', (0, 100, 0)),
    32839: ('[', (0, 96, 160)), 32840: ('#', (0, 0, 0)), 32842: ('%', (0, 0, 0)), 32841: ('Z', (0, 0, 128)),
}

# Pictograms of the page view's tools and commands, 18 x 17; ' ' is the
# button face, the other characters are colours (PALETTE).
PALETTE = {
    '#': (0, 0, 0), '.': (255, 255, 255), 'g': (128, 128, 128), 'l': (192, 192, 192),
    'd': (96, 64, 32), 'b': (0, 64, 200), 'c': (170, 220, 255), 'y': (255, 220, 0),
    'r': (200, 0, 0), 'G': (0, 140, 60), 'h': (255, 224, 189), 'o': (230, 120, 0),
}
PICTOGRAMS = {
    57607: [  # print: a printer with a sheet
        "                  ",
        "     ########     ",
        "     #......#     ",
        "     #.####.#     ",
        "     #......#     ",
        "   ############   ",
        "  #llllllllllll#  ",
        "  #llllllllllGl#  ",
        "  #llllllllllll#  ",
        "  #gggggggggggg#  ",
        "  ##############  ",
        "   #..........#   ",
        "   #.########.#   ",
        "   #..........#   ",
        "   #.######...#   ",
        "   ############   ",
        "                  ",
    ],
    32785: [  # hand tool: an open hand
        "                  ",
        "        ##        ",
        "     ## #h# ##    ",
        "    #hh##h##hh#   ",
        "    #hh#hh#hhh#   ",
        "    #hh#hh#hh# ## ",
        "     #hh#hh#hh#hh#",
        "     #hhhhhhhh#hh#",
        "  ## #hhhhhhhhhh# ",
        " #hh##hhhhhhhhhh# ",
        " #hhh#hhhhhhhhh#  ",
        "  #hhhhhhhhhhhh#  ",
        "   #hhhhhhhhhh#   ",
        "    #hhhhhhhhh#   ",
        "     #hhhhhhh#    ",
        "      #######     ",
        "                  ",
    ],
    32788: [  # zoom-in tool: a magnifier with +
        "                  ",
        "    #####         ",
        "  ##ccccc##       ",
        " #ccccccccc#      ",
        " #cccc#cccc#      ",
        "#ccccc#ccccc#     ",
        "#cc#######cc#     ",
        "#ccccc#ccccc#     ",
        " #cccc#cccc#      ",
        " #ccccccccc#      ",
        "  ##ccccc###      ",
        "    ##### ddd     ",
        "           ddd    ",
        "            ddd   ",
        "             ddd  ",
        "              dd  ",
        "                  ",
    ],
    32789: [  # zoom-out tool: a magnifier with -
        "                  ",
        "    #####         ",
        "  ##ccccc##       ",
        " #ccccccccc#      ",
        " #ccccccccc#      ",
        "#ccccccccccc#     ",
        "#cc#######cc#     ",
        "#ccccccccccc#     ",
        " #ccccccccc#      ",
        " #ccccccccc#      ",
        "  ##ccccc###      ",
        "    ##### ddd     ",
        "           ddd    ",
        "            ddd   ",
        "             ddd  ",
        "              dd  ",
        "                  ",
    ],
    32787: [  # text tool: a text beam over lines, one part selected
        "                  ",
        "  ### ###         ",
        "     #            ",
        "  ggg#ggggggggggg ",
        "     #            ",
        "  ggg#bbbbbbbbbbb ",
        "     #            ",
        "  bbb#bbbbbbbbbbb ",
        "     #            ",
        "  bbb#bbbgggggggg ",
        "     #            ",
        "  ggg#ggggggggggg ",
        "     #            ",
        "  ### ###         ",
        "                  ",
        "                  ",
        "                  ",
    ],
    32799: [  # column tool: one column of vertical text taken
        "                  ",
        " gg   bbbbbbb  gg ",
        " gg   b.###.b  gg ",
        "      b.###.b     ",
        " gg   b.....b  gg ",
        " gg   b.###.b  gg ",
        "      b.###.b     ",
        " gg   b.....b  gg ",
        " gg   b.###.b  gg ",
        "      b.###.b     ",
        " gg   b.....b  gg ",
        " gg   b.###.b  gg ",
        "      b.###.b     ",
        "      b.....b     ",
        "      bbbbbbb     ",
        "                  ",
        "                  ",
    ],
    32790: [  # image tool: a picture inside a dotted frame
        "                  ",
        " # # # # # # # #  ",
        "                  ",
        " #  cccccccccc #  ",
        "    ccccccyycc    ",
        " #  ccccccyycc #  ",
        "    cccGcccccc    ",
        " #  ccGGGccccc #  ",
        "    cGGGGGcGcc    ",
        " #  GGGGGGGGGG #  ",
        "    GGGGGGGGGG    ",
        " #             #  ",
        "                  ",
        " # # # # # # # #  ",
        "                  ",
        "                  ",
        "                  ",
    ],
    57634: [  # copy: two sheets
        "                  ",
        " #######          ",
        " #.....##         ",
        " #.###.#.#        ",
        " #.....####       ",
        " #.####.#######   ",
        " #.....##.....##  ",
        " #.###.##.###.#.# ",
        " #.....##.....####",
        " #.####.#.####...#",
        " #......#.......g#",
        " ########.####..g#",
        "        #.......g#",
        "        #.#####.g#",
        "        #.......g#",
        "        ##########",
        "                  ",
    ],
    32860: [  # recognition: a picture turned into lines of text
        "                  ",
        " ######           ",
        " #cccy#   ########",
        " #cccc#   #......#",
        " #cGcc#   #.####.#",
        " #GGGG#   #......#",
        " ######   #.####.#",
        "     oo   #......#",
        "      oo  #.###..#",
        "  oooooooo#......#",
        "      oo  #.####.#",
        "     oo   #......#",
        "          #.##...#",
        "          #......#",
        "          ########",
        "                  ",
        "                  ",
    ],
    32792: [  # previous view: an arrow bending back
        "                  ",
        "                  ",
        "     #            ",
        "    #b#           ",
        "   #bb#######     ",
        "  #bbbbbbbbbb##   ",
        " #bbbbbbbbbbbbb#  ",
        "  #bbb#######bbb# ",
        "   #bb#      #bb# ",
        "    #b#      #bb# ",
        "     #       #bb# ",
        "            #bbb# ",
        "          ##bbb#  ",
        "          #bbb#   ",
        "          ####    ",
        "                  ",
        "                  ",
    ],
    32791: [  # next view: an arrow bending forward
        "                  ",
        "                  ",
        "            #     ",
        "           #b#    ",
        "     #######bb#   ",
        "   ##bbbbbbbbbb#  ",
        "  #bbbbbbbbbbbbb# ",
        " #bbb#######bbb#  ",
        " #bb#      #bb#   ",
        " #bb#      #b#    ",
        " #bb#       #     ",
        " #bbb#            ",
        "  #bbb##          ",
        "   #bbb#          ",
        "    ####          ",
        "                  ",
        "                  ",
    ],
    57636: [  # find: binoculars
        "                  ",
        "                  ",
        "   ###     ###    ",
        "   #g#     #g#    ",
        "  #ggg#   #ggg#   ",
        "  #ggg#####ggg#   ",
        " #ggggg#g#ggggg#  ",
        " #ggggg#g#ggggg#  ",
        " #ggggg###ggggg#  ",
        " #ggggg# #ggggg#  ",
        " #ccccc# #ccccc#  ",
        " #ccccc# #ccccc#  ",
        " #ccccc# #ccccc#  ",
        "  #####   #####   ",
        "                  ",
        "                  ",
        "                  ",
    ],
    32801: [  # find next: binoculars and an arrow
        "                  ",
        "   ###     ###    ",
        "   #g#     #g#    ",
        "  #ggg#####ggg#   ",
        " #ggggg#g#ggggg#  ",
        " #ggggg###ggggg#  ",
        " #ggggg# #ggggg#  ",
        " #ccccc# #ccccc#  ",
        " #ccccc# #ccccc#  ",
        "  #####   #####   ",
        "             #    ",
        "     ########G#   ",
        "     #GGGGGGGGG#  ",
        "     ########G#   ",
        "             #    ",
        "                  ",
        "                  ",
    ],
}


TOOLBARS = {
    128: ((18, 17), [32797, 0, 57601, 57607, 0, 32774, 32805, 0, 32785, 32788, 32789, 32787, 32799, 32790,
                      57634, 32860, 32802, 0, 32793, 32794, 32795, 32796, 0, 32792, 32791, 0, 32781, 32782,
                      32783, 57636, 32801, 0, 57668, 57670, 57664]),
    135: ((18, 17), [32807, 32808, 57650, 0, 57651, 57652, 32813, 32771, 32821, 32829, 32830, 32820]),
    151: ((13, 13), [32839, 32805, 0, 32793, 32794, 32840, 32795, 32796, 32842, 32841]),
}


def toolbar_strip(size, ids):
    w, h = size
    images = [i for i in ids if i]
    pic = Picture(w * len(images), h, FACE)
    for n, cid in enumerate(images):
        x0 = n * w
        if cid in PICTOGRAMS and (w, h) == (18, 17):
            for y, row in enumerate(PICTOGRAMS[cid]):
                assert len(row) == w, (cid, y)
                for x, ch in enumerate(row):
                    if ch != ' ':
                        pic.set(x0 + x, y, PALETTE[ch])
            continue
        label, colour = GLYPHS.get(cid, ('?', (0, 0, 0)))
        pic.rect(x0 + 2, 1, x0 + w - 2, h - 1, (255, 255, 255))
        pic.rect(x0 + 3, 2, x0 + w - 3, h - 2, colour)
        scale = 2 if h >= 15 else 1
        tw, th = 3 * scale, 5 * scale
        pic.text(x0 + (w - tw) // 2, (h - th) // 2, label, (255, 255, 255), scale)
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


def icon(letter, colour):
    """A 32x32 and a 16x16 32-bit icon."""
    entries, blobs = [], []
    for size in (32, 16):
        pic = Picture(size, size, (255, 255, 255))
        pic.rect(1, 1, size - 1, size - 1, colour)
        scale = size // 8
        pic.text((size - 3 * scale) // 2, (size - 5 * scale) // 2, letter, (255, 255, 255), scale)
        xor = bytearray()
        for y in range(size - 1, -1, -1):
            for x in range(size):
                r, g, b = pic.px[y][x]
                alpha = 0 if (x in (0, size - 1) or y in (0, size - 1)) else 255
                xor += bytes((b, g, r, alpha))
        mask_row = ((size + 31) // 32) * 4
        mask = bytes(mask_row * size)
        info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        blob = info + xor + mask
        entries.append((size, blob))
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


def main():
    for tid, (size, ids) in TOOLBARS.items():
        write('toolbar%d.bmp' % tid, bmp8(toolbar_strip(size, ids)))
    with open(os.path.join(HERE, 'toolbars.rc'), 'w') as f:
        f.write('// Toolbar layouts: version, image width, image height, count, command ids.\n')
        f.write(toolbar_rc())
    write('catalog149.bmp', bmp8(catalog_buttons()))
    write('catalog208.bmp', bmp8(catalog_tree_images()))
    write('splash.bmp', bmp8(splash()))
    write('about.bmp', bmp24(about()))
    write('Lumiread.ico', icon('L', (20, 60, 160)))
    for rid, letter, colour in ((129, 'W', (0, 110, 60)), (130, 'P', (170, 20, 20)), (131, 'T', (0, 90, 140)),
                                (132, 'V', (140, 40, 120)), (133, 'H', (160, 100, 0)), (134, 'Z', (70, 70, 70))):
        write('doc%d.ico' % rid, icon(letter, colour))
    write('zoomin.cur', cursor(magnifier('+'), (4, 4)))
    write('zoomout.cur', cursor(magnifier('-'), (4, 4)))
    write('zoomlimit.cur', cursor(magnifier('x'), (4, 4)))
    write('handopen.cur', cursor(HAND_OPEN, (8, 8)))
    write('handclosed.cur', cursor(HAND_CLOSED, (6, 5)))
    write('text.cur', cursor(IBEAM, (2, 6)))
    write('column.cur', cursor(COLUMN, (2, 6)))
    write('image.cur', cursor(CROSS, (4, 4)))
    write('scale.dlginit', dlginit([(1015, s) for s in
                                    ("适合窗口", "实际大小", "适合宽度", "400", "200", "150", "125", "100", "75",
                                     "50", "25")]))
    write('general.dlginit', dlginit([(1012, s) for s in
                                      ("300", "200", "150", "125", "100", "75", "50", "25", "适合窗口", "实际大小",
                                       "适合宽度")]))
    write('network.dlginit', dlginit([(1018, "HTTP"), (1018, "HFTP")]))


if __name__ == '__main__':
    main()
