"""The army: the troop weaving editor (op 406), marching out (ops 422, 426,
434, 910), the granary (op 514) and the battle at City 102 (ops 902 and
1002), whose troops are the heroes' troops that stand there."""

from .. import MAP, city, facts, gate, manor_in
from .common import at, by, ok, refused, reply

# Attack and defence orders every troop keeps.
ORDERS = {"attackOrder": [2, 1, 3, 4], "defenseOrder": [1, 2, 3, 4]}


def editor(hero, manor):
    """The troop weaving editor's data (op 406) for a hero, woven at a
    manor: the manor's soldiers and stock, the hero's formations and
    troop."""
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
    return [reply(body)]


def editors():
    cases = {}
    for hero in facts.OWN_HEROES:
        home = (hero.troop.manor if hero.troop and hero.troop.manor else None) or manor_in(
            hero.troop.city if hero.troop else facts.HOME_FARM.city) or facts.HOME_FARM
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
    targets = sorted({57, 101, 102, 103, facts.HOME_FARM.city})
    granary = facts.HOME_FARM
    return {"replies": {
        "421": [reply(dict({"op": 422, "selections": [[57, 101], list(range(1, 201))]}, **MARCH_PRICES))],
        "425": by("toCityID", {t: march_heroes(t) for t in targets}, march_heroes(103)),
        "433": [reply({"op": 434, "hasBuff": 0, "speedUpBuff": 0, "endTime": "0", "endTimeB": 0})],
        "423": ok(423),
        "909": supply_limits_at(facts.BATTLE_CITY),
        "905": ok(905),
        # The granary of the city at war: what its troops may draw.
        "513": [reply({"op": 514, "crop": facts.BATTLE["granary"], "cropMax": 20000,
                       "manorCrop": str(granary.stock[3])})],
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
    return [reply(body, fromNow={"stime": 0, "etime": b["round_seconds"], "now": 0})]


def tower_battle():
    """The tower's fight: the own heroes' troops against the guards of the
    layer."""
    heroes = heroes_at(facts.BATTLE_CITY)
    body = battle(facts.BATTLE_CITY)[0]["body"]
    body = dict(body, id=facts.TOWER_FIGHT["id"], type=1)
    body["battlefield"] = dict(body["battlefield"], cityID=0, defendNations=[0])
    body["steps"] = steps(heroes)
    return [reply(body, fromNow={"stime": 0, "etime": facts.BATTLE["round_seconds"], "now": 0})]


def battlefield(city_id):
    heroes = heroes_at(city_id)
    b = facts.BATTLE
    body = dict({"op": 902, "id": b["id"], "status": 0, "type": "0", "round": 0, "stepNum": 0},
                **field_of(city_id, [battle_troop(h) for h in heroes]))
    return [reply(body)]


def battle_script():
    city_id = facts.BATTLE_CITY
    # A city at peace: its field holds no troops and leads nowhere.
    quiet = dict({"op": 902, "id": 0, "status": 0, "type": "0", "round": 0, "stepNum": 0},
                 **field_of(facts.HOME_FARM.city, []))
    quiet.update({"entrances": [], "defendNations": []})
    return {"replies": {
        "901": by("cityID", {city_id: battlefield(city_id)}, [reply(quiet, fromRequest={"cityID": "cityID"})]),
        "1001": by("type", {0: by("cityID", {city_id: battle(city_id)}, battle(city_id))}, tower_battle()),
    }}
