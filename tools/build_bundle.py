#!/usr/bin/env python3
"""Builds the sample application bundle: copies assets/ into the output App
folder, runs every tools/gen_*.py step in name order, then writes the list
of every file with its size and CRC-32 ("files.lst"), which the program
checks at every start. Deterministic."""
import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import FILE_LIST, file_list_text, write_if_changed  # noqa: E402

# The folder skeleton every bundle has, even where the sample holds no file.
SKELETON = ["ini", "ani", "data", "fonts", "sound", "lang"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--tools-bin", required=True)
    args = parser.parse_args()

    assets = os.path.abspath(args.assets)
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    for folder in SKELETON:
        os.makedirs(os.path.join(out, folder), exist_ok=True)

    for dirpath, dirnames, filenames in os.walk(assets):
        dirnames.sort()
        rel = os.path.relpath(dirpath, assets)
        for name in sorted(filenames):
            src = os.path.join(dirpath, name)
            dst = os.path.normpath(os.path.join(out, rel, name))
            with open(src, "rb") as f:
                write_if_changed(dst, f.read())

    tools_dir = os.path.dirname(os.path.abspath(__file__))
    for name in sorted(os.listdir(tools_dir)):
        if name.startswith("gen_") and name.endswith(".py"):
            subprocess.run([sys.executable, os.path.join(tools_dir, name), "--assets", assets,
                            "--out", out, "--tools-bin", os.path.abspath(args.tools_bin)], check=True)

    # Last, over everything the steps wrote: the list the program checks
    # every file of the bundle against as it starts.
    write_if_changed(os.path.join(out, FILE_LIST), file_list_text(out))


if __name__ == "__main__":
    main()
