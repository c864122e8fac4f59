#!/usr/bin/env python3
"""Writes the sample WQB document that the viewer opens.

Usage: make_sample.py [--pages N] <out.wqb> <work folder> [cjpeg]

Version 400, document type 2 (typeset pages), an A4 page, a two-level
catalogue and four pages of GB2312 text. Page 2 carries a colour JPEG
picture made by cjpeg from a PPM written into the work folder; without
cjpeg (or when it fails) the document is written without the picture.
With --pages N the four pages repeat to N pages (for the benchmarks).
All numbers little-endian.
"""
import os
import struct
import subprocess
import sys

VERSION = 400
DOC_TYPE = 2
# A4 in page units of 1/742 inch.
PAGE_WIDTH = 6134
PAGE_HEIGHT = 8676
LEFT = 742
RIGHT = PAGE_WIDTH - 742

# First family's magic and version text of the 64-byte page-file head.
HEAD_MAGIC = b"\xB1\xB1\xB4\xF3\xB6\xFE\xC9\xA8" b"1.0\0"

# Type sizes by type-size code, page units.
TYPE_SIZES = [54, 62, 72, 82, 92, 108, 124, 144, 162, 186, 216,
              246, 282, 324, 370, 432, 494, 576, 648, 740, 864, 988]

# (font number, type-size code) of each kind of line.
TITLE = (2, 12)
HEADING = (2, 10)
BODY = (0, 7)
SMALL = (0, 5)

# The picture: pixels, and its place on the page in page units.
PICTURE_WIDTH, PICTURE_HEIGHT = 240, 160
PICTURE_NAME = "FIG1.JPG"
PICTURE_PAGE = 2  # 1-based
TYPE_JPEG = 1

# Pages: (title, title kind, body lines, caption or None, footer). The
# page that holds the picture carries a caption under it.
PAGES = [
    ("数字文献阅读样张", TITLE,
     ["第一章 总说",
      "本样张由构建过程生成 供阅读器打开检验",
      "全文采用国家标准汉字编码 每页含标题与正文",
      "版面单位为七百四十二分之一英寸",
      "页面大小与常见办公纸张相同"],
     None, "第一页"),
    ("第二章 图文", HEADING,
     ["本页正文之下有一幅彩色图片",
      "图片以压缩格式存放在本页命令之后",
      "阅读器解码后按版面位置画出"],
     "图一 彩色条纹", "第二页"),
    ("图文续篇", HEADING,
     ["目录分为两级 章为一级 节为二级",
      "每个目录项记有标题与页码",
      "点击目录即可跳到对应页面"],
     None, "第三页"),
    ("第三章 版式", HEADING,
     ["标题使用黑体大字 正文使用宋体",
      "标题之下画有一条横线",
      "页码写在页面底部正中"],
     None, "第四页"),
]

# Catalogue: (title, 1-based page, level).
CATALOGUE = [
    ("第一章 总说", 1, 1),
    ("样张来源", 1, 2),
    ("第二章 图文", 2, 1),
    ("图文续篇", 3, 2),
    ("第三章 版式", 4, 1),
    ("字号与线条", 4, 2),
]


class PageStream:
    """The 16-bit command words of one page."""

    def __init__(self):
        self.words = []

    def font(self, kind):
        number, size = kind
        self.words += [0x8002, (number << 10) | (size << 5) | size]

    def text(self, kind, x, y, text):
        """A line of text from (x, y), top-left of the first cell; an
        ASCII space leaves one cell empty."""
        self.font(kind)
        self.words += [0x8001, y]
        pitch = TYPE_SIZES[kind[1]]
        for ch in text:
            if ch != " ":
                code = ch.encode("gb2312")
                self.words += [x, code[0] << 8 | code[1]]
            x += pitch

    def centred(self, kind, y, text):
        width = len(text) * TYPE_SIZES[kind[1]]
        self.text(kind, (PAGE_WIDTH - width) // 2, y, text)

    def rule(self, x1, y, x2):
        self.words += [0x8006, 0, x1, y, x2, y]

    def picture(self, x, y, width, height, name):
        slots = [ord(c) for c in name] + [0] * (8 - len(name))
        self.words += [0x800A, 1, x, y, width, height] + slots

    def end(self):
        self.words += [0x8004, 0]

    def bytes(self):
        return struct.pack("<%dH" % len(self.words), *self.words)


def picture_rect():
    """Left, top, width, height in page units: the picture at 150 dots
    per inch, below the body text of its page."""
    width = PICTURE_WIDTH * 742 // 150
    height = PICTURE_HEIGHT * 742 // 150
    return (PAGE_WIDTH - width) // 2, 3600, width, height


def page_stream(number, with_picture):
    title, kind, body, caption, footer = PAGES[number - 1]
    s = PageStream()
    y = 900
    s.centred(kind, y, title)
    y += TYPE_SIZES[kind[1]] + 120
    s.rule(LEFT, y, RIGHT)
    y += 250
    for line in body:
        s.text(BODY, LEFT, y, line)
        y += TYPE_SIZES[BODY[1]] * 2
    if with_picture and caption:
        x, top, width, height = picture_rect()
        s.picture(x, top, width, height, PICTURE_NAME)
        s.centred(SMALL, top + height + 100, caption)
    s.centred(SMALL, PAGE_HEIGHT - 700, footer)
    s.end()
    return s.bytes()


def ppm():
    """Six colour bars over a grey ramp."""
    bars = [(230, 30, 30), (240, 220, 40), (40, 180, 60),
            (40, 200, 220), (40, 60, 200), (200, 50, 190)]
    rows = []
    for y in range(PICTURE_HEIGHT):
        row = bytearray()
        for x in range(PICTURE_WIDTH):
            if y < PICTURE_HEIGHT * 2 // 3:
                row += bytes(bars[x * len(bars) // PICTURE_WIDTH])
            else:
                g = x * 255 // (PICTURE_WIDTH - 1)
                row += bytes((g, g, g))
        rows.append(bytes(row))
    return b"P6\n%d %d\n255\n" % (PICTURE_WIDTH, PICTURE_HEIGHT) + b"".join(rows)


def make_jpeg(work, cjpeg):
    """The picture's JPEG stream, or None without cjpeg."""
    if not cjpeg:
        return None
    source = os.path.join(work, "sample-picture.ppm")
    target = os.path.join(work, "sample-picture.jpg")
    with open(source, "wb") as f:
        f.write(ppm())
    try:
        subprocess.run([cjpeg, "-quality", "90", "-outfile", target, source], check=True)
        with open(target, "rb") as f:
            return f.read()
    except (OSError, subprocess.CalledProcessError) as e:
        print("make_sample: no picture (%s)" % e, file=sys.stderr)
        return None


def padded(text, size):
    data = text.encode("gb2312")
    if len(data) >= size:
        raise ValueError("text too long: %r" % text)
    return data + b"\0" * (size - len(data))


def catalogue():
    out = b"\0" * 128 + struct.pack("<i", len(CATALOGUE))
    for title, page, level in CATALOGUE:
        out += padded(title, 256) + b"\0" * 24 + padded(str(page), 24) + struct.pack("<i", level)
    return out


def document(jpeg, count):
    head = HEAD_MAGIC + struct.pack("<4H", 0, 0, PAGE_WIDTH, PAGE_HEIGHT) + b"\0" * 44
    assert len(head) == 64
    header = struct.pack("<4I", VERSION, 0, count, DOC_TYPE)
    front = header + head + catalogue()
    table_size = 20 * count
    pos = len(front) + table_size
    table = b""
    body = b""
    for number in range(1, count + 1):
        picture = jpeg if number == PICTURE_PAGE else None
        stream = page_stream((number - 1) % len(PAGES) + 1, picture is not None)
        body += stream
        pictures = 0
        if picture:
            # The record stands right behind the stream, the data behind it.
            data_at = pos + len(stream) + 12
            body += struct.pack("<3I", TYPE_JPEG, data_at, len(picture)) + picture
            pictures = 1
        table += struct.pack("<2I2H2I", pos, len(stream), pictures, 0, 0, 0)
        pos = len(front) + table_size + len(body)
    return front + table + body


def main():
    args = sys.argv[1:]
    count = len(PAGES)
    if args[:1] == ["--pages"] and len(args) > 1 and args[1].isdigit():
        count = int(args[1])
        args = args[2:]
    if len(args) not in (2, 3) or count < 1:
        sys.exit(__doc__)
    out, work = args[0], args[1]
    cjpeg = args[2] if len(args) == 3 else None
    os.makedirs(work, exist_ok=True)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    data = document(make_jpeg(work, cjpeg), count)
    with open(out + ".part", "wb") as f:
        f.write(data)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
