#!/usr/bin/env python3
"""Writes the resource bar's pictures under data/ui/ and their sections of
the UI animation file as the fragment ani/ui_resbar.ani, which the
interface step joins into ani/ui.ani: a silver and a gold coin (40 x 40, the
size the bar shows them on the tablet), an envelope for new mail and an
exclamation disc for a due levy (32 x 32). Coins with a dark outline, a lit
upper left and a stamped mark; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5art import INK, Canvas, shade  # noqa: E402
from k5tools import gen_args, write_if_changed  # noqa: E402


def coin(size, face, mark):
    """A coin: outline, rim, face lit from the upper left, a stamped mark."""
    c = Canvas(size, size)
    r = size / 2.0
    c.circle(r, r, r - 0.5, INK)
    c.circle(r, r, r - 2, shade(face, 0.7))
    c.circle(r, r, r - 4.5, face)
    c.circle(r - r * 0.18, r - r * 0.18, r * 0.55, shade(face, 1.12))
    c.circle(r - r * 0.35, r - r * 0.4, r * 0.16, shade(face, 1.35))
    mark(c, r, shade(face, 0.6))
    return c


def square_hole(c, r, colour):
    c.rect(r - r * 0.22, r - r * 0.22, r + r * 0.22, r + r * 0.22, colour)


def star(c, r, colour):
    for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        c.poly([(r + dx * r * 0.45, r + dy * r * 0.45), (r + dy * r * 0.12, r - dx * r * 0.12),
                (r - dy * r * 0.12, r + dx * r * 0.12)], colour)


def exclamation(c, r, colour):
    c.rect(r - 2, r * 0.45, r + 2, r * 1.15, (255, 255, 255, 255))
    c.rect(r - 2, r * 1.35, r + 2, r * 1.55, (255, 255, 255, 255))


def envelope():
    c = Canvas(32, 32)
    c.rect(0, 4, 32, 28, INK)
    c.rect(1, 5, 31, 27, (250, 240, 215, 255))
    c.rect(1, 22, 31, 27, (226, 212, 180, 255))
    for x in range(1, 31):  # the flap: two lines from the top corners to the middle
        y = 5 + (x if x < 16 else 31 - x) * 12 // 16
        c.rect(x, y, x + 1, y + 2, (110, 76, 40, 255))
    c.circle(16, 17, 3, (190, 40, 40, 255))
    return c


PICTURES = {
    "resbar_silver": coin(40, (200, 205, 215, 255), square_hole),
    "resbar_gold": coin(40, (240, 195, 50, 255), star),
    "resbar_levy": coin(32, (220, 90, 30, 255), exclamation),
    "resbar_mail": envelope(),
}


def main():
    args = gen_args()
    ani = "; The resource bar's pictures.\n"
    for name, canvas in sorted(PICTURES.items()):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), canvas.png())
        ani += "[%s]\nFrameAmount=1\nFrame0=data/ui/%s.png\n" % (name, name)
    write_if_changed(os.path.join(args.out, "ani", "ui_resbar.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
