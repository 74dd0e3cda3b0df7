#!/usr/bin/env python3
"""Checks that the dialog layouts hold their texts on both screens: every
static text, button caption and check-box caption of "ini/gui_hd.ini"
(1024x768) and "ini/gui.ini" (480x320), in every language listed by
"ini/languagelst.ini", measured with the bundle's font as the game draws it
(the build's textwidth program), must fit its control: one line within the
width (a check box's caption starts at its left offset), or, for a text that
breaks into lines, its lines within the height; an edit's font must fit its
height. Any text that does not fit stops the bundle build with the screen,
the fragment file and the section. Runs after the layout files are joined.

What it models of the drawing: a control's font size is its "fontsize" key,
else the size of "ini/font.ini" (check boxes and edits too); a line is as
tall as its font size; a "\\n" in a language text starts a new line; a text
that breaks is cut at spaces (within a word only where one word is wider
than the control), Chinese text between any two characters."""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, language_files  # noqa: E402

SCREENS = (("gui_hd.ini", "1024x768"), ("gui.ini", "480x320"))
FACE = "fonts/simsun.ttc"
CHECK_BOX_OFFSET = 16  # the check box's own default left offset
FRAGMENT_MARK = re.compile(r"^; ---- (\S+)")


class FitError(Exception):
    pass


def read_layout(path):
    """Sections of a joined layout file: name -> (fragment, keys)."""
    sections = {}
    fragment = "?"
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            mark = FRAGMENT_MARK.match(line)
            if mark:
                fragment = mark.group(1)
                continue
            if not line or line[0] in ";/":
                continue
            if line.startswith("[") and "]" in line:
                current = {}
                sections[line[1:line.index("]")].lower()] = (fragment, current)
            elif "=" in line and current is not None:
                key, value = line.split("=", 1)
                current[key.strip().lower()] = re.split(r"[\t;]", value, maxsplit=1)[0].strip()
    return sections


def language_texts(app_dir):
    """(file name, {id: text}) for each listed language."""
    tables = []
    for name in language_files(app_dir):
        texts = {}
        with open(os.path.join(app_dir, "ini", name), encoding="utf-8-sig") as f:
            for line in f:
                line = line.rstrip("\r\n")
                if len(line) >= 9 and line[:9].strip().isdigit():
                    texts[int(line[:9])] = line[10:]
        tables.append((name, texts))
    return tables


def default_size(app_dir):
    with open(os.path.join(app_dir, "ini", "font.ini"), encoding="latin-1") as f:
        words = f.read().split()
    return int(words[1]) if len(words) > 1 and words[1].isdigit() else 12


def as_int(keys, key, default=0):
    try:
        return int(keys.get(key, ""))
    except ValueError:
        return default


class Measure:
    """Widths from the textwidth program, asked for all texts at once."""

    def __init__(self, tools_bin, face):
        self.program = os.path.join(tools_bin, "textwidth")
        self.face = face
        self.cache = {}

    def prime(self, pairs):
        todo = sorted({p for p in pairs if p not in self.cache})
        if not todo:
            return
        text = "".join("%d\t%s\n" % (size, s.replace("\n", " ")) for size, s in todo)
        done = subprocess.run([self.program, self.face], input=text.encode("utf-8"), stdout=subprocess.PIPE,
                              check=True)
        widths = done.stdout.decode("ascii").split()
        if len(widths) != len(todo):
            raise FitError("textwidth answered %d widths for %d texts" % (len(widths), len(todo)))
        for pair, width in zip(todo, widths):
            self.cache[pair] = int(width)

    def width(self, size, text):
        # wrap_pairs foresees most pieces; a word cut between its letters
        # goes on with pieces it cannot (its middle, then the next word after
        # it), which are measured when first asked for.
        if (size, text) not in self.cache:
            self.prime([(size, text)])
        return self.cache[(size, text)]


def is_wide(ch):
    return ord(ch) >= 0x2E80


def pieces(text):
    """Words with their following space, and single wide characters."""
    out = []
    for m in re.finditer(r"[\u2e80-\U0010ffff]|[^\s\u2e80-\U0010ffff]+\s*|\s+", text):
        out.append(m.group(0))
    return out


def wrap(measure, size, text, width):
    """Lines of a text cut to fit width (a word alone wider than width is
    cut between characters)."""
    lines = []
    for paragraph in text.split("\\n"):
        line = ""
        for piece in pieces(paragraph):
            if line and measure.width(size, (line + piece).rstrip()) > width:
                lines.append(line.rstrip())
                line = ""
            if not line and measure.width(size, piece.rstrip()) > width and not is_wide(piece[0]):
                for ch in piece:
                    if line and measure.width(size, line + ch) > width:
                        lines.append(line)
                        line = ""
                    line += ch
                continue
            line += piece
        lines.append(line.rstrip())
    return lines


def wrap_pairs(size, text):
    """Every text wrap may measure, to ask for all widths at once."""
    pairs = set()
    for paragraph in text.split("\\n"):
        parts = pieces(paragraph)
        for i in range(len(parts)):
            acc = ""
            for j in range(i, len(parts)):
                acc += parts[j]
                pairs.add((size, acc.rstrip()))
        for part in parts:
            for k in range(1, len(part) + 1):
                pairs.add((size, part[:k]))
    return pairs


def controls(sections, font_size):
    """(section, fragment, kind, size, keys) of every control that draws a
    caption or an edit's text."""
    for name, (fragment, keys) in sorted(sections.items()):
        if not re.match(r"^\d+-\d+$", name) or name.startswith("0-"):
            continue
        if "titletext" in keys or "coltitle" in keys:
            continue  # combo boxes and lists draw their texts in rows
        size = as_int(keys, "fontsize", font_size) or font_size
        check_box = "leftoffset" in keys or keys.get("ani", "").lower() == "check"
        edit = any(k in keys for k in ("pwd", "kbtype", "readonly", "fontname"))
        if edit:
            yield name, fragment, "edit", size, keys
        elif "text" in keys:
            yield name, fragment, "check box" if check_box else "text", size, keys


def check_screen(path, screen, tables, measure, font_size):
    sections = read_layout(path)
    found = list(controls(sections, font_size))
    pairs = set()
    for name, fragment, kind, size, keys in found:
        if kind == "edit":
            continue
        for _, texts in tables:
            text = texts.get(as_int(keys, "text", -1), "")
            pairs |= wrap_pairs(size, text) | {(size, text.replace("\\n", " "))}
    measure.prime(pairs)

    faults = []
    for name, fragment, kind, size, keys in found:
        w, h = as_int(keys, "w"), as_int(keys, "h")
        where = "%s (%s): %s [%s]" % (os.path.basename(path), screen, fragment, name)
        if kind == "edit":
            if size > h:
                faults.append("%s: the edit's font of %d px is taller than the edit (%d)" % (where, size, h))
            continue
        offset = 0
        if kind == "check box":
            offset = as_int(keys, "leftoffset", CHECK_BOX_OFFSET) or CHECK_BOX_OFFSET
        room = w - offset
        multi = as_int(keys, "break" if kind == "text" else "multi") == 1
        for language, texts in tables:
            text = texts.get(as_int(keys, "text", -1), "")
            if not text:
                continue
            if multi:
                lines = wrap(measure, size, text, room)
                if len(lines) * size > h:
                    faults.append('%s: "%s" (%s) takes %d lines of %d px; the control is %d high'
                                  % (where, text, language, len(lines), size, h))
                continue
            width = measure.width(size, text.replace("\\n", " "))
            if width > room or size > h:
                faults.append('%s: "%s" (%s) is %d x %d px at size %d; the %s holds %d x %d'
                              % (where, text, language, width, size, size, kind, room, h))
    return faults


def main():
    args = gen_args()
    try:
        tables = language_texts(args.out)
        font_size = default_size(args.out)
        measure = Measure(args.tools_bin, os.path.join(args.out, FACE))
        faults = []
        for name, screen in SCREENS:
            faults += check_screen(os.path.join(args.out, "ini", name), screen, tables, measure, font_size)
    except (FitError, OSError, ValueError, subprocess.CalledProcessError) as e:
        sys.stderr.write("text fit: %s\n" % e)
        sys.exit(1)
    if faults:
        sys.stderr.write("text fit: texts that do not fit their controls:\n")
        for fault in faults:
            sys.stderr.write("  %s\n" % fault)
        sys.exit(1)


if __name__ == "__main__":
    main()
