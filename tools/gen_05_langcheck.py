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
the line above, says "not a language text:" and why (a byte-order mark, a
log's marks, the server's own words it is compared with). Nor is an ASCII
literal holding a word that reaches a drawn caption or an alert: one written
in the call that sets a caption, draws a text or raises an alert or message
box, or one formatted into (or given to) a variable of the same function
that such a call or that function's return takes, and on through the
functions of the file that return it (a mark on its line or the line above
exempts it too, with its reason).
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
    """(line, text, raw, offset) of the string literals of C++ code, and its
    comments by line;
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
                found.append((line, code[paren + 1:end], True, i))
                line += code.count("\n", i, end)
                i = end + len(delim)
                continue
            j = i + 1
            while j < n and code[j] not in '"\n':
                j += 2 if code[j] == "\\" else 1
            found.append((line, code[i + 1:j], False, i))
            i = j + 1
        else:
            i += 1
    return found, comments


# The mark must say why: "not a language text:" and a reason after it.
MARK_WITH_REASON = re.compile(re.escape(LITERAL_MARK) + r"\s*[:,(-]\s*\w")


def marked(comments, line):
    return any(MARK_WITH_REASON.search(comments.get(n, "")) for n in (line, line - 1))


def bare_marks(comments):
    """Lines whose comment says the mark without a reason."""
    return [n for n, text in comments.items() if LITERAL_MARK in text and not MARK_WITH_REASON.search(text)]


# Calls that put their text on the screen: a control's caption or text, a
# text drawn by hand, a user alert, a message box, a screen notice.
SINK = re.compile(r"\b(?:SetWindowText\w*|SetBulletinText|ShowUsrAlertMsg\w*|SysMessageBox|AddScreenMsg|ShowAlert|"
                  r"DrawCentred|DrawText|SetCaption)\s*\(")
FORMAT = re.compile(r"\b(?:std::)?v?s(?:n)?printf\s*\(\s*(\w+)")
ASSIGN = re.compile(r"(\w+)\s*(?:\[[^\]]*\])?\s*[-+]?=(?!=)")
DECLARE = re.compile(r"^\s*(?:const\s+)?[\w:<>]+[\s*&]+(\w+)\s*[({]")
KEYWORDS = {"if", "for", "while", "switch", "return", "else", "do", "case", "sizeof"}


def assigned(statement):
    """The variable a statement gives a value to, or None."""
    m = ASSIGN.search(statement) or DECLARE.search(statement)
    return m.group(1) if m and m.group(1) not in KEYWORDS else None
RETURN = re.compile(r"\breturn\b")
FUNCTION_HEAD = re.compile(r"^(?!namespace\b|class\b|struct\b|enum\b|union\b|extern\b)\S.*?(\w+)\s*\(")
SPECIFIER = re.compile(r"%[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcspn%]")


def has_word(body):
    """True when an ASCII literal holds a word a player would read: two
    letters together once format specifiers and escapes are taken out."""
    text = re.sub(r"\\(?:x[0-9A-Fa-f]+|[0-7]{1,3}|u[0-9A-Fa-f]{4}|.)", " ", body)
    return re.search(r"[A-Za-z]{2}", SPECIFIER.sub(" ", text)) is not None


def call_spans(code, pattern):
    """(start, end) of the argument lists of every call the pattern opens."""
    spans = []
    for m in pattern.finditer(code):
        depth, i = 1, m.end()
        while i < len(code) and depth:
            depth += {"(": 1, ")": -1}.get(code[i], 0)
            i += 1
        spans.append((m.end(), i))
    return spans


def functions(code):
    """(name, start, end) of each function body defined at the left margin."""
    found = []
    lines = code.split("\n")
    offsets = [0]
    for line in lines:
        offsets.append(offsets[-1] + len(line) + 1)
    head = None
    for n, line in enumerate(lines):
        m = FUNCTION_HEAD.match(line)
        if m and not line.startswith("}"):
            head = (m.group(1), offsets[n])
        if head and line.rstrip().endswith("{") and not line.startswith((" ", "\t")) or (
                head and line.startswith("{")):
            end = code.find("\n}", offsets[n])
            found.append((head[0], offsets[n], len(code) if end < 0 else end))
            head = None
        elif line.startswith(("namespace", "class", "struct")) or line.rstrip().endswith(";"):
            head = None
    return found


def without_literals(code):
    """The code with every string literal's text and every comment blanked
    (same length), so names inside texts are not taken for variables."""
    out = list(code)
    i, n = 0, len(code)
    while i < n:
        if code.startswith("//", i) or code.startswith("/*", i):
            end = code.find("\n" if code[i + 1] == "/" else "*/", i + 2)
            end = n if end < 0 else end
            for k in range(i, end):
                if out[k] != "\n":
                    out[k] = " "
            i = end
        elif code[i] == "'" or code[i] == '"':
            quote, j = code[i], i + 1
            while j < n and code[j] not in quote + "\n":
                j += 2 if code[j] == "\\" else 1
            for k in range(i + 1, min(j, n)):
                out[k] = " "
            i = j + 1
        else:
            i += 1
    return "".join(out)


# Calls that hand their text on unchanged.
CARRIERS = {"", "string", "SetWindowText", "SetWindowTextWithUTF8", "SetBulletinText", "ShowUsrAlertMsg",
            "ShowUsrAlertMsg_UTF8", "SysMessageBox", "AddScreenMsg", "ShowAlert", "DrawCentred", "DrawText",
            "SetCaption", "snprintf", "sprintf", "vsnprintf", "vsprintf", "ConvertUtf8ToUnicode", "return"}


def carried(plain, at):
    """True when the innermost call around a literal only carries its text
    (or there is none)."""
    depth, i = 0, at - 1
    while i >= 0 and plain[i] not in ";{}":
        if plain[i] in ")]":
            depth += 1
        elif plain[i] == "[":
            if depth == 0:
                return False  # a subscript's key
            depth -= 1
        elif plain[i] == "(":
            if depth == 0:
                name = re.search(r"(\w*)\s*$", plain[:i]).group(1)
                return name in CARRIERS
            depth -= 1
        i -= 1
    return True


def ascii_texts_shown(code, texts):
    """Line numbers of the ASCII literals with a word that reach a sink."""
    plain = without_literals(code)
    starts = [t[3] for t in texts]
    sinks = call_spans(plain, SINK)

    def in_spans(offset, spans):
        return any(a <= offset < b for a, b in spans)

    shown = set()
    # A literal handed to another call (a reply's key, a table's name) is no
    # text of its own: only one given straight to the call that shows it, to
    # a format, or to a variable counts.
    worded = [(k, line, starts[k]) for k, (line, body, raw) in enumerate(t[:3] for t in texts)
              if not beyond_ascii(body, raw) and has_word(body) and carried(plain, starts[k])]
    for k, line, at in worded:
        if in_spans(at, sinks):
            shown.add(k)
    bodies = functions(plain)
    tainted_functions = set()
    seeds = {}  # function index -> [(literal index, first tainted name)]
    for k, line, at in worded:
        for f, (name, start, end) in enumerate(bodies):
            if start <= at < end:
                statement_start = max(plain.rfind(";", start, at), plain.rfind("{", start, at),
                                      plain.rfind("}", start, at)) + 1
                statement = plain[statement_start:at]
                fmt = FORMAT.search(statement)
                target = fmt.group(1) if fmt else assigned(statement)
                if RETURN.search(statement):
                    target = "return"
                if target:
                    seeds.setdefault(f, []).append((k, target))
    # Spread each seed through the assignments of its function, to the
    # sinks and the function's return, and on through callers in the file.
    changed = True
    reach = {}  # literal index -> set of function names it is returned by
    while changed:
        changed = False
        for f, (name, start, end) in enumerate(bodies):
            body = plain[start:end]
            statements = re.split(r"[;{}]", body)
            local_seeds = list(seeds.get(f, []))
            for g in tainted_functions:
                if re.search(r"\b%s\s*\(" % re.escape(g), body) and g != name:
                    for k in [k for k, names in reach.items() if g in names]:
                        local_seeds.append((k, g + "("))
            for k, first in local_seeds:
                names = {first}
                for statement in statements:
                    uses = [w for w in names if w != "return" and
                            (re.search(r"\b%s\s*\(" % re.escape(w[:-1]), statement) if w.endswith("(")
                             else re.search(r"\b%s\b" % re.escape(w), statement))]
                    if not uses:
                        continue
                    if SINK.search(statement):
                        shown.add(k)
                    if RETURN.search(statement):
                        names.add("return")
                    target = assigned(statement)
                    if target:
                        names.add(target)
                if "return" in names and name not in reach.setdefault(k, set()):
                    reach[k].add(name)
                    tainted_functions.add(name)
                    changed = True
    return sorted(texts[k][0] for k in shown)


def shown_literals(src_dir):
    """(where, literal, why) for every literal beyond ASCII, and every ASCII
    literal with a word that reaches the screen, not marked as no text."""
    found = []
    for source, code in source_files(src_dir):
        texts, comments = literals(code)
        for n in sorted(bare_marks(comments)):
            found.append(("%s:%d" % (source, n), None, "says \"%s\" without saying why" % LITERAL_MARK))
        for line, body, raw, _ in texts:
            if not beyond_ascii(body, raw) or marked(comments, line):
                continue
            found.append(("%s:%d" % (source, line), body, "is a text beyond ASCII written in the code"))
        for line in ascii_texts_shown(code, texts):
            if marked(comments, line):
                continue
            body = next(t[1] for t in texts if t[0] == line)
            found.append(("%s:%d" % (source, line), body, "is an English text drawn or alerted from the code"))
    return found


def check(app_dir, src_dir):
    literal_faults = [("%s: \"%s\" %s: the player's texts come from the language files (a literal that is no text "
                       "says \"%s:\" and why in a comment)" % (where, body, why, LITERAL_MARK)) if body is not None
                      else "%s: a comment %s" % (where, why)
                      for where, body, why in shown_literals(src_dir)]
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
