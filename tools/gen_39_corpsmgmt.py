#!/usr/bin/env python3
"""Writes the corps management screens' placeholder art, loose into the
bundle:
- data/nation/corps_science.png, sprite 30 of ini/sprite_res.ini: the corps
  science icons in one row of 8 cells of 96 x 96, frame n for science id n
  (frame 0 an empty slot);
- "arena_silvermine1ico" to "arena_silvermine4ico", the four silver mines
  (280 x 220 each), and "corps_mineframe", the frame laid over the chosen
  mine, in ani/ui_corpsmgmt.ani (joined into ani/ui.ani by the interface
  art step).
Plain shapes in fixed colours; deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import section  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CELL = 96
SCIENCES = 8
RIM = (230, 190, 90, 255)
CLEAR = (0, 0, 0, 0)
MINE_W, MINE_H = 280, 220
SCIENCE_FILL = [(70, 60, 50, 255), (180, 70, 60, 255), (90, 110, 170, 255), (200, 170, 70, 255),
                (170, 170, 180, 255), (120, 90, 60, 255), (80, 150, 90, 255), (150, 80, 160, 255)]


def science_mark(kind, u, v):
    """A simple mark for science kind at (u, v), both -1..1."""
    r = math.hypot(u, v)
    if kind == 1:  # crossed blades
        return abs(u - v) <= 0.12 and r <= 0.7 or abs(u + v) <= 0.12 and r <= 0.7
    if kind == 2:  # a wall with battlements
        return -0.6 <= u <= 0.6 and (0.0 <= v <= 0.55 or (-0.25 <= v < 0 and int((u + 0.6) * 5) % 2 == 0))
    if kind == 3:  # a sheaf
        return abs(u) <= 0.1 * (1 + abs(v) * 3) and abs(v) <= 0.65
    if kind == 4:  # a coin
        return 0.35 <= r <= 0.6 or (abs(u) <= 0.08 and abs(v) <= 0.3)
    if kind == 5:  # a horseshoe
        return 0.38 <= r <= 0.6 and v >= -0.3
    if kind == 6:  # a banner
        return (abs(u + 0.4) <= 0.06 and abs(v) <= 0.7) or (-0.34 <= u <= 0.5 and -0.7 <= v <= -0.1)
    if kind == 7:  # a star
        a = math.atan2(v, u)
        return r <= 0.3 + 0.3 * abs(math.cos(2.5 * a))
    return False


def science_icons():
    def pixel(x, y):
        kind, px, py = x // CELL, x % CELL, y
        if px < 3 or py < 3 or px >= CELL - 3 or py >= CELL - 3:
            return RIM
        u = (px - CELL / 2.0) / (CELL / 2.0)
        v = (py - CELL / 2.0) / (CELL / 2.0)
        if kind == 0:
            return (34, 30, 28, 255)
        return (250, 244, 220, 255) if science_mark(kind, u, v) else SCIENCE_FILL[kind]
    return SCIENCES * CELL, CELL, pixel


def mine(kind):
    """A hill with a mine mouth and silver veins; the hill's hue by kind."""
    sky = [(60, 80, 110, 255), (80, 70, 100, 255), (60, 90, 90, 255), (90, 80, 70, 255)][kind]
    hill = [(110, 100, 80, 255), (100, 90, 100, 255), (90, 110, 90, 255), (120, 95, 70, 255)][kind]

    def pixel(x, y):
        if x < 3 or y < 3 or x >= MINE_W - 3 or y >= MINE_H - 3:
            return RIM
        u = (x - MINE_W / 2.0) / (MINE_W / 2.0)
        v = (y - MINE_H / 2.0) / (MINE_H / 2.0)
        top = -0.5 + 1.1 * u * u
        if v < top:
            return sky
        if abs(u) <= 0.18 and v >= 0.35 and (v - 0.35) + abs(u) * 0 >= 0 and abs(u) <= 0.18 * (1.2 - (1 - v)):
            return (20, 16, 14, 255)
        if abs(math.sin(7 * u + 3 * v + kind)) < 0.08 and v > top + 0.1:
            return (220, 225, 235, 255)
        return hill
    return pixel


def mine_frame(x, y):
    edge = 6
    if x < edge or y < edge or x >= MINE_W - edge or y >= MINE_H - edge:
        return (250, 220, 90, 255)
    return CLEAR


def main():
    args = gen_args()
    width, height, pixel = science_icons()
    write_if_changed(os.path.join(args.out, "data", "nation", "corps_science.png"), png_bytes(width, height, pixel))
    ani = "; The corps management screens' images.\n"
    for kind in range(4):
        name = "arena_silvermine%dico" % (kind + 1)
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), png_bytes(MINE_W, MINE_H, mine(kind)))
        ani += section(name, name)
    write_if_changed(os.path.join(args.out, "data", "ui", "corps_mineframe.png"), png_bytes(MINE_W, MINE_H, mine_frame))
    ani += section("corps_mineframe", "corps_mineframe")
    write_if_changed(os.path.join(args.out, "ani", "ui_corpsmgmt.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
