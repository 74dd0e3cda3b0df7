#!/usr/bin/env python3
"""Writes the demo server's reply files from the demo world.

Start: make_demo.py [--check] [--out DIR]
The world (tests/server/world/) describes every fact once; this step makes
the reply files the scripted server reads from it: demo.json, each game
area's file of demo/ and newcomer.json, in the script format of
game_server.py, written to be read (a value on one line when it fits).
With --check it writes nothing and ends with status 1, naming each file,
when a file in the tree differs from what it would write (the test
DemoWorld.TheReplyFilesAreWhatTheWorldWrites runs it). It also refuses a
world whose facts cannot all hold at once (world.check), an op two files
answer, and an act of the player's the world answers with a bare "ok"
that no reply remembers (world/requests.py holds every request, each a
read or an act)."""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import world  # noqa: E402
from game_server import merge_scripts  # noqa: E402
from world import replies, requests  # noqa: E402


def merged(made):
    """The demo's scripts as the demo run merges them: the base script,
    the areas' files, the newcomer's."""
    script = {}
    for _, made_script in sorted(made, key=lambda m: (m[0] == "newcomer.json", m[0] != "demo.json", m[0])):
        script = merge_scripts(script, made_script)
    return script


def files():
    """(path under tests/server/, text) of every reply file."""
    made = replies.scripts()
    faults = world.check() + replies.overlaps(made) + requests.forgotten(merged(made))
    if faults:
        raise SystemExit("make_demo.py: the world does not hold together:\n  " + "\n  ".join(faults))
    return [(path, replies.text(script) + "\n") for path, script in made]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare, write nothing")
    parser.add_argument("--out", default=HERE, help="the folder to write into (tests/server/ by default)")
    args = parser.parse_args(argv)
    stale = []
    for path, text in files():
        target = os.path.join(args.out, path)
        try:
            with open(target, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if same:
            continue
        if args.check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)
    if stale:
        print("make_demo.py: not what the world writes (run tests/server/make_demo.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
