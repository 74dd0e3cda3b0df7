"""The demo server's reply files, made from the world: which file holds
which area's replies, and the files' text."""

import json

from . import activities, army, base, corps, heroes, items, manor, misc, nation, social

# Each reply file and what makes it: the base script, the areas' files
# (tests/server/demo/), the newcomer's.
FILES = [
    ("demo.json", base.script),
    ("demo/activities.json", activities.script),
    ("demo/army.json", army.army_script),
    ("demo/battle.json", army.battle_script),
    ("demo/bazaar.json", misc.bazaar_script),
    ("demo/chat.json", social.chat_script),
    ("demo/city.json", manor.city_script),
    ("demo/citybuild.json", manor.citybuild_script),
    ("demo/corps.json", corps.corps_script),
    ("demo/corpsmgmt.json", corps.corpsmgmt_script),
    ("demo/heroes.json", heroes.heroes_script),
    ("demo/items.json", items.items_script),
    ("demo/mail.json", social.mail_script),
    ("demo/manor.json", manor.manor_script),
    ("demo/march.json", army.march_script),
    ("demo/markets.json", items.markets_script),
    ("demo/minigames.json", misc.minigames_script),
    ("demo/nation.json", nation.nation_script),
    ("demo/nationpages.json", nation.nationpages_script),
    ("demo/offices.json", nation.offices_script),
    ("demo/periphery.json", social.reports_script),
    ("demo/rankings.json", social.rankings_script),
    ("demo/shop.json", items.shop_script),
    ("demo/tasks.json", misc.tasks_script),
    ("demo/taverns.json", heroes.taverns_script),
    ("newcomer.json", base.newcomer),
]

WIDTH = 118


def text(value, column=0):
    """JSON written to be read: a value on one line when it fits (it starts
    at column); else its members after one another, as many to a line as
    fit, each line starting under the first member, and a member too wide
    for a line broken the same way on lines of its own."""
    one = json.dumps(value, ensure_ascii=False)
    if column + len(one) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return one
    inner = column + 1
    if isinstance(value, dict):
        members = [(json.dumps(k, ensure_ascii=False) + ": ", v) for k, v in value.items()]
        opening, closing = "{", "}"
    else:
        members = [("", v) for v in value]
        opening, closing = "[", "]"
    lines, line = [], ""
    for n, (prefix, member) in enumerate(members):
        last = n == len(members) - 1
        flat = prefix + json.dumps(member, ensure_ascii=False) + ("" if last else ",")
        if line and len(line) + 1 + len(flat) <= WIDTH:
            line += " " + flat
            continue
        if line:
            lines.append(line)
        if inner + len(flat) <= WIDTH:
            line = " " * inner + flat
            continue
        lines.append(" " * inner + prefix + text(member, inner + len(prefix)) + ("" if last else ","))
        line = ""
    if line:
        lines.append(line)
    return opening + "\n".join(lines)[inner:] + closing


def scripts():
    """Every reply file's script, by its path under tests/server/."""
    return [(path, make()) for path, make in FILES]


def overlaps(made):
    """Ops (and pushes) that two files answer: each is written once."""
    seen, faults = {}, []
    for path, script in made:
        if path == "newcomer.json":
            continue
        for table in ("replies", "after"):
            for op in script.get(table, {}):
                if (table, op) in seen:
                    faults.append("%s %s is in %s and %s" % (table, op, seen[(table, op)], path))
                seen[(table, op)] = path
    return faults
