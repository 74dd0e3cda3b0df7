#!/usr/bin/env python3
"""Writes the own information window's placeholder art and sound, loose
into the bundle:
- "social_status", the profile page's status icons: four frames of 40 x 40
  side by side (the frame follows the icon's status: 0 granted, 3 not
  granted), a gold seal while granted, a grey one otherwise, under data/ui/
  with its section in ani/ui_social.ani, which the interface art step joins
  into ani/ui.ani;
- "sound/coin.wav", the clink played when a levy succeeds, two short high
  tones made like the other effects.
Plain shapes in fixed colours; deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_40_sound import wav_bytes  # noqa: E402
from gen_50_ui import section  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

SIZE = 40
CLEAR = (0, 0, 0, 0)
GRANTED = ((240, 196, 70, 255), (120, 70, 20, 255))
WITHHELD = ((96, 96, 100, 255), (50, 50, 56, 255))


def status(x, y):
    frame, px = divmod(x, SIZE)
    fill, mark = WITHHELD if frame == 3 else GRANTED
    u, v = px - SIZE / 2.0 + 0.5, y - SIZE / 2.0 + 0.5
    r = math.hypot(u, v)
    if r > SIZE / 2.0 - 1:
        return CLEAR
    # A five-pointed star on the seal.
    a = math.atan2(v, u)
    if r <= 6 + 7 * abs(math.cos(a * 5 / 2)):
        return mark
    return fill


def main():
    args = gen_args()
    write_if_changed(os.path.join(args.out, "data", "ui", "social_status.png"), png_bytes(4 * SIZE, SIZE, status))
    ani = "; The own information window's images.\n" + section("social_status", "social_status", 4, SIZE, SIZE)
    write_if_changed(os.path.join(args.out, "ani", "ui_social.ani"), ani.encode("ascii"))
    write_if_changed(os.path.join(args.out, "sound", "coin.wav"), wav_bytes([1975.5, 2637.0], 0.15, 1))


if __name__ == "__main__":
    main()
