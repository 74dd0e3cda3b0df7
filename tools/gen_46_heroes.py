#!/usr/bin/env python3
"""Writes the hero screen's placeholder art, loose into the bundle:
- the sprites of ini/sprite_res.ini the hero screens draw from, under
  data/heroes/: the level-up glow (1: seven frames of 280 x 300, a column
  of light rising around the portrait), the inactive buff icons (3: cells of
  40 x 40, the three buffs greyed at 31 to 33), item icons (4, drawn by
  k5items.py), equipment
  pieces (5: frame n for item id n, by kind: weapons 1-4, armour 5-8, mounts
  9-12, ornaments 13-16, treasures 17-20), skills (6), formations (7),
  soldier kinds (8: frame 0 an empty shield) and stunts (11), all in cells
  of 64 x 64;
- the hero screen's interface images under data/ui/ with their sections in
  ani/ui_heroes.ani, which the interface art step joins into ani/ui.ani:
  frames and plates of the screen, the list rows (plain and chosen), the
  equipment slot and its selection marker ("hero_equipchoosebtn", frame 1),
  the attribute pictures, and the tooltip's panel, its header's rule and
  its picture frame.
Plain shapes in fixed colours; deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import section  # noqa: E402
from k5items import item_icons  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
EDGE = (210, 194, 178, 255)
GOLD = (230, 190, 90, 255)
DARK = (30, 24, 20, 255)
CELL = 64


def grid(cols, rows, cell, draw):
    """cols x rows cells of cell pixels; draw(index, x, y) inside a cell,
    centred coordinates."""
    half = cell // 2

    def pixel(x, y):
        index = (y // cell) * cols + x // cell
        return draw(index, x % cell - half, y % cell - half)
    return cols * cell, rows * cell, pixel


def hue(index, spread=53):
    """A bright colour per index."""
    h = (index * spread) % 360 / 60.0
    c, x = 200, int(200 * (1 - abs(h % 2 - 1)))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h) % 6]
    return (r + 40, g + 40, b + 40, 255)


def badge(colour, cx, cy, inner):
    """A round badge with a gold rim; inner(cx, cy) draws the mark."""
    r2 = cx * cx + cy * cy
    if r2 > 29 * 29:
        return CLEAR
    if r2 > 26 * 26:
        return GOLD
    return DARK if inner(cx, cy) else colour


# -------------------------------------------------------------- equipment
def equip_icon(index, cx, cy):
    if index == 0 or index > 20:
        return CLEAR
    kind = (index - 1) // 4
    tier = (index - 1) % 4
    metal = [(170, 120, 70, 255), (190, 190, 200, 255), (120, 170, 230, 255), (240, 200, 80, 255)][tier]
    if kind == 0:  # sword: a diagonal blade with a guard and a grip
        d = cx + cy
        along = cx - cy
        if abs(d) <= 3 and -40 <= along <= 22:
            return metal
        if abs(along - 24) <= 2 and abs(d) <= 12:
            return GOLD
        if abs(d) <= 2 and 26 <= along <= 38:
            return (110, 60, 30, 255)
    elif kind == 1:  # armour: a breastplate with shoulders
        if -20 <= cy <= 22 and abs(cx) <= 18 - max(0, cy - 10):
            return GOLD if abs(cx) <= 1 else metal
        if -24 <= cy <= -14 and 14 <= abs(cx) <= 26:
            return metal
    elif kind == 2:  # mount: a horse's head
        if (cx - 4) ** 2 / 196.0 + (cy + 8) ** 2 / 100.0 <= 1 or (abs(cx + 10) <= 7 and -4 <= cy <= 24):
            return (240, 240, 240, 255) if (cx - 10) ** 2 + (cy + 12) ** 2 <= 6 else metal
        if -24 <= cy <= -16 and -4 <= cx <= 4:
            return metal
    elif kind == 3:  # ornament: a ring with a stone
        r = math.hypot(cx, cy + 4)
        if 12 <= r <= 18:
            return metal
        if cx * cx + (cy + 22) ** 2 <= 36:
            return hue(index)
    else:  # treasure: a faceted gem on a stand
        if abs(cx) + abs(cy + 4) <= 20:
            return (255, 255, 255, 255) if abs(cx - 5) + abs(cy + 10) <= 5 else hue(index * 2)
        if 16 <= cy <= 22 and abs(cx) <= 14:
            return metal
    return CLEAR


# ----------------------------------------------------- skills and stunts
def skill_icon(index, cx, cy):
    marks = [lambda x, y: abs(x) <= 3 or abs(y) <= 3,  # cross
             lambda x, y: abs(abs(x) - abs(y)) <= 3 and abs(x) <= 16,  # saltire
             lambda x, y: 8 <= math.hypot(x, y) <= 12,  # ring
             lambda x, y: abs(y) <= 14 - abs(x) and y < 8,  # arrow head
             lambda x, y: abs(x) <= 14 and abs(y) <= 14 and (abs(x) >= 10 or abs(y) >= 10),  # square
             lambda x, y: abs(y - x // 2) <= 3 and abs(x) <= 16,  # slash
             lambda x, y: (x * x + y * y) <= 64,  # dot
             lambda x, y: abs(y) <= 3 and abs(x) <= 16 or abs(x - 10) <= 3 and abs(y) <= 10]  # hammer
    return badge(hue(index), cx, cy, lambda x, y: marks[index % len(marks)](x, y))


def stunt_icon(index, cx, cy):
    angle = math.atan2(cy, cx)
    r = math.hypot(cx, cy)
    points = 4 + index % 4
    edge = 14 + 12 * abs(math.cos(angle * points / 2.0))
    if r <= edge:
        return (255, 250, 220, 255) if r <= 6 else hue(index * 3 + 1)
    return CLEAR


# ------------------------------------------------------------- formations
def formation_icon(index, cx, cy):
    # Dots of the troop's blocks, a pattern per formation.
    patterns = {
        1: [(x, y) for x in (-14, 0, 14) for y in (-14, 0, 14)],
        2: [(0, -16), (-8, -2), (8, -2), (-16, 12), (0, 12), (16, 12)],
        3: [(-20, -10), (-10, 0), (0, 10), (10, 0), (20, -10)],
        4: [(x, 0) for x in (-20, -10, 0, 10, 20)],
        5: [(-18, 8), (-10, -4), (0, -10), (10, -4), (18, 8)],
        6: [(0, -14), (-10, -2), (10, -2), (-18, 10), (0, 10), (18, 10)],
        7: [(int(16 * math.cos(a)), int(16 * math.sin(a))) for a in [i * math.pi / 4 for i in range(8)]],
        8: [(-18, -12), (-6, -4), (6, 4), (18, 12)],
        9: [(-16, -8), (0, -8), (16, -8), (-8, 8), (8, 8)],
        10: [(-16, -16), (-8, -8), (0, 0), (8, 8), (16, 16)],
        11: [(-16, -12), (-16, 4), (16, -12), (16, 4), (0, 14)],
        12: [(int(18 * math.cos(a)), int(18 * math.sin(a))) for a in [i * math.pi / 4 for i in range(8)]] + [(0, 0)],
    }
    dots = patterns.get(index)
    if not dots:
        return CLEAR
    if abs(cx) > 28 or abs(cy) > 28:
        return CLEAR
    for x, y in dots:
        if (cx - x) ** 2 + (cy - y) ** 2 <= 20:
            return (240, 60, 40, 255) if (x, y) == dots[0] else GOLD
    return (40, 60, 90, 220) if abs(cx) >= 26 or abs(cy) >= 26 else (60, 80, 110, 160)


# --------------------------------------------------------------- soldiers
def soldier_icon(index, cx, cy):
    # A shield; from frame 1 on with the kind's mark.
    inside = abs(cx) <= 20 and -22 <= cy <= 6 or (cy > 6 and abs(cx) <= 20 - (cy - 6) * 1.2)
    if not inside:
        return CLEAR
    border = abs(cx) >= 18 or cy <= -20 or (cy > 6 and abs(cx) >= 18 - (cy - 6) * 1.2)
    if border:
        return GOLD
    if index == 0:
        return (60, 60, 70, 200)
    colour = hue(index * 2 + 1)
    mark = [lambda x, y: abs(x + y) <= 2,  # spear
            lambda x, y: abs(x) <= 2 or abs(y + 6) <= 2,  # sword
            lambda x, y: 6 <= math.hypot(x, y + 4) <= 9,  # shield
            lambda x, y: abs(y + 4 - abs(x)) <= 2,  # bow
            lambda x, y: abs(y + 4) <= 2 and abs(x) <= 10,  # rider
            lambda x, y: abs(x) <= 8 and abs(y + 4) <= 8 and (abs(x) + abs(y + 4)) % 6 <= 1,
            lambda x, y: (x * x + (y + 4) ** 2) <= 36][index % 7]
    return (250, 240, 220, 255) if mark(cx, cy) else colour


# ---------------------------------------------------------------- buffs
def buff_off(index, cx, cy):
    if index not in (31, 32, 33):
        return CLEAR
    r2 = cx * cx + cy * cy
    if r2 > 17 * 17:
        return CLEAR
    if r2 > 15 * 15:
        return (120, 120, 120, 255)
    return (70, 70, 70, 255) if (index - 31) * 4 - 6 <= cx <= (index - 31) * 4 - 2 else (100, 100, 100, 255)


# --------------------------------------------------------------- level up
LEVEL_W, LEVEL_H, LEVEL_FRAMES = 280, 300, 7


def level_up():
    def pixel(x, y):
        frame = x // LEVEL_W
        cx = x % LEVEL_W - LEVEL_W // 2
        cy = y
        # A column of light with sparks rising a little higher each frame.
        width = 70 + 6 * frame
        glow = max(0, 1 - abs(cx) / float(width))
        rise = (cy + frame * 30) % 60
        spark = abs(cx) % 40 < 4 and rise < 6
        if spark and cy < 260:
            return (255, 255, 200, 230)
        alpha = int(150 * glow * min(1.0, cy / 120.0) * (1 - frame / float(LEVEL_FRAMES + 1)))
        return (255, 220, 90, alpha) if alpha > 0 else CLEAR
    return LEVEL_W * LEVEL_FRAMES, LEVEL_H, pixel


# ---------------------------------------------------- interface pictures
def framed(w, h, border, edge, fill):
    def pixel(x, y):
        if x < border or y < border or x >= w - border or y >= h - border:
            return edge
        return fill
    return w, h, pixel


def gradient(w, h, top, bottom, edge=None, border=0):
    def pixel(x, y):
        if edge and (x < border or y < border or x >= w - border or y >= h - border):
            return edge
        t = y / float(h - 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
    return w, h, pixel


def figure():
    """A standing figure's outline on the equipment page."""
    w, h = 96, 120

    def pixel(x, y):
        cx = x - w // 2
        head = cx * cx + (y - 22) ** 2 <= 13 * 13
        body = 36 <= y <= 78 and abs(cx) <= 18 + (y - 36) // 6
        legs = 78 < y <= 112 and 4 <= abs(cx) <= 16
        arms = 38 <= y <= 74 and 22 <= abs(cx) <= 30
        if head or body or legs or arms:
            return (90, 80, 70, 120)
        return (24, 30, 44, 235)
    return w, h, pixel


def slot():
    """The slot button: a gold frame with a clear middle (the piece shows
    through), in the four button states."""
    w, h = 43, 43

    def pixel(x, y):
        state = x // w
        px = x % w
        border = px < 4 or y < 4 or px >= w - 4 or y >= h - 4
        if not border:
            return CLEAR if state != 1 else (255, 255, 255, 40)
        return [GOLD, (255, 230, 140, 255), (120, 120, 120, 255), (250, 215, 120, 255)][state]
    return w * 4, h, pixel


def marker():
    """Frame 0 clear, frame 1 the selection marker: a bright corner frame."""
    w, h = 43, 43

    def pixel(x, y):
        if x < w:
            return CLEAR
        px = x - w
        near_x = px < 12 or px >= w - 12
        near_y = y < 12 or y >= h - 12
        edge = px < 4 or py_edge(y, h) or px >= w - 4
        if near_x and near_y and edge:
            return (80, 255, 120, 255)
        return CLEAR

    def py_edge(y, h):
        return y < 4 or y >= h - 4
    return w * 2, h, pixel


def row():
    """A list row: plain and chosen."""
    w, h = 32, 24

    def pixel(x, y):
        chosen = x >= w
        px = x % w
        if px < 2 or y < 2 or px >= w - 2 or y >= h - 2:
            return (200, 160, 80, 255) if chosen else (80, 70, 60, 255)
        return (110, 80, 30, 230) if chosen else (40, 36, 32, 200)
    return w * 2, h, pixel


def attribute_picture(kind):
    colours = {"force": (220, 80, 60, 255), "intel": (80, 140, 230, 255),
               "govern": (230, 180, 60, 255), "politics": (110, 200, 110, 255)}

    def draw(cx, cy):
        return {"force": abs(cx + cy) <= 2 and abs(cx) <= 10,
                "intel": abs(cx) <= 8 and abs(cy) <= 10 and (abs(cx) <= 1 or abs(cy) >= 9),
                "govern": (abs(cx) <= 1 and abs(cy) <= 10) or (cy <= -4 and 0 <= cx <= 9 and cy >= -10),
                "politics": 5 <= math.hypot(cx, cy) <= 8}[kind]

    def pixel(x, y):
        return badge(colours[kind], (x - 18) * 2, (y - 18) * 2, lambda a, b: draw(a // 2, b // 2))
    return 36, 36, pixel


UI = {
    "hero_screenbg": gradient(48, 48, (46, 38, 30, 255), (24, 20, 18, 255), EDGE, 3),
    "hero_titlebar": gradient(32, 32, (120, 80, 30, 255), (70, 45, 20, 255), GOLD, 2),
    "hero_panebg": framed(24, 24, 2, (120, 100, 70, 255), (28, 34, 48, 255)),
    "hero_gridbg": framed(24, 24, 2, (90, 80, 64, 255), (18, 22, 30, 255)),
    "hero_cell": framed(16, 16, 2, (110, 96, 70, 255), (40, 44, 56, 255)),
    "hero_cellsel": framed(16, 16, 3, (250, 210, 90, 255), (80, 64, 30, 255)),
    "hero_divider": framed(16, 2, 0, (150, 120, 70, 255), (150, 120, 70, 255)),
    "hero_namebar": gradient(24, 24, (60, 48, 36, 255), (40, 32, 24, 255), (90, 72, 50, 255), 1),
    "hero_portraitframe": framed(24, 24, 3, GOLD, (20, 20, 24, 255)),
    "hero_attrrow": framed(24, 24, 1, (70, 60, 48, 255), (34, 32, 30, 255)),
    "hero_figure": figure(),
    "hero_attr_force": attribute_picture("force"),
    "hero_attr_intel": attribute_picture("intel"),
    "hero_attr_govern": attribute_picture("govern"),
    "hero_attr_politics": attribute_picture("politics"),
    "public_line1pic": framed(16, 2, 0, GOLD, GOLD),
    # A tip's ground hides whatever it lies over: the buttons and lines under
    # a see-through one read through it as if they lay on the tip.
    "public_tipbg": framed(24, 24, 2, GOLD, (16, 18, 26, 255)),
    "farmland_buildingsbg": framed(24, 24, 2, GOLD, (30, 30, 36, 255)),
}
MULTI = {"hero_slot": (slot(), 4), "hero_equipchoosebtn": (marker(), 2), "hero_row": (row(), 2)}
# The frames among them and their borders: a layout that stretches one gets
# it drawn to size in nine parts (tools/gen_62_sized.py).
NINE = {"hero_screenbg": (3,) * 4, "hero_titlebar": (2,) * 4, "hero_panebg": (2,) * 4, "hero_gridbg": (2,) * 4,
        "hero_cell": (2,) * 4, "hero_cellsel": (3,) * 4, "hero_divider": (0,) * 4, "hero_namebar": (1,) * 4,
        "hero_portraitframe": (3,) * 4, "hero_attrrow": (1,) * 4, "public_line1pic": (0,) * 4,
        "public_tipbg": (2,) * 4, "farmland_buildingsbg": (2,) * 4, "hero_slot": (4,) * 4,
        "hero_equipchoosebtn": (12,) * 4, "hero_row": (2,) * 4}

SPRITES = [
    ("level_up.png", level_up()),
    ("buff_off.png", grid(8, 5, 40, buff_off)),
    ("equip_icons.png", grid(8, 3, CELL, equip_icon)),
    ("skill_icons.png", grid(8, 2, CELL, skill_icon)),
    ("formation_icons.png", grid(8, 2, CELL, formation_icon)),
    ("soldier_icons.png", grid(8, 1, CELL, soldier_icon)),
    ("stunt_icons.png", grid(8, 2, CELL, stunt_icon)),
]


def main():
    args = gen_args()
    for name, (width, height, pixel) in SPRITES:
        write_if_changed(os.path.join(args.out, "data", "heroes", name), png_bytes(width, height, pixel))
    write_if_changed(os.path.join(args.out, "data", "heroes", "item_icons.png"), item_icons().png())
    ani = "; The hero screen's images.\n"
    for name, (width, height, pixel) in sorted(UI.items()):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), png_bytes(width, height, pixel))
        ani += section(name, name, nine=NINE.get(name))
    for name, ((width, height, pixel), frames) in sorted(MULTI.items()):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), png_bytes(width, height, pixel))
        ani += section(name, name, frames, width // frames, height, NINE.get(name))
    write_if_changed(os.path.join(args.out, "ani", "ui_heroes.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
