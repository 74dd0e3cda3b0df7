"""Heroes: the own heroes (the hero list, op 402), any hero's information
(op 404), the tavern's offer (op 416) and the hero screen's requests."""

from .. import facts
from .army import troop_acts
from .common import at, by, ok, refused, reply, until

# The hero screen's answers to selling a piece: its price; what a training
# scroll read brings a hero.
SALE_PRICE, SCROLL_EXP = 240, 500


def skills_as_texts(hero):
    return [{"type": str(s.type), "level": str(s.level)} for s in hero.skills]


def worn(hero):
    return [worn_record(p) for p in facts.WORN.get(hero.id, [])]


def worn_record(piece):
    return dict({"id": piece.id, "pos": piece.kind.slot, "itemID": piece.kind.id, "num": 1}, **piece.record())


def troop_record(troop):
    record = {"id": troop.id, "status": troop.status, "cityID": troop.city, "soldierID": troop.soldier.id,
              "soldierNum": troop.count, "soldierMax": troop.most, "formationID": troop.formation,
              "morale": troop.morale, "forecastRound": troop.forecast(), "carryMax": troop.carry_max(),
              "carrys": list(troop.carries), "attackStrategy": troop.attack_policy,
              "defendStrategy": troop.defend_policy}
    if troop.target:
        record["targetID"] = troop.target
    return record


def hero_record(hero):
    """A hero as the hero list (op 402) gives him."""
    record = {"id": hero.id, "name": hero.name, "type": hero.kind, "icon": hero.portrait, "lv": hero.level,
              "exp": hero.exp, "expMax": hero.exp_max, "power": hero.power, "powerMax": hero.power_max,
              "energy": hero.energy, "energyMax": hero.energy_max, "force": hero.force,
              "intelligence": hero.intelligence, "govern": hero.govern, "politics": hero.politics,
              "forceStep": hero.steps[0], "governStep": hero.steps[1], "intelligenceStep": hero.steps[2],
              "politicsStep": hero.steps[3], "potential": hero.points, "status": hero.state,
              "buffs": [{"id": str(b)} for b in hero.buffs], "skills": skills_as_texts(hero),
              "formations": list(hero.formations), "equipments": worn(hero)}
    if hero.troop:
        record["troop"] = troop_record(hero.troop)
        if hero.troop.arrives:
            record["endTime"] = at(hero.troop.arrives)
    return record


def march_times(heroes):
    """The "fromStart" times of the marching heroes of a hero list."""
    return {"heroes.%d.endTime" % n: h.troop.arrives for n, h in enumerate(heroes) if h.troop and h.troop.arrives}


STATS = ("force", "govern", "intelligence", "politics")


def hero_acts(hero, prefix=""):
    """What the player's acts do to an own hero's record (at prefix): the
    points he assigns, the name he gives, the pieces he puts on and takes
    off, his troop."""
    changes = [{"after": {"op": 427, "id": hero.id}, "fromRequest": {prefix + "name": "name"}}]
    counts = [{"after": {"op": 413, "id": hero.id},
               "add": dict({prefix + stat: "value.%d" % k for k, stat in enumerate(STATS)},
                           **{prefix + "potential": 0})}]
    for k in range(4):
        counts.append({"after": {"op": 413, "id": hero.id}, "add": {prefix + "potential": ["value.%d" % k, -1]}})
    # A training scroll read brings him experience.
    counts += [{"after": {"op": 1401, "id": s.id, "args.heroID": hero.id}, "add": {prefix + "exp": ["args.num", SCROLL_EXP]}}
               for s in facts.BAG if s.kind.use_target == 3]
    # A work in a city takes the hero's power and brings him experience.
    from .manor import WORK_POWER, WORKS
    counts += [{"after": {"op": 643, "heroID": hero.id, "type": t},
                "add": {prefix + "power": ["times", -WORK_POWER], prefix + "exp": ["times", v[1]]}}
               for t, (v, _) in WORKS.items()]
    troop_changes, troop_counts = troop_acts(hero, prefix)
    changes += troop_changes
    counts += troop_counts
    worn = facts.WORN.get(hero.id, [])
    grows, drops = [], [{"after": {"op": 1503, "heroID": hero.id}, "path": prefix + "equipments", "key": "id",
                         "field": "id"}]
    for piece in facts.BAG_PIECES:
        put_on = {"op": 1501, "id": piece.id, "heroID": hero.id}
        replaced = [j for j, w in enumerate(worn) if w.kind.slot == piece.kind.slot]
        if replaced:
            changes.append({"after": put_on, "set": {prefix + "equipments.%d" % replaced[0]: worn_record(piece)}})
        else:
            grows.append({"after": put_on, "path": prefix + "equipments", "row": worn_record(piece), "atEnd": True})
    return changes, counts, grows, drops


def hero_list():
    heroes = facts.OWN_HEROES
    # A hero hired at the tavern joins the own heroes, one dismissed leaves.
    grows = [{"after": {"op": 419, "id": h.id}, "path": "heroes", "row": hero_record(h), "atEnd": True}
             for h in facts.TAVERN + facts.TAVERN_AFTER_REFRESH]
    drops = [{"after": {"op": 429}, "path": "heroes", "key": "id", "field": "id"}]
    changes, counts = [], []
    for n, hero in enumerate(heroes):
        c, k, g, d = hero_acts(hero, "heroes.%d." % n)
        changes, counts, grows, drops = changes + c, counts + k, grows + g, drops + d
    return [reply({"op": 402, "heroes": [hero_record(h) for h in heroes]}, fromStart=march_times(heroes),
                  changes=changes, counts=counts, grows=grows, drops=drops)]


def hero_detail(hero):
    """Any hero in full (op 404): an own hero, another player's, a hero the
    tavern offers."""
    body = hero_record(hero)
    body.update({"op": 404, "skills": [{"type": s.type, "level": s.level} for s in hero.skills],
                 "stunts": [{"type": t} for t in hero.stunts], "desc": "",
                 "nationName": hero.owner.nation.name if hero.owner else "",
                 "userName": hero.owner.name if hero.owner else ""})
    times = {}
    if hero.troop and hero.troop.arrives:
        times["endTime"] = hero.troop.arrives
    changes = counts = grows = drops = None
    if hero in facts.OWN_HEROES:
        changes, counts, grows, drops = hero_acts(hero)
    return [reply(body, fromStart=times, changes=changes, counts=counts, grows=grows, drops=drops)]


def tavern_row(hero):
    return {"id": hero.id, "name": hero.name, "type": hero.kind, "icon": hero.portrait, "force": hero.force,
            "govern": hero.govern, "intelligence": hero.intelligence, "politics": hero.politics,
            "forceStep": hero.steps[0], "governStep": hero.steps[1], "intelligenceStep": hero.steps[2],
            "politicsStep": hero.steps[3], "skills": skills_as_texts(hero), "formations": list(hero.formations)}


def tavern_offer(heroes):
    # A hired hero leaves the offer.
    return [reply({"op": 416, "heroes": [tavern_row(h) for h in heroes]},
                  drops=[{"path": "heroes", "after": {"op": 419}, "key": "id", "field": "id"}])]


def purse_counts():
    """What selling a piece brings and the tavern's speed-up costs."""
    return [{"after": {"op": 1515}, "add": {"coin": SALE_PRICE}},
            {"after": {"op": 441}, "add": {"gold": ["gold", -1]}}]


def heroes_script():
    return {"replies": {
        "1513": [reply({"op": 1514, "price": SALE_PRICE})],
        "1501": ok(1501),
        "1503": ok(1503),
        "1507": ok(1507),
        "1515": ok(1515),
        "413": ok(413),
        "429": ok(429),
    }}


def taverns_script():
    every = {h.id: hero_detail(h) for h in facts.ALL_HEROES}
    return {"replies": {
        "403": by("id", every, refused(403, "No such hero.")),
        # A refresh brings the next offer.
        "415": until({"op": 417}, tavern_offer(facts.TAVERN), tavern_offer(facts.TAVERN_AFTER_REFRESH)),
        "417": ok(417),
        "419": ok(419),
        "441": ok(441),
    }}
