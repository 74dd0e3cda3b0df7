#!/usr/bin/env python3
"""Writes the corps management screens' placeholder art, loose into the
bundle:
- data/nation/corps_science.png, sprite 30 of ini/sprite_res.ini: the corps
  science icons in one row of 8 cells of 96 x 96, frame n for science id n
  (frame 0 an empty slot), and data/atlas/techs.png, sprite atlas 53 of
  ini/spriteatlas.ini: the city's technologies, frame n for technology n,
  each a medallion with its science's motif;
- "arena_silvermine1ico" to "arena_silvermine4ico", the four silver mines
  (280 x 220 each, a mine mouth in its hills), and "corps_mineframe", the frame laid over the chosen
  mine, in ani/ui_corpsmgmt.ani (joined into ani/ui.ani by the interface
  art step).
Deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import k5scenes  # noqa: E402
from k5art import Canvas  # noqa: E402
from k5items import science_icon, tech_icons  # noqa: E402
from gen_50_ui import section  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CELL = 96
SCIENCES = 8
RIM = (230, 190, 90, 255)
CLEAR = (0, 0, 0, 0)
MINE_W, MINE_H = 280, 220
SCIENCE_GROUNDS = [(70, 60, 50, 255), (150, 70, 60, 255), (80, 96, 150, 255), (150, 126, 60, 255),
                   (110, 110, 124, 255), (110, 84, 60, 255), (70, 130, 84, 255), (120, 70, 136, 255)]


# The corps sciences' motifs by science id (0 an empty slot).
SCIENCE_MOTIFS = [None, "blades", "wall", "sheaf", "coin", "horseshoe", "banner", "star"]


def science_icons():
    c = Canvas(SCIENCES * CELL, CELL)
    for kind, motif in enumerate(SCIENCE_MOTIFS):
        science_icon(c, kind * CELL, 0, CELL, motif, SCIENCE_GROUNDS[kind])
    return c


def mine(kind):
    """A silver mine in its hills: a mine mouth, silver veins and a cart of
    ore; the sky and the hill's hue by kind."""
    stops = [k5scenes.DAY, k5scenes.EVENING, k5scenes.DAY, k5scenes.EVENING][kind]
    hill = [(168, 152, 124, 255), (150, 136, 150, 255), (140, 160, 130, 255), (176, 140, 104, 255)][kind]
    c = k5scenes.land(MINE_W, MINE_H, stops, 0.5)
    k5scenes.mine_mouth(c, MINE_W // 2, MINE_H - 24, 0.95, hill)
    k5scenes.rim(c, RIM)
    return c


def mine_frame(x, y):
    edge = 6
    if x < edge or y < edge or x >= MINE_W - edge or y >= MINE_H - edge:
        return (250, 220, 90, 255)
    return CLEAR


def main():
    args = gen_args()
    write_if_changed(os.path.join(args.out, "data", "nation", "corps_science.png"), science_icons().png())
    write_if_changed(os.path.join(args.out, "data", "atlas", "techs.png"), tech_icons().png())
    ani = "; The corps management screens' images.\n"
    for kind in range(4):
        name = "arena_silvermine%dico" % (kind + 1)
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), mine(kind).png())
        ani += section(name, name)
    write_if_changed(os.path.join(args.out, "data", "ui", "corps_mineframe.png"), png_bytes(MINE_W, MINE_H, mine_frame))
    ani += section("corps_mineframe", "corps_mineframe")
    write_if_changed(os.path.join(args.out, "ani", "ui_corpsmgmt.ani"), ani.encode("ascii"))


if __name__ == "__main__":
    main()
