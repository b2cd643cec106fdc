#!/usr/bin/env python3
"""Writes a few small seed inputs for the fuzzers: DIR/load for the file loaders, DIR/cp932 for
the code page 932 converter, DIR/json for build's JSON reader: hostile documents that once
crashed it or exhausted memory. (The JSON reader's ordinary seed is dumped by the tool itself.)"""
import pathlib
import struct
import sys

out = pathlib.Path(sys.argv[1])
load = out / "load"
cp932 = out / "cp932"
load.mkdir(parents=True, exist_ok=True)
cp932.mkdir(parents=True, exist_ok=True)
json = out / "json"
json.mkdir(parents=True, exist_ok=True)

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

# Nesting far deeper than the form has, in the trains, in a known field and under an unknown key;
# many empty trains; texts given in broken forms.
def document(trains):
    return '{"formatVersion": 1, "trains": ' + trains + '}'
(json / "deep-trains.json").write_text(document("[" * 60000 + "]" * 60000))
(json / "deep-objects.json").write_text(document("[" + '{"a":' * 20000 + "}" * 20000 + "]"))
(json / "deep-field.json").write_text(document('[{"capacity": ' + "[" * 60000 + "]" * 60000 + "}]"))
(json / "deep-unknown.json").write_text('{"formatVersion": 1, "x": ' + "[" * 60000 + "]" * 60000 + "}")
(json / "empty-trains.json").write_text(document("[" + "{}," * 5000 + "{}]"))
(json / "texts.json").write_text(document('[{"nameJa": {"text": "A"}, "nameEn": {"hex": "41", '
                                          '"hex": "41"}, "descriptionJa": "\\udc00", '
                                          '"fare": 1.0000000000000001, "speed": 1e-400}]'))
