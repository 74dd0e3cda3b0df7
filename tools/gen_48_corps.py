#!/usr/bin/env python3
"""Writes the corps screens' placeholder art, loose into the bundle: the
check box drawn in the rows of the applications list, "public_check1btn",
two frames side by side (unchecked, checked with a tick), under data/ui/
with its section in ani/ui_corps.ani, which the interface art step joins
into ani/ui.ani. Plain shapes in fixed colours; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import section  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

SIZE = 32
EDGE = (210, 194, 178, 255)
FILL = (36, 32, 30, 255)
TICK = (90, 210, 110, 255)


def on_tick(x, y):
    """A tick of two strokes inside the box."""
    if 7 <= x <= 13:
        return abs(y - (x + 10)) <= 2
    if 13 < x <= 25:
        return abs(y - (23 - (x - 13))) <= 2
    return False


def check(x, y):
    frame, px = divmod(x, SIZE)
    if px < 3 or y < 3 or px >= SIZE - 3 or y >= SIZE - 3:
        return EDGE
    if frame == 1 and on_tick(px, y):
        return TICK
    return FILL


def main():
    args = gen_args()
    write_if_changed(os.path.join(args.out, "data", "ui", "corps_check.png"), png_bytes(2 * SIZE, SIZE, check))
    ani = "; The corps screens' images.\n" + section("public_check1btn", "corps_check", 2, SIZE, SIZE)
    write_if_changed(os.path.join(args.out, "ani", "ui_corps.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
