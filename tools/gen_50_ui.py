#!/usr/bin/env python3
"""Writes the interface art of the sample bundle: small PNG pictures under
data/ui/ and ani/ui.ani, the UI animation file whose sections windows and
controls name as their images. Sections that earlier steps wrote for their
own dialogs into ani/ui_<name>.ani are joined in after these, in name order.
Deterministic."""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_20_art import png_bytes  # noqa: E402
from k5tools import gen_args, write_if_changed  # noqa: E402


def framed(width, height, border, edge, fill):
    """A rectangle with an edge of border pixels."""
    def pixel(x, y):
        if x < border or y < border or x >= width - border or y >= height - border:
            return edge
        return fill
    return pixel


def strip(frames, width, height, border):
    """Frames side by side in one picture, each framed with its own colours."""
    def pixel(x, y):
        edge, fill = frames[x // width]
        return framed(width, height, border, edge, fill)(x % width, y)
    return width * len(frames), height, pixel


EDGE = (210, 194, 178, 255)
# Button frames: normal, pressed, disabled, hovered.
BUTTON = [(EDGE, (60, 90, 160, 255)), (EDGE, (30, 50, 110, 255)), ((130, 130, 130, 255), (80, 80, 80, 255)),
          (EDGE, (90, 130, 210, 255))]
# Check box and tab frames: off, on.
CHECK = [(EDGE, (40, 40, 40, 255)), (EDGE, (60, 200, 90, 255))]
TAB = [(EDGE, (50, 60, 80, 255)), (EDGE, (200, 140, 40, 255))]
# Progress: the filled part, then the empty bar.
PROGRESS = [((60, 200, 90, 255), (60, 200, 90, 255)), (EDGE, (30, 30, 30, 255))]

PICTURES = {
    "button": strip(BUTTON, 32, 32, 3),
    "check": strip(CHECK, 20, 20, 2),
    "tab": strip(TAB, 32, 24, 2),
    "thumb": strip(BUTTON, 16, 24, 2),
    "progress": strip(PROGRESS, 16, 16, 1),
    "panel": (32, 32, framed(32, 32, 5, EDGE, (20, 30, 50, 235))),
    "track": (32, 8, framed(32, 8, 1, EDGE, (10, 10, 10, 255))),
    "cell": (16, 16, framed(16, 16, 4, (70, 70, 90, 255), (35, 35, 45, 255))),
    "select": (16, 16, framed(16, 16, 4, (240, 200, 60, 255), (90, 70, 20, 255))),
    "bar": (4, 16, framed(4, 16, 0, EDGE, EDGE)),
    # A frame with a clear middle, laid over a picture it borders.
    "ring": (16, 16, framed(16, 16, 4, (70, 70, 90, 255), (0, 0, 0, 0))),
    # A checker of 8-pixel squares: shows how tiles and stretches lie.
    "checker": (16, 16, lambda x, y: (255, 255, 255, 255) if (x // 8 + y // 8) % 2 == 0 else (0, 0, 255, 255)),
}


def section(name, picture, frames=1, width=0, height=0):
    lines = ["[%s]" % name, "FrameAmount=%d" % frames]
    for i in range(frames):
        entry = "data/ui/%s.png" % picture
        if frames > 1:
            entry += ",%d,0,%d,%d" % (i * width, width, height)
        lines.append("Frame%d=%s" % (i, entry))
    return "\n".join(lines) + "\n"


def write_ui_ani(out, ani_name, title, pictures):
    """Writes each picture as data/ui/<name>.png and ani/<ani_name> with a
    section per picture, in name order, after the comment line title. A
    picture is (width, height, pixel), or ((width, height, pixel), frames)
    for frames of equal width side by side."""
    ani = "; %s\n" % title
    for name, picture in sorted(pictures.items()):
        (width, height, pixel), frames = picture if isinstance(picture[0], tuple) else (picture, 1)
        write_if_changed(os.path.join(out, "data", "ui", name + ".png"), png_bytes(width, height, pixel))
        ani += section(name, name) if frames == 1 else section(name, name, frames, width // frames, height)
    write_if_changed(os.path.join(out, "ani", ani_name), ani.encode("ascii"))


def main():
    args = gen_args()
    for name, (width, height, pixel) in sorted(PICTURES.items()):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), png_bytes(width, height, pixel))
    ani = "; Interface images: one section per image a window or control names.\n"
    ani += section("button", "button", 4, 32, 32)
    ani += section("check", "check", 2, 20, 20)
    ani += section("tab", "tab", 2, 32, 24)
    ani += section("thumb", "thumb", 4, 16, 24)
    ani += section("progress", "progress", 2, 16, 16)
    for single in ("panel", "track", "cell", "select", "bar", "ring", "checker"):
        ani += section(single, single)
    for part in sorted(glob.glob(os.path.join(args.out, "ani", "ui_*.ani"))):
        with open(part, encoding="ascii") as f:
            ani += f.read()
    write_if_changed(os.path.join(args.out, "ani", "ui.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
