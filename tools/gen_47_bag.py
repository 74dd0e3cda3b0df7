#!/usr/bin/env python3
"""Writes the bag's placeholder art, loose into the bundle (a gift pack's other
things take their icons from the task rewards' resource pictures, sprite 29):
- the bag's interface images under data/ui/ with their sections in
  ani/ui_bag.ani, which the interface art step joins into ani/ui.ani: the
  leather of the bag ("bag_bg"), the seamed slot of a grid cell
  ("bag_cell") and the gold frame around an icon ("bag_iconframe").
Plain shapes in fixed colours, opaque (the map and the player card under
the bag never show through its header or its rows); deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import write_ui_ani  # noqa: E402
from k5tools import gen_args  # noqa: E402

CLEAR = (0, 0, 0, 0)
GOLD = (230, 190, 90, 255)


def leather():
    """Brown leather with a lighter seam inside its rim. The seam lies in
    the 5-pixel border and is one colour along its length, so however the
    window's nine-square tiles the picture no seam crosses the middle."""
    w, h = 64, 64

    def pixel(x, y):
        edge = min(x, y, w - 1 - x, h - 1 - y)
        if edge < 3:
            return (150, 110, 60, 255)
        if edge == 3:
            return (190, 150, 96, 255)
        return (86, 56, 32, 255)
    return w, h, pixel


def slot():
    """A dark pocket with a lighter seam inside its rim: one cell of the
    grid, its edges one colour along their length (drawn to size in nine
    parts, a dashed seam would break up unevenly)."""
    w, h = 48, 32

    def pixel(x, y):
        edge = min(x, y, w - 1 - x, h - 1 - y)
        if edge < 2:
            return (120, 86, 48, 255)
        if edge == 3:
            return (170, 138, 88, 255)
        return (46, 32, 22, 255)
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
                 {"bag_cell": (5,) * 4, "bag_iconframe": (2,) * 4, "bag_bg": (5,) * 4})


if __name__ == "__main__":
    main()
