#!/usr/bin/env python3
"""Writes the sample bundle's art: small PNG pictures, a .msk hit mask and the
.ani index file that names them as frame animations. Deterministic: pictures
are drawn from formulas and written without time stamps.

The pictures and the mask are packed, as data/sample/..., into the WDF
package data.wdf, which ini/package.ini lists (a WDF package serves the
names whose first folder is its name); the index goes loose to
ani/sample.ani, where the engine reads .ani files (documents folder first,
then the bundle, never packages)."""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402


def mask_bytes(width, height, touchable):
    """A .msk file: one bit per pixel, pixel n = x + y * width at bit n % 8
    (least significant first) of byte n / 8; 1 is touchable."""
    bits = bytearray((width * height + 7) // 8)
    for y in range(height):
        for x in range(width):
            if touchable(x, y):
                n = x + y * width
                bits[n // 8] |= 1 << (n % 8)
    return bytes(bits)


BALL_COLOURS = [(230, 60, 40), (240, 200, 40), (60, 190, 80), (50, 110, 230)]


def ball(colour, size=32):
    c = (size - 1) / 2.0
    r = size / 2.0 - 1

    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        if d > r:
            return (0, 0, 0, 0)
        shade = 1.0 - 0.5 * (d / r)
        return tuple(int(v * shade) for v in colour) + (255,)
    return size, size, pixel


def panel(width=64, height=48):
    def pixel(x, y):
        if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
            return (210, 194, 178, 255)
        g = 40 + y * 2
        return (g // 2, g // 2, g, 230)
    return width, height, pixel


def icons(size=16, count=4):
    def pixel(x, y):
        i = x // size
        lx, ly = x % size, y
        if i == 0:    # square
            inside = 3 <= lx < 13 and 3 <= ly < 13
        elif i == 1:  # cross
            inside = 6 <= lx < 10 or 6 <= ly < 10
        elif i == 2:  # triangle
            inside = ly >= 3 and abs(lx - 7.5) <= (ly - 3) / 2.0
        else:         # ring
            d = math.hypot(lx - 7.5, ly - 7.5)
            inside = 4 <= d <= 7
        return (255, 255, 255, 255) if inside else (0, 0, 0, 0)
    return size * count, size, pixel


def button(width=48, height=24):
    def inside(x, y):
        # A rounded rectangle: corners cut by circles of radius 8.
        r = 8
        cx = min(max(x, r), width - 1 - r)
        cy = min(max(y, r), height - 1 - r)
        return math.hypot(x - cx, y - cy) <= r

    def pixel(x, y):
        if not inside(x, y):
            return (0, 0, 0, 0)
        return (70, 120 + y * 3, 200, 255)
    return width, height, pixel, inside


ANI = """; Sample frame animations of the bundle's art.
[ball]
FrameAmount=4
Frame0=data/sample/ball0.png
Frame1=data/sample/ball1.png
Frame2=data/sample/ball2.png
Frame3=data/sample/ball3.png

[icons]
FrameAmount=4
Frame0=data/sample/icons.png,0,0,16,16
Frame1=data/sample/icons.png,16,0,16,16
Frame2=data/sample/icons.png,32,0,16,16
Frame3=data/sample/icons.png,48,0,16,16

[panel]
FrameAmount=1
Frame0=data/sample/panel.png

[button]
FrameAmount=1
Frame0=data/sample/button.msk
"""


def main():
    args = gen_args()

    pictures = {}
    for i, colour in enumerate(BALL_COLOURS):
        pictures["ball%d.png" % i] = png_bytes(*ball(colour))
    pictures["panel.png"] = png_bytes(*panel())
    pictures["icons.png"] = png_bytes(*icons())
    width, height, pixel, inside = button()
    pictures["button.png"] = png_bytes(width, height, pixel)
    pictures["button.msk"] = mask_bytes(width, height, inside)

    with tempfile.TemporaryDirectory() as stage:
        for name, data in pictures.items():
            write_if_changed(os.path.join(stage, "files", "data", "sample", name), data)
        packed = os.path.join(stage, "data.wdf")
        subprocess.run([os.path.join(args.tools_bin, "k5files"), "wdf", packed, os.path.join(stage, "files")],
                       check=True)
        with open(packed, "rb") as f:
            write_if_changed(os.path.join(args.out, "data.wdf"), f.read())
    write_if_changed(os.path.join(args.out, "ani", "sample.ani"), ANI.encode("ascii"))


if __name__ == "__main__":
    main()
