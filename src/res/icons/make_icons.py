#!/usr/bin/env python3
"""Draws the application icon and writes every file made from it.

The art is drawn twice, at 32 x 32 and at 16 x 16, with the 16 colours of the classic
VGA palette (index 0 is transparent: the mask of a Windows icon). The larger hicolor sizes
are whole-number enlargements of that art, so no colour is added: 48 = 16 x 3,
64 = 32 x 2, 128 = 32 x 4, 256 = 32 x 8.

Output (next to this script unless --out is given):
  zqtrain-16.png, zqtrain-32.png, zqtrain-48.png, zqtrain-64.png, zqtrain-128.png,
  zqtrain-256.png  indexed 4-bit PNG files
  zqtrain.ico      the 32 x 32 and 16 x 16 images as 16-colour bitmaps with a mask, for the
                   resource script of a Windows build
  AppIconArt.h     the 32 x 32 and 16 x 16 art as palette indexes and the palette as ARGB
                   values, which the program turns into its window icon without decoding a file
Only the standard library is used, so the files can be made again anywhere.
"""
import argparse
import os
import struct
import zlib

# Index: colour (RGB). Index 0 is the transparent background.
PALETTE = [
    (0, 0, 0),        # 0 transparent
    (0, 0, 0),        # 1 black
    (128, 0, 0),      # 2 maroon
    (0, 128, 0),      # 3 green
    (128, 128, 0),    # 4 olive
    (0, 0, 128),      # 5 navy
    (128, 0, 128),    # 6 purple
    (0, 128, 128),    # 7 teal
    (192, 192, 192),  # 8 silver
    (128, 128, 128),  # 9 gray
    (255, 0, 0),      # 10 red
    (0, 255, 0),      # 11 lime
    (255, 255, 0),    # 12 yellow
    (0, 0, 255),      # 13 blue
    (0, 255, 255),    # 14 aqua
    (255, 255, 255),  # 15 white
]
CODES = {
    ".": 0, "K": 1, "M": 2, "g": 3, "O": 4, "N": 5, "P": 6, "T": 7,
    "S": 8, "G": 9, "R": 10, "L": 11, "Y": 12, "B": 13, "A": 14, "W": 15,
}

# A commuter train seen from the front, on its track.
ART_32 = [
    "................................",
    "...........KKKKKKKKKK...........",
    "............K......K............",
    ".............K....K.............",
    "..............KKKK..............",
    ".......KKKKKKKKKKKKKKKKKK.......",
    "......KGGGGGGGGGGGGGGGGGGK......",
    ".....KGGGGGKKKKKKKKKKGGGGGK.....",
    ".....KSSSSSKYYWYYWYYKSSSSSK.....",
    ".....KSSSSSKKKKKKKKKKSSSSSK.....",
    ".....KSKKKKKKKKSSKKKKKKKKSK.....",
    ".....KSKANNNNNKSSKANNNNNKSK.....",
    ".....KSKNANNNNKSSKNANNNNKSK.....",
    ".....KSKNNANNNKSSKNNANNNKSK.....",
    ".....KSKNNNANNKSSKNNNANNKSK.....",
    ".....KSKNNNNNNKSSKNNNNNNKSK.....",
    ".....KSKNNNNNNKSSKNNNNNNKSK.....",
    ".....KSKKKKKKKKSSKKKKKKKKSK.....",
    ".....KSSSSSSSSSSSSSSSSSSSSK.....",
    ".....KRRRRRRRRRRRRRRRRRRRRK.....",
    ".....KRRRRRRRRRRRRRRRRRRRRK.....",
    ".....KSSSSSSSSSSSSSSSSSSSSK.....",
    ".....KSWYYSRSSSSSSSSRSYYWSK.....",
    ".....KSYYYSRSSSKKSSSRSYYYSK.....",
    ".....KSSSSSSSSSKKSSSSSSSSSK.....",
    ".....KGGGGGGGGKKKKGGGGGGGGK.....",
    "......KGGGGGGGGKKGGGGGGGGK......",
    ".......KKKKKKKKKKKKKKKKKK.......",
    ".......KKKK..........KKKK.......",
    "...MMMMSSSSMMMMMMMMMMSSSSMMMM...",
    "..MMMMSSSSMMMMMMMMMMMMSSSSMMMM..",
    ".MMMMMSSSSMMMMMMMMMMMMSSSSMMMMM.",
]

ART_16 = [
    ".....KKKKKK.....",
    "......K..K......",
    "...KKKKKKKKKK...",
    "..KGGKYWYYKGGK..",
    "..KSKKKSSKKKSK..",
    "..KSKANKKANKSK..",
    "..KSKNNKKNNKSK..",
    "..KSKKKSSKKKSK..",
    "..KRRRRRRRRRRK..",
    "..KSSSSSSSSSSK..",
    "..KSYYSSSSYYSK..",
    "..KGGGGKKGGGGK..",
    "...KKKKKKKKKK...",
    "...KK......KK...",
    ".MMSSMMMMMMSSMM.",
    "MMSSMMMMMMMMSSMM",
]


def parse(art):
    size = len(art)
    assert all(len(row) == size for row in art), "the art must be square"
    return [[CODES[c] for c in row] for row in art]


def enlarge(pixels, factor):
    out = []
    for row in pixels:
        wide = [p for p in row for _ in range(factor)]
        out.extend(list(wide) for _ in range(factor))
    return out


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(pixels):
    """An indexed PNG, 4 bits a pixel, the palette above, index 0 transparent."""
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter type: none
        padded = row + [0] * (len(row) % 2)
        for i in range(0, len(padded), 2):
            raw.append(padded[i] << 4 | padded[i + 1])
    header = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)
    plte = b"".join(bytes(rgb) for rgb in PALETTE)
    trns = bytes([0])  # index 0 fully transparent, the others opaque
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"PLTE", plte)
            + png_chunk(b"tRNS", trns) + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + png_chunk(b"IEND", b""))


def ico_image(pixels):
    """One icon image: BITMAPINFOHEADER, 16-entry palette, 4-bit colour rows, 1-bit mask rows
    (both bottom-up, each row padded to 4 bytes)."""
    size = len(pixels)
    colour_row = (size * 4 + 31) // 32 * 4
    mask_row = (size + 31) // 32 * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                         (colour_row + mask_row) * size, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    colours = bytearray()
    mask = bytearray()
    for row in reversed(pixels):
        line = bytearray(colour_row)
        bits = bytearray(mask_row)
        for x, p in enumerate(row):
            line[x // 2] |= (p << 4) if x % 2 == 0 else p
            if p == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        colours += line
        mask += bits
    return header + palette + bytes(colours) + bytes(mask)


def ico_bytes(images):
    entries = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    blobs = []
    for pixels in images:
        blob = ico_image(pixels)
        size = len(pixels)
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    return bytes(entries) + b"".join(blobs)


def c_header(art32, art16):
    """The art as C++ arrays: one palette index a pixel, and the palette as 0xAARRGGBB."""
    def rows(pixels):
        return "\n".join("    " + ", ".join(str(p) for p in row) + "," for row in pixels)
    argb = ["0x%08X" % ((0 if i == 0 else 0xFF000000) | r << 16 | g << 8 | b)
            for i, (r, g, b) in enumerate(PALETTE)]
    colours = "\n" + "".join("    " + ", ".join(argb[i:i + 8]) + ",\n" for i in range(0, 16, 8))
    return ("// Made by make_icons.py from the icon's art; do not edit.\n"
            "#pragma once\n\n#include <cstdint>\n\n"
            "// A row of the arrays is a row of the picture.\n// clang-format off\n"
            "namespace zq::icon_art {\n\n"
            "inline constexpr std::uint32_t kPalette[16] = {%s};\n\n"
            "inline constexpr std::uint8_t kArt32[32 * 32] = {\n%s\n};\n\n"
            "inline constexpr std::uint8_t kArt16[16 * 16] = {\n%s\n};\n\n"
            "} // namespace zq::icon_art\n// clang-format on\n"
            % (colours, rows(art32), rows(art16))).encode()


def outputs():
    art32 = parse(ART_32)
    art16 = parse(ART_16)
    files = {
        "zqtrain-16.png": png_bytes(art16),
        "zqtrain-32.png": png_bytes(art32),
        "zqtrain-48.png": png_bytes(enlarge(art16, 3)),
        "zqtrain-64.png": png_bytes(enlarge(art32, 2)),
        "zqtrain-128.png": png_bytes(enlarge(art32, 4)),
        "zqtrain-256.png": png_bytes(enlarge(art32, 8)),
        "zqtrain.ico": ico_bytes([art32, art16]),
        "AppIconArt.h": c_header(art32, art16),
    }
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)),
                        help="folder to write into")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, data in outputs().items():
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
