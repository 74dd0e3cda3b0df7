"""The nation: its window (op 1102), defection (op 218), its pages
(buildings, relations and their history, tasks, the counsellor election)
and its offices (the prime minister, the officials, the members, the
cities, the palace's tasks, the king's command)."""

from .. import MAP, city, city_name, facts, manors_of_city, nation_cities, players_of, relation, satrap
from ..facts import OWN
from .common import at, by, corps_id, date, ok, once, page_info, pages_by, refused, reply, told
from .social import minister

# The relations' names and their kinds' numbers on the relations page.
RELATION_KINDS = {"war": ("War", 3), "alliance": ("Alliance", 2), "truce": ("Truce", 4)}


def post_holder(title):
    return next((holder for _, name, holder in facts.NATION_POSTS if name == title), None)


def holder_name(title):
    holder = post_holder(title)
    return holder.name if holder else "None"


def office_names(prefix=""):
    """The "changes" that keep the marshals' names (at prefix) as the
    officials appointed and recalled leave them."""
    changes = []
    for number, title, key in ((2, "Left marshal", "leftSima"), (3, "Right marshal", "rightSima")):
        changes += [{"after": {"op": 1143, "officialType": number, "userName": p.name}, "set": {prefix + key: p.name}}
                    for p in players_of(OWN.nation)]
        changes.append({"after": {"op": 1145, "officialID": number}, "set": {prefix + key: "None"}})
    return changes


def nation_window():
    nation = OWN.nation
    affairs = facts.NORTH_AFFAIRS
    changes = office_names() + [{"after": {"op": 1137, "bulletinType": kind}, "fromRequest": {key: "bulletin"}}
                                for kind, key in ((0, "internalBulletin"), (1, "externalBulletin"))]
    return [reply({"op": 1102, "nationID": nation.id, "nationName": nation.name,
                   "capitalName": city_name(nation.capital), "cityNum": str(len(nation_cities(nation))),
                   "population": str(nation.population), "resourceYield": str(affairs["resource_yield"]),
                   "soldierSpeed": affairs["soldier_speed"], "ministerName": holder_name("Prime minister"),
                   "leftSima": holder_name("Left marshal"), "rightSima": holder_name("Right marshal"),
                   "internalBulletin": told(affairs["internal"]), "inBulletinPower": 1,
                   "externalBulletin": told(affairs["external"]), "exBulletinPower": 1}, changes=changes)]


def defection():
    """What changing nation asks (op 218): a change made uses one of the
    changes left."""
    others = [n for n in facts.NATIONS if n is not OWN.nation]
    return [reply({"op": 218, "remainQuisleNum": 3 - OWN.defections - 1, "totalQuisleNum": 3, "notMinister": 1,
                   "notCorpsMaster": 1, "noMoreManors": 1, "noArmies": 1,
                   "nations": [{"id": n.id, "name": n.name, "icon": n.flag, "yieldAddition": "+%d%% grain" % n.yield_bonus,
                                "recruitAddition": "+%d%%" % n.recruit_bonus, "status": 1, "desc": told(n.desc)}
                               for n in others]}, counts=[{"after": {"op": 219}, "add": {"remainQuisleNum": -1}}])]


def nation_script():
    return {"replies": {"1101": nation_window(), "1137": ok(1137), "217": defection(), "219": ok(219)}}


# ------------------------------------------------------------------ pages

# The nation's buildings (its sciences), two pages of them.
BUILDINGS = [
    (1, "Granary", 3, "Every manor of the nation yields [3#5%#] more grain. <br>Next level: [3#8%#].", 48000, 32000,
     1),
    (2, "Smithy", 2, "Troops of the nation strike [3#3%#] harder.", 60000, 9000, 1),
    (3, "Academy", 1, "Sciences of the nation are learned [3#4%#] faster.", 90000, 0, 0),
    (4, "Watchtower", 4, "The walls of every city of the nation hold [3#10%#] longer.", 20000, 18500, 1)]

# The nation's tasks: (id, name, what it asks and gives, needs a city,
# status, its start and end when issued).
TASKS = [(11, "Muster the levies", "Every member sends one troop to the capital.Reward: 500 coin", 0, 0, None),
         (12, "Siege order", "Members attack the named city for a day.Reward: 1000 coin and merit", 1, 0, None),
         (13, "Harvest drive", "Manors of the nation yield more grain.Reward: 300 coin", 0, 1, (0, 3725)),
         (14, "Border watch", "Troops guard the border cities.Reward: merit", 0, 2, (-86400, -10000))]


def buildings_page(n, count, part):
    """A page of the nation's buildings (op 1130): silver contributed to
    one brings it nearer its next level."""
    techs = [{"id": i, "name": name, "level": level, "desc": desc, "needCoin": need, "nowCoin": now,
              "totalCoin": need + now, "leftCoin": min(5000, need - now), "allowPower": power}
             for i, name, level, desc, need, now, power in part]
    counts = [{"after": {"op": 1131, "techID": row[0]},
               "add": {"techs.%d.nowCoin" % k: "contributeNum", "techs.%d.leftCoin" % k: ["contributeNum", -1]}}
              for k, row in enumerate(part)]
    return [reply({"op": 1130, "pageInfo": page_info(n, count), "techs": techs}, counts=counts)]


def relations_page(n, count, part):
    """A page of the nation's relations (op 1122): a relation the player
    proposes stands."""
    rows, changes = [], []
    for k, other in enumerate(part):
        kind = relation(OWN.nation, other)
        name, type_id = RELATION_KINDS[kind]
        rows.append({"nationID": other.id, "nationName": other.name, "nationPopulation": other.population,
                     "nationCityNum": len(nation_cities(other)), "relationId": len(rows) + 1 + 2 * (n - 1),
                     "relationName": name, "relationTypeId": type_id, "icon": other.flag})
        changes += [{"after": {"op": 1123, "nationID": other.id, "relationType": type_id},
                     "set": {"nations.%d.relationName" % k: name, "nations.%d.relationTypeId" % k: type_id}}
                    for name, type_id in RELATION_KINDS.values()]
    return [reply({"op": 1122, "pageInfo": page_info(n, count), "nations": rows}, changes=changes)]


def history_page(n, count, part):
    logs, times = [], {}
    for k, (when, actor, other, kind, operation) in enumerate(part):
        name, type_id = RELATION_KINDS[kind]
        logs.append({"logID": 10 - (2 * (n - 1) + k), "nationID1": actor.id, "nationID2": other.id,
                     "nationName": other.name if actor is OWN.nation else actor.name, "relationTypeId": type_id,
                     "relationShip": name, "operationType": operation, "operater": minister(actor).name,
                     "operationTime": date(when, with_seconds=True)})
        times["logs.%d.operationTime" % k] = when
    # A relation the player proposes heads the history.
    grows = []
    if n == 1:
        for other in facts.NATIONS:
            if other is OWN.nation:
                continue
            for name, type_id in RELATION_KINDS.values():
                grows.append({"after": {"op": 1123, "nationID": other.id, "relationType": type_id}, "path": "logs",
                              "row": {"logID": 0, "nationID1": OWN.nation.id, "nationID2": other.id,
                                      "nationName": other.name, "relationTypeId": type_id, "relationShip": name,
                                      "operationType": 0, "operater": OWN.name, "operationTime": date(0, True)},
                              "ids": {"key": "logID", "from": FIRST_NEW_LOG}, "times": {"operationTime": 0}})
    return [reply({"op": 1128, "pageInfo": page_info(n, count), "logs": logs}, fromStart=times, grows=grows)]


# The first id of a relation's history the player's acts write.
FIRST_NEW_LOG = 11


def tasks_page(n, count, part):
    rows, times = [], {}
    for k, (tid, name, desc, needs_city, status, span) in enumerate(part):
        row = {"taskID": tid, "taskName": name, "taskDesc": desc, "needCity": needs_city, "taskStatus": status,
               "publishPower": 1, "startTime": 0, "endTime": 0}
        if span:
            row["startTime"], row["endTime"] = at(span[0]), at(span[1])
            times["tasks.%d.startTime" % k] = span[0]
            times["tasks.%d.endTime" % k] = span[1]
        rows.append(row)
    # A task issued runs from then on.
    changes = [{"after": {"op": 1135, "taskID": row[0]}, "set": {"tasks.%d.taskStatus" % k: 1},
                "fromNow": {"tasks.%d.startTime" % k: 0, "tasks.%d.endTime" % k: NATION_TASK_SPAN}}
               for k, row in enumerate(part) if row[4] == 0]
    return [reply({"op": 1134, "pageInfo": page_info(n, count), "tasks": rows}, fromStart=times, changes=changes)]


# How long a nation's task runs once issued.
NATION_TASK_SPAN = 86400


def candidates():
    """The counsellor election (op 1114): the player who stands joins the
    candidates with his reason."""
    rows = []
    for player, why in facts.CANDIDATES:
        office = next((number for number, title, holder in facts.NATION_POSTS if holder is player), 0)
        rows.append({"userID": player.id, "userName": player.name, "userPrestige": str(player.prestige),
                     "droitName": player.rights_name, "userNobility": player.nobility_name, "officialID": office,
                     "userOfficial": player.post or "-", "userCorpsID": corps_id(player),
                     "userCorps": player.corps.name if player.corps else "-", "userSelfReason": why})
    own = {"userID": OWN.id, "userName": OWN.name, "userPrestige": str(OWN.prestige), "droitName": OWN.rights_name,
           "userNobility": OWN.nobility_name, "officialID": 0, "userOfficial": OWN.post or "-",
           "userCorpsID": corps_id(OWN), "userCorps": OWN.corps.name if OWN.corps else "-", "userSelfReason": ""}
    return [reply({"op": 1114, "candidates": rows},
                  grows=[{"after": {"op": 1115}, "path": "candidates", "row": own,
                          "fromRequest": {"userSelfReason": "recommendReason"}, "atEnd": True}])]



def nationpages_script():
    # The nations the own one is at war with first, then its allies, then
    # the rest.
    order = {"war": 0, "alliance": 1, "truce": 2}
    others = sorted((n for n in facts.NATIONS if n is not OWN.nation),
                    key=lambda n: (order.get(relation(OWN.nation, n), 3), n.id))
    return {"replies": {
        "1171": ok(1171),
        "1129": pages_by("page", BUILDINGS, 3, buildings_page),
        "1131": ok(1131),
        "1121": pages_by("page", others, 2, relations_page),
        "1127": pages_by("page", sorted(facts.RELATION_HISTORY, key=lambda act: -act[0]), 2, history_page),
        "1123": ok(1123),
        "1133": pages_by("page", TASKS, 2, tasks_page),
        "1135": ok(1135),
        "1113": candidates(),
        "1115": once(1115, "You stand in this election already."),
        "1119": once(1119, "You have voted in this election already."),
    }}


# ---------------------------------------------------------------- offices

def official_row(holder):
    """What an office's row says of its holder (None: vacant)."""
    if holder:
        return {"officialUserName": holder.name, "officialUserIcon": holder.portrait, "droitName": holder.rights_name,
                "nobilityName": holder.nobility_name, "userDevelop": holder.develop, "userMartial": holder.martial,
                "userContribute": holder.contribution, "userCrop": holder.crop, "droit": holder.rights,
                "userPrestige": str(holder.prestige)}
    return {"officialUserName": "", "officialUserIcon": 0, "droitName": "-", "nobilityName": "-", "userDevelop": 0,
            "userMartial": 0, "userContribute": 0, "userCrop": 0, "droit": 0, "userPrestige": ""}


def officials():
    """The nation's offices (op 1104): a lord appointed holds his office, one
    recalled leaves it vacant."""
    rows, changes = [], []
    for k, (number, title, holder) in enumerate(facts.NATION_POSTS):
        rows.append(dict({"officialID": number, "officialName": title}, **official_row(holder)))
        changes += [{"after": {"op": 1143, "officialType": number, "userName": p.name},
                     "set": {"officials.%d.%s" % (k, key): v for key, v in official_row(p).items()}}
                    for p in players_of(OWN.nation)]
        changes.append({"after": {"op": 1145, "officialID": number},
                        "set": {"officials.%d.%s" % (k, key): v for key, v in official_row(None).items()}})
    return [reply({"op": 1104, "officials": rows}, changes=changes)]


def by_lord(op):
    """An appointment by a lord's name: a lord of the nation is taken, any
    other name refused."""
    return by("userName", {p.name: ok(op) for p in players_of(OWN.nation)},
              refused(op, "No lord of the %s has that name." % OWN.nation.name))


def members_page(n, count, part):
    """A page of the nation's members (op 1106): the rights the king gives
    a member stand."""
    rows = [{"userID": p.id, "userName": p.name, "userPrestige": str(p.prestige), "droitName": p.rights_name,
             "nobilityName": p.nobility_name, "droit": p.rights, "userDevelop": p.develop, "userMartial": p.martial,
             "userContribute": p.contribution, "userCrop": p.crop, "userCorpsID": corps_id(p),
             "userCorpsName": p.corps.name if p.corps else ""} for p in part]
    changes = [{"after": {"op": 1167, "id": p.id}, "fromRequest": {"users.%d.droit" % k: "droit"}}
               for k, p in enumerate(part)]
    formats = {"users.%d.droitName" % k: ["Rank %d", "users.%d.droit" % k] for k in range(len(part))}
    return [reply({"op": 1106, "pageInfo": page_info(n, count), "users": rows}, changes=changes, formats=formats)]


def satrap_acts(city_id, prefix, keys):
    """The "changes" that keep a city's governor (keys: the names of his
    id, name and rights at prefix) as the appointments leave him."""
    id_key, name_key, rights_key = keys
    lords = players_of(OWN.nation)
    vacant = {prefix + id_key: 0, prefix + name_key: ""}
    added = {prefix + id_key: {"by": "userName", "cases": {p.name: p.id for p in lords}}}
    if rights_key:
        vacant[prefix + rights_key] = 0
        added[prefix + rights_key] = {"by": "userName", "cases": {p.name: p.rights for p in lords}}
    # The world refuses a name of no lord of the nation: the request it
    # refuses changes nothing.
    return [{"after": {"op": 505, "cityID": city_id}, "set": vacant, "add": added,
             "fromRequest": {prefix + name_key: "userName"}},
            {"after": {"op": 507, "cityID": city_id}, "set": vacant}]


def governed():
    """The cities the own role governs: he sets their rights and notices."""
    return sorted(i for i, holder in facts.SATRAPS.items() if holder is OWN)


def cities_page(n, count, part):
    rows = []
    changes = []
    for k, city_id in enumerate(part):
        changes += satrap_acts(city_id, "citys.%d." % k, ("citySatrapUserID", "citySatrapUserName", None))
        if city_id in governed():
            changes += [{"after": {"op": 631, "cityID": city_id, "manorDroit": r},
                         "set": {"citys.%d.cityDroit" % k: "Rank %d" % r}} for r in range(1, 10)]
        c = city(city_id)
        holder = satrap(city_id)
        rows.append({"cityID": city_id, "cityName": MAP[city_id]["name"], "citySize": c.size,
                     "cityFeature": c.feature, "cityDroit": "Rank %d" % c.manor_rights,
                     "cityManorNum": len(manors_of_city(city_id)), "cityManorMore": c.manors_more,
                     "cityManorLimit": c.manor_max, "citySatrapUserID": holder.id if holder else 0,
                     "citySatrapUserName": holder.name if holder else ""})
    return [reply({"op": 1108, "pageInfo": page_info(n, count), "citys": rows}, changes=changes)]


def nation_city_order():
    """The nation's cities, the capital first."""
    cities = nation_cities(OWN.nation)
    return sorted(cities, key=lambda i: (i != OWN.nation.capital, i))


# The palace's tasks: (task, its end or its next time, seconds from the
# world's start).
PALACE_TASKS = [(1, "endTime", 19873), (2, "nextTime", 3600), (3, None, None)]


# Why a lord who does not govern a city may not set what it asks.
NOT_GOVERNOR = "Only the city's governor may change that."

# How long a palace task the governor issues runs.
PALACE_TASK_SPAN = 7200


def offices_script():
    pm = post_holder("Prime minister")
    members = sorted(players_of(OWN.nation), key=lambda p: (-p.prestige, p.id))
    tasks = []
    times = {}
    issued = []
    for k, (tid, key, when) in enumerate(PALACE_TASKS):
        row = {"taskID": tid}
        if key:
            row[key] = at(when)
            times["tasks.%d.%s" % (k, key)] = when
        else:
            # A task issued runs from then on.
            issued.append({"after": {"op": 625, "taskID": tid}, "set": {"tasks.%d.endTime" % k: 0},
                           "fromNow": {"tasks.%d.endTime" % k: PALACE_TASK_SPAN}})
        tasks.append(row)
    return {"replies": {
        "1139": [reply({"op": 1140, "id": pm.id, "name": pm.name, "tips": told(facts.NORTH_AFFAIRS["minister_tips"]),
                        "leftSima": holder_name("Left marshal"), "rightSima": holder_name("Right marshal"),
                        "iconID": pm.portrait}, changes=office_names())],
        "1117": once(1117, "Your motion to impeach is before the court already."),
        "1103": officials(),
        "1143": by_lord(1143),
        "1145": ok(1145),
        "1105": pages_by("page", members, 10, members_page),
        "1167": ok(1167),
        "1107": pages_by("page", nation_city_order(), 6, cities_page),
        "505": by_lord(505),
        "507": ok(507),
        "629": [reply({"op": 630, "tasks": tasks}, fromStart=times, changes=issued)],
        "625": ok(625),
        "631": by("cityID", {i: ok(631) for i in governed()}, refused(631, NOT_GOVERNOR)),
        "1173": [reply({"op": 1174, "nextTime": at(KING_CALL), "totalSoldierNum": 20000, "currSoldierNum": 7450},
                       fromStart={"nextTime": KING_CALL},
                       counts=[{"after": {"op": 1175, "heroID": h.id}, "add": {"currSoldierNum": CALLED_SOLDIERS}}
                               for h in facts.OWN_HEROES])],
        # A hero answers the call once.
        "1175": by("heroID", {h.id: once(1175, "%s answers the call already." % h.name) for h in facts.OWN_HEROES},
                   refused(1175, "No such hero.")),
    }}


# When the king may call the nation's troops again, and the soldiers a
# hero who answers the call brings.
KING_CALL = 21600
CALLED_SOLDIERS = 300


def purse_counts():
    """What a contribution to a nation's building takes."""
    return [{"after": {"op": 1131}, "add": {"coin": ["contributeNum", -1]}}]
