"""The bag's item pictures (sprite 4 of the sprite catalogue): one 64 x 64
cell per icon frame, in rows of eight, each drawn as the thing it is, lit
from the upper left with a dark outline, like the city's buildings. The
frame of an item is its icon in ini/shop_items.ini."""
import math

from gen_34_cities import outlined_poly, outlined_rect
from k5art import BRONZE, GOLD, GOLD_DARK, GOLD_LIGHT, INK, PARCHMENT, Canvas, shade

CELL = 64
WOOD = (150, 100, 54, 255)
STEEL = (196, 200, 212, 255)
RED = (196, 52, 40, 255)
BLUE = (60, 100, 190, 255)
GREEN = (70, 160, 80, 255)
SILVER = (210, 214, 224, 255)


def outlined_circle(c, x, y, r, colour):
    c.circle(x, y, r + 1, INK)
    c.circle(x, y, r, colour)
    c.circle(x - r * 0.3, y - r * 0.3, r * 0.35, shade(colour, 1.25))


def bottle(c, x, y, liquid):
    outlined_rect(c, x - 4, y - 24, x + 4, y - 14, (220, 220, 230, 255), lit=False)
    outlined_rect(c, x - 5, y - 28, x + 5, y - 24, (150, 100, 60, 255), lit=False)
    c.circle(x, y, 17, INK)
    c.circle(x, y, 16, (200, 220, 235, 255))
    c.ellipse(x, y + 4, 15, 11, liquid)
    c.circle(x - 6, y - 6, 4, (250, 252, 255, 255))


def food_crate(c, x, y):
    outlined_rect(c, x - 20, y - 8, x + 20, y + 18, WOOD)
    for k in (-8, 4):
        c.rect(x - 20, y + k, x + 20, y + k + 1, shade(WOOD, 0.6))
    for k, colour in enumerate(((230, 200, 80, 255), (220, 120, 40, 255), (200, 60, 40, 255))):
        c.circle(x - 12 + k * 12, y - 10, 7, INK)
        c.circle(x - 12 + k * 12, y - 10, 6, colour)


def tools(c, x, y):
    # a hammer crossed over a saw
    outlined_poly(c, [(x - 20, y + 14), (x + 14, y - 20), (x + 20, y - 14), (x - 14, y + 20)], STEEL)
    for k in range(6):
        px, py = x - 14 + k * 6, y + 12 - k * 6
        c.poly([(px, py), (px + 3, py + 5), (px + 6, py)], shade(STEEL, 0.6))
    c.line(x - 16, y - 12, x + 16, y + 20, INK, 7)
    c.line(x - 16, y - 12, x + 16, y + 20, WOOD, 5)
    outlined_rect(c, x - 26, y - 22, x - 6, y - 12, (120, 124, 134, 255))


def banner(c, x, y, colour):
    c.line(x - 14, y - 26, x - 14, y + 26, INK, 5)
    c.line(x - 14, y - 26, x - 14, y + 26, WOOD, 3)
    outlined_poly(c, [(x - 12, y - 22), (x + 22, y - 22), (x + 14, y - 6), (x + 22, y + 10), (x - 12, y + 10)], colour)
    c.circle(x + 2, y - 6, 6, GOLD_LIGHT)
    c.circle(x - 14, y - 27, 3, GOLD)


def token(c, x, y):
    # a bronze token with a winged arrow: it makes waiting shorter
    outlined_circle(c, x, y, 24, GOLD)
    c.circle(x, y, 19, GOLD_DARK)
    c.circle(x, y, 18, (236, 200, 100, 255))
    outlined_poly(c, [(x - 12, y + 4), (x + 2, y + 4), (x + 2, y + 10), (x + 14, y), (x + 2, y - 10), (x + 2, y - 4),
                      (x - 12, y - 4)], (120, 60, 30, 255))


def scroll(c, x, y):
    outlined_rect(c, x - 18, y - 16, x + 18, y + 16, PARCHMENT, lit=False)
    for k in range(4):
        c.rect(x - 12, y - 9 + k * 6, x + 10 - (k % 2) * 6, y - 8 + k * 6, (110, 90, 70, 255))
    for ex in (x - 22, x + 18):
        outlined_rect(c, ex, y - 20, ex + 4, y + 20, WOOD, lit=False)
    c.circle(x + 8, y + 12, 5, RED)


def salve(c, x, y):
    c.ellipse(x, y + 6, 22, 14, INK)
    c.ellipse(x, y + 6, 21, 13, (220, 224, 230, 255))
    c.ellipse(x, y - 2, 21, 8, INK)
    c.ellipse(x, y - 2, 20, 7, (120, 200, 130, 255))
    c.rect(x - 3, y - 14, x + 3, y - 2, RED)
    c.rect(x - 8, y - 10, x + 8, y - 6, RED)


def pill(c, x, y):
    for k, colour in enumerate(((200, 70, 60, 255), (230, 180, 60, 255), (120, 80, 170, 255))):
        outlined_circle(c, x - 12 + k * 12, y + 8 - (k % 2) * 14, 9, colour)


def book(c, x, y):
    outlined_rect(c, x - 18, y - 24, x + 18, y + 22, (130, 40, 36, 255))
    c.rect(x - 14, y - 24, x - 12, y + 22, GOLD)
    c.rect(x + 14, y - 20, x + 18, y + 22, PARCHMENT)
    outlined_poly(c, [(x - 4, y - 14), (x + 8, y - 2), (x - 4, y + 10), (x - 8, y - 2)], GOLD)


def rename(c, x, y):
    outlined_circle(c, x, y, 22, SILVER)
    c.line(x - 12, y + 12, x + 10, y - 10, INK, 7)
    c.line(x - 12, y + 12, x + 10, y - 10, (240, 240, 230, 255), 4)
    c.poly([(x - 14, y + 14), (x - 11, y + 8), (x - 8, y + 11)], INK)


def powder(c, x, y):
    # a keg of blasting powder
    c.ellipse(x, y + 18, 18, 6, INK)
    outlined_rect(c, x - 18, y - 14, x + 18, y + 18, WOOD)
    for k in (-8, 10):
        c.rect(x - 18, y + k, x + 18, y + k + 3, (90, 90, 96, 255))
    c.ellipse(x, y - 14, 18, 6, INK)
    c.ellipse(x, y - 14, 17, 5, (60, 50, 44, 255))
    c.line(x + 6, y - 16, x + 14, y - 26, INK, 3)
    c.circle(x + 15, y - 27, 4, (255, 200, 60, 255))


def pouch(c, x, y, colour=(150, 110, 60, 255)):
    c.circle(x, y + 8, 19, INK)
    c.circle(x, y + 8, 18, colour)
    c.circle(x - 6, y + 2, 6, shade(colour, 1.25))
    outlined_poly(c, [(x - 10, y - 8), (x - 14, y - 22), (x, y - 14), (x + 14, y - 22), (x + 10, y - 8)], colour)
    c.rect(x - 11, y - 10, x + 11, y - 7, GOLD)


def silver_pouch(c, x, y):
    pouch(c, x, y)
    for k in range(3):
        outlined_circle(c, x - 10 + k * 10, y + 20 - (k % 2) * 4, 5, SILVER)


def gift(c, x, y):
    outlined_rect(c, x - 20, y - 8, x + 20, y + 22, (200, 56, 70, 255))
    outlined_rect(c, x - 23, y - 16, x + 23, y - 6, (220, 72, 86, 255))
    c.rect(x - 3, y - 16, x + 3, y + 22, GOLD)
    for d in (-1, 1):
        outlined_poly(c, [(x, y - 16), (x + d * 16, y - 28), (x + d * 18, y - 18)], GOLD)
    c.circle(x, y - 17, 4, GOLD_LIGHT)


def hourglass(c, x, y):
    for yy in (y - 24, y + 20):
        outlined_rect(c, x - 18, yy, x + 18, yy + 5, WOOD)
    glass = (210, 230, 240, 255)
    outlined_poly(c, [(x - 14, y - 19), (x + 14, y - 19), (x + 2, y), (x + 14, y + 20), (x - 14, y + 20), (x - 2, y)], glass)
    sand = (230, 190, 100, 255)
    c.poly([(x - 8, y - 12), (x + 8, y - 12), (x, y - 2)], sand)
    c.poly([(x, y + 6), (x + 11, y + 19), (x - 11, y + 19)], sand)
    c.line(x, y - 2, x, y + 12, sand, 1.5)


def land_bomb(c, x, y):
    # a round black bomb with a lit fuse, on a clod of earth
    c.ellipse(x, y + 20, 24, 7, INK)
    c.ellipse(x, y + 20, 23, 6, (120, 90, 56, 255))
    c.circle(x - 2, y + 2, 18, INK)
    c.circle(x - 2, y + 2, 17, (56, 58, 66, 255))
    c.circle(x - 8, y - 4, 5, (120, 124, 136, 255))
    outlined_rect(c, x + 6, y - 18, x + 14, y - 12, (90, 90, 96, 255), lit=False)
    c.line(x + 10, y - 18, x + 16, y - 26, INK, 3)
    for k in range(6):
        a = k * math.pi / 3
        c.line(x + 17, y - 27, x + 17 + 6 * math.cos(a), y - 27 + 6 * math.sin(a), (255, 200, 60, 255), 2)
    c.circle(x + 17, y - 27, 2.5, (255, 250, 200, 255))


def ration_crate(c, x, y):
    """The food crate the bag holds: a crate seen from above its front, its
    lid propped open on loaves and a sack of grain."""
    outlined_poly(c, [(x - 20, y - 2), (x - 12, y - 12), (x + 22, y - 12), (x + 14, y - 2)], shade(WOOD, 0.7))
    c.ellipse(x - 6, y - 7, 7, 4, INK)
    c.ellipse(x - 6, y - 7, 6, 3, (214, 160, 80, 255))
    c.ellipse(x + 8, y - 8, 7, 4, INK)
    c.ellipse(x + 8, y - 8, 6, 3, (200, 140, 64, 255))
    outlined_poly(c, [(x - 12, y - 12), (x - 4, y - 28), (x + 26, y - 28), (x + 22, y - 12)], shade(WOOD, 1.15))
    c.line(x - 8, y - 20, x + 24, y - 20, shade(WOOD, 0.6), 1)
    outlined_rect(c, x - 20, y - 2, x + 14, y + 20, WOOD)
    c.rect(x - 20, y + 8, x + 14, y + 9, shade(WOOD, 0.6))
    outlined_poly(c, [(x + 14, y - 2), (x + 22, y - 12), (x + 22, y + 10), (x + 14, y + 20)], shade(WOOD, 0.8))
    c.circle(x - 3, y + 4, 3, (236, 200, 90, 255))


DRAW = [food_crate, tools, lambda c, x, y: banner(c, x, y, RED), token, scroll, salve,
        lambda c, x, y: bottle(c, x, y, BLUE), lambda c, x, y: pill(c, x, y), book, rename, powder, silver_pouch,
        gift, hourglass, land_bomb, ration_crate]


def item_icons():
    """The sixteen item pictures in two rows of eight cells."""
    c = Canvas(CELL * 8, CELL * 2)
    for index, draw in enumerate(DRAW):
        draw(c, (index % 8) * CELL + CELL // 2, (index // 8) * CELL + CELL // 2)
    return c


# ------------------------------------------------------------ sciences
def _sheaf(c, x, y, s):
    for k in range(-3, 4):
        c.line(x + k * 2 * s, y + 22 * s, x + k * 7 * s, y - 16 * s, INK, 4 * s)
        c.line(x + k * 2 * s, y + 22 * s, x + k * 7 * s, y - 16 * s, (200, 170, 70, 255), 2.4 * s)
        c.ellipse(x + k * 7 * s, y - 20 * s, 3.5 * s, 7 * s, INK)
        c.ellipse(x + k * 7 * s, y - 20 * s, 2.5 * s, 6 * s, (236, 200, 90, 255))
    c.rect(x - 10 * s, y + 4 * s, x + 10 * s, y + 9 * s, (150, 90, 40, 255))


def _bricks(c, x, y, s):
    for row in range(3):
        for k in range(3 - row):
            bx = x - 24 * s + row * 8 * s + k * 16 * s
            by = y + 10 * s - row * 10 * s
            outlined_rect(c, bx, by, bx + 14 * s, by + 8 * s, (180, 90, 60, 255))
    c.line(x + 8 * s, y - 22 * s, x + 24 * s, y - 6 * s, INK, 5 * s)
    c.line(x + 8 * s, y - 22 * s, x + 24 * s, y - 6 * s, WOOD, 3 * s)
    outlined_poly(c, [(x + 2 * s, y - 18 * s), (x + 12 * s, y - 28 * s), (x + 18 * s, y - 22 * s), (x + 8 * s, y - 12 * s)], STEEL)


def _spears(c, x, y, s):
    for d in (-1, 1):
        c.line(x - d * 20 * s, y + 24 * s, x + d * 16 * s, y - 20 * s, INK, 4 * s)
        c.line(x - d * 20 * s, y + 24 * s, x + d * 16 * s, y - 20 * s, WOOD, 2.4 * s)
        tip = (x + d * 16 * s, y - 20 * s)
        outlined_poly(c, [(tip[0] - 4 * s, tip[1] + 3 * s), (tip[0] + d * 7 * s, tip[1] - 9 * s), (tip[0] + 4 * s, tip[1] + 3 * s)],
                      STEEL)
    c.circle(x, y + 2 * s, 8 * s, INK)
    c.circle(x, y + 2 * s, 7 * s, RED)


def _bow(c, x, y, s):
    pts = [(x - 8 * s + 22 * s * math.sin(math.pi * k / 16), y - 26 * s + 52 * s * k / 16) for k in range(17)]
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], INK, 5 * s)
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], WOOD, 3 * s)
    c.line(x - 8 * s, y - 26 * s, x - 8 * s, y + 26 * s, (240, 236, 220, 255), 1)
    c.line(x - 18 * s, y, x + 24 * s, y, INK, 3 * s)
    c.line(x - 18 * s, y, x + 24 * s, y, (220, 210, 190, 255), 1.5 * s)
    outlined_poly(c, [(x + 22 * s, y - 4 * s), (x + 30 * s, y), (x + 22 * s, y + 4 * s)], STEEL)


def _blades(c, x, y, s):
    for d in (-1, 1):
        c.line(x - d * 18 * s, y + 18 * s, x + d * 18 * s, y - 18 * s, INK, 6 * s)
        c.line(x - d * 18 * s, y + 18 * s, x + d * 18 * s, y - 18 * s, STEEL, 4 * s)
        c.line(x - d * 20 * s, y + 10 * s, x - d * 10 * s, y + 20 * s, GOLD, 3 * s)


def _wall(c, x, y, s):
    outlined_rect(c, x - 24 * s, y - 8 * s, x + 24 * s, y + 20 * s, (186, 176, 156, 255))
    for k in range(5):
        outlined_rect(c, x - 24 * s + k * 10 * s, y - 16 * s, x - 18 * s + k * 10 * s, y - 8 * s, (186, 176, 156, 255), lit=False)
    c.rect(x - 6 * s, y + 4 * s, x + 6 * s, y + 20 * s, (70, 46, 30, 255))


def _coin(c, x, y, s):
    outlined_circle(c, x, y, 22 * s, GOLD)
    c.circle(x, y, 15 * s, GOLD_DARK)
    c.rect(x - 5 * s, y - 5 * s, x + 5 * s, y + 5 * s, INK)


def _horseshoe(c, x, y, s):
    pts = [(x + 18 * s * math.cos(math.pi * k / 12), y - 18 * s * math.sin(math.pi * k / 12) + 6 * s) for k in range(-3, 16)]
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], INK, 9 * s)
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], STEEL, 6 * s)


def _flag(c, x, y, s):
    banner(c, x, y, (46, 92, 200, 255))


def _star(c, x, y, s):
    pts = []
    for p in range(10):
        a = -math.pi / 2 + p * math.pi / 5
        r = (24 if p % 2 == 0 else 10) * s
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    outlined_poly(c, pts, GOLD_LIGHT)


def _book(c, x, y, s):
    book(c, x, y)


MOTIFS = {"sheaf": _sheaf, "bricks": _bricks, "spears": _spears, "bow": _bow, "blades": _blades, "wall": _wall,
          "coin": _coin, "horseshoe": _horseshoe, "banner": _flag, "star": _star, "book": _book}


def science_icon(c, ox, oy, size, motif, ground=(70, 84, 120, 255)):
    """A science's medallion filling size x size at (ox, oy): a bronze ring
    round a coloured ground with the science's motif; motif None is an
    empty slot."""
    x, y, r = ox + size / 2.0, oy + size / 2.0, size / 2.0 - 3
    c.circle(x, y, r + 1, INK)
    c.circle(x, y, r, BRONZE)
    c.circle(x, y, r - 1, GOLD)
    c.circle(x, y, r - 4, INK)
    if motif is None:
        c.circle(x, y, r - 5, (34, 30, 28, 255))
        return
    c.circle(x, y, r - 5, lambda yy: shade(ground, 1.25 - 0.5 * (yy - oy) / size))
    MOTIFS[motif](c, x, y + 2, size / 96.0)


# The city's sciences by technology id (the others take a motif in turn).
TECH_MOTIFS = {10: "sheaf", 11: "bricks", 12: "spears", 13: "bow"}
MOTIF_CYCLE = ["book", "blades", "wall", "coin", "horseshoe", "banner", "star", "sheaf", "bricks", "spears", "bow"]
GROUNDS = [(70, 84, 120, 255), (120, 70, 60, 255), (70, 110, 80, 255), (110, 90, 130, 255)]


def tech_icons(count=32, cell=96):
    """Sprite atlas 53: the city's technologies, frame n for technology n,
    in rows of eight."""
    c = Canvas(cell * 8, cell * ((count + 7) // 8))
    for n in range(count):
        motif = TECH_MOTIFS.get(n, MOTIF_CYCLE[n % len(MOTIF_CYCLE)])
        science_icon(c, (n % 8) * cell, (n // 8) * cell, cell, motif, GROUNDS[n % len(GROUNDS)])
    return c
