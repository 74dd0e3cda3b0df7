#!/usr/bin/env python3
"""Checks the language files before anything is built from them, and stops
the bundle build with the file and line of each fault.

Each file listed by "ini/languagelst.ini" must give every text id once: a
second line with the same id (a merge that kept both sides) is refused, since
the game would silently take one of them. Every text id the client's code
uses must be in each of the files, so no text is missing in one language:
the ids passed as numbers to the text lookups (HudText, LangText,
get_SysResStringByID), the three-part keys of GetIniString (a x 1,000,000 +
b x 100 + c), and the constants named for a text (kText..., k...Text...,
k...Marker...) of a text id's size, except those ending in "Base", which
are only added to.
The code is the src/ folder beside the assets folder. Deterministic."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, language_files  # noqa: E402

LOOKUP = re.compile(r"\b(?:HudText|LangText|get_SysResStringByID)\(\s*(\d+)\s*\)")
INI_KEY = re.compile(r"\bGetIniString\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\)")
CONSTANT = re.compile(r"\b(?:constexpr|const)\s+(?:static\s+)?int\s+(k\w*)\s*=\s*(\d+)\s*;")
ARRAY = re.compile(r"\b(?:constexpr|const)\s+(?:static\s+)?int\s+(k\w*)\s*\[[^\]]*\]\s*=\s*\{([\d,\s]*)\}")
TEXT_NAME = re.compile(r"^k(?:Text\w*|\w*Text\w*|\w*Marker\w*)$")


# Text ids have eight digits; smaller constants of those names are sizes and
# places.
MIN_TEXT_ID = 1000000


class LangError(Exception):
    pass


def read_language(path):
    """The file's ids, each with its line; an id given twice is an error."""
    ids = {}
    with open(path, encoding="utf-8-sig") as f:
        for number, line in enumerate(f, 1):
            head = line[:9].strip()
            if len(line.rstrip("\r\n")) < 9 or not head.isdigit():
                continue
            text_id = int(head)
            if text_id in ids:
                raise LangError("%s:%d: text id %d again (first at line %d); the game keeps only one"
                                % (path, number, text_id, ids[text_id]))
            ids[text_id] = number
    return ids


def used_ids(src_dir):
    """(id, where, what) for every text id the code names."""
    found = []
    for dirpath, dirnames, filenames in os.walk(src_dir):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    code = line.split("//", 1)[0]
                    where = "%s:%d" % (os.path.relpath(path, os.path.dirname(src_dir)), number)
                    for m in LOOKUP.finditer(code):
                        found.append((int(m.group(1)), where, m.group(0)))
                    for m in INI_KEY.finditer(code):
                        a, b, c = (int(g) for g in m.groups())
                        found.append((a * 1000000 + b * 100 + c, where, m.group(0)))
                    named = [(m.group(1), [m.group(2)]) for m in CONSTANT.finditer(code)]
                    named += [(m.group(1), m.group(2).split(",")) for m in ARRAY.finditer(code)]
                    for name, values in named:
                        if not TEXT_NAME.match(name) or name.endswith("Base"):
                            continue
                        for value in values:
                            if value.strip() and int(value) >= MIN_TEXT_ID:
                                found.append((int(value), where, name))
    return found


def check(app_dir, src_dir):
    files = language_files(app_dir)
    tables = {name: read_language(os.path.join(app_dir, "ini", name)) for name in files}
    missing = []
    for text_id, where, what in used_ids(src_dir):
        absent = [name for name in files if text_id not in tables[name]]
        if absent:
            missing.append("%s: text id %d (%s) is missing from %s" % (where, text_id, what, ", ".join(absent)))
    if missing:
        raise LangError("\n".join(missing))


def main():
    args = gen_args()
    src_dir = os.path.join(os.path.dirname(os.path.abspath(args.assets)), "src")
    try:
        check(args.out, src_dir)
    except (LangError, OSError, ValueError) as e:
        sys.stderr.write("language: %s\n" % e)
        sys.exit(1)


if __name__ == "__main__":
    main()
