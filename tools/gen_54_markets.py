#!/usr/bin/env python3
"""Writes the equipment markets' placeholder art, loose into the bundle:
sprite atlas 54 (data/atlas/market_items.png), the item icons of the market
cells and their detail panel, 21 cells of 64 x 64 in rows of 8, frame n for item type n
(frame 0 empty), drawn as the hero screen draws its equipment pieces on a
dark plate so that an offer reads the same in the market and on a hero.
Deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_46_heroes import equip_icon, grid  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CELL = 64
FRAMES = 21
COLUMNS = 8
PLATE = (40, 32, 26, 255)
RIM = (150, 120, 70, 255)


def market_icon(index, cx, cy):
    if index == 0 or index >= FRAMES:
        return (0, 0, 0, 0)
    mark = equip_icon(index, cx, cy)
    if mark[3]:
        return mark
    if max(abs(cx), abs(cy)) >= 30:
        return RIM
    return PLATE


def main():
    args = gen_args()
    width, height, pixel = grid(COLUMNS, (FRAMES + COLUMNS - 1) // COLUMNS, CELL, market_icon)
    write_if_changed(os.path.join(args.out, "data", "atlas", "market_items.png"), png_bytes(width, height, pixel))


if __name__ == "__main__":
    main()
