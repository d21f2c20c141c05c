#!/usr/bin/env python3
"""Writes the page's install icons from the application's own icon pixels
(src/ui/resources/IconPixels.h): each a palette PNG, scaled up by whole pixels so that it
shows the same 32 x 32 picture.

    make_web_icons.py ICON_PIXELS_H OUT_DIR 192 512     writes OUT_DIR/icon-192.png, icon-512.png
"""

import os
import re
import struct
import sys
import zlib


def read_icon(header_path):
    """The icon's side, its colours as (r, g, b, a) and one colour index a pixel."""
    text = open(header_path, encoding="utf-8").read()
    size = int(re.search(r"IconSize\s*=\s*(\d+)", text).group(1))
    colours_text = re.search(r"IconColours\[\]\s*=\s*\{([^}]*)\}", text).group(1)
    colours = []
    for word in re.findall(r"0x([0-9a-fA-F]{8})u", colours_text):
        value = int(word, 16)
        colours.append(((value >> 16) & 255, (value >> 8) & 255, value & 255, value >> 24))
    indices_text = re.search(r"IconIndices\[\]\s*=\s*\{([^}]*)\}", text).group(1)
    indices = [int(word) for word in re.findall(r"\d+", indices_text)]
    if len(indices) != size * size or max(indices) >= len(colours):
        raise ValueError(f"{header_path}: {len(indices)} pixels for a {size} x {size} icon")
    return size, colours, indices


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def palette_png(size, colours, indices, side):
    """A `side` x `side` 8-bit palette PNG of the icon, each icon pixel a square of
    side // size screen pixels; the rows that repeat the one above are filtered to zeros
    ("Up"), which deflate packs into almost nothing."""
    scale = side // size
    if scale * size != side:
        raise ValueError(f"{side} px is not a whole multiple of the icon's {size} px")
    rows = bytearray()
    for y in range(side):
        if y % scale:
            rows += b"\x02" + bytes(side)
        else:
            line = indices[(y // scale) * size:(y // scale + 1) * size]
            rows += b"\x00" + bytes(index for index in line for _ in range(scale))
    header = struct.pack(">IIBBBBB", side, side, 8, 3, 0, 0, 0)
    plte = b"".join(bytes(colour[:3]) for colour in colours)
    alpha = bytes(colour[3] for colour in colours).rstrip(b"\xff")
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", plte) +
            (chunk(b"tRNS", alpha) if alpha else b"") +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    size, colours, indices = read_icon(sys.argv[1])
    for side in sys.argv[3:]:
        with open(os.path.join(sys.argv[2], f"icon-{side}.png"), "wb") as out:
            out.write(palette_png(size, colours, indices, int(side)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
