#!/usr/bin/env python3
"""Puts the fonts the game names into the bundle. The game's own faces are
not ours to ship: every name it draws with is a copy of Debian's
WenQuanYi Micro Hei (package fonts-wqy-microhei), which holds Chinese and
Latin glyphs."""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args  # noqa: E402

SOURCE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
# The face files named by the font settings and the game's drawing code.
NAMES = ["fonts/simsun.ttc", "fonts/simhei.ttc"]


def main():
    args = gen_args()
    if not os.path.exists(SOURCE):
        sys.exit("gen_30_fonts: %s is missing; scripts/setup installs fonts-wqy-microhei" % SOURCE)
    size = os.path.getsize(SOURCE)
    for name in NAMES:
        target = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        # Copy only when missing or different, so rebuilds keep the file.
        if not os.path.exists(target) or os.path.getsize(target) != size:
            shutil.copyfile(SOURCE, target)


if __name__ == "__main__":
    main()
