#!/usr/bin/env python3
"""Writes the sample bundle's sprite atlas pictures: one PNG per atlas of
ini/spriteatlas.ini, a grid of numbered-by-colour cells of the atlas's frame
size, so each frame is told apart on screen (atlases whose pictures another
step draws are marked own=1 and left to it). Deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, ini_sections, png_bytes, write_if_changed  # noqa: E402


def read_atlases(path):
    """(srcfile, frame width, frame height, frame count) per atlas section."""
    sections = ini_sections(path)
    count = int(sections.get("total", {}).get("count", "0"))
    atlases = []
    for n in range(1, count + 1):
        s = sections.get("%05d" % n)
        # Ids without a section are unused; own=1 atlases are drawn by
        # their own script.
        if s is None or s.get("own") == "1":
            continue
        atlases.append((s["srcfile"], int(s["framewidth"]), int(s["frameheight"]), int(s["framecount"])))
    return atlases


def grid_picture(frame_w, frame_h, count, cell):
    """Frames of one size in rows of up to eight, each with a white border;
    cell(index, fx, fy) gives the colour inside frame index."""
    cols = max(1, min(count, 8))
    rows = (count + cols - 1) // cols

    def pixel(x, y):
        col, row = x // frame_w, y // frame_h
        index = row * cols + col
        if index >= count:
            return (0, 0, 0, 0)
        fx, fy = x % frame_w, y % frame_h
        if fx == 0 or fy == 0 or fx == frame_w - 1 or fy == frame_h - 1:
            return (255, 255, 255, 255)
        return cell(index, fx, fy)

    return png_bytes(cols * frame_w, rows * frame_h, pixel)


def atlas_picture(frame_w, frame_h, count):
    def cell(index, fx, fy):
        return ((index * 67) % 256, (index * 131 + 60) % 256, (index * 29 + 120) % 256, 255)

    return grid_picture(frame_w, frame_h, count, cell)


def main():
    args = gen_args()
    for src, frame_w, frame_h, count in read_atlases(os.path.join(args.assets, "ini", "spriteatlas.ini")):
        write_if_changed(os.path.join(args.out, src), atlas_picture(frame_w, frame_h, count))


if __name__ == "__main__":
    main()
