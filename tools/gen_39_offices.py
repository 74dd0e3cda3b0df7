#!/usr/bin/env python3
"""Writes the nation offices' placeholder art, loose into the bundle:
"public_redsbtn" and "public_bluesbtn" in ani/ui_offices.ani (joined into
ani/ui.ani by the interface art step), the backgrounds of the officials'
recall and appoint buttons: four frames of 32 x 32 each (normal, pressed,
disabled, hovered), red and blue. Plain framed squares; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import EDGE, section, strip  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

GREY = ((130, 130, 130, 255), (80, 80, 80, 255))
BUTTONS = {
    "public_redsbtn": [(EDGE, (170, 50, 40, 255)), (EDGE, (110, 30, 25, 255)), GREY, (EDGE, (210, 80, 60, 255))],
    "public_bluesbtn": [(EDGE, (40, 80, 170, 255)), (EDGE, (25, 50, 110, 255)), GREY, (EDGE, (70, 120, 215, 255))],
}


def main():
    args = gen_args()
    ani = "; The nation offices' images.\n"
    for name, frames in sorted(BUTTONS.items()):
        width, height, pixel = strip(frames, 32, 32, 3)
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), png_bytes(width, height, pixel))
        ani += section(name, name, 4, 32, 32, (3,) * 4)
    write_if_changed(os.path.join(args.out, "ani", "ui_offices.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
