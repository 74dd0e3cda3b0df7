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
import k5scenes  # noqa: E402
from gen_35_scenes import fields  # noqa: E402
from k5art import INK  # noqa: E402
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
    """The hub's picture of activity kind, 160 x 300: the tower, the
    challengers' duel, the charge, the cropland battle, the silver mines."""
    w, h = 160, 300
    if kind == 0:  # a tower of storeys against the evening sky
        c = k5scenes.land(w, h, k5scenes.EVENING, 0.78)
        k5scenes.stone_tower(c, w // 2, int(h * 0.86), 86, 190, 7)
    elif kind == 1:  # crossed swords over a shield on the arena's sand
        c = k5scenes.land(w, h, k5scenes.DAY, 0.62, ground=(196, 170, 120, 255))
        c.ellipse(w / 2, h * 0.45, 44, 52, INK)
        c.ellipse(w / 2, h * 0.45, 42, 50, (60, 90, 170, 255))
        c.ellipse(w / 2, h * 0.45, 30, 38, (200, 60, 50, 255))
        k5scenes.sword(c, 20, h * 0.72, w - 24, h * 0.2, 5)
        k5scenes.sword(c, w - 20, h * 0.72, 24, h * 0.2, 5)
    elif kind == 2:  # banners charging down on a castle
        c = k5scenes.land(w, h, k5scenes.DAY, 0.5)
        k5scenes.castle(c, w // 2, int(h * 0.52), 1.4)
        for k in range(4):
            k5scenes.flag(c, 22 + k * 38, int(h * 0.95) - (k % 2) * 18, 70, (200, 50, 40, 255))
        for k in range(5):
            k5scenes.sword(c, 14 + k * 30, h * 0.78, 34 + k * 30, h * 0.6, 2)
    elif kind == 3:  # strips of ripe field with a flag on them
        c = k5scenes.land(w, h, k5scenes.DAY, 0.45)
        fields(c, int(h * 0.5), (200, 176, 80, 255))
        k5scenes.flag(c, w // 2, int(h * 0.8), 110, (46, 92, 200, 255))
    else:  # a silver mine
        c = k5scenes.land(w, h, k5scenes.EVENING, 0.6, ground=(110, 100, 84, 255))
        k5scenes.mine_mouth(c, w // 2, int(h * 0.8), 0.58, (168, 152, 124, 255))
    k5scenes.rim(c, RIM)
    return c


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
        pictures["arena_cropland%dico" % (k + 1)] = cropland(k)
    block = "; battle activities\n"
    for k in range(5):
        name = "arena_entry%d" % (k + 1)
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), entry(k).png())
        block += section(name, name)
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
