#!/usr/bin/env python3
"""Writes the resource bar's placeholder pictures: a silver and a gold coin,
an envelope for new mail and an exclamation disc for a due levy, under
data/ui/, and their sections of the UI animation file as the fragment
ani/ui_resbar.ani, which the interface step joins into ani/ui.ani.
Plain shapes, deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
SIZE = 32


def disc(fill, edge, mark=None):
    """A coin: a filled circle with a darker rim and an optional mark."""
    def pixel(x, y):
        d2 = (x - 15.5) ** 2 + (y - 15.5) ** 2
        if d2 > 15.5 ** 2:
            return CLEAR
        if d2 > 12.5 ** 2:
            return edge
        if mark and mark(x, y):
            return (255, 255, 255, 255)
        return fill
    return pixel


def exclamation(x, y):
    return 14 <= x <= 17 and (6 <= y <= 18 or 22 <= y <= 25)


def envelope(x, y):
    if y < 4 or y > 27:
        return CLEAR
    if x in (0, 31) or y in (4, 27):
        return (90, 60, 30, 255)
    # The flap: two lines from the top corners to the middle.
    if abs((y - 4) - x * 12 // 16) <= 1 and x <= 16 or abs((y - 4) - (31 - x) * 12 // 16) <= 1 and x >= 15:
        return (90, 60, 30, 255)
    return (250, 240, 215, 255)


PICTURES = {
    "resbar_silver": disc((200, 205, 215, 255), (120, 125, 135, 255)),
    "resbar_gold": disc((240, 195, 50, 255), (160, 110, 20, 255)),
    "resbar_levy": disc((220, 90, 30, 255), (140, 40, 10, 255), exclamation),
    "resbar_mail": envelope,
}


def main():
    args = gen_args()
    ani = "; The resource bar's pictures.\n"
    for name, pixel in sorted(PICTURES.items()):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), png_bytes(SIZE, SIZE, pixel))
        ani += "[%s]\nFrameAmount=1\nFrame0=data/ui/%s.png\n" % (name, name)
    write_if_changed(os.path.join(args.out, "ani", "ui_resbar.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
