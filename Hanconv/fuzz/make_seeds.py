#!/usr/bin/env python3
"""Writes GB and Big5 text (Python's codecs) into the folder given."""
import os
import sys

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
text = "中文文档，第一章：简体与繁體。ABC 123！“引号”《书名》①②③ⅠⅡ"
for name, codec in (("gbk", "gbk"), ("gb2312", "gb2312"), ("big5", "big5")):
    with open(os.path.join(out, name), "wb") as f:
        f.write(text.encode(codec, errors="replace"))
with open(os.path.join(out, "halves"), "wb") as f:
    f.write(bytes([0xA1, 0xFE, 0x81, 0x40, 0xFF, 0xFF, 0x80, 0xA1]))
