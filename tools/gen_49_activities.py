#!/usr/bin/env python3
"""Writes the battle activities' placeholder art, loose into the bundle:
- interface images in ani/ui_activities.ani, joined into ani/ui.ani by the
  interface art step: the tower slot backgrounds "theone_alreadydarebg" (a
  layer already reached) and "theone_cannotchallengebg" (one out of reach), the
  tower floor "theone_floor", the hub's activity pictures "arena_entry1" to
  "arena_entry5", the cropland terrain icons "arena_cropland1ico" to
  "arena_cropland5ico" (meadow, forest, hills, marsh, desert) and the
  marker over the chosen cropland "arena_croplandmark";
- "clip_arenatitle", the older hall's title of 10 frames in one row (frame
  0 the plain title, frames 1 to 5 the entries' colours), in
  ani/soldier/army_effect_activities.ani, joined into army_effect.ani by
  the soldier art step.
Plain shapes in fixed colours; deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import section  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

RIM = (230, 190, 90, 255)
CLEAR = (0, 0, 0, 0)
ENTRY_COLOURS = [(150, 90, 60), (70, 110, 170), (170, 60, 60), (90, 140, 70), (160, 160, 175)]
TERRAIN = [((110, 170, 80), (150, 200, 100)), ((40, 100, 50), (70, 130, 60)), ((140, 120, 80), (170, 150, 100)),
           ((70, 100, 90), (90, 130, 120)), ((210, 190, 120), (230, 210, 150))]


def framed(width, height, inner, rim=RIM, edge=3):
    def pixel(x, y):
        if x < edge or y < edge or x >= width - edge or y >= height - edge:
            return rim
        return inner(x, y)
    return pixel


def slot_bg(fill, stripe):
    w, h = 330, 92
    return w, h, framed(w, h, lambda x, y: stripe if (x + y) % 24 < 3 else fill)


def floor():
    w, h = 76, 76

    def inner(x, y):
        u, v = (x - w / 2.0) / (w / 2.0), (y - h / 2.0) / (h / 2.0)
        if v > 0.5 - 0.25 * abs(u) * 0:
            return (90, 80, 70, 255)
        if abs(u) < 0.55 - 0.4 * (v + 1) / 1.5 and v > -0.8:
            return (200, 180, 130, 255)
        return (40, 36, 34, 255)
    return w, h, framed(w, h, inner)


def entry(kind):
    w, h = 160, 300
    r, g, b = ENTRY_COLOURS[kind]

    def inner(x, y):
        u, v = (x - w / 2.0) / (w / 2.0), (y - h / 2.0) / (h / 2.0)
        shade = 0.6 + 0.4 * (1 - (v + 1) / 2)
        if kind == 0 and abs(u) < 0.2 + 0.3 * (v + 1) / 2 and v > -0.8:  # a tower
            return (230, 210, 160, 255) if int((v + 1) * 10) % 2 == 0 else (200, 180, 130, 255)
        if kind == 1 and abs(u - v * 0.3) < 0.08 and abs(v) < 0.7:  # a sword
            return (230, 230, 240, 255)
        if kind == 2 and (abs(v - u * 0.8) < 0.08 or abs(v + 0.3 - u * 0.8) < 0.08) and abs(u) < 0.7:  # arrows
            return (250, 230, 120, 255)
        if kind == 3 and v > 0 and (int(x / 12) + int(y / 12)) % 2 == 0:  # fields
            return (200, 220, 120, 255)
        if kind == 4 and math.hypot(u, v + 0.1) < 0.45 and v < 0.2:  # a hill with silver
            return (200, 205, 215, 255)
        return (int(r * shade), int(g * shade), int(b * shade), 255)
    return w, h, framed(w, h, inner)


def cropland(kind):
    w, h = 120, 90
    low, high = TERRAIN[kind]

    def inner(x, y):
        wave = math.sin(x / 7.0 + kind) + math.cos(y / 5.0 + kind * 2)
        return high + (255,) if wave > 0.6 else low + (255,)
    return w, h, framed(w, h, inner, (80, 60, 40, 255))


def mark():
    w, h = 120, 90

    def pixel(x, y):
        edge = 5
        return (255, 230, 80, 255) if x < edge or y < edge or x >= w - edge or y >= h - edge else CLEAR
    return w, h, pixel


def title():
    fw, h, frames = 300, 52, 10

    def pixel(x, y):
        k = x // fw
        px = x % fw
        if px < 3 or y < 3 or px >= fw - 3 or y >= h - 3:
            return RIM
        r, g, b = ENTRY_COLOURS[k - 1] if 1 <= k <= 5 else (90, 70, 50)
        if abs(y - h / 2) < 6 and fw * 0.2 < px < fw * 0.8:
            return (250, 240, 200, 255)
        return (r, g, b, 255)
    return fw * frames, h, pixel


def main():
    args = gen_args()
    pictures = {
        "theone_alreadydarebg": slot_bg((70, 110, 70, 255), (90, 140, 90, 255)),
        "theone_cannotchallengebg": slot_bg((60, 55, 55, 255), (75, 70, 70, 255)),
        "theone_floor": floor(),
        "arena_croplandmark": mark(),
    }
    for k in range(5):
        pictures["arena_entry%d" % (k + 1)] = entry(k)
        pictures["arena_cropland%dico" % (k + 1)] = cropland(k)
    block = "; battle activities\n"
    for name, (width, height, pixel) in sorted(pictures.items()):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), png_bytes(width, height, pixel))
        block += section(name, name)
    write_if_changed(os.path.join(args.out, "ani", "ui_activities.ani"), block.encode("ascii"))

    width, height, pixel = title()
    write_if_changed(os.path.join(args.out, "data", "soldier", "arenatitle.png"), png_bytes(width, height, pixel))
    part = "[clip_arenatitle]\nFrameAmount=1\nFrame0=data/soldier/arenatitle.png\n\n"
    write_if_changed(os.path.join(args.out, "ani", "soldier", "army_effect_activities.ani"), part.encode("ascii"))


if __name__ == "__main__":
    main()
