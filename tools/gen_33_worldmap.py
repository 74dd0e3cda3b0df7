#!/usr/bin/env python3
"""Writes the world map's pictures, the radar pictures drawn from it and the
request-wait spinner:
- the map itself as one small picture (32 texels per 256-pixel tile, drawn
  stretched) cut by ani/whole.ani into the tile sections "Puzzle0" to
  "Puzzle439" (22 columns, 20 rows), and the drifting cloud as the section
  "cloud": one continent filling the world, the sea round its rim, with
  grass and woods, hills and snowy mountains, lakes and rivers, all from a
  few sine waves, so the picture is deterministic;
- the ground's grain (the section "ground", 256 x 256, one tile): specks,
  tufts and pebbles, faintly dark and light, that the map lays over every
  tile. The map picture gives the land its colours and the grain the
  detail of the size it is drawn at, so the ground stays crisp without a
  picture of the whole world at that size;
- the same land drawn small for the mini map's radar ("radar", 203 x 185,
  the radar's size) and the war situation's map ("warmap", 440 x 400, the
  size of its layout on the tablet), each in a gold rim, their sections in
  ani/ui_worldmap.ani (joined into ani/ui.ani by the interface step); the
  cities are drawn over them by the dialogs;
- the spinner (data/loading/spinner.png), a strip of eight 32 x 32 frames,
  eight dots with the bright one moving round; the loading layer cuts frame
  0 of the section "loading" of ani/login.ani into those eight.
Written loose into the bundle, where the engine finds pictures before any
package."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import section  # noqa: E402
from k5art import GOLD, GOLD_DARK, INK, Canvas, noise, png_from_rows  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

COLUMNS, ROWS = 22, 20
TEXELS = 32  # per tile
MAP_PICTURE = "data/world/map.png"
CLOUD_PICTURE = "data/world/cloud.png"
GROUND_PICTURE = "data/world/ground.png"
GROUND_SIZE = 256  # one tile, drawn texel for texel at the map's own scale
SPINNER_PICTURE = "data/loading/spinner.png"
RADAR = ("radar", 203, 185)
WARMAP = ("warmap", 440, 400)


def terrain(width, height):
    """Rows of RGBA bytes of the land at width x height. Height and moisture
    are sums of sine waves, split into one wave of u and one of v each so a
    row costs a few additions a texel."""
    us = [x / float(width) for x in range(width)]
    vs = [y / float(height) for y in range(height)]
    # height = a(u) + b(v) + c(u)d(v) + e(u)f(v), from the identity
    # sin(p + q) = sin p cos q + cos p sin q for the diagonal waves.
    a = [math.sin(u * 7.1 + 0.3) + 0.25 * math.sin(u * 41.0) for u in us]
    b = [math.sin(v * 6.3 + 1.1) for v in vs]
    su, cu = [math.sin(u * 11.0) for u in us], [math.cos(u * 11.0) for u in us]
    sv, cv = [math.sin(v * 11.0) for v in vs], [math.cos(v * 11.0) for v in vs]
    s17u, c17u = [math.sin(u * 17.0 + 2.0) for u in us], [math.cos(u * 17.0 + 2.0) for u in us]
    s17v, c17v = [math.sin(v * 17.0) for v in vs], [math.cos(v * 17.0) for v in vs]
    mu = [math.sin(u * 5.3 + 0.7) + 0.5 * math.sin(u * 23.0) for u in us]
    mv = [math.sin(v * 4.1 + 2.1) + 0.5 * math.sin(v * 19.0 + 1.0) for v in vs]
    # A mountain ridge running across: sin(13u + 4v) split the same way.
    r13u, c13u = [math.sin(u * 13.0 + 0.5) for u in us], [math.cos(u * 13.0 + 0.5) for u in us]
    r4v, c4v = [math.sin(v * 4.0) for v in vs], [math.cos(v * 4.0) for v in vs]
    rim_u = [min(u, 1.0 - u) for u in us]
    wobble_u = [0.008 * math.sin(u * 31.0) + 0.005 * math.sin(u * 73.0) for u in us]
    wobble_v = [0.008 * math.sin(v * 29.0 + 1.0) + 0.005 * math.sin(v * 67.0) for v in vs]
    river_u = [u * 9.0 for u in us]
    rows = []
    for y, v in enumerate(vs):
        rim_v = min(v, 1.0 - v)
        bend = math.sin(v * 5.0) * 1.5
        out = bytearray(b"\x00\x00\x00\xff" * width)
        for x in range(width):
            h = (a[x] + b[y] + 0.7 * (su[x] * cv[y] + cu[x] * sv[y]) +
                 0.5 * (s17u[x] * c17v[y] - c17u[x] * s17v[y])) * 0.5 + 0.95
            ridge = r13u[x] * c4v[y] + c13u[x] * r4v[y]
            if ridge > 0.75:
                h += (ridge - 0.75) * 3.5
            edge = min(rim_u[x] + wobble_v[y], rim_v + wobble_u[x])
            if edge < 0.045:
                h -= (0.045 - edge) * 60.0
            # Colours run smoothly with height and moisture (the map is
            # drawn many times its size, so no hard edge of one texel).
            if h < 0.0:
                t = -h * 1.5
                if t > 1.0:
                    t = 1.0
                r, g, bl = 62 - 32 * t, 118 - 52 * t, 170 - 46 * t  # shallows to deep sea
            elif h < 0.12:
                t = h / 0.12
                r, g, bl = 62 + 152 * t, 118 + 82 * t, 170 - 20 * t  # shallows to beach
            else:
                wet = (mu[x] + mv[y] - 0.6) * 1.5
                wet = 0.0 if wet < 0.0 else 1.0 if wet > 1.0 else wet  # 0 meadow .. 1 wood
                r, g, bl = 86 - 40 * wet + h * 10, 140 - 40 * wet - h * 8, 62 - 14 * wet
                if h < 0.3:  # the beach gives way to grass
                    t = (h - 0.12) / 0.18
                    r, g, bl = 214 + (r - 214) * t, 200 + (g - 200) * t, 150 + (bl - 150) * t
                if h > 1.3:  # grass gives way to bare hills, the highest to snow
                    t = (h - 1.3) / 0.9
                    t = 1.0 if t > 1.0 else t
                    r, g, bl = r + (134 - r) * t, g + (122 - g) * t, bl + (100 - bl) * t
                    if h > 2.2:
                        t = (h - 2.2) / 0.4
                        t = 1.0 if t > 1.0 else t
                        r, g, bl = r + (228 - r) * t, g + (228 - g) * t, bl + (232 - bl) * t
                if h < 1.4:
                    bank = abs(math.sin(river_u[x] + bend))
                    if bank < 0.1:  # a river, its banks blending into the land
                        t = (bank - 0.035) / 0.065
                        t = 0.0 if t < 0.0 else t
                        r, g, bl = 64 + (r - 64) * t, 124 + (g - 124) * t, 180 + (bl - 180) * t
            i = x * 4
            out[i] = int(r)
            out[i + 1] = int(g)
            out[i + 2] = int(bl)

        rows.append(bytes(out))
    return rows


def framed_map(land, land_w, land_h, width, height):
    """The land (rows of land_w x land_h) at a radar's size, in a gold rim;
    the land is smooth, so taking the nearest texel keeps it clean."""
    c = Canvas(width, height)
    xs = [min(land_w - 1, int((x + 0.5) * land_w / width)) * 4 for x in range(width)]
    for y in range(height):
        row = land[min(land_h - 1, int((y + 0.5) * land_h / height))]
        c.buf[y * width * 4:(y + 1) * width * 4] = b"".join(row[i:i + 4] for i in xs)
    c.frame(0, 0, width, height, 1, INK)
    c.frame(1, 1, width - 1, height - 1, 2, GOLD_DARK)
    c.rect(1, 1, width - 1, 2, GOLD)
    c.frame(3, 3, width - 3, height - 3, 1, INK)
    return c


def cloud(width=192, height=96):
    """A fair-weather cloud in the manor's drawing style: round puffs on a
    flat foot, a dark blue-grey outline, white lit from the upper left and
    grey-blue shade underneath; a little translucent so a city shows
    through. Hard edges: at the map's own scale it is drawn texel for
    texel."""
    puffs = [(36, 66, 18), (62, 54, 27), (98, 40, 34), (136, 50, 28), (162, 64, 18)]  # x, y, radius
    foot_top, foot_bottom, foot_left, foot_right = 62, 82, 36, 162

    def inside(x, y):
        px, py = x + 0.5, y + 0.5
        if foot_left <= px <= foot_right and foot_top <= py <= foot_bottom:
            return True
        return any((px - cx) ** 2 + (py - cy) ** 2 <= r * r for cx, cy, r in puffs)

    mask = [[inside(x, y) for x in range(width)] for y in range(height)]
    outline, light, body, shade = (62, 74, 104), (255, 255, 255), (236, 242, 252), (184, 198, 224)

    def pixel(x, y):
        if not mask[y][x]:
            near = any(0 <= x + dx < width and 0 <= y + dy < height and mask[y + dy][x + dx]
                       for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2), (-1, -1), (1, 1), (-1, 1), (1, -1)))
            return outline + (200,) if near else (0, 0, 0, 0)
        px, py = x + 0.5, y + 0.5
        if py > foot_bottom - 9 + 3 * math.sin(px * 0.09):
            return shade + (225,)
        for cx, cy, r in puffs:
            if (px - cx + 0.35 * r) ** 2 + (py - cy + 0.35 * r) ** 2 <= (0.45 * r) ** 2:
                return light + (230,)
        return body + (225,)

    return width, height, pixel


def ground_grain(size=GROUND_SIZE):
    """The grain laid over every tile: see-through but for faint marks, so the
    colours under it show; it wraps round at its edges, so tiles side by side
    join without a seam. Two-pixel cells of faint light and shade give the
    ground its grain; on them lie dark specks, light glints, tufts of two
    blades with a lit tip and pebbles lit from the upper left. Neutral in
    colour, it reads as grass on the meadows, as ripples on the water and as
    rubble on the hills."""
    c = Canvas(size, size)

    def put(x, y, colour):
        c.put(x % size, y % size, colour)

    shade_cell, light_cell = (24, 30, 16, 20), (255, 250, 220, 16)
    for cy in range(0, size, 2):
        for cx in range(0, size, 2):
            n = noise(cx, cy, 5)
            if 0.34 <= n < 0.66:
                continue
            colour = shade_cell if n < 0.34 else light_cell
            c.rect(cx, cy, cx + 2, cy + 2, colour)
    dark, light = (18, 26, 10, 84), (255, 252, 224, 64)
    for k in range(1800):
        x, y = int(noise(k, 1, 7) * size), int(noise(k, 2, 7) * size)
        kind = noise(k, 3, 7)
        if kind < 0.4:  # a speck
            put(x, y, dark)
            put(x + 1, y, dark)
        elif kind < 0.65:  # a glint
            put(x, y, light)
        elif kind < 0.92:  # a tuft: two blades, a lit tip
            for px, py in ((x, y), (x - 1, y - 1), (x + 1, y - 1), (x - 1, y - 2), (x + 2, y - 2)):
                put(px, py, dark)
            put(x, y - 1, light)
        else:  # a pebble
            for px, py in ((x, y), (x + 1, y)):
                put(px, py, light)
            for px, py in ((x, y + 1), (x + 1, y + 1), (x + 2, y)):
                put(px, py, dark)
    return c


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
    lines = ["; The world map's tiles (sections Puzzle<row * 22 + column>), its cloud and the grain laid",
             "; over every tile."]
    for index in range(COLUMNS * ROWS):
        row, column = divmod(index, COLUMNS)
        lines += ["[Puzzle%d]" % index, "FrameAmount=1",
                  "Frame0=%s,%d,%d,%d,%d" % (MAP_PICTURE, column * TEXELS, row * TEXELS, TEXELS, TEXELS), ""]
    lines += ["[cloud]", "FrameAmount=1", "Frame0=%s" % CLOUD_PICTURE, ""]
    lines += ["[ground]", "FrameAmount=1", "Frame0=%s" % GROUND_PICTURE, ""]
    return "\n".join(lines)


def main():
    args = gen_args()
    width, height = COLUMNS * TEXELS, ROWS * TEXELS
    land = terrain(width, height)
    write_if_changed(os.path.join(args.out, MAP_PICTURE), png_from_rows(width, height, land))
    write_if_changed(os.path.join(args.out, CLOUD_PICTURE), png_bytes(*cloud()))
    write_if_changed(os.path.join(args.out, GROUND_PICTURE), ground_grain().png())
    write_if_changed(os.path.join(args.out, "ani", "whole.ani"), ani_text().encode("ascii"))
    write_if_changed(os.path.join(args.out, SPINNER_PICTURE), png_bytes(*spinner()))
    ani = "; The world drawn small for the radars.\n"
    for name, w, h in (RADAR, WARMAP):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), framed_map(land, width, height, w, h).png())
        ani += section(name, name)
    write_if_changed(os.path.join(args.out, "ani", "ui_worldmap.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
