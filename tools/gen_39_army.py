#!/usr/bin/env python3
"""Writes the troop weaving dialogs' placeholder art, loose into the bundle:
- the check mark that stands on a chosen soldier type or formation slot
  (data/army/check.png, sprite 10 of the sprite catalogue);
- the weaving dialogs' interface images under data/ui/ with their sections
  in ani/ui_army.ani, which the interface art step joins into ani/ui.ani:
  the slot a soldier type or formation stands in ("army_slot") and the
  steel-blue plate behind the editor's rows ("army_plate").
Plain shapes in fixed colours; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import write_ui_ani  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
GREEN = (80, 230, 110, 255)
DARK = (10, 40, 20, 255)


def check_mark():
    """A green tick with a dark outline on a clear ground."""
    w, h = 24, 24

    def on_tick(x, y, width):
        # Short stroke down-right from (3, 12) to (9, 18), long stroke up-right
        # from (9, 18) to (21, 5).
        if 3 <= x <= 9 and abs((y - 12) - (x - 3)) <= width:
            return True
        if 9 <= x <= 21 and abs((18 - y) - (x - 9) * 13 / 12) <= width:
            return True
        return False

    def pixel(x, y):
        if on_tick(x, y, 1.2):
            return GREEN
        if on_tick(x, y, 2.4):
            return DARK
        return CLEAR
    return w, h, pixel


def slot():
    """A dark square with a bevelled steel rim."""
    w, h = 32, 32

    def pixel(x, y):
        if x < 2 or y < 2:
            return (170, 180, 200, 255)
        if x >= w - 2 or y >= h - 2:
            return (70, 80, 100, 255)
        return (28, 32, 44, 245)
    return w, h, pixel


def plate():
    """Steel blue with a faint line every eight rows."""
    w, h = 32, 32

    def pixel(x, y):
        if x < 1 or y < 1 or x >= w - 1 or y >= h - 1:
            return (120, 140, 170, 255)
        line = 6 if y % 8 == 0 else 0
        return (34 + line, 46 + line, 66 + line, 235)
    return w, h, pixel


UI = {"army_slot": slot(), "army_plate": plate()}


def main():
    args = gen_args()
    width, height, draw = check_mark()
    write_if_changed(os.path.join(args.out, "data", "army", "check.png"), png_bytes(width, height, draw))
    write_ui_ani(args.out, "ui_army.ani", "The troop weaving dialogs' images.", UI)


if __name__ == "__main__":
    main()
