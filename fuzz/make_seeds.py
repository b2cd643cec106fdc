#!/usr/bin/env python3
"""Writes a few small seed inputs for the loader fuzzer into the folder given."""
import pathlib
import struct
import sys

out = pathlib.Path(sys.argv[1])
block = bytearray(3660)
block[0:4] = struct.pack("<i", 1)
block[36:48] = struct.pack("<iii", 2, 7, 5)
block[140:147] = b"Unnamed"
for r in range(6):
    block[1136 + 15 * r + 14] = 1
(out / "one.zqt").write_bytes(bytes(block))
(out / "two.dat").write_bytes(b"TRDT" + struct.pack("<ii", 0, 2) + bytes(block) * 2)
(out / "huge-count.dat").write_bytes(b"TRDT" + struct.pack("<ii", 0, 0x7FFFFFFF))
(out / "short.dat").write_bytes(b"TRDT" + struct.pack("<ii", 0, 1) + bytes(block[:100]))
