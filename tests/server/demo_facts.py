#!/usr/bin/env python3
"""Holds the demo's reply files to what the client makes of them.

Start: demo_facts.py [--script FILE]... [--root TREE]
The world (tests/server/world/) writes each fact of the demo once, so two
replies cannot tell it two ways; what it cannot see is how the client
reads them against its own files. This check reads the demo's files as
scripts/run lays them (the base script, each game area's file in name
order, the newcomer's; without scripts given), or the scripts given, and
refuses:
- an item whose picture another item of TREE's item table shares, and an
  equipment piece, a skill or a formation with no frame among the pictures
  TREE's sprites hold;
- a merit reward whose name is not the name (TREE's English texts) of the
  item whose picture it shows;
- a state role creation offers whose name (TREE's texts) is not the nation
  a role created in it enters;
- a nation whose banner is not the colour TREE's state map paints it;
- a soldier type whose load or appetite differs from TREE's soldier table;
- a rights rank named two ways by TREE's language files, a caption over a
  prestige level that reads as one over the prestige points, a caption
  over a nobility that holds the word over the rights rank, a city kind
  named two ways by its popup and its panel;
- an empty text a page shows beside its caption (nobody is written as
  "None" or "-");
- a date written into a script: the world's clock is the server's, so a
  date is set from it ("fromStart", "fromNow"), or it goes stale.
Each fault is one line naming where it stands (the file, the op, the case
and the field); the check ends with status 1 when there is one, else 0."""

import argparse
import ast
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from game_server import merge_entry, set_path, world_of  # noqa: E402

# The sprites of the pictures by their numbers in TREE's sprite table:
# equipment pieces by item id, skills by type, formations by id.
EQUIPMENT_SPRITE, SKILL_SPRITE, FORMATION_SPRITE = 5, 6, 7

# The rights ranks, 0 to 9, by number.
RIGHTS = ["Rank %d" % n for n in range(10)]

# What "nobody"/"none" looks like in a reply: no corps, no post, a vacant
# office.
NONE_TEXTS = ("", "-", "--", "None")

# Texts a page shows as they come, for which an empty text leaves a blank
# beside its caption: reply op -> (list field or None for the body, keys).
SHOWN_TEXTS = {
    1102: (None, ("ministerName", "leftSima", "rightSima")),
    1140: (None, ("name", "leftSima", "rightSima")),
    216: (None, ("official", "corps", "corpsOffial")),
    1104: ("officials", ("officialName", "droitName", "nobilityName")),
}

# Fields whose date the screens show as a date or count down to (seconds
# since 1970 or "YYYY-MM-DD ..."), and how far from the day of the run they
# may be.
DATE_FIELDS = ("time", "ctime", "createTime", "operationTime", "sendTime", "stime", "etime", "startTime", "endTime",
               "nextTime")
DATE_SPAN = 60


def demo_files():
    areas = sorted(glob.glob(os.path.join(HERE, "demo", "*.json")))
    return [os.path.join(HERE, "demo.json")] + areas + [os.path.join(HERE, "newcomer.json")]


# ------------------------------------------------------------ the replies


class Reply:
    """One reply body as the server sends it, with where it was written and
    when it is sent: always, or before or after the requests its "until"
    tables wait for ((condition, state) pairs)."""

    def __init__(self, body, file, op, case, when=()):
        self.body = body
        self.file = file
        self.op = op
        self.case = case
        self.when = when

    def where(self, field):
        case = " case %s" % self.case if self.case else ""
        return "%s op %s%s -> %s %s" % (self.file, self.op, case, self.body.get("op"), field)


def joined(case, more):
    return (case + " " if case else "") + more


def bodies_of(entry, case="", when=()):
    """(case, when, body) of every reply an op's entry can send."""
    if isinstance(entry, list):
        for reply in entry:
            if isinstance(reply, dict) and isinstance(reply.get("body"), dict):
                body = reply["body"]
                if "cities" in reply:
                    # The world's cities as the server makes them.
                    body = dict(body)
                    body["citys"] = world_of(reply)
                if "fromNow" in reply or "fromStart" in reply:
                    body = dict(body)
                    body["__fromNow"] = dict(reply.get("fromNow", {}), **reply.get("fromStart", {}))
                if "fromRequest" in reply or "cityFromWorld" in reply:
                    # Filled in from the request and the world when sent.
                    body = dict(body)
                    body["__filled"] = list(reply.get("fromRequest", {})) + (
                        ["kind", "type"] if "cityFromWorld" in reply else [])
                changes = [c for c in reply.get("changes", []) if isinstance(c, dict)]
                conditions = [json.dumps(c.get("after", {}), sort_keys=True) for c in changes]
                # The page as it is before any change, and with each change
                # made alone.
                yield case, when + tuple((c, "before") for c in conditions), body
                for change, condition in zip(changes, conditions):
                    changed = json.loads(json.dumps(body))
                    for path, value in change.get("set", {}).items():
                        set_path(changed, path, value)
                    states = tuple((c, "after" if c == condition else "before") for c in conditions)
                    yield joined(case, "after %s" % condition), when + states, changed
    elif isinstance(entry, dict):
        if "by" in entry:
            for key, sub in entry.get("cases", {}).items():
                yield from bodies_of(sub, joined(case, "%s=%s" % (entry["by"], key)), when)
            if "default" in entry:
                yield from bodies_of(entry["default"], joined(case, "%s=other" % entry["by"]), when)
        elif "until" in entry:
            condition = json.dumps(entry["until"], sort_keys=True)
            for state in ("before", "after"):
                if state in entry:
                    yield from bodies_of(entry[state], joined(case, "%s %s" % (state, condition)),
                                         when + ((condition, state),))
        elif "sequence" in entry:
            for n, step in enumerate(entry["sequence"]):
                yield from bodies_of(step, joined(case, "reply %d" % (n + 1)), when)


def tag_files(entry, name):
    """The entry with each "by" case marked with the file it came from, so
    that merged tables still say where each case was written."""
    if isinstance(entry, dict) and "by" in entry:
        out = dict(entry)
        out["cases"] = {k: ("__file", name, v) for k, v in entry.get("cases", {}).items()}
        if "default" in entry:
            out["default"] = ("__file", name, entry["default"])
        return out
    return ("__file", name, entry)


def untag(entry, name, op, case, out):
    if isinstance(entry, tuple) and entry and entry[0] == "__file":
        untag(entry[2], entry[1], op, case, out)
        return
    if isinstance(entry, dict) and "by" in entry:
        for key, sub in entry.get("cases", {}).items():
            untag(sub, name, op, (case + " " if case else "") + "%s=%s" % (entry["by"], key), out)
        if "default" in entry:
            untag(entry["default"], name, op, (case + " " if case else "") + "%s=other" % entry["by"], out)
        return
    for sub_case, when, body in bodies_of(entry):
        out.append(Reply(body, name, op, " ".join(c for c in (case, sub_case) if c), when))


def load_replies(paths):
    """Every reply body the merged scripts answer with, the messages pushed
    after a request among them."""
    table, after = {}, {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            script = json.load(f)
        inside = os.path.abspath(path).startswith(HERE + os.sep)
        name = os.path.relpath(path, HERE) if inside else os.path.basename(path)
        for op, entry in script.get("replies", {}).items():
            tagged = tag_files(entry, name)
            table[op] = merge_entry(table[op], tagged) if op in table else tagged
        for op, entry in script.get("after", {}).items():
            after[op] = ("__file", name, entry)
    replies = []
    for op, entry in table.items():
        untag(entry, "", op, "", replies)
    for op, entry in after.items():
        untag(entry, "", op + " (pushed after)", "", replies)
    return replies


# ---------------------------------------------------------- the checks


def rows(body, field):
    if field is None:
        return [("", body)]
    items = body.get(field)
    if not isinstance(items, list):
        return []
    return [("%s[%d]." % (field, i), row) for i, row in enumerate(items) if isinstance(row, dict)]


def number(value):
    """A count written as text or as a number, as a number."""
    if isinstance(value, str) and re.fullmatch(r"-?\d+", value.strip()):
        return int(value)
    return value


def blank_captions(replies):
    """Texts a page shows beside their captions: none is left empty."""
    faults = []
    for reply in replies:
        field_keys = SHOWN_TEXTS.get(reply.body.get("op"))
        if not field_keys:
            continue
        field, keys = field_keys
        for prefix, row in rows(reply.body, field):
            for key in keys:
                if isinstance(row.get(key), str) and not row[key].strip():
                    faults.append('%s is an empty text: its page shows a blank beside the caption, where nobody '
                                  '(a vacant office, no post) is written %s' % (
                                      reply.where(prefix + key), " or ".join(json.dumps(t) for t in NONE_TEXTS if t)))
    return faults


def item_pictures(root):
    """Two items of the shop's table that share one picture."""
    path = os.path.join(root, "assets", "ini", "shop_items.ini")
    if not os.path.exists(path):
        return []
    frames, section = {}, None
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = {}
                continue
            if section is None or "=" not in line:
                continue
            key, value = [p.strip() for p in line.split("=", 1)]
            section[key] = value
            if "id" in section and "ItemID" in section:
                frames.setdefault(section["ItemID"], []).append(section["id"])
                section = None
    return ['items %s share one picture (frame %s of %s)' % (" and ".join(ids), frame, os.path.relpath(path, root))
            for frame, ids in sorted(frames.items()) if len(ids) > 1]


def sprite_frames(root):
    """The frame counts of TREE's sprites by their numbers."""
    path = os.path.join(root, "assets", "ini", "sprite_res.ini")
    frames, section = {}, None
    if not os.path.exists(path):
        return frames
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = int(line.strip("[]")) if line.strip("[]").isdigit() else None
            elif section is not None and line.startswith("frames="):
                frames[section] = int(line.split("=", 1)[1])
    return frames


def pictures(replies, root):
    """Equipment pieces (an "itemID" beside an "equipment" record, or in a
    hero's list of worn "equipments"), skills and formations (of a hero)
    that are no frame of their sprite: the client draws an empty box for
    such a one."""
    frames = sprite_frames(root)
    faults = []

    def has(sprite, value):
        value = number(value)
        return isinstance(value, int) and not isinstance(value, bool) and 0 < value < frames[sprite]

    def judge(reply, sprite, what, value, shown):
        if sprite in frames and not has(sprite, value):
            faults.append("%s %s in %s has no picture: the %s sprite has frames 0 to %d" % (
                what, json.dumps(value), reply.where(shown), what.split(" ")[0], frames[sprite] - 1))

    def walk(reply, node, shown, worn=False):
        if isinstance(node, dict):
            if "itemID" in node and (worn or isinstance(node.get("equipment"), dict)):
                judge(reply, EQUIPMENT_SPRITE, "equipment piece", node.get("itemID"), shown + "itemID")
            for k, skill in enumerate(node.get("skills") or [] if isinstance(node.get("skills"), list) else []):
                if isinstance(skill, dict) and number(skill.get("type")) not in (0, None):
                    judge(reply, SKILL_SPRITE, "skill", skill.get("type"), shown + "skills[%d].type" % k)
            for k, formation in enumerate(node.get("formations") or [] if isinstance(node.get("formations"), list)
                                          else []):
                if number(formation) not in (0, None):
                    judge(reply, FORMATION_SPRITE, "formation", formation, shown + "formations[%d]" % k)
            for key, value in node.items():
                if not key.startswith("__") and isinstance(value, (dict, list)) and key not in ("skills",
                                                                                                  "formations"):
                    walk(reply, value, shown + key + ".", key == "equipments")
        elif isinstance(node, list):
            for i, value in enumerate(node):
                walk(reply, value, shown[:-1] + "[%d]." % i, worn)

    for reply in replies:
        walk(reply, reply.body, "")
    return faults


def item_names(root):
    """The items' English names by item id (language text 7, id, 1)."""
    path = os.path.join(root, "assets", "ini", "lang_en.txt")
    if not os.path.exists(path):
        return {}
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if parts[0].isdigit() and len(parts) > 1:
                key = int(parts[0])
                if 7000000 <= key < 8000000 and key % 100 == 1:
                    names[(key - 7000000) // 100] = parts[-1].strip()
    return names


def reward_pictures(replies, root):
    """Merit rewards (op 1022) whose name is not the name of the item whose
    picture the row shows: a "Grain Cart" drawn as builder's tools."""
    names = item_names(root)
    faults = []
    for reply in replies:
        if reply.body.get("op") != 1022:
            continue
        for prefix, row in rows(reply.body, "rewards"):
            item, name = names.get(row.get("itemID")), row.get("name")
            if item and isinstance(name, str) and item.lower() not in name.lower():
                faults.append('merit reward "%s" in %s shows the picture of item %s ("%s")' % (
                    name, reply.where(prefix + "name"), row.get("itemID"), item))
    return faults


def dates(replies):
    """Dates the replies show: the world's clock is the server's (the world
    data's "now" is set when it is sent), so a date is set the same way, a
    time before or after the moment the reply is sent ("fromNow"), at most
    DATE_SPAN days away. A date written into the script goes stale: mail of
    last year beside the rankings of today."""
    faults = []

    def walk(reply, node, dotted, shown):
        if isinstance(node, dict):
            for key, value in node.items():
                if key.startswith("__"):
                    continue
                if isinstance(value, (dict, list)):
                    walk(reply, value, dotted + key + ".", shown + key + ".")
                elif key in DATE_FIELDS and is_date(value):
                    offset = reply.body.get("__fromNow", {}).get(dotted + key)
                    if offset is None:
                        faults.append("the date %s in %s is written into the script, not set from the "
                                      "server's clock (\"fromNow\")" % (json.dumps(value), reply.where(shown + key)))
                    elif abs(int(offset)) > DATE_SPAN * 86400:
                        faults.append("the date in %s is %d days from the day the reply is sent" % (
                            reply.where(shown + key), int(offset) // 86400))
        elif isinstance(node, list):
            for i, value in enumerate(node):
                walk(reply, value, dotted + "%d." % i, shown[:-1] + "[%d]." % i)

    for reply in replies:
        walk(reply, reply.body, "", "")
    return faults


def is_date(value):
    if isinstance(value, str):
        return bool(re.fullmatch(r"\d{4}-\d\d-\d\d( .*)?", value.strip()) or re.fullmatch(r"\d{10}", value.strip()))
    return isinstance(value, int) and not isinstance(value, bool) and value > 1000000000


# A state's name: text STATE_NAME + 100 * its item id.
STATE_NAME = 22000001


def states(replies, root):
    """The states role creation offers: a role created in any of them
    enters the game in the nation of the own record the scripts answer
    with, so each offered state is that nation."""
    texts = language_texts(root)
    # The record as role creation leaves it, before any later act of the
    # player's (going over to another nation among them).
    records = [r for r in replies if r.body.get("op") == 202 and r.body.get("nickname") and
               not any(state == "after" and json.loads(c).get("op") != 203 for c, state in r.when)]
    if not records or not texts:
        return []
    record = records[-1]
    faults = []
    for reply in replies:
        if reply.body.get("op") != 208:
            continue
        for prefix, row in rows(reply.body, "states"):
            name = texts.get(STATE_NAME + 100 * (number(row.get("itemID")) or 0))
            if name and name != record.body.get("nation"):
                faults.append('state "%s" offered in %s, but a role created in it enters the %s in %s' % (
                    name, reply.where(prefix + "itemID"), record.body.get("nation"), record.where("nation")))
    return faults


# The state map of role creation paints each state's regions in its
# banner's colour: the state, by its name's first letter, and its flag.
STATE_MAP = os.path.join("tools", "gen_36_states.py")


def state_map(replies, root):
    """The world's nations (op 1164) fly the banners the state map paints
    them in."""
    path = os.path.join(root, STATE_MAP)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        found = re.search(r"^STATE_FLAG = (\{.*\})$", f.read(), re.M)
    painted = json.loads(found.group(1).replace("'", '"')) if found else {}
    faults = []
    for reply in replies:
        if reply.body.get("op") != 1164:
            continue
        for prefix, row in rows(reply.body, "nations"):
            name = str(row.get("name") or "")
            flag = painted.get(name[:1])
            if flag is not None and row.get("flag") != flag:
                faults.append('nation "%s" flies banner %s in %s, but the state map (%s) paints it in banner %s' % (
                    name, json.dumps(row.get("flag")), reply.where(prefix + "flag"), STATE_MAP, flag))
    return faults


# The client's soldier table: what a soldier of each type carries and eats
# a round, by type, as the bundle step writes it.
SOLDIER_TABLE = os.path.join("tools", "gen_70_soldier.py")


def soldier_table(replies, root):
    """A soldier type a reply (the weave editor's, op 406) describes as the
    client's soldier table does: the resupply counts a troop's load and its
    rounds of crop by the table, the other screens by the replies."""
    path = os.path.join(root, SOLDIER_TABLE)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        found = re.search(r"^GROW = (\{.*\})$", f.read(), re.M)
    table = ast.literal_eval(found.group(1)) if found else {}
    faults = []
    for reply in replies:
        if reply.body.get("op") != 406:
            continue
        described = rows(reply.body, "soldiers")
        if isinstance(reply.body.get("holdSoldier"), dict):
            described.append(("holdSoldier.", reply.body["holdSoldier"]))
        for prefix, row in described:
            kind = row.get("id")
            if kind not in table:
                continue
            for n, key in enumerate(("capacity", "appetite")):
                if key in row and row[key] != table[kind][n]:
                    faults.append("soldier type %s %s %s in %s, but the client's soldier table (%s) says %s" % (
                        kind, key, json.dumps(row[key]), reply.where(prefix + key), SOLDIER_TABLE, table[kind][n]))
    return faults


def language_texts(root, language="en"):
    """A language file's texts by their number."""
    path = os.path.join(root, "assets", "ini", "lang_%s.txt" % language)
    texts = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if parts[0].isdigit() and len(parts) > 1:
                    texts[int(parts[0])] = parts[-1].strip()
    return texts


# A city's kind as its popup names it (text KIND_POPUP + kind) and as its
# panel names it (text KIND_PANEL + 100 * (kind + 1), the city table's).
KIND_POPUP = 57000006
KIND_PANEL = 19000003
LANGUAGES = ("en", "zh_cn", "zh_tw")


# A rights rank as the top bar writes it (text RANK_FORMAT, "Rank %d") and
# as the rights lists and editors name it (text RANK_NAME + rank).
RANK_FORMAT = 57000039
RANK_NAME = 28000201


def rank_names(root):
    """The client names each rights rank one way: by its number on the top
    bar and by the same text in the rights lists and editors."""
    faults = []
    for language in LANGUAGES:
        texts = language_texts(root, language)
        if RANK_FORMAT not in texts:
            continue
        for rank in range(len(RIGHTS)):
            name, shown = texts.get(RANK_NAME + rank), texts[RANK_FORMAT].replace("%d", str(rank))
            if name is not None and name != shown:
                faults.append('rights rank %d: "%s" in the rights lists (lang_%s.txt %d), but "%s" on the top bar '
                              '(lang_%s.txt %d)' % (rank, name, language, RANK_NAME + rank, shown, language,
                                                     RANK_FORMAT))
    return faults


# The captions over a player's prestige level (the rankings', the corps
# members', the profile's, the other player's) and over his prestige
# points (the profile's, the other player's).
PRESTIGE_LEVEL_CAPTIONS = (30300023, 23100003, 23200003, 19800022, 26100020)
PRESTIGE_CAPTIONS = (19800018, 26100021)


def prestige_captions(root):
    """A prestige level and its points are named apart: no caption over
    the level reads as one over the points."""
    faults = []
    for language in LANGUAGES:
        texts = language_texts(root, language)
        points = {texts[k].rstrip(":：").strip(): k for k in PRESTIGE_CAPTIONS if k in texts}
        for key in PRESTIGE_LEVEL_CAPTIONS:
            caption = texts.get(key, "").rstrip(":：").strip()
            if caption in points:
                faults.append('"%s" over the prestige level (lang_%s.txt %d) and over the prestige points '
                              '(lang_%s.txt %d)' % (caption, language, key, language, points[caption]))
    return faults


# The caption over the rights rank on the top bar, and the captions over a
# nobility (the top bar's, the levy page's own and next one, the nobility
# table's own one, its grades and its names).
RIGHTS_CAPTION = 10300001
NOBILITY_CAPTIONS = (10300002, 20100014, 20100016, 20200003, 20200010, 20200011)


def nobility_captions(root):
    """A nobility (Baron) and a rights rank (Rank 9) are named apart: no
    caption over a nobility holds the word over the rights."""
    faults = []
    for language in LANGUAGES:
        texts = language_texts(root, language)
        rights = texts.get(RIGHTS_CAPTION, "").rstrip(":：").strip().lower()
        if not rights:
            continue
        for key in NOBILITY_CAPTIONS:
            caption = texts.get(key, "")
            if rights in caption.lower():
                faults.append('"%s" over a nobility (lang_%s.txt %d) holds "%s", the caption over the rights rank '
                              '(lang_%s.txt %d)' % (caption, language, key, texts[RIGHTS_CAPTION], language,
                                                     RIGHTS_CAPTION))
    return faults


def city_kinds(replies, root):
    """The kinds of the world's cities, named alike by the city's popup and
    by its panel in every language."""
    kinds = {}
    for reply in replies:
        if reply.body.get("op") in (302, 504):
            for prefix, row in rows(reply.body, "citys") if reply.body.get("op") == 302 else [("", reply.body)]:
                if isinstance(row.get("kind"), int):
                    kinds.setdefault(row["kind"], reply.where(prefix + "kind"))
    faults = []
    for language in LANGUAGES:
        texts = language_texts(root, language)
        for kind, where in sorted(kinds.items()):
            popup, panel = texts.get(KIND_POPUP + kind), texts.get(KIND_PANEL + 100 * (kind + 1))
            if popup is not None and panel is not None and popup != panel:
                faults.append('city kind %d (%s): "%s" in its popup (lang_%s.txt %d), but "%s" in its panel '
                              '(lang_%s.txt %d)' % (kind, where, popup, language, KIND_POPUP + kind, panel,
                                                     language, KIND_PANEL + 100 * (kind + 1)))
    return faults


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--script", action="append", default=[])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(HERE, "..", "..")),
                        help="the source tree whose item table, sprites and texts are read")
    args = parser.parse_args(argv)
    replies = load_replies(args.script or demo_files())
    lines = (item_pictures(args.root) + pictures(replies, args.root) + reward_pictures(replies, args.root) +
             states(replies, args.root) + state_map(replies, args.root) + soldier_table(replies, args.root) +
             rank_names(args.root) +
             prestige_captions(args.root) + nobility_captions(args.root) + city_kinds(replies, args.root) +
             blank_captions(replies) +
             dates(replies))
    for line in lines:
        print(line)
    if lines:
        print("demo_facts: %d fault(s)" % len(lines))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
