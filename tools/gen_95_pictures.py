#!/usr/bin/env python3
"""Checks the bundle's pictures as a player meets them, after every other
step has drawn them:
  - no picture that the two joined layouts ("ini/gui_hd.ini", "ini/gui.ini")
    name (any key ending in "ani": "Ani", "layerani", "editBgAni", ...) has
    a frame that is one flat colour: a plain block where a picture belongs;
  - within each set of SETS below, the pictures that one screen shows side
    by side (a chooser's kinds, a list's icons), no two are the same and
    none is one flat colour, so that every thing the screen lists shows a
    picture of its own.
Any fault stops the bundle build with a line naming the picture and where it
is shown. Pictures are compared by their outlines (where the brightness
steps between neighbouring pixels), so that one drawing in other colours
counts as the same picture; lines thinner than RULE pixels, and frames that
draw nothing, may be one colour; pictures the packages serve are passed
over. A set whose index (the sprite atlas list or its atlas, the
sprite catalogue or its sprite, an animation file) is not in the bundle is
passed over, so the step runs on partial bundles; a set whose index is there
but lacks a picture the set names is a fault. Reads and writes nothing else."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5art import read_png  # noqa: E402
from k5tools import gen_args, ini_sections  # noqa: E402

LAYOUTS = ("gui_hd.ini", "gui.ini")

# (what the screen shows, where the pictures come from, the frames shown
# side by side[, the share of two outlines alike that makes them one
# drawing, SAME_OUTLINE when not given]). A source is ("atlas", id) of
# "ini/spriteatlas.ini", ("sprite", id) of "ini/sprite_res.ini", ("sheet",
# file, columns, rows) of a picture cut into equal cells by the program,
# ("ani", file, sections) whose first frames are the pictures, or
# ("control", section) the frames of the picture the tablet's layout names
# for that control, as drawn.
SETS = [
    ("the build chooser's building kinds", ("atlas", 47), range(1, 13)),
    ("the manor plots' buildings", ("sheet", "data/manor/slots.png", 5, 4), range(5, 17)),
    ("the nation's building list", ("sprite", 34), range(1, 16)),
    ("the bag's item icons", ("sprite", 4), range(0, 16)),
    ("the manor panels' resource icons", ("ani", "ani/ui_city.ani", ["res0", "res1", "res2", "res3", "res4"]), None),
    ("the nations' arms", ("atlas", 5), range(0, 8)),
    ("the corps' sciences", ("sprite", 30), range(1, 8)),
    ("the battlefield's buildings", ("atlas", 50), [0, 2, 4, 6]),
    ("the battlefield's wall", ("atlas", 49), [0]),
    ("the task targets' pictures", ("sprite", 28), [7, 12, 30]),
    # An entry's frames share their whole border: a disabled button, the
    # same plate greyed, is alike in four fifths of its outline.
    ("the server list: an entry with a server and an empty one", ("control", "259-1030"), [0, 2], 0.8),
]


class PictureError(Exception):
    pass


class Pictures:
    """Decoded picture files of the bundle, each read once."""

    def __init__(self, out):
        self.out = out
        self.files = {}

    def cell(self, rel, x, y, w, h):
        """The RGBA bytes of a rectangle of a bundle picture, row by row."""
        if rel not in self.files:
            path = os.path.join(self.out, rel)
            if not os.path.isfile(path):
                raise PictureError("%s is missing" % rel)
            try:
                with open(path, "rb") as f:
                    self.files[rel] = read_png(f.read())
            except ValueError as e:
                raise PictureError("%s cannot be read: %s" % (rel, e))
        width, height, rows = self.files[rel]
        if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > width or y + h > height:
            raise PictureError("%s has no cell %d,%d %dx%d (it is %dx%d)" % (rel, x, y, w, h, width, height))
        return b"".join(bytes(rows[y + k][x * 4:(x + w) * 4]) for k in range(h))


# A picture thinner than this either way is a rule or an edge, which may
# well be one colour.
RULE = 6


def is_flat(rgba):
    return rgba == rgba[:4] * (len(rgba) // 4)


# Two pictures whose outlines (where the brightness steps between
# neighbours) are this much alike are one drawing, whatever its colours.
SAME_OUTLINE = 0.85
STEP = 40  # a brightness step that makes an outline, of 255


def outline(rgba, w, h):
    """The pixels where the brightness (over black, by the alpha) steps to
    the right or downwards neighbour."""
    lum = [(rgba[i] * 3 + rgba[i + 1] * 6 + rgba[i + 2]) * rgba[i + 3] // 2550 for i in range(0, len(rgba), 4)]
    marks = set()
    for y in range(h - 1):
        row = y * w
        for x in range(w - 1):
            a = lum[row + x]
            if abs(a - lum[row + x + 1]) > STEP or abs(a - lum[row + w + x]) > STEP:
                marks.add(row + x)
    return marks


def alike(a, b, share):
    return len(a & b) >= share * max(1, len(a | b))


def is_block(frame, rgba):
    """A frame of one flat, visible colour that is no rule (a frame that
    draws nothing lets what lies under it show, as a check box's unchosen
    state may)."""
    return min(frame[3], frame[4]) >= RULE and rgba[3] != 0 and is_flat(rgba)


def ani_sections(out, rel):
    """Sections of an animation file: name -> list of (file, x, y, w, h or
    None for the whole picture)."""
    sections = {}
    for name, keys in ini_sections(os.path.join(out, rel)).items():
        frames = []
        for k in range(int(keys.get("FrameAmount", "0") or 0)):
            parts = [p.strip() for p in keys.get("Frame%d" % k, "").split(",")]
            if len(parts) >= 5:
                frames.append((parts[0], int(parts[1]), int(parts[2]), int(parts[3]), int(parts[4])))
            elif parts and parts[0]:
                frames.append((parts[0], 0, 0, None, None))
        sections[name] = frames
    return sections


def all_ani_sections(out):
    """The sections of every animation file of the bundle (the first file,
    by name, that holds a section gives it)."""
    sections = {}
    ani_dir = os.path.join(out, "ani")
    if os.path.isdir(ani_dir):
        for name in sorted(os.listdir(ani_dir)):
            if name.endswith(".ani"):
                for section, frames in ani_sections(out, "ani/" + name).items():
                    sections.setdefault(section, frames)
    return sections


def frame_bytes(pictures, frame):
    rel, x, y, w, h = frame
    return pictures.cell(rel, x, y, w, h)


def sized(pictures, frame):
    """The frame with its size filled in when it is a whole picture."""
    rel, x, y, w, h = frame
    if w is None:
        pictures.cell(rel, 0, 0, 1, 1)  # reads it
        w, h = pictures.files[rel][0], pictures.files[rel][1]
    return (rel, x, y, w, h)


def grid_frames(rel, cell_w, cell_h, columns, count):
    return [(rel, (f % columns) * cell_w, (f // columns) * cell_h, cell_w, cell_h) for f in range(count)]


def catalogue_entry(out, ini_name, section):
    """A section's keys of one of the bundle's picture catalogues, or None
    when the catalogue or the section is not there."""
    path = os.path.join(out, "ini", ini_name)
    if not os.path.isfile(path):
        return None
    return ini_sections(path).get(section)


def set_frames(out, pictures, source):
    """The frames of a set's source in order, or None when its index file is
    not in the bundle."""
    kind = source[0]
    if kind == "atlas":
        keys = catalogue_entry(out, "spriteatlas.ini", "%05d" % source[1])
        if keys is None:
            return None
        rel, w, h = keys.get("srcfile", ""), int(keys.get("framewidth", 0)), int(keys.get("frameheight", 0))
        pictures.cell(rel, 0, 0, 1, 1)
        width = pictures.files[rel][0]
        return grid_frames(rel, w, h, max(1, width // max(1, w)), int(keys.get("framecount", 0)))
    if kind == "sprite":
        keys = catalogue_entry(out, "sprite_res.ini", "%04d" % source[1])
        if keys is None:
            return None
        if "file" not in keys:
            raise PictureError("sprite %d is not a picture of the catalogue" % source[1])
        rel, rows, columns = keys["file"], int(keys.get("row", 1)), int(keys.get("col", 1))
        pictures.cell(rel, 0, 0, 1, 1)
        width, height = pictures.files[rel][0], pictures.files[rel][1]
        return grid_frames(rel, width // columns, height // rows, columns, int(keys.get("frames", rows * columns)))
    if kind == "sheet":
        rel, columns, rows = source[1], source[2], source[3]
        if not os.path.isfile(os.path.join(out, rel)):
            return None
        pictures.cell(rel, 0, 0, 1, 1)
        width, height = pictures.files[rel][0], pictures.files[rel][1]
        return grid_frames(rel, width // columns, height // rows, columns, rows * columns)
    if kind == "control":
        path = os.path.join(out, "ini", LAYOUTS[0])
        keys = ini_sections(path).get(source[1]) if os.path.isfile(path) else None
        if keys is None:
            return None
        name = keys.get("Ani") or keys.get("layerani")
        frames = all_ani_sections(out).get(name) if name else None
        if not frames:
            raise PictureError("[%s] names no picture of the animation files" % source[1])
        return [sized(pictures, frame) for frame in frames]
    rel, names = source[1], source[2]
    if not os.path.isfile(os.path.join(out, rel)):
        return None
    sections = ani_sections(out, rel)
    frames = []
    for name in names:
        if not sections.get(name):
            raise PictureError("%s has no picture [%s]" % (rel, name))
        frames.append(sized(pictures, sections[name][0]))
    return frames


def check_sets(out, pictures, sets):
    faults = []
    for what, source, shown, *share in sets:
        share = share[0] if share else SAME_OUTLINE
        try:
            frames = set_frames(out, pictures, source)
            if frames is None:
                continue
            numbers = list(shown) if shown is not None else list(range(len(frames)))
            seen = []
            for n in numbers:
                if n >= len(frames):
                    raise PictureError("frame %d is past the %d the source holds" % (n, len(frames)))
                frame = frames[n]
                rgba = frame_bytes(pictures, frame)
                if is_flat(rgba):
                    faults.append("%s: picture %d is one flat colour" % (what, n))
                    continue
                marks = outline(rgba, frame[3], frame[4])
                twin = next((m for m, other, other_marks in seen
                             if other == rgba or alike(marks, other_marks, share)), None)
                if twin is not None:
                    faults.append("%s: pictures %d and %d are one drawing" % (what, twin, n))
                seen.append((n, rgba, marks))
        except PictureError as e:
            faults.append("%s: %s" % (what, e))
    return faults


def check_layouts(out, pictures):
    """Every frame of every picture a layout names, not one flat colour."""
    sections = all_ani_sections(out)
    faults, done = [], set()
    for layout in LAYOUTS:
        path = os.path.join(out, "ini", layout)
        if not os.path.isfile(path):
            continue
        for control, keys in ini_sections(path).items():
            for key, value in sorted(keys.items()):
                if not key.lower().endswith("ani") or not value or value in done:
                    continue
                done.add(value)
                for k, frame in enumerate(sections.get(value, [])):
                    # Pictures the packages serve are not loose files here.
                    if not os.path.isfile(os.path.join(out, frame[0])):
                        continue
                    try:
                        frame = sized(pictures, frame)
                        if is_block(frame, frame_bytes(pictures, frame)):
                            faults.append("%s [%s] %s=%s: frame %d is one flat colour" %
                                          (layout, control, key, value, k))
                    except PictureError as e:
                        faults.append("%s [%s] %s=%s: %s" % (layout, control, key, value, e))
    return faults


def main():
    args = gen_args()
    pictures = Pictures(args.out)
    faults = check_sets(args.out, pictures, SETS) + check_layouts(args.out, pictures)
    if faults:
        sys.exit("gen_95_pictures: " + "\ngen_95_pictures: ".join(faults))


if __name__ == "__main__":
    main()
