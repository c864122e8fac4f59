#!/usr/bin/env python3
"""Writes the image test files into the folder given as the only argument.

Python writes TIFF and BMP files tag by tag (including damaged ones);
libtiff's tiffcp makes byte-order twins; ImageMagick writes BMP files and,
for every picture that should load, the expected pixels as top-down 8-bit
R, G, B rows in <name>.rgb.
"""
import os
import struct
import subprocess
import sys

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)


def path(name):
    return os.path.join(OUT, name)


def pattern(width, height, bits, seed=7):
    """Packed rows (top first) with a varied pixel pattern."""
    rows = []
    for y in range(height):
        values = [((x * 5 + y * 3 + seed) * (x + 1) ^ (y * 7)) % (1 << bits)
                  for x in range(width)]
        row = bytearray()
        acc, nbits = 0, 0
        for v in values:
            acc = (acc << bits) | v
            nbits += bits
            while nbits >= 8:
                row.append((acc >> (nbits - 8)) & 0xFF)
                nbits -= 8
        if nbits:
            row.append((acc << (8 - nbits)) & 0xFF)
        rows.append(bytes(row))
    return rows


def rgb_rows(width, height):
    return [bytes(((x * 40 + y * 9) % 256, (y * 50 + 3) % 256, (x * y * 17 + 80) % 256)[c]
                  for x in range(width) for c in range(3)) for y in range(height)]


def write_tiff(name, width, height, bits, photometric, rows, big=False, colormap=None,
               strips=None, strip_type=4, res=((300, 1), (300, 1)), unit=2,
               samples=1, extra_entries=(), cut=None):
    """An uncompressed TIFF; strips lists the rows per strip (one strip when
    None); strip_type 3 stores the offsets as SHORT."""
    e = '>' if big else '<'
    data = b''.join(rows)
    row_len = len(rows[0]) if rows else 0
    header_len = 8
    blob = bytearray()
    pixel_at = header_len
    blob += data
    strips = strips or [height]
    offsets, counts, at = [], [], pixel_at
    for n in strips:
        offsets.append(at)
        counts.append(n * row_len)
        at += n * row_len
    extras = bytearray()
    extra_base = header_len + len(blob)

    def put_extra(raw):
        nonlocal extras
        off = extra_base + len(extras)
        extras += raw
        if len(extras) % 2:
            extras += b'\0'
        return off

    def entry(tag, typ, values):
        size = {1: 1, 2: 1, 3: 2, 4: 4, 5: 8}.get(typ, 1)
        fmt = {1: 'B', 3: 'H', 4: 'I'}.get(typ)
        if typ == 5:
            raw = b''.join(struct.pack(e + 'II', n, d) for n, d in values)
        elif fmt:
            raw = b''.join(struct.pack(e + fmt, v) for v in values)
        else:
            raw = bytes(values)
        if len(raw) <= 4:
            field = raw.ljust(4, b'\0')
        else:
            field = struct.pack(e + 'I', put_extra(raw))
        return (tag, typ, len(values), field)

    entries = [
        entry(256, 3, [width]),
        entry(257, 3, [height]),
        entry(258, 3, [bits] * samples),
        entry(259, 3, [1]),
        entry(262, 3, [photometric]),
        entry(273, strip_type, offsets),
        entry(277, 3, [samples]),
        entry(278, 3, [strips[0]]),
        entry(279, 4, counts),
        entry(282, 5, [res[0]]),
        entry(283, 5, [res[1]]),
        entry(296, 3, [unit]),
    ]
    if colormap is not None:
        entries.append(entry(320, 3, colormap))
    entries += [entry(*x) for x in extra_entries]
    entries.sort(key=lambda x: x[0])
    ifd_at = extra_base + len(extras)
    ifd = struct.pack(e + 'H', len(entries))
    for tag, typ, count, field in entries:
        ifd += struct.pack(e + 'HHI', tag, typ, count) + field
    ifd += struct.pack(e + 'I', 0)
    head = (b'MM' if big else b'II') + struct.pack(e + 'HI', 42, ifd_at)
    out = head + bytes(blob) + bytes(extras) + ifd
    if cut is not None:
        out = out[:cut]
    with open(path(name), 'wb') as f:
        f.write(out)


def write_bmp(name, width, height, bits, rows, palette, core=False, compression=0,
              top_down=False, clr_used=0, type_=b'BM', header_size=None, cut=None):
    """rows are top first; palette entries (b, g, r)."""
    stride = (width * bits + 31) // 32 * 4
    pixels = b''.join(r.ljust(stride, b'\0') for r in (rows if top_down else rows[::-1]))
    if core:
        header = struct.pack('<IHHHH', 12, width, height, 1, bits)
        table = b''.join(bytes(p) for p in palette)
    else:
        header = struct.pack('<IiiHHIIiiII', header_size or 40, width,
                             -height if top_down else height, 1, bits, compression,
                             0, 11811, 11811, clr_used, 0)
        if header_size and header_size > 40:
            header += b'\0' * (header_size - 40)
        table = b''.join(bytes(p) + b'\0' for p in palette)
    offset = 14 + len(header) + len(table)
    body = header + table + pixels
    out = type_ + struct.pack('<IHHI', 14 + len(body), 0, 0, offset) + body
    if cut is not None:
        out = out[:cut]
    with open(path(name), 'wb') as f:
        f.write(out)


def expect_rgb(name):
    subprocess.run(['convert', path(name), '-depth', '8', 'rgb:' + path(name + '.rgb')],
                   check=True)


def greymap(bits):
    n = 1 << bits
    return [(i * 4111) % 65536 for i in range(n)] + \
           [(i * 9973 + 300) % 65536 for i in range(n)] + \
           [(65535 - i * 257) % 65536 for i in range(n)]


# Pictures that load: (name, width, height, bits, photometric, options).
good = [
    ('bi_pm0', 37, 11, 1, 0, {}),
    ('bi_pm1', 20, 9, 1, 1, {}),
    ('grey8_pm1', 13, 6, 8, 1, {}),
    ('grey8_pm0', 13, 6, 8, 0, {}),
    ('grey4_pm1', 9, 5, 4, 1, {}),
    ('pal8', 11, 7, 8, 3, {'colormap': greymap(8)}),
    ('pal4', 7, 4, 4, 3, {'colormap': greymap(4)}),
    ('rgb3', 3, 4, 8, 2, {'samples': 3}),
    ('short_strips', 17, 6, 8, 1, {'strips': [2, 2, 2], 'strip_type': 3}),
    ('short_pair', 17, 6, 8, 1, {'strips': [3, 3], 'strip_type': 3}),
    ('long_strips', 17, 6, 8, 1, {'strips': [2, 2, 2], 'strip_type': 4}),
]
for name, w, h, bits, pm, opts in good:
    rows = rgb_rows(w, h) if pm == 2 else pattern(w, h, bits)
    for big in (False, True):
        fname = '%s_%s.tif' % (name, 'be' if big else 'le')
        write_tiff(fname, w, h, bits, pm, rows, big=big, **opts)
        expect_rgb(fname)

# Byte-order twins written by libtiff itself, one strip each.
for name in ('bi_pm0_le', 'grey8_pm1_le', 'pal8_le', 'rgb3_le'):
    for flag, suffix in (('-B', 'tcB'), ('-L', 'tcL')):
        fname = '%s_%s.tif' % (name, suffix)
        subprocess.run(['tiffcp', '-c', 'none', '-r', '1000', flag, path(name + '.tif'),
                        path(fname)], check=True)
        expect_rgb(fname)

# TIFF files written by ImageMagick.
for name, args in (('im_grey8.tif', ['-size', '23x9', 'gradient:white-black', '-depth', '8',
                                     '-type', 'grayscale']),
                   ('im_bi.tif', ['-size', '23x9', 'pattern:checkerboard', '-monochrome',
                                  '-depth', '1']),
                   ('im_rgb.tif', ['-size', '7x5', 'gradient:red-blue', '-type', 'truecolor',
                                   '-depth', '8'])):
    subprocess.run(['convert'] + args + ['-compress', 'none', path(name)], check=True)
    expect_rgb(name)

# Resolutions: (name, rationals, unit).
write_tiff('res_cm.tif', 8, 2, 8, 1, pattern(8, 2, 8), res=((118, 1), (236, 2)), unit=3)
write_tiff('res_half.tif', 8, 2, 8, 1, pattern(8, 2, 8), res=((600, 2), (300, 1)), unit=2)
write_tiff('res_zero_den.tif', 8, 2, 8, 1, pattern(8, 2, 8), res=((300, 0), (300, 1)))

# Damaged or unsupported TIFF files.
write_tiff('bad_strip_outside.tif', 8, 4, 8, 1, pattern(8, 4, 8),
           extra_entries=[(273, 4, [100000])])
write_tiff('bad_truncated.tif', 40, 30, 8, 1, pattern(40, 30, 8), cut=300)
write_tiff('bad_header_only.tif', 40, 30, 8, 1, pattern(40, 30, 8), cut=6)
write_tiff('bad_huge.tif', 4, 2, 8, 1, pattern(4, 2, 8),
           extra_entries=[(256, 3, [65535]), (257, 3, [65535])])
write_tiff('bad_zero_width.tif', 4, 2, 8, 1, pattern(4, 2, 8),
           extra_entries=[(256, 3, [0])])
write_tiff('bad_bits16.tif', 4, 2, 16, 1, pattern(4, 2, 16))
write_tiff('bad_bits2.tif', 8, 2, 2, 1, pattern(8, 2, 2))
write_tiff('bad_colormap_outside.tif', 4, 2, 8, 3, pattern(4, 2, 8),
           extra_entries=[(320, 4, [0x7FFFFFF0])])
write_tiff('bad_strip_type.tif', 4, 2, 8, 1, pattern(4, 2, 8),
           extra_entries=[(273, 7, [8, 0, 0, 0])])
with open(path('bad_ifd_outside.tif'), 'wb') as f:
    f.write(b'II*\0' + struct.pack('<I', 0x7FFFFFFF) + b'\0' * 16)
with open(path('bad_entries_outside.tif'), 'wb') as f:
    f.write(b'MM\0*' + struct.pack('>IH', 8, 5000) + b'\0' * 20)
open(path('bad_empty.tif'), 'wb').close()

# BMP files from ImageMagick (8-bit palette, 24-bit, bilevel).
for name, args in (('im_bi.bmp', ['-size', '21x9', 'pattern:checkerboard',
                                  '-type', 'bilevel']),
                   ('im_pal.bmp', ['-size', '15x6', 'plasma:red-blue', '-colors', '40',
                                   '-type', 'palette']),
                   ('im_rgb.bmp', ['-size', '7x5', 'gradient:red-blue',
                                   '-type', 'truecolor'])):
    subprocess.run(['convert'] + args + ['-compress', 'none', 'BMP3:' + path(name)],
                   check=True)
    expect_rgb(name)
# ImageMagick's run-length coded BMP, which the loader refuses.
subprocess.run(['convert', '-size', '15x6', 'plasma:red-blue', '-colors', '40', '-type',
                'palette', '-compress', 'rle', 'BMP3:' + path('bad_im_rle.bmp')], check=True)

# BMP files written here: bilevel with entry 0 black, 4 bits, core header.
write_bmp('bi_black0.bmp', 19, 5, 1, pattern(19, 5, 1), [(0, 0, 0), (255, 255, 255)])
write_bmp('four.bmp', 9, 4, 4, pattern(9, 4, 4),
          [(i * 16, 255 - i * 16, i * 8) for i in range(16)])
write_bmp('core.bmp', 10, 3, 8, pattern(10, 3, 8), [(i, 255 - i, i // 2) for i in range(256)],
          core=True)
for name in ('bi_black0.bmp', 'four.bmp', 'core.bmp'):
    expect_rgb(name)
# The same name with the extension the loader also reads as BMP.
with open(path('four.bmp'), 'rb') as src, open(path('four.hai'), 'wb') as dst:
    dst.write(src.read())

# Damaged or refused BMP files.
bi_rows, bi_pal = pattern(16, 4, 1), [(255, 255, 255), (0, 0, 0)]
write_bmp('bad_rle.bmp', 16, 4, 8, pattern(16, 4, 8), [(i, i, i) for i in range(256)],
          compression=1)
write_bmp('bad_top_down.bmp', 16, 4, 1, bi_rows, bi_pal, top_down=True)
write_bmp('bad_bits32.bmp', 4, 2, 32, pattern(4, 2, 32), [])
write_bmp('bad_bits2.bmp', 16, 2, 2, pattern(16, 2, 2), bi_pal * 2)
write_bmp('bad_v4_header.bmp', 16, 4, 1, bi_rows, bi_pal, header_size=108)
write_bmp('bad_rows_cut.bmp', 16, 40, 1, pattern(16, 40, 1), bi_pal, cut=100)
write_bmp('bad_palette_cut.bmp', 16, 4, 8, pattern(16, 4, 8), [(i, i, i) for i in range(256)],
          cut=400)
write_bmp('bad_clr_used.bmp', 16, 4, 8, pattern(16, 4, 8), [(0, 0, 0)] * 4, clr_used=100000)
write_bmp('bad_zero_width.bmp', 0, 4, 1, [b''] * 4, bi_pal)
write_bmp('bad_type.bmp', 16, 4, 1, bi_rows, bi_pal, type_=b'BA')
write_bmp('bad_short.bmp', 16, 4, 1, bi_rows, bi_pal, cut=13)
with open(path('bad_huge.bmp'), 'wb') as f:
    body = struct.pack('<IiiHHIIiiII', 40, 0x7FFFFFFF, 0x7FFFFFFF, 1, 24, 0, 0, 0, 0, 0, 0)
    f.write(b'BM' + struct.pack('<IHHI', 14 + len(body), 0, 0, 54) + body)

# Scanned pages for the page-image container, drawn by ImageMagick as bars
# of at least two pixels each way (which despeckling leaves alone); the
# page number comes from the text after the first dot of each name.
def draw_page(width, height, seed):
    shapes = []
    for n in range(12):
        x = (seed * 37 + n * 53) % max(width - 40, 1)
        y = (seed * 17 + n * 29) % max(height - 30, 1)
        shapes += ['-draw', 'rectangle %d,%d %d,%d' % (x, y, x + 3 + n % 20, y + 2 + n % 7)]
        shapes += ['-draw', 'rectangle %d,%d %d,%d' % (x + 5, y + 12, x + 7, y + 28)]
    return ['-size', '%dx%d' % (width, height), 'xc:white', '-fill', 'black'] + shapes


for name, width, height, seed in (('zdy_text.001.bmp', 301, 211, 1),
                                  ('zdy_text.A01.tif', 256, 177, 2),
                                  ('zdy_a4.002.tif', 2480, 3508, 3),
                                  ('zdy_short.5', 64, 40, 4)):
    if name.endswith('.bmp'):
        target = 'BMP3:' + path(name)
    else:
        target = 'TIFF:' + path(name)
    subprocess.run(['convert'] + draw_page(width, height, seed) +
                   ['-monochrome', '-depth', '1', '-compress', 'none', target], check=True)
    if not name.endswith('.bmp'):
        # One strip, as the TIFF reader wants it.
        subprocess.run(['tiffcp', '-c', 'none', '-r', '100000', path(name), path(name + '.one')],
                       check=True)
        os.replace(path(name + '.one'), path(name))
    if width * height < 10 ** 6:
        expect_rgb(name)
subprocess.run(['convert', '-size', '97x61', 'gradient:white-black', '-depth', '8', '-type',
                'grayscale', '-compress', 'none', 'TIFF:' + path('zdy_grey.003.tif')], check=True)
write_bmp('zdy_grey.004.bmp', 50, 33, 8, pattern(50, 33, 8), [(i, i, i) for i in range(256)])
for name in ('zdy_grey.003.tif', 'zdy_grey.004.bmp'):
    expect_rgb(name)
# A colour picture for JPEG compression.
subprocess.run(['convert', '-size', '120x80', 'gradient:gold-navy', '-type', 'truecolor',
                '-compress', 'none', 'BMP3:' + path('photo.bmp')], check=True)
expect_rgb('photo.bmp')
# Pages the container refuses: noise whose stream outgrows its rows, and colour.
subprocess.run(['convert', '-size', '200x120', 'xc:', '+noise', 'Random', '-colorspace', 'gray',
                '-threshold', '50%', '-type', 'bilevel', '-compress', 'none',
                'BMP3:' + path('zdy_noise.007.bmp')], check=True)
subprocess.run(['convert', '-size', '20x10', 'gradient:red-blue', '-type', 'truecolor',
                '-compress', 'none', 'BMP3:' + path('zdy_rgb.008.bmp')], check=True)

with open(path('stamp'), 'w') as f:
    f.write('done\n')
