#!/usr/bin/env python3
"""Writes IconPixels.h, the application's icon as a colour table and one index a pixel,
from obverso.png (32 x 32, 8-bit RGBA, not interlaced). The program builds its icon from
these pixels, so no image-format plugin is looked for or loaded at start-up.

    src/ui/resources/make_icon_pixels.py > src/ui/resources/IconPixels.h
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def read_rgba(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, packed, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
    width, height, depth, colour_type, _, _, interlace = header
    assert (depth, colour_type, interlace) == (8, 6, 0), "only 8-bit RGBA, not interlaced"
    raw, stride, rows, above = zlib.decompress(packed), width * 4, [], bytearray(width * 4)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = above[x]
            up_left = above[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - up_left
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - up_left), 2, up_left))[2]
                line[x] = (line[x] + near) & 255
        rows.append(bytes(line))
        above = line
    return width, height, [[tuple(row[x * 4:x * 4 + 4]) for x in range(width)] for row in rows]


def main():
    width, height, pixels = read_rgba(os.path.join(HERE, "obverso.png"))
    assert width == height
    colours = sorted({pixel for row in pixels for pixel in row})
    assert len(colours) <= 256
    index = {colour: i for i, colour in enumerate(colours)}
    print("// The application's icon as pixels: written by make_icon_pixels.py from obverso.png.")
    print("#pragma once\n")
    print(f"inline constexpr int IconSize = {width};\n")
    print("// 0xAARRGGBB, as QImage's colour table takes them.")
    print("inline constexpr unsigned IconColours[] = {")
    for i in range(0, len(colours), 6):
        print("    " + " ".join(f"0x{a:02x}{r:02x}{g:02x}{b:02x}u,"
                                for r, g, b, a in colours[i:i + 6]))
    print("};\n")
    print("// One index into IconColours a pixel, row by row from the top.")
    print("alignas(4) inline constexpr unsigned char IconIndices[] = {")
    for row in pixels:
        line = [f"{index[pixel]}," for pixel in row]
        print("    " + " ".join(line[:16]))
        print("    " + " ".join(line[16:]))
    print("};")


if __name__ == "__main__":
    main()
