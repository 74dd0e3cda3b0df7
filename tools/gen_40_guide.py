#!/usr/bin/env python3
"""Writes the beginner guide's pictures: the hint panel behind the guide's
texts and the arrow atlas (four arrows pointing right, left, down and up in
the frames that ini/spriteatlas.ini names for them). Plain shapes,
deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, ini_sections, png_bytes, write_if_changed  # noqa: E402

PANEL_W, PANEL_H = 300, 50
PANEL_FILL = (24, 40, 96, 220)
PANEL_EDGE = (240, 200, 80, 255)

ARROW_ATLAS = "62"
ARROW_FILL = (60, 220, 60, 255)
ARROW_EDGE = (10, 60, 10, 255)
# frame -> direction the arrow points
ARROW_FRAMES = {11: "right", 2: "left", 8: "down", 5: "up"}


def panel():
    def pixel(x, y):
        edge = x < 2 or y < 2 or x >= PANEL_W - 2 or y >= PANEL_H - 2
        return PANEL_EDGE if edge else PANEL_FILL
    return png_bytes(PANEL_W, PANEL_H, pixel)


def arrow_down(u, v, size):
    """Inside test of an arrow pointing down in a size x size cell: a shaft
    in the upper half and a triangle below it; 2 for the outline ring."""
    def inside(px, py, grow):
        half = size / 2.0
        shaft = abs(px - half) <= size * 0.14 + grow and size * 0.08 - grow <= py <= size * 0.55
        head = size * 0.45 - grow <= py <= size * 0.92 + grow and \
            abs(px - half) <= (size * 0.92 - py) * 0.9 + grow
        return shaft or head
    if inside(u + 0.5, v + 0.5, 0):
        return 1
    if inside(u + 0.5, v + 0.5, 2):
        return 2
    return 0


def rotate(u, v, size, direction):
    """Cell coordinates of an arrow pointing that way, mapped onto the
    down-pointing drawing."""
    last = size - 1
    if direction == "down":
        return u, v
    if direction == "up":
        return u, last - v
    if direction == "right":
        return v, u
    return v, last - u  # left


def read_atlas(assets):
    return ini_sections(os.path.join(assets, "ini", "spriteatlas.ini")).get("%05d" % int(ARROW_ATLAS), {})


def arrows(size, count):
    cols = 4
    rows = (count + cols - 1) // cols

    def pixel(x, y):
        frame = (y // size) * cols + x // size
        direction = ARROW_FRAMES.get(frame)
        if direction is None:
            return (0, 0, 0, 0)
        u, v = rotate(x % size, y % size, size, direction)
        kind = arrow_down(u, v, size)
        return ARROW_FILL if kind == 1 else ARROW_EDGE if kind == 2 else (0, 0, 0, 0)
    return png_bytes(cols * size, rows * size, pixel)


def main():
    args = gen_args()
    write_if_changed(os.path.join(args.out, "data", "learn", "msgback.png"), panel())
    atlas = read_atlas(args.assets)
    size = int(atlas["framewidth"])
    write_if_changed(os.path.join(args.out, atlas["srcfile"]), arrows(size, int(atlas["framecount"])))


if __name__ == "__main__":
    main()
