#!/usr/bin/env python3
"""Writes the taverns' placeholder art, loose into the bundle: the sprite
atlases of ini/spriteatlas.ini marked own=1 that the tavern rows and the
hero cells draw from, under data/atlas/: formations (51: frame n for
formation n, frame 0 empty), skills (52: frames 0 to 95, as many as a
tavern row may show) and soldier kinds (55: frame 0 an empty shield), all
in cells of 64 x 64 drawn as the hero screen's icons are; and the sound a
rare hero's arrival in the tavern plays, sound/people.wav, a short rising
chord. Deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_40_sound import wav_bytes  # noqa: E402
from gen_46_heroes import CELL, formation_icon, grid, skill_icon, soldier_icon  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

ATLASES = [
    ("formations.png", grid(8, 2, CELL, formation_icon)),
    ("skills.png", grid(8, 12, CELL, skill_icon)),
    ("soldiers.png", grid(8, 1, CELL, soldier_icon)),
]


def main():
    args = gen_args()
    for name, (width, height, pixel) in ATLASES:
        write_if_changed(os.path.join(args.out, "data", "atlas", name), png_bytes(width, height, pixel))
    write_if_changed(os.path.join(args.out, "sound", "people.wav"), wav_bytes([523.3, 659.3, 784.0], 0.4, 1))


if __name__ == "__main__":
    main()
