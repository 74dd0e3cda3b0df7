#!/usr/bin/env python3
"""Writes the bazaar's placeholder art, loose into the bundle: its interface
images under data/ui/ with their sections in ani/ui_bazaar.ani:
- "bazaar_currency", two frames side by side: a gold coin (frame 0, the
  first currency) and a silver coin (frame 1, the second);
- "bazaar_awning", the striped awning over the bazaar's title;
- "bazaar_stall", the counter a page's figures stand on.
The interface art step joins ui_*.ani files into ani/ui.ani.
Plain shapes in fixed colours; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import write_ui_ani  # noqa: E402
from k5tools import gen_args  # noqa: E402

CLEAR = (0, 0, 0, 0)
COIN = 32


def coins():
    """A gold and a silver coin, each a disc with a rim and a square hole."""
    rims = [((150, 110, 20, 255), (240, 200, 70, 255)), ((120, 120, 130, 255), (215, 215, 225, 255))]

    def pixel(x, y):
        rim, face = rims[x // COIN]
        cx, cy = x % COIN - 15.5, y - 15.5
        d = cx * cx + cy * cy
        if d > 15.5 * 15.5:
            return CLEAR
        if abs(cx) < 3.5 and abs(cy) < 3.5:
            return CLEAR
        if d > 12.5 * 12.5 or (abs(cx) < 5.5 and abs(cy) < 5.5):
            return rim
        return face
    return 2 * COIN, COIN, pixel


def awning():
    """Red and cream stripes with a scalloped lower edge."""
    w, h = 64, 24

    def pixel(x, y):
        if y >= 18 and (x % 8 - 3.5) ** 2 + (y - 18) ** 2 > 16:
            return CLEAR
        return (190, 40, 40, 255) if (x // 8) % 2 == 0 else (240, 225, 190, 255)
    return w, h, pixel


def stall():
    """A wooden counter: planks with darker seams."""
    w, h = 64, 32

    def pixel(x, y):
        if y < 3 or y >= h - 3 or x < 2 or x >= w - 2:
            return (90, 56, 28, 255)
        if y % 9 == 0:
            return (110, 70, 36, 255)
        return (160, 112, 64, 245)
    return w, h, pixel


def main():
    args = gen_args()
    pictures = {"bazaar_currency": (coins(), 2), "bazaar_awning": awning(), "bazaar_stall": stall()}
    write_ui_ani(args.out, "ui_bazaar.ani", "The bazaar's images.", pictures)


if __name__ == "__main__":
    main()
