#!/usr/bin/env python3
"""Builds the bundle's packages with the project's own tools, after every
other step has written its files:
  - "sample.zpd"/"sample.zpi" and "sample.wdf", a small sample package set,
    which "ini/package.ini" (in assets/) names, so the engine's file system
    finds them;
  - "ini/k5.wdb", the resource table pack, from every "ini/*.dbc" table of the
    bundle (an empty pack while there are none), enciphered with the key of
    the settings file.
Deterministic: the same input gives the same files."""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import client_setting_int, gen_args, write_if_changed  # noqa: E402

# The sample .zpd package: name -> text.
SAMPLE_ZPD = {
    "data/sample/hello.txt": "A file read from the sample package.\n",
    "data/sample/list.ini": "[sample]\ncount=2\nfirst=hello.txt\nsecond=list.ini\n",
}
# The sample WDF package serves names whose first folder is "sample".
SAMPLE_WDF = {
    "sample/hello.txt": "A file read from the sample WDF package.\n",
}


def stage(folder, files):
    for name, text in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


def copy_into(src, dst):
    with open(src, "rb") as f:
        write_if_changed(dst, f.read())


def main():
    args = gen_args()
    zpk = os.path.join(args.tools_bin, "zpk")
    k5files = os.path.join(args.tools_bin, "k5files")

    with tempfile.TemporaryDirectory() as tmp:
        zpd_src = os.path.join(tmp, "zpd")
        stage(zpd_src, SAMPLE_ZPD)
        base = os.path.join(tmp, "sample")
        subprocess.run([zpk, "create", base], check=True)
        subprocess.run([zpk, "add", base] + sorted({n.split("/")[0] for n in SAMPLE_ZPD}), check=True, cwd=zpd_src)
        copy_into(base + ".zpi", os.path.join(args.out, "sample.zpi"))
        copy_into(base + ".zpd", os.path.join(args.out, "sample.zpd"))

        wdf_src = os.path.join(tmp, "wdf")
        stage(wdf_src, SAMPLE_WDF)
        subprocess.run([k5files, "wdf", os.path.join(tmp, "sample.wdf"), wdf_src], check=True)
        copy_into(os.path.join(tmp, "sample.wdf"), os.path.join(args.out, "sample.wdf"))

        tables = os.path.join(tmp, "tables")
        os.makedirs(os.path.join(tables, "ini"))
        for path in sorted(glob.glob(os.path.join(args.out, "ini", "*.dbc"))):
            shutil.copyfile(path, os.path.join(tables, "ini", os.path.basename(path)))
        key = client_setting_int(args.assets, "engine", "ResPackKey")
        subprocess.run([k5files, "dbpack", os.path.join(tmp, "k5.wdb"), tables, "--key", str(key)], check=True)
        copy_into(os.path.join(tmp, "k5.wdb"), os.path.join(args.out, "ini", "k5.wdb"))


if __name__ == "__main__":
    main()
