#!/usr/bin/env python3
"""Writes the manor's sample art and tables: the slot layout
ini/build_state.ini (33 building slots on a diamond grid, soldier places on
the grass right of the mansion, the flag beyond them), the manor ground cut into the map
tiles of ani/bg_manor.ani, the twelve sections of ani/manor.ani (mansion,
fence, the ground and building sheet, markers, badges, activity and
level-up animations, yield icons and digits), the pictures of sprite atlases
47 (the mansion and the building kinds), 56 and 57 (nation flags and their words), the sprite
registry's construction-chooser marker (9) and lit and unlit manor
indicators (12, 13),
the resource icons of the manor panels, the bomb window's plot and bomb, the city
work windows' pictures (ani/ui_city.ani) and the building sound. Pictures are drawn from plain shapes on a small canvas, so
the output is deterministic."""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import k5art  # noqa: E402
import k5items  # noqa: E402
from gen_34_cities import CAPTIONS, city_building  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
SLOT_W, SLOT_H = 160, 100  # one frame of the slot sheet
MAP_W, MAP_H = 1440, 900


class Canvas:
    """An RGBA picture with a few filled shapes, blended over what is there."""

    def __init__(self, width, height, fill=CLEAR):
        self.w, self.h = width, height
        self.px = [list(fill) for _ in range(width * height)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            d = self.px[y * self.w + x]
            a = c[3] / 255.0
            if a >= 1.0:
                d[:] = list(c)
                return
            out_a = a + d[3] / 255.0 * (1 - a)
            if out_a <= 0:
                return
            for i in range(3):
                d[i] = int((c[i] * a + d[i] * d[3] / 255.0 * (1 - a)) / out_a)
            d[3] = int(out_a * 255)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, c)

    def poly(self, points, c, shade=None):
        """A filled polygon; shade(x, y) may vary the colour."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            cy = y + 0.5
            cuts = []
            n = len(points)
            for i in range(n):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
                if (ya <= cy < yb) or (yb <= cy < ya):
                    cuts.append(xa + (cy - ya) * (xb - xa) / (yb - ya))
            cuts.sort()
            for k in range(0, len(cuts) - 1, 2):
                for x in range(max(0, int(math.ceil(cuts[k] - 0.5))), min(self.w, int(cuts[k + 1] + 0.5))):
                    self.put(x, y, shade(x, y) if shade else c)
        del xs

    def circle(self, cx, cy, r, c):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.rect(int(x - width / 2), int(y - width / 2), int(x - width / 2) + width,
                      int(y - width / 2) + width, c)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y * other.w + x]
                if c[3]:
                    self.put(ox + x, oy + y, tuple(c))

    def png(self):
        return png_bytes(self.w, self.h, lambda x, y: tuple(self.px[y * self.w + x]))


def noise(x, y, seed=0):
    """A repeatable value in 0..1 for a point."""
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def shade(c, k):
    return (max(0, min(255, int(c[0] * k))), max(0, min(255, int(c[1] * k))), max(0, min(255, int(c[2] * k))),
            c[3])


# Digits 3 x 5, drawn scaled.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001010010", "111101111101111", "111101111001111"]
PLUS = "000010111010000"


def glyph(canvas, bits, x0, y0, cell, c, outline=(0, 0, 0, 255)):
    for pass_ in (0, 1):
        for i, b in enumerate(bits):
            if b != "1":
                continue
            gx, gy = x0 + (i % 3) * cell, y0 + (i // 3) * cell
            if pass_ == 0:
                canvas.rect(gx - 1, gy - 1, gx + cell + 1, gy + cell + 1, outline)
            else:
                canvas.rect(gx, gy, gx + cell, gy + cell, c)


# ------------------------------------------------------------ slot layout

def grid_cells():
    """(i, j) of the 33 slots: the mansion's cell first, then row by row."""
    cells = [(i, j) for s in range(11) for i in range(6) for j in range(6) if i + j == s]
    cells = [c for c in cells if c not in ((1, 0), (0, 1), (5, 5))]
    return cells


ORIGIN = (820, 270)


def cell_pos(i, j):
    return ORIGIN[0] + (i - j) * 80, ORIGIN[1] + (i + j) * 40


def build_state():
    cells = grid_cells()
    lines = ["; The manor's slot layout: 33 building slots on a diamond grid (slot 1",
             "; is the mansion), the soldier places and the flag beside the mansion.",
             "[totalinfo]", "buildcount=%d" % len(cells), "soldier=6", ""]
    for n, (i, j) in enumerate(cells):
        x, y = cell_pos(i, j)
        if n == 0:
            x, y = ORIGIN[0] - 5, ORIGIN[1] - 60  # the mansion is larger than a slot
        lines += ["[build%04d]" % (n + 1), "id=%d" % (n + 1), "posX=%d" % x, "posY=%d" % y, ""]
    # The soldiers and the flag stand on the grass right of the mansion's
    # roof: at the view the scene opens with, on the 1024x768 screen and the
    # 480x320 one (half the scale), the only ground no panel of the scene
    # covers on both (the player card and the tabs lie left of it, the manor
    # panel below it).
    for n in range(6):
        lines += ["[soldier_%04d]" % (n + 1), "posX=%d" % (1010 + n * 36), "posY=%d" % (232 + (n % 2) * 16), ""]
    lines += ["[flag_0001]", "posX=%d" % (ORIGIN[0] + 390), "posY=%d" % (ORIGIN[1] - 90), ""]
    return "\n".join(lines)


# ------------------------------------------------------------ ground map

def ground_map():
    """The manor's land at a quarter of its size: meadow, a lane, a stream
    and woods round the edge."""
    s = 4
    w, h = MAP_W // s, MAP_H // s
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            n = noise(x, y, 1)
            base = (86 + int(n * 24), 138 + int(n * 30), 62 + int(n * 14), 255)
            c.px[y * w + x] = list(base)
    # the stream across the lower left
    for x in range(w):
        yc = h - 30 + int(10 * math.sin(x / 17.0))
        for y in range(yc - 5, yc + 5):
            c.put(x, y, (70, 130, 190, 255) if abs(y - yc) < 4 else (150, 170, 120, 255))
    # the lane from the gate to the mansion
    for y in range(h):
        xc = int(w * 0.56 + 18 * math.sin(y / 30.0))
        for x in range(xc - 5, xc + 5):
            c.put(x, y, (170, 140, 96, 255) if abs(x - xc) < 4 else (140, 120, 80, 255))
    for x in range(10, int(w * 0.56)):
        yc = int(h * 0.35)
        for y in range(yc - 4, yc + 4):
            c.put(x, y, (170, 140, 96, 255) if abs(y - yc) < 3 else (140, 120, 80, 255))
    # woods on the rim
    for k in range(140):
        x, y = int(noise(k, 3, 2) * w), int(noise(k, 7, 3) * h)
        if 70 < x < w - 70 and 30 < y < h - 50:
            continue
        c.circle(x, y + 2, 7, (30, 60, 30, 120))
        c.circle(x, y, 6, (40 + int(noise(k, 1) * 30), 100, 45, 255))
        c.circle(x - 2, y - 2, 3, (90, 150, 80, 255))
    return c


def bg_manor_ani():
    cols, rows = (MAP_W + 255) // 256, (MAP_H + 255) // 256
    lines = ["; The manor's ground: map tiles Puzzle<row * %d + column> of 256 world pixels." % cols]
    for index in range(cols * rows):
        row, col = divmod(index, cols)
        lines += ["[Puzzle%d]" % index, "FrameAmount=1",
                  "Frame0=data/manor/ground.png,%d,%d,64,64" % (col * 64, row * 64), ""]
    return "\n".join(lines)


# ------------------------------------------------------------ slot sheet

DIAMOND = [(80, 20), (160, 60), (80, 100), (0, 60)]
GROUND = {0: (104, 170, 74, 255), 1: (150, 108, 62, 255), 2: (52, 104, 50, 255), 3: (140, 128, 110, 255),
          4: (78, 130, 120, 255)}


def ground_tile(c, ox, oy, kind):
    base = GROUND[kind]
    pts = [(ox + x, oy + y) for x, y in DIAMOND]

    def tex(x, y):
        lx, ly = x - ox, y - oy
        n = noise(x, y, kind)
        k = 0.88 + n * 0.22
        if kind == 1 and (lx + 2 * ly) % 12 < 3:  # furrows
            k = 0.7
        if kind == 4 and n > 0.8:
            return (96, 150, 200, 255)
        return shade(base, k)

    c.poly([(p[0], p[1] + 4) for p in pts], (40, 50, 30, 110))
    c.poly(pts, base, tex)
    if kind == 2:
        for k in range(5):
            x, y = ox + 40 + int(noise(k, 9) * 80), oy + 45 + int(noise(k, 11) * 30)
            c.circle(x, y, 7, (30, 80, 36, 255))
            c.circle(x - 2, y - 2, 3, (80, 140, 70, 255))
    if kind == 3:
        for k in range(4):
            x, y = ox + 45 + int(noise(k, 5) * 70), oy + 48 + int(noise(k, 6) * 26)
            c.circle(x, y, 5, (110, 104, 98, 255))
            c.circle(x - 1, y - 2, 2, (180, 176, 170, 255))


def house(c, x, y, w, h, wall, roof, roof_h=None):
    """A house seen from the front-left: wall, gable roof, door and window."""
    roof_h = roof_h or h // 2
    c.poly([(x + 3, y + h + 3), (x + w + 6, y + h + 3), (x + w + 6, y + 6), (x + 3, y + 6)], (30, 30, 20, 80))
    c.rect(x, y, x + w, y + h, wall)
    c.rect(x + w - 6, y, x + w, y + h, shade(wall, 0.75))
    c.poly([(x - 5, y + 2), (x + w // 2, y - roof_h), (x + w + 5, y + 2)], roof)
    c.line(x - 5, y + 2, x + w // 2, y - roof_h, shade(roof, 0.6), 2)
    c.line(x + w // 2, y - roof_h, x + w + 5, y + 2, shade(roof, 0.6), 2)
    c.rect(x + w // 2 - 4, y + h - 12, x + w // 2 + 4, y + h, (80, 50, 30, 255))
    c.rect(x + 5, y + 6, x + 12, y + 13, (240, 220, 120, 255))


# Each building kind is drawn by what the language file names it, so a
# picture cannot drift from the name the chooser, the plot tip and the queue
# write beside it: a kind whose name no drawing knows stops the step.
KIND_NAME_BASE = 21000001  # + kind x 100: the kind's name


def kind_names(assets):
    """Building kinds 2 to 13 by their English names."""
    names = {}
    with open(os.path.join(assets, "ini", "lang_en.txt"), encoding="utf-8-sig") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if parts and parts[0].strip().isdigit():
                names[int(parts[0])] = parts[-1].strip()
    out = {}
    for kind in range(2, 14):
        name = names.get(KIND_NAME_BASE + kind * 100)
        if name not in KIND_DRAWINGS:
            sys.exit("gen_48_manor: building kind %d is named %r, which no drawing shows" % (kind, name))
        out[kind] = name
    return out


def farm(c, cx, base):  # crop rows and a barn
    for k in range(5):
        c.line(cx - 50 + k * 8, base - 2 - k * 4, cx - 10 + k * 8, base + 18 - k * 4, (220, 190, 70, 255), 3)
    house(c, cx + 4, base - 30, 38, 28, (180, 60, 50, 255), (120, 40, 30, 255))


def sawmill(c, cx, base):  # a hut, a log pile and the round saw
    house(c, cx - 44, base - 26, 34, 24, (176, 132, 84, 255), (110, 80, 50, 255))
    for k in range(3):
        for m in range(3 - k):
            c.circle(cx + 14 + m * 11 + k * 5, base - 4 - k * 9, 5, (140, 90, 50, 255))
            c.circle(cx + 14 + m * 11 + k * 5, base - 4 - k * 9, 2, (210, 170, 110, 255))
    c.circle(cx - 2, base - 16, 10, (60, 60, 66, 255))
    c.circle(cx - 2, base - 16, 9, (196, 198, 206, 255))
    for k in range(8):
        a = k * math.pi / 4
        c.circle(cx - 2 + 9 * math.cos(a), base - 16 + 9 * math.sin(a), 2, (160, 162, 170, 255))
    c.circle(cx - 2, base - 16, 2, (80, 60, 40, 255))


def quarry(c, cx, base):  # cut stone and a crane
    stone = (150, 146, 140, 255)
    for k in range(4):
        c.rect(cx - 30 + k * 14, base - 14 - (k % 2) * 8, cx - 18 + k * 14, base - (k % 2) * 8, stone)
        c.rect(cx - 30 + k * 14, base - 14 - (k % 2) * 8, cx - 18 + k * 14, base - 12 - (k % 2) * 8,
               shade(stone, 1.2))
    c.line(cx + 24, base, cx + 24, base - 50, (110, 80, 50, 255), 3)
    c.line(cx + 24, base - 50, cx - 6, base - 44, (110, 80, 50, 255), 2)
    c.line(cx - 6, base - 44, cx - 6, base - 24, (60, 60, 60, 255), 1)


def fishery(c, cx, base):  # a pond with a boat, a jetty and a net on its frame
    c.poly([(cx - 50, base - 4), (cx - 26, base - 20), (cx + 4, base - 18), (cx + 14, base - 2),
            (cx - 12, base + 12), (cx - 40, base + 8)], (70, 120, 180, 255))
    c.poly([(cx - 44, base - 4), (cx - 26, base - 15), (cx - 2, base - 14), (cx + 6, base - 3),
            (cx - 14, base + 7), (cx - 36, base + 4)], (96, 150, 210, 255))
    c.poly([(cx - 34, base - 6), (cx - 14, base - 6), (cx - 18, base), (cx - 30, base)], (130, 86, 46, 255))
    c.rect(cx + 2, base - 8, cx + 24, base - 4, (150, 110, 70, 255))
    house(c, cx + 16, base - 28, 30, 22, (200, 180, 140, 255), (70, 110, 150, 255))
    for x in (cx + 4, cx + 14):
        c.line(x, base - 8, x, base - 34, (110, 80, 50, 255), 2)
    c.line(cx + 4, base - 34, cx + 14, base - 34, (110, 80, 50, 255), 2)
    for k in range(4):
        c.line(cx + 4, base - 32 + k * 6, cx + 14, base - 30 + k * 6, (220, 220, 200, 200), 1)
        c.line(cx + 5 + k * 3, base - 34, cx + 5 + k * 3, base - 14, (220, 220, 200, 200), 1)


def warehouse(c, cx, base):  # a long shed with crates at its door
    house(c, cx - 40, base - 30, 80, 30, (160, 130, 96, 255), (100, 90, 80, 255), 18)
    for k, (dx, dy) in enumerate(((44, 0), (56, 0), (50, -10))):
        c.rect(cx + dx - 5, base + dy - 10, cx + dx + 5, base + dy, (170, 120, 60, 255))
        c.line(cx + dx - 5, base + dy - 10, cx + dx + 5, base + dy, (110, 76, 40, 255), 1)


def granary(c, cx, base):  # a round store on its stilts and sacks of grain
    c.rect(cx - 14, base - 40, cx + 14, base - 4, (200, 180, 120, 255))
    c.rect(cx + 6, base - 40, cx + 14, base - 4, (170, 150, 96, 255))
    for x in (cx - 12, cx + 10):
        c.rect(x, base - 4, x + 3, base + 2, (110, 80, 50, 255))
    c.poly([(cx - 18, base - 38), (cx, base - 60), (cx + 18, base - 38)], (170, 60, 40, 255))
    for k in range(3):
        c.circle(cx + 28 + k * 9, base - 4, 5, (220, 200, 140, 255))
        c.line(cx + 26 + k * 9, base - 9, cx + 30 + k * 9, base - 9, (230, 190, 70, 255), 2)


def market(c, cx, base):  # a stall with an awning
    house(c, cx - 30, base - 30, 44, 30, (220, 200, 160, 255), (60, 80, 150, 255))
    for k in range(5):
        c.rect(cx + 16 + k * 6, base - 22, cx + 22 + k * 6, base - 16,
               (220, 60, 60, 255) if k % 2 else (240, 240, 240, 255))
    c.rect(cx + 16, base - 16, cx + 46, base - 8, (150, 110, 70, 255))


def barracks(c, cx, base):  # tents and a banner
    for k, dx in enumerate((-34, -4, 26)):
        c.poly([(cx + dx - 14, base), (cx + dx, base - 28), (cx + dx + 14, base)],
               (220, 210, 180, 255) if k != 1 else (200, 190, 160, 255))
        c.line(cx + dx, base - 28, cx + dx, base, (150, 140, 110, 255), 1)
    c.line(cx + 44, base, cx + 44, base - 44, (90, 70, 50, 255), 2)
    c.rect(cx + 45, base - 44, cx + 60, base - 34, (190, 40, 40, 255))


def archery_range(c, cx, base):  # two butts with their rings and a rack of bows
    for dx, dy in ((-26, 0), (12, -10)):
        x, y = cx + dx, base - 20 + dy
        c.line(x - 6, y + 14, x - 2, y + 4, (110, 80, 50, 255), 2)
        c.line(x + 6, y + 14, x + 2, y + 4, (110, 80, 50, 255), 2)
        for r, col in ((12, (240, 240, 230, 255)), (9, (200, 50, 40, 255)), (6, (240, 240, 230, 255)),
                       (3, (230, 190, 40, 255))):
            c.circle(x, y, r, col)
    c.line(cx + 20, base - 26, cx + 10, base - 14, (120, 80, 40, 255), 2)
    c.circle(cx + 11, base - 15, 2, (250, 250, 250, 255))
    c.rect(cx + 36, base - 22, cx + 54, base - 19, (110, 80, 50, 255))
    for k in range(3):
        c.line(cx + 38 + k * 6, base - 30, cx + 38 + k * 6, base, (150, 100, 50, 255), 2)


def stables(c, cx, base):  # a stable, its rail and a horse
    house(c, cx - 40, base - 26, 46, 26, (176, 132, 84, 255), (130, 100, 60, 255))
    c.rect(cx + 12, base - 14, cx + 54, base - 12, (120, 90, 50, 255))
    c.rect(cx + 12, base - 6, cx + 54, base - 4, (120, 90, 50, 255))
    horse = (110, 70, 40, 255)
    c.rect(cx + 20, base - 24, cx + 40, base - 14, horse)
    c.poly([(cx + 38, base - 24), (cx + 46, base - 34), (cx + 50, base - 30), (cx + 42, base - 20)], horse)
    c.line(cx + 40, base - 26, cx + 44, base - 34, (50, 30, 20, 255), 2)
    for x in (cx + 21, cx + 26, cx + 33, cx + 38):
        c.rect(x, base - 14, x + 2, base - 2, horse)
    c.line(cx + 20, base - 22, cx + 16, base - 12, (50, 30, 20, 255), 2)


def workshop(c, cx, base):  # a workshop with a chimney and a catapult beside it
    house(c, cx - 36, base - 30, 46, 30, (170, 150, 130, 255), (90, 90, 100, 255))
    c.rect(cx - 4, base - 56, cx + 4, base - 36, (100, 90, 80, 255))
    c.circle(cx + 2, base - 62, 5, (200, 200, 200, 180))
    wood = (140, 96, 52, 255)
    c.rect(cx + 18, base - 8, cx + 52, base - 4, wood)
    for x in (cx + 22, cx + 46):
        c.circle(x, base - 2, 4, (80, 60, 40, 255))
    c.line(cx + 34, base - 8, cx + 34, base - 20, wood, 3)
    c.line(cx + 26, base - 6, cx + 50, base - 36, wood, 2)
    c.circle(cx + 50, base - 38, 4, (120, 116, 110, 255))


def watchtower(c, cx, base):  # a stone tower with its lookout and pennant
    stone = (150, 146, 140, 255)
    c.rect(cx - 10, base - 58, cx + 10, base, stone)
    c.rect(cx + 4, base - 58, cx + 10, base, shade(stone, 0.8))
    c.rect(cx - 14, base - 64, cx + 14, base - 56, shade(stone, 0.8))
    for k in range(4):
        c.rect(cx - 14 + k * 8, base - 70, cx - 10 + k * 8, base - 64, shade(stone, 0.8))
    c.rect(cx - 4, base - 46, cx + 4, base - 38, (40, 40, 40, 255))
    c.line(cx + 16, base - 56, cx + 16, base - 71, (90, 70, 50, 255), 2)
    c.poly([(cx + 17, base - 71), (cx + 30, base - 67), (cx + 17, base - 63)], (190, 40, 40, 255))


KIND_DRAWINGS = {"Farm": farm, "Sawmill": sawmill, "Quarry": quarry, "Fishery": fishery, "Warehouse": warehouse,
                 "Granary": granary, "Market": market, "Barracks": barracks, "Range": archery_range,
                 "Stables": stables, "Workshop": workshop, "Tower": watchtower}
# Set by main from the language file; the kinds' names as they were written.
KIND_NAMES = {2: "Farm", 3: "Sawmill", 4: "Quarry", 5: "Fishery", 6: "Warehouse", 7: "Granary", 8: "Market",
              9: "Barracks", 10: "Range", 11: "Stables", 12: "Workshop", 13: "Tower"}


def building(c, ox, oy, kind):
    """Building kind (2 to 13) standing on its plot, drawn as its name says."""
    KIND_DRAWINGS[KIND_NAMES[kind]](c, ox + 80, oy + 72)


def slot_sheet():
    c = Canvas(SLOT_W * 5, SLOT_H * 4)
    for f in range(17):
        ox, oy = (f % 5) * SLOT_W, (f // 5) * SLOT_H
        if f < 5:
            ground_tile(c, ox, oy, f)
        else:
            building(c, ox, oy, f - 3)
    return c


def mansion():
    c = Canvas(170, 155)
    pts = [(85, 60), (170, 105), (85, 150), (0, 105)]
    c.poly(pts, (120, 170, 90, 255), lambda x, y: shade((120, 170, 90, 255), 0.9 + noise(x, y) * 0.2))
    c.rect(30, 52, 140, 112, (230, 214, 180, 255))
    c.rect(128, 52, 140, 112, (190, 170, 140, 255))
    c.poly([(20, 56), (85, 8), (150, 56)], (160, 50, 40, 255))
    c.line(20, 56, 85, 8, (110, 30, 25, 255), 3)
    c.line(85, 8, 150, 56, (110, 30, 25, 255), 3)
    c.rect(76, 84, 94, 112, (90, 56, 30, 255))
    for x in (42, 106):
        c.rect(x, 66, x + 16, 80, (250, 230, 140, 255))
        c.rect(x + 7, 66, x + 9, 80, (90, 60, 40, 255))
    c.rect(110, 14, 120, 36, (120, 110, 100, 255))
    c.circle(60, 120, 6, (50, 120, 50, 255))
    c.circle(112, 122, 6, (50, 120, 50, 255))
    return c


def fence():
    c = Canvas(SLOT_W, 80)
    post, rail = (120, 84, 48, 255), (170, 126, 80, 255)
    front = [((0, 30), (80, 70)), ((80, 70), (160, 30)), ((0, 30), (40, 10)), ((160, 30), (120, 10))]
    for (x0, y0), (x1, y1) in front:
        c.line(x0, y0 - 8, x1, y1 - 8, rail, 2)
        c.line(x0, y0 - 3, x1, y1 - 3, rail, 2)
        for k in range(0, 9):
            t = k / 8
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            c.rect(int(x) - 1, int(y) - 12, int(x) + 2, int(y), post)
    return c


def hammer():
    c = Canvas(48, 48)
    c.line(12, 40, 32, 14, (140, 100, 60, 255), 4)
    c.poly([(24, 8), (40, 4), (44, 14), (30, 20)], (170, 170, 180, 255))
    c.circle(36, 36, 6, (250, 220, 60, 220))
    return c


def strip(frames, w, h, rows, cols, draw):
    c = Canvas(w * cols, h * rows)
    for f in range(frames):
        draw(c, (f % cols) * w, (f // cols) * h, f)
    return c


def upgrading(c, ox, oy, f):  # a hammer swinging over scaffolding
    c.line(ox + 8, oy + 44, ox + 8, oy + 16, (150, 110, 60, 255), 3)
    c.line(ox + 40, oy + 44, ox + 40, oy + 16, (150, 110, 60, 255), 3)
    c.line(ox + 8, oy + 22, ox + 40, oy + 22, (150, 110, 60, 255), 2)
    a = -0.9 + f * 0.45
    hx, hy = ox + 24 + 16 * math.cos(a), oy + 20 + 16 * math.sin(a)
    c.line(ox + 24, oy + 20, hx, hy, (110, 80, 50, 255), 3)
    c.circle(hx, hy, 4, (190, 190, 200, 255))


def training(c, ox, oy, f):  # crossed swords that glint
    for d in (1, -1):
        c.line(ox + 24 - 16 * d, oy + 40, ox + 24 + 14 * d, oy + 8, (210, 210, 220, 255), 3)
        c.line(ox + 24 - 12 * d, oy + 30, ox + 24 - 6 * d, oy + 36, (150, 100, 50, 255), 4)
    c.circle(ox + 24, oy + 22 - f * 3, 3 + f % 2, (255, 250, 180, 230))


def openplot(c, ox, oy, f):  # a spade and a growing dust cloud
    for k in range(f + 1):
        c.circle(ox + 14 + k * 5, oy + 36 - (k % 3) * 4, 6 + k % 3, (190, 170, 130, 160))
    c.line(ox + 44, oy + 6, ox + 34, oy + 36, (120, 90, 60, 255), 3)
    c.poly([(ox + 30, oy + 34), (ox + 40, oy + 38), (ox + 36, oy + 46), (ox + 27, oy + 42)], (160, 160, 170, 255))


def badge(c, ox, oy, f):  # a shield with the level
    c.poly([(ox + 2, oy + 2), (ox + 26, oy + 2), (ox + 26, oy + 16), (ox + 14, oy + 27), (ox + 2, oy + 16)],
           (40, 70, 150, 255))
    c.poly([(ox + 4, oy + 4), (ox + 24, oy + 4), (ox + 24, oy + 15), (ox + 14, oy + 24), (ox + 4, oy + 15)],
           (70, 110, 200, 255))
    text = str(f + 1)
    x = ox + 14 - len(text) * 4 + 1
    for ch in text:
        glyph(c, DIGITS[int(ch)], x, oy + 7, 2, (255, 240, 120, 255), (20, 30, 60, 255))
        x += 8


def levelup(c, ox, oy, f):  # a burst of rising stars
    r = 10 + f * 4
    for k in range(8):
        a = k * math.pi / 4 + f * 0.2
        x, y = ox + 48 + r * math.cos(a), oy + 60 + r * math.sin(a) * 0.6 - f * 3
        c.circle(x, y, 4 - f // 4 + 1, (255, 230, 90, 255 - f * 18))
    c.circle(ox + 48, oy + 60 - f * 3, max(2, 12 - f), (255, 255, 210, 200))


RESOURCE_COLOURS = [(150, 100, 50, 255), (160, 160, 160, 255), (90, 100, 130, 255), (230, 200, 80, 255),
                    (250, 210, 60, 255), (200, 200, 200, 255)]


def resource_icon(c, ox, oy, k, size=24):
    s = size / 24.0
    col = RESOURCE_COLOURS[k]
    if k == 0:  # logs
        for m in range(3):
            c.circle(ox + (6 + m * 6) * s, oy + 14 * s, 5 * s, col)
            c.circle(ox + (6 + m * 6) * s, oy + 14 * s, 2 * s, (220, 180, 120, 255))
    elif k == 1:  # stone
        c.circle(ox + 12 * s, oy + 13 * s, 8 * s, col)
        c.circle(ox + 10 * s, oy + 10 * s, 3 * s, (210, 210, 210, 255))
    elif k == 2:  # ingot
        c.poly([(ox + 3 * s, oy + 18 * s), (ox + 7 * s, oy + 8 * s), (ox + 19 * s, oy + 8 * s),
                (ox + 22 * s, oy + 18 * s)], col)
        c.line(ox + 8 * s, oy + 10 * s, ox + 17 * s, oy + 10 * s, (190, 200, 230, 255), 1)
    elif k == 3:  # sheaf of grain
        for m in range(-2, 3):
            c.line(ox + 12 * s, oy + 21 * s, ox + (12 + m * 3) * s, oy + 4 * s, col, max(1, int(2 * s)))
        c.rect(int(ox + 8 * s), int(oy + 13 * s), int(ox + 16 * s), int(oy + 15 * s), (160, 110, 40, 255))
    else:  # coin
        c.circle(ox + 12 * s, oy + 12 * s, 9 * s, col)
        c.circle(ox + 12 * s, oy + 12 * s, 5 * s, shade(col, 0.8))


def produce_icons():
    def draw(c, ox, oy, f):
        row, col = divmod(f, 3)
        if col == 0:
            resource_icon(c, ox, oy, row)
        elif col == 1:
            glyph(c, PLUS, ox + 6, oy + 5, 4, (255, 255, 255, 255))
    return strip(18, 24, 24, 6, 3, draw)


def produce_digits():
    def draw(c, ox, oy, f):
        glyph(c, DIGITS[f], ox + 6, oy + 2, 4, (255, 255, 255, 255))
    return strip(10, 24, 24, 1, 10, draw)


def soldier_strip():
    def draw(c, ox, oy, f):
        c.circle(ox + 8, oy + 5, 3, (230, 190, 150, 255))
        c.rect(ox + 5, oy + 8, ox + 11, oy + 15, (60, 80, 160, 255))
    return strip(32, 16, 16, 4, 8, draw)


# ------------------------------------------------------------ atlases and sprites

def building_atlas():
    """Atlas 47: the mansion (kind 1) as frame 0 and building kinds 2 to 13 as
    frames 1 to 12, 80 x 60: frame kind - 1 is kind's picture."""
    c = Canvas(80 * 13, 60)
    big = mansion()
    for y in range(60):
        for x in range(80):
            p = big.px[(y * 155 // 60) * 170 + x * 170 // 80]
            if p[3]:
                c.put(x, y, tuple(p))
    for kind in range(2, 14):
        one = Canvas(SLOT_W, SLOT_H)
        ground_tile(one, 0, 0, 0)
        building(one, 0, 0, kind)
        for y in range(60):
            for x in range(80):
                p = one.px[(y * SLOT_H // 60 + 0) * SLOT_W + x * 2]
                if p[3]:
                    c.put((kind - 1) * 80 + x, y, tuple(p))
    return c


def kind_marker():
    """Sprite 9: the marker of the construction chooser's preselected kind,
    three frames of a ring of 80 x 60 growing brighter (frame 2 is shown)."""
    c = Canvas(80 * 3, 60)
    for f in range(3):
        col = (250, 210 + 15 * f, 60 + 60 * f, 255)
        for w in range(3):
            c.rect(f * 80 + w, w, f * 80 + 80 - w, w + 1, col)
            c.rect(f * 80 + w, 59 - w, f * 80 + 80 - w, 60 - w, col)
            c.rect(f * 80 + w, w, f * 80 + w + 1, 60 - w, col)
            c.rect(f * 80 + 79 - w, w, f * 80 + 80 - w, 60 - w, col)
    return c


def flag_atlas():
    """Atlas 56: a nation's cloth a flag index, 48 x 32 (the pole is the
    flagpole picture), as the world map's banners."""
    c = k5art.Canvas(48 * 8, 32)
    for f in range(8):
        k5art.banner_cloth(c, f * 48 + 1, 2, 44, 27, k5art.NATION_COLOURS[f])
    return c


def flag_word_atlas():
    """Atlas 57: a nation's arms a flag-word index, 24 x 24, as the world
    map's."""
    c = k5art.Canvas(24 * 8, 24)
    for f in range(8):
        k5art.emblem(c, f * 24, 0, 24, f)
    return c


def indicators(lit):
    """Sprites 12 (lit) and 13 (unlit): 25 icons of 32 x 32 in a 5 x 5 grid;
    frames 14, 15, 16, 20 and 21 the manor's buff indicators, 23 and 24 the
    two states of the storage-full warning."""
    def draw(c, ox, oy, f):
        col = RESOURCE_COLOURS[f % 6] if lit else (110, 110, 110, 255)
        c.circle(ox + 16, oy + 16, 14, (30, 30, 40, 255))
        c.circle(ox + 16, oy + 16, 12, shade(col, 0.6))
        if f in (23, 24):
            warn = (250, 60, 40, 255) if f == 23 else (250, 200, 40, 255)
            c.poly([(ox + 16, oy + 4), (ox + 29, oy + 27), (ox + 3, oy + 27)], warn if lit else col)
            c.rect(ox + 15, oy + 11, ox + 18, oy + 20, (255, 255, 255, 255))
            c.rect(ox + 15, oy + 22, ox + 18, oy + 25, (255, 255, 255, 255))
        else:
            resource_icon(c, ox + 4, oy + 4, f % 5, 24)
    return strip(25, 32, 32, 5, 5, draw)


def plot_picture(w=162, h=128):
    """A plot of a manor seen from above, as the bomb window lays out its
    twelve: tilled earth in furrows inside a grass border and a low wooden
    fence, a few stones to blast away."""
    c = Canvas(w, h, (84, 140, 64, 255))
    earth = (142, 104, 62, 255)
    c.rect(10, 12, w - 10, h - 10, shade(earth, 0.7))
    c.rect(11, 13, w - 11, h - 11, earth)
    for y in range(18, h - 14, 9):
        c.rect(14, y, w - 14, y + 3, shade(earth, 0.78))
        c.rect(14, y + 3, w - 14, y + 4, shade(earth, 1.15))
    for k, (x, y) in enumerate(((40, 40), (110, 70), (70, 92), (128, 30))):
        c.circle(x, y, 6 + k % 3, k5art.INK)
        c.circle(x, y, 5 + k % 3, (150, 146, 140, 255))
        c.circle(x - 2, y - 2, 2, (196, 192, 186, 255))
    wood = (160, 116, 70, 255)
    for y in (4, h - 6):
        c.rect(2, y, w - 2, y + 2, shade(wood, 0.7))
    for x in range(3, w - 2, 14):
        c.rect(x, 1, x + 3, 10, wood)
        c.rect(x, h - 9, x + 3, h, wood)
    for x in (3, w - 6):
        c.rect(x, 1, x + 3, h, wood)
    return c


def bomb_picture(size=24):
    """The land bomb the bomb window spends, beside the bombs an opening
    takes: the bag's picture of the item, shrunk to the window's line."""
    one = k5art.Canvas(64, 64)
    k5items.land_bomb(one, 32, 34)
    return one.scaled(size, size)


def work_badge(size, draw):
    """A city work window's picture, size x size: a dark plate in a gold
    rim with the work's subject drawn on it by draw(canvas, size)."""
    c = k5art.Canvas(size, size)
    c.rect(0, 0, size, size, k5art.INK)
    c.rect(1, 1, size - 1, size - 1, k5art.GOLD)
    c.rect(2, 2, size - 2, size - 2, k5art.NIGHT_LIGHT)
    draw(c, size)
    return c


def building_badge(kind):
    def draw(c, size):
        c.blit(city_building(kind, size - 4, (size - 4) * 5 // 6), 2, size - 2 - (size - 4) * 5 // 6)
    return draw


def hourglass_badge(c, size):
    one = k5art.Canvas(64, 64)
    k5items.hourglass(one, 32, 32)
    c.blit(one.scaled(size - 4, size - 4), 2, 2)


# The city work windows' pictures: the wall's, the watch house's and the
# post station's building, and the mark that a transport takes its time.
WORK_BADGES = {"cityworks_wall": (60, building_badge(CAPTIONS.index("wall"))),
               "cityworks_watchhouse": (60, building_badge(CAPTIONS.index("watchhouse"))),
               "cityworks_dak": (40, building_badge(CAPTIONS.index("dak"))),
               "cityworks_transit": (28, hourglass_badge)}


UI_ANI = """; The manor panels' resource icons, the bomb window's plot and bomb, the city
; work windows' pictures (joined into ani/ui.ani).
[bombopen_plot]
FrameAmount=1
Frame0=data/manor/plot.png

[bombopen_bomb]
FrameAmount=1
Frame0=data/manor/bomb.png
"""


def manor_ani():
    sections = [("build_mansion", "mansion"), ("build_fence", "fence"), ("clip_build", "slots"),
                ("clip_hammer", "hammer"), ("clip_upgrading", "upgrading"), ("clip_building_lv", "badges"),
                ("clip_training", "training"), ("clip_openplot", "openplot"), ("clip_produce", "produce"),
                ("clip_produce_num", "produce_num"), ("clip_soldiers", "soldiers"), ("clip_levelup", "levelup")]
    lines = ["; The manor map's pictures, one section a sprite (see ini/build_state.ini for the slots)."]
    for section, picture in sections:
        lines += ["[%s]" % section, "FrameAmount=1", "Frame0=data/manor/%s.png" % picture, ""]
    return "\n".join(lines)


def building_wav(rate=22050, seconds=0.35):
    """Three knocks of a hammer on wood."""
    frames = int(rate * seconds)
    body = bytearray()
    for i in range(frames):
        t = i / rate
        knock = t % 0.12
        v = math.sin(2 * math.pi * 180 * t) * math.exp(-knock * 60) if knock < 0.08 else 0.0
        body += struct.pack("<h", int(v * 14000))
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(body), b"WAVE", b"fmt ", 16, 1, 1, rate,
                         rate * 2, 2, 16, b"data", len(body))
    return header + bytes(body)


def main():
    args = gen_args()
    out = args.out
    KIND_NAMES.update(kind_names(args.assets))

    def put(rel, data):
        write_if_changed(os.path.join(out, rel), data)

    put("ini/build_state.ini", build_state().encode("ascii"))
    put("data/manor/ground.png", ground_map().png())
    put("ani/bg_manor.ani", bg_manor_ani().encode("ascii"))
    pictures = {
        "mansion": mansion(), "fence": fence(), "slots": slot_sheet(), "hammer": hammer(),
        "upgrading": strip(4, 48, 48, 4, 1, upgrading), "badges": strip(20, 28, 28, 4, 5, badge),
        "training": strip(4, 48, 48, 4, 1, training), "openplot": strip(8, 64, 48, 1, 8, openplot),
        "produce": produce_icons(), "produce_num": produce_digits(), "soldiers": soldier_strip(),
        "levelup": strip(10, 96, 96, 2, 5, levelup), "plot": plot_picture(), "bomb": bomb_picture(),
    }
    for name, canvas in pictures.items():
        put("data/manor/%s.png" % name, canvas.png())
    put("ani/manor.ani", manor_ani().encode("ascii"))
    put("data/atlas/buildings.png", building_atlas().png())
    put("data/atlas/nation_flags.png", flag_atlas().png())
    put("data/manor/kind_marker.png", kind_marker().png())
    put("data/atlas/nation_words.png", flag_word_atlas().png())
    put("data/manor/indicators_lit.png", indicators(True).png())
    put("data/manor/indicators_unlit.png", indicators(False).png())
    for k in range(5):
        icon = Canvas(24, 24)
        resource_icon(icon, 0, 0, k)
        put("data/manor/res%d.png" % k, icon.png())
    ui = UI_ANI + "".join("\n[res%d]\nFrameAmount=1\nFrame0=data/manor/res%d.png\n" % (k, k) for k in range(5))
    for name, (size, draw) in sorted(WORK_BADGES.items()):
        put("data/ui/%s.png" % name, work_badge(size, draw).png())
        ui += "\n[%s]\nFrameAmount=1\nFrame0=data/ui/%s.png\n" % (name, name)
    put("ani/ui_city.ani", ui.encode("ascii"))
    put("sound/building.wav", building_wav())


if __name__ == "__main__":
    main()
