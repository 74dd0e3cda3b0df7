#!/usr/bin/env python3
"""Writes the bag's placeholder art, loose into the bundle:
- sprite 29 of ini/sprite_res.ini, data/items/other_icons.png: the other
  things a gift pack can give (silver, food, wood, stone, iron, gold, a
  banner, a seal), eight cells of 64 x 64;
- the bag's interface images under data/ui/ with their sections in
  ani/ui_bag.ani, which the interface art step joins into ani/ui.ani: the
  leather of the bag ("bag_bg"), the stitched slot of a grid cell
  ("bag_cell") and the gold frame around an icon ("bag_iconframe").
Plain shapes in fixed colours; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import section  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
GOLD = (230, 190, 90, 255)
DARK = (30, 24, 20, 255)
CELL = 64


def leather():
    """Brown leather with a darker stitched seam inside the edge."""
    w, h = 64, 64

    def pixel(x, y):
        if x < 3 or y < 3 or x >= w - 3 or y >= h - 3:
            return (150, 110, 60, 255)
        seam = x in (8, w - 9) or y in (8, h - 9)
        if seam and (x + y) % 6 < 3:
            return (210, 180, 120, 255)
        shade = 8 if (x * 7 + y * 13) % 11 < 3 else 0
        return (92 - shade, 60 - shade, 34 - shade, 250)
    return w, h, pixel


def slot():
    """A dark pocket with a stitched rim: one cell of the grid."""
    w, h = 48, 32

    def pixel(x, y):
        if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
            return (120, 86, 48, 255)
        if (x in (4, w - 5) or y in (4, h - 5)) and (x + y) % 4 < 2:
            return (200, 168, 110, 255)
        return (46, 32, 22, 240)
    return w, h, pixel


def icon_frame():
    w, h = 24, 24

    def pixel(x, y):
        if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
            return GOLD
        return (24, 20, 18, 255)
    return w, h, pixel


def other_icon(index, x, y):
    """Eight round tokens, each with its own colour and mark."""
    cx, cy = x % CELL - CELL // 2, y % CELL - CELL // 2
    colours = [(200, 200, 210, 255), (220, 190, 80, 255), (140, 100, 60, 255), (150, 150, 150, 255),
               (110, 120, 140, 255), (250, 210, 60, 255), (200, 60, 50, 255), (190, 60, 160, 255)]
    r2 = cx * cx + cy * cy
    if r2 > 26 * 26:
        return CLEAR
    if r2 > 23 * 23:
        return GOLD
    mark = [abs(cy) <= 3, abs(cx) <= 3, abs(cx - cy) <= 3, abs(cx) + abs(cy) <= 10,
            abs(cx) <= 10 and abs(cy) <= 10 and (abs(cx) >= 8 or abs(cy) >= 8), r2 <= 64,
            cx >= -10 and cx <= 10 and cy <= 0 and cy >= -14 + abs(cx), abs(cx) <= 12 and abs(cy) <= 3][index % 8]
    return DARK if mark else colours[index % 8]


UI = {"bag_bg": leather(), "bag_cell": slot(), "bag_iconframe": icon_frame()}


def main():
    args = gen_args()
    pixel = (lambda x, y: other_icon(x // CELL, x, y))
    write_if_changed(os.path.join(args.out, "data", "items", "other_icons.png"), png_bytes(8 * CELL, CELL, pixel))
    ani = "; The bag's images.\n"
    for name, (width, height, draw) in sorted(UI.items()):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), png_bytes(width, height, draw))
        ani += section(name, name)
    write_if_changed(os.path.join(args.out, "ani", "ui_bag.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
