#!/usr/bin/env python3
"""Writes the interface art of the sample bundle: the pictures under
data/ui/ and ani/ui.ani, the UI animation file whose sections windows and
controls name as their images. Sections that earlier steps wrote for their
own dialogs into ani/ui_<name>.ani are joined in after these, in name
order; the block of frames drawn to size that tools/gen_62_sized.py keeps
at the file's end is carried over as it stands.

The frames share the hero screen's look: dark blue-grey grounds, gold and
bronze trims with a dark outline, lit from above (a lighter top edge, a
darker bottom one). A frame picture's section carries ";nine=L,T,R,B", its
border widths: a layout that stretches it gets it drawn to size in nine
parts instead (tools/gen_62_sized.py), so no border is ever smeared.
Deterministic."""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5art import (BLUE, BLUE_DARK, BLUE_LIGHT, BRONZE, CLEAR, GOLD, GOLD_DARK, GOLD_LIGHT, INK,  # noqa: E402
                   NIGHT, NIGHT_LIGHT, SLATE, Canvas, mix, shade)
from k5tools import gen_args, png_bytes, write_if_changed  # noqa: E402

MARKER = "; ---- frames drawn at the sizes the layouts use (tools/gen_62_sized.py)"


def framed(width, height, border, edge, fill):
    """A rectangle with an edge of border pixels."""
    def pixel(x, y):
        if x < border or y < border or x >= width - border or y >= height - border:
            return edge
        return fill
    return pixel


def strip(frames, width, height, border):
    """Frames side by side in one picture, each framed with its own colours."""
    def pixel(x, y):
        edge, fill = frames[x // width]
        return framed(width, height, border, edge, fill)(x % width, y)
    return width * len(frames), height, pixel


EDGE = (210, 194, 178, 255)


def plate(c, x0, y0, w, h, rim, fill_top, fill_bottom, inner=None, round_corner=True):
    """A framed plate: a dark outline, a rim lit on its top and left and
    shaded on its bottom and right, and a ground shading from top to bottom;
    the outermost corner pixels are left clear (a rounded corner)."""
    x1, y1 = x0 + w, y0 + h
    c.rect(x0, y0, x1, y1, INK)
    c.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, rim)
    c.rect(x0 + 1, y0 + 1, x1 - 1, y0 + 2, shade(rim, 1.3))  # lit top
    c.rect(x0 + 1, y0 + 1, x0 + 2, y1 - 1, shade(rim, 1.15))  # lit left
    c.rect(x0 + 1, y1 - 2, x1 - 1, y1 - 1, shade(rim, 0.6))  # shaded bottom
    c.rect(x1 - 2, y0 + 2, x1 - 1, y1 - 1, shade(rim, 0.75))  # shaded right
    c.rect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, inner or shade(rim, 0.45))
    top, bottom = y0 + 4, y1 - 4
    c.rect(x0 + 4, top, x1 - 4, bottom, lambda y: mix(fill_top, fill_bottom, (y - top) / max(1, bottom - top - 1)))
    if round_corner:
        for x, y in ((x0, y0), (x1 - 1, y0), (x0, y1 - 1), (x1 - 1, y1 - 1)):
            c.buf[(y * c.w + x) * 4:(y * c.w + x) * 4 + 4] = bytes(CLEAR)


def frames_strip(count, w, h, draw):
    c = Canvas(w * count, h)
    for i in range(count):
        draw(c, i * w, i)
    return c


def button():
    """Normal, pressed, disabled, hovered: a blue plate in a gold rim; the
    pressed one darker and lit from below."""
    def draw(c, ox, state):
        rim = [GOLD, GOLD_DARK, (120, 120, 120, 255), GOLD_LIGHT][state]
        top = [BLUE_LIGHT, BLUE_DARK, (96, 96, 100, 255), shade(BLUE_LIGHT, 1.2)][state]
        bottom = [BLUE, shade(BLUE, 0.8), (70, 70, 74, 255), BLUE_LIGHT][state]
        plate(c, ox, 0, 48, 32, rim, top, bottom)
    return frames_strip(4, 48, 32, draw)


def server_slot():
    """A server list's entry: the button's frames, but with no server in it
    (disabled) an empty socket: a dark hollow in the panel, its edge marked
    out by a dashed line, so that an empty entry does not read as a button
    that cannot be pressed."""
    c = button()
    ox = 2 * 48
    c.rect(ox, 0, ox + 48, 32, INK)
    c.rect(ox + 1, 1, ox + 47, 31, NIGHT)
    c.rect(ox + 1, 1, ox + 47, 3, shade(INK, 0.8))  # the hollow's shaded top
    for k in range(0, 40, 8):
        for x0, y0, x1, y1 in ((ox + 4 + k, 4, ox + 8 + k, 5), (ox + 4 + k, 27, ox + 8 + k, 28)):
            c.rect(x0, y0, x1, y1, GOLD_DARK)
    for k in range(0, 24, 8):
        for x0, y0, x1, y1 in ((ox + 4, 4 + k, ox + 5, 8 + k), (ox + 43, 4 + k, ox + 44, 8 + k)):
            c.rect(x0, y0, x1, y1, GOLD_DARK)
    return c


def drop_mark(width=16, height=10):
    """The drop-down arrow a combo box's button carries: a gold triangle
    pointing down in a dark outline, laid on the button's middle at every
    size it is drawn (tools/gen_62_sized.py)."""
    c = Canvas(width, height)
    c.poly([(0, 0), (width, 0), (width / 2, height)], INK)
    c.poly([(1.5, 1), (width - 1.5, 1), (width / 2, height - 2)], GOLD_LIGHT)
    if width > 8:
        c.poly([(width / 2, 1), (width - 1.5, 1), (width / 2, height - 2)], GOLD)
    return c


def up_mark(width=16, height=10):
    """The slide-open arrow a slide button carries: the drop arrow turned
    to point up."""
    c = drop_mark(width, height)
    c.buf[:] = b"".join(reversed(c.rows()))
    return c


def coin_mark(size, colour):
    """A coin of the given metal: a dark outline, a lit upper left and a
    square hole, laid on a button's middle."""
    c = Canvas(size, size)
    r = size / 2.0
    c.circle(r, r, r - 0.5, INK)
    c.circle(r, r, r - 1.5, shade(colour, 0.7))
    c.circle(r - 0.5, r - 0.5, r - 2.5, colour)
    c.circle(r - r * 0.3, r - r * 0.3, r * 0.3, shade(colour, 1.3))
    hole = max(1, int(size / 7))
    c.rect(r - hole, r - hole, r + hole, r + hole, INK)
    return c


# The metals of the tavern's four money buttons.
COINS = [(214, 218, 228, 255), GOLD, (196, 120, 70, 255), (96, 180, 130, 255)]


def delete_button():
    """A list row's delete button in the four button states: the button
    with a red cross, drawn at its own size (the row takes it as it is)."""
    c = button()
    for state in range(4):
        ox, dy = state * 48, 1 if state == 1 else 0
        red = (120, 120, 120, 255) if state == 2 else (214, 58, 44, 255)
        for a, b in (((17, 9 + dy), (31, 23 + dy)), ((31, 9 + dy), (17, 23 + dy))):
            c.line(ox + a[0], a[1], ox + b[0], b[1], INK, 5)
        for a, b in (((17, 9 + dy), (31, 23 + dy)), ((31, 9 + dy), (17, 23 + dy))):
            c.line(ox + a[0], a[1], ox + b[0], b[1], red, 3)
    return c


def tab():
    """Not chosen: a slate plate in a bronze rim; chosen: a warm gold-brown
    plate in a gold rim."""
    def draw(c, ox, state):
        if state:
            plate(c, ox, 0, 48, 32, GOLD, (176, 124, 52, 255), (110, 72, 28, 255))
        else:
            plate(c, ox, 0, 48, 32, BRONZE, NIGHT_LIGHT, NIGHT)
    return frames_strip(2, 48, 32, draw)


def thumb():
    """The slider's knob in the four button states."""
    def draw(c, ox, state):
        rim = [GOLD, GOLD_DARK, (120, 120, 120, 255), GOLD_LIGHT][state]
        plate(c, ox, 0, 16, 24, rim, shade(rim, 1.1), shade(rim, 0.7))
    return frames_strip(4, 16, 24, draw)


def check():
    """Off: a dark inset box; on: the same with a gold tick."""
    c = Canvas(40, 20)
    for i in range(2):
        ox = i * 20
        c.rect(ox, 0, ox + 20, 20, INK)
        c.rect(ox + 1, 1, ox + 19, 19, BRONZE)
        c.rect(ox + 2, 2, ox + 18, 18, shade(BRONZE, 0.6))
        c.rect(ox + 3, 3, ox + 17, 17, (14, 16, 24, 255))
        c.rect(ox + 3, 3, ox + 17, 4, (6, 8, 12, 255))  # inner shadow
        if i:
            c.line(ox + 5, 10, ox + 9, 14, INK, 3.2)
            c.line(ox + 8, 14, ox + 15, 5, INK, 3.2)
            c.line(ox + 5, 10, ox + 9, 14, GOLD_LIGHT, 2)
            c.line(ox + 8, 14, ox + 15, 5, GOLD_LIGHT, 2)
    return c


def progress():
    """The filled part, then the empty groove."""
    c = Canvas(32, 16)
    c.rect(0, 0, 16, 16, INK)
    c.rect(1, 1, 15, 15, lambda y: mix((120, 220, 110, 255), (40, 140, 60, 255), (y - 1) / 13))
    c.rect(1, 1, 15, 3, (190, 250, 170, 255))
    c.rect(16, 0, 32, 16, INK)
    c.rect(17, 1, 31, 15, (14, 16, 24, 255))
    c.rect(17, 1, 31, 3, (6, 8, 12, 255))
    return c


def nested(size, layers):
    """A square of nested rectangles: each layer is (inset, colour) filling
    the square inset that far, or (inset, colour, "top"/"left") for the one
    line along that side of it (a lit edge)."""
    c = Canvas(size, size)
    for layer in layers:
        inset, colour = layer[0], layer[1]
        side = layer[2] if len(layer) > 2 else None
        x0, y0, x1, y1 = inset, inset, size - inset, size - inset
        if side == "top":
            y1 = y0 + 1
        elif side == "left":
            x1 = x0 + 1
        c.rect(x0, y0, x1, y1, colour)
    return c


def panel():
    """A window's ground: dark blue-grey inside a double rim of gold."""
    c = nested(32, [(0, INK), (1, GOLD_DARK), (1, GOLD, "top"), (1, GOLD, "left"), (2, INK), (3, BRONZE), (4, NIGHT)])
    for x, y in ((0, 0), (31, 0), (0, 31), (31, 31)):
        c.buf[(y * 32 + x) * 4:(y * 32 + x) * 4 + 4] = bytes(CLEAR)
    return c


def cell():
    """A plate inside a window (list rows, boxes): a thin bronze rim, a
    darker line inside it, the ground a shade lighter than the panel's."""
    return nested(16, [(0, (12, 12, 16, 255)), (1, shade(BRONZE, 0.8)), (1, BRONZE, "top"), (2, (16, 18, 26, 255)),
                       (3, SLATE), (3, shade(SLATE, 1.25), "top")])


def select():
    """The chosen row: a gold rim round a warm brown ground."""
    return nested(16, [(0, INK), (1, GOLD), (1, GOLD_LIGHT, "top"), (2, GOLD_DARK), (3, (96, 66, 26, 255))])


def ring():
    """A frame with a clear middle, laid over a picture it borders."""
    c = Canvas(16, 16)
    c.frame(0, 0, 16, 16, 1, INK)
    c.frame(1, 1, 15, 15, 2, GOLD)
    c.rect(1, 1, 15, 2, GOLD_LIGHT)
    c.frame(3, 3, 13, 13, 1, GOLD_DARK)
    return c


def bar():
    """A gold rule: lit top, dark foot."""
    c = Canvas(8, 4)
    for y, colour in enumerate((GOLD_LIGHT, GOLD, GOLD_DARK, shade(BRONZE, 0.7))):
        c.rect(0, y, 8, y + 1, colour)
    return c


def track():
    """A slider's groove."""
    c = Canvas(32, 8)
    c.rect(0, 0, 32, 8, INK)
    c.rect(1, 1, 31, 7, (12, 14, 20, 255))
    c.rect(1, 6, 31, 7, shade(BRONZE, 0.9))
    return c


def checker():
    """A checker of 8-pixel squares: shows how tiles and stretches lie."""
    c = Canvas(16, 16, (255, 255, 255, 255))
    c.rect(8, 0, 16, 8, (0, 0, 255, 255))
    c.rect(0, 8, 8, 16, (0, 0, 255, 255))
    return c


# name -> (picture, frames, nine-part borders or None[, the pictures named
# as its mark, largest first: the first that fits within the borders is
# laid on the middle of each frame when drawn to size])
PICTURES = {
    "button": (button(), 4, (4, 4, 4, 4)),
    "serverslot": (server_slot(), 4, (4, 4, 4, 4)),
    "dropbutton": (button(), 4, (4, 4, 4, 4), "dropmark,dropmark_small"),
    "dropmark": (drop_mark(), 1, None),
    "dropmark_small": (drop_mark(8, 5), 1, None),
    "delbutton": (delete_button(), 4, None),
    "check": (check(), 2, None),
    "tab": (tab(), 2, (4, 4, 4, 4)),
    "thumb": (thumb(), 4, (4, 4, 4, 4)),
    "progress": (progress(), 2, None),
    "panel": (panel(), 1, (5, 5, 5, 5)),
    "track": (track(), 1, (2, 2, 2, 2)),
    "cell": (cell(), 1, (4, 4, 4, 4)),
    "select": (select(), 1, (4, 4, 4, 4)),
    "bar": (bar(), 1, (1, 0, 1, 0)),
    "ring": (ring(), 1, (4, 4, 4, 4)),
    "checker": (checker(), 1, None),
    "slidedown": (button(), 4, (4, 4, 4, 4), "dropmark,dropmark_small"),
    "slideup": (button(), 4, (4, 4, 4, 4), "upmark,upmark_small"),
    "upmark": (up_mark(), 1, None),
    "upmark_small": (up_mark(8, 5), 1, None),
}
# The plain faces of buttons: a plate that says nothing of what its button
# does. A control drawn on one needs a caption (the layout step checks).
FACES = {"button", "serverslot", "tab"}
for _k, _metal in enumerate(COINS):
    PICTURES["coinbutton%d" % (_k + 1)] = (button(), 4, (4, 4, 4, 4), "coinmark%d,coinmark%d_small" % (_k + 1, _k + 1))
    PICTURES["coinmark%d" % (_k + 1)] = (coin_mark(28, _metal), 1, None)
    PICTURES["coinmark%d_small" % (_k + 1)] = (coin_mark(12, _metal), 1, None)


def section(name, picture, frames=1, width=0, height=0, nine=None, mark=None, face=False):
    """The section of a picture data/ui/<picture>.png; frames of equal width
    side by side; nine: its frame borders (left, top, right, bottom) when
    it is a frame a layout may stretch; mark: the section of a picture laid
    on the middle of each frame when it is drawn to size; face: a button's
    plain face (";face"), which shows nothing of what the button does."""
    lines = ["[%s]" % name, "FrameAmount=%d" % frames]
    for i in range(frames):
        entry = "data/ui/%s.png" % picture
        if frames > 1:
            entry += ",%d,0,%d,%d" % (i * width, width, height)
        lines.append("Frame%d=%s" % (i, entry))
    if nine:
        lines.append(";nine=%d,%d,%d,%d" % tuple(nine))
    if mark:
        lines.append(";mark=%s" % mark)
    if face:
        lines.append(";face")
    return "\n".join(lines) + "\n"


def write_ui_ani(out, ani_name, title, pictures, nine=None):
    """Writes each picture as data/ui/<name>.png and ani/<ani_name> with a
    section per picture, in name order, after the comment line title. A
    picture is (width, height, pixel), or ((width, height, pixel), frames)
    for frames of equal width side by side; nine maps the names of frame
    pictures to their borders."""
    ani = "; %s\n" % title
    for name, picture in sorted(pictures.items()):
        (width, height, pixel), frames = picture if isinstance(picture[0], tuple) else (picture, 1)
        write_if_changed(os.path.join(out, "data", "ui", name + ".png"), png_bytes(width, height, pixel))
        borders = (nine or {}).get(name)
        ani += section(name, name, nine=borders) if frames == 1 else \
            section(name, name, frames, width // frames, height, borders)
    write_if_changed(os.path.join(out, "ani", ani_name), ani.encode("ascii"))


def kept_block(path):
    """The block of frames drawn to size at the end of the current file."""
    try:
        with open(path, encoding="ascii") as f:
            text = f.read()
    except OSError:
        return ""
    at = text.find("\n" + MARKER + "\n")
    return text[at + 1:] if at >= 0 else ""


def main():
    args = gen_args()
    ani = "; Interface images: one section per image a window or control names.\n"
    for name, (canvas, frames, nine, *mark) in sorted(PICTURES.items()):
        write_if_changed(os.path.join(args.out, "data", "ui", name + ".png"), canvas.png())
        ani += section(name, name, frames, canvas.w // frames, canvas.h, nine, mark[0] if mark else None,
                       name in FACES)
    for part in sorted(glob.glob(os.path.join(args.out, "ani", "ui_*.ani"))):
        with open(part, encoding="ascii") as f:
            ani += f.read()
    path = os.path.join(args.out, "ani", "ui.ani")
    write_if_changed(path, (ani + kept_block(path)).encode("ascii"))


if __name__ == "__main__":
    main()
