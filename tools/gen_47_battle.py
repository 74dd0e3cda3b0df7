#!/usr/bin/env python3
"""Writes the battle scene's placeholder art, loose into the bundle:
- ani/map_grass.ani: the battlefield's 2048 x 2048 map as one small grass
  picture (32 texels per 256-pixel tile, drawn stretched), cut into the
  tile sections "Puzzle0" to "Puzzle63" (8 columns, 8 rows);
- the sprite atlases of the battlefield's buildings (own=1 in
  ini/spriteatlas.ini): 49 the wall (standing, fallen), 50 the entrance,
  a spare frame, market, inn and tower (each standing, fallen), 59 the
  gates of a map with its gates on the left, 60 those of a map with its
  gates on top; drawn as the world map's city buildings, a fallen one
  greyed and broken;
- the header bar's interface images under data/ui/ with their sections in
  ani/ui_battle.ani, which the interface art step joins into ani/ui.ani:
  the yellow and the blue picture of the share bar and the four frames of
  a buff indicator (on, a spare, off on the actor's side, off on the
  target's), and "suppress_bandits", the suppression window's picture of
  a bandits' camp in the mountains (120 x 120).
Plain shapes in fixed colours; deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_34_cities as cities  # noqa: E402
import k5scenes  # noqa: E402
from gen_34_cities import outlined_poly  # noqa: E402
from gen_50_ui import section  # noqa: E402
from k5art import GOLD, INK, Canvas  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
TILES = 8
TEXELS = 32
SQUARE = 91
MAP_PICTURE = "data/battle/map_grass.png"

# Share bar colours: the attackers' part and the defenders'.
YELLOW = (232, 192, 64, 255)
BLUE = (48, 112, 224, 255)


def grass():
    size = TILES * TEXELS

    def pixel(x, y):
        v = math.sin(x * 0.21) + math.sin(y * 0.17) + math.sin((x + y) * 0.05)
        g = 118 + int(v * 10)
        return (70 + int(v * 6), g, 52, 255)
    return png_bytes(size, size, pixel)


def map_ani():
    lines = ["; The battlefield's tiles (sections Puzzle<row * 8 + column>)."]
    for index in range(TILES * TILES):
        row, column = divmod(index, TILES)
        lines += ["[Puzzle%d]" % index, "FrameAmount=1",
                  "Frame0=%s,%d,%d,%d,%d" % (MAP_PICTURE, column * TEXELS, row * TEXELS, TEXELS, TEXELS), ""]
    return ("\n".join(lines) + "\n").encode("ascii")


# The battlefield's buildings drawn as the world map's city buildings are.
STANDING = {"market": "bazaar", "inn": "cabaret", "tower": "watchhouse", "gate": "wall"}


def battle_wall(size):
    """A stretch of curtain wall between two round towers."""
    c = Canvas(size, size)
    base = size - 14
    cities.ground(c, size // 2, base, size // 2 - 4, 6, (120, 150, 84, 255))
    cities.wall(c, 10, size - 10, base, 26)
    for x in (12, size - 12):
        cities.tower(c, x, base + 1, 16, 40, cone=False)
    return c


def entrance(size):
    """The entrance: a ring of green on the ground where troops come in."""
    c = Canvas(size, size)
    mid = size // 2
    for y in range(size):
        for x in range(size):
            d = abs(x - mid) + abs(y - mid)
            if 30 <= d <= 40:
                colour = INK if d in (30, 40) else (90, 160, 90, 230)
                c.buf[(y * size + x) * 4:(y * size + x) * 4 + 4] = bytes(colour)
    return c


def fall(c):
    """The building fallen: its colours greyed and darkened, broken through
    by gaps."""
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            i = (y * c.w + x) * 4
            r, g, b, a = c.buf[i:i + 4]
            if not a or (x + 2 * y) % 23 < 4 and y < c.h - 16:
                continue
            grey = (r * 3 + g * 6 + b) // 10
            out.buf[i:i + 4] = bytes(((r + grey) // 3, (g + grey) // 3, (b + grey) // 3, a))
    return out


def building(kind, fallen):
    """One 91 x 91 frame of a battlefield building, fallen or standing."""
    if kind == "none":
        return Canvas(SQUARE, SQUARE)
    if kind == "entrance":
        return entrance(SQUARE)
    if kind == "wall":
        c = battle_wall(SQUARE)
    else:
        c = Canvas(SQUARE, SQUARE)
        c.blit(cities.city_building(cities.CAPTIONS.index(STANDING[kind]), SQUARE - 7, SQUARE - 11), 3, 8)
    return fall(c) if fallen else c


def strip(frames):
    c = Canvas(SQUARE * len(frames), SQUARE)
    for f, frame in enumerate(frames):
        c.blit(frame, f * SQUARE, 0)
    return c.png()


def plain(width, height, colour):
    return png_bytes(width, height, lambda x, y: colour if 0 < y < height - 1 else (20, 16, 12, 255))


def buff_frames():
    size = 32
    colours = [(240, 200, 60), (120, 120, 120), (90, 90, 90), (90, 90, 90)]

    def pixel(x, y):
        f, fx = divmod(x, size)
        d = (fx - 16) ** 2 + (y - 16) ** 2
        return colours[f] + (255,) if d <= 169 else CLEAR
    return png_bytes(4 * size, size, pixel)


def bandits(size=120):
    """The suppression window's picture: a bandits' camp in the mountains,
    a tent and their banner among the rocks, crossed blades over it."""
    c = k5scenes.land(size, size, k5scenes.EVENING, 0.62,
                      hills=((0.18, 0.3, (120, 110, 120, 255)), (0.04, 0.16, (96, 110, 80, 255))),
                      ground=(110, 104, 80, 255))
    base = int(size * 0.86)
    outlined_poly(c, [(size * 0.2, base), (size * 0.42, base - size * 0.3), (size * 0.64, base)], (170, 140, 96, 255))
    c.poly([(size * 0.42, base - size * 0.3), (size * 0.64, base), (size * 0.42, base)], (140, 110, 76, 255))
    c.poly([(size * 0.38, base), (size * 0.42, base - size * 0.14), (size * 0.46, base)], INK)
    k5scenes.flag(c, int(size * 0.74), base, int(size * 0.42), (60, 50, 44, 255))
    k5scenes.sword(c, size * 0.1, size * 0.42, size * 0.4, size * 0.12, 2)
    k5scenes.sword(c, size * 0.4, size * 0.42, size * 0.1, size * 0.12, 2)
    k5scenes.rim(c, GOLD, 2)
    return c


def main():
    args = gen_args()
    out = args.out
    write_if_changed(os.path.join(out, MAP_PICTURE), grass())
    write_if_changed(os.path.join(out, "ani", "map_grass.ani"), map_ani())
    atlases = {
        "data/atlas/battle_wall.png": [building("wall", False), building("wall", True)],
        "data/atlas/battle_buildings.png": [building("entrance", False), building("none", False),
                                            building("market", False), building("market", True),
                                            building("inn", False), building("inn", True),
                                            building("tower", False), building("tower", True)],
        "data/atlas/battle_gates_left.png": [building("gate", False), building("gate", True)],
        "data/atlas/battle_gates_top.png": [building("gate", False), building("gate", True)],
    }
    for path, frames in sorted(atlases.items()):
        write_if_changed(os.path.join(out, path), strip(frames))

    pictures = {
        "battlefield_yellowpic": plain(300, 24, YELLOW),
        "battlefield_bluepic": plain(300, 24, BLUE),
        "battlefield_buff": buff_frames(),
    }
    for name, data in sorted(pictures.items()):
        write_if_changed(os.path.join(out, "data", "ui", name + ".png"), data)
    write_if_changed(os.path.join(out, "data", "ui", "suppress_bandits.png"), bandits().png())
    ani = "; The battle scene's header bar images and the suppression picture.\n"
    ani += section("suppress_bandits", "suppress_bandits")
    ani += section("battlefield_yellowpic", "battlefield_yellowpic")
    ani += section("battlefield_bluepic", "battlefield_bluepic")
    ani += section("battlefield_buff", "battlefield_buff", 4, 32, 32)
    write_if_changed(os.path.join(out, "ani", "ui_battle.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
