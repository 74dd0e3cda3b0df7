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
No text the player reads is written in the code: a string literal of the
code that holds a character beyond ASCII, typed or written as an escape
("\xE4\xBA\xBA", "\u4eba"), is refused unless a comment on its line, or on
the line above, says "not a language text" and why (a byte-order mark, a
log's marks, the server's own words it is compared with).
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


def source_files(src_dir):
    """(name as the faults give it, text) of each C++ file of the code, in a
    fixed order."""
    for dirpath, dirnames, filenames in os.walk(src_dir):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield os.path.relpath(path, os.path.dirname(src_dir)), f.read()


def used_ids(src_dir):
    """(id, where, what) for every text id the code names."""
    found = []
    for source, text in source_files(src_dir):
        for number, line in enumerate(text.splitlines(), 1):
            code = line.split("//", 1)[0]
            where = "%s:%d" % (source, number)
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


LITERAL_MARK = "not a language text"


def escape_value(body, i):
    """(value, length) of the escape starting at body[i] == "\\"."""
    kind = body[i + 1] if i + 1 < len(body) else ""
    if kind == "x":
        m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
        return (int(m.group(0), 16), 2 + len(m.group(0))) if m else (0, 2)
    if kind in "uU":
        size = 4 if kind == "u" else 8
        digits = body[i + 2:i + 2 + size]
        return (int(digits, 16), 2 + size) if re.fullmatch(r"[0-9A-Fa-f]+", digits or "-") else (0, 2)
    m = re.match(r"[0-7]{1,3}", body[i + 1:])
    if m:
        return int(m.group(0), 8), 1 + len(m.group(0))
    return 0, 2


def beyond_ascii(body, raw):
    """True when the literal's text holds a character or escape beyond ASCII."""
    i = 0
    while i < len(body):
        c = body[i]
        if ord(c) > 0x7F:
            return True
        if c == "\\" and not raw:
            value, length = escape_value(body, i)
            if value > 0x7F:
                return True
            i += length
            continue
        i += 1
    return False


def literals(code):
    """(line, text, comments by line) of the string literals of C++ code;
    comments and character literals are passed over."""
    found, comments = [], {}
    i, line, n = 0, 1, len(code)
    while i < n:
        c = code[i]
        if c == "\n":
            line += 1
            i += 1
        elif code.startswith("//", i):
            end = code.find("\n", i)
            end = n if end < 0 else end
            comments[line] = comments.get(line, "") + code[i:end]
            i = end
        elif code.startswith("/*", i):
            end = code.find("*/", i + 2)
            end = n if end < 0 else end + 2
            comments[line] = comments.get(line, "") + code[i:end]
            line += code.count("\n", i, end)
            i = end
        elif c == "'":
            j = i + 1
            while j < n and code[j] not in "'\n":
                j += 2 if code[j] == "\\" else 1
            i = j + 1
        elif c == '"':
            prefix = re.search(r"\w*$", code[max(0, i - 8):i]).group(0)
            raw = prefix in ("R", "LR", "uR", "UR", "u8R")
            if raw:
                paren = code.find("(", i)
                delim = ")" + code[i + 1:paren] + '"'
                end = code.find(delim, paren)
                end = n if end < 0 else end
                found.append((line, code[paren + 1:end], True))
                line += code.count("\n", i, end)
                i = end + len(delim)
                continue
            j = i + 1
            while j < n and code[j] not in '"\n':
                j += 2 if code[j] == "\\" else 1
            found.append((line, code[i + 1:j], False))
            i = j + 1
        else:
            i += 1
    return found, comments


def shown_literals(src_dir):
    """(where, literal) for every literal beyond ASCII not marked as no text."""
    found = []
    for source, code in source_files(src_dir):
        texts, comments = literals(code)
        for line, body, raw in texts:
            if not beyond_ascii(body, raw):
                continue
            if LITERAL_MARK in comments.get(line, "") or LITERAL_MARK in comments.get(line - 1, ""):
                continue
            found.append(("%s:%d" % (source, line), body))
    return found


def check(app_dir, src_dir):
    literal_faults = ["%s: \"%s\" is a text beyond ASCII written in the code: the player's texts come from the "
                      "language files (a literal that is no text says \"%s\" in a comment)" % (where, body, LITERAL_MARK)
                      for where, body in shown_literals(src_dir)]
    if literal_faults:
        raise LangError("\n".join(literal_faults))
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
