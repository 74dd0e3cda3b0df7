"""Manors and cities: a manor's plots (op 704) and buildings (op 802), what
may be built (op 810), the manor rows of the holdings list, the city's
information (op 602), its manors (op 604), works, notice and buffs."""

from .. import city, city_nation, facts, manors_of_city, satrap
from .. import city as world_city
from ..facts import BARRACKS, MANSION, building_cost
from .army import granary_counts, manor_troop_counts
from .misc import GRAIN_RATE
from .nation import NOT_GOVERNOR, governed, satrap_acts
from .common import at, by, ok, page_info, pages_by, refused, reply, until

# Resources a bazaar purchase brings for each coin paid.
BAZAAR_RATE = 12

# Queue ids: an upgrade started on plot p of the n-th own manor, a building
# placed there, a recruit started there.
UPGRADE_QUEUES, PLACED_QUEUES, RECRUIT_QUEUES = 200, 300, 400

# The gold that finishes a work at once: a building's upgrade, every
# upgrade of a manor, every recruit of a manor.
FINISH_GOLD, FINISH_ALL_GOLD, FINISH_RECRUITS_GOLD = 8, 15, 30

# A building panel's keys when its plot stands empty.
EMPTY_PANEL = {"id": 0, "type": 0, "level": 0, "status": 0, "canBuild": True, "upgradeRequire": None,
               "upgrade": None, "reason": None, "lubanBuild": None, "soldiers": None, "recruit": None}
# A plot's keys once its building is gone.
EMPTY_TILE = {"houseType": 0, "houseLv": None, "houseID": None, "status": None, "upgrade": None, "recruit": None}


def manor_index(manor):
    return (facts.OWN_MANORS + [facts.NEW_MANOR]).index(manor)


def upgrade_queue(manor, plot):
    return UPGRADE_QUEUES + 1000 * manor_index(manor) + plot.id


def placed_queue(manor, plot):
    return PLACED_QUEUES + 1000 * manor_index(manor) + plot.id


def recruit_queue(manor, plot):
    return RECRUIT_QUEUES + 1000 * manor_index(manor) + plot.id


def placed_house(manor, plot):
    return 3000 + 1000 * manor_index(manor) + plot.id


def upgradable(plot):
    return plot.building and plot.building != MANSION and not plot.training and not plot.locked


def buildable(plot):
    """A plot a building may stand on: one that holds none, or one whose
    building may be taken down."""
    return not plot.locked and plot.building != MANSION


def affordable(manor, cost):
    return all(cost[k] <= manor.stock[k] for k in range(3))


def luban(level):
    """Building at once for gold: what it costs and what it saves."""
    return {"gold": 20 + 5 * level, "saveRes": 300 + 50 * level}


class Act:
    """What one request does to a plot and to its manor: the values of the
    plot's tile (op 704) and of its building panel (op 802) it sets, adds
    to or takes from the request (when its "where" values hold), the times
    it starts on both, and what it does to the stock (amounts of wood,
    stone, iron and crop), the build and recruit queues (counts added or
    set to 0), the soldiers (a type and an amount) and the gold; with
    "then", the counts wait for a later request (a recruit's soldiers for
    the queue finished, a cancelled building's refund for its cancel), with
    "once" only the first such request counts."""

    def __init__(self, after, plot=None, tile=None, panel=None, where=None, panel_where=None, add=None,
                 panel_add=None, times=None, asked=None, panel_asked=None, stock=None, building=0, recruiting=0,
                 reset=(), gold=0, soldiers=None, then=None, once=False):
        self.after, self.plot = after, plot
        self.tile, self.panel = tile or {}, panel or {}
        self.where, self.panel_where = where or {}, panel_where or {}
        self.add, self.panel_add = add or {}, panel_add or {}
        self.times = times or {}
        self.asked, self.panel_asked = asked or {}, panel_asked or {}
        self.stock = stock
        self.building, self.recruiting, self.reset = building, recruiting, reset
        self.gold, self.soldiers = gold, soldiers
        self.then, self.once = then, once


def costs(cost, sign=-1):
    return [sign * cost[k] for k in range(4)]


def started(queue, seconds, cost):
    """A work started on a plot: its tile and panel show the upgrade, the
    stock pays for it, the build queue counts it."""
    upgrade = {"queueID": queue, "stime": 0, "etime": 0}
    return dict(tile={"status": 1, "upgrade": upgrade},
                panel={"status": 1, "canBuild": False, "reason": None, "upgrade": upgrade},
                times={"upgrade.stime": 0, "upgrade.etime": seconds}, stock=costs(cost[:3] + [0]), building=1)


def finished(plot, after, where=None, panel_where=None, building=-1, gold=0):
    """A plot's work done at once: its building a level higher. A building
    the world holds keeps its price for the next level (and for building
    at once); one placed in this run settles first."""
    if plot.building and plot.building != MANSION:
        panel = {"canBuild": True, "reason": None, "lubanBuild": luban(plot.level)}
    else:
        panel = {"canBuild": False, "reason": SETTLING, "lubanBuild": None}
    panel.update({"status": 0, "upgrade": None})
    return Act(after, plot, tile={"status": 0, "upgrade": None}, add={"houseLv": 1}, panel=panel,
               panel_add={"level": 1}, where=where, panel_where=panel_where, building=building, gold=gold)


# Why a building placed in this run is not raised again in it.
SETTLING = "A new building settles for a season before it is raised."


def batch(manor, plot):
    """The buildings a batch upgrade of a plot's building starts: every
    building of its kind on the manor that may be upgraded, the plot's own
    first, while the build queue has room and the stock pays."""
    if not upgradable(plot) or plot.upgrading:
        return []
    room = manor.build_queues - len(manor.building_queue())
    same = [plot] + [p for p in manor.plots if p is not plot and p.building == plot.building]
    chosen, spent = [], [0, 0, 0]
    for p in same:
        cost = facts.building_cost(p.building, p.level)
        if len(chosen) == room or not upgradable(p) or p.upgrading:
            continue
        if any(spent[k] + cost[k] > manor.stock[k] for k in range(3)):
            continue
        spent = [spent[k] + cost[k] for k in range(3)]
        chosen.append(p)
    return chosen


def by_kind(amount):
    """An amount the kind of building placed chooses: amount(kind) for each
    kind that may be built."""
    return {"by": "houseType", "cases": {str(k): amount(k) for k in facts.BUILDABLE}}


def upgrade_acts(manor, p, batches):
    """A building's upgrade: started alone or in a batch, cancelled,
    finished now, built at once for gold."""
    cost = facts.building_cost(p.building, p.level)
    acts = [Act({"op": 805, "id": p.house}, p, **started(upgrade_queue(manor, p), cost[4], cost))]
    for q in [x for x, chosen in batches if p in chosen]:
        acts.append(Act({"op": 817, "id": q.house}, p, **started(upgrade_queue(manor, p), cost[4], cost)))
    for queue in ([p.upgrading[0]] if p.upgrading else []) + [upgrade_queue(manor, p)]:
        # Cancelled, the upgrade gives back what it took; finished now, it
        # costs gold.
        acts.append(Act({"op": 811, "queueID": queue}, p, tile={"status": 0, "upgrade": None},
                        panel={"status": 0, "canBuild": True, "reason": None, "upgrade": None,
                               "lubanBuild": luban(p.level)},
                        stock=costs(cost[:3] + [0], 1), building=-1))
        acts.append(finished(p, {"op": 815, "queueID": queue, "confirm": 1}, gold=FINISH_GOLD))
    acts.append(finished(p, {"op": 825, "id": p.house}, building=0, gold=luban(p.level)["gold"]))
    acts.append(finished(p, {"op": 821, "manorID": manor.id, "confirm": 1}, where={"houseID": p.house, "status": 1},
                         panel_where={"id": p.house, "status": 1}, building=0))
    return acts


def placing_acts(manor, p):
    """A building taken down, one placed (of the kind the request names),
    its building cancelled or finished."""
    acts = []
    if p.building:
        acts.append(Act({"op": 807, "id": p.house}, p, tile=EMPTY_TILE, panel=EMPTY_PANEL))
    house, queue = placed_house(manor, p), placed_queue(manor, p)
    placing = {"op": 803, "manorID": manor.id, "tileID": p.id}
    work = started(queue, by_kind(lambda k: facts.building_cost(k, 0)[4]), [0, 0, 0, 0])
    work["tile"].update({"houseLv": 0, "houseID": house})
    work["panel"].update({"id": house, "level": 0, "upgradeRequire": [0, 0, 0, 0, 0], "lubanBuild": None,
                          "soldiers": None, "recruit": None})
    work["stock"] = [by_kind(lambda k, j=j: -facts.building_cost(k, 0)[j]) for j in range(3)] + [0]
    acts.append(Act(placing, p, asked={"houseType": "houseType"}, panel_asked={"type": "houseType"},
                    panel_add={"upgradeRequire.%d" % j: by_kind(lambda k, j=j: facts.building_cost(k, 0)[j])
                               for j in range(5)}, **work))
    cancel = {"op": 811, "queueID": queue}
    acts.append(Act(cancel, p, tile=EMPTY_TILE, panel=EMPTY_PANEL, building=-1))
    # Cancelled, a building placed gives back what its kind took.
    acts.append(Act(placing, stock=[by_kind(lambda k, j=j: facts.building_cost(k, 0)[j]) for j in range(3)] + [0],
                    then=cancel))
    acts.append(Act({"op": 807, "id": house}, p, tile=EMPTY_TILE, panel=EMPTY_PANEL))
    acts.append(finished(p, {"op": 815, "queueID": queue, "confirm": 1}, gold=FINISH_GOLD))
    acts.append(finished(p, {"op": 821, "manorID": manor.id, "confirm": 1}, where={"houseID": house, "status": 1},
                         panel_where={"id": house, "status": 1}, building=0))
    return acts


def recruit_acts(manor, p):
    """A barracks' recruits: started (their soldiers join the manor when
    the recruit queue is finished), finished now."""
    acts = []
    finish = {"op": 823, "manorID": manor.id, "confirm": 1}
    for k, (soldier_id, _) in enumerate(facts.BARRACKS_SOLDIERS):
        soldier = facts.SOLDIER[soldier_id]
        recruit = {"queueID": recruit_queue(manor, p), "soldierID": soldier_id, "num": 0, "stime": 0, "etime": 0}
        row = "soldiers.%d." % k
        asked = {"op": 813, "id": p.house, "soldierID": soldier_id}
        acts.append(Act(asked, p, tile={"recruit": recruit},
                        panel={"recruit": recruit, row + "canRecruit": False, row + "reason": "Being recruited."},
                        times={"recruit.stime": 0, "recruit.etime": ["num", soldier.cost[4]]},
                        asked={"recruit.num": "num"}, panel_asked={"recruit.num": "num"},
                        stock=[["num", -soldier.cost[j]] for j in range(4)], recruiting=1))
        acts.append(Act(asked, soldiers=(soldier, "num"), then=finish))
        acts.append(Act(finish, p, panel={row + "canRecruit": True, row + "reason": None},
                        panel_where={row + "reason": "Being recruited."}))
    acts.append(Act(finish, p, tile={"recruit": None}, panel={"recruit": None}))
    if p.recruiting:
        _, soldier_id, count, _, _ = p.recruiting
        acts.append(Act(finish, soldiers=(facts.SOLDIER[soldier_id], count), once=True))
    return acts


# What an item used on a work takes off its time, a piece, by the item:
# the hour glass and the speed-up token on any work, builder's tools on a
# building's, a recruit banner on a recruit's.
SPEED_UPS = {41: 600, 3: 1800, 1: 1800, 2: 900}


def sped_up(q, key):
    """The act of an item used on the work of queue q: its end (at key, on
    the tile and the panel) the item's time earlier for each one used."""
    earlier = {"by": "id", "cases": {str(s.id): ["args.num", -SPEED_UPS[s.kind.id]] for s in facts.BAG
                                     if s.kind.id in SPEED_UPS}}
    return dict(after={"op": 1401, "args.queueID": q}, add={key: earlier}, panel_add={key: earlier})


def plot_acts(manor):
    """Every act the player may do on a manor's plots and what it does."""
    batches = [(x, batch(manor, x)) for x in manor.plots]
    acts = []
    for p in manor.plots:
        if upgradable(p):
            acts += upgrade_acts(manor, p, batches)
        if buildable(p):
            acts += placing_acts(manor, p)
        if p.building == BARRACKS:
            acts += recruit_acts(manor, p)
        queues = ([p.upgrading[0]] if p.upgrading else []) + ([upgrade_queue(manor, p)] if upgradable(p) else [])
        queues += [placed_queue(manor, p)] if buildable(p) else []
        acts += [Act(plot=p, **sped_up(q, "upgrade.etime")) for q in queues]
        if p.building == BARRACKS:
            recruits = ([p.recruiting[0]] if p.recruiting else []) + [recruit_queue(manor, p)]
            acts += [Act(plot=p, **sped_up(q, "recruit.etime")) for q in recruits]
    acts.append(Act({"op": 821, "manorID": manor.id, "confirm": 1}, reset=("building",)))
    acts.append(Act({"op": 823, "manorID": manor.id, "confirm": 1}, reset=("recruiting",)))
    return acts


def plot_changes(acts, plot, prefix, panel=False):
    """The "changes" that keep a plot's tile (or its building panel) as the
    player's acts leave it."""
    out = []
    for a in acts:
        if a.plot is not plot:
            continue
        values, added, where, asked = ((a.panel, a.panel_add, a.panel_where, a.panel_asked) if panel
                                       else (a.tile, a.add, a.where, a.asked))
        if not (values or added):
            continue
        change = {"after": a.after}
        if values:
            change["set"] = {prefix + k: v for k, v in values.items()}
        for key, field in [("add", added), ("where", where), ("fromRequest", asked)]:
            if field:
                change[key] = {prefix + k: v for k, v in field.items()}
        if a.times:
            change["fromNow"] = {prefix + k: v for k, v in a.times.items()}
        out.append(change)
    return out


def counted(a, step, reset=None):
    """A "counts" step of an act (or None when it adds nothing)."""
    if not step and not reset:
        return None
    count = {"after": a.after}
    if reset:
        count["set"] = reset
    if step:
        count["add"] = step
    if a.then:
        count["then"] = a.then
    if a.once:
        count["once"] = True
    return count


def stock_counts(manor, path, queues=None):
    """The "counts" that keep a manor's stock at path (and its queue counts
    at queues' paths): what its works take and give back, what the
    bazaar's purchases bring."""
    counts = []
    for a in plot_acts(manor):
        step = {path % k: a.stock[k] for k in range(4) if a.stock and a.stock[k]}
        reset = None
        if queues:
            step.update({queues % name: delta for name, delta in (("building", a.building),
                                                                  ("recruiting", a.recruiting)) if delta})
            reset = {queues % name: 0 for name in a.reset}
        count = counted(a, step, reset)
        if count:
            counts.append(count)
    return (counts + bought(manor, path) + granary_counts(manor, path) + manor_troop_counts(manor, None, path) +
            exchange_counts(manor, path))


def soldier_counts(manor, path):
    """The "counts" that add the soldiers a finished recruit brings to a
    manor's soldiers (path % their row)."""
    rows = [s.id for s, _ in manor.soldiers]
    return [counted(a, {path % rows.index(a.soldiers[0].id): a.soldiers[1]}) for a in plot_acts(manor)
            if a.soldiers and a.soldiers[0].id in rows]


def purse_counts():
    """What finishing works at once takes from the own gold (op 202), what
    a plot bought and the grain traded cost in silver, what a city work
    costs."""
    counts = [{"after": {"op": 711, "type": 0}, "add": {"coin": -TILE_PRICE}},
              {"after": {"op": 667, "type": 0}, "add": {"coin": ["crop", -GRAIN_RATE]}},
              {"after": {"op": 667, "type": 1}, "add": {"coin": ["crop", GRAIN_RATE]}}]
    counts += [{"after": {"op": 643, "heroID": h.id, "type": t}, "add": {"coin": ["times", -h.troop.count * WORK_COIN]}}
               for h in facts.OWN_HEROES if h.troop for t in PAID_WORKS]
    counts += [{"after": {"op": op, "confirm": 1}, "add": {"gold": -gold}}
              for op, gold in ((815, FINISH_GOLD), (821, FINISH_ALL_GOLD), (823, FINISH_RECRUITS_GOLD))]
    return counts + [{"after": a.after, "add": {"gold": -a.gold}} for m in facts.OWN_MANORS for a in plot_acts(m)
                     if a.gold and a.after["op"] == 825]


# What a plot the player buys costs (in silver), as the manor tells it.
TILE_PRICE = 500


def exchange_counts(manor, path):
    """What the bazaar's exchange, the post road and the grain trade do to
    a manor's stock (path % the resource)."""
    names = ("wood", "stone", "iron", "crop")
    return [{"after": {"op": 609, "cityID": manor.city}, "add": {path % k: "resource." + names[k] for k in range(4)}},
            {"after": {"op": 619, "cityID": manor.city}, "add": {path % k: ["resource." + names[k], -1]
                                                                 for k in range(4)}},
            {"after": {"op": 619, "targetID": manor.city}, "add": {path % k: "resource." + names[k] for k in range(4)}},
            {"after": {"op": 667, "cityID": manor.city, "type": 0}, "add": {path % 3: "crop"}},
            {"after": {"op": 667, "cityID": manor.city, "type": 1}, "add": {path % 3: ["crop", -1]}}]


def manor_row(manor):
    """A manor as the holdings list shows it: its stock and its queues
    (the works under way against the queues' room, as texts)."""
    return {"id": manor.id, "name": manor.name, "cityID": manor.city, "resource": list(manor.stock),
            "queue": ["%d/%d" % (len(manor.building_queue()), manor.build_queues),
                      "%d/%d" % (len(manor.recruiting_queue()), manor.recruit_queues)],
            "building": len(manor.building_queue()), "buildQueueMax": manor.build_queues,
            "recruiting": len(manor.recruiting_queue()), "recruitQueueMax": manor.recruit_queues}


def manor_rows():
    """The holdings list's manors (op 702): a work the player starts takes
    its room in the queue and its cost from the stock."""
    counts, formats, changes = [], {}, []
    for n, manor in enumerate(facts.OWN_MANORS):
        prefix = "manors.%d." % n
        counts += stock_counts(manor, prefix + "resource.%d", prefix + "%s")
        counts += queue_rows(manor, prefix + "buildQueueMax")
        formats[prefix + "queue.0"] = ["%d/%d", prefix + "building", prefix + "buildQueueMax"]
        formats[prefix + "queue.1"] = ["%d/%d", prefix + "recruiting", prefix + "recruitQueueMax"]
        changes.append({"after": {"op": 707, "id": manor.id}, "fromRequest": {prefix + "name": "name"}})
    # A manor founded joins the list (in the city the founding names), one
    # given up leaves it.
    founded = {"after": {"op": 705}, "path": "manors", "row": manor_row(facts.NEW_MANOR),
               "fromRequest": {"cityID": "cityID"}, "atEnd": True}
    return [reply({"op": 702, "manors": [manor_row(m) for m in facts.OWN_MANORS]}, counts=counts, formats=formats,
                  changes=changes, grows=[founded],
                  drops=[{"after": {"op": 709}, "path": "manors", "key": "id", "field": "id"}])]


def bought(manor, path):
    """What the bazaar's purchases of each resource bring the manor's stock."""
    return [{"after": {"op": 607, "cityID": manor.city, "type": resource + 1},
             "add": {path % resource: ["money", BAZAAR_RATE]}} for resource in range(4)]


def tile(plot):
    """A plot as a manor's page shows it."""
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


def manor_page(manor):
    """A manor's plots (op 704): every work the player starts, cancels or
    finishes shows at once, the stock pays for it and the soldiers a
    finished recruit brings stand on the manor."""
    body = {"op": 704, "id": manor.id, "cityID": manor.city, "status": 0, "now": at(0),
            "tilePrice": TILE_PRICE, "tiles": [tile(p) for p in manor.plots],
            "soldiers": [{"soldierID": s.id, "soldierNum": n} for s, n in manor.soldiers],
            "stock": list(manor.stock), "yield": list(manor.yields), "warehouse": manor.warehouse,
            "granary": manor.granary, "buildQueueMax": manor.build_queues, "recruitQueueMax": manor.recruit_queues}
    acts = plot_acts(manor)
    changes = []
    for n, p in enumerate(manor.plots):
        changes += plot_changes(acts, p, "tiles.%d." % n)
        if p.locked:
            changes += [{"after": opened, "set": {"tiles.%d.isLock" % n: 0}} for opened in opening(manor, p)]
    counts = (stock_counts(manor, "stock.%d") + soldier_counts(manor, "soldiers.%d.soldierNum") +
              manor_troop_counts(manor, "soldiers.%d.soldierNum", None) + queue_rows(manor, "buildQueueMax"))
    # The times the world wrote are told from its start; the "changes"
    # count theirs from the requests that made them, after.
    return [reply(body, fromNow={"now": 0}, fromStart=tile_times(manor), changes=changes, counts=counts,
                  fromRequest={"cityID": "cityID"} if manor is facts.NEW_MANOR else None)]


def building(manor, plot, acts):
    """A plot's building panel (op 802): as the world holds it, then as
    the player's acts (acts, the manor's) leave it."""
    changes = plot_changes(acts, plot, "", panel=True)
    if not plot.building:
        body = {"op": 802, "id": 0, "type": 0, "level": 0, "status": 0, "canBuild": True}
        return [reply(body, changes=changes)]
    body = {"op": 802, "id": plot.house, "type": plot.building, "level": plot.level,
            "upgradeRequire": building_cost(plot.building, plot.level), "status": 0, "canBuild": True}
    times = {}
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
    cases = {}
    for m in facts.OWN_MANORS + [facts.NEW_MANOR]:
        acts = plot_acts(m)
        cases[m.id] = by("tileID", {p.id: building(m, p, acts) for p in m.plots if not p.locked}, [])
    return by("manorID", cases, [])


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
    """The plots a land bomb may open (op 722): a plot bought is open."""
    return [reply({"op": 722, "bombNum": 1, "tiles": [{"id": p.id, "isLock": int(p.locked), "landform": p.land}
                                                      for p in manor.plots]},
                  changes=[{"after": opened, "set": {"tiles.%d.isLock" % n: 0}}
                           for n, p in enumerate(manor.plots) if p.locked for opened in opening(manor, p)])]


def opening(manor, plot):
    """The requests that open a locked plot: bought, or blown open with a
    land bomb."""
    bombs = [s.id for s in facts.BAG if s.kind.id == LAND_BOMB]
    return [{"op": 711, "id": manor.id, "tileID": plot.id}] + [
        {"op": 1401, "id": b, "args.manorID": manor.id, "args.tileID": plot.id} for b in bombs]


LAND_BOMB, BUILDER_TOOLS = 749, 1


def queue_rows(manor, path):
    """What builder's tools used on a manor add to its build queue's room
    (at path), one row each."""
    return [{"after": {"op": 1401, "id": s.id, "args.manorID": manor.id}, "add": {path: "args.num"}}
            for s in facts.BAG if s.kind.id == BUILDER_TOOLS]


BUSY = "This barracks is recruiting already."


def recruiting():
    """A recruit (op 813): a barracks recruits one troop of soldiers at a
    time, from its recruit until the manor's recruits are finished."""
    cases = {}
    for m in facts.OWN_MANORS:
        finish = {"op": 823, "manorID": m.id, "confirm": 1}
        for p in m.plots:
            if p.building != BARRACKS:
                continue
            asked = {"op": 813, "id": p.house}
            if p.recruiting:
                cases[p.house] = {"until": finish, "unless": asked, "before": refused(813, BUSY), "after": ok(813)}
            else:
                cases[p.house] = {"until": asked, "unless": finish, "before": ok(813), "after": refused(813, BUSY)}
    return by("id", cases, ok(813))


def finish_price(op, gold):
    """Finishing at once: its price asked first ("confirm" 0), done when
    the player confirms."""
    return by("confirm", {0: [reply({"op": op + 1, "needGold": gold})], 1: ok(op)})


def manor_script():
    return {"replies": {
        "801": buildings(),
        "803": ok(803), "805": ok(805), "807": ok(807), "811": ok(811), "817": ok(817), "825": ok(825),
        "809": choices(),
        "813": recruiting(),
        "815": finish_price(815, FINISH_GOLD),
        "821": finish_price(821, FINISH_ALL_GOLD),
        "823": finish_price(823, FINISH_RECRUITS_GOLD),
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


# The city figure each work raises (by the work's type: the bazaar, the
# wall, the road, the watch house), and the works that cost silver for
# each soldier of the hero's troop.
WORK_FIGURES = {1: "trade", 2: "defend", 3: "traffic", 4: "police"}
PAID_WORKS, WORK_COIN = (2, 4), 5
# What a hero's work takes of his power.
WORK_POWER = 100


def city_acts(city_id, prefix=""):
    """What the player's acts do to a city's own page (op 602, the keys at
    prefix): the works done there, the rights it asks, its governor."""
    changes = [{"after": {"op": 631, "cityID": city_id}, "fromRequest": {prefix + "droitID": "manorDroit",
                                                                       prefix + "viewDroit": "battlefieldDroit"}}]
    changes += satrap_acts(city_id, prefix, ("satrapID", "satrap", "droit"))
    counts = [{"after": {"op": 643, "cityID": city_id, "type": t}, "add": {prefix + key: ["times", WORKS[t][0][0]]}}
              for t, key in WORK_FIGURES.items()]
    return changes, counts


def founded_manor():
    """A city's manor page (op 704) once the player has founded a manor
    there: none before."""
    return until({"op": 705, "cityID": {"asked": "cityID"}}, ok(703), manor_page(facts.NEW_MANOR))


def city_script():
    own_cities = sorted({m.city for m in facts.OWN_MANORS} | {c.id for c in facts.CITIES if c.name})
    pages = {i: [reply(city_information(i), changes=city_acts(i)[0], counts=city_acts(i)[1])]
             for i in own_cities if city_nation(i)}
    mill = facts.RIVER_MILL
    manors = {m.city: manor_page(m) for m in facts.OWN_MANORS}
    # A manor given up is gone from its city.
    manors[mill.city] = until({"op": 709, "id": mill.id}, manors[mill.city],
                              refused(703, "You hold no manor here."))
    return {"replies": {
        "601": by("cityID", pages, ok(601)),
        "703": by("cityID", manors, founded_manor()),
        "2403": by("targetType", {1: [reply({"op": 2404, "0": [{"id": "16", "value": "0.1", "etime": "0"},
                                                                {"id": 14, "value": 0, "etime": 0},
                                                                {"id": 18, "value": 0, "etime": 0}]})],
                                  2: [reply({"op": 2404, "0": [{"id": 1, "value": 0.2, "etime": 0},
                                                                {"id": 5, "value": "0.1", "etime": 0}]})]},
                   ok(2403)),
    }}


def city_manors(city_id):
    """The manors of a city (op 604), five to a page: one the player
    founds there first, one he gives up gone."""
    own = {m.name: m.id for m in facts.OWN_MANORS if m.city == city_id}
    rows = [dict({"name": name, "userName": owner.name, "ctime": at(founded)},
                 **({"id": own[name]} if owner is facts.OWN else {}))
            for name, owner, founded in manors_of_city(city_id)]

    def page(n, count, part):
        first = rows.index(part[0]) if part else 0
        # Asked for a city of no manors, the manor founded in the city asked
        # about.
        founding = {"op": 705, "cityID": city_id if city_id else {"asked": "cityID"}}
        grows = [{"after": founding, "path": "manors",
                  "row": {"name": facts.NEW_MANOR.name, "userName": facts.OWN.name, "ctime": 0, "id": facts.NEW_MANOR.id},
                  "times": {"ctime": 0}}] if n == 1 else None
        drops = [{"after": {"op": 709}, "path": "manors", "key": "id", "field": "id"}] if own else None
        return [reply({"op": 604, "pageInfo": page_info(n, count), "manors": part},
                      fromStart={"manors.%d.ctime" % k: manors_of_city(city_id)[first + k][2]
                                 for k in range(len(part))}, grows=grows, drops=drops)]

    return pages_by("page", rows, 5, page)


# The works a city's buildings offer (op 644): what one brings (silver,
# rounds, risk) and the items it may give.
WORKS = {1: ([150, 2, 0], [(3, 2)]), 2: ([120, 3, 1], [(3, 1)]), 3: ([80, 2, 0], []), 4: ([60, 1, 2], [])}


def notice(city_id, text):
    """A city's notice (op 512): the governor's change of it stands."""
    return [reply({"op": 512, "notice": text},
                  changes=[{"after": {"op": 627, "cityID": city_id}, "fromRequest": {"notice": "notice"}}])]


def citybuild_script():
    cities = sorted({m.city for m in facts.OWN_MANORS} | set(facts.OTHER_MANORS))
    notices = {i: notice(i, world_city(i).notice) for i in sorted(set(governed()) | {c.id for c in facts.CITIES
                                                                                   if c.notice})}
    own = {m.city for m in facts.OWN_MANORS}
    return {"replies": {
        "223": ok(223), "229": ok(229), "619": ok(619), "707": ok(707), "709": ok(709),
        "627": by("cityID", {i: ok(627) for i in governed()}, refused(627, NOT_GOVERNOR)),
        "711": ok(711),
        # One manor more than the two held, where the player holds none.
        "705": by("cityID", {i: refused(705, "You hold a manor here already.") for i in own},
                  {"sequence": [ok(705), refused(705, "Your college allows no more manors.")]}),
        "427": ok(427),
        # A work's result: what it raised, the hero's experience and
        # merit, for every time it was done.
        "643": by("type", {k: [reply({"op": 644, "values": v, "items": [{"itemID": i, "num": n} for i, n in items]},
                                     sums={"values.%d" % j: [["times", v[j]]] for j in range(3)})]
                           for k, (v, items) in WORKS.items()},
                  [reply({"op": 104, "ret": 1, "c_op": 643, "errstr": "That work is not open here."})]),
        "511": by("id", notices, [reply({"op": 512, "notice": ""})]),
        "603": by("cityID", {i: city_manors(i) for i in cities}, city_manors(0)),
    }}
