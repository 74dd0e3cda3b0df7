"""The demo world: its facts (facts.py, on the kinds of model.py), what
follows from them (below), and the replies the demo server gives
(replies/), which tests/server/make_demo.py writes into the reply files.

check() refuses a world whose facts cannot all be true at once: two people
of one name or one portrait (or one a new role may choose), a corps
without its master or of another nation, a skill or formation the client
has no picture for, two things of one id, a governor of another nation's
city, two kings of one nation, a notice's arrows from no entrance, a
troop at a siege of a nation neither defending nor besieging, two stacks
of one item, a corps of more players than members, a tribute item that
is not a stack of the bag."""

import os
import sys

from . import facts

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from game_server import world_cities  # noqa: E402

# The portraits role creation offers the new role (its own stands in for
# the one chosen): nobody else wears one.
ROLE_PORTRAITS = range(1, 20)

# The client's pictures: skill icons and formation icons by type 1 to 15.
SKILL_TYPES = range(1, 16)
FORMATIONS = range(0, 16)


def map_arguments():
    """The world data reply's description of its cities beyond the rule:
    names, types, nations, sieges."""
    named = {str(c.id): c.name for c in facts.CITIES if c.name}
    types = {str(c.id): c.type for c in facts.CITIES if c.type}
    nations = {str(c.id): c.nation.id for c in facts.CITIES if c.nation}
    at_war = [c.id for c in facts.CITIES if c.besiegers]
    attackers = {str(c.id): [n.id for n in c.besiegers] for c in facts.CITIES if c.besiegers}
    no_nation = [c.id for c in facts.CITIES if c.no_nation]
    return {"cities": facts.CITY_COUNT, "citiesAtWar": at_war, "citiesOfNoNation": no_nation,
            "cityNations": nations, "cityAttackers": attackers, "cityTypes": types, "cityNames": named}


def world_map():
    """The world's cities as the world data reply makes them, by id."""
    a = map_arguments()
    return {c["id"]: c for c in world_cities(a["cities"], set(a["citiesAtWar"]), set(a["citiesOfNoNation"]),
                                             a["cityTypes"], a["cityNames"], a["cityNations"], a["cityAttackers"])}


MAP = world_map()
NATION = {n.id: n for n in facts.NATIONS}
CITY = {c.id: c for c in facts.CITIES}


# What a city the facts do not describe is like: its size by its type, its
# specialty by its place in its row of the map.
SIZES = ("Small", "Medium", "Large")
FEATURES = ("Grain", "Timber", "Iron", "Fish", "Wool", "Salt", "Silk", "Horses")


def city(city_id):
    """The described city of that id, or one the world map's rule makes,
    with the size and specialty its type and id give it."""
    from dataclasses import replace
    from .model import City
    c = replace(CITY.get(city_id) or City(city_id))
    c.size = c.size or SIZES[(MAP[city_id]["type"] - 1) % 3]
    c.feature = c.feature or FEATURES[city_id // 4 % len(FEATURES)]
    return c


def city_name(city_id):
    return MAP[city_id]["name"]


def city_nation(city_id):
    return NATION.get(MAP[city_id]["nationID"])


def nation_cities(nation):
    """The ids of the cities a nation holds, in id order."""
    return [i for i, c in sorted(MAP.items()) if c["nationID"] == nation.id]


def capital_position():
    c = MAP[facts.HOME_FARM.city]
    return [c["x"], c["y"]]


def players_of(nation):
    return [p for p in facts.PLAYERS if p.nation is nation]


def corps_master(corps):
    return next(p for p in facts.PLAYERS if p.corps is corps and p.corps_post == "Master")


def hero(hero_id):
    return next(h for h in facts.ALL_HEROES if h.id == hero_id)


def manors_of_city(city_id):
    """(name, owner, founded) of every manor of a city: the own ones first."""
    own = [(m.name, m.owner, m.founded) for m in facts.OWN_MANORS if m.city == city_id]
    return own + facts.OTHER_MANORS.get(city_id, [])


def manor_in(city_id):
    return next((m for m in facts.OWN_MANORS if m.city == city_id), None)


def satrap(city_id):
    return facts.SATRAPS.get(city_id)


def relation(a, b):
    """What the latest act between two nations left them: a relation, or
    "neutral"."""
    kind = "neutral"
    for _, x, y, made, operation in sorted(facts.RELATION_HISTORY, key=lambda act: act[0]):
        if (x is a and y is b) or (x is b and y is a):
            kind = "neutral" if operation == 2 else made
    return kind


def check():
    """The faults the facts must not hold, one line each (none: a sound
    world)."""
    faults = []
    people = [(p.name, p.portrait, p.sex, "player") for p in facts.PLAYERS]
    people += [(h.name, h.portrait, h.sex, "hero") for h in facts.ALL_HEROES]
    names, portraits = {}, {}
    for name, portrait, sex, kind in people:
        if name in names:
            faults.append("%s and %s are both named %r" % (names[name], kind, name))
        names[name] = kind
        if portrait in portraits:
            faults.append("%r and %r wear portrait %d" % (portraits[portrait], name, portrait))
        portraits[portrait] = name
        if portrait in ROLE_PORTRAITS and name != facts.OWN.name:
            faults.append("%r wears portrait %d, which a new role may choose" % (name, portrait))
    for p in facts.PLAYERS:
        if p.corps and p.corps.nation is not p.nation:
            faults.append("%r of the %s is in %r of the %s" % (p.name, p.nation.name, p.corps.name,
                                                               p.corps.nation.name))
    for c in facts.CORPS:
        masters = [p.name for p in facts.PLAYERS if p.corps is c and p.corps_post == "Master"]
        if len(masters) != 1:
            faults.append("corps %r has masters %r" % (c.name, masters))
    for h in facts.ALL_HEROES:
        for s in h.skills:
            if s.type not in SKILL_TYPES:
                faults.append("hero %r has skill %d, which has no picture" % (h.name, s.type))
        for f in h.formations + ([h.troop.formation] if h.troop else []):
            if f not in FORMATIONS:
                faults.append("hero %r has formation %d, which has no picture" % (h.name, f))
    for h in facts.OWN_HEROES:
        if bool(h.troop) != (h.state != 0):
            faults.append("hero %r %s a troop, but his state says otherwise" % (h.name, "leads" if h.troop else
                                                                                "leads no"))
    ids = {}
    things = [("player", p.id) for p in facts.PLAYERS] + [("hero", h.id) for h in facts.ALL_HEROES]
    things += [("item", s.id) for s in facts.BAG]
    things += [("item", p.id) for p in facts.BAG_PIECES + facts.TREASURES + sum(facts.WORN.values(), [])]
    for kind, thing in things:
        if (kind, thing) in ids:
            faults.append("two %ss of id %d" % (kind, thing))
        ids[(kind, thing)] = True
    for city_id, holder in facts.SATRAPS.items():
        if holder.nation is not city_nation(city_id):
            faults.append("%r governs city %d of another nation" % (holder.name, city_id))
    for nation in facts.NATIONS:
        kings = [p.name for p in players_of(nation) if p.rights == 9]
        if len(kings) > 1:
            faults.append("the %s has kings %r" % (nation.name, kings))
    for nid, city_id, kind, text, arrow, rights, sources in facts.NOTICES:
        entrances = city(city_id).entrances
        if not set(sources) <= set(entrances):
            faults.append("notice %d's arrows come from %r, but city %d's entrances are %r"
                          % (nid, sources, city_id, entrances))
        if rights not in range(1, 9):
            faults.append("notice %d asks rights %d, where its editor sets 1 to 8" % (nid, rights))
    for c in facts.CITIES:
        defenders = {city_nation(c.id)}
        for h in facts.ALL_HEROES:
            side = h.owner.nation if h.owner else None
            if h.troop and h.troop.city == c.id and side and side not in defenders and side not in c.besiegers:
                faults.append("hero %r of the %s fights at city %d, which only the %r besiege"
                              % (h.name, side.name, c.id, [n.name for n in c.besiegers]))
    if not any(s is facts.TRIBUTE_ITEM for s in facts.BAG):
        held = sum(s.count for s in facts.BAG if s.kind is facts.TRIBUTE_ITEM.kind)
        faults.append("the nobility dialog counts %d %s (tribute item %d), but the bag holds %d" % (
            facts.TRIBUTE_ITEM.count, facts.TRIBUTE_ITEM.kind.name, facts.TRIBUTE_ITEM.id, held))
    kinds = [s.kind.id for s in facts.BAG]
    for kind in set(kinds):
        if kinds.count(kind) > 1:
            faults.append("item %d lies in two stacks of the bag" % kind)
    for corps in facts.CORPS:
        named = [p for p in facts.PLAYERS if p.corps is corps]
        if len(named) > corps.members:
            faults.append("corps %r has %d members, but %d players are in it" % (corps.name, corps.members, len(named)))
    return faults


def gate(city_id, neighbour):
    """Where a battlefield's entrance from a neighbouring city lies on its
    grid (0 to 18 each way, 9 the middle): on the side the neighbour lies
    on the world map."""
    here, there = MAP[city_id], MAP[neighbour]
    dx, dy = there["x"] - here["x"], there["y"] - here["y"]
    if abs(dx) >= abs(dy):
        return (18, 9) if dx > 0 else (0, 9)
    return (9, 18) if dy > 0 else (9, 0)
