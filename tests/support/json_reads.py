#!/usr/bin/env python3
"""Finds conversions of JSON values that can throw and names file and line.

jsoncpp's asInt(), asString() and the like throw on a value of another type
or past the range asked for, and nothing in the program catches it: a reply
read that way can end the client. A conversion passes only when a guard on
the same value proves it first:
  - earlier in the same statement, not negated (v.isInt() && v.asInt(),
    v.isInt() ? v.asInt() : 0, if (v.isInt()) x = v.asInt();), or negated
    before || (!v.isInt() || v.asInt() != 3);
  - as the condition of an if whose braced block holds it;
  - in an earlier statement of an enclosing block that leaves when the guard
    fails (if (!v.isInt()) return; ... v.asInt()).
Everything else goes through the safe getters of platform/JsonGet, the one
file left out.

Usage: json_reads.py FOLDER  (prints "file:line: value.asX()" for each
finding and exits 1 when there is one)
"""

import os
import re
import sys

# The checks that prove each conversion.
GUARDS = {
    "Int": ("isInt",),
    "UInt": ("isUInt",),
    "Int64": ("isInt64", "isInt"),
    "LargestInt": ("isInt64", "isInt"),
    "UInt64": ("isUInt64", "isUInt"),
    "LargestUInt": ("isUInt64", "isUInt"),
    "String": ("isString",),
    "CString": ("isString",),
    "Double": ("isNumeric", "isDouble", "isInt", "isUInt"),
    "Float": ("isNumeric", "isDouble", "isInt", "isUInt"),
    "Bool": ("isBool",),
}
CONVERSION = re.compile(r"(\.|->)\s*as(" + "|".join(GUARDS) + r")\s*\(\s*\)")
LEAVES = re.compile(r"\b(return|continue|break)\b")
SKIPPED = ("platform/JsonGet.cpp",)


def blank_comments_and_texts(text):
    """The text with comments, string and character literals blanked out
    (same length, same line breaks)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif text[i] in "\"'":
            quote, j = text[i], i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(quote + " " * (min(j, n) - i - 1) + (quote if j < n else ""))
            i = j + 1
            continue
        else:
            out.append(text[i])
            i += 1
            continue
        out.append(re.sub(r"[^\n]", " ", text[i:j]))
        i = j
    return "".join(out)


def receiver_start(t, end):
    """Where the expression whose member call starts at end begins."""
    i = end
    while True:
        while i > 0 and t[i - 1].isspace():
            i -= 1
        if i > 0 and t[i - 1] in ")]":
            close = t[i - 1]
            opening = "(" if close == ")" else "["
            depth = 0
            while i > 0:
                i -= 1
                if t[i] == close:
                    depth += 1
                elif t[i] == opening:
                    depth -= 1
                    if depth == 0:
                        break
            continue
        j = i
        while j > 0 and (t[j - 1].isalnum() or t[j - 1] == "_"):
            j -= 1
        if j == i:
            return i
        i = j
        k = i
        while k > 0 and t[k - 1].isspace():
            k -= 1
        if t[k - 2:k] in ("::", "->"):
            i = k - 2
        elif k > 0 and t[k - 1] == ".":
            i = k - 1
        else:
            return i


def matching_open(t, close):
    """The { that the } at close ends."""
    depth, j = 0, close
    while j >= 0:
        if t[j] == "}":
            depth += 1
        elif t[j] == "{":
            depth -= 1
            if depth == 0:
                return j
        j -= 1
    return 0


def opens_a_list(t, brace):
    """A { that starts a braced list in an expression, not a block."""
    before = t[:brace].rstrip()
    return before.endswith(("(", ",", "=", "return"))


def statement_start(t, pos):
    """Just after the ; { or } that ends the statement before pos."""
    depth = 0
    i = pos
    while i > 0:
        i -= 1
        c = t[i]
        if c in ")]":
            depth += 1
        elif c in "([":
            depth -= 1
        elif c == "}" and opens_a_list(t, matching_open(t, i)):
            i = matching_open(t, i)
        elif c == "{" and opens_a_list(t, i):
            depth -= 1
        elif c in ";{}" and depth <= 0:
            return i + 1
    return 0


def guard_pattern(receiver, kind):
    value = r"\s*".join(re.escape(part) for part in re.findall(r"\w+|->|::|\S", receiver))
    return re.compile(r"(!\s*)?\b" + value + r"\s*(?:\.|->)\s*(?:" + "|".join(GUARDS[kind]) + r")\s*\(\s*\)")


def guarded_before(text, pattern):
    """A guard in text that holds for what follows it in the statement."""
    for match in pattern.finditer(text):
        negated = match.group(1) is not None
        if not negated or text[match.end():].lstrip().startswith("||"):
            return True
    return False


def leaves_unless(text, pattern):
    """An if statement that leaves when the guard fails."""
    if not re.match(r"\s*if\s*\(", text) or not LEAVES.search(text):
        return False
    return any(m.group(1) is not None for m in pattern.finditer(text))


def proven(t, start, use, pattern):
    if guarded_before(t[statement_start(t, start):start], pattern):
        return True
    # Back through the enclosing blocks: the statements before the use in
    # each, and each block's header.
    i = statement_start(t, start)
    while i > 0:
        c = t[i - 1]
        if c == "}":
            # A whole block before the use (an if's body, a loop): skip it
            # with its header.
            i = statement_start(t, matching_open(t, i - 1))
        elif c == ";":
            s = statement_start(t, i - 1)
            if leaves_unless(t[s:i], pattern):
                return True
            i = s
        elif c == "{":
            s = statement_start(t, i - 1)
            header = t[s:i - 1]
            if re.match(r"\s*(else\s+)?if\s*\(", header) and guarded_before(header, pattern):
                return True
            if not re.match(r"\s*(else|if|for|while|do|switch|case|default|try)\b", header):
                return False  # left the function
            i = s
        else:
            i -= 1
    return False


def check_text(text):
    """(line, expression) of every unproven conversion in a source text."""
    t = blank_comments_and_texts(text)
    found = []
    for match in CONVERSION.finditer(t):
        start = receiver_start(t, match.start())
        receiver = re.sub(r"\s+", "", t[start:match.start()])
        if not receiver or not proven(t, start, match.start(), guard_pattern(receiver, match.group(2))):
            shown = re.sub(r"\s+", "", text[start:match.start()])
            found.append((t.count("\n", 0, match.start()) + 1, shown + match.group(1) + "as" + match.group(2) + "()"))
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    root = sys.argv[1]
    findings = 0
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            shown = os.path.relpath(path, root)
            if shown.replace(os.sep, "/") in SKIPPED:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for line, expression in check_text(f.read()):
                    print(f"{shown}:{line}: {expression} with no guard that proves it")
                    findings += 1
    if findings:
        print(f"{findings} conversions can throw: read them through jsonget, or guard them")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
