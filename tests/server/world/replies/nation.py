"""The nation: its window (op 1102), defection (op 218), its pages
(buildings, relations and their history, tasks, the counsellor election)
and its offices (the prime minister, the officials, the members, the
cities, the palace's tasks, the king's command)."""

from .. import MAP, city, city_name, facts, manors_of_city, nation_cities, players_of, relation, satrap
from ..facts import OWN
from .common import at, corps_id, date, ok, page_info, pages_by, reply, told
from .social import minister

# The relations' names and their kinds' numbers on the relations page.
RELATION_KINDS = {"war": ("War", 3), "alliance": ("Alliance", 2), "truce": ("Truce", 4)}


def post_holder(title):
    return next((holder for _, name, holder in facts.NATION_POSTS if name == title), None)


def holder_name(title):
    holder = post_holder(title)
    return holder.name if holder else "None"


def nation_window():
    nation = OWN.nation
    affairs = facts.NORTH_AFFAIRS
    return [reply({"op": 1102, "nationID": nation.id, "nationName": nation.name,
                   "capitalName": city_name(nation.capital), "cityNum": str(len(nation_cities(nation))),
                   "population": str(nation.population), "resourceYield": str(affairs["resource_yield"]),
                   "soldierSpeed": affairs["soldier_speed"], "ministerName": holder_name("Prime minister"),
                   "leftSima": holder_name("Left marshal"), "rightSima": holder_name("Right marshal"),
                   "internalBulletin": told(affairs["internal"]), "inBulletinPower": 1,
                   "externalBulletin": told(affairs["external"]), "exBulletinPower": 1})]


def defection():
    others = [n for n in facts.NATIONS if n is not OWN.nation]
    return [reply({"op": 218, "remainQuisleNum": 3 - OWN.defections - 1, "totalQuisleNum": 3, "notMinister": 1,
                   "notCorpsMaster": 1, "noMoreManors": 1, "noArmies": 1,
                   "nations": [{"id": n.id, "name": n.name, "icon": n.flag, "yieldAddition": "+%d%% grain" % n.yield_bonus,
                                "recruitAddition": "+%d%%" % n.recruit_bonus, "status": 1, "desc": told(n.desc)}
                               for n in others]})]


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
    techs = [{"id": i, "name": name, "level": level, "desc": desc, "needCoin": need, "nowCoin": now,
              "totalCoin": need + now, "leftCoin": min(5000, need - now), "allowPower": power}
             for i, name, level, desc, need, now, power in part]
    return [reply({"op": 1130, "pageInfo": page_info(n, count), "techs": techs})]


def relations_page(n, count, part):
    rows = []
    for other in part:
        kind = relation(OWN.nation, other)
        name, type_id = RELATION_KINDS[kind]
        rows.append({"nationID": other.id, "nationName": other.name, "nationPopulation": other.population,
                     "nationCityNum": len(nation_cities(other)), "relationId": len(rows) + 1 + 2 * (n - 1),
                     "relationName": name, "relationTypeId": type_id, "icon": other.flag})
    return [reply({"op": 1122, "pageInfo": page_info(n, count), "nations": rows})]


def history_page(n, count, part):
    logs, times = [], {}
    for k, (when, actor, other, kind, operation) in enumerate(part):
        name, type_id = RELATION_KINDS[kind]
        logs.append({"logID": 10 - (2 * (n - 1) + k), "nationID1": actor.id, "nationID2": other.id,
                     "nationName": other.name if actor is OWN.nation else actor.name, "relationTypeId": type_id,
                     "relationShip": name, "operationType": operation, "operater": minister(actor).name,
                     "operationTime": date(when, with_seconds=True)})
        times["logs.%d.operationTime" % k] = when
    return [reply({"op": 1128, "pageInfo": page_info(n, count), "logs": logs}, fromStart=times)]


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
    return [reply({"op": 1134, "pageInfo": page_info(n, count), "tasks": rows}, fromStart=times)]


def candidates():
    rows = []
    for player, why in facts.CANDIDATES:
        office = next((number for number, title, holder in facts.NATION_POSTS if holder is player), 0)
        rows.append({"userID": player.id, "userName": player.name, "userPrestige": str(player.prestige),
                     "droitName": player.rights_name, "userNobility": player.nobility_name, "officialID": office,
                     "userOfficial": player.post or "-", "userCorpsID": corps_id(player),
                     "userCorps": player.corps.name if player.corps else "-", "userSelfReason": why})
    return [reply({"op": 1114, "candidates": rows})]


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
        "1115": ok(1115),
        "1119": ok(1119),
    }}


# ---------------------------------------------------------------- offices

def officials():
    rows = []
    for number, title, holder in facts.NATION_POSTS:
        if holder:
            rows.append({"officialID": number, "officialName": title, "officialUserName": holder.name,
                         "officialUserIcon": holder.portrait, "droitName": holder.rights_name,
                         "nobilityName": holder.nobility_name, "userDevelop": holder.develop,
                         "userMartial": holder.martial, "userContribute": holder.contribution,
                         "userCrop": holder.crop, "droit": holder.rights, "userPrestige": str(holder.prestige)})
        else:
            rows.append({"officialID": number, "officialName": title, "officialUserName": "", "officialUserIcon": 0,
                         "droitName": "-", "nobilityName": "-", "userDevelop": 0, "userMartial": 0,
                         "userContribute": 0, "userCrop": 0, "droit": 0, "userPrestige": ""})
    return [reply({"op": 1104, "officials": rows})]


def members_page(n, count, part):
    rows = [{"userID": p.id, "userName": p.name, "userPrestige": str(p.prestige), "droitName": p.rights_name,
             "nobilityName": p.nobility_name, "droit": p.rights, "userDevelop": p.develop, "userMartial": p.martial,
             "userContribute": p.contribution, "userCrop": p.crop, "userCorpsID": corps_id(p),
             "userCorpsName": p.corps.name if p.corps else ""} for p in part]
    return [reply({"op": 1106, "pageInfo": page_info(n, count), "users": rows})]


def cities_page(n, count, part):
    rows = []
    for city_id in part:
        c = city(city_id)
        holder = satrap(city_id)
        rows.append({"cityID": city_id, "cityName": MAP[city_id]["name"], "citySize": c.size,
                     "cityFeature": c.feature, "cityDroit": "Rank %d" % c.manor_rights,
                     "cityManorNum": len(manors_of_city(city_id)), "cityManorMore": c.manors_more,
                     "cityManorLimit": c.manor_max, "citySatrapUserID": holder.id if holder else 0,
                     "citySatrapUserName": holder.name if holder else ""})
    return [reply({"op": 1108, "pageInfo": page_info(n, count), "citys": rows})]


def nation_city_order():
    """The nation's cities, the capital first."""
    cities = nation_cities(OWN.nation)
    return sorted(cities, key=lambda i: (i != OWN.nation.capital, i))


# The palace's tasks: (task, its end or its next time, seconds from the
# world's start).
PALACE_TASKS = [(1, "endTime", 19873), (2, "nextTime", 3600), (3, None, None)]


def offices_script():
    pm = post_holder("Prime minister")
    members = sorted(players_of(OWN.nation), key=lambda p: (-p.prestige, p.id))
    tasks = []
    times = {}
    for k, (tid, key, when) in enumerate(PALACE_TASKS):
        row = {"taskID": tid}
        if key:
            row[key] = at(when)
            times["tasks.%d.%s" % (k, key)] = when
        tasks.append(row)
    return {"replies": {
        "1139": [reply({"op": 1140, "id": pm.id, "name": pm.name, "tips": told(facts.NORTH_AFFAIRS["minister_tips"]),
                        "leftSima": holder_name("Left marshal"), "rightSima": holder_name("Right marshal"),
                        "iconID": pm.portrait})],
        "1117": ok(1117),
        "1103": officials(),
        "1143": ok(1143),
        "1145": ok(1145),
        "1105": pages_by("page", members, 10, members_page),
        "1167": ok(1167),
        "1107": pages_by("page", nation_city_order(), 6, cities_page),
        "505": ok(505),
        "507": ok(507),
        "629": [reply({"op": 630, "tasks": tasks}, fromStart=times)],
        "625": ok(625),
        "631": ok(631),
        "1173": [reply({"op": 1174, "nextTime": at(KING_CALL), "totalSoldierNum": 20000, "currSoldierNum": 7450},
                       fromStart={"nextTime": KING_CALL})],
        "1175": ok(1175),
    }}


# When the king may call the nation's troops again.
KING_CALL = 21600
