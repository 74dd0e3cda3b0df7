#!/usr/bin/env python3
"""Writes the world map's city art, the nation banners and the city scene's
pictures.

World map, appended to ani/whole.ani (written by the world map step):
"city0001", the city pictures by city type in a 5 x 2 grid of 160 x 120
cells, each standing on its ground at the cell's point (80, 100), the
city's place: types 0 to 5 towns and cities growing from a palisaded
village to a great walled city, 6 a hill fort, 7 a pass fortress, 8 a
capital with its palace; "cityselector" (gold corner brackets round the
cell) and "citystroke" (a green glow on the ground of a city holding one of
the player's manors) in the same cells; "cityhot2" (a bouncing gold arrow,
6 frames of 24 x 40); "cityfire" (flames, 10 frames of 80 x 80);
"citybubble" (a strategy bubble) and "manornpc" (a small farm, 52 x 46).
Each city tells its nation by the banner the city layer plants at the
type's flag point: sprite atlas 4, one banner a nation flag index (64 x 64:
a pole whose foot is the frame's lower left, the cloth in the nation's
colour), with atlas 5, the nation's arms (24 x 24), drawn on the cloth.
Atlas 3 is the attack marker over a burning city (crossed swords in a red
flash, frames 1 to 5 of 64 x 32).

Holdings list: "clip_city" of ani/city_type.ani, the same cities shrunk
into 2 rows of 5 cells of 64 x 64.

City scene: the city picture for phone and tablet screens, the eleven
buildings in both sets ("data/city/NN.png", pressed "data/city/NN_sel.png"),
their captions and the flagpole. Shapes filled span by span;
deterministic."""
import functools
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5art import (CLEAR, GOLD, GOLD_DARK, GOLD_LIGHT, INK, NATION_COLOURS, Canvas, banner_cloth,  # noqa: E402
                   emblem, mix, noise, shade)
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CELL_W, CELL_H = 160, 120
CITY_FILES = {
    "city0001": "data/world/city.png",
    "cityselector": "data/world/cityselector.png",
    "citystroke": "data/world/citystroke.png",
    "cityhot2": "data/world/cityhot.png",
    "cityfire": "data/world/cityfire.png",
    "citybubble": "data/world/citybubble.png",
    "manornpc": "data/world/manornpc.png",
}
CAPTIONS = ["wall", "mountain", "college", "palace", "annbar", "watchhouse", "arena", "cabaret", "bazaar", "dak", "sm"]

STONE = (186, 176, 156, 255)
TIMBER = (150, 104, 62, 255)
PLASTER = (226, 214, 184, 255)
ROOF_RED = (168, 62, 44, 255)
ROOF_BROWN = (120, 84, 52, 255)
ROOF_BLUE = (64, 86, 150, 255)
GRASS = (96, 140, 68, 255)
EARTH = (150, 128, 92, 255)
WINDOW = (255, 220, 130, 255)


# ------------------------------------------------------------ buildings
def outlined_rect(c, x0, y0, x1, y1, colour, lit=True):
    c.rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, INK)
    c.rect(x0, y0, x1, y1, colour)
    if lit:
        c.rect(x0, y0, x0 + max(1, (x1 - x0) // 4), y1, shade(colour, 1.15))
        c.rect(x1 - max(1, (x1 - x0) // 4), y0, x1, y1, shade(colour, 0.78))


def outlined_poly(c, points, colour):
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        c.poly([(x + dx, y + dy) for x, y in points], INK)
    c.poly(points, colour)


def house(c, x, base, w, h, wall=PLASTER, roof=ROOF_RED):
    """A house seen from the front: its wall, a gable roof, a door and a lit
    window; x is its left edge, base the ground."""
    top = base - h
    outlined_rect(c, x, top, x + w, base, wall)
    rh = max(4, w * 0.55)
    outlined_poly(c, [(x - 2, top + 1), (x + w / 2.0, top - rh), (x + w + 2, top + 1)], roof)
    c.poly([(x + w / 2.0, top - rh), (x + w + 2, top + 1), (x + w / 2.0, top + 1)], shade(roof, 0.75))
    if w >= 8:
        c.rect(x + w // 2 - 1, base - max(3, h // 2), x + w // 2 + 2, base, (70, 46, 30, 255))
        c.rect(x + 2, top + 2, x + 4, top + 4, WINDOW)


def tower(c, cx, base, w, h, stone=STONE, roof=ROOF_RED, cone=True):
    """A round tower: lit left, shaded right, with a cone roof or
    battlements."""
    x0, x1 = cx - w // 2, cx + w - w // 2
    top = base - h
    outlined_rect(c, x0, top, x1, base, stone)
    c.rect(cx - 1, top + h // 3, cx + 1, top + h // 3 + 3, INK)  # an arrow slit
    if cone:
        outlined_poly(c, [(x0 - 2, top + 1), (cx, top - w * 1.1), (x1 + 2, top + 1)], roof)
        c.poly([(cx, top - w * 1.1), (x1 + 2, top + 1), (cx, top + 1)], shade(roof, 0.72))
    else:
        for k in range(x0, x1, 4):
            outlined_rect(c, k, top - 3, min(k + 2, x1), top, stone, lit=False)
    return top


def wall(c, x0, x1, base, h, stone=STONE, gate=False):
    """A curtain wall with battlements, and a gate in its middle."""
    top = base - h
    outlined_rect(c, x0, top, x1, base, stone, lit=False)
    c.rect(x0, top, x1, top + 2, shade(stone, 1.15))
    c.rect(x0, base - 2, x1, base, shade(stone, 0.75))
    for k in range(int(x0), int(x1) - 2, 5):
        outlined_rect(c, k, top - 3, k + 3, top, stone, lit=False)
    if gate:
        g = (x0 + x1) // 2
        c.rect(g - 4, base - h * 0.7, g + 4, base, INK)
        c.rect(g - 3, base - h * 0.7 + 1, g + 3, base, (70, 46, 30, 255))


def palisade(c, x0, x1, base, h):
    for k in range(int(x0), int(x1), 3):
        c.rect(k, base - h - (k % 2), k + 3, base, INK)
        c.rect(k, base - h + 1 - (k % 2), k + 2, base - 1, TIMBER)
        c.rect(k, base - h + 1 - (k % 2), k + 1, base - 1, shade(TIMBER, 1.2))


def ground(c, cx, base, rx, ry, colour=GRASS):
    c.ellipse(cx, base, rx + 1, ry + 1, INK)
    c.ellipse(cx, base, rx, ry, lambda y: mix(shade(colour, 1.15), shade(colour, 0.75), (y - base + ry) / (2.0 * ry)))


def keep(c, cx, base, w, h, roof=ROOF_RED, stone=STONE):
    top = base - h
    outlined_rect(c, cx - w // 2, top, cx + w // 2, base, stone)
    for k in range(3):
        c.rect(cx - w // 2 + 3 + k * (w // 3), top + 4, cx - w // 2 + 5 + k * (w // 3), top + 8, WINDOW)
    outlined_poly(c, [(cx - w // 2 - 3, top + 1), (cx, top - w * 0.6), (cx + w // 2 + 3, top + 1)], roof)
    c.poly([(cx, top - w * 0.6), (cx + w // 2 + 3, top + 1), (cx, top + 1)], shade(roof, 0.72))
    return top


def houses(c, cx, base, count, spread, seed, roof=ROOF_RED):
    for k in range(count):
        u = (k + 0.5) / count
        x = cx - spread + 2 * spread * u + (noise(k, seed) - 0.5) * 6
        b = base - 2 * (k % 2) - int(noise(k, seed + 1) * 3)
        w = 9 + int(noise(k, seed + 2) * 5)
        house(c, x - w / 2.0, b, w, 7 + int(noise(k, seed + 3) * 4),
              roof=roof if k % 3 else ROOF_BROWN)


def draw_city(c, ox, oy, kind):
    """City type kind in the cell at (ox, oy); its place is (80, 100)."""
    cx, base = ox + 80, oy + 100
    if kind == 0:  # a village behind a palisade
        ground(c, cx, base - 4, 46, 12)
        palisade(c, cx - 34, cx + 34, base - 10, 8)
        houses(c, cx, base - 14, 4, 26, 1)
        house(c, cx - 8, base - 2, 16, 10)
    elif kind in (1, 2, 3, 4, 5):  # towns and cities growing with the type
        n = kind - 1
        rx = 46 + n * 6
        ground(c, cx, base - 4, rx + 8, 13 + n)
        back = base - 18 - n * 3
        houses(c, cx, back, 4 + n, rx - 14, 10 + kind, ROOF_RED)
        if n >= 1:
            top = keep(c, cx + 6, back - 6, 22 + n * 3, 18 + n * 5, ROOF_BLUE if n >= 3 else ROOF_RED)
            if n >= 3:
                tower(c, cx + 6, top - 4, 8, 12, roof=ROOF_BLUE)
        wall(c, cx - rx, cx + rx, base - 6, 12 + n * 2, gate=True)
        for tx in ([cx - rx, cx + rx] + ([cx - rx // 2, cx + rx // 2] if n >= 2 else [])):
            tower(c, tx, base - 4, 10 + n, 20 + n * 3, cone=n % 2 == 0)
        houses(c, cx, base + 6, 2 + n // 2, rx - 4, 20 + kind)
    elif kind == 6:  # a hill fort: a keep on a rock, its banner on the keep
        c.poly([(cx - 50, base + 6), (cx - 30, base - 26), (cx - 6, base - 34), (cx + 22, base - 30),
                (cx + 50, base + 6)], INK)
        c.poly([(cx - 48, base + 5), (cx - 29, base - 25), (cx - 6, base - 33), (cx + 21, base - 29),
                (cx + 48, base + 5)], lambda y: mix((150, 140, 120, 255), (96, 88, 74, 255), (y - base + 33) / 38.0))
        wall(c, cx - 34, cx + 30, base - 22, 10)
        tower(c, cx - 34, base - 20, 10, 22, cone=False)
        tower(c, cx + 30, base - 20, 10, 22, cone=False)
        outlined_rect(c, cx - 10, base - 60, cx + 12, base - 26, STONE)
        for k in range(cx - 10, cx + 12, 5):
            outlined_rect(c, k, base - 64, k + 3, base - 60, STONE, lit=False)
        c.rect(cx - 2, base - 52, cx + 1, base - 46, INK)
    elif kind == 7:  # a fortress barring a pass between two cliffs
        for side in (-1, 1):
            x = cx + side * 62
            cliff = [(x - 18 * side, base + 4), (x - 8 * side, base - 58), (x + 10 * side, base - 44),
                     (x + 18 * side, base + 4)]
            outlined_poly(c, cliff, (124, 112, 96, 255))
            c.poly([(x - 8 * side, base - 58), (x - 2 * side, base - 54), (x - 10 * side, base + 4),
                    (x - 18 * side, base + 4)], (150, 138, 118, 255))
        wall(c, cx - 52, cx + 52, base - 2, 26, gate=True)
        outlined_rect(c, cx - 12, base - 36, cx + 12, base - 24, STONE)
        top = tower(c, cx - 30, base - 2, 12, 34, cone=False)
        tower(c, cx + 30, base - 2, 12, 34, cone=False)
        outlined_rect(c, cx - 10, base - 50, cx + 10, base - 30, STONE)
        for k in range(cx - 10, cx + 10, 5):
            outlined_rect(c, k, base - 54, k + 3, base - 50, STONE, lit=False)
        del top
    else:  # kind 8, a capital: a great wall, a palace with a golden roof
        ground(c, cx, base - 4, 74, 18)
        back = base - 30
        houses(c, cx, back + 6, 8, 58, 31)
        top = keep(c, cx + 4, back - 4, 40, 30, (210, 170, 60, 255), PLASTER)
        tower(c, cx - 14, top - 2, 8, 14, roof=(210, 170, 60, 255))
        tower(c, cx + 22, top - 2, 8, 14, roof=(210, 170, 60, 255))
        wall(c, cx - 70, cx + 70, base - 6, 18, gate=True)
        for tx in (cx - 70, cx - 36, cx + 36, cx + 70):
            tower(c, tx, base - 4, 14, 30, cone=True, roof=ROOF_BLUE)
        houses(c, cx, base + 8, 5, 64, 40)


def city_cells():
    c = Canvas(CELL_W * 5, CELL_H * 2)
    for kind in range(9):
        draw_city(c, (kind % 5) * CELL_W, (kind // 5) * CELL_H, kind)
    return c


def selector():
    """Gold corner brackets round each cell."""
    c = Canvas(CELL_W * 5, CELL_H * 2)
    for kind in range(9):
        ox, oy = (kind % 5) * CELL_W, (kind // 5) * CELL_H
        x0, y0, x1, y1 = ox + 6, oy + 10, ox + CELL_W - 6, oy + CELL_H - 2
        for (x, y, dx, dy) in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x0, y1, 1, -1), (x1, y1, -1, -1)):
            for colour, width, inset in ((INK, 5, 0), (GOLD_LIGHT, 3, 1)):
                c.line(x + dx * inset, y + dy * inset, x + dx * 22, y + dy * inset, colour, width)
                c.line(x + dx * inset, y + dy * inset, x + dx * inset, y + dy * 16, colour, width)
    return c


def stroke():
    """A green glow on the ground of a city holding one of the player's
    manors."""
    c = Canvas(CELL_W * 5, CELL_H * 2)
    for kind in range(9):
        ox, oy = (kind % 5) * CELL_W, (kind // 5) * CELL_H
        for k, alpha in ((0, 70), (1, 110), (2, 150)):
            c.ellipse(ox + 80, oy + 98, 74 - k * 6, 20 - k * 3, (120, 255, 90, alpha))
    return c


def hot_marker():
    """A gold arrow pointing down, bouncing over six frames."""
    c = Canvas(24 * 6, 40)
    for f in range(6):
        ox = f * 24
        top = 2 + int(8 * abs(math.sin(f * math.pi / 6)))
        pts = [(ox + 8, top), (ox + 16, top), (ox + 16, top + 14), (ox + 22, top + 14), (ox + 12, top + 27),
               (ox + 2, top + 14), (ox + 8, top + 14)]
        outlined_poly(c, pts, GOLD)
        c.poly([(ox + 9, top + 1), (ox + 11, top + 1), (ox + 11, top + 15), (ox + 9, top + 15)], GOLD_LIGHT)
    return c


def fire():
    """Ten frames of flames licking up from the city."""
    c = Canvas(80 * 10, 80)
    for f in range(10):
        ox = f * 80
        for k in range(7):
            x = ox + 16 + k * 8
            h = 26 + 18 * abs(math.sin(f * 0.7 + k * 1.3)) + (10 if k in (2, 3, 4) else 0)
            w = 9 + (k % 3)
            base = 78
            c.poly([(x - w, base), (x - w * 0.4, base - h * 0.6), (x + math.sin(f + k) * 3, base - h),
                    (x + w * 0.5, base - h * 0.5), (x + w, base)], (200, 40, 20, 220))
            c.poly([(x - w * 0.6, base), (x - w * 0.2, base - h * 0.45), (x + math.sin(f + k) * 2, base - h * 0.72),
                    (x + w * 0.4, base - h * 0.35), (x + w * 0.6, base)], (250, 140, 30, 235))
            c.poly([(x - w * 0.3, base), (x, base - h * 0.4), (x + w * 0.3, base)], (255, 230, 120, 245))
        for k in range(4):  # smoke
            c.circle(ox + 20 + k * 14 + (f * 3) % 8, 14 + (k % 2) * 6 - (f % 5), 6, (60, 56, 54, 120))
    return c


def bubble():
    c = Canvas(255, 120)
    c.rect(3, 3, 252, 104, INK)
    c.rect(4, 4, 251, 103, GOLD_DARK)
    c.rect(6, 6, 249, 101, (26, 30, 44, 230))
    c.poly([(40, 103), (70, 103), (46, 118)], INK)
    c.poly([(42, 102), (67, 102), (46, 115)], GOLD_DARK)
    return c


def manor():
    """A farmstead: a barn and yellow fields."""
    c = Canvas(52, 46)
    c.ellipse(26, 34, 25, 11, INK)
    c.ellipse(26, 34, 24, 10, GRASS)
    for k in range(4):
        c.line(6 + k * 7, 42, 18 + k * 7, 28, (230, 200, 80, 255), 3)
    house(c, 24, 34, 18, 12, (190, 70, 56, 255), ROOF_BROWN)
    return c


def banners():
    """Atlas 4: a banner a nation flag index, 64 x 64: the pole's foot at
    the frame's lower left, the cloth at its top."""
    c = Canvas(64 * 8, 64)
    for f in range(8):
        ox = f * 64
        c.rect(ox + 0, 0, ox + 3, 64, INK)
        c.rect(ox + 1, 2, ox + 2, 63, (120, 84, 48, 255))
        c.circle(ox + 1.5, 2, 2.5, GOLD)
        banner_cloth(c, ox + 3, 1, 36, 27, NATION_COLOURS[f])
    return c


def arms():
    """Atlas 5: a nation's arms a flag-word index, 24 x 24."""
    c = Canvas(24 * 8, 24)
    for f in range(8):
        emblem(c, f * 24, 0, 24, f)
    return c


def attack_marker():
    """Atlas 3: crossed swords in a red flash that swells and fades (frames
    1 to 5 are shown in turn), 64 x 32."""
    c = Canvas(64 * 8, 32)
    for f in range(8):
        ox = f * 64
        r = 8 + 3 * (f % 5)
        c.ellipse(ox + 32, 16, r + 8, r * 0.7, (255, 60, 30, max(40, 170 - (f % 5) * 25)))
        for d in (-1, 1):
            c.line(ox + 32 - d * 14, 28, ox + 32 + d * 12, 4, INK, 4)
            c.line(ox + 32 - d * 14, 28, ox + 32 + d * 12, 4, (230, 232, 240, 255), 2)
            c.line(ox + 32 - d * 16, 22, ox + 32 - d * 7, 27, INK, 3)
            c.line(ox + 32 - d * 16, 22, ox + 32 - d * 7, 27, GOLD, 1.5)
    return c


def city_types(cells):
    """The holdings list's city pictures: each world city cell's middle,
    shrunk into 64 x 64."""
    c = Canvas(64 * 5, 64 * 2)
    for kind in range(9):
        ox, oy = (kind % 5) * CELL_W, (kind // 5) * CELL_H
        part = cells.sub(ox + 4, oy + 8, 152, 112).scaled(64, 47)
        c.blit(part, (kind % 5) * 64, (kind // 5) * 64 + 12)
    return c


# ---------------------------------------------------------- city scene
def city_ground(width, height):
    def pixel(x, y):
        u, v = x / width, y / height
        if abs(v - 0.55 - 0.08 * math.sin(u * 9.0)) < 0.02:
            return (190, 170, 120, 255)  # road
        return (70 + int(20 * math.sin(u * 13.0)), 120 + int(15 * math.sin(v * 11.0)), 60, 255)

    return width, height, pixel


def _lit(canvas, k):
    """The canvas with every colour lit by k (the pressed look)."""
    out = Canvas(canvas.w, canvas.h)
    table = bytes(min(255, int(v * k)) for v in range(256))
    out.buf[:] = canvas.buf.translate(table)
    out.buf[3::4] = canvas.buf[3::4]  # alpha as it was
    return out


@functools.lru_cache(maxsize=None)
def city_building(kind, w, h):
    """City building kind (the order of CAPTIONS) drawn for a w x h box,
    standing on its patch of ground at the box's foot (drawn once for the
    plain and the pressed picture: callers copy before they change it)."""
    c = Canvas(w, h)
    s = w / 96.0
    cx, base = w // 2, h - max(2, int(6 * s))

    def S(v):
        return max(1, int(round(v * s)))

    ground(c, cx, base, S(44), S(6), (120, 150, 84, 255))
    name = CAPTIONS[kind]
    if name == "wall":
        wall(c, S(8), w - S(8), base, S(24), gate=True)
        for tx in (S(10), w - S(10)):
            tower(c, tx, base + 1, S(16), S(38), cone=False)
        tower(c, cx, base - S(22), S(18), S(16), roof=ROOF_BLUE)
    elif name == "mountain":
        rock = (132, 122, 106, 255)
        outlined_poly(c, [(S(4), base), (S(30), S(22)), (S(46), S(36)), (S(64), S(8)), (w - S(4), base)], rock)
        c.poly([(S(64), S(8)), (w - S(4), base), (S(64), base)], shade(rock, 0.8))
        c.poly([(S(30), S(22)), (S(36), S(30)), (S(24), S(30))], (240, 244, 250, 255))
        c.poly([(S(64), S(8)), (S(72), S(20)), (S(56), S(20))], (240, 244, 250, 255))
        c.poly([(S(64), S(8)), (S(72), S(20)), (S(64), S(20))], (200, 208, 222, 255))
        tower(c, S(40), base - S(6), S(12), S(18), cone=False)
        c.line(S(40), base - S(30), S(40), base - S(42), INK, max(1, s))
        c.poly([(S(41), base - S(42)), (S(52), base - S(39)), (S(41), base - S(35))], ROOF_RED)
    elif name == "college":
        outlined_rect(c, S(14), base - S(30), w - S(14), base, PLASTER)
        for k in range(5):
            x = S(20) + k * S(14)
            c.rect(x, base - S(28), x + S(4), base, shade(PLASTER, 0.8))
        c.rect(cx - S(5), base - S(14), cx + S(5), base, (70, 46, 30, 255))
        outlined_poly(c, [(S(6), base - S(29)), (S(24), base - S(48)), (w - S(24), base - S(48)), (w - S(6), base - S(29))],
                      ROOF_BLUE)
        outlined_poly(c, [(S(26), base - S(47)), (S(36), base - S(62)), (w - S(36), base - S(62)), (w - S(26), base - S(47))],
                      ROOF_BLUE)
        c.poly([(cx, base - S(62)), (w - S(36), base - S(62)), (w - S(26), base - S(47)), (cx, base - S(47))],
               shade(ROOF_BLUE, 0.75))
        c.circle(cx, base - S(38), S(5), GOLD)
    elif name == "palace":
        for k in range(3):
            c.rect(S(10) + k * S(4), base - S(4) * (k + 1), w - S(10) - k * S(4), base - S(4) * k, shade(STONE, 1 - k * 0.08))
        outlined_rect(c, S(20), base - S(38), w - S(20), base - S(12), (190, 60, 44, 255))
        for k in range(6):
            x = S(24) + k * S(9)
            c.rect(x, base - S(34), x + S(3), base - S(12), (120, 36, 28, 255))
        gold = (214, 170, 60, 255)
        outlined_poly(c, [(S(8), base - S(37)), (S(26), base - S(54)), (w - S(26), base - S(54)), (w - S(8), base - S(37))], gold)
        c.poly([(cx, base - S(54)), (w - S(26), base - S(54)), (w - S(8), base - S(37)), (cx, base - S(37))], shade(gold, 0.78))
        outlined_poly(c, [(S(28), base - S(53)), (S(38), base - S(68)), (w - S(38), base - S(68)), (w - S(28), base - S(53))], gold)
        c.rect(S(36), base - S(70), w - S(36), base - S(67), GOLD_LIGHT)
    elif name == "annbar":
        post = (110, 74, 42, 255)
        outlined_rect(c, S(22), base - S(44), S(27), base, post, lit=False)
        outlined_rect(c, w - S(27), base - S(44), w - S(22), base, post, lit=False)
        outlined_rect(c, S(14), base - S(48), w - S(14), base - S(14), TIMBER)
        outlined_poly(c, [(S(10), base - S(47)), (cx, base - S(60)), (w - S(10), base - S(47))], ROOF_BROWN)
        for k, (px, py) in enumerate(((20, 38), (40, 36), (58, 39), (30, 24), (52, 24))):
            x0, y0 = S(px), base - S(py)
            outlined_rect(c, x0, y0, x0 + S(14), y0 + S(11), (244, 236, 210, 255), lit=False)
            c.rect(x0 + S(2), y0 + S(3), x0 + S(12), y0 + S(4), (90, 80, 70, 255))
            c.rect(x0 + S(2), y0 + S(6), x0 + S(9), y0 + S(7), (90, 80, 70, 255))
    elif name == "watchhouse":
        top = tower(c, cx, base, S(22), S(50), cone=False)
        outlined_rect(c, cx - S(18), top - S(4), cx + S(18), top, TIMBER, lit=False)
        outlined_rect(c, cx - S(16), top - S(16), cx + S(16), top - S(4), (70, 52, 36, 255), lit=False)
        c.rect(cx - S(12), top - S(13), cx + S(12), top - S(7), (255, 220, 130, 255))
        outlined_poly(c, [(cx - S(22), top - S(15)), (cx, top - S(30)), (cx + S(22), top - S(15))], ROOF_RED)
        c.poly([(cx, top - S(30)), (cx + S(22), top - S(15)), (cx, top - S(15))], shade(ROOF_RED, 0.75))
        house(c, S(8), base, S(18), S(14), roof=ROOF_BROWN)
    elif name == "arena":
        c.ellipse(cx, base - S(16), S(44), S(20), INK)
        c.ellipse(cx, base - S(16), S(43), S(19), lambda y: mix(STONE, shade(STONE, 0.7), (y - base + S(35)) / max(1.0, S(38))))
        for k in range(-4, 5):
            x = cx + k * S(9)
            c.rect(x, base - S(24), x + max(1, S(2)), base - S(4), shade(STONE, 0.6))
        c.ellipse(cx, base - S(18), S(30), S(10), INK)
        c.ellipse(cx, base - S(18), S(29), S(9), (196, 170, 120, 255))
        for k, colour in ((-1, ROOF_RED), (1, ROOF_BLUE)):
            x = cx + k * S(34)
            c.line(x, base - S(28), x, base - S(50), INK, max(1, s * 1.5))
            c.poly([(x + 1, base - S(50)), (x + S(12), base - S(46)), (x + 1, base - S(42))], colour)
    elif name == "cabaret":
        house(c, S(18), base, S(54), S(30), wall=(214, 190, 150, 255), roof=ROOF_RED)
        c.rect(S(46), base - S(24), S(66), base - S(14), WINDOW)
        c.line(S(74), base - S(30), S(86), base - S(30), INK, max(1, s * 1.5))
        outlined_rect(c, S(78), base - S(29), S(88), base - S(19), (170, 40, 36, 255))
        c.circle(S(16), base - S(20), S(4), (250, 200, 80, 255))
    elif name == "bazaar":
        for k, colour in enumerate(((196, 60, 50, 255), (60, 110, 190, 255), (220, 170, 50, 255))):
            x0 = S(8) + k * S(28)
            outlined_rect(c, x0 + S(2), base - S(20), x0 + S(24), base, TIMBER, lit=False)
            outlined_poly(c, [(x0, base - S(20)), (x0 + S(4), base - S(34)), (x0 + S(22), base - S(34)), (x0 + S(26), base - S(20))],
                          colour)
            for j in range(3):
                c.poly([(x0 + S(4) + j * S(7), base - S(33)), (x0 + S(7) + j * S(7), base - S(33)),
                        (x0 + S(6) + j * S(8), base - S(21)), (x0 + S(2) + j * S(8), base - S(21))], (244, 236, 220, 255))
            for j in range(3):
                c.circle(x0 + S(7) + j * S(6), base - S(17), S(2.5), [(230, 120, 40, 255), (120, 180, 60, 255), (230, 200, 60, 255)][j])
    elif name == "dak":
        house(c, S(6), base, S(44), S(26), roof=ROOF_BROWN)
        wood = (130, 86, 46, 255)
        outlined_rect(c, S(54), base - S(20), S(84), base - S(8), wood)
        for x in (S(60), S(78)):
            c.circle(x, base - S(6), S(6), INK)
            c.circle(x, base - S(6), S(5), (92, 64, 36, 255))
            c.circle(x, base - S(6), S(2), INK)
        for k in range(3):
            outlined_rect(c, S(56) + k * S(9), base - S(27), S(63) + k * S(9), base - S(20), (190, 160, 100, 255), lit=False)
        c.line(S(84), base - S(14), S(92), base - S(10), INK, max(1, s * 1.5))
    else:  # the market hall
        house(c, S(14), base, S(68), S(34), wall=PLASTER, roof=(60, 120, 80, 255))
        c.rect(S(22), base - S(22), S(40), base - S(10), WINDOW)
        c.rect(S(56), base - S(22), S(74), base - S(10), WINDOW)
        c.circle(cx, base - S(40), S(8), INK)
        c.circle(cx, base - S(40), S(7), GOLD)
        c.rect(cx - S(2), base - S(43), cx + S(2), base - S(37), GOLD_DARK)
    return c


def building(kind, width, height, pressed):
    c = city_building(kind, width, height)
    return _lit(c, 1.3) if pressed else c


def caption(width, height):
    def pixel(x, y):
        if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
            return (120, 80, 30, 255)
        return (245, 225, 170, 255)

    return width, height, pixel


def flagpole():
    def pixel(x, y):
        return (90, 70, 50, 255) if 1 <= x <= 3 else CLEAR

    return 5, 90, pixel


CITY_TYPE_ANI = """; The city-type pictures of the holdings list's manor rows: one
; picture cut into 2 rows of 5 frames, frame n for city type n.
[clip_city]
FrameAmount=1
Frame0=data/hud/city_type.png
"""


def whole_ani_with_cities(path):
    """The world map's ani/whole.ani with the city sections at its end."""
    with open(path, encoding="ascii") as f:
        text = f.read()
    marker = "\n; The world map's cities.\n"
    text = text.split(marker)[0].rstrip("\n") + "\n" + marker
    for section, picture in CITY_FILES.items():
        text += "[%s]\nFrameAmount=1\nFrame0=%s\n\n" % (section, picture)
    return text


def main():
    args = gen_args()
    out = args.out

    def put(rel, data):
        write_if_changed(os.path.join(out, rel), data)

    cells = city_cells()
    pictures = {
        "city0001": cells, "cityselector": selector(), "citystroke": stroke(), "cityhot2": hot_marker(),
        "cityfire": fire(), "citybubble": bubble(), "manornpc": manor(),
    }
    for section, canvas in pictures.items():
        put(CITY_FILES[section], canvas.png())
    ani = os.path.join(out, "ani", "whole.ani")
    write_if_changed(ani, whole_ani_with_cities(ani).encode("ascii"))
    put("data/atlas/flags.png", attack_marker().png())
    put("data/atlas/nation_banners.png", banners().png())
    put("data/atlas/nation_arms.png", arms().png())
    put("data/hud/city_type.png", city_types(cells).png())
    put("ani/city_type.ani", CITY_TYPE_ANI.encode("ascii"))

    put("data/city/maincity.png", png_bytes(*city_ground(480, 320)))
    put("data/city/maincity_ipad.png", png_bytes(*city_ground(1024, 768)))
    for index, name in enumerate(CAPTIONS):
        for number, (w, h), suffix, cap in ((index + 1, (48, 40), "", (44, 16)), (index + 21, (96, 80), "_ipad", (88, 28))):
            put("data/city/%02d.png" % number, building(index, w, h, False).png())
            put("data/city/%02d_sel.png" % number, building(index, w, h, True).png())
            put("data/city/city_%s%s.png" % (name, suffix), png_bytes(*caption(*cap)))
    put("data/comm/flagpole.png", png_bytes(*flagpole()))


if __name__ == "__main__":
    main()
