#!/usr/bin/env python3
"""The page's install icons show the program's own icon: each, made by make_web_icons.py and
read back by ImageMagick, is its declared size, and every square of it that stands for one
pixel of the 32 x 32 icon is that pixel's colour, transparency included.

    icons_test.py ICON_PIXELS_H MAKE_WEB_ICONS ICON_PNG
"""

import os
import shutil
import subprocess
import sys
import tempfile

import browser
from browser import CannotRun, Failure

SIDES = (192, 512)


def rgba(path, size=None):
    """The picture's pixels as RGBA bytes, read by ImageMagick; `size` checks its size."""
    if size:
        shown = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                               text=True, check=True).stdout
        if shown != f"{size} {size}":
            raise Failure(f"{path} is {shown}, not {size} x {size}")
    return subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True,
                          check=True).stdout


def main(pixels, maker, icon):
    for tool in ("convert", "identify"):
        if not shutil.which(tool):
            raise CannotRun(f"{tool} is not installed (Debian package imagemagick)")
    small = rgba(icon, 32)
    with tempfile.TemporaryDirectory(prefix="obverso-icons-") as work:
        subprocess.run([sys.executable, maker, pixels, work, *map(str, SIDES)], check=True)
        for side in SIDES:
            big, scale = rgba(os.path.join(work, f"icon-{side}.png"), side), side // 32
            for y in range(side):
                for x in range(side):
                    at, source = (y * side + x) * 4, ((y // scale) * 32 + x // scale) * 4
                    if big[at:at + 4] != small[source:source + 4]:
                        raise Failure(f"icon-{side}.png at ({x}, {y}) is {tuple(big[at:at + 4])}, "
                                      f"the icon's pixel ({x // scale}, {y // scale}) "
                                      f"{tuple(small[source:source + 4])}")
            print(f"icon-{side}.png: {side} x {side}, the 32 x 32 icon scaled {scale} times")


if __name__ == "__main__":
    sys.exit(browser.run(main))
