"""The battle activities: the challenger ladder (op 1006) and its merit
exchange (op 1022), the tower (op 1008), the kill ranking (op 1010), the
war records (op 1012) and the cropland (op 1044)."""

from .. import facts
from ..facts import OWN
from .common import at, by, item_name, ok, page_info, paged, refused, reply

# The challenger ladder: its lords by repute (the own role among them),
# eight to a page.
LADDER_SIZE = 24
LADDER_PAGE = 8
OWN_REPUTE = 1820
REPUTE_GAINED = 35
EXPLOIT = 460
# When the ladder's next season begins, and the tower's next day.
LADDER_NEXT, TOWER_NEXT, CROPLAND_NEXT = 40000, 50000, 30000


def ladder():
    """The ladder's lords in rank order, with their repute: the lords with
    the most martial figure, the own role at his repute among them."""
    others = sorted((p for p in facts.PLAYERS if p is not OWN), key=lambda p: (-p.martial, p.id))
    lords = [(p, 3000 - 120 * k) for k, p in enumerate(others[:LADDER_SIZE - 1])]
    lords.append((OWN, OWN_REPUTE))
    return sorted(lords, key=lambda lord: -lord[1])


def own_rank():
    return next(n for n, (p, _) in enumerate(ladder(), 1) if p is OWN)


def ladder_pages():
    lords = ladder()
    pages = paged(lords, LADDER_PAGE)
    cases = {}
    for n, part in pages:
        first = (n - 1) * LADDER_PAGE
        ranks = [{"rankNum": first + k + 1, "userName": p.name, "oddsRatio": str(70 - 5 * (k % 8)), "repute": repute,
                  "id": p.id} for k, (p, repute) in enumerate(part)]
        cases[n] = [reply({"op": 1006, "ranks": ranks, "reputeChange": REPUTE_GAINED, "repute": OWN_REPUTE,
                           "myRank": str(own_rank()), "pageInfo": page_info(n, len(pages)), "challengeNum": 3,
                           "challengeCount": 10, "exploit": str(EXPLOIT), "nextTime": at(LADDER_NEXT)},
                          fromStart={"nextTime": LADDER_NEXT},
                          counts=[{"after": {"op": 1019, "type": 2}, "add": {"challengeNum": -1}}] + spent(""))]
    return by("page", cases, cases[1])


# The tower: ten levels of ten layers; the own role has reached layer 13.
TOWER_LEVELS = ["Stone Gate", "Iron Stair", "Wind Hall", "Ash Floor", "River Loft", "Bronze Court", "Storm Terrace",
                "Jade Chamber", "Cloud Crown", "Sky Throne"]


def tower():
    """The tower (op 1008): a challenge spent, a fight won (its replay
    finished) a layer higher, the climb started again from the first."""
    levels = [{"name": name, "layers": [{"name": "Layer %d" % (10 * k + j)} for j in range(1, 11)]}
              for k, name in enumerate(TOWER_LEVELS)]
    return [reply({"op": 1008, "currLayer": facts.TOWER_FIGHT["layer"], "challengeNum": 2, "challengeCount": 5,
                   "nextTime": at(TOWER_NEXT), "levels": levels}, fromStart={"nextTime": TOWER_NEXT},
                  counts=[{"after": {"op": 1019, "type": 1}, "add": {"challengeNum": -1}},
                          {"after": {"op": 1029, "warID": facts.TOWER_FIGHT["id"]}, "add": {"currLayer": 1}},
                          {"after": {"op": 1031}, "set": {"currLayer": 1}}])]


def spent(prefix):
    """The repute and exploit the merit exchange's rewards take (at
    prefix)."""
    return [{"after": {"op": 1023, "id": rid}, "add": {prefix + "repute": -repute, prefix + "exploit": -exploit}}
            for rid, _, _, repute, exploit in REWARDS]


def kills():
    lords = ladder()[:16]
    pages = paged(lords, 8)
    cases = {}
    for n, part in pages:
        first = (n - 1) * 8
        ranks = [{"rankNum": first + k + 1, "userName": p.name, "killNum": 900 - 40 * (first + k),
                  "deadNum": 200 + 15 * (first + k), "winNum": max(0, 9 - (first + k) // 2),
                  "loseNum": (first + k) // 2} for k, (p, _) in enumerate(part)]
        # Signed up, the player waits for the charge.
        cases[n] = [reply({"op": 1010, "status": 1, "pageInfo": page_info(n, len(pages)), "ranks": ranks},
                          changes=[{"after": {"op": 1025}, "set": {"status": 2}}])]
    return by("page", cases, cases[1])


# The cropland: four rooms of twelve plots; the own role holds plot 5 of
# room 2.
OWN_ROOM, OWN_PLOT = 2, 5
ROOMS = 4


def cropland_holders():
    """Who holds each plot of each room: (room, plot) -> (player, seconds
    left), the rest guarded."""
    holders = {(OWN_ROOM, OWN_PLOT): (OWN, 18625)}
    lords = [p for p, _ in ladder() if p is not OWN][:8]
    k = 0
    for room in range(1, ROOMS + 1):
        for plot in range(1, 13):
            if (room, plot) in holders or (room * 7 + plot * 5) % 12 >= 6:
                continue
            holders[(room, plot)] = (lords[k % len(lords)], 3725 + 745 * ((k * 5) % 23))
            k += 1
    return holders


# How long a plot seized is held.
SEIZED_FOR = 28800


def cropland():
    holders = cropland_holders()
    cases = {}
    for room in range(1, ROOMS + 1):
        tiles = []
        for plot in range(12, 0, -1):
            land = 1 + (room * 3 + plot) % 5
            tile = {"id": room * 100 + plot, "position": plot, "landform": land,
                    "currEffect": "+%d%% crop" % (2 + (room + plot) % 5)}
            if (room, plot) in holders:
                player, left = holders[(room, plot)]
                tile.update({"userName": player.name, "nationID": player.nation.id, "leftTime": left})
            else:
                tile.update({"npcLevel": "Guard Lv.%d" % (10 + 5 * ((room + plot) % 4)), "nationID": 0})
            if (room + plot) % 4 == 0:
                tile["extraEffect"] = "double yield"
            tiles.append(tile)
        # A plot seized is the player's, one given up goes back to its
        # guards.
        own = {"userName": OWN.name, "nationID": OWN.nation.id, "leftTime": SEIZED_FOR, "npcLevel": None}
        guarded = {"userName": None, "leftTime": None, "nationID": 0, "npcLevel": "Guard Lv.10"}
        changes = []
        for k, tile in enumerate(tiles):
            changes.append({"after": {"op": 1019, "type": 6, "id": tile["id"]},
                            "set": dict({"tiles.%d.%s" % (k, key): v for key, v in own.items()},
                                        room=room, position=tile["position"])})
            changes.append({"after": {"op": 1047, "id": tile["id"]},
                            "set": {"tiles.%d.%s" % (k, key): v for key, v in guarded.items()}})
            changes.append({"after": {"op": 1047, "id": tile["id"]}, "where": {"room": room,
                                                                            "position": tile["position"]},
                            "set": {"room": 0, "position": 0}})
        cases[room] = [reply({"op": 1044, "pageInfo": page_info(room, ROOMS), "nextTime": at(CROPLAND_NEXT),
                              "room": OWN_ROOM, "position": OWN_PLOT, "tiles": tiles},
                             fromStart={"nextTime": CROPLAND_NEXT}, changes=changes)]
    return by("page", cases, cases[OWN_ROOM])


def reports():
    """The war records of each activity (op 1012)."""
    lords = [p for p, _ in ladder() if p is not OWN]
    lost_to = cropland_holders()
    taker = next(p for (room, plot), (p, _) in sorted(lost_to.items()) if p is not OWN)
    mine = facts.CORPS[0]
    kinds = {
        1: [(100, 3, "Layer 12: victory", "You took [2#Layer 12#] in three rounds.", False),
            (101, 0, "Layer 13: defeat", "The guard of Layer 13 held.", True),
            (102, 2, "Layer 11: victory", "Layer 11 fell in two rounds.", True)],
        2: [(200, 3, "%s defeated" % lords[0].name, "You beat [2#%s#] and gained %d repute."
             % (lords[0].name, REPUTE_GAINED), False),
            (201, 0, "%s won" % lords[2].name, "%s held the rank." % lords[2].name, True)],
        3: [(300, 3, "Charge of the day", "Your troops charged twice.", False)],
        6: [(600, 3, "Cropland %d seized" % OWN_PLOT, "You took cropland %d of room %d." % (OWN_PLOT, OWN_ROOM), False),
            (601, 0, "Cropland 7 lost", "%s took cropland 7." % taker.name, True)],
        7: [(700, 3, "Mine 2 held", "%s held silver mine 2." % mine.name, False)],
    }
    cases = {}
    for kind, rows in kinds.items():
        records, times = [], {}
        for k, (rid, rounds, title, text, read) in enumerate(rows):
            when = -3600 * (k + 1)
            records.append({"id": rid, "type": kind, "warID": 5001 + k, "warRoundNum": rounds, "title": title,
                            "content": text, "read": read, "time": str(at(when))})
            times["reports.%d.time" % k] = when
        cases[kind] = [reply({"op": 1012, "reports": records}, fromStart=times,
                             drops=[{"after": {"op": 1013}, "path": "reports", "key": "id", "field": "id"}])]
    return by("type", cases, [reply({"op": 1012, "reports": []})])


# The merit exchange's rewards: (id, item, how many, repute and exploit
# they cost).
REWARDS = [(300, 1, 1, 150, 40), (301, 2, 1, 200, 50), (302, 3, 1, 300, 80), (303, 4, 1, 600, 150),
           (304, 41, 1, 800, 200), (305, 749, 1, 900, 250), (306, 40, 1, 1200, 300), (307, 1, 5, 700, 180),
           (308, 41, 3, 2000, 500)]


def reward_name(item_id, count):
    """A reward's name: the item's, with the count when more than one."""
    name = item_name(item_id)
    if count == 1:
        return name
    if name.endswith("ss"):
        name += "es"
    elif not name.endswith("s"):
        name += "s"
    return "%d %s" % (count, name)


def merit_exchange():
    """The merit exchange (op 1022): a reward taken costs its repute and
    exploit."""
    rows = [{"id": rid, "name": reward_name(item, count), "repute": str(repute), "exploit": str(exploit),
             "itemID": item} for rid, item, count, repute, exploit in REWARDS]
    return [reply({"op": 1022, "exploit": str(EXPLOIT), "repute": str(OWN_REPUTE), "rewards": rows},
                  counts=spent(""))]


def script():
    return {"replies": {
        "1005": ladder_pages(),
        "1007": tower(),
        "1009": kills(),
        "1011": reports(),
        "1013": ok(1013),
        "1019": by("type", {1: [reply({"op": 1020, "warID": str(facts.TOWER_FIGHT["id"])})], 2: ok(1019),
                            6: ok(1019) + [reply({"op": 1042, "type": 6})]}, ok(1019)),
        "1021": merit_exchange(),
        "1023": ok(1023), "1025": ok(1025), "1031": ok(1031),
        "1029": by("warID", {facts.TOWER_FIGHT["id"]: ok(1029)},
                   refused(1029, "The battle goes on while your troops hold the field.")),
        "1043": cropland(),
        "1047": ok(1047),
    }}

