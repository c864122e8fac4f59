#!/usr/bin/env python3
"""Writes the three code tables of Hanconv into Hanconv/tables/.

  GbToBig5.inc   87 x 94 cells of 2 bytes: GB2312 A1A1..F7FE -> Big5
  Big5ToGb.inc   94 x 157 cells of 2 bytes: Big5 A140..FEFE -> GB2312
  GbToUtf16.inc  96 x 96 UTF-16 units: bytes A0A0..FFFF through code page 936

Needs: opencc, uconv (icu-devtools), x86_64-w64-mingw32-g++-posix and Wine
(through tools/wine-run). Run from anywhere: python3 Hanconv/gen/make_tables.py
"""

import os
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(HERE, "..", "tables")

sys.path.insert(0, os.path.join(ROOT, "tools"))
from windump import run_windows_program  # noqa: E402

BIG5_SPACE = b"\xa1\x40"
GB_SPACE = b"\xa1\xa1"

GB_LEADS = range(0xA1, 0xF8)
GB_TRAILS = range(0xA1, 0xFF)
BIG5_LEADS = range(0xA1, 0xFF)
BIG5_TRAILS = list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF))

# GB symbols that Big5 lacks, drawn with the nearest Big5 symbol.
LOOK_ALIKES = {
    "・": "‧", "≤": "≦", "≥": "≧", "‖": "∥", "∶": "︰", "≈": "≒",
    "∽": "∼", "―": "─", "〖": "【", "〗": "】", "［": "〔", "］": "〕",
    "∑": "Σ", "∏": "Π", "━": "═", "┃": "║", "⌒": "︵", "＇": "’",
    "｀": "‵", "＾": "︿",
}

# Cells fixed by hand where the outside data disagrees: (lead, trail) -> code.
GB_TO_BIG5_OVERRIDES = {}
BIG5_TO_GB_OVERRIDES = {}

# Pairs that must hold in the finished tables.
GB_TO_BIG5_EXAMPLES = {
    b"\xb9\xfa": b"\xb0\xea", b"\xb7\xa2": b"\xb5\x6f", b"\xca\xe9": b"\xae\xd1",
    b"\xb0\xae": b"\xb7\x52", b"\xa1\xa4": b"\xa1\x45", b"\xa1\xdc": b"\xa1\xd8",
    b"\xd6\xd0": b"\xa4\xa4", b"\xce\xc4": b"\xa4\xe5",
}
BIG5_TO_GB_EXAMPLES = {
    b"\xb0\xea": b"\xb9\xfa", b"\xaa\x46": b"\xb6\xab", b"\xa4\xba": b"\xc4\xda",
    b"\xa4\x40": b"\xd2\xbb",
}
UTF16_EXAMPLES = {
    (0xA1, 0xA1): 0x3000, (0xB0, 0xA1): 0x554A, (0xAA, 0xA1): 0xE000,
    (0xA2, 0xAB): 0xE766, (0xA2, 0xE3): 0xE76C, (0xA8, 0xBF): 0xE7C8,
    (0xD7, 0xFA): 0xE810, (0xF8, 0xA1): 0xE234, (0xA1, 0xFF): 0x003F,
    (0xFF, 0xA1): 0xF8F5, (0xFF, 0xFF): 0xF8F5,
}


def convert_each(command, chars):
    """Runs a converter over one character per line; returns char -> text."""
    text = "\n".join(chars) + "\n"
    out = subprocess.run(command, input=text, capture_output=True, text=True,
                         check=True).stdout.split("\n")
    return dict(zip(chars, out))


def is_private(ch):
    return 0xE000 <= ord(ch) <= 0xF8FF


def decode_pair(lead, trail, codec):
    """The character of a double-byte code, or None when undefined."""
    try:
        ch = bytes([lead, trail]).decode(codec)
    except UnicodeDecodeError:
        return None
    return None if len(ch) != 1 or is_private(ch) else ch


def encode_big5(ch):
    """Big5 as Python's cp950 has it, with the kana and Cyrillic of the
    common C6A1..C7FC extension (user glyphs under Windows code page 950)."""
    try:
        code = ch.encode("cp950")
    except UnicodeEncodeError:
        return None
    ok = len(code) == 2 and code[0] in BIG5_LEADS and not is_private(ch)
    return code if ok else None


def encode_gb(ch):
    try:
        code = ch.encode("gb2312")
    except UnicodeEncodeError:
        return None
    return code if len(code) == 2 else None


def full_width(ch):
    """NFKC form, with ASCII moved to its full-width form."""
    s = unicodedata.normalize("NFKC", ch)
    if len(s) == 1 and 0x21 <= ord(s) <= 0x7E:
        s = chr(ord(s) + 0xFEE0)
    return s


def first_code(candidates, encode):
    for cand in candidates:
        if len(cand) == 1:
            code = encode(cand)
            if code:
                return code
    return None


def gb_to_big5_table():
    gb = {(l, t): decode_pair(l, t, "gb2312") for l in GB_LEADS for t in GB_TRAILS}
    chars = sorted({c for c in gb.values() if c})
    s2tw = convert_each(["opencc", "-c", "s2tw"], chars)
    s2t = convert_each(["opencc", "-c", "s2t"], chars)
    icu = convert_each(["uconv", "-x", "Hans-Hant"], chars)
    table = {}
    for key, ch in gb.items():
        code = None
        if ch:
            code = first_code([s2tw[ch], s2t[ch], icu[ch], ch,
                               LOOK_ALIKES.get(ch, "")], encode_big5)
        table[key] = GB_TO_BIG5_OVERRIDES.get(key, code or BIG5_SPACE)
    return table


def big5_to_gb_table(forward):
    big5 = {(l, t): decode_pair(l, t, "cp950") for l in BIG5_LEADS for t in BIG5_TRAILS}
    chars = sorted({c for c in big5.values() if c})
    tw2s = convert_each(["opencc", "-c", "tw2s"], chars)
    t2s = convert_each(["opencc", "-c", "t2s"], chars)
    icu = convert_each(["uconv", "-x", "Hant-Hans"], chars)
    # The GB codes that the forward table sends onto each Big5 code.
    sources = {}
    for (l, t), code in sorted(forward.items()):
        if code != BIG5_SPACE:
            sources.setdefault(code, []).append(bytes([l, t]))
    table = {}
    for key, ch in big5.items():
        code = None
        if ch:
            onto = sources.get(bytes(key), [])
            simplified = [tw2s[ch], t2s[ch], icu[ch]]
            # The same character; else a simplified form that comes back to
            # this code; else any GB code that comes here; else any
            # simplified form; else a look-alike.
            code = (encode_gb(ch)
                    or first_code([c for c in simplified if encode_gb(c) in onto], encode_gb)
                    or (onto[0] if onto else None)
                    or first_code(simplified, encode_gb)
                    or first_code([full_width(ch)], encode_gb))
        table[key] = BIG5_TO_GB_OVERRIDES.get(key, code or GB_SPACE)
    return table


def utf16_table():
    """Runs the code page 936 dump under Wine: 96 rows of 96 hex units."""
    out = run_windows_program(os.path.join(HERE, "cp936dump.cpp"))
    rows = [[int(u, 16) for u in line.split()] for line in out.splitlines()]
    assert len(rows) == 96 and all(len(r) == 96 for r in rows), "short dump"
    return rows


def check(table, examples, name):
    for code, want in examples.items():
        got = table[tuple(code)]
        assert got == want, f"{name} {code.hex()}: {got.hex()} != {want.hex()}"


def write_bytes(path, title, table, leads, trails):
    lines = [f"// {title}", "// Generated by gen/make_tables.py; do not edit."]
    for lead in leads:
        lines.append(f"// lead 0x{lead:02X}")
        cells = [table[(lead, t)] for t in trails]
        for i in range(0, len(cells), 8):
            lines.append(" ".join(f"0x{c[0]:02X}, 0x{c[1]:02X}," for c in cells[i:i + 8]))
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def write_units(path, rows):
    lines = ["// UTF-16 units of byte pairs 0xA0A0..0xFFFF under code page 936.",
             "// Generated by gen/make_tables.py; do not edit."]
    for i, row in enumerate(rows):
        lines.append(f"// lead 0x{0xA0 + i:02X}")
        for j in range(0, len(row), 12):
            lines.append(" ".join(f"0x{u:04X}," for u in row[j:j + 12]))
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    forward = gb_to_big5_table()
    check(forward, GB_TO_BIG5_EXAMPLES, "GB->Big5")
    backward = big5_to_gb_table(forward)
    check(backward, BIG5_TO_GB_EXAMPLES, "Big5->GB")
    units = utf16_table()
    for (lead, trail), want in UTF16_EXAMPLES.items():
        got = units[lead - 0xA0][trail - 0xA0]
        assert got == want, f"cp936 {lead:02X}{trail:02X}: {got:04X} != {want:04X}"

    os.makedirs(OUT, exist_ok=True)
    write_bytes(os.path.join(OUT, "GbToBig5.inc"),
                "Big5 codes of GB2312 A1A1..F7FE, 94 cells per lead byte.",
                forward, GB_LEADS, GB_TRAILS)
    write_bytes(os.path.join(OUT, "Big5ToGb.inc"),
                "GB2312 codes of Big5 A140..FEFE, 157 cells per lead byte.",
                backward, BIG5_LEADS, BIG5_TRAILS)
    write_units(os.path.join(OUT, "GbToUtf16.inc"), units)
    print("GB->Big5 cells holding A1 40:",
          sum(c == BIG5_SPACE for c in forward.values()), "of", len(forward))
    print("Big5->GB cells holding A1 A1:",
          sum(c == GB_SPACE for c in backward.values()), "of", len(backward))


if __name__ == "__main__":
    sys.exit(main())
