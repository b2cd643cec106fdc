#!/usr/bin/env python3
"""Writes a few small seed inputs for the fuzzers: DIR/load for the file loaders, DIR/cp932 for
the code page 932 converter. (The JSON reader's seed is dumped by the tool itself.)"""
import pathlib
import struct
import sys

out = pathlib.Path(sys.argv[1])
load = out / "load"
cp932 = out / "cp932"
load.mkdir(parents=True, exist_ok=True)
cp932.mkdir(parents=True, exist_ok=True)

block = bytearray(3660)
block[0:4] = struct.pack("<i", 1)
block[36:48] = struct.pack("<iii", 2, 7, 5)
block[140:147] = b"Unnamed"
for r in range(6):
    block[1136 + 15 * r + 14] = 1
(load / "one.zqt").write_bytes(bytes(block))
(load / "two.dat").write_bytes(b"TRDT" + struct.pack("<ii", 0, 2) + bytes(block) * 2)
(load / "huge-count.dat").write_bytes(b"TRDT" + struct.pack("<ii", 0, 0x7FFFFFFF))
(load / "short.dat").write_bytes(b"TRDT" + struct.pack("<ii", 0, 1) + bytes(block[:100]))

# Kana, kanji, half-width katakana, NEC and IBM extension rows, control bytes.
(cp932 / "name").write_bytes("-----新規列車-----".encode("cp932"))
(cp932 / "kana").write_bytes("ｴﾃﾞｨﾀ あいう ＡＢＣ".encode("cp932"))
(cp932 / "extensions").write_bytes(b"\x87\x40\x87\x8a\xed\x40\xfa\x40\xfa\x58\xee\xef")
(cp932 / "controls").write_bytes(b"\x00\x1a\x1c\x7f\x80\xa0\xfd\x81")
(cp932 / "utf16").write_bytes("〜ⅰ㈱¥‾".encode("utf-16-le"))
