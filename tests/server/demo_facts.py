#!/usr/bin/env python3
"""Holds the demo world to one story: every record the demo's replies name
(a player, the own role, a nation, a corps, a city, an item, a plot of the
home manor) has one set of values in every reply that names it.

Start: demo_facts.py [--script FILE]... [--root TREE]
Without scripts it reads the demo's files as scripts/run lays them (the base
script, each game area's file in name order, the newcomer's) and looks at
the replies the server answers with once they are merged (an entry a later
file replaces is never sent, so it is not read). Replies that wait for a
request ("until" tables, "changes") are compared with what can be seen at
the same time. Each disagreement is one line naming the record, the value
and where each value stands (the file, the op, the case and the field),
e.g.

  player "Lan Qing" nation: "North" in demo/nation.json op 1101 -> 1102
  ministerName, but "East" in demo/rankings.json op 1905 -> 1906 users[0].nationName

and the check ends with status 1; a world that tells one story ends with 0.
Beside the facts of a record it refuses an item listed twice in one page of
a shop, two items of TREE's item table that share one picture, an
equipment piece whose item id has no frame in TREE's equipment pictures,
what the own
role's windows ask without naming anyone answered for someone else, a
building placed on land whose bonus goes to another kind, a battle whose
attacking troops come from other nations than the world map names as the
city's besiegers, a troop editor that holds another troop than the hero's
page shows, an own role whose portrait is one of the other sex's, a
merit reward whose name is not that of the item whose picture it shows
(TREE's English item names), and a date
written into a script (the world's clock is the server's, so such a date
goes stale: mail of last year beside the rankings of today)."""

import argparse
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from game_server import by_case, merge_entry, merge_scripts, set_path, world_of  # noqa: E402

# The sprite of the equipment pieces' pictures, by item id.
EQUIPMENT_SPRITE = 5

# The nobility ranks as the replies name them, by their number in the own
# record (0 a commoner).
NOBILITY = ["Commoner", "Gentry", "Baron", "Viscount", "Count", "Marquis", "Duke", "Prince", "Grand prince",
            "King"]

# A player's rights in the nation, a rank from 0 to 9 (9 the king's), by
# the names the screens give each rank: the top bar and the rights editor
# write "Rank N", so a row's rights text is that too (a rank named by a
# word of the nobility would make a Baron of a king).
RIGHTS = ["Rank %d" % n for n in range(10)]
KING = RIGHTS[9]

# The rights a strategy notice asks of the officials who see it, as its
# editor sets them.
NOTICE_RIGHTS = range(1, 9)

# The posts of a nation as its window names them by the fields that carry
# the holders' names.
NATION_POSTS = {"ministerName": "Prime minister", "leftSima": "Left marshal", "rightSima": "Right marshal"}

# Fields whose date the screens show as a date or count down to (seconds
# since 1970 or "YYYY-MM-DD ..."), and how far from the day of the run they
# may be.
DATE_FIELDS = ("time", "ctime", "createTime", "operationTime", "sendTime", "stime", "etime", "startTime", "endTime",
               "nextTime")
DATE_SPAN = 60

# The building each landform of a manor plot gives +25 % (a farm on grain
# land, a sawmill in the woods, a quarry on stone, a fishery by water).
FAVOURED = {3: 2, 4: 3, 5: 4, 6: 5}

# The portraits a role may wear by its sex, as the role creation offers
# them.
PORTRAITS = {1: range(1, 10), 2: range(10, 20)}

# What "nobody"/"none" looks like in a reply: no corps, no post, a vacant
# office.
NONE_TEXTS = ("", "-", "--", "None")

# Texts a page shows as they come, for which an empty text leaves a blank
# beside its caption: reply op -> (list field or None for the body, keys).
# A vacant office or a player without one is named by a text of
# NONE_TEXTS.
SHOWN_TEXTS = {
    1102: (None, ("ministerName", "leftSima", "rightSima")),
    1140: (None, ("name", "leftSima", "rightSima")),
    216: (None, ("official", "corps", "corpsOffial")),
    1104: ("officials", ("officialName", "droitName", "nobilityName")),
}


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
                if "fromNow" in reply:
                    body = dict(body)
                    body["__fromNow"] = dict(reply["fromNow"])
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


# ------------------------------------------------------------- the facts

class Facts:
    def __init__(self):
        self.seen = {}  # (kind, key, fact) -> [(value, where, when)]
        self.when = ()  # when the reply being read is sent
        self.faults = []

    def add(self, kind, key, fact, value, where, when=()):
        """A value of a record's fact, seen in the reply being read (and,
        with when, only before or after the requests it names)."""
        if key is None or key == "" or value is None:
            return
        if isinstance(value, str):
            value = value.strip()
            if value in NONE_TEXTS:
                value = ""
        self.seen.setdefault((kind, str(key), fact), []).append((value, where, dict(self.when + tuple(when))))

    def disagreements(self):
        """Each value against the first one that can be seen at the same
        time (no "until" table of the one before and of the other after)."""
        lines = []
        for (kind, key, fact), values in sorted(self.seen.items()):
            for n, (value, where, when) in enumerate(values):
                for first_value, first_where, first_when in values[:n]:
                    if any(first_when.get(c, s) != s for c, s in when.items()):
                        continue
                    if value != first_value:
                        lines.append('%s "%s" %s: %s in %s, but %s in %s' % (
                            kind, key, fact, json.dumps(first_value), first_where, json.dumps(value), where))
                    break
        return lines


def nobility_name(value):
    if isinstance(value, int) and 0 <= value < len(NOBILITY):
        return NOBILITY[value]
    return value


def rights_name(value):
    """A rights rank given as its number (or as the number's text), by its
    name; a name stays as it is."""
    value = number(value)
    if isinstance(value, int) and not isinstance(value, bool) and 0 <= value < len(RIGHTS):
        return RIGHTS[value]
    return value


def number(value):
    """A count written as text or as a number, as a number."""
    if isinstance(value, str) and re.fullmatch(r"-?\d+", value.strip()):
        return int(value)
    return value


def skill_list(skills):
    """A hero's skills as [type, level] pairs in order, empty places (type
    0) left out; numbers written as text read as numbers."""
    out = []
    for skill in skills:
        if isinstance(skill, dict) and number(skill.get("type")) not in (0, None, ""):
            out.append([number(skill.get("type")), number(skill.get("level"))])
    return out


# A player's facts by the fields that carry them in a row of players. A
# field missing from a row says nothing.
PLAYER_FIELDS = {
    "nation": ("nationName", "nation"),
    "post": ("userOfficial", "official", "officialName"),
    "nobility": ("userNobilityName", "nobilityName", "userNobility", "nobility"),
    "corps": ("corpsName", "userCorpsName", "userCorps", "corps"),
    "prestige": ("userPrestige", "prestige"),
    "prestige level": ("prestigeLevel", "prestigeLv"),
    "development": ("userDevelop", "develop"),
    "martial": ("userMartial", "martial"),
    "id": ("userID",),
}

# The fields that carry a player's rights in a row of players: its rank's
# name, or its number. A row may carry both; each is compared.
RIGHTS_FIELDS = ("droitName", "droit")

# The rows of players: reply op -> (list field or None for the body itself,
# name field, id field when the row's "id" is the player's).
PLAYER_ROWS = {
    216: (None, "name", "id"),
    1104: ("officials", "officialUserName", None),
    1106: ("users", "userName", None),
    1114: ("candidates", "userName", None),
    1804: ("members", "name", "id"),
    1810: ("applys", "name", "userID"),
    1906: ("users", "userName", None),
    1908: ("heroes", "userName", None),
    1914: ("builds", "userName", None),
    1916: ("tributes", "userName", None),
    2002: ("friends", "name", "id"),
}

# Rows whose players all belong to the own nation (its members, its
# candidates) or whose own-nation marks tell it.
OWN_NATION_ROWS = (1104, 1106, 1114)


def bearing(dx, dy):
    """The side a point lies on, by the larger of its offsets (y grows
    southwards)."""
    if abs(dx) >= abs(dy):
        return "east" if dx > 0 else "west"
    return "south" if dy > 0 else "north"


def rows(body, field):
    if field is None:
        return [("", body)]
    items = body.get(field)
    if not isinstance(items, list):
        return []
    return [("%s[%d]." % (field, i), row) for i, row in enumerate(items) if isinstance(row, dict)]


def collect(replies):
    facts = Facts()
    own = None
    for reply in replies:
        if reply.body.get("op") == 202 and reply.body.get("nickname"):
            own = reply.body
    own_name = own.get("nickname") if own else None
    home_city = own.get("capitalID") if own else None
    placed = []  # (plot, building, where) of each building the scripts place
    world_names = {}
    for reply in replies:
        if reply.body.get("op") == 302:
            world_names.update({row.get("id"): row.get("name") for _, row in rows(reply.body, "citys")})
    home_manor = None
    for reply in replies:
        if reply.body.get("op") == 704 and reply.body.get("cityID") == home_city:
            home_manor = reply.body.get("id")
    own_nation = own.get("nation") if own else None
    world_nations, nations_named = [], []  # (name, where) of the world's nations and of others named
    battles, arrows = [], []  # (city, gate, where) of battlefield gates; (city, from, where) of notice arrows
    # A player without a corps whose founding the scripts answer has his own
    # corps only once he has founded it.
    founds = bool(own) and not own.get("corpsID") and any(
        r.op == "1805" and r.body.get("op") == 1806 for r in replies)

    def founding(state):
        return ((json.dumps({"op": 1805}), state),) if founds else ()

    for reply in replies:
        body, op = reply.body, reply.body.get("op")
        w = reply.where
        facts.when = reply.when

        # The own record: name, nation, rank, title, silver.
        if op == 202:
            name = body.get("nickname")
            facts.add("player", name, "id", body.get("id"), w("id"))
            facts.add("player", name, "nation", body.get("nation"), w("nation"))
            facts.add("player", name, "nobility", nobility_name(body.get("nobility")), w("nobility"))
            facts.add("player", name, "post", body.get("official"), w("official"))
            facts.add("player", name, "rights", rights_name(body.get("droit")), w("droit"))
            facts.add("player", name, "portrait", body.get("icon"), w("icon"))
            sex, icon = body.get("sex"), body.get("icon")
            if sex in PORTRAITS and isinstance(icon, int) and icon not in PORTRAITS[sex]:
                other = [s for s, icons in PORTRAITS.items() if icon in icons]
                facts.faults.append('player "%s" portrait %s is one of sex %s, but sex %s in %s' % (
                    name, icon, other[0] if other else "none", sex, w("sex")))
            facts.add("nation", body.get("nation"), "id", body.get("nationID"), w("nationID"))
            facts.add("own role", "capital", "city", body.get("capitalID"), w("capitalID"))
            facts.add("own role", "silver", "at the start", body.get("coin"), w("coin"))

        # Rows of players.
        if op in PLAYER_ROWS:
            field, name_field, id_field = PLAYER_ROWS[op]
            for prefix, row in rows(body, field):
                name = row.get(name_field)
                if not isinstance(name, str) or not name.strip():
                    continue
                for fact, keys in PLAYER_FIELDS.items():
                    for key in keys:
                        if key not in row:
                            continue
                        value = row[key]
                        if fact == "nobility":
                            value = nobility_name(value)
                            if value not in NOBILITY and value not in NONE_TEXTS:
                                facts.faults.append('player "%s" nobility: %s in %s is no rank (the ranks: %s)' % (
                                    name, json.dumps(value), w(prefix + key), ", ".join(NOBILITY)))
                        if fact in ("prestige", "prestige level") and not isinstance(number(value), int):
                            # The player's information shows both as numbers.
                            facts.faults.append('player "%s" %s: the word %s in %s, where the player\'s '
                                                'information shows a number' % (name, fact, json.dumps(value),
                                                                                w(prefix + key)))
                            break
                        if fact == "post" and op == 1804 and key != "officialName":
                            continue
                        facts.add("player", name, fact, number(value) if fact != "post" else value,
                                  w(prefix + key))
                        break
                for key in RIGHTS_FIELDS:
                    if key in row:
                        rights = rights_name(row[key])
                        if rights not in RIGHTS and rights not in NONE_TEXTS:
                            facts.faults.append('player "%s" rights: %s in %s is no rank (the ranks: %s)' % (
                                name, json.dumps(rights), w(prefix + key), ", ".join(RIGHTS)))
                        facts.add("player", name, "rights", rights, w(prefix + key))
                if id_field and id_field in row:
                    facts.add("player", name, "id", row[id_field], w(prefix + id_field))
                if op in OWN_NATION_ROWS and own_nation:
                    facts.add("player", name, "nation", own_nation, w(prefix + name_field + " (a member of the own nation)"))
                if op == 216:
                    facts.add("player", name, "portrait", row.get("icon"), w(prefix + "icon"))
                if op == 216 and "nationID" in row and "nation" in row:
                    facts.add("nation", row["nation"], "id", row["nationID"], w(prefix + "nationID"))

        # Texts a page shows beside their captions: none is left empty.
        if op in SHOWN_TEXTS:
            field, keys = SHOWN_TEXTS[op]
            for prefix, row in rows(body, field):
                for key in keys:
                    if isinstance(row.get(key), str) and not row[key].strip():
                        facts.faults.append('%s is an empty text: its page shows a blank beside the caption, '
                                            'where nobody (a vacant office, no post) is written %s' % (
                                                w(prefix + key), " or ".join(json.dumps(t) for t in NONE_TEXTS
                                                                             if t)))

        # The rights a strategy notice asks, as its editor sets them.
        if op == 1170:
            for prefix, row in rows(body, "strategys"):
                if "droit" in row and number(row["droit"]) not in NOTICE_RIGHTS:
                    facts.faults.append('the strategy notice on city %s asks rights %s in %s, where its editor '
                                        'sets %d to %d' % (row.get("cityID"), json.dumps(row["droit"]),
                                                           w(prefix + "droit"), NOTICE_RIGHTS[0],
                                                           NOTICE_RIGHTS[-1]))

        # A nation's window, its officials' page and the nation ranking.
        if op == 1102:
            nation = body.get("nationName")
            facts.add("nation", nation, "id", body.get("nationID"), w("nationID"))
            facts.add("nation", nation, "cities", number(body.get("cityNum")), w("cityNum"))
            facts.add("nation", nation, "population", number(body.get("population")), w("population"))
            facts.add("nation", nation, "capital", body.get("capitalName"), w("capitalName"))
            for key, post in NATION_POSTS.items():
                holder = body.get(key)
                facts.add("nation", nation, post, holder, w(key))
                facts.add("player", holder, "post", post, w(key))
                facts.add("player", holder, "nation", nation, w(key))
        if op == 1140 and own_nation:
            for key, post in (("name", "Prime minister"), ("leftSima", "Left marshal"), ("rightSima", "Right marshal")):
                holder = body.get(key)
                facts.add("nation", own_nation, post, holder, w(key))
                facts.add("player", holder, "post", post, w(key))
            facts.add("player", body.get("name"), "id", body.get("id"), w("id"))
        if op == 1104 and own_nation:
            for prefix, row in rows(body, "officials"):
                if row.get("officialUserName"):
                    facts.add("nation", own_nation, row.get("officialName"), row.get("officialUserName"),
                              w(prefix + "officialUserName"))
        if op in (1902, 1122):
            # The nation ranking (its id as "id") and the nations' list.
            id_key = "id" if op == 1902 else "nationID"
            for prefix, row in rows(body, "nations"):
                nation = row.get("nationName")
                facts.add("nation", nation, "id", row.get(id_key), w(prefix + id_key))
                facts.add("nation", nation, "cities", number(row.get("nationCityNum")), w(prefix + "nationCityNum"))
                facts.add("nation", nation, "population", number(row.get("nationPopulation")),
                          w(prefix + "nationPopulation"))
                if op != 1902:
                    continue
                facts.add("nation", nation, "Prime minister", row.get("ministerName"), w(prefix + "ministerName"))
                facts.add("player", row.get("ministerName"), "post", "Prime minister", w(prefix + "ministerName"))
                facts.add("player", row.get("ministerName"), "nation", nation, w(prefix + "ministerName"))
                facts.add("player", row.get("ministerName"), "id", row.get("userID"), w(prefix + "userID"))
        if op in (218, 1164):
            for prefix, row in rows(body, "nations"):
                facts.add("nation", row.get("name"), "id", row.get("id"), w(prefix + "id"))
                (world_nations if op == 1164 else nations_named).append((row.get("name"), w(prefix + "name")))
                if "capitalID" in row:
                    capital = number(row["capitalID"])
                    facts.add("nation", row.get("name"), "capital", world_names.get(capital, capital),
                              w(prefix + "capitalID"))
                    facts.add("city", capital, "nation", row.get("id"), w(prefix + "capitalID (the capital)"))
        if op == 1128:
            for prefix, row in rows(body, "logs"):
                facts.add("nation", row.get("nationName"), "id",
                          row.get("nationID2") if row.get("nationID1") == 1 else row.get("nationID1"),
                          w(prefix + "nationName"))

        # Corps: their ranking, their list and their pages.
        if op == 1904:
            for prefix, row in rows(body, "corps"):
                corps = row.get("corpsName")
                facts.add("corps", corps, "nation", row.get("nationName"), w(prefix + "nationName"))
                facts.add("corps", corps, "members", row.get("corpsUserNum"), w(prefix + "corpsUserNum"))
        if op == 1826:
            for prefix, row in rows(body, "corps"):
                corps = row.get("name")
                facts.add("corps", corps, "master", row.get("masterUserName"), w(prefix + "masterUserName"))
                facts.add("corps", corps, "members", row.get("userNum"), w(prefix + "userNum"))
        if op == 1828:
            corps = body.get("name")
            facts.add("corps", corps, "master", body.get("masterUserName"), w("masterUserName"))
            facts.add("corps", corps, "members", body.get("userNum"), w("userNum"))
            if body.get("isSelfCorps") and own_name:
                facts.add("player", own_name, "corps", corps, w("name (the own corps)"), founding("after"))
            if body.get("isSelfNation") and own_nation:
                facts.add("corps", corps, "nation", own_nation, w("isSelfNation"))

        # Cities: the world's list, a city's page, the nation's cities.
        if op == 302 and isinstance(body.get("citys"), list):
            for prefix, row in rows(body, "citys"):
                facts.add("city", row.get("id"), "name", row.get("name"), w(prefix + "name"))
                facts.add("city", row.get("id"), "nation", row.get("nationID"), w(prefix + "nationID"))
        # The nations besieging a city: the world map's burning city and the
        # troops of its battle that no defending nation sends (the battle
        # scene names each troop's nation).
        if op == 302:
            for prefix, row in rows(body, "citys"):
                if row.get("status") == 1:
                    facts.add("city", row.get("id"), "besiegers", sorted(set(row.get("attackers") or [])),
                              w(prefix + "attackers"))
        if op in (902, 1002):
            field = body.get("battlefield") if isinstance(body.get("battlefield"), dict) else body
            defenders = set(field.get("defendNations") or [])
            troops = [t for t in field.get("troops") or [] if isinstance(t, list) and len(t) > 2]
            besiegers = sorted({t[2] for t in troops if t[2] and t[2] not in defenders})
            if troops:
                facts.add("city", field.get("cityID"), "besiegers", besiegers,
                          w(("battlefield." if field is not body else "") + "troops (their nations)"))
        if op == 1108:
            own_id = None
            for reply2 in replies:
                if reply2.body.get("op") == 202:
                    own_id = reply2.body.get("nationID")
            for prefix, row in rows(body, "citys"):
                facts.add("city", row.get("cityID"), "name", row.get("cityName"), w(prefix + "cityName"))
                facts.add("city", row.get("cityID"), "nation", own_id, w(prefix + "cityID (a city of the own nation)"))
        # A city's panel asks op 503 with the city's id and shows the
        # answer that names that city (the login asks it too, for the map).
        if op == 504:
            if "id" in body:
                facts.add("city", body.get("id"), "kind", body.get("kind"), w("kind"))
                facts.add("city", body.get("id"), "type", body.get("type"), w("type"))
            elif "id" not in body.get("__filled", []):
                facts.faults.append("the answer to a city's panel names no city (no \"id\") in %s: the panel "
                                    "shows none of its figures" % w(""))
        if op == 302:
            for prefix, row in rows(body, "citys"):
                facts.add("city", row.get("id"), "kind", row.get("kind"), w(prefix + "kind"))
                facts.add("city", row.get("id"), "type", row.get("type"), w(prefix + "type"))
        if op == 602:
            facts.add("city", body.get("cityID"), "governor", body.get("satrap"), w("satrap"))

        # The plots of the home manor: its page, its land page, each plot's
        # own reply (asked by plot alone, so it speaks of the home manor).
        if op == 704 and body.get("cityID") == home_city:
            for prefix, tile in rows(body, "tiles"):
                plot = "%s plot %s" % (body.get("id"), tile.get("id"))
                facts.add("manor", plot, "landform", tile.get("landform"), w(prefix + "landform"))
                facts.add("manor", plot, "locked", bool(tile.get("isLock")), w(prefix + "isLock"))
                facts.add("manor", plot, "building", tile.get("houseType", 0), w(prefix + "houseType"))
                if tile.get("houseType"):
                    facts.add("manor", plot, "level", tile.get("houseLv"), w(prefix + "houseLv"))
                facts.add("manor", plot, "in the build queue", (tile.get("upgrade") or {}).get("queueID", "no"),
                          w(prefix + "upgrade"))
        if op == 722 and home_manor:
            for prefix, tile in rows(body, "tiles"):
                plot = "%s plot %s" % (home_manor, tile.get("id"))
                facts.add("manor", plot, "landform", tile.get("landform"), w(prefix + "landform"))
                facts.add("manor", plot, "locked", bool(tile.get("isLock")), w(prefix + "isLock"))
        if op == 802 and home_manor and re.search(r"tileID=(\d+)", reply.case):
            plot = "%s plot %s" % (home_manor, re.search(r"tileID=(\d+)", reply.case).group(1))
            facts.add("manor", plot, "building", body.get("type"), w("type"))
            if body.get("type"):
                facts.add("manor", plot, "level", body.get("level"), w("level"))
            facts.add("manor", plot, "in the build queue", (body.get("upgrade") or {}).get("queueID", "no"),
                      w("upgrade"))
            if any(json.loads(c).get("op") == 803 and s == "after" for c, s in reply.when):
                placed.append((plot, body.get("type"), w("type")))

        # A city's entrances: the neighbours its answer lists (op 504, whose
        # troops a strategy notice's arrows come from) and the gates of its
        # battlefield, each on the side its neighbour lies on the world map.
        if op == 504 and "id" in body and isinstance(body.get("entrances"), list):
            neighbours = sorted(e[0] for e in body["entrances"] if isinstance(e, list) and e)
            facts.add("city", body["id"], "entrances", neighbours, w("entrances"))
        if op in (902, 1002):
            field = body.get("battlefield") if isinstance(body.get("battlefield"), dict) else body
            prefix = "battlefield." if field is not body else ""
            gates = [g for g in field.get("entrances") or [] if isinstance(g, dict)]
            if gates and field.get("cityID") is not None:
                facts.add("city", field["cityID"], "entrances", sorted(g.get("cityID") for g in gates),
                          w(prefix + "entrances"))
                for i, gate in enumerate(gates):
                    battles.append((field["cityID"], gate, w("%sentrances[%d]" % (prefix, i))))
        if op == 1170:
            for prefix, row in rows(body, "strategys"):
                if isinstance(row.get("fromCitys"), list) and row.get("fromCitys"):
                    arrows.append((row.get("cityID"), row["fromCitys"], w(prefix + "fromCitys")))

        # The court tribute: the own record's and the player's information.
        if op == 202:
            facts.add("player", body.get("nickname"), "court tribute", number(body.get("courtTribute")),
                      w("courtTribute"))
            # No corps is written as corps id 0: until he founds one, when
            # the scripts answer the founding.
            if body.get("corpsID") == 0:
                facts.add("player", body.get("nickname"), "corps", "", w("corpsID"), founding("before"))
        if op == 216:
            facts.add("player", body.get("name"), "court tribute", number(body.get("tribute")), w("tribute"))

        # A nation's banner: the nations' list gives its cloth and arms by
        # frame; the nation's window draws the flag of the nation's id,
        # which is the banner of cloth and arms of that index.
        if op in (218, 1164):
            for prefix, row in rows(body, "nations"):
                if "flag" in row or "flagWord" in row:
                    facts.add("nation", row.get("name"), "banner", [row.get("flag"), row.get("flagWord")],
                              w(prefix + "flag, flagWord"))
        if op == 1102:
            nation_id = body.get("nationID")
            facts.add("nation", body.get("nationName"), "banner", [nation_id, nation_id],
                      w("nationID (the flag the window draws)"))

        # A hero's skills (empty places left out) in the tavern's list, the
        # hero list and the hero's own page.
        for field in ("heroes", None) if op in (402, 404, 416) else ():
            for prefix, row in rows(body, field):
                if isinstance(row.get("skills"), list) and row.get("name"):
                    facts.add("hero", row["name"], "skills", skill_list(row["skills"]), w(prefix + "skills"))

        # A city's figures in its popup (op 504) and in its panel (op 602).
        if op in (504, 602):
            city = body.get("id") if op == 504 else body.get("cityID")
            for key in ("trade", "traffic", "defend", "police", "manorNum"):
                if city is not None and key in body:
                    facts.add("city", city, key if key != "manorNum" else "manors", number(body[key]), w(key))
        if op == 1108:
            for prefix, row in rows(body, "citys"):
                facts.add("city", row.get("cityID"), "manors", number(row.get("cityManorNum")),
                          w(prefix + "cityManorNum"))

        # A piece of equipment in the bag (its own id) and on its
        # strengthening page: one item, quality, level and effects.
        if op == 1304:
            for prefix, row in rows(body, "items"):
                if isinstance(row.get("equipment"), dict):
                    piece = row["equipment"]
                    for key, value, field in (("item", row.get("itemID"), "itemID"),
                                              ("quality", piece.get("color"), "equipment.color"),
                                              ("strength", number(piece.get("strength")), "equipment.strength"),
                                              ("base effects", piece.get("effectsBase"), "equipment.effectsBase"),
                                              ("effects", piece.get("effects"), "equipment.effects")):
                        facts.add("equipment", row.get("id"), key, value, w(prefix + field))
        # An item's base effects at a strength: the same on every piece of
        # it, whatever its quality (the quality adds the other effects).
        pieces = []
        if op in (1304, 656):
            pieces = [(prefix, row, row["equipment"]) for prefix, row in rows(body, "items" if op == 1304 else "equips")
                      if isinstance(row.get("equipment"), dict)]
        if op in (402, 404):
            for prefix, hero in rows(body, "heroes") if op == 402 else [("", body)]:
                pieces += [("%sequipments[%d]." % (prefix, i), row, row) for i, row in enumerate(hero.get("equipments") or [])
                           if isinstance(row, dict) and "effectsBase" in row]
        for prefix, row, piece in pieces:
            if "effectsBase" in piece:
                facts.add("item", "%s at strength %s" % (row.get("itemID"), number(piece.get("strength"))),
                          "base effects", piece["effectsBase"],
                          w(prefix + ("equipment." if piece is not row else "") + "effectsBase"))
        if op == 1510 and re.fullmatch(r"id=\d+( reply 1)?", reply.case):
            piece = reply.case.split()[0][3:]
            for key, field in (("item", "itemID"), ("quality", "color"), ("strength", "strength"),
                               ("base effects", "effectsBase"), ("effects", "effects")):
                if field in body:
                    facts.add("equipment", piece, key, number(body[field]) if key == "strength" else body[field],
                              w(field))

        # The items the player holds: the bag's stacks (on every tab that
        # shows them) and the choosers that offer them to be used.
        if op in (1304, 1306):
            for prefix, row in rows(body, "items" if op == 1304 else "quicks"):
                if isinstance(row.get("equipment"), dict) or row.get("itemID") is None:
                    continue
                if op == 1304 or number(row.get("num")):
                    facts.add("item", row["itemID"], "stack", row.get("id"), w(prefix + "id"))
                facts.add("item", row["itemID"], "held", number(row.get("num")), w(prefix + "num"))

        # A letter's time in its list and in its reader: the time written
        # and how far before the server's clock it is set.
        if op in (1702, 1708, 1716, 1718):
            listed = op in (1702, 1716)
            for prefix, row in rows(body, "mails") if listed else [("", body)]:
                offset = body.get("__fromNow", {}).get((prefix.replace("[", ".").replace("].", ".")) + "time")
                facts.add("letter" if op in (1702, 1708) else "sent letter", row.get("id"), "time",
                          [row.get("time"), offset], w(prefix + "time"))

        # The ranking board is drawn up at one time, which each of its tabs
        # gives as its own "Updated" time.
        if op in (1902, 1904, 1906, 1908, 1914, 1916) and "createTime" in body:
            facts.add("ranking board", "the rankings", "drawn up (seconds before the server's clock)",
                      body.get("__fromNow", {}).get("createTime"), w("createTime"))

        # Items: the shop's pages and its quick purchase.
        if op in (1204, 1306):
            field = "goods" if op == 1204 else "quicks"
            listed = {}
            for prefix, row in rows(body, field):
                item = row.get("itemID")
                facts.add("item", item, "price", row.get("price"), w(prefix + "price"))
                if op == 1204:
                    facts.add("item", item, "price off", row.get("rebatePrice", ""), w(prefix + "rebatePrice"))
                    if item in listed:
                        facts.faults.append('item "%s" listed twice on one page: %s and %s' % (
                            item, listed[item], w(prefix + "itemID")))
                    listed[item] = w(prefix + "itemID")
    # Lists whose rows the pages count: a city's manors (the list that
    # holds one of the own manors is of that manor's city) and the own
    # nation's cities.
    manor_cities = {}
    for reply in replies:
        if reply.body.get("op") == 702:
            manor_cities.update({row.get("name"): row.get("cityID") for _, row in rows(reply.body, "manors")})
    for op, field, kind in ((604, "manors", "city"), (1108, "citys", "nation")):
        pages, first = {}, None
        for reply in replies:
            if reply.body.get("op") != op:
                continue
            facts.when = reply.when
            page = (reply.body.get("pageInfo") or {}).get("now", 1)
            listed = [row for _, row in rows(reply.body, field)]
            pages.setdefault(page, listed)
            first = first or reply
        if first is None:
            continue
        count = sum(len(listed) for listed in pages.values())
        where = "%s op %s -> %s %s (%d rows over %d page%s)" % (first.file, first.op, op, field, count, len(pages),
                                                                  "s" if len(pages) > 1 else "")
        if kind == "city":
            cities = {manor_cities[row.get("name")] for listed in pages.values() for row in listed
                      if row.get("name") in manor_cities}
            for city in cities:
                facts.add("city", city, "manors", count, where)
        elif own_nation:
            facts.add("nation", own_nation, "cities", count, where)
    facts.when = ()
    # A building placed on a plot whose landform favours another kind: its
    # panel shows the plot's bonus, which the building does not get.
    for plot, building, where in placed:
        landform = (facts.seen.get(("manor", plot, "landform")) or [(None,)])[0][0]
        if landform in FAVOURED and FAVOURED[landform] != building:
            facts.faults.append('manor "%s": building %s placed in %s on landform %s, whose +25%% goes to '
                                'building %s' % (plot, building, where, landform, FAVOURED[landform]))
    # A corps holds no more players than its count of members (a corps
    # founded this minute, its master alone).
    members = {}
    for (kind, name, fact), values in sorted(facts.seen.items()):
        if kind == "player" and fact == "corps":
            for corps in sorted({v[0] for v in values if v[0]}):
                members.setdefault(corps, []).append('"%s" (%s)' % (name, [v[1] for v in values if v[0] == corps][0]))
    for corps, names in sorted(members.items()):
        counts = [(v[0], v[1]) for v in facts.seen.get(("corps", corps, "members"), []) if isinstance(v[0], int)]
        if counts and len(names) > counts[0][0]:
            facts.faults.append('corps "%s" has %d members in %s, but %d players are named in it: %s' % (
                corps, counts[0][0], counts[0][1], len(names), ", ".join(names)))
    # Every nation a reply names is one of the world's (the nations' list
    # the login loads), and every corps a player is named in is one the
    # corps list, the corps ranking or a corps page shows.
    corps_known = {name for (kind, name, fact) in facts.seen if kind == "corps"}
    names = sorted({name for name, _ in world_nations if name})
    for (kind, name, fact), values in sorted(facts.seen.items()):
        if kind == "player" and fact == "nation":
            nations_named.extend((value, where) for value, where, _ in values)
    for value, where in nations_named if names else ():
        if value and value not in names:
            facts.faults.append('nation "%s" in %s is none of the world\'s nations (%s in %s)' % (
                value, where, ", ".join(names), world_nations[0][1].rsplit("[", 1)[0]))
    for (kind, name, fact), values in sorted(facts.seen.items()):
        if kind == "player" and fact == "corps" and corps_known:
            for value, where, _ in values:
                if value and value not in corps_known:
                    facts.faults.append('corps "%s" of player "%s" in %s is in no corps list, ranking or page' % (
                        value, name, where))
                    break
    # A gate of a battlefield (its grid 0 to 18 each way, 9 the middle) on
    # the side its neighbour lies on the world map; a notice's arrows from
    # the city's neighbours.
    spots = {}
    for reply in replies:
        if reply.body.get("op") == 302:
            spots.update({row.get("id"): (row.get("x"), row.get("y")) for _, row in rows(reply.body, "citys")})
    for city, gate, where in battles:
        here, there = spots.get(city), spots.get(gate.get("cityID"))
        if not here or not there or None in here + there or not isinstance(gate.get("x"), int):
            continue
        side = bearing(gate["x"] - 9, gate["y"] - 9)
        lies = bearing(there[0] - here[0], there[1] - here[1])
        if side != lies:
            facts.faults.append('city "%s" entrance from city %s: on the %s side in %s, but it lies %s of it on the '
                                'world map (%s at %s, %s at %s)' % (city, gate.get("cityID"), side, where, lies, city,
                                                                   list(here), gate.get("cityID"), list(there)))
    for city, sources, where in arrows:
        gates = (facts.seen.get(("city", str(city), "entrances")) or [(None,)])[0][0]
        if gates is not None and not set(sources) <= set(gates):
            facts.faults.append('city "%s": the notice\'s arrows from %s in %s, but its entrances are %s' % (
                city, sources, where, gates))
    # A nation has one king: the one player whose rights are the king's.
    kings = {}
    for (kind, name, fact), values in sorted(facts.seen.items()):
        if kind == "player" and fact == "rights" and values[0][0] == KING:
            nation = (facts.seen.get(("player", name, "nation")) or [(None,)])[0][0]
            kings.setdefault(nation, []).append('"%s" (%s)' % (name, values[0][1]))
    for nation, names in sorted(kings.items(), key=lambda k: str(k[0])):
        if nation is not None and len(names) > 1:
            facts.faults.append('nation "%s" has %d kings: %s' % (nation, len(names), ", ".join(names)))
    # The own city's information names the own role as its governor.
    facts.when = ()
    if own:
        facts.add("city", own.get("capitalID"), "governor", own_name, "the own record (op 202 capitalID)")
    return facts


# ---------------------------------------------------------- other checks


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


def equipment_pictures(replies, root):
    """Equipment pieces (an "itemID" beside an "equipment" record, or in a
    hero's list of worn "equipments") whose item id is no frame of the
    equipment sprite: the client draws no picture for such a piece, only its
    quality word."""
    path = os.path.join(root, "assets", "ini", "sprite_res.ini")
    if not os.path.exists(path):
        return []
    frames, section = None, None
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line
            elif section == "[%04d]" % EQUIPMENT_SPRITE and line.startswith("frames="):
                frames = int(line.split("=", 1)[1])
    if frames is None:
        return []
    faults = []

    def walk(reply, node, shown, worn=False):
        if isinstance(node, dict):
            item = node.get("itemID")
            piece = worn or isinstance(node.get("equipment"), dict)
            if "itemID" in node and piece and not (
                    isinstance(item, int) and not isinstance(item, bool) and 0 < item < frames):
                faults.append("equipment piece %s in %s has no picture: the equipment sprite has frames 0 to %d"
                              % (json.dumps(item), reply.where(shown + "itemID"), frames - 1))
            for key, value in node.items():
                if not key.startswith("__") and isinstance(value, (dict, list)):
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
    records = [r for r in replies if r.body.get("op") == 202 and r.body.get("nickname")]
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


def hero_owners(replies):
    """The own role's heroes are those of his hero list (op 402): a troop
    of his in a battle and a hero of his in the heroes' ranking is led by
    one of them, and no other player's hero bears one of their names."""
    own = [r.body for r in replies if r.body.get("op") == 202 and r.body.get("nickname")]
    lists = [r for r in replies if r.body.get("op") == 402]
    if not own or not lists:
        return []
    own_id, own_name = own[-1].get("id"), own[-1].get("nickname")
    heroes = {row.get("name"): lists[0].where(prefix + "name") for prefix, row in rows(lists[0].body, "heroes")}
    faults = []

    def judge(reply, field, hero, owner_is_own, owner):
        if not isinstance(hero, str) or not hero:
            return
        if owner_is_own and hero not in heroes:
            faults.append('hero "%s" of the own role in %s is not in his hero list (%s)' % (
                hero, reply.where(field), lists[0].where("heroes")))
        elif not owner_is_own and hero in heroes:
            faults.append('hero "%s" of player %s in %s bears the name of the own role\'s hero in %s' % (
                hero, json.dumps(owner), reply.where(field), heroes[hero]))

    for reply in replies:
        op = reply.body.get("op")
        if op == 1908:
            for prefix, row in rows(reply.body, "heroes"):
                judge(reply, prefix + "heroName", row.get("heroName"), row.get("userName") == own_name,
                      row.get("userName"))
        if op in (902, 1002):
            field = reply.body.get("battlefield") if isinstance(reply.body.get("battlefield"), dict) else reply.body
            prefix = "battlefield." if field is not reply.body else ""
            for i, troop in enumerate(field.get("troops") or []):
                if isinstance(troop, list) and len(troop) > 5:
                    judge(reply, "%stroops[%d][4]" % (prefix, i), troop[4], troop[3] == own_id, troop[5])
    return faults


def texts_of(node, shown=""):
    """(field, text) of every text in a reply body."""
    if isinstance(node, dict):
        for key, value in node.items():
            if not key.startswith("__"):
                yield from texts_of(value, shown + key + ".")
    elif isinstance(node, list):
        for i, value in enumerate(node):
            yield from texts_of(value, shown[:-1] + "[%d]." % i)
    elif isinstance(node, str):
        yield shown[:-1], node


def festivals(replies):
    """The festival the world holds: one, by one name, in every text that
    names it (the announcements, the activities)."""
    first, faults = None, []
    for reply in replies:
        for field, text in texts_of(reply.body):
            for name in re.findall(r"\b([A-Z][a-z]+) festival\b", text):
                if first is None:
                    first = (name, reply.where(field))
                elif name != first[0]:
                    faults.append('the festival: "%s festival" in %s, but "%s festival" in %s' % (
                        first[0], first[1], name, reply.where(field)))
    return faults


def bag_stacks(replies):
    """An item in two stacks on one page of the bag that do not say how
    they differ: the bag keeps one stack of an item."""
    faults = []
    for reply in replies:
        if reply.body.get("op") != 1304:
            continue
        stacks = {}
        for prefix, row in rows(reply.body, "items"):
            if isinstance(row.get("equipment"), dict) or row.get("itemID") is None:
                continue
            key = (row.get("itemID"), row.get("isBind"))
            if key in stacks:
                faults.append('item "%s" in two stacks on one bag page: %s %s and %s %s' % (
                    row.get("itemID"), stacks[key][0], stacks[key][1], reply.where(prefix + "num"),
                    json.dumps(row.get("num"))))
            else:
                stacks[key] = (reply.where(prefix + "num"), json.dumps(row.get("num")))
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


def answer(entry, request):
    """The replies a merged entry sends to a request once the player is
    under way (the last step of a sequence, the state after an "until"), as
    the server chooses them."""
    while isinstance(entry, dict):
        if "by" in entry:
            entry = by_case(entry, request)[1]
        elif "sequence" in entry:
            entry = (entry.get("sequence") or [None])[-1]
        elif "until" in entry:
            entry = entry.get("after")
        else:
            break
    return entry if isinstance(entry, list) else []


def founded_corps(replies):
    """A player without a corps who founds one (the scripts answer the
    founding, op 1805): his corps is founded that minute, so its science
    page, until a contribution or an allotment changes it, shows an empty
    pool and every science at level 0 with nothing allotted."""
    own = [r.body for r in replies if r.body.get("op") == 202 and r.body.get("nickname")]
    if not own or own[-1].get("corpsID") or not any(r.op == "1805" and r.body.get("op") == 1806 for r in replies):
        return []
    faults = []
    for reply in replies:
        if reply.body.get("op") != 1868:
            continue
        if any(json.loads(c).get("op") in (1869, 1871) and state == "after" for c, state in reply.when):
            continue
        pool = reply.body.get("corpsResTotal")
        if pool:
            faults.append("the corps founded this minute (op 1805) has %s in its pool in %s, before any "
                          "contribution" % (json.dumps(pool), reply.where("corpsResTotal")))
        for prefix, tech in rows(reply.body, "techs"):
            for key in ("level", "costRes"):
                if tech.get(key):
                    faults.append("the corps founded this minute (op 1805) has science %s at %s %s in %s, "
                                  "where a new corps starts from 0" % (tech.get("id"), key, json.dumps(tech[key]),
                                                                       reply.where(prefix + key)))
    return faults


def own_role(paths):
    """What the own role's windows ask without naming anyone: the own
    record's answer (op 201) and the own information (op 215 without an
    id, as the levy page and the own information window ask)."""
    script = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            script = merge_scripts(script, json.load(f))
    table = script.get("replies", {})
    faults = []
    record = [r for r in answer(table.get("201"), {}) if r.get("body", {}).get("op") == 202]
    if not record:
        return faults
    own = record[0]["body"]
    name, own_id = own.get("nickname"), own.get("id")
    # Each own record clears the title the resource bar shows; only a title
    # sent with it fills that in again.
    titles = [r["body"] for r in answer(table.get("201"), {})
              if r.get("body", {}).get("op") == 216 and r["body"].get("id") == own_id]
    if not titles:
        faults.append('own role "%s": the own record (op 201) comes without its title (op 216 of id %s), '
                      'so the resource bar shows none after the record is asked again' % (name, own_id))
    elif titles[0].get("official") != own.get("official"):
        faults.append('own role "%s" title: %s in the own record, but %s in the op 216 sent with it' % (
            name, json.dumps(own.get("official")), json.dumps(titles[0].get("official"))))
    # The silver the client counts up from the record's coin at the yield.
    rate = (record[0].get("perSecond") or {}).get("coin")
    if own.get("coinYield") and rate != own["coinYield"] / 3600.0:
        faults.append('own role "%s" silver: grows by %s a second on the resource bar (coinYield %s), but the '
                      'own record asked again says %s a second ("perSecond" of op 201)' % (
                          name, own["coinYield"] / 3600.0, own["coinYield"], rate))
    info = [r["body"] for r in answer(table.get("215"), {}) if r.get("body", {}).get("op") == 216]
    if not info or info[0].get("id") != own_id or info[0].get("name") != name:
        who = '"%s" (id %s)' % (info[0].get("name"), info[0].get("id")) if info else "nobody"
        faults.append('own role "%s": the own information (op 215 asked without an id) answers with %s' % (
            name, who))
    # The world map's first view is placed by the capital's position.
    for reply in answer(table.get("301"), {}):
        if "cities" not in reply:
            continue
        cities = world_of(reply)
        capital = [c for c in cities if c["id"] == own.get("capitalID")]
        if capital and list(own.get("capitalPos") or []) != [capital[0]["x"], capital[0]["y"]]:
            faults.append('own role "%s" capital %s: at %s in the own record (capitalPos), but at %s in the '
                          'world\'s cities (op 301)' % (name, own.get("capitalID"), own.get("capitalPos"),
                                                       [capital[0]["x"], capital[0]["y"]]))
    return faults


# What a hero's page shows of his troop beside what the troop editor holds
# for him: (field of the page's troop, path in the editor's answer).
TROOP_IN_EDITOR = (("soldierID", ("holdSoldier", "id")), ("soldierNum", ("holdSoldier", "num")),
                   ("carrys", ("holdSoldier", "carrys")), ("soldierMax", ("soldierMax",)))


def troop_editors(paths):
    """The troop editor (op 405 with the hero's id) answers for each hero
    whose page (the hero list, op 401) shows a troop with that troop: its
    soldiers, their kind, its load, its most soldiers, the formations the
    hero may use and the rounds its crop lasts."""
    script = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            script = merge_scripts(script, json.load(f))
    table = script.get("replies", {})
    if "405" not in table:
        return []
    faults = []
    for page in answer(table.get("401"), {}):
        for hero in (page.get("body") or {}).get("heroes") or []:
            troop = hero.get("troop") if isinstance(hero, dict) else None
            if not isinstance(troop, dict) or not troop.get("id"):
                continue
            editor = [r["body"] for r in answer(table["405"], {"id": hero.get("id")})
                      if (r.get("body") or {}).get("op") == 406]
            if not editor:
                continue
            # The formations the hero may use, as his page lists them (0 an
            # empty place), are those the editor offers.
            offered = [f for f in editor[0].get("formations") or [] if f]
            own = [f for f in hero.get("formations") or [] if f]
            if "formations" in hero and "formations" in editor[0] and sorted(offered) != sorted(own):
                faults.append('hero "%s" formations: %s on his hero page (op 401 -> 402 formations), but %s in his '
                              'troop editor (op 405 id=%s -> 406 formations)' % (
                                  hero.get("name"), json.dumps(own), json.dumps(offered), hero.get("id")))
            # The rounds his page forecasts are those the editor works out
            # from his crop and his soldiers' appetite.
            held = editor[0].get("holdSoldier") or {}
            kinds = [k for k in editor[0].get("soldiers") or []
                     if isinstance(k, dict) and k.get("id") == held.get("id")]
            appetite = (kinds[0] if kinds else held).get("appetite")
            carried = troop.get("carrys") or []
            if (isinstance(troop.get("forecastRound"), int) and len(carried) > 3 and troop.get("soldierNum") and
                    isinstance(appetite, (int, float)) and appetite > 0):
                rounds = int(carried[3] / (troop["soldierNum"] * appetite))
                if rounds != troop["forecastRound"]:
                    faults.append('hero "%s" forecast: %s rounds on his hero page (op 401 -> 402 troop.forecastRound), '
                                  'but his %s crop feed %s soldiers of appetite %s for %s rounds in his troop editor '
                                  '(op 405 id=%s -> 406 soldiers)' % (
                                      hero.get("name"), troop["forecastRound"], carried[3], troop["soldierNum"],
                                      appetite, rounds, hero.get("id")))
            for field, path in TROOP_IN_EDITOR:
                value = editor[0]
                for key in path:
                    value = value.get(key) if isinstance(value, dict) else None
                if field in troop and value != troop[field]:
                    faults.append('hero "%s" troop %s: %s on his hero page (op 401 -> 402 troop.%s), but %s in '
                                  'his troop editor (op 405 id=%s -> 406 %s)' % (
                                      hero.get("name"), field, json.dumps(troop[field]), field, json.dumps(value),
                                      hero.get("id"), ".".join(path)))
    return faults


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--script", action="append", default=[])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(HERE, "..", "..")),
                        help="the source tree whose item table is read")
    args = parser.parse_args(argv)
    paths = args.script or demo_files()
    replies = load_replies(paths)
    facts = collect(replies)
    lines = (facts.disagreements() + facts.faults + own_role(paths) + troop_editors(paths) +
             founded_corps(replies) + item_pictures(args.root) + equipment_pictures(replies, args.root) +
             reward_pictures(replies, args.root) + dates(replies) + festivals(replies) + bag_stacks(replies) +
             city_kinds(replies, args.root) + rank_names(args.root) + prestige_captions(args.root) +
             hero_owners(replies) + states(replies, args.root))
    for line in lines:
        print(line)
    if lines:
        print("demo_facts: %d disagreement(s)" % len(lines))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
