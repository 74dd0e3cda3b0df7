"""Small landscape pictures shared by the art steps: a sky, hills, and the
things the activity, mine and mini-game pictures put on them, drawn with
the helpers of the loading scene's landscapes and the city's buildings."""
import math

from gen_34_cities import ROOF_RED, STONE, TIMBER, outlined_poly, outlined_rect, tower, wall
from gen_35_scenes import ridge, sky
from k5art import GOLD, INK, Canvas, mix, shade

DAY = [(70, 110, 180, 255), (130, 170, 215, 255), (200, 220, 235, 255)]
EVENING = [(40, 50, 100, 255), (120, 90, 130, 255), (230, 150, 100, 255)]
GRASS = (86, 140, 64, 255)
SILVER = (214, 220, 232, 255)


def rim(c, colour=GOLD, width=3):
    """A gold frame round the picture, a dark line inside it."""
    c.frame(0, 0, c.w, c.h, width, colour)
    c.frame(width, width, c.w - width, c.h - width, 1, INK)


def land(w, h, stops, horizon, hills=((0.0, 0.18, (110, 130, 150, 255)), (0.1, 0.12, (80, 120, 70, 255))),
         ground=GRASS):
    """A sky down to the horizon (a share of h), ranges of hills on it, and
    ground below."""
    c = Canvas(w, h)
    top = int(h * horizon)
    sky(c, stops, top)
    for k, (lift, height, colour) in enumerate(hills):
        ridge(c, top - int(h * lift) + int(h * 0.05), h * height, 5.0 + k * 2, 1.3 + k, colour)
    c.rect(0, top + int(h * 0.04), w, h, lambda y: mix(shade(ground, 1.1), shade(ground, 0.7), (y - top) / max(1.0, h - top)))
    return c


def mine_mouth(c, cx, base, s, hill):
    """A hill with a timbered mine mouth, silver veins and a cart of ore."""
    for r, colour in ((1, INK), (0, lambda y: mix(shade(hill, 1.25), shade(hill, 0.8), (y - base + 108 * s) / (110.0 * s)))):
        arc = [(cx + (130 + r) * s * math.cos(math.pi * k / 32),
                base + 6 * s - (110 + r) * s * math.sin(math.pi * k / 32) ** 1.6 *
                (0.9 + 0.12 * math.sin(k * 1.7 + 1) + 0.06 * math.sin(k * 4.1)))
               for k in range(33)]
        c.poly(arc, colour)
    for k in range(5):
        x = cx - 90 * s + k * 40 * s
        c.line(x, base - 40 * s - (k % 2) * 20 * s, x + 22 * s, base - 62 * s + (k % 3) * 8 * s, SILVER, max(1.0, 3 * s))
    outlined_rect(c, cx - 26 * s, base - 54 * s, cx + 26 * s, base, TIMBER)
    c.rect(cx - 18 * s, base - 44 * s, cx + 18 * s, base, (18, 14, 12, 255))
    outlined_rect(c, cx - 32 * s, base - 60 * s, cx + 32 * s, base - 50 * s, shade(TIMBER, 0.85))
    # the cart on its rails
    c.rect(cx - 70 * s, base - 4 * s, cx + 70 * s, base - 1 * s, (90, 80, 70, 255))
    x0 = cx + 34 * s
    outlined_rect(c, x0, base - 26 * s, x0 + 40 * s, base - 10 * s, (110, 80, 50, 255))
    for k in range(4):
        c.circle(x0 + 8 * s + k * 8 * s, base - 28 * s - (k % 2) * 4 * s, 6 * s, SILVER)
    for wx in (x0 + 8 * s, x0 + 32 * s):
        c.circle(wx, base - 8 * s, 5 * s, INK)


def stone_tower(c, cx, base, width, height, layers):
    """A tower of stone storeys narrowing to the top, a roof on the last."""
    storey = height / float(layers)
    for k in range(layers):
        half = width / 2.0 * (1 - 0.45 * k / layers)
        y1 = base - k * storey
        outlined_rect(c, cx - half, y1 - storey, cx + half, y1, shade(STONE, 1 - 0.03 * k))
        c.rect(cx - half, y1 - storey, cx + half, y1 - storey + max(1, storey * 0.18), shade(STONE, 0.7))
        c.rect(cx - 2, y1 - storey * 0.7, cx + 3, y1 - storey * 0.35, (255, 220, 130, 255))
    top = base - height
    half = width / 2.0 * 0.6
    outlined_poly(c, [(cx - half - 6, top + 2), (cx, top - width * 0.5), (cx + half + 6, top + 2)], ROOF_RED)
    return top - width * 0.5


def sword(c, x0, y0, x1, y1, width):
    c.line(x0, y0, x1, y1, INK, width + 2)
    c.line(x0, y0, x1, y1, SILVER, width)
    mx, my = x0 + (x1 - x0) * 0.8, y0 + (y1 - y0) * 0.8
    dx, dy = (y1 - y0) * 0.12, -(x1 - x0) * 0.12
    c.line(mx - dx, my - dy, mx + dx, my + dy, INK, width + 2)
    c.line(mx - dx, my - dy, mx + dx, my + dy, GOLD, width)


def flag(c, x, base, height, colour):
    c.line(x, base, x, base - height, INK, 3)
    c.line(x, base, x, base - height, (120, 90, 60, 255), 1.5)
    outlined_poly(c, [(x + 1, base - height), (x + height * 0.5, base - height * 0.88), (x + 1, base - height * 0.74)], colour)


def castle(c, cx, base, s):
    wall(c, cx - 40 * s, cx + 40 * s, base, 20 * s, gate=True)
    for tx in (cx - 40 * s, cx + 40 * s):
        tower(c, int(tx), base + 1, int(12 * s), int(34 * s), cone=True)
