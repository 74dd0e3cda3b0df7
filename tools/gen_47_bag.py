#!/usr/bin/env python3
"""Writes the bag's placeholder art, loose into the bundle (a gift pack's other
things take their icons from the task rewards' resource pictures, sprite 29):
- the bag's interface images under data/ui/ with their sections in
  ani/ui_bag.ani, which the interface art step joins into ani/ui.ani: the
  leather of the bag ("bag_bg"), the stitched slot of a grid cell
  ("bag_cell") and the gold frame around an icon ("bag_iconframe").
Plain shapes in fixed colours; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import write_ui_ani  # noqa: E402
from k5tools import gen_args  # noqa: E402

CLEAR = (0, 0, 0, 0)
GOLD = (230, 190, 90, 255)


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


UI = {"bag_bg": leather(), "bag_cell": slot(), "bag_iconframe": icon_frame()}


def main():
    args = gen_args()
    write_ui_ani(args.out, "ui_bag.ani", "The bag's images.", UI,
                 {"bag_cell": (5,) * 4, "bag_iconframe": (2,) * 4, "bag_bg": (9,) * 4})


if __name__ == "__main__":
    main()
