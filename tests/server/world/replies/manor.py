"""Manors and cities: a manor's plots (op 704) and buildings (op 802), what
may be built (op 810), the manor rows of the holdings list, the city's
information (op 602), its manors (op 604), works, notice and buffs."""

from .. import city, city_nation, facts, manors_of_city, satrap
from ..facts import BARRACKS, MANSION, building_cost
from .common import at, by, ok, page_info, pages_by, reply

# Resources a bazaar purchase brings for each coin paid.
BAZAAR_RATE = 12

# Queue ids: an upgrade started on plot p of the n-th own manor, a building
# placed there.
UPGRADE_QUEUES, PLACED_QUEUES = 200, 300


def manor_index(manor):
    return facts.OWN_MANORS.index(manor)


def upgrade_queue(manor, plot):
    return UPGRADE_QUEUES + 1000 * manor_index(manor) + plot.id


def placed_queue(manor, plot):
    return PLACED_QUEUES + 1000 * manor_index(manor) + plot.id


def placed_house(manor, plot):
    return 3000 + 1000 * manor_index(manor) + plot.id


def manor_row(manor):
    """A manor as the holdings list shows it: its stock and its queues
    (the works under way against the queues' room, as texts)."""
    return {"id": manor.id, "name": manor.name, "cityID": manor.city, "resource": list(manor.stock),
            "queue": ["%d/%d" % (len(manor.building_queue()), manor.build_queues),
                      "%d/%d" % (len(manor.recruiting_queue()), manor.recruit_queues)],
            "building": len(manor.building_queue()), "buildQueueMax": manor.build_queues,
            "recruiting": len(manor.recruiting_queue()), "recruitQueueMax": manor.recruit_queues}


def manor_rows():
    """The holdings list's manors (op 702): a building the player upgrades
    or places takes its room in the queue and its cost from the stock."""
    counts, formats = [], {}
    for n, manor in enumerate(facts.OWN_MANORS):
        prefix = "manors.%d." % n
        for started, cost in works(manor):
            counts.append({"after": started, "add": dict(spending(prefix + "resource.%d", cost),
                                                         **{prefix + "building": 1})})
        counts += bought(manor, prefix + "resource.%d")
        formats[prefix + "queue.0"] = ["%d/%d", prefix + "building", prefix + "buildQueueMax"]
        formats[prefix + "queue.1"] = ["%d/%d", prefix + "recruiting", prefix + "recruitQueueMax"]
    return [reply({"op": 702, "manors": [manor_row(m) for m in facts.OWN_MANORS]}, counts=counts, formats=formats)]


def works(manor):
    """(the request that starts it, what it costs) of every work the player
    may start on a manor's plots."""
    out = []
    for p in manor.plots:
        if upgradable(p) and affordable(manor, building_cost(p.building, p.level)):
            out.append((upgrade_started(manor, p), building_cost(p.building, p.level)))
        elif buildable(p):
            out += [(placed(manor, p, kind), building_cost(kind, 0)) for kind in facts.BUILDABLE]
    return out


def bought(manor, path):
    """What the bazaar's purchases of each resource bring the manor's stock."""
    return [{"after": {"op": 607, "cityID": manor.city, "type": resource + 1},
             "add": {path % resource: ["money", BAZAAR_RATE]}} for resource in range(4)]


def upgradable(plot):
    return plot.building and plot.building != MANSION and not plot.upgrading and not plot.training and not plot.locked


def buildable(plot):
    return not plot.building and not plot.locked


def tile(plot):
    t = {"id": plot.id, "landform": plot.land, "houseType": plot.building, "isLock": int(plot.locked)}
    if plot.building:
        t.update({"houseLv": plot.level, "houseID": plot.house})
    if plot.upgrading:
        t["status"] = 1
        t["upgrade"] = {"queueID": plot.upgrading[0], "stime": at(plot.upgrading[1]), "etime": at(plot.upgrading[2])}
    elif plot.training:
        t["status"] = 3
    if plot.recruiting:
        queue, soldier, count, start, end = plot.recruiting
        t["recruit"] = {"queueID": queue, "soldierID": soldier, "num": count, "stime": at(start), "etime": at(end)}
    return t


def tile_times(manor, prefix="tiles.%d."):
    times = {}
    for n, p in enumerate(manor.plots):
        if p.upgrading:
            times[(prefix % n) + "upgrade.stime"] = p.upgrading[1]
            times[(prefix % n) + "upgrade.etime"] = p.upgrading[2]
        if p.recruiting:
            times[(prefix % n) + "recruit.stime"] = p.recruiting[3]
            times[(prefix % n) + "recruit.etime"] = p.recruiting[4]
    return times


def upgrade_started(manor, plot):
    return {"op": 805, "id": plot.house}


def placed(manor, plot, kind):
    return {"op": 803, "manorID": manor.id, "tileID": plot.id, "houseType": kind}


def spending(path, cost):
    """A "counts" step's amounts: the wood, stone and iron a work costs."""
    return {path % j: -cost[j] for j in range(3)}


def manor_page(manor):
    """A manor's plots (op 704): every building the player upgrades or
    places shows at once, and the stock pays for it."""
    body = {"op": 704, "id": manor.id, "cityID": manor.city, "status": 0, "now": at(0),
            "tilePrice": 500, "tiles": [tile(p) for p in manor.plots],
            "soldiers": [{"soldierID": s.id, "soldierNum": n} for s, n in manor.soldiers],
            "stock": list(manor.stock), "yield": list(manor.yields), "warehouse": manor.warehouse,
            "granary": manor.granary, "buildQueueMax": manor.build_queues, "recruitQueueMax": manor.recruit_queues}
    changes = []
    for n, p in enumerate(manor.plots):
        if upgradable(p) and affordable(manor, building_cost(p.building, p.level)):
            changes.append({"after": upgrade_started(manor, p),
                            "set": {"tiles.%d.status" % n: 1,
                                    "tiles.%d.upgrade" % n: {"queueID": upgrade_queue(manor, p), "stime": 0,
                                                             "etime": 0}},
                            "fromNow": {"tiles.%d.upgrade.stime" % n: 0,
                                        "tiles.%d.upgrade.etime" % n: building_cost(p.building, p.level)[4]}})
        elif buildable(p):
            for kind in facts.BUILDABLE:
                changes.append({"after": placed(manor, p, kind),
                                "set": {"tiles.%d.houseType" % n: kind, "tiles.%d.houseLv" % n: 0,
                                        "tiles.%d.houseID" % n: placed_house(manor, p), "tiles.%d.status" % n: 1,
                                        "tiles.%d.upgrade" % n: {"queueID": placed_queue(manor, p), "stime": 0,
                                                                 "etime": 0}},
                                "fromNow": {"tiles.%d.upgrade.stime" % n: 0,
                                            "tiles.%d.upgrade.etime" % n: building_cost(kind, 0)[4]}})
    counts = [{"after": started, "add": spending("stock.%d", cost)} for started, cost in works(manor)]
    counts += bought(manor, "stock.%d")
    times = tile_times(manor)
    return [reply(body, fromNow={"now": 0}, fromStart=times, changes=changes, counts=counts)]


def affordable(manor, cost):
    return all(cost[k] <= manor.stock[k] for k in range(3))


def luban(level):
    """Building at once for gold: what it costs and what it saves."""
    return {"gold": 20 + 5 * level, "saveRes": 300 + 50 * level}


def building(manor, plot):
    """A plot's building panel (op 802)."""
    if not plot.building:
        body = {"op": 802, "id": 0, "type": 0, "level": 0, "status": 0, "canBuild": True}
        changes = []
        for kind in facts.BUILDABLE:
            changes.append({"after": placed(manor, plot, kind),
                            "set": {"id": placed_house(manor, plot), "type": kind, "level": 0, "status": 1,
                                    "canBuild": False, "upgradeRequire": building_cost(kind, 0),
                                    "upgrade": {"queueID": placed_queue(manor, plot), "stime": 0, "etime": 0}},
                            "fromNow": {"upgrade.stime": 0, "upgrade.etime": building_cost(kind, 0)[4]}})
        return [reply(body, changes=changes)]
    body = {"op": 802, "id": plot.house, "type": plot.building, "level": plot.level,
            "upgradeRequire": building_cost(plot.building, plot.level), "status": 0, "canBuild": True}
    times = {}
    changes = []
    if plot.building == MANSION:
        body.update({"canBuild": False, "reason": "The mansion grows with the city."})
    elif plot.upgrading:
        queue, start, end = plot.upgrading
        body.update({"status": 1, "canBuild": False, "upgrade": {"queueID": queue, "stime": at(start),
                                                                 "etime": at(end)}})
        times = {"upgrade.stime": start, "upgrade.etime": end}
    elif plot.training:
        body.update({"status": 3, "canBuild": False, "reason": "[3#Soldiers are training here.#]"})
    elif not affordable(manor, building_cost(plot.building, plot.level)):
        body.update({"canBuild": False, "reason": "Not enough resources."})
    else:
        body["lubanBuild"] = luban(plot.level)
        changes.append({"after": upgrade_started(manor, plot),
                        "set": {"status": 1, "canBuild": False,
                                "upgrade": {"queueID": upgrade_queue(manor, plot), "stime": 0, "etime": 0}},
                        "fromNow": {"upgrade.stime": 0, "upgrade.etime": building_cost(plot.building,
                                                                                        plot.level)[4]}})
    if plot.building == BARRACKS:
        recruiting = plot.recruiting[1] if plot.recruiting else 0
        rows = []
        for soldier_id, needs in facts.BARRACKS_SOLDIERS:
            row = {"soldierID": soldier_id, "canRecruit": True, "resource": list(facts.SOLDIER[soldier_id].cost)}
            if soldier_id == recruiting:
                row.update({"canRecruit": False, "reason": "Being recruited."})
            elif plot.level < needs:
                row.update({"canRecruit": False, "reason": "Needs a level %d barracks." % needs})
            rows.append(row)
        body["soldiers"] = rows
        if plot.recruiting:
            queue, soldier, count, start, end = plot.recruiting
            body["recruit"] = {"queueID": queue, "soldierID": soldier, "num": count, "stime": at(start),
                               "etime": at(end)}
            times.update({"recruit.stime": start, "recruit.etime": end})
    return [reply(body, fromStart=times, changes=changes)]


def buildings():
    """The building panels, by manor and plot."""
    return by("manorID", {m.id: by("tileID", {p.id: building(m, p) for p in m.plots if not p.locked}, [])
                          for m in facts.OWN_MANORS}, [])


def choices():
    houses = []
    for kind in sorted(facts.BUILDING_COSTS):
        if kind == MANSION:
            continue
        reason = facts.NOT_BUILDABLE.get(kind, "")
        houses.append({"type": kind, "canBuild": 0 if reason else 1, "upgradeRequire": building_cost(kind, 0),
                       "effect": "5", "prehouses": [], "reason": reason})
    return [reply({"op": 810, "houses": houses})]


def land(manor):
    return [reply({"op": 722, "bombNum": 1, "tiles": [{"id": p.id, "isLock": int(p.locked), "landform": p.land}
                                                      for p in manor.plots]})]


def manor_script():
    return {"replies": {
        "801": buildings(),
        "803": ok(803), "805": ok(805), "807": ok(807), "811": ok(811), "817": ok(817), "825": ok(825),
        "809": choices(),
        "815": by("confirm", {0: [reply({"op": 816, "needGold": 8})], 1: ok(815)}),
        "821": by("confirm", {0: [reply({"op": 822, "needGold": 15})], 1: ok(821)}),
        "721": by("manorID", {m.id: land(m) for m in facts.OWN_MANORS}, land(facts.HOME_FARM)),
    }}


def city_information(city_id):
    """The city's own page (op 602): its figures as texts, its governor."""
    c = city(city_id)
    holder = satrap(city_id)
    return {"op": 602, "cityID": city_id, "resourceRates": list(c.resource_rates), "size": c.size or "Small",
            "manorNum": str(len(manors_of_city(city_id))), "soldierNum": str(c.soldiers),
            "specialty": c.feature or "Grain", "trade": str(c.trade), "traffic": str(c.traffic),
            "defend": str(c.defend), "police": str(c.police), "crop": str(c.crop),
            "satrapID": holder.id if holder else 0, "satrap": holder.name if holder else "",
            "droit": holder.rights if holder else 0, "viewDroit": c.battle_rights, "droitID": c.manor_rights,
            "transitBuff": 0, "buffEndTime": 0}


def city_script():
    own_cities = sorted({m.city for m in facts.OWN_MANORS} | {c.id for c in facts.CITIES if c.name})
    return {"replies": {
        "601": by("cityID", {i: [reply(city_information(i))] for i in own_cities if city_nation(i)}, ok(601)),
        "703": by("cityID", {m.city: manor_page(m) for m in facts.OWN_MANORS}, ok(703)),
        "2403": by("targetType", {1: [reply({"op": 2404, "0": [{"id": "16", "value": "0.1", "etime": "0"},
                                                                {"id": 14, "value": 0, "etime": 0},
                                                                {"id": 18, "value": 0, "etime": 0}]})],
                                  2: [reply({"op": 2404, "0": [{"id": 1, "value": 0.2, "etime": 0},
                                                                {"id": 5, "value": "0.1", "etime": 0}]})]},
                   ok(2403)),
    }}


def city_manors(city_id):
    """The manors of a city (op 604), five to a page."""
    rows = [{"name": name, "userName": owner.name, "ctime": at(founded)}
            for name, owner, founded in manors_of_city(city_id)]

    def page(n, count, part):
        first = rows.index(part[0]) if part else 0
        return [reply({"op": 604, "pageInfo": page_info(n, count), "manors": part},
                      fromStart={"manors.%d.ctime" % k: manors_of_city(city_id)[first + k][2]
                                 for k in range(len(part))})]

    return pages_by("page", rows, 5, page)


# The works a city's buildings offer (op 644): what one brings (silver,
# rounds, risk) and the items it may give.
WORKS = {1: ([150, 2, 0], [(3, 2)]), 2: ([120, 3, 1], [(3, 1)]), 3: ([80, 2, 0], []), 4: ([60, 1, 2], [])}


def citybuild_script():
    cities = sorted({m.city for m in facts.OWN_MANORS} | set(facts.OTHER_MANORS))
    notices = {c.id: [reply({"op": 512, "notice": c.notice})] for c in facts.CITIES if c.notice}
    return {"replies": {
        "223": ok(223), "229": ok(229), "619": ok(619), "627": ok(627), "707": ok(707), "709": ok(709),
        "427": ok(427),
        "643": by("type", {k: [reply({"op": 644, "values": v, "items": [{"itemID": i, "num": n} for i, n in items]})]
                           for k, (v, items) in WORKS.items()},
                  [reply({"op": 104, "ret": 1, "c_op": 643, "errstr": "That work is not open here."})]),
        "511": by("id", notices, [reply({"op": 512, "notice": ""})]),
        "603": by("cityID", {i: city_manors(i) for i in cities}, city_manors(0)),
    }}
