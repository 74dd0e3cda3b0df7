#!/usr/bin/env python3
"""Joins the dialog layout fragments (assets/layout/<area>/<file>.ini, one per
dialog, written for the 1024x768 screen) into the two layout files the game
reads: "ini/gui_hd.ini" as written and "ini/gui.ini" scaled to 480x320.

Every fragment is checked first, since the game's reader forgives silently:
no section twice (a repeated one replaces the first), no indented line (it is
ignored), no key before the first section, only known keys, integers where
integers belong, colours as 0x and hexadecimal digits, every image a section
of "ani/ui.ani" and every text id present in each language file listed by
"ini/languagelst.ini", and every place, size, count and offset inside the
range the game's reader accepts (the reader logs and clamps what lies
outside). Nor is a control drawn as a blank button: one on a button's plain
face (a picture "ani/ui.ani" marks ";face") needs a text or a picture of its
own, unless the comment above its section says the dialog gives it its
caption. Any fault stops the bundle build with the file and line.
Deterministic."""
import glob
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, language_files, write_if_changed  # noqa: E402

HD_SIZE = (1024, 768)
SMALL_SIZE = (480, 320)

INTEGER_KEYS = {
    "layertype", "x", "y", "w", "h", "anistretch", "drag", "transparent", "veralign", "heralign", "break",
    "notifywnd", "fontsize", "maxvalue", "initvalue", "slidersize", "multi", "leftoffset", "rangemin", "rangemax",
    "bordersize", "readonly", "pwd", "maxlen", "kbtype", "minval", "maxval", "itemheight", "dropbtnwidth",
    "itemdlgbordersize", "titleheight", "okbtnheight", "btntype", "clickandconfirm", "colamount",
    "listctrllineheight", "itemsel",
}
NUMBER_LIST_KEYS = {"colwidth", "valuever", "valueher", "titlever", "titleher"}
COLOUR_KEYS = {"fontcolor", "selbgcolor", "editcolor", "itemcolor", "itemselcolor", "titlecolor",
               "listctrlfontcolor", "listctrlselfontcolor"}
COLOUR_LIST_KEYS = {"valuecolor", "valueselcolor"}
IMAGE_KEYS = {"ani", "layerani", "ani1", "sliderbgani", "editbgani", "checkboxani", "delitembtnani",
              "cancelbtnani", "okbtnani", "itembgani", "itemselani", "itemdlgani", "dropdownani", "itemheadani",
              "itemfloodani", "contentani", "titleani", "listctrlselbkimg", "herani", "verani"}
TEXT_KEYS = {"text", "titletext"}
TEXT_LIST_KEYS = {"coltitle"}
FREE_KEYS = {"fontname", "dropbtntext"}
KNOWN_KEYS = (INTEGER_KEYS | NUMBER_LIST_KEYS | COLOUR_KEYS | COLOUR_LIST_KEYS | IMAGE_KEYS | TEXT_KEYS |
              TEXT_LIST_KEYS | FREE_KEYS)

# The ranges the game's reader keeps places, sizes, counts and offsets in,
# for the screen the fragments are written for: nothing beyond the screen on
# its axis, nothing negative, no more columns than a list value describes.
X_KEYS = {"x", "w", "dropbtnwidth", "leftoffset", "slidersize"}
Y_KEYS = {"y", "h", "fontsize", "titleheight", "okbtnheight", "itemheight", "listctrllineheight"}
RANGES = dict({k: (0, HD_SIZE[0]) for k in X_KEYS}, **{k: (0, HD_SIZE[1]) for k in Y_KEYS})
RANGES.update({"bordersize": (0, HD_SIZE[1] // 2), "itemdlgbordersize": (0, HD_SIZE[1] // 2), "colamount": (0, 255)})
LIST_RANGES = {"colwidth": (0, HD_SIZE[0])}

# How the small screen's file is derived: keys scaled across, down, and
# sizes of text and rows with a floor that keeps them legible. A table's
# cell draws its text in the interface font (14 px, ini/font.ini) on a
# frame with a 3 px rim above and below, and sets the line 2 px above the
# middle of the cell; its letters reach from 3 px to 17 px below the line's
# top ("L" to the tail of "y"), so a row of 22 px holds them between the
# rims, where the scaled 17 px rows put the rims on the letters.
SCALE_X = {"x", "w", "dropbtnwidth", "leftoffset"}
SCALE_Y = {"y", "h", "titleheight", "okbtnheight"}
SCALE_LIST_X = {"colwidth"}
FLOORED_Y = {"fontsize": 10, "listctrllineheight": 22, "itemheight": 16}
# A control that draws one line of text on a frame picture stretched to it
# (a button's caption, whose letters the toolkit centres on it; a combo
# box's choice in its field) keeps the letters between the frame's rims
# above and below: on the small screen it is as tall as its text's size and
# the rims (but their innermost pixel, the face's edge), where the scaled
# height (10 px for a 23 px button) puts the rims on the letters. It grows
# about its middle, off its neighbours and within its dialog, as far as the
# room there allows. A plain label (text on no picture) grows the same way
# to hold its line's letters, which reach no further than its text's size,
# and the outline drawn a pixel above and below them, where the scaled
# height (8 px for an 18 px label) cuts the outline or the letters.
COMBO_EDGE = 2  # a combo box's border round its field, unless it says
OUTLINE = 1  # the outline round a text's letters

# What the comment above a button's section says when the dialog gives the
# button its caption (a name the server sends, a text chosen by state).
CAPTION_BY_DIALOG = "caption set by the dialog"

SECTION_NAME = re.compile(r"^(0-\d+|\d+-\d+|combobox|listslider)$")
INTEGER = re.compile(r"^-?\d+$")
NUMBER_LIST = re.compile(r"^-?\d+(,\s*-?\d+)*$")
COLOUR = re.compile(r"^0[xX][0-9a-fA-F]+$")


class LayoutError(Exception):
    pass


def reader_value(line):
    """The key and value the game's reader takes from a key line."""
    eq = line.index("=")
    key = line[:eq].rstrip(" \t").lower()
    value = line[eq + 1:].lstrip(" \t")
    value = re.split(r"[\t\r\n;]", value, maxsplit=1)[0]
    return key, value


def ani_sections(app_dir):
    """The sections of "ani/ui.ani", each with the rims above and below of
    the frame it draws (from its ";nine=LEFT,TOP,RIGHT,BOTTOM" line), or
    None for a picture that draws no frame; and the set of those that are
    a button's plain face (a ";face" line)."""
    path = os.path.join(app_dir, "ani", "ui.ani")
    names = {}
    faces = set()
    name = None
    with open(path, encoding="latin-1") as f:
        for line in f:
            m = re.match(r"^\[([^\]]+)\]", line)
            if m:
                name = m.group(1).lower()
                names[name] = None
                continue
            m = re.match(r"^;nine=(\d+),(\d+),(\d+),(\d+)\s*$", line)
            if m and name:
                names[name] = (int(m.group(2)), int(m.group(4)))
            if line.strip() == ";face" and name:
                faces.add(name)
    return names, faces


def default_font_size(app_dir):
    """The text size of a window whose layout names none ("ini/font.ini")."""
    with open(os.path.join(app_dir, "ini", "font.ini"), encoding="latin-1") as f:
        words = f.read().split()
    return int(words[1]) if len(words) > 1 and words[1].isdigit() else 12


def language_ids(app_dir):
    """The ids every listed language file has."""
    try:
        files = language_files(app_dir)
    except ValueError as e:
        raise LayoutError(str(e)) from e
    common = None
    for name in files:
        ids = set()
        with open(os.path.join(app_dir, "ini", name), encoding="utf-8-sig") as f:
            for line in f:
                line = line.rstrip("\r\n")
                if len(line) >= 9 and line[:9].strip().isdigit():
                    ids.add(int(line[:9]))
        common = ids if common is None else common & ids
    return common


def check_value(key, value, images, texts):
    bare = value.rstrip(" ")
    if key in INTEGER_KEYS and not INTEGER.match(bare):
        return "%s wants an integer, not %r" % (key, value)
    if key in NUMBER_LIST_KEYS and not NUMBER_LIST.match(bare):
        return "%s wants numbers split by commas, not %r" % (key, value)
    if key in RANGES or key in LIST_RANGES:
        low, high = RANGES.get(key) or LIST_RANGES[key]
        numbers = [int(v) for v in bare.split(",")]
        if any(n < low or n > high for n in numbers):
            return "%s=%s is outside %d..%d" % (key, bare, low, high)
    if key in COLOUR_KEYS and not COLOUR.match(bare):
        return "%s wants a colour 0xRRGGBB, not %r" % (key, value)
    if key in COLOUR_LIST_KEYS and not all(COLOUR.match(v.strip()) for v in bare.split(",")):
        return "%s wants colours split by commas, not %r" % (key, value)
    if key in IMAGE_KEYS and bare.lower() not in images:
        return "image %r of %s is no section of ani/ui.ani" % (bare, key)
    ids = []
    if key in TEXT_KEYS:
        ids = [bare]
    elif key in TEXT_LIST_KEYS:
        ids = [v.strip() for v in bare.split(",")]
    for text_id in ids:
        if not INTEGER.match(text_id):
            return "%s wants language text ids, not %r" % (key, value)
        if int(text_id) not in texts:
            return "language text %s of %s is missing from a language file" % (text_id, key)
    return None


def says_nothing(name, keys, faces, note):
    """A fault when the control of the section is drawn as a blank button:
    on a button's plain face, with neither a text nor a picture of its own
    (the "Ani1" it swaps in counts), unless the comment above the section
    says the dialog gives it its caption."""
    if name.startswith("0-") or keys.get("ani", "").lower() not in faces:
        return None
    if keys.get("text") or (keys.get("ani1") and keys["ani1"].lower() not in faces):
        return None
    if CAPTION_BY_DIALOG in note:
        return None
    return ("[%s] is drawn as a blank button: give it a text or a picture of its own (or say \"%s\" in "
            "the comment above it, with where from)" % (name, CAPTION_BY_DIALOG))


def read_fragment(path, images, texts, seen, faces=frozenset()):
    """The fragment's lines, checked; seen maps each section to where it
    first appeared."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    section = None
    keys = set()
    values = {}
    note = ""  # the comment lines right above the line read
    opened = None  # where the section read began, and the comment above it
    for number, raw in enumerate(lines + [""], 1):
        where = "%s:%d" % (path, number)
        line = raw.rstrip("\r")
        starts = line.startswith("[") and "]" in line
        if (starts or number > len(lines)) and section is not None:
            problem = says_nothing(section, values, faces, opened[1])
            if problem:
                raise LayoutError("%s: %s" % (opened[0], problem))
        if not line.strip():
            note = ""
            continue
        if line[0] in " \t":
            raise LayoutError("%s: indented line; the reader ignores it" % where)
        if line[0] in ";/":
            note += line + "\n"
            continue
        if starts:
            name = line[1:line.index("]")].lower()
            if not SECTION_NAME.match(name):
                raise LayoutError("%s: section [%s] is neither 0-<dialog> nor <dialog>-<control>" % (where, name))
            if name in seen:
                raise LayoutError("%s: section [%s] again (first at %s); the reader keeps only the last"
                                  % (where, name, seen[name]))
            seen[name] = where
            section = name
            keys = set()
            values = {}
            opened = (where, note)
            note = ""
            continue
        note = ""
        if "=" not in line:
            raise LayoutError("%s: neither a section, a key nor a comment" % where)
        if section is None:
            raise LayoutError("%s: key before the first section" % where)
        key, value = reader_value(line)
        if key not in KNOWN_KEYS:
            raise LayoutError("%s: unknown key %r" % (where, key))
        if key in keys:
            raise LayoutError("%s: key %s twice in [%s]" % (where, key, section))
        keys.add(key)
        values[key] = value.rstrip(" ")
        problem = check_value(key, value, images, texts) if value else None
        if problem:
            raise LayoutError("%s: %s" % (where, problem))
    return [line.rstrip("\r") for line in lines]


def scaled_line(line, sx, sy):
    """A key line with its numbers scaled for the small screen."""
    if not line or line[0] in ";/[" or "=" not in line:
        return line
    key, value = reader_value(line)
    bare = value.strip()
    eq = line.index("=")
    head = line[:eq + 1]
    if key in SCALE_X and INTEGER.match(bare):
        return head + str(int(round(int(bare) * sx)))
    if key in SCALE_Y and INTEGER.match(bare):
        return head + str(int(round(int(bare) * sy)))
    if key in FLOORED_Y and INTEGER.match(bare):
        return head + str(max(FLOORED_Y[key], int(round(int(bare) * sy))))
    if key in SCALE_LIST_X and NUMBER_LIST.match(bare):
        return head + ",".join(str(int(round(int(v) * sx))) for v in bare.split(","))
    return line


def section_keys(lines):
    """name -> (keys, {key: line index}) of the sections of a fragment."""
    sections = {}
    current = None
    for index, line in enumerate(lines):
        if line.startswith("[") and "]" in line:
            current = sections.setdefault(line[1:line.index("]")].lower(), ({}, {}))
        elif current is not None and line and line[0] not in ";/" and "=" in line:
            key, value = reader_value(line)
            current[0][key] = value.strip()
            current[1][key] = index
    return sections


def text_room(keys, frames, font_size):
    """The height a control needs on the small screen to hold its line of
    text between the rims of the frame it stretches, or a plain label its
    line and the outline round it, and whether it is such a label: None for
    one that draws no such text."""
    def rims(picture):
        return frames.get(picture.strip().lower()) if picture else None
    size = int(keys["fontsize"]) if INTEGER.match(keys.get("fontsize", "")) else font_size
    if keys.get("multi") == "1":
        return None
    field = rims(keys.get("editbgani"))
    if field:
        edge = int(keys["bordersize"]) if INTEGER.match(keys.get("bordersize", "")) else COMBO_EDGE
        return size + max(0, field[0] - 1) + max(0, field[1] - 1) + 2 * edge, False
    frame = rims(keys.get("ani")) if keys.get("anistretch") == "1" else None
    if frame and ("text" in keys or "fontsize" in keys):
        return size + max(0, frame[0] - 1) + max(0, frame[1] - 1), False
    label = "text" in keys or "fontsize" in keys or "fontcolor" in keys
    if label and "ani" not in keys and keys.get("break") != "1":
        return size + 2 * OUTLINE, True
    return None


def box_of(keys):
    """A control's (left, top, right, bottom) in its dialog, or None."""
    if not all(INTEGER.match(keys.get(k, "")) for k in ("w", "h")):
        return None
    x, y = (int(keys[k]) if INTEGER.match(keys.get(k, "")) else 0 for k in ("x", "y"))
    return (x, y, x + int(keys["w"]), y + int(keys["h"]))


def overlap(a, b):
    """The area two boxes share."""
    return max(0, min(a[2], b[2]) - max(a[0], b[0])) * max(0, min(a[3], b[3]) - max(a[1], b[1]))


def holds(outer, inner):
    """True when the box outer holds the whole box inner."""
    return outer[0] <= inner[0] and outer[1] <= inner[1] and outer[2] >= inner[2] and outer[3] >= inner[3]


def place_grown(name, keys, need, sections, grounds_only=False):
    """The box (top, height) of a control grown towards need pixels: about
    its middle, moved up or down as little as keeps it off the other
    controls of its dialog it did not already lie on (a ground it lies on,
    a neighbour beside it; with grounds_only, only a ground holding it
    whole), within the dialog and still covering where it was; as tall as
    that room allows."""
    dialog = name.partition("-")[0]
    old = box_of(keys)
    y, h = old[1], old[3] - old[1]
    others = []
    for other, (other_keys, _) in sections.items():
        box = box_of(other_keys) if other.partition("-")[0] == dialog and other != name else None
        if not box or box[2] <= box[0] or box[3] <= box[1]:
            continue
        if not (holds(box, old) if grounds_only else overlap(box, old)):
            others.append(box)
    room = sections.get("0-" + dialog, ({}, {}))[0].get("h", "")
    for tall in range(need, h, -1):
        middle = y - (tall - h) // 2
        high = min(y, int(room) - tall) if INTEGER.match(room) else y
        for top in sorted(range(max(0, y + h - tall), high + 1), key=lambda t: abs(t - middle)):
            if not any(overlap((old[0], top, old[2], top + tall), box) for box in others):
                return top, tall
    return y, h


def small_lines(lines, sx, sy, frames, font_size):
    """A fragment's lines for the small screen: scaled, and each control
    that draws a line of text, on a frame or plain, tall enough to hold
    it."""
    out = [scaled_line(line, sx, sy) for line in lines]
    sections = section_keys(out)
    for name, (keys, where) in sections.items():
        if name.startswith("0-") or not INTEGER.match(keys.get("h", "")):
            continue
        room = text_room(keys, frames, font_size)
        h = int(keys["h"])
        if room is None or h >= room[0]:
            continue
        # A label's letters run onto whatever it grows over, but a ground.
        y, tall = place_grown(name, keys, room[0], sections, grounds_only=room[1])
        keys["y"], keys["h"] = str(y), str(tall)  # where the next ones keep off
        out[where["h"]] = out[where["h"]][:out[where["h"]].index("=") + 1] + str(tall)
        if "y" in where:
            out[where["y"]] = out[where["y"]][:out[where["y"]].index("=") + 1] + str(y)
    return out


def main():
    args = gen_args()
    fragments = sorted(glob.glob(os.path.join(args.assets, "layout", "**", "*.ini"), recursive=True))
    try:
        frames, faces = ani_sections(args.out)
        images = set(frames)
        font_size = default_font_size(args.out)
        texts = language_ids(args.out)
        seen = {}
        joined = []
        for path in fragments:
            joined.append((os.path.relpath(path, args.assets), read_fragment(path, images, texts, seen, faces)))
    except (LayoutError, OSError) as e:
        sys.stderr.write("layout: %s\n" % e)
        sys.exit(1)

    sx = SMALL_SIZE[0] / HD_SIZE[0]
    sy = SMALL_SIZE[1] / HD_SIZE[1]
    for name, size, transform in (("gui_hd.ini", HD_SIZE, lambda ls: ls),
                                  ("gui.ini", SMALL_SIZE, lambda ls: small_lines(ls, sx, sy, frames, font_size))):
        out = ["; Dialog layouts for the %dx%d screen, joined from assets/layout/ by tools/gen_60_layout.py."
               % size]
        for rel, lines in joined:
            out.append("")
            out.append("; ---- %s" % rel.replace(os.sep, "/"))
            out.extend(transform([line for line in lines if line.strip()]))
        write_if_changed(os.path.join(args.out, "ini", name), ("\n".join(out) + "\n").encode("utf-8"))

    # The bundle holds the joined files only.
    shutil.rmtree(os.path.join(args.out, "layout"), ignore_errors=True)


if __name__ == "__main__":
    main()
