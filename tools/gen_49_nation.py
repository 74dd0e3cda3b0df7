#!/usr/bin/env python3
"""Writes the nation screens' placeholder art, loose into the bundle:
- the nation flags of ini/sprite_res.ini, frame n for nation id n (frame 0
  a plain grey cloth for no nation), each the world map's banner of flag
  and flag-word index n, under data/nation/: sprite 14 in cells
  of 96 x 64 (the nation choice's slots) and sprite 15 in cells of 128 x 88
  (the brief and the selected nation);
- the nation windows' interface images under data/ui/ with their sections
  in ani/ui_nation.ani, which the interface art step joins into ani/ui.ani:
  the window background, the title plate, the page frame, the panels behind
  values and texts, the flag frame and a thin rule.
Plain shapes in fixed colours; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import write_ui_ani  # noqa: E402
from k5art import INK, NATION_COLOURS, Canvas, banner_cloth, emblem  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
GOLD = (230, 190, 90, 255)
EDGE = (210, 194, 178, 255)
POLE = (120, 84, 48, 255)
FLAGS = 8

def flags(cols, rows, w, h):
    """cols x rows cells of w x h: a pole on the left and the cloth of the
    banner the world map plants on the nation's cities (the cloth of flag
    index n with the arms of flag-word index n, as the demo's nation n
    flies them), so that the nation's window and its cities show one
    banner."""
    c = Canvas(cols * w, rows * h)
    pole = max(3, w // 24)
    for nation in range(min(FLAGS, cols * rows)):
        ox, oy = (nation % cols) * w, (nation // cols) * h
        c.rect(ox, oy + 2, ox + pole + 2, oy + h, INK)
        c.rect(ox + 1, oy + 3, ox + pole + 1, oy + h - 1, POLE)
        c.circle(ox + (pole + 2) / 2.0, oy + 3, (pole + 2) / 2.0, GOLD)
        left, top = ox + pole + 2, oy + h // 10
        cloth_w, cloth_h = w - pole - 5, h - h // 10 - h // 6
        banner_cloth(c, left, top, cloth_w, cloth_h, NATION_COLOURS[nation])
        if nation:
            size = cloth_h * 3 // 4
            emblem(c, left + (cloth_w - cloth_h * 0.3 - size) / 2.0, top + (cloth_h - size) / 2.0, size, nation)
    return c.w, c.h, lambda x, y: c.get(x, y)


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
