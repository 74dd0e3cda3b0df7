#!/usr/bin/env python3
"""Writes the main menu's placeholder art: the menu frame (a status line over
a button tray), the open and close arrows of its toggle button (four button
states each) and the connected and connection-lost signs, as PNG pictures
under data/ui/ and their sections in ani/ui_menu.ani, which the interface
art step joins into ani/ui.ani. Deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import section  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

EDGE = (210, 194, 178, 255)
STATUS_FILL = (60, 45, 30, 230)
TRAY_FILL = (25, 35, 55, 235)
ARROW = (240, 220, 120, 255)
# Toggle button states: normal, pressed, disabled, hovered.
BUTTON_FILLS = [(60, 90, 160, 255), (30, 50, 110, 255), (80, 80, 80, 255), (90, 130, 210, 255)]
TOGGLE = (50, 39)
FRAME = (48, 81)
STATUS_ROWS = 39
SIGN = 19


def frame_pixel(x, y):
    w, h = FRAME
    if x < 2 or x >= w - 2 or y < 2 or y >= h - 2 or y in (STATUS_ROWS - 1, STATUS_ROWS):
        return EDGE
    return STATUS_FILL if y < STATUS_ROWS else TRAY_FILL


def toggle(up):
    """Four framed button states side by side, each with an arrow pointing
    up (the menu opens) or down (it closes)."""
    w, h = TOGGLE

    def pixel(x, y):
        state, cx = divmod(x, w)
        if cx < 2 or y < 2 or cx >= w - 2 or y >= h - 2:
            return EDGE
        # A triangle 7 rows high in the middle of the cell.
        row = y - (h // 2 - 3)
        if not up:
            row = 6 - row
        if 0 <= row <= 6 and abs(cx - w // 2) <= row:
            return ARROW
        return BUTTON_FILLS[state]
    return w * 4, h, pixel


def sign(colour):
    """A round lamp on a clear ground."""
    def pixel(x, y):
        r = SIGN / 2.0
        d = ((x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2) ** 0.5
        if d <= r - 1:
            return colour
        if d <= r:
            return EDGE
        return (0, 0, 0, 0)
    return SIGN, SIGN, pixel


def main():
    args = gen_args()
    pictures = {
        "menu_frame": (FRAME[0], FRAME[1], frame_pixel),
        "menu_open": toggle(True),
        "menu_close": toggle(False),
        "menu_link": sign((60, 210, 80, 255)),
        "menu_unlink": sign((230, 40, 40, 255)),
    }
    ani = "; The main menu's images.\n"
    for name, (width, height, pixel) in sorted(pictures.items()):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), png_bytes(width, height, pixel))
        frames = 4 if name in ("menu_open", "menu_close") else 1
        ani += section(name, name, frames, width // frames, height)
    write_if_changed(os.path.join(args.out, "ani", "ui_menu.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
