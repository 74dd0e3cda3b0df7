"""Every request the client sends, each a read or an act.

A read asks what the world holds and changes nothing. An act changes the
world: the world either remembers it, so that every read that shows what
it did shows the change, or refuses it with a reason the client shows.
Each act names a request the client sends for it ("asked", after the
requests "before" it that it needs), and the reads that show what it did
("shown": (op, request) pairs); an act whose answer is the change itself
to every screen (a chat line echoed to the channel) is "echoed"; an act
the world refuses names no read.

make_demo.py refuses a world that answers an act with a bare "ok" (no read
remembers it, and it is no refusal with a reason), and world_test.py plays
every act and sees each read it names change, and sees this table hold
every request the client's code sends."""

from dataclasses import dataclass, field
from typing import List, Optional


@dataclass
class Read:
    op: int
    what: str


@dataclass
class Act:
    op: int
    what: str
    asked: dict
    shown: List[tuple] = field(default_factory=list)
    before: List[tuple] = field(default_factory=list)
    echoed: bool = False
    refused: Optional[str] = None  # the world's reason, when it refuses the act
    role: bool = True  # played by a player whose role is made


def act(op, what, asked, *shown, before=(), echoed=False, role=True):
    return Act(op, what, asked, list(shown), list(before), echoed, role=role)


def refused(op, what, asked, reason, before=()):
    return Act(op, what, asked, [], list(before), refused=reason)


HOME, MILL = 5001, 5002  # the own manors
HOME_CITY = 101
MANOR = (703, {"cityID": HOME_CITY})
MANORS = (701, {})
OWN = (201, {})
INFO = (215, {})
HEROES = (401, {})


def panel(tile, manor=HOME):
    return (801, {"manorID": manor, "tileID": tile})


def bag(tab, sub=0, page=1):
    return (1303, {"tab": tab, "subTab": sub, "page": page})


REQUESTS = [
    # ------------------------------------------------ the link and the road
    Read(1, "ping"),
    Read(5, "log in"),
    Read(999, "the server list (the client's own answer to its download)"),
    Read(201, "the own user record"),
    act(203, "create the role", {"name": "Ann", "state": 1, "icon": 12, "sex": 2, "feature": 1}, OWN, role=False),
    Read(207, "the states a new role may choose"),
    Read(215, "a lord's information page"),
    Read(221, "the college's sciences"),
    act(223, "raise a science", {"op": 223, "techID": 10}, (221, {}), OWN),
    act(229, "choose the soldiers a science trains", {"soldierID": 2}, (221, {})),
    Read(227, "the tribute items held"),
    act(237, "draw the salary", {}, (239, {}), OWN),
    Read(239, "the levy"),
    act(241, "raise the levy", {"isForce": 0}, (239, {}), OWN),
    act(243, "clear the levy's wait for gold", {}, (239, {}), OWN),
    Read(301, "the world's cities"),
    act(303, "mark a city a favourite", {"cityID": 57}, (307, {})),
    act(305, "unmark a favourite city", {"cityID": 102}, (307, {})),
    Read(307, "the favourite cities"),
    Read(309, "the war situation"),
    act(2101, "end the beginner guide", {"guideStep": 1, "jump": 1}, OWN,
        before=[(2101, {"guideStep": 1, "jump": 1})]),
    Read(2403, "the buffs on a lord or a manor"),
    # ----------------------------------------------------------- heroes
    Read(401, "the own heroes"),
    Read(403, "a hero's information"),
    Read(405, "the troop weaving editor"),
    act(407, "weave a hero's troop",
        {"id": 2, "type": 0, "manorID": HOME, "soldierID": 1, "soldierNum": 350, "resource": [100, 0, 50, 160],
         "formation": 1, "defensePolicy": 0, "defenseOrder": [1, 2, 3, 4], "defenseTactics": 1, "attackPolicy": 1,
         "attackOrder": [2, 1, 3, 4], "attackTactics": 2},
        (405, {"id": 2, "manorID": HOME}), HEROES, MANOR),
    act(409, "set a troop's tactics",
        {"ids": [2], "type": 0, "defensePolicy": 1, "defenseOrder": [1, 2, 3, 4], "defenseTactics": 2, "attackPolicy": 0,
         "attackOrder": [2, 1, 3, 4], "attackTactics": 3}, (405, {"id": 2, "manorID": HOME})),
    act(413, "assign a hero's points", {"id": 2, "value": [1, 0, 2, 0]}, HEROES, (403, {"id": 2})),
    Read(415, "the tavern's offer"),
    act(417, "refresh the tavern", {"type": 2, "refreshAndSpeedUp": 0}, (415, {})),
    act(419, "hire a hero", {"id": 201}, HEROES, (415, {})),
    Read(421, "the cities a march may aim at"),
    act(423, "march troops out",
        {"op": 423, "troopIDs": [13], "toCityID": 57, "defensePolicy": 1, "defenseOrder": [2, 1, 3, 4],
         "defenseTactics": 5, "attackPolicy": 1, "attackOrder": [2, 1, 3, 4], "attackTactics": 5, "speedUp": 0,
         "speedUpBuff": 0, "exactTime": 0, "moneyType": 0, "hasBuff": 0}, HEROES),
    Read(425, "the heroes that may march and their times"),
    act(427, "rename a hero", {"id": 3, "name": "Zhao Yan"}, HEROES),
    act(429, "dismiss a hero", {"id": 6}, HEROES),
    Read(433, "the march's speed-up buff"),
    act(441, "speed up the tavern's refresh for gold", {"gold": 5, "type": 2}, OWN),
    act(1501, "equip a piece", {"id": 7001, "heroID": 2}, bag(3), HEROES),
    act(1503, "take a piece off", {"id": 9005, "heroID": 2}, HEROES, bag(3, page=2)),
    act(1505, "strengthen a piece", {"id": 7012, "lucky": 0, "type": 0}, bag(3, page=1), (1509, {"id": 7012})),
    act(1507, "throw a piece away", {"id": 7002}, bag(3)),
    Read(1509, "a piece's strengthening"),
    Read(1513, "what a piece sells for"),
    act(1515, "sell a piece", {"id": 7004}, bag(3), OWN),
    # ------------------------------------------------------ city and manor
    Read(503, "a city's panel"),
    act(505, "appoint a city's governor", {"cityID": HOME_CITY, "userName": "Bram"},
        (1107, {"nationID": 1, "page": 1}), (601, {"cityID": HOME_CITY})),
    act(507, "recall a city's governor", {"cityID": HOME_CITY}, (1107, {"nationID": 1, "page": 1}),
        (601, {"cityID": HOME_CITY})),
    Read(511, "a city's notice"),
    Read(513, "a city's granary"),
    act(515, "give crop to the granary",
        {"op": 515, "cityID": 102, "supplyManorCrop": 500, "supplyTroopCrop": [{"troopID": 12, "crop": 20}]},
        (513, {"cityID": 102}), HEROES),
    Read(601, "a city's information"),
    Read(603, "a city's manors"),
    act(607, "buy resources at the bazaar", {"cityID": HOME_CITY, "money": 100, "type": 3, "moneyType": 0},
        MANOR, OWN),
    act(609, "exchange resources at the bazaar",
        {"cityID": HOME_CITY, "resource": {"wood": -200, "stone": 0, "iron": 200, "crop": 0}, "moneyType": 0},
        MANOR),
    act(619, "send resources by the post road",
        {"cityID": HOME_CITY, "targetID": 57, "resource": {"wood": 100, "stone": 0, "iron": 0, "crop": 50},
         "moneyType": 0, "transitBuff": 0}, MANOR, (703, {"cityID": 57})),
    act(625, "issue a palace task", {"cityID": HOME_CITY, "taskID": 3}, (629, {"cityID": HOME_CITY})),
    act(627, "change a city's notice", {"cityID": HOME_CITY, "notice": "Bring grain."}, (511, {"id": HOME_CITY})),
    Read(629, "a palace's tasks"),
    act(631, "set the rights a city asks", {"cityID": HOME_CITY, "manorDroit": 4}, (601, {"cityID": HOME_CITY})),
    act(643, "send a hero to work in a city", {"cityID": HOME_CITY, "heroID": 3, "type": 2, "times": 2}, HEROES,
        OWN, (601, {"cityID": HOME_CITY})),
    Read(651, "the treasures a mountain hides"),
    act(653, "search a mountain", {"heroIDs": [6], "itemID": 302, "recordID": 12, "cityID": 103}, (651, {})),
    Read(655, "the market's offers"),
    act(657, "refresh the market", {"type": 2, "refreshAndSpeedUp": 0}, (655, {})),
    act(659, "buy at the market", {"id": 9706}, (655, {}), bag(1), OWN),
    Read(665, "the grain exchange"),
    act(667, "trade grain", {"cityID": HOME_CITY, "type": 1, "crop": 100, "rate": 1.235}, (665, {}), MANOR),
    act(669, "speed up the market's refresh for gold", {"gold": 5, "type": 2}, OWN),
    Read(701, "the own manors"),
    Read(703, "a manor's plots"),
    act(705, "found a manor", {"op": 705, "cityID": 105, "type": 0}, MANORS, (603, {"cityID": 105, "page": 1})),
    act(707, "rename a manor", {"id": MILL, "name": "Mill house"}, MANORS),
    act(709, "give a manor up", {"op": 709, "id": MILL}, MANORS),
    act(711, "buy a locked plot", {"id": HOME, "tileID": 20, "type": 0}, MANOR, OWN),
    Read(719, "the manors' yields"),
    Read(721, "the plots a land bomb may open"),
    Read(801, "a building"),
    act(803, "place a building", {"op": 803, "manorID": HOME, "tileID": 4, "houseType": 3}, MANOR, panel(4),
        MANORS),
    act(805, "upgrade a building", {"op": 805, "id": 1005}, MANOR, panel(6), MANORS),
    act(807, "take a building down", {"op": 807, "id": 1004}, MANOR, panel(5)),
    Read(809, "the buildings a plot may take"),
    act(811, "cancel a building's work", {"op": 811, "queueID": 71}, MANOR, panel(3), MANORS),
    act(813, "recruit soldiers", {"id": 1025, "soldierID": 1, "num": 20, "model": 1}, MANOR, panel(26), MANORS),
    act(815, "finish a building's work for gold", {"op": 815, "queueID": 71, "moneyType": 0, "confirm": 1}, MANOR,
        panel(3), OWN),
    act(817, "upgrade every building of a kind", {"op": 817, "id": 1005, "manorID": HOME}, MANOR, panel(16),
        MANORS),
    act(821, "finish every building's work for gold", {"manorID": HOME, "moneyType": 0, "confirm": 1}, MANOR,
        panel(3), MANORS, OWN),
    act(823, "finish every recruit for gold", {"manorID": HOME, "moneyType": 0, "confirm": 1}, MANOR, panel(8),
        MANORS, OWN),
    act(825, "build at once for gold", {"op": 825, "id": 1005}, MANOR, panel(6), OWN),
    # -------------------------------------------------------------- army
    Read(901, "a battlefield"),
    act(903, "dismiss a troop", {"troopID": 15, "type": 0}, HEROES, MANOR),
    act(905, "resupply between troops",
        {"op": 905, "troopID": 14, "targetID": 12, "resource": [0, 0, 0, 20, 0], "exchangeTroop": False},
        HEROES, (901, {"cityID": 102, "hasTroopInfo": 1})),
    act(907, "move a troop on the battlefield", {"troopID": 12, "x": 7, "y": 9, "type": 0},
        (901, {"cityID": 102, "hasTroopInfo": 1})),
    Read(909, "what two troops may exchange"),
    Read(1001, "a battle's round"),
    refused(1003, "put down the rebels of a city", {"cityID": 103, "heroID": 6, "difficulty": 1},
            "No rebels stir in this city now."),
    Read(1005, "the challenger ladder"),
    Read(1007, "the tower"),
    Read(1009, "the charge ranking"),
    Read(1011, "the war records"),
    act(1013, "delete a war record", {"id": 100}, (1011, {"type": 1})),
    act(1019, "challenge a lord on the ladder", {"type": 2, "id": 10002}, (1005, {})),
    Read(1021, "the merit exchange"),
    act(1023, "exchange merit for a reward", {"id": 300}, (1021, {}), bag(2, 22)),
    act(1025, "sign up for the charge", {}, (1009, {})),
    act(1029, "leave a battle's replay", {"warID": 5001}, (1007, {})),
    act(1031, "start the tower again", {}, (1007, {})),
    Read(1043, "the cropland"),
    Read(1045, "the silver mines"),
    act(1047, "give a cropland up", {"id": 205}, (1043, {"type": 4, "page": 2})),
    Read(1173, "the king's command"),
    act(1175, "send a hero at the king's command", {"heroID": 6}, (1173, {}), (1175, {"heroID": 6})),
    # ------------------------------------------------------------- items
    Read(1201, "the shop's classes"),
    Read(1203, "a page of the shop"),
    act(1205, "buy in the shop", {"id": 14, "num": 1, "type": 0}, bag(1), OWN),
    Read(1301, "the bag's classes"),
    Read(1303, "a page of the bag"),
    Read(1305, "the speed-up items a chooser offers"),
    act(1401, "speed a work up with an item", {"id": 9501, "args": {"num": 1, "queueID": 71}}, bag(1),
        (1305, {"type": 4}), MANOR, panel(3)),
    act(1401, "add a row to a build queue", {"id": 9202, "args": {"num": 1, "manorID": HOME}}, MANOR, MANORS),
    act(1401, "open a plot with a land bomb", {"id": 9204, "args": {"num": 1, "manorID": HOME, "tileID": 20}}, MANOR,
        (721, {"manorID": HOME})),
    act(1401, "read a training scroll", {"id": 9402, "args": {"num": 1, "heroID": 2}}, HEROES),
    act(1401, "unseal a gift pack", {"id": 9401, "args": {"num": 1}}, bag(2), bag(4)),
    act(1401, "hand in tribute items", {"id": 9202, "args": {"num": 5}}, OWN, INFO, (227, {})),
    act(1403, "drop items", {"id": 9201, "num": 5}, bag(2)),
    # ------------------------------------------------------------ nation
    Read(217, "what changing nation asks"),
    act(219, "go over to another nation", {"id": 2}, OWN, (217, {})),
    Read(1101, "the nation's window"),
    Read(1103, "the nation's officials"),
    Read(1105, "the nation's members"),
    Read(1107, "the nation's cities"),
    Read(1113, "the counsellor election"),
    act(1115, "stand for counsellor", {"recommendReason": "Roads and grain."}, (1113, {}), (1115, {})),
    act(1117, "move to impeach the prime minister", {}, (1117, {})),
    act(1119, "vote for a candidate", {"toUserID": 10003, "voteType": 0}, (1119, {"toUserID": 10002, "voteType": 0})),
    Read(1121, "the nation's relations"),
    act(1123, "propose a relation", {"nationID": 4, "relationType": 2}, (1121, {"page": 1}), (1127, {"page": 1})),
    Read(1127, "the relations' history"),
    Read(1129, "the nation's buildings"),
    act(1131, "contribute to a nation's building", {"techID": 2, "contributeNum": 1000}, (1129, {"page": 1}), OWN),
    Read(1133, "the nation's tasks"),
    act(1135, "issue a nation's task", {"taskID": 11}, (1133, {"page": 1})),
    act(1137, "amend the nation's bulletin", {"bulletin": "Hold the passes.", "bulletinType": 0}, (1101, {})),
    Read(1139, "the prime minister"),
    act(1143, "appoint an official", {"officialType": 3, "userName": "Zhao Ren"}, (1103, {"nationID": 1}),
        (1101, {}), (1139, {})),
    act(1145, "recall an official", {"officialID": 2}, (1103, {"nationID": 1}), (1101, {}), (1139, {})),
    Read(1163, "the nations"),
    act(1167, "set a member's rights", {"id": 2002, "droit": 3}, (1105, {"nationID": 1, "page": 3})),
    Read(1169, "the nation's strategy notices"),
    act(1171, "issue a strategy notice",
        {"action": 0, "cityID": 57, "desc": "Hold the ford", "arrowType": 0, "icon": 1, "fromCitys": [56],
         "droit": 1}, (1169, {})),
    # ------------------------------------------------------------- corps
    Read(1803, "the corps' members"),
    act(1805, "found a corps", {"name": "Iron Wolves", "declaration": "We ride."}, OWN, (1827, {})),
    act(1807, "ask to join a corps", {"id": 1}, (1807, {"id": 1})),
    Read(1809, "the applications to the corps"),
    act(1811, "take an applicant in", {"id": 300}, (1809, {"page": 1}), (1803, {}), before=[(1805, {})]),
    act(1813, "turn an applicant away", {"id": 300}, (1809, {"page": 1}), before=[(1805, {})]),
    act(1815, "disband the corps", {}, OWN, (1827, {}), before=[(1805, {})]),
    Read(1817, "the corps' sub-masters"),
    act(1819, "dismiss a sub-master", {"id": 10006}, (1817, {}), before=[(1805, {}), (1823, {"name": "Du Fang"})]),
    act(1821, "hand the corps over", {"name": "Kong Wu"}, (1827, {}), OWN, before=[(1805, {}), (1811, {"id": 300})]),
    act(1823, "appoint a sub-master", {"name": "Kong Wu"}, (1817, {}), before=[(1805, {}), (1811, {"id": 300})]),
    Read(1825, "the world's corps"),
    Read(1827, "a corps' card"),
    act(1829, "put a member out", {"id": 30000}, (1803, {}), before=[(1805, {}), (1811, {"id": 300})]),
    Read(1831, "whether the player is in a corps"),
    act(1833, "take every applicant in", {}, (1809, {"page": 1}), (1803, {}), before=[(1805, {})]),
    act(1835, "turn every applicant away", {}, (1809, {"page": 1}), before=[(1805, {})]),
    act(1839, "leave the corps", {}, OWN, before=[(1805, {}), (1821, {"name": "Kong Wu"})]),
    act(1843, "invite a lord to the corps", {"name": "Yan Tao"}, (1843, {"name": "Yan Tao"}), before=[(1805, {})]),
    Read(1847, "the corps' codes"),
    act(1849, "draw a corps code", {"type": 1}, (1847, {})),
    Read(1867, "the corps' sciences"),
    act(1869, "allot the corps' resource to a science", {"techID": 1, "resource": 300}, (1867, {}),
        before=[(1871, {"type": 1})]),
    act(1871, "contribute to the corps' pool", {"type": 1}, (1867, {})),
    # ------------------------------------------------------------ social
    act(10, "say a line in the chat", {}, echoed=True),
    Read(1701, "a mailbox's letters"),
    act(1703, "send a letter", {"receiver": ["Bram"], "title": "Carts", "content": "At dawn."}, (1715, {})),
    act(1705, "delete received letters", {"ids": [102]}, (1701, {"type": 1})),
    Read(1707, "a letter"),
    act(1709, "mark a letter read", {"ids": [101]}, (1701, {"type": 1})),
    act(1711, "take a letter's attachments", {"id": 101, "attachmentIDs": [1011, 1012]}, (1707, {"id": 101}),
        bag(2, 22)),
    act(1713, "write to the corps", {"title": "Muster", "content": "Tonight."}, (1715, {}), before=[(1805, {})]),
    Read(1715, "the letters sent"),
    Read(1717, "a letter sent"),
    act(1719, "delete sent letters", {"ids": [401]}, (1715, {})),
    Read(1901, "the nations' ranking"),
    Read(1903, "the corps' ranking"),
    Read(1905, "the lords' ranking"),
    Read(1907, "the heroes' ranking"),
    Read(1913, "the builders' ranking"),
    Read(1915, "the tribute ranking"),
    Read(2001, "the friends and the blocked"),
    act(2003, "befriend a lord", {"type": 0, "name": "Cole", "id": 2002}, (2001, {"type": 0, "page": 1})),
    act(2005, "remove friends", {"ids": [10002]}, (2001, {"type": 0, "page": 1})),
    # ---------------------------------------------------- tasks and games
    Read(1601, "a tab of tasks"),
    act(1603, "claim a task's reward", {"id": 103}, (1601, {"tab": 1}), bag(4)),
    Read(2201, "the activities"),
    act(2203, "claim an activity's reward", {"id": 1}, (2201, {})),
    Read(2601, "the matching game's plays"),
    act(2603, "begin a matching game", {}, (2601, {})),
    act(2605, "report a matching game", {"params": [2, 0, 4, 1, 37.2]}, bag(2, 22)),
    act(2607, "buy matching plays", {"id": 2, "num": 2, "type": 0}, (2601, {}), OWN),
    Read(2701, "the archery game's plays"),
    act(2703, "begin an archery game", {"id": 2}, (2701, {"id": 2})),
    act(2705, "report an archery game", {"id": 2, "params": [2, 41.5]}, bag(2, 22)),
    act(2707, "buy archery plays", {"id": 2, "num": 2, "type": 0}, (2701, {"id": 2}), OWN),
]

BY_OP = {r.op: r for r in REQUESTS}


# ------------------------------------------------------------ the check

def leaf_replies(entry):
    """Every list of replies an op's entry may answer with (through its
    "by", "until" and "sequence" tables)."""
    if isinstance(entry, list):
        return [entry]
    if not isinstance(entry, dict):
        return []
    if "by" in entry:
        cases = list(entry.get("cases", {}).values())
        return [leaf for case in cases + ([entry["default"]] if "default" in entry else [])
                for leaf in leaf_replies(case)]
    if "until" in entry:
        return leaf_replies(entry.get("before")) + leaf_replies(entry.get("after"))
    return [leaf for step in entry.get("sequence", []) for leaf in leaf_replies(step)]


def conditions(entry, op):
    """The requests an op's entry waits for or remembers: the "after" (and
    "then") of its replies' forms, the "until" of its tables, and the op's
    own requests for a "sequence" (an act taken once)."""
    out = []
    if isinstance(entry, dict):
        if "until" in entry:
            out += [entry["until"]] + ([entry["unless"]] if "unless" in entry else [])
        if "sequence" in entry:
            out.append({"op": op})
        for part in list(entry.get("cases", {}).values()) + [entry.get("default"), entry.get("before"),
                                                              entry.get("after")] + entry.get("sequence", []):
            out += conditions(part, op)
    for replies in leaf_replies(entry) if isinstance(entry, list) else []:
        for r in replies:
            for form in ("changes", "counts", "grows", "drops"):
                for step in r.get(form, []):
                    out += [step[k] for k in ("after", "then") if k in step]
            makers = r.get("fromMade", [])
            out += [m.get("after", {}) for m in (makers if isinstance(makers, list) else [makers])]
    return out


def remembered(script):
    """The ops whose requests a reply of another op remembers."""
    ops = set()
    for op, entry in script.get("replies", {}).items():
        ops.update(condition.get("op") for condition in conditions(entry, int(op)))
    return ops


def is_refusal(r):
    body = r.get("body", {})
    return body.get("op") == 104 and body.get("ret", 0) != 0 and bool(body.get("errstr"))


def is_echo(r):
    return bool(r.get("fromFields") or r.get("intFromFields"))


def forgotten(script):
    """The faults of a merged script against the table, one line each: an
    act answered with a bare "ok" (no read remembers it and it is no
    refusal with a reason), an act refused without a reason, an op the
    table does not hold."""
    faults = []
    replies = script.get("replies", {})
    kept = remembered(script)
    for r in REQUESTS:
        if not isinstance(r, Act):
            continue
        entry = replies.get(str(r.op))
        answers = [reply for leaf in leaf_replies(entry) for reply in leaf]
        name = "op %d (%s)" % (r.op, r.what)
        if r.refused:
            if not answers or not all(is_refusal(a) for a in answers):
                faults.append("%s is an act the world refuses, but some answer gives no reason" % name)
        elif r.echoed:
            if not answers or not all(is_echo(a) for a in answers):
                faults.append("%s is an act shown by its echo, but an answer echoes nothing" % name)
        elif entry is None:
            faults.append("%s is an act no reply file answers: the server's bare ok forgets it" % name)
        elif r.op not in kept and not all(is_refusal(a) for a in answers):
            faults.append("%s is an act answered with a bare ok: no reply shows what it did" % name)
        for shown_op, _ in r.shown:
            if not isinstance(BY_OP.get(shown_op), Read) and shown_op != r.op:
                faults.append("%s is shown by op %d, which the table holds as no read" % (name, shown_op))
    for op in replies:
        if int(op) not in BY_OP:
            faults.append("op %s is answered but the table of requests does not hold it" % op)
    return faults
