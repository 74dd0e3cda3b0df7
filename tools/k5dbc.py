"""Writers of the resource database's binary tables (".dbc"), the layouts the
engine's table readers expect. Integers little-endian; names are zero-padded
fixed-width fields."""
import struct


def fixed(text, width):
    data = text.encode("latin-1")[:width]
    return data + b"\0" * (width - len(data))


def generic(records, wide_ids=False):
    """An "RSDB" table: id -> NUL-terminated text (or raw bytes)."""
    entry = 12 if wide_ids else 8
    head = 8 + entry * len(records)
    index = b"RSDB" + struct.pack("<I", len(records))
    data = b""
    for key in sorted(records):
        value = records[key]
        if isinstance(value, str):
            value = value.encode("latin-1") + b"\0"
        index += struct.pack("<QI" if wide_ids else "<II", key, head + len(data))
        data += value
    return index + data


def materials(items):
    """items: (name, ambient, diffuse, specular, emissive, power), colours
    0xAARRGGBB."""
    out = b"MATR" + struct.pack("<I", len(items))
    for name, ambient, diffuse, specular, emissive, power in items:
        out += fixed(name, 32) + struct.pack("<5I", ambient, diffuse, specular, emissive, power)
    return out


def simple_objects(items):
    """items: (id, [(mesh id, texture id), ...])."""
    out = b"SIMO" + struct.pack("<I", len(items))
    for obj_id, parts in items:
        out += struct.pack("<II", obj_id, len(parts))
        for mesh, texture in parts:
            out += struct.pack("<II", mesh, texture)
    return out


def part_list(part_id, parts):
    """One part list: (mesh, texture, aux, option1, option2, option3,
    material index) per part."""
    out = struct.pack("<II", part_id, len(parts))
    for mesh, texture, aux, opt1, opt2, opt3, material in parts:
        out += struct.pack("<III4B", mesh, texture, aux, opt1, opt2, opt3, material)
    return out


def part_lists(ident, items):
    out = ident + struct.pack("<I", len(items))
    for part_id, parts in items:
        out += part_list(part_id, parts)
    return out


def effects(items, second_format=False):
    """items: (name, (v1, v2, v3, v4), (f1, f2, f3), byte1, flag, byte2,
    parts); a part is (id, value, scale, b1, b2, flag, b3) and, in the second
    format, also (extra1, extra2, extra flag, (x, y, z))."""
    out = (b"EFE2" if second_format else b"EFFE") + struct.pack("<I", len(items))
    for name, values, floats, byte1, flag, byte2, parts in items:
        out += fixed(name, 32) + struct.pack("<H4I3f4B", len(parts), *values, *floats, byte1, flag, byte2, 0)
        for part in parts:
            if second_format:
                pid, value, scale, b1, b2, pflag, b3, extra1, extra2, xflag, offset = part
                out += struct.pack("<4IB3xf3f4B", pid, value, extra1, extra2, xflag, scale, *offset, b1, b2, pflag, b3)
            else:
                pid, value, scale, b1, b2, pflag, b3 = part
                out += struct.pack("<IIf4B", pid, value, scale, b1, b2, pflag, b3)
    return out


def emotion_icons(texts):
    out = b"EMOI" + struct.pack("<I", len(texts))
    for text in texts:
        out += struct.pack("<I", 0) + fixed(text, 32)
    return out


def role_parts(components, dummies):
    """components: (name, mesh table file, motion table file)."""
    out = b"ROPT" + struct.pack("<II", len(components), len(dummies))
    for name, mesh_table, motion_table in components:
        out += fixed(name, 32) + fixed(mesh_table, 256) + fixed(motion_table, 256)
    for name in dummies:
        out += struct.pack("<I", 0) + fixed(name, 32)
    return out
