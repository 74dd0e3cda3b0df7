#!/usr/bin/env python3
"""Keeps every frame picture a layout stretches crisp on both screens.

A picture the interface animation file (ani/ui.ani) marks as a frame, with
a line ";nine=LEFT,TOP,RIGHT,BOTTOM" (its border widths) in its section,
is never drawn scaled: a stretch would smear its border over many pixels.
For every control of the two joined layout files ("ini/gui_hd.ini" and
"ini/gui.ini") that stretches such a picture to its size ("Ani", and the
"Ani1" a button swaps in, with "aniStretch=1", a slider's "SliderBgAni", a combo box's edit part
"editBgAni" and drop button "dropDownAni" at the sizes the combo box gives
them):
  - a one-frame picture whose border is at most 5 pixels and whose edges
    and middle are one colour along their length is drawn as the toolkit's
    nine-square instead ("layerani": corners as they are, edges and middle
    tiled), when the control is at least 10 pixels both ways;
  - any other (several frames: a button's states, a tab's; a gradient; a
    thin rule) gets a copy drawn at exactly that size, every frame in nine
    parts (corners kept, edges and middle repeated along their length),
    named "<picture>@<width>x<height>", which the control then names; the
    engine draws it texel for texel, sampled nearest. A frame picture whose
    section names a mark (";mark=SECTION[,SECTION...]", largest first: a
    combo box's drop arrow) gets the first of those pictures that fits
    within its borders (the last when none does) laid on the middle of each
    frame (a pressed frame's one pixel lower), and is drawn to size even at
    its own size.
The copies' sections go at the end of ani/ui.ani after a marker line (the
interface step keeps that block when it writes the file again, so an
unchanged build writes nothing). Runs after the layouts are joined and
checked; every picture the rewritten layouts name is a section of ui.ani.
Deterministic."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5art import Canvas, nine_part, png_from_rows, read_png  # noqa: E402
from k5tools import gen_args, write_if_changed  # noqa: E402

MARKER = "; ---- frames drawn at the sizes the layouts use (tools/gen_62_sized.py)"
NINE = re.compile(r"^;nine=(\d+),(\d+),(\d+),(\d+)\s*$")
MARK = re.compile(r"^;mark=(\S+)\s*$")
PRESSED = 1  # the frame of a button's pressed state
SIZED_NAME = re.compile(r"^(.+)@(\d+)x(\d+)$")
SQUARE_BORDER = 5  # the toolkit's nine-square border
LAYOUTS = ("gui_hd.ini", "gui.ini")
SIZED_DIR = "data/ui/sized"


class SizeError(Exception):
    pass


def split_ani(text):
    """The interface file without the block this step writes."""
    at = text.find("\n" + MARKER + "\n")
    return text if at < 0 else text[:at + 1]


def read_sections(text):
    """name -> {"frames": [(file, rect or None)], "nine": borders or None,
    "mark": a section's name or None}."""
    sections, current = {}, None
    for line in text.split("\n"):
        line = line.rstrip("\r")
        m = re.match(r"^\[([^\]]+)\]", line)
        if m:
            current = {"frames": [], "nine": None, "mark": None}
            sections[m.group(1)] = current
            continue
        if current is None:
            continue
        m = re.match(r"^Frame\d+=(\S+)", line)
        if m:
            parts = m.group(1).split(",")
            rect = tuple(int(v) for v in parts[1:5]) if len(parts) >= 5 else None
            current["frames"].append((parts[0], rect))
            continue
        m = NINE.match(line)
        if m:
            current["nine"] = tuple(int(v) for v in m.groups())
        m = MARK.match(line)
        if m:
            current["mark"] = m.group(1)
    return sections


class Pictures:
    """The frames of the bundle's pictures, read once each."""

    def __init__(self, out):
        self.out = out
        self.files = {}

    def frame(self, entry):
        name, rect = entry
        if name not in self.files:
            with open(os.path.join(self.out, name), "rb") as f:
                self.files[name] = read_png(f.read())
        width, height, rows = self.files[name]
        if rect is None:
            return width, rows
        x, y, w, h = rect
        return w, [r[x * 4:(x + w) * 4] for r in rows[y:y + h]]


def is_square_frame(width, rows, border):
    """A one-frame picture the nine-square draws as its designer meant:
    border within the nine-square's, and edges and middle one colour along
    their length beyond the nine-square's corners."""
    b = SQUARE_BORDER
    height = len(rows)
    if max(border) > b or width < 2 * b + 1 or height < 2 * b + 1:
        return False
    for r in rows:  # across: every row the same between the corners
        mid = r[b * 4:(width - b) * 4]
        if mid != mid[:4] * (width - 2 * b):
            return False
    for y in range(b + 1, height - b):  # down: every middle row the same
        if rows[y] != rows[b]:
            return False
    return True


class Sizer:
    def __init__(self, out, sections):
        self.out = out
        self.sections = sections
        self.pictures = Pictures(out)
        self.made = {}  # sized name -> section text
        self.square = {}

    def nine(self, image):
        section = self.sections.get(image)
        return section["nine"] if section else None

    def squares(self, image):
        """Whether the picture can be drawn as the toolkit's nine-square."""
        if image not in self.square:
            section = self.sections[image]
            ok = len(section["frames"]) == 1
            if ok:
                width, rows = self.pictures.frame(section["frames"][0])
                ok = is_square_frame(width, rows, section["nine"])
            self.square[image] = ok
        return self.square[image]

    def mark(self, image):
        return self.sections[image]["mark"]

    def marked(self, section, index, rows, width):
        """A frame's rows with the section's mark laid on its middle."""
        if not section["mark"]:
            return rows
        height = len(rows)
        left, top, right, bottom = section["nine"]
        stamp = None
        for mark in section["mark"].split(","):
            if mark not in self.sections or not self.sections[mark]["frames"]:
                raise SizeError("the mark %s is no section of ui.ani" % mark)
            mark_w, mark_rows = self.pictures.frame(self.sections[mark]["frames"][0])
            stamp = Canvas(mark_w, len(mark_rows))
            stamp.buf[:] = b"".join(mark_rows)
            if mark_w <= width - left - right and len(mark_rows) <= height - top - bottom - 1:
                break
        picture = Canvas(width, height)
        picture.buf[:] = b"".join(rows)
        picture.blit(stamp, (width - stamp.w) // 2, (height - stamp.h) // 2 + (index == PRESSED))
        return picture.rows()

    def natural(self, image):
        width, rows = self.pictures.frame(self.sections[image]["frames"][0])
        return width, len(rows)

    def sized(self, image, w, h):
        """The name of the picture drawn at w x h, made when first asked."""
        name = "%s@%dx%d" % (image, w, h)
        if name in self.made:
            return name
        section = self.sections[image]
        frames = section["frames"]
        strips = []
        for i, entry in enumerate(frames):
            width, rows = self.pictures.frame(entry)
            strips.append(self.marked(section, i, nine_part(rows, width, section["nine"], w, h), w))
        rows = [b"".join(strip[y] for strip in strips) for y in range(h)]
        path = "%s/%s_%dx%d.png" % (SIZED_DIR, image, w, h)
        write_if_changed(os.path.join(self.out, path), png_from_rows(w * len(frames), h, rows))
        lines = ["[%s]" % name, "FrameAmount=%d" % len(frames)]
        for i in range(len(frames)):
            lines.append("Frame%d=%s,%d,0,%d,%d" % (i, path, i * w, w, h) if len(frames) > 1 else
                         "Frame%d=%s" % (i, path))
        self.made[name] = "\n".join(lines) + "\n"
        return name


def layout_sections(lines):
    """section -> {key: value} of a joined layout file (keys lower case)."""
    sections, current = {}, None
    for line in lines:
        if line[:1] == "[" and "]" in line:
            current = sections.setdefault(line[1:line.index("]")].lower(), {})
        elif current is not None and line[:1] not in ";/" and "=" in line:
            key, _, value = line.partition("=")
            value = value.partition(";")[0].partition("\t")[0]
            current[key.strip().lower()] = value.strip()
    return sections


def number(keys, key, default=0):
    try:
        return int(keys.get(key, default) or default)
    except ValueError:
        return default


def targets(keys, combo):
    """key -> (width, height) the control stretches that key's picture to."""
    w, h = number(keys, "w"), number(keys, "h")
    out = {}
    if keys.get("anistretch") == "1":
        for key in ("ani", "ani1"):  # the picture and the one a slide swaps in
            if keys.get(key):
                out[key] = (w, h)
    if keys.get("sliderbgani"):
        out["sliderbgani"] = (w, h)
    e = number(keys, "bordersize", number(combo, "bordersize"))
    b = number(keys, "dropbtnwidth", number(combo, "dropbtnwidth"))
    if keys.get("editbgani"):
        out["editbgani"] = (w - b - 2 * e, h - 2 * e)
    if keys.get("dropdownani"):
        out["dropdownani"] = (b, h - 2 * e)
    return out


def replacements(keys, combo, sizer):
    """key -> what stands for it: a picture name for its value, a whole
    line ("key=value"), or None to drop the line."""
    out = {}
    for key, (w, h) in targets(keys, combo).items():
        image = keys[key]
        drawn = SIZED_NAME.match(image)
        if drawn and sizer.nine(drawn.group(1)):  # a layout this step has already been over
            sizer.sized(drawn.group(1), int(drawn.group(2)), int(drawn.group(3)))
            continue
        if not sizer.nine(image) or w <= 0 or h <= 0:
            continue
        if (w, h) == sizer.natural(image) and not sizer.mark(image):
            continue
        if key == "ani" and "layerani" not in keys and min(w, h) >= 2 * SQUARE_BORDER and sizer.squares(image):
            out["ani"] = "layerani=%s" % image
            out["anistretch"] = None
            continue
        out[key] = sizer.sized(image, w, h)
    return out


def rewrite(lines, sizer):
    """The layout's lines with every stretched frame picture drawn to size."""
    sections = layout_sections(lines)
    combo = sections.get("combobox", {})
    out, change = [], {}
    for line in lines:
        if line.startswith("[") and "]" in line:
            change = replacements(sections.get(line[1:line.index("]")].lower(), {}), combo, sizer)
            out.append(line)
            continue
        key = line.split("=", 1)[0].strip().lower() if "=" in line and line[:1] not in ";/" else None
        new = change.get(key, "")
        if new == "":
            out.append(line)
        elif new is not None:
            out.append(new if "=" in new else line.split("=", 1)[0] + "=" + new)
    return out


def main():
    args = gen_args()
    ani_path = os.path.join(args.out, "ani", "ui.ani")
    with open(ani_path, encoding="ascii") as f:
        base = split_ani(f.read())
    sizer = Sizer(args.out, read_sections(base))
    try:
        for name in LAYOUTS:
            path = os.path.join(args.out, "ini", name)
            with open(path, encoding="utf-8") as f:
                lines = f.read().split("\n")
            write_if_changed(path, "\n".join(rewrite(lines, sizer)).encode("utf-8"))
    except (OSError, ValueError, SizeError) as e:
        sys.stderr.write("sized frames: %s\n" % e)
        sys.exit(1)
    block = "".join("\n" + sizer.made[name] for name in sorted(sizer.made))
    write_if_changed(ani_path, (base + MARKER + "\n" + block).encode("ascii"))


if __name__ == "__main__":
    main()
