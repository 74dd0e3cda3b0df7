#!/usr/bin/env python3
"""Writes the pictures of the login and loading scenes: the login
background as the frame animation "battle" of ani/login.ani (with the unused
"dlg" section and the spinner's "loading" section), and the loading pictures
data/loading/dvnk.png and dvnk_ipad.png. Small pictures, drawn stretched
to the screen; written loose into the bundle, where the engine finds them
before any package."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402


def login_background(width=128, height=96):
    """Warm earth tones with a lighter horizon band."""
    def pixel(x, y):
        band = 40 if height // 2 - 6 <= y <= height // 2 + 6 else 0
        return (120 + y // 2 + band, 80 + y // 3 + band, 40 + band // 2, 255)
    return width, height, pixel


def dialog_frame(width=32, height=32):
    def pixel(x, y):
        edge = x < 2 or y < 2 or x >= width - 2 or y >= height - 2
        return (210, 194, 178, 255) if edge else (40, 30, 20, 200)
    return width, height, pixel


def loading_background(width, height):
    """Night blue fading to teal towards the bottom."""
    def pixel(x, y):
        t = y * 255 // (height - 1)
        return (20, 40 + t // 3, 90 + t // 4, 255)
    return width, height, pixel


ANI = """; The login scene's background and its dialog frame, and the
; request-wait spinner strip (written by the world map step).
[battle]
FrameAmount=1
Frame0=data/login/background.png

[dlg]
FrameAmount=1
Frame0=data/login/dialog.png

[loading]
FrameAmount=1
Frame0=data/loading/spinner.png
"""


def main():
    args = gen_args()
    out = args.out
    write_if_changed(os.path.join(out, "data", "login", "background.png"), png_bytes(*login_background()))
    write_if_changed(os.path.join(out, "data", "login", "dialog.png"), png_bytes(*dialog_frame()))
    write_if_changed(os.path.join(out, "data", "loading", "dvnk.png"), png_bytes(*loading_background(120, 80)))
    write_if_changed(os.path.join(out, "data", "loading", "dvnk_ipad.png"),
                     png_bytes(*loading_background(128, 96)))
    write_if_changed(os.path.join(out, "ani", "login.ani"), ANI.encode("ascii"))


if __name__ == "__main__":
    main()
