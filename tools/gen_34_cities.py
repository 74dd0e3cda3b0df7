#!/usr/bin/env python3
"""Writes the world map's city art and the city scene's pictures.

World map: the sections "city0001" (nine city pictures in a 5 x 2 grid of
160 x 120 cells), "cityselector" and "citystroke" (frames in the same
cells), "cityhot2" (a bouncing arrow, 6 frames of 24 x 40), "cityfire"
(10 frames of 80 x 80 flames), "citybubble" (a strategy bubble) and
"manornpc" (a small farm) are appended to ani/whole.ani, which the world
map step writes before this one.

City scene: the city picture for phone and tablet screens, the eleven
buildings in both sets ("data/city/NN.png", pressed "data/city/NN_sel.png"),
their captions and the flagpole. Plain shapes in fixed colours, so the
output is deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
CITY_FILES = {
    "city0001": "data/world/city.png",
    "cityselector": "data/world/cityselector.png",
    "citystroke": "data/world/citystroke.png",
    "cityhot2": "data/world/cityhot.png",
    "cityfire": "data/world/cityfire.png",
    "citybubble": "data/world/citybubble.png",
    "manornpc": "data/world/manornpc.png",
}
CAPTIONS = ["wall", "mountain", "college", "palace", "annbar", "watchhouse", "arena", "cabaret", "bazaar", "dak", "sm"]


def city_cells():
    """Walled towns growing with the type: wall ring, houses, a keep."""

    def pixel(x, y):
        t = (y // 120) * 5 + x // 160
        if t > 8:
            return CLEAR
        cx, cy = x % 160 - 80, y % 120 - 70
        size = 30 + t * 3
        if abs(cx) <= size and abs(cy) <= size * 0.6:
            edge = abs(cx) > size - 5 or abs(cy) > size * 0.6 - 4
            if edge:
                return (150, 130, 100, 255)
            if ((cx + 100) // 9 + (cy + 100) // 7) % 3 == 0:
                return (170, 60, 40, 255)  # roofs
            return (205, 190, 150, 255)
        if abs(cx) <= 8 and -size * 0.6 - 20 <= cy < -size * 0.6:
            return (120, 110, 100, 255)  # keep
        return CLEAR

    return 800, 240, pixel


def cell_frame(colour, width):
    def pixel(x, y):
        cx, cy = x % 160, y % 120
        inside = 10 <= cx < 150 and 15 <= cy < 110
        inner = 10 + width <= cx < 150 - width and 15 + width <= cy < 110 - width
        return colour if inside and not inner else CLEAR

    return 800, 240, pixel


def hot_marker():
    def pixel(x, y):
        frame, lx = divmod(x, 24)
        top = 4 + int(6 * abs(math.sin(frame * math.pi / 6)))
        ly = y - top
        if 0 <= ly < 14 and abs(lx - 12) <= 3:
            return (255, 220, 40, 255)
        if 14 <= ly < 26 and abs(lx - 12) <= 26 - ly - 2:
            return (255, 200, 0, 255)
        return CLEAR

    return 144, 40, pixel


def fire():
    def pixel(x, y):
        frame, lx = divmod(x, 80)
        flicker = 6 * math.sin(frame * 0.9 + lx * 0.3)
        height = 50 + flicker - abs(lx - 40) * 1.1
        depth = 80 - y
        if depth > height or depth < 0:
            return CLEAR
        heat = depth / max(height, 1.0)
        return (255, int(220 - 170 * heat), int(60 - 60 * heat), 230)

    return 800, 80, pixel


def bubble():
    def pixel(x, y):
        if x < 4 or y < 4 or x > 250 or y > 115:
            return CLEAR
        if x < 7 or y < 7 or x > 247 or y > 112:
            return (230, 200, 120, 255)
        return (30, 40, 60, 220)

    return 255, 120, pixel


def manor():
    def pixel(x, y):
        if y >= 26 and (x + y) % 6 < 3:
            return (120, 170, 60, 255)  # fields
        if 10 <= x < 30 and 12 <= y < 26:
            return (200, 170, 120, 255)
        if 6 <= x < 34 and y < 12 and abs(x - 20) <= y + 2:
            return (160, 60, 40, 255)
        return CLEAR

    return 52, 46, pixel


def city_ground(width, height):
    def pixel(x, y):
        u, v = x / width, y / height
        if abs(v - 0.55 - 0.08 * math.sin(u * 9.0)) < 0.02:
            return (190, 170, 120, 255)  # road
        return (70 + int(20 * math.sin(u * 13.0)), 120 + int(15 * math.sin(v * 11.0)), 60, 255)

    return width, height, pixel


def building(number, width, height, pressed):
    hue = (number * 47) % 160

    def pixel(x, y):
        if y < height // 3:
            if abs(x - width // 2) <= (y * width) // (height // 3 * 2):
                return (255, 230, 120, 255) if pressed else (150 + hue // 3, 50, 40, 255)
            return CLEAR
        if x < 2 or x >= width - 2 or y >= height - 2:
            return (60, 50, 40, 255)
        return (255, 250, 210, 255) if pressed else (190, 170 - hue // 4, 130 + hue // 4, 255)

    return width, height, pixel


def caption(width, height):
    def pixel(x, y):
        if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
            return (120, 80, 30, 255)
        return (245, 225, 170, 255)

    return width, height, pixel


def flagpole():
    def pixel(x, y):
        return (90, 70, 50, 255) if 1 <= x <= 3 else CLEAR

    return 5, 90, pixel


def whole_ani_with_cities(path):
    """The world map's ani/whole.ani with the city sections at its end."""
    with open(path, encoding="ascii") as f:
        text = f.read()
    marker = "\n; The world map's cities.\n"
    text = text.split(marker)[0].rstrip("\n") + "\n" + marker
    for section, picture in CITY_FILES.items():
        text += "[%s]\nFrameAmount=1\nFrame0=%s\n\n" % (section, picture)
    return text


def main():
    args = gen_args()
    out = args.out
    pictures = {
        "city0001": city_cells(),
        "cityselector": cell_frame((255, 255, 160, 255), 3),
        "citystroke": cell_frame((90, 255, 60, 200), 5),
        "cityhot2": hot_marker(),
        "cityfire": fire(),
        "citybubble": bubble(),
        "manornpc": manor(),
    }
    for section, picture in pictures.items():
        write_if_changed(os.path.join(out, CITY_FILES[section]), png_bytes(*picture))
    ani = os.path.join(out, "ani", "whole.ani")
    write_if_changed(ani, whole_ani_with_cities(ani).encode("ascii"))

    write_if_changed(os.path.join(out, "data/city/maincity.png"), png_bytes(*city_ground(480, 320)))
    write_if_changed(os.path.join(out, "data/city/maincity_ipad.png"), png_bytes(*city_ground(1024, 768)))
    for index, name in enumerate(CAPTIONS):
        for number, (w, h), suffix, cap in ((index + 1, (48, 40), "", (44, 16)), (index + 21, (96, 80), "_ipad", (88, 28))):
            write_if_changed(os.path.join(out, "data/city/%02d.png" % number), png_bytes(*building(number, w, h, False)))
            write_if_changed(os.path.join(out, "data/city/%02d_sel.png" % number), png_bytes(*building(number, w, h, True)))
            write_if_changed(os.path.join(out, "data/city/city_%s%s.png" % (name, suffix)), png_bytes(*caption(*cap)))
    write_if_changed(os.path.join(out, "data/comm/flagpole.png"), png_bytes(*flagpole()))


if __name__ == "__main__":
    main()
