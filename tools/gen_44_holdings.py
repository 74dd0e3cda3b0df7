#!/usr/bin/env python3
"""Writes the holdings list's city-type pictures: "clip_city" of
ani/city_type.ani, one picture of 2 rows by 5 columns of 64 x 64 cells, a
walled town per city type (type 0 top left, reading order) whose size and
tower count grow with the type. Plain shapes in fixed colours, written
loose into the bundle; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CELL = 64
COLUMNS, ROWS = 5, 2
CLEAR = (0, 0, 0, 0)
WALL = (150, 130, 100, 255)
INSIDE = (205, 190, 150, 255)
ROOF = (170, 60, 40, 255)
TOWER = (110, 100, 90, 255)

ANI = """; The city-type pictures of the holdings list's manor rows: one
; picture cut into 2 rows of 5 frames, frame n for city type n.
[clip_city]
FrameAmount=1
Frame0=data/hud/city_type.png
"""


def city_types():
    def pixel(x, y):
        t = (y // CELL) * COLUMNS + x // CELL
        cx, cy = x % CELL - CELL // 2, y % CELL - CELL // 2 - 4
        half = 10 + t * 2
        # Towers along the top wall, one more for each second type.
        towers = 1 + t // 2
        for n in range(towers):
            tx = -half + (2 * half) * (n + 1) // (towers + 1)
            if abs(cx - tx) <= 2 and -half - 8 <= cy < -half:
                return TOWER
        if abs(cx) <= half and abs(cy) <= half:
            if abs(cx) > half - 3 or abs(cy) > half - 3:
                return WALL
            if (cx + 40) // 6 % 2 == 0 and (cy + 40) // 5 % 3 == 0:
                return ROOF
            return INSIDE
        return CLEAR

    return CELL * COLUMNS, CELL * ROWS, pixel


def main():
    args = gen_args()
    width, height, pixel = city_types()
    write_if_changed(os.path.join(args.out, "data", "hud", "city_type.png"), png_bytes(width, height, pixel))
    write_if_changed(os.path.join(args.out, "ani", "city_type.ani"), ANI.encode("ascii"))


if __name__ == "__main__":
    main()
