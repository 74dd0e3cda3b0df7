#!/usr/bin/env python3
"""Writes the soldier art and tables that the battlefield's troops (and the
manor's figures) read, small and deterministic:
  - ani/soldier/soldier.ani: the figure sheets "clip_<type>" of the soldier
    types and the hero figure "clip_0", each one picture of 4 rows x 8
    columns of 32 x 32 frames: a row per direction (right, down, left, up),
    in each row 2 walking, 4 attacking and 2 hit frames. The types differ by
    tunic colour and weapon, the hero wears gold and a plume;
  - ani/soldier/army_effect.ani: the cast effect 1001, the building hit
    1002 and the skill 2001 (a column of frames each), the side marker
    "clip_tilehot" (own, defender, attacker), the notice frames "war_loss"
    and "war_effect" and their digits "war_lossnum" and "war_effectnum";
    and the battlefield's own: the banner frames "war_notice" and digits
    "war_noticenum", "war_the_end" and the two road pieces
    "war_background"; then the sections other steps leave beside it in
    ani/soldier/army_effect_*.ani;
  - ini/army_grow.ini (what a soldier carries and eats) and the tables of
    ini/soldier/: effects, skills, loss, skill and banner notices,
    formations."""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

FRAME = 32
CLEAR = (0, 0, 0, 0)
PLATE = (20, 16, 12, 170)

# Soldier types: tunic colour and weapon ("spear", "bow", "sword", "axe",
# "horse", "cart").
SOLDIERS = {
    1: ((200, 60, 50), "spear"),
    2: ((60, 150, 70), "bow"),
    3: ((60, 90, 200), "sword"),
    4: ((150, 70, 170), "axe"),
    5: ((140, 100, 60), "horse"),
    6: ((110, 110, 110), "cart"),
}
HERO = ((230, 190, 40), "sword")

# The soldier table: what one soldier of each type carries and the crop he
# eats a round, by soldier type (1 Guards to 7 Carts, as the language files
# name them). The server's soldier types must agree (the demo's do: the
# check tests/server/demo_facts.py reads this table).
GROW = {1: (2, 0.02), 2: (2.5, 0.02), 3: (2, 0.014), 4: (3, 0.02), 5: (1.5, 0.013), 6: (4, 0.025), 7: (8, 0.01)}

# Direction rows of a sheet: right, down, left, up.
ROWS = ["right", "down", "left", "up"]

# 3 x 5 glyphs for the notice frames and digits.
GLYPHS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
    "-": ["000", "000", "111", "000", "000"], "+": ["000", "010", "111", "010", "000"],
    "A": ["010", "101", "111", "101", "101"], "C": ["111", "100", "100", "100", "111"],
    "D": ["110", "101", "101", "101", "110"], "E": ["111", "100", "110", "100", "111"],
    "F": ["111", "100", "110", "100", "100"], "G": ["111", "100", "101", "101", "111"],
    "H": ["101", "101", "111", "101", "101"], "I": ["111", "010", "010", "010", "111"],
    "K": ["101", "110", "100", "110", "101"], "L": ["100", "100", "100", "100", "111"],
    "M": ["101", "111", "111", "101", "101"], "N": ["110", "101", "101", "101", "101"],
    "O": ["111", "101", "101", "101", "111"], "P": ["111", "101", "111", "100", "100"],
    "R": ["110", "101", "110", "101", "101"], "S": ["111", "100", "111", "001", "111"],
    "T": ["111", "010", "010", "010", "010"], "U": ["101", "101", "101", "101", "111"],
    "W": ["101", "101", "111", "111", "101"], "!": ["010", "010", "010", "000", "010"],
}


def figure_pixel(colour, weapon, hero, direction, frame, x, y):
    """One pixel of a standing, walking, striking or hit figure."""
    walking = frame < 2
    attack = frame - 2 if 2 <= frame < 6 else -1
    hit = frame >= 6
    cx = 16
    skin = (236, 200, 160)
    if hit and frame == 7:
        colour = (255, 255, 255)
        skin = (255, 230, 230)
    elif hit:
        colour = (255, 40, 40)
    side = {"right": 1, "left": -1}.get(direction, 0)
    # Legs: two strokes, apart on the second walking frame.
    spread = 3 if walking and frame == 1 else 1
    if 24 <= y <= 30 and (abs(x - (cx - 2 - spread)) <= 1 or abs(x - (cx + 1 + spread)) <= 1):
        return (60, 40, 30, 255)
    # Body.
    if 14 <= y <= 24 and abs(x - cx) <= 5:
        if hero and y <= 15:
            return (255, 240, 150, 255)
        return colour + (255,)
    # Head, with a face turned the way the figure looks.
    dx, dy = x - cx, y - 9
    if dx * dx + dy * dy <= 16:
        if direction == "up":
            return (70, 45, 30, 255)
        eye_x = cx + 2 * side if side else cx - 1
        if y == 8 and (x == eye_x or (side == 0 and x == cx + 1)):
            return (20, 20, 20, 255)
        return skin + (255,)
    if hero and 1 <= y <= 4 and abs(x - cx) <= 1:
        return (220, 30, 30, 255)  # plume
    # The weapon, thrust further on each striking frame.
    reach = 4 + 3 * attack if attack >= 0 else 2
    hand_x = cx + (6 * side if side else 6)
    steel = (200, 200, 210, 255)
    if weapon in ("spear", "sword", "axe"):
        if side == 0:
            top = 14 - (reach if attack >= 0 else 0)
            if abs(x - hand_x) <= 0 and top - 6 <= y <= 22:
                return steel if y < top else (120, 80, 40, 255)
        else:
            tip = hand_x + side * reach
            lo, hi = sorted((hand_x, tip))
            if y == 17 and lo <= x <= hi:
                return steel
            if weapon == "axe" and abs(x - tip) <= 1 and 15 <= y <= 19:
                return steel
    elif weapon == "bow":
        bx = hand_x + side * (2 if attack < 0 else 1 + attack)
        if side and abs(x - bx) <= 0 and 12 <= y <= 22:
            return (150, 100, 40, 255)
        if side == 0 and abs(y - 12) <= 0 and cx - 6 <= x <= cx + 6:
            return (150, 100, 40, 255)
    elif weapon == "horse":
        if 22 <= y <= 26 and abs(x - cx) <= 11:
            return (120, 80, 50, 255)
    elif weapon == "cart":
        if 20 <= y <= 23 and abs(x - cx) <= 10:
            return (130, 100, 70, 255)
        if ((x - (cx - 7)) ** 2 + (y - 26) ** 2 <= 5) or ((x - (cx + 7)) ** 2 + (y - 26) ** 2 <= 5):
            return (50, 50, 50, 255)
    return CLEAR


def soldier_sheet(colour, weapon, hero):
    def pixel(x, y):
        row, col = y // FRAME, x // FRAME
        return figure_pixel(colour, weapon, hero, ROWS[row], col, x % FRAME, y % FRAME)

    return png_bytes(8 * FRAME, 4 * FRAME, pixel)


def glyph_frames(frames, width, height, colour, scale=2, plate=None):
    """A picture of frames in a grid of `columns`; frames[i] is a text of
    glyphs drawn centred, or None for an empty plate."""
    def make(rows, columns):
        def pixel(x, y):
            index = (y // height) * columns + x // width
            fx, fy = x % width, y % height
            text = frames[index] if index < len(frames) else None
            if text:
                gw = (4 * len(text) - 1) * scale
                ox, oy = (width - gw) // 2, (height - 5 * scale) // 2
                gx, gy = (fx - ox) // scale, (fy - oy) // scale
                if fx >= ox and fy >= oy and 0 <= gy < 5:
                    n, cx = divmod(gx, 4)
                    if n < len(text) and cx < 3 and GLYPHS.get(text[n], ["000"] * 5)[gy][cx] == "1":
                        return colour + (255,)
            return plate if plate and text is not None else CLEAR
        return png_bytes(columns * width, rows * height, pixel)
    return make


def effect_column(frames, size, colour):
    """A column of frames: a ring that grows and fades."""
    def pixel(x, y):
        f, fy = divmod(y, size)
        c = size // 2
        r = 4 + f * (c - 6) // max(1, frames - 1)
        d2 = (x - c) ** 2 + (fy - c) ** 2
        if (r - 3) ** 2 <= d2 <= r * r:
            return colour + (255 - f * 150 // max(1, frames - 1),)
        return CLEAR
    return png_bytes(size, frames * size, pixel)


def side_marker():
    """Three frames in a row: own (green), defender (blue), attacker (red)."""
    colours = [(80, 230, 60), (40, 150, 230), (230, 60, 40)]
    size = 91

    def pixel(x, y):
        f, fx = divmod(x, size)
        edge = min(fx, y, size - 1 - fx, size - 1 - y)
        return colours[f] + (220,) if edge < 3 else CLEAR
    return png_bytes(3 * size, size, pixel)


def ani(sections):
    lines = []
    for name, picture in sections:
        lines += ["[%s]" % name, "FrameAmount=1", "Frame0=%s" % picture, ""]
    return "\n".join(lines).encode("ascii")


def ini(sections):
    out = []
    for name, keys in sections:
        out.append("[%s]" % name)
        out += ["%s=%s" % kv for kv in keys]
        out.append("")
    return "\n".join(out).encode("ascii")


# Loss notice frames of "war_loss" (6 rows x 5 columns): a minus and the
# letters of the building names, one a frame; the rest empty.
LOSS_LETTERS = "-WALMRKTINO"
LOSS_FRAMES = list(LOSS_LETTERS) + [None] * (30 - len(LOSS_LETTERS))
# Skill notice frames of "war_effect" (42 x 6): letters, then the rest empty.
EFFECT_LETTERS = "ACDEFGHIKLMNOPRSTUW!"
EFFECT_FRAMES = list(EFFECT_LETTERS) + [None] * (252 - len(EFFECT_LETTERS))
# Banner frames of "war_notice" (5 x 8): letters and a blank, the rest
# empty.
NOTICE_LETTERS = "ROUNDWAITFHE "
NOTICE_FRAMES = list(NOTICE_LETTERS) + [None] * (40 - len(NOTICE_LETTERS))


def road_pieces():
    """Two 91 x 91 frames of a dirt road: frame 0 running down (along a
    column), frame 1 running across."""
    size = 91
    dirt, rut = (150, 120, 80, 255), (120, 92, 60, 255)

    def pixel(x, y):
        f, fx = divmod(x, size)
        across = fx if f == 0 else y
        if 24 <= across < 67:
            return rut if across in (34, 35, 56, 57) else dirt
        return CLEAR
    return png_bytes(2 * size, size, pixel)


def frames_of(word, letters=EFFECT_LETTERS):
    return ",".join(str(letters.index(ch)) for ch in word)


def main():
    args = gen_args()
    out = args.out
    soldier_sections = [("clip_0", "data/soldier/clip_0.png")]
    write_if_changed(os.path.join(out, "data", "soldier", "clip_0.png"), soldier_sheet(*HERO, hero=True))
    for kind, (colour, weapon) in sorted(SOLDIERS.items()):
        name = "clip_%d" % kind
        write_if_changed(os.path.join(out, "data", "soldier", name + ".png"), soldier_sheet(colour, weapon, False))
        soldier_sections.append((name, "data/soldier/%s.png" % name))
    write_if_changed(os.path.join(out, "ani", "soldier", "soldier.ani"), ani(soldier_sections))

    effects = [(1001, 6, 64, (250, 220, 80)), (1002, 6, 64, (250, 120, 40)), (2001, 8, 64, (255, 90, 20))]
    effect_sections = []
    for eff_id, frames, size, colour in effects:
        path = "data/soldier/effect_%d.png" % eff_id
        write_if_changed(os.path.join(out, path), effect_column(frames, size, colour))
        effect_sections.append(("clip_%d" % eff_id, path))
    pictures = {
        "clip_tilehot": side_marker(),
        # A notice's digits are drawn at its frames' size: both share one.
        # On a dark plate, so they read over any troop.
        "war_loss": glyph_frames(LOSS_FRAMES, 14, 20, (255, 90, 70), 3, PLATE)(6, 5),
        "war_lossnum": glyph_frames(list("0123456789"), 14, 20, (255, 90, 70), 3, PLATE)(1, 10),
        "war_effect": glyph_frames(EFFECT_FRAMES, 18, 20, (255, 220, 60), 3, PLATE)(42, 6),
        "war_effectnum": glyph_frames(list("0123456789"), 18, 20, (255, 220, 60), 3, PLATE)(1, 10),
        "war_notice": glyph_frames(NOTICE_FRAMES, 28, 40, (255, 240, 200), 5, PLATE)(5, 8),
        "war_noticenum": glyph_frames(list("0123456789"), 28, 40, (255, 240, 200), 5, PLATE)(1, 10),
        "war_the_end": glyph_frames(["END"], 84, 40, (255, 240, 200), 5, PLATE)(1, 1),
        "war_background": road_pieces(),
    }
    for name, data in sorted(pictures.items()):
        path = "data/soldier/%s.png" % name
        write_if_changed(os.path.join(out, path), data)
        effect_sections.append((name, path))
    # Sections other areas' art steps add, written beside it as parts.
    extra = b""
    for part in sorted(glob.glob(os.path.join(out, "ani", "soldier", "army_effect_*.ani"))):
        with open(part, "rb") as f:
            extra += b"\n" + f.read()
    write_if_changed(os.path.join(out, "ani", "soldier", "army_effect.ani"), ani(effect_sections) + extra)

    # What one soldier of each type carries and eats; section 0 is no type.
    grow = [("Grow", [("count", max(GROW) + 1)])]
    for kind in range(max(GROW) + 1):
        carry, consume = GROW.get(kind, (0, 0))
        grow.append((str(kind), [("type", kind), ("carry", carry), ("consume", consume)]))
    write_if_changed(os.path.join(out, "ini", "army_grow.ini"), ini(grow))

    soldier_dir = os.path.join(out, "ini", "soldier")
    write_if_changed(os.path.join(soldier_dir, "army_effect.ini"), ini([
        ("Effect", [("count", 3)]),
        ("0", [("effID", 1001), ("type", 1), ("frame", 6), ("attackArea", 1), ("useSpecEff", 0),
               ("typeDesc", "cast"), ("specParam", ""), ("name", "Cast"), ("desc", "A troop casts a skill"),
               ("aniTime", "0.6")]),
        ("1", [("effID", 1002), ("type", 1), ("frame", 6), ("attackArea", 1), ("useSpecEff", 0),
               ("typeDesc", "building"), ("specParam", ""), ("name", "Strike"), ("desc", "A building is hit"),
               ("aniTime", "0.6")]),
        ("2", [("effID", 2001), ("type", 2), ("frame", 8), ("attackArea", 3), ("useSpecEff", 0),
               ("typeDesc", "fire"), ("specParam", ""), ("name", "Fire"), ("desc", "Fire falls on a row"),
               ("aniTime", "0.8")]),
    ]))
    write_if_changed(os.path.join(soldier_dir, "army_skill.ini"), ini([
        ("skill", [("count", 1)]),
        ("0", [("skill_ID", 2001), ("be_skill", 0), ("repeat", 1), ("count", 1), ("direction", 1),
               ("cell_count", 2), ("x0", 1), ("y0", 0), ("x1", -1), ("y1", 0)]),
    ]))
    def notice(word):
        return frames_of(word, LOSS_LETTERS) + ",-1"

    losses = [(10012, notice("-"), "loss"), (10013, notice("WALL-"), "wall hit"),
              (10014, notice("MARKT-"), "market hit"), (10015, notice("INN-"), "inn hit"),
              (10016, notice("TOWR-"), "tower hit")]
    write_if_changed(os.path.join(soldier_dir, "army_war_loss.ini"), ini(
        [("loss_count", [("count", len(losses))])] +
        [(str(i), [("str_ID", sid), ("img_index", frames), ("name", name)])
         for i, (sid, frames, name) in enumerate(losses)]))
    skills = [(2001, frames_of("FIRE!"), "fire")]
    write_if_changed(os.path.join(soldier_dir, "army_war_eff.ini"), ini(
        [("effect_count", [("count", len(skills))])] +
        [(str(i), [("eff_ID", eid), ("img_index", frames), ("name", name)])
         for i, (eid, frames, name) in enumerate(skills)]))
    def banner(word):
        return ",".join(str(NOTICE_LETTERS.index(ch)) for ch in word)

    notices = [(10002, banner("ROUND ") + ",-1", "round start"), (10003, banner("WAIT"), "waiting for the round")]
    write_if_changed(os.path.join(soldier_dir, "army_war_notice.ini"), ini(
        [("notice_count", [("count", len(notices))])] +
        [(str(i), [("str_ID", sid), ("img_index", frames), ("name", name)])
         for i, (sid, frames, name) in enumerate(notices)]))
    # Formations: (x, y, kind) triples inside a troop's 91-unit square,
    # kind 1 the hero. The last line has a stray pair, which is no figure.
    formations = [
        "4,4,0,40,4,0,22,22,1,4,40,0,40,40,0",
        "0,0,0,22,0,0,44,0,0,22,24,1,0,44,0,22,44,0,44,44,0",
        "22,0,1,0,30,0,22,30,0,44,30,0",
        "10,20,1,30,20,0,50,60",
    ]
    write_if_changed(os.path.join(soldier_dir, "formations.ini"),
                     ini([("position", [(str(i), f) for i, f in enumerate(formations)])]))


if __name__ == "__main__":
    main()
