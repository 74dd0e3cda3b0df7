#!/usr/bin/env python3
"""Writes the world map radar's pictures: "data/comm/clip_minicity.png",
one 5 x 4 flag cell per flag index side by side (a pennant on a dark pole
in the nation's colour, as the world map's banners, clear round about so
cities read as marks on the radar's land, index 0 grey), and
"data/icon/counsellorico.png", the counsellor mark (a gold disc with a dark
ring and a white dot). Deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5art import INK, NATION_COLOURS  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CELL_W, CELL_H = 5, 4
CELLS = 16
# The pennant: P pole, C cloth, . clear.
PENNANT = ["PCCCC", "PCCC.", "PCCCC", "P...."]
ICON_W, ICON_H = 28, 24


def flag_cells():
    def pixel(x, y):
        mark = PENNANT[y][x % CELL_W]
        if mark == "P":
            return INK
        if mark == "C":
            return NATION_COLOURS[(x // CELL_W) % len(NATION_COLOURS)]
        return (0, 0, 0, 0)

    return CELL_W * CELLS, CELL_H, pixel


def counsellor_icon():
    cx, cy = (ICON_W - 1) / 2, (ICON_H - 1) / 2

    def pixel(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if d2 <= 3 ** 2:
            return (255, 255, 255, 255)
        if d2 <= 8 ** 2:
            return (235, 185, 40, 255)
        if d2 <= 10 ** 2:
            return (70, 40, 10, 255)
        return (0, 0, 0, 0)

    return ICON_W, ICON_H, pixel


def main():
    args = gen_args()
    write_if_changed(os.path.join(args.out, "data", "comm", "clip_minicity.png"), png_bytes(*flag_cells()))
    write_if_changed(os.path.join(args.out, "data", "icon", "counsellorico.png"), png_bytes(*counsellor_icon()))


if __name__ == "__main__":
    main()
