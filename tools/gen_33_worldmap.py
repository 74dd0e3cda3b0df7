#!/usr/bin/env python3
"""Writes the world map's pictures and the request-wait spinner: the map itself as one small picture
(32 texels per 256-pixel tile, drawn stretched) cut by ani/whole.ani into
the tile sections "Puzzle0" to "Puzzle439" (22 columns, 20 rows), and the
drifting cloud as the section "cloud". Land, sea, rivers and hills come from
a few sine waves, so the picture is deterministic. Written loose into the
bundle, where the engine finds pictures before any package.

The spinner (data/loading/spinner.png) is a strip of eight 32 x 32 frames,
eight dots with the bright one moving round; the loading layer cuts frame 0
of the section "loading" of ani/login.ani into those eight."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

COLUMNS, ROWS = 22, 20
TEXELS = 32  # per tile
MAP_PICTURE = "data/world/map.png"
CLOUD_PICTURE = "data/world/cloud.png"
SPINNER_PICTURE = "data/loading/spinner.png"


def height_at(u, v):
    """Terrain height at a point of the map, u and v in 0..1."""
    h = (math.sin(u * 7.1 + 0.3) + math.sin(v * 6.3 + 1.1) + 0.7 * math.sin((u + v) * 11.0) +
         0.5 * math.sin((u - v) * 17.0 + 2.0) + 0.25 * math.sin(u * 41.0) * math.sin(v * 37.0))
    # Sea towards the map's rim.
    edge = min(u, v, 1.0 - u, 1.0 - v)
    return h + min(edge * 12.0, 1.6) - 1.2


def world_map():
    width, height = COLUMNS * TEXELS, ROWS * TEXELS

    def pixel(x, y):
        u, v = x / width, y / height
        h = height_at(u, v)
        river = abs(math.sin(u * 9.0 + math.sin(v * 5.0) * 1.5)) < 0.04 and h < 1.4
        if h < 0.0:
            deep = max(0, min(60, int(-h * 40)))
            return (30, 80 - deep // 2, 150 - deep // 3, 255)
        if h < 0.12:
            return (200, 190, 130, 255)  # shore
        if river:
            return (50, 110, 170, 255)
        if h > 1.6:
            shade = min(60, int((h - 1.6) * 80))
            return (130 + shade // 2, 120 + shade // 2, 100 + shade // 2, 255)  # hills
        speck = ((x * 73856093) ^ (y * 19349663)) % 17
        return (60 + speck + int(h * 20), 125 + speck - int(h * 15), 45 + speck // 2, 255)

    return width, height, pixel


def cloud(width=192, height=96):
    """A few overlapping soft puffs, white with a translucent rim."""
    puffs = [(58, 56, 36), (96, 42, 42), (136, 56, 36), (96, 64, 32)]  # centre x, y and radius in texels

    def pixel(x, y):
        density = max(1.0 - math.hypot(x - cx, y - cy) / r for cx, cy, r in puffs)
        if density <= 0.0:
            return (0, 0, 0, 0)
        return (245, 248, 255, min(225, int(700 * density)))

    return width, height, pixel


def spinner(size=32, frames=8):
    dots = [(size / 2 + 11 * math.cos(k * math.pi / 4), size / 2 + 11 * math.sin(k * math.pi / 4)) for k in range(8)]

    def pixel(x, y):
        frame, lx = divmod(x, size)
        for k, (cx, cy) in enumerate(dots):
            if math.hypot(lx + 0.5 - cx, y + 0.5 - cy) <= 3.2:
                age = (frame - k) % frames  # 0: the bright dot
                level = 255 - age * 26
                return (level, level, level, 255 - age * 20)
        return (0, 0, 0, 0)

    return size * frames, size, pixel


def ani_text():
    lines = ["; The world map's tiles (sections Puzzle<row * 22 + column>) and its cloud."]
    for index in range(COLUMNS * ROWS):
        row, column = divmod(index, COLUMNS)
        lines += ["[Puzzle%d]" % index, "FrameAmount=1",
                  "Frame0=%s,%d,%d,%d,%d" % (MAP_PICTURE, column * TEXELS, row * TEXELS, TEXELS, TEXELS), ""]
    lines += ["[cloud]", "FrameAmount=1", "Frame0=%s" % CLOUD_PICTURE, ""]
    return "\n".join(lines)


def main():
    args = gen_args()
    write_if_changed(os.path.join(args.out, MAP_PICTURE), png_bytes(*world_map()))
    write_if_changed(os.path.join(args.out, CLOUD_PICTURE), png_bytes(*cloud()))
    write_if_changed(os.path.join(args.out, "ani", "whole.ani"), ani_text().encode("ascii"))
    write_if_changed(os.path.join(args.out, SPINNER_PICTURE), png_bytes(*spinner()))


if __name__ == "__main__":
    main()
