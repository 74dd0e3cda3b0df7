#!/usr/bin/env python3
"""Writes the nation screens' placeholder art, loose into the bundle:
- the nation flags of ini/sprite_res.ini, frame n for nation id n (frame 0
  a plain grey cloth for no nation), under data/nation/: sprite 14 in cells
  of 96 x 64 (the nation choice's slots) and sprite 15 in cells of 128 x 88
  (the brief and the selected nation);
- the nation windows' interface images under data/ui/ with their sections
  in ani/ui_nation.ani, which the interface art step joins into ani/ui.ani:
  the window background, the title plate, the page frame, the panels behind
  values and texts, the flag frame and a thin rule.
Plain shapes in fixed colours; deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import write_ui_ani  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
GOLD = (230, 190, 90, 255)
EDGE = (210, 194, 178, 255)
POLE = (120, 84, 48, 255)
FLAGS = 8

# Cloth and emblem colours by nation id.
CLOTH = [(120, 120, 120, 255), (190, 40, 40, 255), (40, 90, 190, 255), (40, 150, 70, 255),
         (200, 160, 40, 255), (120, 60, 160, 255), (40, 150, 160, 255), (200, 100, 40, 255)]
EMBLEM = [(90, 90, 90, 255), (250, 220, 120, 255), (240, 240, 250, 255), (250, 230, 140, 255),
          (120, 40, 20, 255), (250, 220, 120, 255), (250, 250, 250, 255), (60, 30, 10, 255)]


def emblem(nation, u, v):
    """The nation's mark at (u, v), both -1..1 across the cloth's middle."""
    if nation == 0:
        return False
    kind = (nation - 1) % 7
    r = math.hypot(u, v)
    if kind == 0:  # a sun
        return r <= 0.35 or (r <= 0.6 and int((math.atan2(v, u) + math.pi) * 12 / math.pi) % 2 == 0)
    if kind == 1:  # a star
        a = math.atan2(v, u)
        return r <= 0.25 + 0.3 * abs(math.cos(a * 5 / 2))
    if kind == 2:  # a tower
        return (abs(u) <= 0.3 and -0.5 <= v <= 0.6) or (v < -0.5 and v > -0.75 and abs(u) <= 0.4
                                                       and int((u + 0.4) * 10) % 3 != 1)
    if kind == 3:  # crossed blades
        return abs(abs(u) - abs(v)) <= 0.12 and r <= 0.7
    if kind == 4:  # a crescent
        return r <= 0.6 and math.hypot(u - 0.25, v - 0.1) > 0.5
    if kind == 5:  # a diamond
        return abs(u) + abs(v) <= 0.6 and not abs(u) + abs(v) <= 0.3
    return abs(v) <= 0.15 or abs(u) <= 0.15  # a cross


def flags(cols, rows, w, h):
    """cols x rows cells of w x h: a pole on the left and a waving cloth."""
    def pixel(x, y):
        nation = (y // h) * cols + x // w
        px, py = x % w, y % h
        if nation >= FLAGS:
            return CLEAR
        pole = max(3, w // 24)
        if px < pole + 2 and py >= 2:
            return GOLD if py < 6 else POLE
        left = pole + 2
        wave = int(math.sin((px - left) / float(w) * 2 * math.pi) * h / 16)
        top = h // 10 + wave
        bottom = h - h // 6 + wave
        if px < left or px >= w - 2 or py < top or py >= bottom:
            return CLEAR
        if py < top + 2 or py >= bottom - 2 or px >= w - 4:
            return EDGE
        u = (px - (left + w) / 2.0) / ((w - left) / 2.0)
        v = (py - (top + bottom) / 2.0) / ((bottom - top) / 2.0)
        return EMBLEM[nation] if emblem(nation, u, v) else CLOTH[nation]
    return cols * w, rows * h, pixel


def framed(w, h, border, edge, fill):
    def pixel(x, y):
        if x < border or y < border or x >= w - border or y >= h - border:
            return edge
        return fill
    return w, h, pixel


def gradient(w, h, top, bottom, edge, border):
    def pixel(x, y):
        if x < border or y < border or x >= w - border or y >= h - border:
            return edge
        t = y / float(h - 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
    return w, h, pixel


UI = {
    "nation_bg": gradient(48, 48, (52, 36, 30, 255), (26, 20, 18, 255), EDGE, 3),
    "nation_titlebar": gradient(32, 32, (140, 50, 36, 255), (80, 28, 20, 255), GOLD, 2),
    "nation_pagebg": framed(24, 24, 2, (130, 100, 64, 255), (30, 28, 34, 255)),
    "nation_infobg": framed(24, 24, 2, (90, 76, 60, 255), (20, 22, 30, 235)),
    "nation_flagframe": framed(24, 24, 3, GOLD, (14, 14, 18, 255)),
    "nation_rule": framed(16, 2, 0, (170, 130, 70, 255), (170, 130, 70, 255)),
}

SPRITES = [
    ("flags_small.png", flags(4, 2, 96, 64)),
    ("flags_large.png", flags(4, 2, 128, 88)),
]


def main():
    args = gen_args()
    for name, (width, height, pixel) in SPRITES:
        write_if_changed(os.path.join(args.out, "data", "nation", name), png_bytes(width, height, pixel))
    write_ui_ani(args.out, "ui_nation.ani", "The nation windows' images.", UI,
                 {"nation_bg": (3,) * 4, "nation_titlebar": (2,) * 4, "nation_pagebg": (2,) * 4,
                  "nation_infobg": (2,) * 4, "nation_flagframe": (3,) * 4, "nation_rule": (0,) * 4})


if __name__ == "__main__":
    main()
