#!/usr/bin/env python3
"""Writes the mailbox's and the player windows' placeholder art, loose into
the bundle (the rows' check box is the corps screens' "public_check1btn"):
their interface images under data/ui/ with their sections in
ani/ui_mail.ani, which the interface art step joins into ani/ui.ani:
- "main_mailannexico", the paper clip of a mail with attachments;
- the windows' background, title plate, page frame, button bar, text frame,
  picture frame, a thin rule and a stud.
Plain shapes in fixed colours; deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_49_nation import framed, gradient  # noqa: E402
from gen_50_ui import write_ui_ani  # noqa: E402
from k5tools import gen_args  # noqa: E402

CLEAR = (0, 0, 0, 0)
GOLD = (230, 190, 90, 255)
EDGE = (210, 194, 178, 255)
INK = (40, 30, 24, 255)


def paper_clip(w=32, h=32):
    """A grey paper clip: two nested rounded loops."""
    def on_loop(x, y, left, top, right, bottom):
        r = (right - left) // 2
        cx = (left + right) / 2.0
        if top + r <= y <= bottom - r:
            return abs(x - left) <= 1 or abs(x - right) <= 1
        cy = top + r if y < top + r else bottom - r
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        return abs(d - r) <= 1.2

    def pixel(x, y):
        if on_loop(x, y, 8, 3, 22, 29) and not (y > 16 and x < 12):
            return (200, 205, 215, 255)
        if on_loop(x, y, 12, 8, 18, 24) and y > 10:
            return (200, 205, 215, 255)
        return CLEAR
    return w, h, pixel


def stud(size=16):
    def pixel(x, y):
        d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
        if d <= 5:
            return GOLD
        if d <= 7:
            return (120, 90, 40, 255)
        return CLEAR
    return size, size, pixel


UI = {
    "mail_bg": gradient(48, 48, (40, 34, 44, 255), (20, 18, 26, 255), EDGE, 3),
    "mail_titlebar": gradient(32, 32, (120, 70, 40, 255), (70, 40, 24, 255), GOLD, 2),
    "mail_pagebg": framed(24, 24, 2, (130, 100, 64, 255), (28, 26, 34, 245)),
    "mail_barbg": framed(24, 24, 2, (90, 76, 60, 255), (44, 36, 30, 240)),
    "mail_textbg": framed(24, 24, 2, (150, 130, 100, 255), (18, 18, 24, 250)),
    "mail_picframe": framed(24, 24, 4, GOLD, INK),
    "mail_rule": framed(2, 16, 0, (170, 130, 70, 255), (170, 130, 70, 255)),
    "mail_stud": stud(),
    "main_mailannexico": paper_clip(),
}


def main():
    args = gen_args()
    write_ui_ani(args.out, "ui_mail.ani", "The mailbox's and the player windows' images.", UI,
                 {"mail_bg": (3,) * 4, "mail_titlebar": (2,) * 4, "mail_pagebg": (2,) * 4, "mail_barbg": (2,) * 4,
                  "mail_textbg": (2,) * 4, "mail_picframe": (4,) * 4, "mail_rule": (0,) * 4})


if __name__ == "__main__":
    main()
