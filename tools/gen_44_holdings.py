#!/usr/bin/env python3
"""Writes the holdings list's pictures, loose into the bundle (its rows'
city pictures, "clip_city" of ani/city_type.ani, are the world map's cities
shrunk, written by the cities step):
- data/hud/hero_states.png, sprite 2 of ini/sprite_res.ini: 40 cells of
  40 x 40, the buff cells 0 to 9 plain, the hero state icons at 10 + state
  (not in a troop, in a troop, wounded, marching, in battle, training), and
  the three buffs the hero screen lights at 31, 32 and 33.
Plain shapes in fixed colours; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
STATE_CELL = 40
STATE_COLUMNS, STATE_ROWS = 8, 5
BUFF = (90, 90, 110, 255)
EDGE = (230, 220, 200, 255)
# Per state: fill colour and mark (o ring, s shield, + cross, > arrow,
# x crossed blades, . dot).
STATES = [((120, 120, 120, 255), "o"), ((60, 170, 80, 255), "s"), ((200, 50, 50, 255), "+"),
          ((60, 110, 210, 255), ">"), ((230, 140, 30, 255), "x"), ((150, 80, 190, 255), ".")]
# The lit buffs at 31, 32 and 33: a round lamp with a bar whose place tells
# them apart.
LIT_BUFFS = {31: (90, 200, 240, 255), 32: (240, 120, 60, 255), 33: (120, 220, 90, 255)}


def hero_states():
    def pixel(x, y):
        n = (y // STATE_CELL) * STATE_COLUMNS + x // STATE_CELL
        cx, cy = x % STATE_CELL - STATE_CELL // 2, y % STATE_CELL - STATE_CELL // 2
        if n < 10:
            return BUFF if abs(cx) <= 12 and abs(cy) <= 12 else CLEAR
        if n in LIT_BUFFS:
            r2 = cx * cx + cy * cy
            if r2 > 17 * 17:
                return CLEAR
            if r2 > 15 * 15:
                return EDGE
            return EDGE if (n - 31) * 4 - 6 <= cx <= (n - 31) * 4 - 2 else LIT_BUFFS[n]
        if n - 10 >= len(STATES):
            return CLEAR
        colour, mark = STATES[n - 10]
        r2 = cx * cx + cy * cy
        if r2 > 17 * 17:
            return CLEAR
        if r2 > 15 * 15:
            return EDGE
        on = {"o": 6 * 6 <= r2 <= 9 * 9,
              "s": abs(cx) <= 8 - max(0, cy) // 2 and -8 <= cy <= 10,
              "+": (abs(cx) <= 2 and abs(cy) <= 9) or (abs(cy) <= 2 and abs(cx) <= 9),
              ">": abs(cy) <= 9 - abs(cx - 2) and -7 <= cx <= 9,
              "x": abs(abs(cx) - abs(cy)) <= 2 and abs(cx) <= 9,
              ".": r2 <= 5 * 5}[mark]
        return EDGE if on else colour

    return STATE_CELL * STATE_COLUMNS, STATE_CELL * STATE_ROWS, pixel


def main():
    args = gen_args()
    width, height, pixel = hero_states()
    write_if_changed(os.path.join(args.out, "data", "hud", "hero_states.png"), png_bytes(width, height, pixel))


if __name__ == "__main__":
    main()
