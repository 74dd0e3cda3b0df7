#!/usr/bin/env python3
"""Writes the placeholder art of the task, affairs and activity windows:
- the task list's marks "task_taskico" (a scroll) and "task_completetaskico"
  (the scroll with a check mark), the affair rows' grounds
  "task_achievtask1bg" (open: a slate plate in a bronze rim, as the other
  lists' rows) and "task_achievtask2bg" (achieved: a moss-green plate in a
  gold rim), frames the rows draw in nine parts at any size (so they stay
  crisp), and the selected row of the task and activity lists
  "task_rowsel" (a gold rim round a warm brown ground, as the other lists'
  chosen rows, drawn at the rows' size so it is drawn texel for texel), as
  pictures under data/ui/ with their sections in ani/ui_tasks.ani, which
  the interface art step joins into ani/ui.ani;
- the sprites of ini/sprite_res.ini that only these windows use, under
  data/task/: the separator line of the detail panes (27), target pictures
  (28: plates wide enough for the caption drawn over them, a medallion of
  the target's own on each, as the sciences' icons) and resource
  pictures of rewards (29), each a grid of equal cells. Rewards of items,
  equipment and soldiers are drawn from the hero screen's sprites 4, 5
  and 8.
Plain shapes in fixed colours; deterministic."""
import colorsys
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import k5items  # noqa: E402
from gen_50_ui import nested, section  # noqa: E402
from k5art import BRONZE, GOLD, GOLD_DARK, GOLD_LIGHT, INK, SLATE, Canvas, mix, shade  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
EDGE = (230, 215, 180, 255)
DARK = (40, 30, 20, 255)
PAPER = (235, 220, 180, 255)
CHECK = (70, 200, 90, 255)
CELL = 48


def hue(n, count, light=0.55, sat=0.6):
    r, g, b = colorsys.hls_to_rgb((n % count) / float(count), light, sat)
    return (int(r * 255), int(g * 255), int(b * 255), 255)


def scroll(done):
    """A rolled paper with lines of writing; done adds a check mark."""
    size = 40

    def pixel(x, y):
        cx, cy = x - size // 2, y - size // 2
        if done and abs(cy - (cx * 0.9 + 4)) <= 2 and -14 <= cx <= -4:
            return CHECK
        if done and abs(cy - (-cx * 1.3 + 2)) <= 2 and -4 <= cx <= 14:
            return CHECK
        if abs(cx) <= 13 and (abs(cy + 14) <= 3 or abs(cy - 14) <= 3):
            return (170, 120, 60, 255)
        if abs(cx) <= 11 and abs(cy) <= 12:
            if abs(cx) <= 8 and cy % 5 == 0 and -9 <= cy <= 9:
                return DARK
            return PAPER
        return CLEAR
    return size, size, pixel


ROW_BORDER = 4  # the affair rows' rim; the rows draw their grounds in nine parts of it


def row_plate(achieved):
    """An affair row's ground: a rim, a dark line inside it, a lit top edge,
    the ground one colour so it tiles cleanly."""
    if achieved:
        return nested(16, [(0, INK), (1, GOLD_DARK), (1, GOLD, "top"), (2, (30, 36, 16, 255)), (3, (70, 84, 40, 255)),
                           (3, (104, 120, 60, 255), "top")])
    return nested(16, [(0, (12, 12, 16, 255)), (1, shade(BRONZE, 0.8)), (1, BRONZE, "top"), (2, (16, 18, 26, 255)),
                       (3, shade(SLATE, 1.1)), (3, shade(SLATE, 1.35), "top")])


ROW_SELECTION = (296, 56)  # the task, activity and announcement lists' rows


def row_selection():
    """The chosen row: rims of ink, gold (lit along the top) and dark gold
    round a warm brown ground, lighter at the top."""
    w, h = ROW_SELECTION
    c = Canvas(w, h)
    c.rect(0, 0, w, h, INK)
    c.rect(1, 1, w - 1, h - 1, GOLD)
    c.rect(1, 1, w - 1, 2, GOLD_LIGHT)
    c.rect(2, 2, w - 2, h - 2, GOLD_DARK)
    c.rect(3, 3, w - 3, h - 3, lambda y: mix((132, 92, 38, 255), (88, 58, 22, 255), (y - 3) / float(h - 7)))
    return c


def grid(columns, rows, cell, draw):
    """A picture of rows by columns cells (cell: a side, or width and
    height); draw(n, cx, cy) paints cell n at a point relative to the
    cell's middle."""
    w, h = cell if isinstance(cell, tuple) else (cell, cell)

    def pixel(x, y):
        n = (y // h) * columns + x // w
        return draw(n, x % w - w // 2, y % h - h // 2)
    return columns * w, rows * h, pixel


def framed_cell(colour, cx, cy, inner):
    """A rounded tile with an edge, the picture inside it."""
    if abs(cx) > 22 or abs(cy) > 22 or (abs(cx) > 18 and abs(cy) > 18):
        return CLEAR
    if abs(cx) > 20 or abs(cy) > 20:
        return EDGE
    mark = inner(cx, cy)
    return mark if mark else (colour[0] // 3, colour[1] // 3, colour[2] // 3, 255)


TARGET = (120, 48)


# The targets' pictures by the picture id the task table names: the heroes
# to hire, the silver to gather, the farm to raise; the other ids take a
# motif of the sciences' in turn.
TARGET_MOTIFS = {7: "blades", 12: "coin", 30: "sheaf"}


def target_plates(columns, rows):
    """The target pictures: plates as wide as a caption, each with its
    target's medallion dimmed in the middle so that the caption drawn over
    it reads."""
    w, h = TARGET
    c = Canvas(columns * w, rows * h)
    for n in range(columns * rows):
        ox, oy = (n % columns) * w, (n // columns) * h
        c.rect(ox + 2, oy + 2, ox + w - 2, oy + h - 2, EDGE)
        c.rect(ox + 4, oy + 4, ox + w - 4, oy + h - 4, (30, 26, 22, 255))
        motif = TARGET_MOTIFS.get(n, k5items.MOTIF_CYCLE[n % len(k5items.MOTIF_CYCLE)])
        medal = Canvas(44, 44)
        k5items.science_icon(medal, 0, 0, 44, motif, k5items.GROUNDS[n % len(k5items.GROUNDS)])
        for i in range(0, len(medal.buf), 4):
            medal.buf[i:i + 3] = bytes(int(v * 0.55) for v in medal.buf[i:i + 3])
        c.blit(medal, ox + w // 2 - 22, oy + h // 2 - 22)
    return c


RESOURCES = [(200, 205, 215, 255), (220, 190, 80, 255), (150, 100, 50, 255), (120, 130, 140, 255),
             (250, 210, 60, 255), (200, 60, 60, 255), (80, 160, 220, 255), (120, 200, 120, 255)]


def resource(n, cx, cy):
    colour = RESOURCES[n % len(RESOURCES)]

    def inner(x, y):
        if n in (0, 4):  # silver and gold: a pile of coins
            for ox, oy in ((-6, 5), (6, 5), (0, -4)):
                if (x - ox) ** 2 + (y - oy) ** 2 <= 49:
                    return colour
            return None
        if n == 1:  # grain: a sheaf
            if abs(x) <= 2 + abs(y) // 3 and abs(y) <= 15:
                return colour
            return (180, 150, 60, 255) if abs(y) <= 2 and abs(x) <= 9 else None
        if n in (2, 3):  # wood and iron: bars
            return colour if abs(x) <= 13 and (abs(y - 7) <= 4 or abs(y + 3) <= 4) else None
        return colour if abs(x) + abs(y) <= 14 else None
    return framed_cell(colour, cx, cy, inner)


SEPARATOR = (600, 12)


def separator():
    w, h = SEPARATOR

    def pixel(x, y):
        cx, cy = x - w // 2, y - h // 2
        if abs(cx) + abs(cy) * 2 <= 10:
            return (240, 200, 90, 255)
        if abs(cy) <= 0 and abs(cx) <= w // 2 - 4:
            return (200, 170, 110, 255)
        return CLEAR
    return w, h, pixel


# Sprite id -> (file, columns, rows, draw).
SPRITES = {
    29: ("resources", 4, 2, resource),
}


def main():
    args = gen_args()
    pictures = {
        "task_taskico": scroll(False),
        "task_completetaskico": scroll(True),
    }
    ani = "; The task, affairs and activity windows' images.\n"
    for name, (width, height, pixel) in sorted(pictures.items()):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), png_bytes(width, height, pixel))
        ani += section(name, name)
    write_if_changed(os.path.join(args.out, "data", "ui", "task_rowsel.png"), row_selection().png())
    ani += section("task_rowsel", "task_rowsel")
    for name, achieved in (("task_achievtask1bg", False), ("task_achievtask2bg", True)):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), row_plate(achieved).png())
        ani += section(name, name, nine=(ROW_BORDER,) * 4)
    write_if_changed(os.path.join(args.out, "ani", "ui_tasks.ani"), ani.encode("ascii"))

    folder = os.path.join(args.out, "data", "task")
    write_if_changed(os.path.join(folder, "targets.png"), target_plates(10, 8).png())
    for sprite, (name, columns, rows, draw) in sorted(SPRITES.items()):
        width, height, pixel = grid(columns, rows, CELL, draw)
        write_if_changed(os.path.join(folder, name + ".png"), png_bytes(width, height, pixel))
    width, height, pixel = separator()
    write_if_changed(os.path.join(folder, "separator.png"), png_bytes(width, height, pixel))


if __name__ == "__main__":
    main()
