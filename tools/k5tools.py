"""Helpers shared by the bundle build scripts."""
import argparse
import os
import re
import struct
import zlib


def ini_sections(path):
    """The sections of an INI file, each a dict of its keys, read the way the
    program reads them: the first '=' splits key and value, both trimmed;
    lines starting with ';', '//' or '/*' are comments; a key given twice in
    a section takes its last value."""
    sections, current = {}, ""
    with open(path, encoding="latin-1") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith((";", "//", "/*")):
                continue
            if line.startswith("["):
                end = line.find("]")
                if end > 0:
                    current = line[1:end].strip()
                    sections.setdefault(current, {})
                continue
            if "=" in line:
                k, v = line.split("=", 1)
                sections.setdefault(current, {})[k.strip()] = v.strip()
    return sections


def client_setting(assets_dir, section, key, default=None):
    """A value of the client's settings file (assets/ini/client.ini)."""
    return ini_sections(os.path.join(assets_dir, "ini", "client.ini")).get(section, {}).get(key, default)


def client_setting_int(assets_dir, section, key, default=0):
    value = client_setting(assets_dir, section, key)
    if value is None or value == "":
        return default
    return int(value, 0)


def language_files(app_dir):
    """The language files "ini/languagelst.ini" lists, in its order (names
    within the bundle's ini folder); an error when it lists none."""
    listing = os.path.join(app_dir, "ini", "languagelst.ini")
    files = []
    with open(listing, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^\s*iniFileName\s*=\s*(\S+)", line)
            if m:
                files.append(m.group(1))
    if not files:
        raise ValueError("%s lists no language file" % listing)
    return files


def write_if_changed(path, data):
    """Writes bytes only when they differ, so rebuilds stay cheap and
    timestamps stay put."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


FILE_LIST = "files.lst"
FILE_LIST_HEAD = "# Every file of this folder: CRC-32, size in bytes, name. Checked at every start.\n"


def file_list_text(folder):
    """The list of every file below folder (but the list itself) that the
    program checks at every start: each file's CRC-32, size and name, then a
    closing line with the number of files and the CRC-32 of the text before
    it."""
    rows = []
    for dirpath, dirnames, filenames in os.walk(folder):
        dirnames.sort()
        for name in filenames:
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, folder).replace(os.sep, "/")
            if rel == FILE_LIST:
                continue
            if any(c <= " " or c == "\x7f" for c in rel):
                raise ValueError("%s: a bundle file's name may hold no blank or control character" % rel)
            crc, size = 0, 0
            with open(path, "rb") as f:
                for block in iter(lambda: f.read(1 << 20), b""):
                    crc = zlib.crc32(block, crc)
                    size += len(block)
            rows.append((rel.encode("utf-8"), "%08x %d %s\n" % (crc, size, rel)))
    text = FILE_LIST_HEAD + "".join(row for _, row in sorted(rows))
    data = text.encode("utf-8")
    return data + ("end %d %08x\n" % (len(rows), zlib.crc32(data))).encode("ascii")


def gen_args():
    """The arguments every tools/gen_*.py step is called with."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--tools-bin", required=True)
    return parser.parse_args()


def png_bytes(width, height, pixel):
    """An RGBA PNG; pixel(x, y) returns (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))
