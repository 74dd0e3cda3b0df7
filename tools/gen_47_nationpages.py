#!/usr/bin/env python3
"""Writes the nation window pages' placeholder art, loose into the bundle:
- "icon_clip_strategy" in ani/ui_nationpages.ani (joined into ani/ui.ani by
  the interface art step): the four strategy notice icons in one row of
  cells of 64 x 64 (an attack arrow, a shield, a gathering ring, an eye);
- data/nation/building_icons.png, sprite 34 of ini/sprite_res.ini: the
  nation building icons in 2 rows of 8 cells of 96 x 96, frame n for
  building id n (frame 0 an empty plot), each a building of its own drawn
  as the world map's city buildings are.
Deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_34_cities as cities  # noqa: E402
from gen_50_ui import section  # noqa: E402
from k5art import GOLD_DARK, INK, NIGHT_LIGHT, Canvas, shade  # noqa: E402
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


def granary(c, w, h):
    """A round grain store on stilts under a thatched cone, sacks beside it."""
    cx, base = w // 2 - 8, h - 6
    cities.ground(c, w // 2, base, 40, 5)
    for x in (cx - 12, cx + 9):
        cities.outlined_rect(c, x, base - 8, x + 3, base, cities.TIMBER, lit=False)
    cities.outlined_rect(c, cx - 16, base - 40, cx + 16, base - 8, (214, 190, 130, 255))
    for y in range(base - 36, base - 10, 6):
        c.rect(cx - 15, y, cx + 15, y + 1, (176, 150, 96, 255))
    cities.outlined_poly(c, [(cx - 21, base - 38), (cx, base - 62), (cx + 21, base - 38)], (206, 172, 84, 255))
    c.poly([(cx, base - 62), (cx + 21, base - 38), (cx, base - 38)], (170, 136, 62, 255))
    for k in range(3):
        x = cx + 26 + k * 9 - (4 if k == 2 else 0)
        y = base - 5 - (9 if k == 2 else 0)
        c.ellipse(x, y, 6, 6, INK)
        c.ellipse(x, y, 5, 5, (226, 206, 150, 255))
        c.rect(x - 2, y - 6, x + 2, y - 4, (196, 150, 60, 255))


def smithy(c, w, h):
    """A forge: a low stone house, its chimney smoking, an anvil before its
    glowing hearth."""
    base = h - 6
    cities.ground(c, w // 2, base, 40, 5)
    cities.house(c, 10, base, 44, 26, cities.STONE, (90, 86, 96, 255))
    cities.outlined_rect(c, 42, base - 52, 50, base - 30, (120, 110, 100, 255))
    for k, r in enumerate((4, 5, 6)):
        c.ellipse(48 + k * 5, base - 58 - k * 7, r, r, (200, 200, 206, 180))
    c.rect(16, base - 14, 26, base - 2, INK)
    c.rect(17, base - 13, 25, base - 2, (250, 140, 40, 255))
    c.rect(19, base - 9, 23, base - 2, (255, 220, 120, 255))
    anvil = (70, 74, 84, 255)
    cities.outlined_poly(c, [(58, base - 16), (84, base - 16), (78, base - 11), (64, base - 11)], anvil)
    cities.outlined_rect(c, 66, base - 11, 76, base - 4, anvil, lit=False)
    cities.outlined_rect(c, 62, base - 4, 80, base, anvil, lit=False)
    c.line(70, base - 30, 82, base - 20, cities.TIMBER, 2)
    cities.outlined_rect(c, 66, base - 34, 74, base - 27, (150, 150, 160, 255), lit=False)


def barracks(c, w, h):
    """A camp: three tents behind a palisade and the nation's standard."""
    base = h - 6
    cities.ground(c, w // 2, base, 40, 5)
    for k, dx in enumerate((20, 44, 68)):
        cloth = (226, 214, 180, 255) if k != 1 else (206, 192, 156, 255)
        cities.outlined_poly(c, [(dx - 13, base - 6), (dx, base - 34), (dx + 13, base - 6)], cloth)
        c.poly([(dx, base - 34), (dx + 13, base - 6), (dx, base - 6)], shade(cloth, 0.8))
        c.rect(dx - 2, base - 16, dx + 2, base - 6, INK)
    cities.palisade(c, 6, 90, base, 7)
    c.line(86, base - 8, 86, base - 52, INK, 2)
    cities.outlined_poly(c, [(87, base - 52), (100 - 10, base - 47), (87, base - 42)], cities.ROOF_RED)


def shrine(c, w, h):
    """A shrine: a pillared hall under a sweeping roof, a lantern before it."""
    base = h - 6
    cities.ground(c, w // 2, base, 40, 5)
    cities.outlined_rect(c, 16, base - 8, 80, base, cities.STONE, lit=False)
    for x in range(22, 78, 12):
        cities.outlined_rect(c, x, base - 30, x + 4, base - 8, (180, 50, 40, 255), lit=False)
    cities.outlined_poly(c, [(8, base - 30), (20, base - 42), (76, base - 42), (88, base - 30)], (60, 110, 90, 255))
    c.poly([(48, base - 42), (76, base - 42), (88, base - 30), (48, base - 30)], (44, 86, 70, 255))
    c.rect(44, base - 50, 52, base - 42, GOLD_DARK)
    c.ellipse(48, base - 52, 3, 3, RIM)


def empty_plot(c, w, h):
    """Frame 0: a plot cleared and staked out, nothing built yet."""
    base = h - 10
    cities.ground(c, w // 2, base, 40, 10, cities.EARTH)
    for x, y in ((16, base - 2), (80, base - 2), (30, base + 6), (66, base + 6)):
        c.line(x, y, x, y - 14, cities.TIMBER, 2)
    c.line(16, base - 14, 80, base - 14, (236, 220, 180, 255), 1)


# The nation's buildings by id: frame 0 the empty plot, then a drawing of
# its own for each; where a city building says it, that picture.
DRAWINGS = [empty_plot, granary, smithy, "college", "watchhouse", "palace", "bazaar", "wall", "arena", "dak",
            "cabaret", "annbar", "sm", "mountain", barracks, shrine]


def building_icons():
    """The nation building icons: each a building on its patch of ground on a
    dark plate in a gold rim, as the city work windows' pictures."""
    c = Canvas(8 * CELL, 2 * CELL)
    for frame in range(BUILDINGS):
        ox, oy = (frame % 8) * CELL, (frame // 8) * CELL
        c.rect(ox, oy, ox + CELL, oy + CELL, INK)
        c.rect(ox + 1, oy + 1, ox + CELL - 1, oy + CELL - 1, RIM)
        c.rect(ox + 2, oy + 2, ox + CELL - 2, oy + CELL - 2, NIGHT_LIGHT)
        drawing = DRAWINGS[frame]
        if isinstance(drawing, str):
            picture = cities.city_building(cities.CAPTIONS.index(drawing), CELL - 8, CELL - 14)
        else:
            picture = Canvas(CELL - 8, CELL - 14)
            drawing(picture, picture.w, picture.h)
        c.blit(picture, ox + 4, oy + 8)
    return c


def main():
    args = gen_args()
    width, height, pixel = strategy_icons()
    write_if_changed(os.path.join(args.out, "data", "ui", "icon_clip_strategy.png"), png_bytes(width, height, pixel))
    write_if_changed(os.path.join(args.out, "data", "nation", "building_icons.png"), building_icons().png())
    ani = "; The nation window pages' images.\n" + section("icon_clip_strategy", "icon_clip_strategy")
    write_if_changed(os.path.join(args.out, "ani", "ui_nationpages.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
