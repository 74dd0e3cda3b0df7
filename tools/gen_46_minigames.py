#!/usr/bin/env python3
"""Writes the mini-games' placeholder art and sounds:
- ani/minigame.ani with the archery scene's sections (BGbulls, bulls, arm1,
  arm2, arrow, bow, timeBar), their pictures under data/minigame/, and the
  flying arrow and the time bar (data/minigame/arrow.png, timebar.png);
- data/minigame/targets.png, sprite atlas 63 of ini/spriteatlas.ini: the
  target and the three steps of its burst;
- ani/ui_minigames.ani (joined into ani/ui.ani by the interface art step):
  the highlight frame over a tapped picture, the mark of a changed counter,
  the frame of the big picture, the round's time bar and a small mark;
- sound/arrow.wav, crack.wav and cheer.wav.
Deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_40_sound import wav_bytes  # noqa: E402
from gen_50_ui import section  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
WOOD = (150, 95, 45, 255)
SKIN = (232, 196, 160, 255)
CLOTH = (60, 80, 140, 255)
STRING = (235, 235, 220, 255)
STEEL = (200, 200, 210, 255)
GOLD = (240, 200, 60, 255)


def background(x, y):
    """Sky over a field, with a line of hills."""
    w, h = 128, 96
    hill = 60 + int(6 * math.sin(x / 9.0))
    if y < hill:
        t = y / float(hill)
        return (int(90 + 80 * t), int(150 + 60 * t), int(230 - 20 * t), 255)
    t = (y - hill) / float(h - hill)
    return (int(70 + 30 * t), int(140 - 40 * t), int(60 - 20 * t), 255)


def archer(x, y):
    """A standing figure: head, body, legs."""
    if (x - 45) ** 2 + (y - 16) ** 2 <= 12 ** 2:
        return SKIN
    if 32 <= x <= 58 and 28 <= y <= 78:
        return CLOTH
    if (34 <= x <= 42 or 48 <= x <= 56) and 78 < y <= 118:
        return (50, 45, 40, 255)
    return CLEAR


def bar(w, h, colour):
    return lambda x, y: colour if 0 <= y < h else CLEAR


def bow(x, y):
    """A bent stave and its string."""
    if x == 2 and 2 <= y <= 77:
        return STRING
    bend = 2 + int(14 * math.sin(math.pi * y / 79.0))
    return WOOD if abs(x - bend) <= 2 else CLEAR


def string_arrow(x, y):
    if y in (2, 3):
        return STEEL if x >= 60 else WOOD
    if x >= 62 and abs(y - 2.5) <= (68 - x) * 0.5:
        return STEEL
    return CLEAR


def flying_arrow(x, y):
    """58 x 10 pointing right: feathers, shaft, head."""
    if x < 8 and (y <= 2 or y >= 7):
        return (220, 60, 60, 255)
    if 4 <= y <= 5 and x < 48:
        return WOOD
    if x >= 48 and abs(y - 4.5) <= (58 - x) * 0.5:
        return STEEL
    return CLEAR


def time_bar(x, y):
    """Green at the top turning red at the bottom."""
    t = y / 255.0
    return (int(60 + 180 * t), int(200 - 150 * t), 60, 255)


def targets(x, y):
    """Frame 0 a target of rings; frames 1 to 3 a growing burst."""
    frame, fx = divmod(x, 64)
    dx, dy = fx - 31.5, y - 31.5
    d = math.hypot(dx, dy)
    if frame == 0:
        if d > 30:
            return CLEAR
        ring = int(d // 6)
        return [(220, 30, 30, 255), (250, 250, 250, 255)][ring % 2] if ring else GOLD
    reach = 10 + frame * 7
    ray = abs(math.sin(4 * math.atan2(dy, dx)))
    if d <= reach * (0.55 + 0.45 * ray):
        fade = 255 - frame * 50
        return (255, int(230 - d * 3) if d < 60 else 50, 40, fade)
    return CLEAR


def ring(size, width, colour):
    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        return colour if edge < width else CLEAR
    return size, size, pixel


def glow(x, y):
    """A soft golden plate behind a counter."""
    edge = min(x, y, 31 - x, 15 - y)
    return (240, 200, 60, 60 + min(edge, 6) * 15)


def frame_picture(x, y):
    """The big picture's frame: a border with a dark middle."""
    edge = min(x, y, 47 - x, 47 - y)
    if edge < 4:
        return (210, 194, 178, 255)
    return (25, 30, 45, 235)


def mark(x, y):
    d = math.hypot(x - 7.5, y - 7.5)
    return GOLD if d <= 6 else CLEAR


def main():
    args = gen_args()
    out = args.out
    scene = {
        "BGbulls": ("bg", 128, 96, background),
        "bulls": ("archer", 90, 120, archer),
        "arm1": ("arm1", 56, 10, bar(56, 10, SKIN)),
        "arm2": ("arm2", 40, 10, bar(40, 10, CLOTH)),
        "arrow": ("string_arrow", 68, 6, string_arrow),
        "bow": ("bow", 20, 80, bow),
        "timeBar": ("scene_timebar", 10, 256, time_bar),
    }
    ani = "; The archery scene's pictures: one frame per section.\n"
    for name, (picture, w, h, pixel) in scene.items():
        path = "data/minigame/%s.png" % picture
        write_if_changed(os.path.join(out, path), png_bytes(w, h, pixel))
        ani += "[%s]\nFrameAmount=1\nFrame0=%s\n" % (name, path)
    write_if_changed(os.path.join(out, "ani", "minigame.ani"), ani.encode("ascii"))
    write_if_changed(os.path.join(out, "data", "minigame", "arrow.png"), png_bytes(58, 10, flying_arrow))
    write_if_changed(os.path.join(out, "data", "minigame", "timebar.png"), png_bytes(10, 256, time_bar))
    write_if_changed(os.path.join(out, "data", "minigame", "targets.png"), png_bytes(256, 64, targets))

    pictures = {
        "influence_kingheadmaskbg": ring(32, 4, GOLD),
        "sea_paintlocus": (32, 16, glow),
        "minigame_frame": (48, 48, frame_picture),
        "minigame_timebar": (10, 256, time_bar),
        "minigame_mark": (16, 16, mark),
    }
    ui = "; The mini-games' interface images.\n"
    for name, (w, h, pixel) in sorted(pictures.items()):
        write_if_changed(os.path.join(out, "data", "ui", name + ".png"), png_bytes(w, h, pixel))
        ui += section(name, name)
    write_if_changed(os.path.join(out, "ani", "ui_minigames.ani"), ui.encode("ascii"))

    sounds = {"arrow.wav": ([660.0, 990.0], 0.12), "crack.wav": ([180.0, 240.0], 0.1),
              "cheer.wav": ([523.3, 659.3, 784.0], 0.4)}
    for name, (freqs, seconds) in sounds.items():
        write_if_changed(os.path.join(out, "sound", name), wav_bytes(freqs, seconds, 1))


if __name__ == "__main__":
    main()
