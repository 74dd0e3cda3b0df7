#!/usr/bin/env python3
"""Writes the resource database's data into the bundle: the ".dbc" tables,
which the packages step packs into "ini/k5.wdb" (the database refuses to
start without it), and the emotion icons that text measuring stands in for
"#nn" escapes ("ani/emotionico.ani" naming one small picture per icon, the
pictures packed into "emotion.wdf"). Deterministic."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import k5dbc  # noqa: E402
from gen_20_art import png_bytes  # noqa: E402
from k5tools import gen_args, write_if_changed  # noqa: E402

EMOTIONS = ["smile", "laugh", "cry", "angry", "wink"]
ICON_COLOURS = [(255, 210, 0), (255, 140, 0), (80, 160, 255), (230, 40, 40), (120, 220, 90)]


def tables():
    return {
        "ini/3dobj.dbc": k5dbc.generic({1: "mesh/sample.phy"}),
        "ini/3deffectobj.dbc": k5dbc.generic({1: "effect/sample.eff"}),
        "ini/3dtexture.dbc": k5dbc.generic({1: "texture/sample.png"}),
        "ini/3dscene.dbc": k5dbc.generic({1: "scene/sample.sce"}),
        "ini/sound.dbc": k5dbc.generic({1: "sound/click.wav"}),
        "ini/3dobjprop.dbc": k5dbc.generic({1: "mesh/sample.prp"}),
        "ini/material.dbc": k5dbc.materials([
            ("default", 0xFF808080, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0),
            ("metal", 0xFF404040, 0xFFC0C0C0, 0xFFFFFFFF, 0xFF000000, 20),
        ]),
        "ini/3dsimpleobj.dbc": k5dbc.simple_objects([(1, [(1, 1)])]),
        "ini/3dsimpleobjex.dbc": k5dbc.part_lists(b"SIMX", [(1, [(1, 1, 0, 0, 0, 0, 1)])]),
        "ini/3deffect.dbc": k5dbc.effects([("sample", (1, 0, 0, 0), (0.0, 0.0, 0.0), 0, 0, 0,
                                            [(1, 0, 1.0, 0, 0, 0, 0)])]),
        "ini/3deffect2.dbc": k5dbc.effects([], second_format=True),
        "ini/emotionico.dbc": k5dbc.emotion_icons(EMOTIONS),
        "ini/rolepart.dbc": k5dbc.role_parts([("body", "ini/mesh_body.dbc", "ini/motion_body.dbc")], ["Dummy01"]),
        "ini/mesh_body.dbc": k5dbc.part_lists(b"MESH", [(1, [(1, 1, 0, 0, 0, 0, 0)])]),
        "ini/motion_body.dbc": k5dbc.generic({1: "motion/stand.mot"}, wide_ids=True),
    }


def icon(colour):
    """A 16 x 16 disc of the colour on transparent ground."""
    def pixel(x, y):
        inside = (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 7.5 ** 2
        return colour + ((255,) if inside else (0,))
    return png_bytes(16, 16, pixel)


def main():
    args = gen_args()

    # The packages step packs every "ini/*.dbc" of the bundle into "ini/k5.wdb".
    for name, data in tables().items():
        write_if_changed(os.path.join(args.out, name), data)

    # The icons are packed, as emotion/..., into the WDF package emotion.wdf,
    # which ini/package.ini lists; their index goes loose to ani/.
    sections = []
    with tempfile.TemporaryDirectory() as stage:
        for i, colour in enumerate(ICON_COLOURS):
            name = "emotion/icon%d.png" % i
            write_if_changed(os.path.join(stage, "files", name), icon(colour))
            sections.append("[ICON%d]\nFrameAmount=1\nFrame0=%s\n" % (i, name))
        packed = os.path.join(stage, "emotion.wdf")
        subprocess.run([os.path.join(args.tools_bin, "k5files"), "wdf", packed, os.path.join(stage, "files")], check=True)
        with open(packed, "rb") as f:
            write_if_changed(os.path.join(args.out, "emotion.wdf"), f.read())
    write_if_changed(os.path.join(args.out, "ani", "emotionico.ani"), "\n".join(sections).encode("ascii"))


if __name__ == "__main__":
    main()
