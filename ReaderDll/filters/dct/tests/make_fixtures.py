#!/usr/bin/env python3
"""Builds the JPEG fixtures and their reference decodings.

Usage: make_fixtures.py OUTDIR

Each case NAME gets NAME.jpg and NAME.ref: the reference samples as raw
interleaved bytes, row by row, after a one-line text header
"width height components". Colour and grey images come from
djpeg -dct int -nosmooth; the four-component images from the same library
through its TurboJPEG interface (djpeg writes no raw CMYK).
"""
import ctypes
import os
import subprocess
import sys

W, H = 61, 45  # odd sizes leave partial MCUs on both edges


def picture():
    """A deterministic RGB picture: gradients, hard edges and noise."""
    seed = 12345
    out = bytearray()
    for y in range(H):
        for x in range(W):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            noise = (seed >> 16) % 24
            r = (x * 255 // (W - 1) + noise) & 0xFF
            g = (y * 255 // (H - 1)) if (x // 9 + y // 7) % 2 else 40 + noise
            b = 230 if (x - 30) ** 2 + (y - 22) ** 2 < 150 else (x * y) & 0xFF
            out += bytes((r, g, b))
    return bytes(out)


def read_pnm(data):
    """(width, height, components, samples) of a binary P5/P6 file."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    comps = 3 if fields[0] == b"P6" else 1
    return int(fields[1]), int(fields[2]), comps, data[pos + 1:]


def write_case(outdir, name, jpeg, width, height, comps, samples):
    with open(os.path.join(outdir, name + ".jpg"), "wb") as f:
        f.write(jpeg)
    with open(os.path.join(outdir, name + ".ref"), "wb") as f:
        f.write(b"%d %d %d\n" % (width, height, comps))
        f.write(samples)


def cjpeg_case(outdir, name, ppm, args):
    jpeg = subprocess.run(["cjpeg"] + args, input=ppm, check=True,
                          capture_output=True).stdout
    pnm = subprocess.run(["djpeg", "-dct", "int", "-nosmooth", "-pnm"],
                         input=jpeg, check=True, capture_output=True).stdout
    write_case(outdir, name, jpeg, *read_pnm(pnm))


def turbojpeg():
    tj = ctypes.CDLL("libturbojpeg.so.0")
    tj.tjInitCompress.restype = ctypes.c_void_p
    tj.tjInitDecompress.restype = ctypes.c_void_p
    return tj


TJPF_CMYK = 11
TJSAMP_420, TJSAMP_444 = 2, 0
TJFLAG_FASTUPSAMPLE = 256


def ycck_case(outdir, name, rgb, subsamp):
    """A four-component Adobe (YCCK) image and its raw CMYK decoding."""
    cmyk = bytearray()
    for i in range(0, len(rgb), 3):
        r, g, b = rgb[i:i + 3]
        k = 255 - max(r, g, b)
        cmyk += bytes((255 - r - k, 255 - g - k, 255 - b - k, k)) if k < 255 \
            else bytes((0, 0, 0, 255))
    tj = turbojpeg()
    handle = ctypes.c_void_p(tj.tjInitCompress())
    buf = ctypes.POINTER(ctypes.c_ubyte)()
    size = ctypes.c_ulong(0)
    src = (ctypes.c_ubyte * len(cmyk)).from_buffer(cmyk)
    if tj.tjCompress2(handle, src, W, 0, H, TJPF_CMYK, ctypes.byref(buf),
                      ctypes.byref(size), subsamp, 90, 0):
        sys.exit("tjCompress2 failed")
    jpeg = ctypes.string_at(buf, size.value)
    tj.tjFree(buf)
    tj.tjDestroy(handle)
    write_case(outdir, name, jpeg, W, H, 4, tj_decode(jpeg, 4, TJPF_CMYK))


def tj_decode(jpeg, comps, pixel_format):
    tj = turbojpeg()
    handle = ctypes.c_void_p(tj.tjInitDecompress())
    out = (ctypes.c_ubyte * (W * H * comps))()
    if tj.tjDecompress2(handle, jpeg, len(jpeg), out, W, 0, H, pixel_format,
                        TJFLAG_FASTUPSAMPLE):
        sys.exit("tjDecompress2 failed")
    tj.tjDestroy(handle)
    return bytes(out)


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    rgb = picture()
    ppm = b"P6\n%d %d\n255\n" % (W, H) + rgb
    cases = {
        "grey": ["-grayscale"],
        "s444": ["-sample", "1x1"],
        "s422": ["-sample", "2x1"],
        "s420": ["-sample", "2x2"],
        "s440": ["-sample", "1x2"],
        "restart1": ["-sample", "2x2", "-restart", "1B"],
        "restart3": ["-sample", "1x1", "-restart", "3B"],
        "restartrow": ["-grayscale", "-restart", "1"],
        "rgbids": ["-rgb"],
        "q100": ["-sample", "2x2", "-quality", "100"],
        "q5": ["-sample", "2x1", "-quality", "5", "-baseline"],
        "optimized": ["-sample", "2x2", "-optimize", "-restart", "2B"],
    }
    for name, args in cases.items():
        cjpeg_case(outdir, name, ppm, args)
    narrow = b"".join(rgb[y * W * 3:y * W * 3 + 30] for y in range(20))
    cjpeg_case(outdir, "grey10", b"P6\n10 20\n255\n" + narrow, ["-grayscale"])
    ycck_case(outdir, "ycck444", rgb, TJSAMP_444)
    ycck_case(outdir, "ycck420", rgb, TJSAMP_420)
    jpeg = subprocess.run(["cjpeg", "-progressive"], input=ppm, check=True,
                          capture_output=True).stdout
    with open(os.path.join(outdir, "progressive.jpg"), "wb") as f:
        f.write(jpeg)


if __name__ == "__main__":
    main()
