"""The army: the troop weaving editor (op 406), marching out (ops 422, 426,
434, 910), the granary (op 514) and the battle at City 102 (ops 902 and
1002), whose troops are the heroes' troops that stand there."""

from .. import MAP, city, facts, gate, manor_in
from .common import at, by, ok, refused, reply

# Attack and defence orders every troop keeps.
ORDERS = {"attackOrder": [2, 1, 3, 4], "defenseOrder": [1, 2, 3, 4]}


# The troop a hero who leads none forms when he weaves one.
NEW_TROOP = 100


def hero_manor(hero):
    """The manor a hero's troop was woven at (or would be)."""
    return (hero.troop.manor if hero.troop and hero.troop.manor else None) or manor_in(
        hero.troop.city if hero.troop else facts.HOME_FARM.city) or facts.HOME_FARM


def weave(hero):
    return {"op": 407, "id": hero.id}


def troop_acts(hero, prefix):
    """The "changes" and "counts" that keep an own hero's troop (at prefix,
    in a hero record) as the player's acts leave it: woven anew, its
    tactics set, marched out, dismissed, resupplied."""
    troop = prefix + "troop."
    manor = hero_manor(hero)
    blank = {"id": NEW_TROOP + hero.id, "status": 0, "cityID": manor.city, "soldierID": 0, "soldierNum": 0,
             "soldierMax": 400, "formationID": 0, "morale": 80, "forecastRound": 0, "carryMax": 0,
             "carrys": [0, 0, 0, 0], "attackStrategy": 1, "defendStrategy": 0}
    changes = []
    if not hero.troop:
        changes.append({"after": weave(hero), "set": {prefix + "troop": blank, prefix + "status": 1}})
    changes.append({"after": weave(hero), "fromRequest": {troop + "soldierID": "soldierID",
                                                         troop + "soldierNum": "soldierNum",
                                                         troop + "carrys": "resource", troop + "formationID": "formation",
                                                         troop + "attackStrategy": "attackPolicy",
                                                         troop + "defendStrategy": "defensePolicy"}})
    changes += [{"after": dict(weave(hero), soldierID=s.id), "set": {troop + "carryMax": 0},
                 "add": {troop + "carryMax": ["soldierNum", s.capacity]}} for s in facts.SOLDIERS]
    changes.append({"after": {"op": 409, "ids": {"has": hero.id}},
                    "fromRequest": {troop + "attackStrategy": "attackPolicy", troop + "defendStrategy": "defensePolicy"}})
    counts = []
    if hero.troop:
        t = hero.troop
        here = t.city
        march = {"op": 423, "troopIDs": {"has": t.id}}
        changes.append({"after": march, "set": {troop + "status": 2}, "fromRequest": {troop + "targetID": "toCityID"},
                        "fromNow": {prefix + "endTime": DEFAULT_MARCH}})
        changes += [{"after": dict(march, toCityID=target), "fromNow": {prefix + "endTime": travel_seconds(here, target)}}
                    for target in MARCH_TARGETS]
        changes.append({"after": {"op": 903, "troopID": t.id}, "set": {prefix + "troop": None, prefix + "status": 0}})
        for other in facts.OWN_HEROES:
            if other.troop and other is not hero and other.troop.city == here:
                counts += resupplied(t.id, other.troop.id, [troop + "carrys.%d" % k for k in range(4)],
                                     troop + "soldierNum")
        counts.append({"after": {"op": 515}, "add": {troop + "carrys.3": given_crop(t)}})
    return changes, counts


def given_crop(troop):
    """What a troop gives the granary of its crop."""
    return {"sum": "supplyTroopCrop", "of": "crop", "where": {"troopID": troop.id}, "times": -1}


def resupplied(troop_id, other_id, carries, count):
    """The "counts" of a resupply between two troops on the one of
    troop_id (its carries and soldier count at the paths given): what the
    request moves from the one to the other, each resource and the
    soldiers."""
    out = []
    for this, that, sign in ((troop_id, other_id, -1), (other_id, troop_id, 1)):
        step = {carries[k]: ["resource.%d" % k, sign] for k in range(4)}
        step[count] = ["resource.4", sign]
        out.append({"after": {"op": 905, "troopID": this, "targetID": that}, "add": step})
    return out


def granary_counts(manor, path):
    """What the manor that feeds the granary gives it (path % the resource
    of its stock)."""
    return [{"after": {"op": 515}, "add": {path % 3: ["supplyManorCrop", -1]}}] if manor is GRANARY_MANOR else []


def manor_troop_counts(manor, soldier_path, stock_path):
    """The "counts" that keep a manor's soldiers (soldier_path % their row)
    and stock (stock_path % the resource) as the troops woven there leave
    them: a weave takes its soldiers and what they carry, gives back what
    the hero's troop held before (the world's troop the first time, the
    last weave's after), and a troop dismissed comes home."""
    rows = [s.id for s, _ in manor.soldiers]
    counts = []
    if soldier_path:
        # Each row of the manor's soldiers gives what a weave of its type
        # takes.
        taken = {soldier_path % k: {"by": "soldierID", "cases": {str(s): ["soldierNum", -1]}}
                 for k, s in enumerate(rows)}
        given = {soldier_path % k: {"by": "soldierID", "cases": {str(s): "soldierNum"}} for k, s in enumerate(rows)}
        counts.append({"after": {"op": 407, "manorID": manor.id}, "add": taken})
        counts += [{"after": {"op": 407, "id": hero.id, "manorID": manor.id}, "add": given, "then": weave(hero)}
                   for hero in facts.OWN_HEROES]
    for hero in facts.OWN_HEROES:
        asked = {"op": 407, "id": hero.id, "manorID": manor.id}
        if stock_path:
            counts.append({"after": asked, "add": {stock_path % k: ["resource.%d" % k, -1] for k in range(4)}})
            counts.append({"after": asked, "add": {stock_path % k: "resource.%d" % k for k in range(4)},
                           "then": weave(hero)})
        t = hero.troop
        if t and t.manor is manor:
            home = {soldier_path % rows.index(t.soldier.id): t.count} if soldier_path and t.soldier.id in rows else {}
            home.update({stock_path % k: t.carries[k] for k in range(4)} if stock_path else {})
            for back in (weave(hero), {"op": 903, "troopID": t.id}):
                counts.append({"after": back, "add": home, "once": True})
    return counts


# A march to a city the world map's rule makes takes this long.
DEFAULT_MARCH = 3600


def editor(hero, manor):
    """The troop weaving editor's data (op 406) for a hero, woven at a
    manor: the manor's soldiers and stock, the hero's formations and
    troop, as the player's weaves, tactics and dismissals leave them."""
    troop = hero.troop
    body = {"op": 406, "formations": [f for f in hero.formations if f],
            "soldiers": [{"id": s.id, "num": n, "appetite": s.appetite, "capacity": s.capacity}
                         for s, n in manor.soldiers],
            "soldierMax": troop.most if troop else 400, "resource": list(manor.stock)}
    if troop:
        body.update({"attackPolicy": troop.attack_policy, "defensePolicy": troop.defend_policy,
                     "attackTactics": troop.attack_tactics, "defenseTactics": troop.defend_tactics})
        body.update(ORDERS)
        body["holdSoldier"] = {"id": troop.soldier.id, "num": troop.count, "appetite": troop.soldier.appetite,
                               "capacity": troop.soldier.capacity, "carrys": list(troop.carries)}
    else:
        body.update({"attackPolicy": 1, "defensePolicy": 0, "attackTactics": 2, "defenseTactics": 1})
        body.update(ORDERS)
    policies = {k: k for k in ("attackPolicy", "defensePolicy", "attackTactics", "defenseTactics", "attackOrder",
                               "defenseOrder")}
    changes = [{"after": weave(hero), "fromRequest": dict(policies, **{"holdSoldier.num": "soldierNum",
                                                                       "holdSoldier.carrys": "resource"})},
               {"after": {"op": 409, "ids": {"has": hero.id}}, "fromRequest": policies}]
    changes[:0] = [{"after": dict(weave(hero), soldierID=s.id),
                    "set": {"holdSoldier": {"id": s.id, "num": 0, "appetite": s.appetite, "capacity": s.capacity,
                                            "carrys": [0, 0, 0, 0]}}} for s in facts.SOLDIERS]
    if troop:
        changes.append({"after": {"op": 903, "troopID": troop.id}, "set": {"holdSoldier": None}})
    counts = manor_troop_counts(manor, "soldiers.%d.num", "resource.%d")
    return [reply(body, changes=changes, counts=counts)]


def editors():
    cases = {}
    for hero in facts.OWN_HEROES:
        home = hero_manor(hero)
        cases[hero.id] = by("manorID", {m.id: editor(hero, m) for m in facts.OWN_MANORS}, editor(hero, home))
    return by("id", cases, editor(facts.OWN_HEROES[-1], facts.HOME_FARM))


def army_script():
    return {"replies": {"405": editors(), "407": ok(407), "409": ok(409), "903": ok(903)}}


# ---------------------------------------------------------------- marching

def travel_seconds(from_city, to_city):
    """A march's time: a second for every pixel of the world map between
    the two cities, at least ten minutes."""
    a, b = MAP[from_city], MAP[to_city]
    return max(600, int(((a["x"] - b["x"]) ** 2 + (a["y"] - b["y"]) ** 2) ** 0.5))


def crop_needed(troop):
    """The crop a troop needs to set out: five rounds of its soldiers'."""
    return int(troop.count * troop.soldier.appetite * 5)


def march_heroes(target):
    rows = []
    for hero in facts.OWN_HEROES:
        if not hero.troop:
            continue
        rows.append({"id": hero.id, "power": hero.power, "crop": crop_needed(hero.troop),
                     "cityID": hero.troop.city, "time": travel_seconds(hero.troop.city, target)})
    return [reply({"op": 426, "heroes": rows})]


# The cities a march may aim at: those of the own nation's roads and every
# city of the world; a speed-up and an exact arrival cost gold a troop.
MARCH_PRICES = {"speedUpPrice": 5, "exactPrice": 8}


# The cities the world names a march's time to.
MARCH_TARGETS = sorted({57, 101, 102, 103, facts.HOME_FARM.city})


# The manor whose crop feeds the granary of the city at war.
GRANARY_MANOR = facts.HOME_FARM


def granary():
    """The granary of the city at war (op 514): what its troops may draw,
    as the crop given it leaves it."""
    given = {"sum": "supplyTroopCrop", "of": "crop"}
    return [reply({"op": 514, "crop": facts.BATTLE["granary"], "cropMax": 20000,
                   "manorCrop": str(GRANARY_MANOR.stock[3])},
                  counts=[{"after": {"op": 515}, "add": {"crop": "supplyManorCrop", "manorCrop": ["supplyManorCrop", -1]}},
                          {"after": {"op": 515}, "add": {"crop": given}}])]


def supply_limits(troop, target):
    """What two troops may hold when one resupplies the other (op 910): the
    most soldiers each may lead and what its soldiers carry, as the hero's
    army page tells them."""
    return [reply({"op": 910, "carryMax": troop.carry_max(), "targetCarryMax": target.carry_max(),
                   "soldierMax": troop.most, "targetSoldierMax": target.most})]


def supply_limits_at(city_id):
    """The limits of every own troop on a city's battlefield against every
    other troop there, by the request's troop and target."""
    troops = [h.troop for h in heroes_at(city_id)]
    unknown = refused(909, "No such troop.")
    return by("troopID", {t.id: by("targetID", {u.id: supply_limits(t, u) for u in troops if u is not t}, unknown)
                          for t, h in zip(troops, heroes_at(city_id)) if h.owner is facts.OWN}, unknown)


def march_script():
    targets = MARCH_TARGETS
    return {"replies": {
        "421": [reply(dict({"op": 422, "selections": [[57, 101], list(range(1, 201))]}, **MARCH_PRICES))],
        "425": by("toCityID", {t: march_heroes(t) for t in targets}, march_heroes(103)),
        "433": [reply({"op": 434, "hasBuff": 0, "speedUpBuff": 0, "endTime": "0", "endTimeB": 0})],
        "423": ok(423),
        "909": supply_limits_at(facts.BATTLE_CITY),
        "905": ok(905),
        "907": ok(907),
        "513": granary(),
        "515": ok(515),
    }}


# ------------------------------------------------------------------ battle

def battle_troop(hero):
    troop = hero.troop
    owner = hero.owner
    nation = owner.nation.id if owner else 0
    return [hero.id, troop.id, nation, owner.id if owner else 0, hero.name, owner.name if owner else "",
            hero.portrait, 0, owner.corps.name if owner and owner.corps else "", hero.level, hero.force,
            hero.govern, hero.intelligence, hero.politics, hero.attack, hero.defence, 0, [],
            troop.carries[0], troop.carries[1], troop.carries[2], troop.carries[3], troop.soldier.id, troop.count,
            troop.formation, troop.crossing[0], troop.crossing[1], 1.0]


def heroes_at(city_id):
    """The heroes whose troops stand in a city, the own ones first, then
    the defenders, then the attackers."""
    here = [h for h in facts.ALL_HEROES if h.troop and h.troop.city == city_id and not h.troop.target]
    defenders = {MAP[city_id]["nationID"]}

    def order(h):
        if h.owner is facts.OWN:
            return 0
        return 1 if (h.owner.nation.id if h.owner else 0) in defenders | {0} else 2
    return sorted(here, key=order)


def field_of(city_id, troops):
    b = facts.BATTLE
    return {"cityID": city_id, "mapID": b["map"], "viewDroit": 1, "isManager": 1, "troopGranary": b["granary"],
            "defendNations": [MAP[city_id]["nationID"]],
            "entrances": [{"cityID": c, "x": gate(city_id, c)[0], "y": gate(city_id, c)[1]}
                          for c in city(city_id).entrances], "HP": dict(b["hp"]),
            "troops": troops}


def steps(heroes):
    """The round's replay: an attacker moves and strikes an own troop, an
    attacker's skill strikes the other own troop (an ally loses some), an
    attacker strikes the wall."""
    by_name = {h.name: h.troop.id for h in heroes}
    own = [h.troop.id for h in heroes if h.owner is facts.OWN]
    return [[[1, 6, 0, 0], [by_name["Tian Wei"], [0, 0, 0], "5_7/6_7/7_8", 0, 0, -40, 0, 0],
             [own[1], 0, "9_8", 0, 0, -120, 0, 0]],
            [[2, 8, 0, 0], [by_name["Axe Gao"], [0, 0, 0], "", 2001, 1, 0, 0, 0], [own[0], 0, "8_9", 0, 0, -200, 0, 0],
             [by_name["Pang Tong"], -30, 0, 0]],
            [[3, 5, 1, 0], [by_name["Bow Lin"], [0, 0, 0], "5_11/6_11", 0, 0, 0, 0, 0], [0, 0, "4_14", 0, 0, 300, 0, 0]]]


def battle(city_id):
    heroes = heroes_at(city_id)
    troops = [battle_troop(h) for h in heroes]
    b = facts.BATTLE
    body = {"op": 1002, "id": b["id"], "status": 0, "type": 0, "round": b["round"], "stepNum": 3, "stime": at(0),
            "etime": at(b["round_seconds"]), "now": at(0), "battlefield": dict(field_of(city_id, troops), status=0),
            "steps": steps(heroes)}
    # The round runs from when the player looks on.
    changes, counts = field_acts(heroes, "battlefield.troops.%d.")
    return [reply(body, fromNow={"stime": 0, "etime": b["round_seconds"], "now": 0}, changes=changes, counts=counts)]


def tower_battle():
    """The tower's fight: the own heroes' troops against the guards of the
    layer."""
    heroes = heroes_at(facts.BATTLE_CITY)
    body = battle(facts.BATTLE_CITY)[0]["body"]
    body = dict(body, id=facts.TOWER_FIGHT["id"], type=1)
    body["battlefield"] = dict(body["battlefield"], cityID=0, defendNations=[0])
    body["steps"] = steps(heroes)
    return [reply(body, fromNow={"stime": 0, "etime": facts.BATTLE["round_seconds"], "now": 0})]


def field_acts(heroes, prefix):
    """What the player's acts do to the own troops on a battlefield (their
    rows at prefix % row): moved on its grid, resupplied."""
    changes, counts = [], []
    for k, h in enumerate(heroes):
        if h.owner is not facts.OWN:
            continue
        row = prefix % k + "%d"
        changes.append({"after": {"op": 907, "troopID": h.troop.id}, "fromRequest": {row % 25: "x", row % 26: "y"}})
        for other in heroes:
            if other.owner is facts.OWN and other is not h:
                counts += resupplied(h.troop.id, other.troop.id, [row % (18 + j) for j in range(4)], row % 23)
    return changes, counts


def battlefield(city_id):
    heroes = heroes_at(city_id)
    b = facts.BATTLE
    body = dict({"op": 902, "id": b["id"], "status": 0, "type": "0", "round": 0, "stepNum": 0},
                **field_of(city_id, [battle_troop(h) for h in heroes]))
    changes, counts = field_acts(heroes, "troops.%d.")
    return [reply(body, changes=changes, counts=counts)]


def battle_script():
    city_id = facts.BATTLE_CITY
    # A city at peace: its field holds no troops and leads nowhere.
    quiet = dict({"op": 902, "id": 0, "status": 0, "type": "0", "round": 0, "stepNum": 0},
                 **field_of(facts.HOME_FARM.city, []))
    quiet.update({"entrances": [], "defendNations": []})
    return {"replies": {
        "1003": refused(1003, "No rebels stir in this city now."),
        "901": by("cityID", {city_id: battlefield(city_id)}, [reply(quiet, fromRequest={"cityID": "cityID"})]),
        "1001": by("type", {0: by("cityID", {city_id: battle(city_id)}, battle(city_id))}, tower_battle()),
    }}
