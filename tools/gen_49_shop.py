#!/usr/bin/env python3
"""Writes the shop's placeholder art, loose into the bundle: the slot of one
goods cell of the shop's grid ("shop_cell"), a dark blue pane with a gold
rim and a lighter shelf under the icon, under data/ui/ with its section in
ani/ui_shop.ani, which the interface art step joins into ani/ui.ani. Plain
shapes in fixed colours; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import write_ui_ani  # noqa: E402
from k5tools import gen_args  # noqa: E402

GOLD = (225, 185, 90, 255)


def goods_slot():
    w, h = 60, 40

    def pixel(x, y):
        if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
            return GOLD
        if y >= h - 12 and x < w // 2:
            return (52, 62, 96, 245)
        return (26, 32, 58, 240)
    return w, h, pixel


UI = {"shop_cell": goods_slot()}


def main():
    args = gen_args()
    write_ui_ani(args.out, "ui_shop.ani", "The shop's images.", UI)


if __name__ == "__main__":
    main()
