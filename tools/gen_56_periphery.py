#!/usr/bin/env python3
"""Writes the battle periphery's placeholder art, loose into the bundle:
- data/battle/arena_bg.png, the older tower window's picture of the tower
  (layers of stone narrowing to the top against a dusk sky), and
  ani/war.ani with its section "Arenabg".
Plain shapes in fixed colours; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

WIDTH, HEIGHT = 180, 220
PICTURE = "data/battle/arena_bg.png"
LAYERS = 10


def tower():
    layer_h = (HEIGHT - 30) // LAYERS

    def pixel(x, y):
        sky = (40 + y // 6, 40 + y // 8, 80 + y // 5, 255)
        if y < 30:
            return sky
        layer = (y - 30) // layer_h
        half = 20 + layer * 6
        if abs(x - WIDTH // 2) > half:
            return sky
        if (y - 30) % layer_h == 0 or abs(x - WIDTH // 2) == half:
            return (60, 50, 40, 255)
        shade = 120 + (layer % 2) * 20
        if (y - 30) % layer_h in (6, 7, 8) and (x // 6) % 3 == 0:
            return (240, 200, 90, 255)  # lit windows
        return (shade, shade - 10, shade - 30, 255)
    return png_bytes(WIDTH, HEIGHT, pixel)


def main():
    args = gen_args()
    write_if_changed(os.path.join(args.out, PICTURE), tower())
    ani = "; The older tower window's picture.\n[Arenabg]\nFrameAmount=1\nFrame0=%s\n" % PICTURE
    write_if_changed(os.path.join(args.out, "ani", "war.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
