#!/usr/bin/env python3
"""Writes the head pictures, data/atlas/heads.png: 80 portraits of 160 x 160
in rows of eight, frame n for head n. Sprite atlases 6 and 7 (the player's
and other players' heads, role creation's portraits) and sprite 0 of the
sprite catalogue (the heroes' portraits; the matching game deals 1 to 78)
cut them from it. Frames 1 to 9 are men and 10 to 19 women, as role
creation offers them; from 20 on every third is a woman.

Each portrait is a head and shoulders in the heroes' look: a dark outline,
light from the upper left (the face's right side in shade), on a ground of
its own colour, and told apart by hair (cut, colour), beard, headgear
(helmet with a plume, scholar's cap, circlet, headband), skin and dress
(armour, robe, coat). Drawn large enough that the largest place showing
one (role creation's 200 pixels) barely enlarges it. Deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, PARCHMENT as PARCH, Canvas, mix, noise, shade, with_alpha  # noqa: E402
from k5tools import gen_args, write_if_changed  # noqa: E402

SIZE = 160
COLUMNS, ROWS = 8, 10
SKINS = [(240, 204, 170, 255), (226, 184, 146, 255), (200, 150, 110, 255), (246, 214, 186, 255),
         (170, 120, 84, 255)]
HAIRS = [(40, 30, 26, 255), (70, 46, 30, 255), (110, 70, 40, 255), (20, 20, 24, 255), (150, 140, 130, 255),
         (180, 120, 60, 255), (90, 30, 24, 255)]
GROUNDS = [(70, 120, 150, 255), (120, 90, 140, 255), (150, 110, 70, 255), (80, 130, 90, 255),
           (140, 70, 70, 255), (90, 100, 130, 255), (160, 140, 90, 255), (60, 90, 80, 255)]
DRESS = [(150, 40, 36, 255), (40, 70, 140, 255), (50, 110, 60, 255), (110, 70, 130, 255), (170, 130, 50, 255),
         (60, 60, 70, 255)]
METAL = (170, 176, 186, 255)


def is_woman(n):
    return 10 <= n <= 19 or (n >= 20 and n % 3 == 2)


def pick(table, n, salt):
    return table[int(noise(n, salt, 5) * len(table)) % len(table)]


def outlined_ellipse(c, cx, cy, rx, ry, colour, lit=None):
    c.ellipse(cx, cy, rx + 2, ry + 2, INK)
    c.ellipse(cx, cy, rx, ry, colour)
    if lit:
        c.ellipse(cx + rx * 0.35, cy + ry * 0.1, rx * 0.7, ry * 0.9, shade(colour, 0.86))
        c.ellipse(cx - rx * 0.05, cy, rx * 0.75, ry * 0.92, colour)


def outlined_poly(c, pts, colour):
    """The polygon over its own copy grown 2 pixels away from its middle,
    in the outline colour."""
    mx = sum(x for x, _ in pts) / len(pts)
    my = sum(y for _, y in pts) / len(pts)
    grown = []
    for x, y in pts:
        d = max(1e-6, ((x - mx) ** 2 + (y - my) ** 2) ** 0.5)
        grown.append((x + 2.2 * (x - mx) / d, y + 2.2 * (y - my) / d))
    c.poly(grown, INK)
    c.poly(pts, colour)


def portrait(c, ox, oy, n):
    woman = is_woman(n)
    ground = pick(GROUNDS, n, 1)
    skin = pick(SKINS, n, 2)
    hair = pick(HAIRS, n, 3)
    dress = pick(DRESS, n, 4)
    style = (n * 7 + n // 8) % 6
    gear = (n * 5 + n // 6) % 7  # 0, 1, 6 none; 2 helmet; 3 cap; 4 circlet; 5 headband
    beard = not woman and noise(n, 8, 5) > 0.5
    armour = not woman and noise(n, 9, 5) > 0.55

    # The ground: the portrait's colour, lighter towards the upper left.
    c.rect(ox, oy, ox + SIZE, oy + SIZE, lambda y: mix(shade(ground, 1.2), shade(ground, 0.7), (y - oy) / SIZE))
    c.ellipse(ox + 60, oy + 50, 70, 56, lambda y: mix(shade(ground, 1.3), shade(ground, 1.0), (y - oy) / 110.0))
    cx, cy = ox + 80, oy + 70
    # Long hair falls behind the shoulders.
    if woman and style % 3 != 2:
        outlined_poly(c, [(cx - 40, cy - 20), (cx + 40, cy - 20), (cx + 46, cy + 62), (cx - 46, cy + 62)], hair)
    # Shoulders and dress.
    body = [(ox + 14, oy + SIZE), (ox + 24, oy + 122), (cx - 22, oy + 106), (cx + 22, oy + 106),
            (ox + SIZE - 24, oy + 122), (ox + SIZE - 14, oy + SIZE)]
    if armour:
        outlined_poly(c, body, METAL)
        c.poly([(cx, oy + 112), (ox + SIZE - 24, oy + 124), (ox + SIZE - 14, oy + SIZE), (cx, oy + SIZE)],
               shade(METAL, 0.8))
        for side in (-1, 1):  # shoulder plates
            outlined_ellipse(c, cx + side * 50, oy + 128, 22, 12, shade(METAL, 1.05))
        c.rect(cx - 24, oy + 136, cx + 24, oy + 140, GOLD_DARK)
        outlined_ellipse(c, cx, oy + 146, 8, 8, dress)
    else:
        outlined_poly(c, body, dress)
        c.poly([(cx, oy + 108), (ox + SIZE - 24, oy + 122), (ox + SIZE - 14, oy + SIZE), (cx, oy + SIZE)],
               shade(dress, 0.8))
        # A collar: crossed robe or a gold trim.
        c.poly([(cx - 22, oy + 106), (cx, oy + 140), (cx + 22, oy + 106), (cx + 14, oy + 106), (cx, oy + 126),
                (cx - 14, oy + 106)], PARCH if n % 2 else GOLD)
    # Neck and head.
    c.rect(cx - 12, cy + 20, cx + 12, oy + 112, INK)
    c.rect(cx - 10, cy + 20, cx + 10, oy + 110, shade(skin, 0.85))
    outlined_ellipse(c, cx - 33, cy + 2, 6, 9, skin)  # ears
    outlined_ellipse(c, cx + 33, cy + 2, 6, 9, shade(skin, 0.86))
    outlined_ellipse(c, cx, cy, 32, 38 if not woman else 35, skin, lit=True)
    # Eyes, brows, nose, mouth.
    for side in (-1, 1):
        ex = cx + side * 12
        c.ellipse(ex, cy + 2, 5, 3.5, (250, 250, 246, 255))
        c.ellipse(ex + 1, cy + 2, 2.5, 3, INK)
        brow = hair if not woman else shade(hair, 0.9)
        c.line(ex - 6, cy - 7 - (1 if side > 0 else 0), ex + 6, cy - 8 + (1 if side > 0 else 0), brow, 3 if not woman else 2)
        if woman:
            c.line(ex - 6, cy - 1, ex - 7, cy - 3, INK, 1.5)
    c.poly([(cx + 1, cy + 4), (cx + 5, cy + 16), (cx - 1, cy + 16)], shade(skin, 0.78))
    mouth = (170, 70, 64, 255) if woman else shade(skin, 0.6)
    c.line(cx - 7, cy + 24, cx + 7, cy + 24, mouth, 3 if woman else 2)
    if woman:
        c.ellipse(cx - 18, cy + 14, 5, 3, with_alpha((240, 130, 130, 255), 90))
        c.ellipse(cx + 18, cy + 14, 5, 3, with_alpha((240, 130, 130, 255), 90))
    if beard:
        if n % 2:
            outlined_poly(c, [(cx - 30, cy + 6), (cx - 20, cy + 34), (cx, cy + 46), (cx + 20, cy + 34), (cx + 30, cy + 6),
                              (cx + 22, cy + 26), (cx + 8, cy + 22), (cx - 8, cy + 22), (cx - 22, cy + 26)], hair)
        else:
            c.poly([(cx - 14, cy + 21), (cx, cy + 17), (cx + 14, cy + 21), (cx + 12, cy + 24), (cx, cy + 21),
                    (cx - 12, cy + 24)], hair)
            c.poly([(cx - 4, cy + 28), (cx + 4, cy + 28), (cx, cy + 40)], hair)
    # Hair on top, by style.
    if gear == 2 and not woman:  # a helmet with a plume
        outlined_poly(c, [(cx - 36, cy - 4), (cx - 34, cy - 30), (cx - 18, cy - 44), (cx + 18, cy - 44),
                          (cx + 34, cy - 30), (cx + 36, cy - 4), (cx + 28, cy - 10), (cx - 28, cy - 10)], METAL)
        c.poly([(cx + 4, cy - 44), (cx + 18, cy - 44), (cx + 34, cy - 30), (cx + 36, cy - 4), (cx + 28, cy - 10),
                (cx + 4, cy - 12)], shade(METAL, 0.8))
        c.rect(cx - 3, cy - 44, cx + 3, cy - 8, GOLD)
        outlined_poly(c, [(cx - 4, cy - 46), (cx + 4, cy - 46), (cx + 16, cy - 70), (cx + 4, cy - 62)],
                      (200, 40, 36, 255))
        return
    if woman:
        outlined_poly(c, [(cx - 36, cy + 4), (cx - 34, cy - 24), (cx - 16, cy - 40), (cx + 16, cy - 40),
                          (cx + 34, cy - 24), (cx + 36, cy + 4), (cx + 24, cy - 16), (cx, cy - 24),
                          (cx - 24, cy - 16)], hair)
        if style % 3 == 2:  # a bun with a pin
            outlined_ellipse(c, cx, cy - 44, 16, 12, hair)
            c.line(cx - 24, cy - 50, cx + 24, cy - 40, GOLD, 3)
            c.circle(cx + 24, cy - 40, 4, (200, 60, 60, 255))
        c.ellipse(cx - 14, cy - 30, 8, 4, shade(hair, 1.3))
    else:
        if style in (0, 1, 2, 3):  # short, with a parting or a top-knot
            outlined_poly(c, [(cx - 34, cy - 4), (cx - 34, cy - 26), (cx - 18, cy - 40), (cx + 18, cy - 40),
                              (cx + 34, cy - 26), (cx + 34, cy - 4), (cx + 26, cy - 18), (cx + 4, cy - 24),
                              (cx - 20, cy - 20)], hair)
            c.ellipse(cx - 12, cy - 32, 9, 4, shade(hair, 1.35))
        if style in (2, 3):
            outlined_ellipse(c, cx, cy - 46, 10, 9, hair)
            c.rect(cx - 8, cy - 40, cx + 8, cy - 37, GOLD)
        if style == 5:  # bald with a fringe
            c.ellipse(cx - 10, cy - 24, 10, 6, shade(skin, 1.12))
            for side in (-1, 1):
                outlined_ellipse(c, cx + side * 28, cy - 6, 6, 12, hair)
        if style == 4:  # long hair tied back
            outlined_poly(c, [(cx - 34, cy + 2), (cx - 32, cy - 28), (cx, cy - 42), (cx + 32, cy - 28), (cx + 34, cy + 2),
                              (cx + 28, cy - 12), (cx, cy - 22), (cx - 28, cy - 12)], hair)
    if gear == 3 and not woman:  # a scholar's cap
        outlined_poly(c, [(cx - 30, cy - 28), (cx - 22, cy - 50), (cx + 22, cy - 50), (cx + 30, cy - 28)],
                      (30, 30, 36, 255))
        c.rect(cx - 30, cy - 32, cx + 30, cy - 28, GOLD_DARK)
    elif gear == 4:  # a circlet with a jewel
        c.line(cx - 32, cy - 22, cx + 32, cy - 22, INK, 6)
        c.line(cx - 32, cy - 22, cx + 32, cy - 22, GOLD_LIGHT, 3)
        c.circle(cx, cy - 24, 5, INK)
        c.circle(cx, cy - 24, 3.5, (60, 160, 220, 255))
    elif gear == 5:  # a headband
        c.rect(cx - 34, cy - 24, cx + 34, cy - 17, INK)
        c.rect(cx - 33, cy - 23, cx + 33, cy - 18, dress)


def heads():
    c = Canvas(SIZE * COLUMNS, SIZE * ROWS)
    for n in range(COLUMNS * ROWS):
        one = Canvas(SIZE, SIZE)
        portrait(one, 0, 0, n)
        c.blit(one, (n % COLUMNS) * SIZE, (n // COLUMNS) * SIZE)
    return c


def main():
    args = gen_args()
    write_if_changed(os.path.join(args.out, "data", "atlas", "heads.png"), heads().png())


if __name__ == "__main__":
    main()
