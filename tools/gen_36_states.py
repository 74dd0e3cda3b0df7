#!/usr/bin/env python3
"""Writes the state choice's map, "statemap" in ani/ui_states.ani (joined
into ani/ui.ani by the interface step), at the size the choice's layout
gives it on the tablet (460 x 600; a phone shows it shrunk, which keeps it
sharp). The map lies under the choice's sixteen region check boxes, four
rows of four: each region is land of one of the four states, four regions
each, in the colour of the state's banner (North red, East blue, West
green, South yellow, the flags 1 to 4 of the world's nations), with the
state's seat marked, hills, woods and a river, the sea round the coast and
a gold rim. The region labels of the layout name
the state each region belongs to, so the map and the choice agree.
The region check boxes draw "statemark" (28 x 30, one frame a check box
state): nothing while a region is not chosen, pressed or disabled, so the
map shows through; a gold banner with a white tick planted at the corner
of each region of the chosen state. Deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import section  # noqa: E402
from k5art import GOLD, GOLD_DARK, INK, NATION_COLOURS, Canvas, banner_cloth, mix, noise, shade  # noqa: E402
from k5tools import gen_args, write_if_changed  # noqa: E402

W, H = 460, 600
# The regions' check boxes (x, y of their top left) on the map: columns and
# rows of the layout, less the map's own place in the dialog.
COLUMNS = [20, 130, 240, 350]
ROWS = [20, 165, 310, 455]
CELL_W, CELL_H = 110, 145
# Whose each region is, row by row: N(orth), E(ast), W(est), S(outh).
OWNERS = ["NNNE", "WNEE", "WWSE", "WSSS"]
STATE_FLAG = {"N": 1, "E": 2, "W": 3, "S": 4}
SEATS = {"N": (1, 0), "E": (3, 1), "W": (0, 2), "S": (2, 3)}  # (column, row) of each state's seat
SEA = (54, 104, 150, 255)


def land_colour(owner):
    return mix(NATION_COLOURS[STATE_FLAG[owner]], (200, 186, 140, 255), 0.55)


def textures():
    """Per state four rows of its land colour, lightly speckled, to fill
    spans from."""
    out = {}
    for owner in STATE_FLAG:
        base = land_colour(owner)
        out[owner] = [b"".join(bytes(shade(base, 0.97 + ((x * 7 + k * 13) ^ (x * k)) % 7 * 0.01)) for x in range(W))
                      for k in range(4)]
    return out


def state_map():
    """The island, its states and their borders. Rows are filled span by
    span: across a row the state changes only at the column borders, except
    near a row border, which wanders with x."""
    c = Canvas(W, H, SEA)
    wx = [int(9 * math.sin(y / 23.0) + 5 * math.sin(y / 7.0)) for y in range(H)]
    wy = [int(9 * math.sin(x / 19.0 + 1) + 4 * math.sin(x / 6.0)) for x in range(W)]
    tex = textures()
    border = (60, 40, 30, 255)
    cx, cy = W / 2.0, H / 2.0
    for y in range(H):
        if y % 5 == 0:  # waves
            for x in range((y * 7) % 23, W, 23):
                c.span(y, x, x + 4, (110, 160, 205, 255))
        dy = (y - cy) / (H * 0.47)
        reach = 1.0 - dy ** 4
        if reach <= 0:
            continue
        half = W * 0.47 * reach ** 0.25 * (1.0 + 0.04 * math.sin(y / 31.0) + 0.02 * math.sin(y / 9.0))
        x0, x1 = int(cx - half), int(cx + half)
        c.span(y, x0 - 6, x1 + 6, (90, 150, 190, 255))  # shallows
        c.span(y, x0 - 2, x1 + 2, (214, 200, 150, 255))  # beach
        cuts = [k * CELL_W + 5 - wx[y] for k in range(1, 4)]
        near_row_border = any(abs(y - (j * CELL_H + 5)) <= 14 for j in range(1, 4))
        if not near_row_border:
            row = min(3, max(0, (y - 5) // CELL_H))
            edges = [x0] + [x for x in cuts if x0 < x < x1] + [x1]
            for a, b in zip(edges, edges[1:]):
                col = min(3, max(0, int((a + b) / 2 + wx[y] - 5) // CELL_W))
                owner = OWNERS[row][col]
                i = (y * W + a) * 4
                c.buf[i:i + (b - a) * 4] = tex[owner][y % 4][a * 4:b * 4]
            continue
        for x in range(x0, x1):
            col = min(3, max(0, (x + wx[y] - 5) // CELL_W))
            row = min(3, max(0, (y + wy[x] - 5) // CELL_H))
            owner = OWNERS[row][col]
            i = (y * W + x) * 4
            c.buf[i:i + 4] = tex[owner][y % 4][x * 4:x * 4 + 4]
    # Borders between states: dotted along the column borders (row by row)
    # and the row borders (column by column), where the two sides differ.
    def owner_at(x, y):
        col = min(3, max(0, (x + wx[y] - 5) // CELL_W))
        row = min(3, max(0, (y + wy[x] - 5) // CELL_H))
        return OWNERS[row][col]

    water = {SEA, (110, 160, 205, 255), (90, 150, 190, 255), (214, 200, 150, 255)}

    def land(x, y):
        return 0 <= x < W and 0 <= y < H and c.get(x, y) not in water

    for y in range(2, H - 2):
        for k in range(1, 4):
            x = k * CELL_W + 5 - wx[y]
            if (y % 6) < 4 and land(x - 3, y) and land(x + 3, y) and owner_at(x - 2, y) != owner_at(x + 2, y):
                c.rect(x - 1, y, x + 2, y + 1, border)
    for x in range(2, W - 2):
        for j in range(1, 4):
            y = j * CELL_H + 5 - wy[x]
            if (x % 6) < 4 and land(x, y - 3) and land(x, y + 3) and owner_at(x, y - 2) != owner_at(x, y + 2):
                c.rect(x, y - 1, x + 1, y + 2, border)
    return c, wx, wy


def hills(c, x, y, size, base):
    for k, (dx, s) in enumerate(((-size, 0.8), (0, 1.0), (size * 0.9, 0.7))):
        h = size * 1.6 * s
        pts = [(x + dx - size * s, y), (x + dx, y - h), (x + dx + size * s, y)]
        c.poly([(px + (1 if px > x + dx else -1), py + 1) for px, py in pts], INK)
        c.poly(pts, shade(base, 0.75))
        c.poly([(x + dx - size * s * 0.15, y), (x + dx, y - h), (x + dx + size * s, y)], shade(base, 0.6))
        c.poly([(x + dx - h * 0.2, y - h * 0.8), (x + dx, y - h), (x + dx + h * 0.2, y - h * 0.8)], (240, 240, 236, 255))


def wood(c, x, y, base):
    for k in range(5):
        tx = x + (k % 3) * 10 - 10 + (k // 3) * 5
        ty = y + (k // 3) * 8
        c.circle(tx, ty, 6, INK)
        c.circle(tx, ty, 5, shade(base, 0.55))
        c.circle(tx - 1.5, ty - 1.5, 2, shade(base, 0.8))


def seat(c, x, y, flag):
    """A state's seat: a keep with its banner."""
    c.rect(x - 13, y - 16, x + 13, y + 4, INK)
    c.rect(x - 12, y - 15, x + 12, y + 3, (200, 190, 170, 255))
    c.rect(x - 12, y - 15, x - 8, y + 3, (230, 222, 204, 255))
    for k in range(4):
        c.rect(x - 12 + k * 7, y - 20, x - 8 + k * 7, y - 15, (200, 190, 170, 255))
    c.rect(x - 3, y - 6, x + 3, y + 3, INK)
    c.line(x, y - 20, x, y - 40, INK, 2)
    c.poly([(x + 1, y - 40), (x + 18, y - 35), (x + 1, y - 30)], NATION_COLOURS[flag])
    c.line(x + 1, y - 40, x + 18, y - 35, INK, 1)


def decorate(c, wx, wy):
    # A river from the northern hills to the southern sea.
    pts = [(170 + 40 * math.sin(t / 9.0) + t * 0.3, 60 + t * 5) for t in range(0, 100)]
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        if ya < H - 40:
            c.line(xa, ya, xb, yb, (70, 120, 170, 255), 4)
    for k in range(16):  # hills or woods in each region, off its check box and label
        col, row = k % 4, k // 4
        owner = OWNERS[row][col]
        base = land_colour(owner)
        x = COLUMNS[col] + 60 + int(noise(k, 1) * 20)
        y = ROWS[row] + 128 + int(noise(k, 2) * 8)
        if (col, row) in SEATS.values():
            continue
        if k % 3 == 0:
            hills(c, x, y, 9, base)
        elif k % 3 == 1:
            wood(c, x, y - 8, base)
    for owner, (col, row) in SEATS.items():
        seat(c, COLUMNS[col] + 78, ROWS[row] + 132, STATE_FLAG[owner])
    # The rim: a gold line.
    c.frame(0, 0, W, H, 1, INK)
    c.frame(1, 1, W - 1, H - 1, 3, GOLD_DARK)
    c.frame(2, 2, W - 2, H - 2, 1, GOLD)
    c.frame(4, 4, W - 4, H - 4, 1, INK)


MARK_W, MARK_H = 28, 30
CHOSEN = 1  # the check box state of a ticked box


def state_mark():
    """The region check boxes' frames: normal, chosen, disabled, hovered."""
    c = Canvas(MARK_W * 4, MARK_H)
    ox = CHOSEN * MARK_W
    c.rect(ox + 1, 1, ox + 5, MARK_H - 1, INK)
    c.rect(ox + 2, 2, ox + 4, MARK_H - 2, (120, 84, 48, 255))
    c.circle(ox + 3, 2.5, 2.5, GOLD)
    banner_cloth(c, ox + 5, 3, 21, 16, shade(GOLD, 0.85))
    c.line(ox + 9, 11, ox + 12, 14, INK, 3)
    c.line(ox + 12, 14, ox + 18, 7, INK, 3)
    c.line(ox + 9, 11, ox + 12, 14, (255, 255, 255, 255), 1.5)
    c.line(ox + 12, 14, ox + 18, 7, (255, 255, 255, 255), 1.5)
    return c


def main():
    args = gen_args()
    canvas, wx, wy = state_map()
    decorate(canvas, wx, wy)
    write_if_changed(os.path.join(args.out, "data", "ui", "statemap.png"), canvas.png())
    write_if_changed(os.path.join(args.out, "data", "ui", "statemark.png"), state_mark().png())
    ani = "; The state choice's map and its regions' marks.\n" + section("statemap", "statemap")
    ani += section("statemark", "statemark", 4, MARK_W, MARK_H)
    write_if_changed(os.path.join(args.out, "ani", "ui_states.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
