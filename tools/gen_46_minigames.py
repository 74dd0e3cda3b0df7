#!/usr/bin/env python3
"""Writes the mini-games' art and sounds:
- ani/minigame.ani with the archery scene's sections (BGbulls, bulls, arm1,
  arm2, arrow, bow, timeBar), their pictures under data/minigame/, and the
  flying arrow and the time bar (data/minigame/arrow.png, timebar.png);
- data/minigame/targets.png, sprite atlas 63 of ini/spriteatlas.ini: the
  target and the three steps of its burst;
- ani/ui_minigames.ani (joined into ani/ui.ani by the interface art step):
  the college's pictures of the two games ("college_archery",
  "college_matching", 270 x 330, words go on their lower plate), the
  highlight frame over a tapped picture, the mark of a changed counter,
  the frame of the big picture, the round's time bar and a small mark;
- sound/arrow.wav, crack.wav and cheer.wav.
Deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_40_sound import wav_bytes  # noqa: E402
import k5scenes  # noqa: E402
from gen_34_cities import outlined_poly, outlined_rect  # noqa: E402
from gen_37_heads import portrait  # noqa: E402
from gen_50_ui import section  # noqa: E402
from k5art import INK, Canvas, shade  # noqa: E402
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

CLEAR = (0, 0, 0, 0)
WOOD = (150, 95, 45, 255)
SKIN = (232, 196, 160, 255)
CLOTH = (60, 80, 140, 255)
STRING = (235, 235, 220, 255)
STEEL = (200, 200, 210, 255)
GOLD = (240, 200, 60, 255)


def background(w=1024, h=768):
    """The archery ground drawn for the large screen (the small one shows it
    shrunk): a sky over hills and a meadow."""
    c = k5scenes.land(w, h, k5scenes.DAY, 0.55,
                      hills=((0.08, 0.22, (120, 140, 170, 255)), (0.0, 0.14, (88, 132, 80, 255))))
    for k in range(9):  # tufts of grass on the meadow
        x, y = 80 + k * 110 + (k % 3) * 17, 500 + (k * 37) % 220
        for d in (-4, 0, 4):
            c.line(x, y, x + d * 1.5, y - 10, shade(k5scenes.GRASS, 0.7), 2)
    return c


def archer():
    """The archer's body without the drawing arm, 90 x 120: a head with a
    top-knot, a blue tunic belted at the waist, the far arm, legs and boots;
    the arm, bow and arrow are drawn over it turning with the aim."""
    c = Canvas(90, 120)
    outlined_rect(c, 35, 78, 43, 110, (70, 60, 50, 255))
    outlined_rect(c, 47, 78, 55, 110, (60, 52, 44, 255))
    outlined_rect(c, 33, 108, 45, 116, (50, 36, 26, 255), lit=False)
    outlined_rect(c, 45, 108, 58, 116, (50, 36, 26, 255), lit=False)
    outlined_poly(c, [(34, 30), (56, 30), (60, 82), (30, 82)], CLOTH)
    c.poly([(46, 30), (56, 30), (60, 82), (46, 82)], shade(CLOTH, 0.8))
    c.rect(31, 56, 59, 60, (110, 70, 40, 255))
    c.rect(43, 56, 47, 60, GOLD)
    outlined_rect(c, 38, 24, 52, 31, shade(CLOTH, 1.2), lit=False)
    c.circle(45, 16, 11, INK)
    c.circle(45, 16, 10, SKIN)
    c.ellipse(43, 9, 10, 5, (40, 30, 24, 255))
    c.circle(45, 3, 4, (40, 30, 24, 255))
    c.rect(48, 14, 50, 16, INK)
    return c


def limb(w, h, sleeve, hand):
    """An arm seen from the side, w x h: its sleeve, then a hand at its end."""
    c = Canvas(w, h)
    outlined_rect(c, 1, 1, w - 8, h - 1, sleeve)
    c.circle(w - 5, h / 2.0, h / 2.0 - 0.5, INK)
    c.circle(w - 5, h / 2.0, h / 2.0 - 1.5, hand)
    return c


def bow():
    """A bent stave and its string, 20 x 80."""
    c = Canvas(20, 80)
    pts = [(3 + 13 * math.sin(math.pi * k / 20), 2 + 76 * k / 20.0) for k in range(21)]
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], INK, 5)
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], WOOD, 3)
    c.line(3, 3, 3, 77, STRING, 1)
    return c


def string_arrow():
    """The arrow on the string, 68 x 6: feathers, shaft, steel head."""
    c = Canvas(68, 6)
    c.rect(0, 0, 8, 2, (220, 60, 60, 255))
    c.rect(0, 4, 8, 6, (220, 60, 60, 255))
    c.rect(0, 2, 60, 4, WOOD)
    c.poly([(58, 0), (68, 3), (58, 6)], STEEL)
    return c


COLLEGE_W, COLLEGE_H, COLLEGE_SCENE = 270, 330, 190


def college_picture(game):
    """The college's picture of a mini-game, 270 x 330: its scene above, a
    dark plate below for its words, in a gold frame. Game 0 the archery
    ground with its archer and targets, 1 the heroes' portraits to match."""
    c = Canvas(COLLEGE_W, COLLEGE_H, (25, 30, 45, 255))
    if game == 0:
        c.blit(background(COLLEGE_W, COLLEGE_SCENE + 60).sub(0, 0, COLLEGE_W, COLLEGE_SCENE), 0, 0)
        c.blit(archer(), 18, COLLEGE_SCENE - 124)
        c.blit(limb(56, 10, CLOTH, SKIN), 83, COLLEGE_SCENE - 109)
        c.blit(string_arrow(), 64, COLLEGE_SCENE - 107)
        c.blit(bow(), 68, COLLEGE_SCENE - 133)
        c.blit(limb(40, 10, CLOTH, SKIN), 66, COLLEGE_SCENE - 112)
        for k, (x, y, r) in enumerate(((200, 60, 22), (236, 120, 16), (180, 130, 13))):
            for ring_r, colour in ((r + 1, INK), (r, (220, 30, 30, 255)), (r * 0.66, (250, 250, 250, 255)),
                                   (r * 0.33, GOLD)):
                c.circle(x, y, ring_r, colour)
    else:
        c.rect(0, 0, COLLEGE_W, COLLEGE_SCENE, (60, 44, 34, 255))
        for n in range(6):
            one = Canvas(160, 160)
            portrait(one, 0, 0, 3 + n * 7)
            x, y = 22 + (n % 3) * 80, 14 + (n // 3) * 88
            c.rect(x - 3, y - 3, x + 71, y + 71, INK)
            c.rect(x - 2, y - 2, x + 70, y + 70, GOLD if n != 4 else (255, 250, 200, 255))
            c.blit(one.scaled(68, 68), x, y)
    c.rect(0, COLLEGE_SCENE, COLLEGE_W, COLLEGE_SCENE + 3, GOLD)
    c.frame(0, 0, COLLEGE_W, COLLEGE_H, 4, (210, 194, 178, 255))
    c.frame(4, 4, COLLEGE_W - 4, COLLEGE_H - 4, 1, INK)
    return c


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
        "BGbulls": ("bg", background()),
        "bulls": ("archer", archer()),
        "arm1": ("arm1", limb(56, 10, CLOTH, SKIN)),
        "arm2": ("arm2", limb(40, 10, shade(CLOTH, 0.85), SKIN)),
        "arrow": ("string_arrow", string_arrow()),
        "bow": ("bow", bow()),
    }
    ani = "; The archery scene's pictures: one frame per section.\n"
    for name, (picture, canvas) in scene.items():
        path = "data/minigame/%s.png" % picture
        write_if_changed(os.path.join(out, path), canvas.png())
        ani += "[%s]\nFrameAmount=1\nFrame0=%s\n" % (name, path)
    path = "data/minigame/scene_timebar.png"
    write_if_changed(os.path.join(out, path), png_bytes(10, 256, time_bar))
    ani += "[timeBar]\nFrameAmount=1\nFrame0=%s\n" % path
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
    for game, name in enumerate(("college_archery", "college_matching")):
        write_if_changed(os.path.join(out, "data", "ui", name + ".png"), college_picture(game).png())
        ui += section(name, name)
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
