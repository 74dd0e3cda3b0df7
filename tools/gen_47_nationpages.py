#!/usr/bin/env python3
"""Writes the nation window pages' placeholder art, loose into the bundle:
- "icon_clip_strategy" in ani/ui_nationpages.ani (joined into ani/ui.ani by
  the interface art step): the four strategy notice icons in one row of
  cells of 64 x 64 (an attack arrow, a shield, a gathering ring, an eye);
- data/nation/building_icons.png, sprite 34 of ini/sprite_res.ini: the
  nation building icons in 2 rows of 8 cells of 96 x 96, frame n for
  building id n (frame 0 an empty plot).
Plain shapes in fixed colours; deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import section  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
RIM = (230, 190, 90, 255)
ICON = 64
CELL = 96
BUILDINGS = 16

STRATEGY_FILL = [(200, 60, 50, 255), (60, 110, 200, 255), (70, 160, 80, 255), (150, 90, 180, 255)]


def strategy_mark(kind, u, v):
    """The mark of icon kind at (u, v), both -1..1."""
    r = math.hypot(u, v)
    if kind == 0:  # an arrow pointing right
        return (abs(v) <= 0.15 and -0.7 <= u <= 0.2) or (u > 0.1 and u <= 0.7 and abs(v) <= 0.7 - u)
    if kind == 1:  # a shield
        return abs(u) <= 0.55 and -0.6 <= v <= 0.2 or (v > 0.2 and abs(u) <= 0.55 * (1 - (v - 0.2) / 0.55))
    if kind == 2:  # a ring with a dot
        return 0.45 <= r <= 0.65 or r <= 0.18
    return (abs(v) <= 0.35 * math.sqrt(max(0.0, 1 - (u / 0.75) ** 2)) and not r <= 0.2) or r <= 0.1  # an eye


def strategy_icons():
    def pixel(x, y):
        kind, px, py = x // ICON, x % ICON, y
        u = (px - ICON / 2.0 + 0.5) / (ICON / 2.0)
        v = (py - ICON / 2.0 + 0.5) / (ICON / 2.0)
        r = math.hypot(u, v)
        if r > 0.97:
            return CLEAR
        if r > 0.86:
            return RIM
        return (250, 244, 220, 255) if strategy_mark(kind, u, v) else STRATEGY_FILL[kind]
    return 4 * ICON, ICON, pixel


def building(kind, u, v):
    """A small building of kind at (u, v), both -1..1: walls, a roof and a door."""
    roof = 0.15 + 0.05 * (kind % 3)
    if -0.55 <= u <= 0.55 and roof - 0.05 <= v <= 0.75:
        if abs(u) <= 0.12 and v >= 0.45:
            return "door"
        if kind % 2 and abs(abs(u) - 0.32) <= 0.08 and 0.3 <= v <= 0.45:
            return "window"
        return "wall"
    if v < roof and v >= roof - 0.7 + abs(u) * (0.9 if kind % 4 else 0.6) and abs(u) <= 0.75:
        return "roof"
    if kind % 5 == 0 and abs(u - 0.45) <= 0.06 and -0.85 <= v < roof:
        return "pole"
    return None


def building_icons():
    def pixel(x, y):
        kind = (y // CELL) * 8 + x // CELL
        px, py = x % CELL, y % CELL
        if px < 2 or py < 2 or px >= CELL - 2 or py >= CELL - 2:
            return RIM
        u = (px - CELL / 2.0) / (CELL / 2.0)
        v = (py - CELL / 2.0) / (CELL / 2.0)
        if kind == 0 or kind >= BUILDINGS:
            return (70, 60, 50, 255) if v > 0.6 else (34, 30, 28, 255)
        part = building(kind, u, v)
        hue = kind * 37 % 360
        if part == "wall":
            return (190 - hue % 40, 170 - hue % 30, 140, 255)
        if part == "roof":
            return (120 + hue % 100, 50 + hue % 60, 40 + hue % 90, 255)
        if part in ("door", "window"):
            return (60, 40, 30, 255)
        if part == "pole":
            return RIM
        return (60, 90, 60, 255) if v > 0.75 else (40, 50, 70, 255)
    return 8 * CELL, 2 * CELL, pixel


def main():
    args = gen_args()
    width, height, pixel = strategy_icons()
    write_if_changed(os.path.join(args.out, "data", "ui", "icon_clip_strategy.png"), png_bytes(width, height, pixel))
    width, height, pixel = building_icons()
    write_if_changed(os.path.join(args.out, "data", "nation", "building_icons.png"), png_bytes(width, height, pixel))
    ani = "; The nation window pages' images.\n" + section("icon_clip_strategy", "icon_clip_strategy")
    write_if_changed(os.path.join(args.out, "ani", "ui_nationpages.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
