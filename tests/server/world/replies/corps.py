"""Corps: the world's corps list (op 1826) and cards (op 1828), the corps
the player founds (its members, the applications, its posts, codes,
sciences) and the silver mines."""

from .. import corps_master, facts
from ..facts import OWN, OWN_CORPS
from ..model import CORPS_LEVELS
from .common import by, ok, page_info, pages_by, reply

PER_PAGE = 10


def corps_row(c):
    master = corps_master(c)
    return {"id": c.id, "name": c.name, "masterUserName": master.name, "masterID": master.id, "userNum": c.members,
            "martial": c.martial, "averageMartial": c.martial // c.members, "levelID": c.level,
            "level": CORPS_LEVELS[c.level]}


def own_corps_row():
    return {"id": OWN_CORPS.id, "name": OWN_CORPS.name, "masterUserName": OWN.name, "masterID": OWN.id,
            "userNum": OWN_CORPS.members, "martial": OWN_CORPS.martial, "averageMartial": 0,
            "levelID": OWN_CORPS.level, "level": CORPS_LEVELS[OWN_CORPS.level]}


def corps_page(n, count, part):
    grows = []
    if n == count:
        # The corps the player founds joins the last page.
        grows = [{"after": {"op": 1805}, "path": "corps", "row": own_corps_row(), "atEnd": True}]
    return [reply({"op": 1826, "pageInfo": page_info(n, count), "corps": [corps_row(c) for c in part]},
                  grows=grows)]


def card(c):
    master = corps_master(c)
    return [reply({"op": 1828, "id": c.id, "name": c.name, "masterIcon": master.portrait, "masterID": master.id,
                   "masterUserName": master.name, "userNum": c.members, "userNumMax": c.members_max,
                   "declaration": c.declaration or facts.DECLARATION.format(corps=c.name, nation=c.nation.name),
                   "isSelfCorps": 0, "isSelfNation": int(c.nation is OWN.nation)})]


def founded_card():
    """The own corps' card: none until the player founds it."""
    return {"until": {"op": 1805}, "before": [reply({"op": 104, "ret": 1, "c_op": 1827, "errstr": "You have no corps."})],
            "after": own_card()}


def own_card():
    return [reply({"op": 1828, "id": OWN_CORPS.id, "name": OWN_CORPS.name, "masterIcon": OWN.portrait,
                   "masterID": OWN.id, "masterUserName": OWN.name, "userNum": OWN_CORPS.members,
                   "userNumMax": OWN_CORPS.members_max, "declaration": OWN_CORPS.declaration, "isSelfCorps": 1,
                   "isSelfNation": 1})]


def member_row(p, extra):
    row = {"name": p.name, "prestigeLevel": str(p.prestige_level), "develop": p.develop, "martial": p.martial,
           "tribute": p.tribute, "droitName": p.rights_name, "nobilityName": p.nobility_name, "officialID": 0,
           "officialName": p.post}
    row.update(extra)
    return row


def corps_script():
    members = [member_row(OWN, {"id": OWN.id, "postID": 0, "post": "Master", "removePower": 0})]
    applicants = [member_row(p, {"recordID": 300 + k, "userID": p.id})
                  for k, p in enumerate(facts.APPLICANTS)]
    return {
        # The corps the player founds takes the name and the declaration he
        # gives it.
        "echo": {"1805": {"name": OWN_CORPS.name, "declaration": OWN_CORPS.declaration}},
        "replies": {
            "1803": [reply({"op": 1804, "pageInfo": page_info(1, 1), "members": members})],
            "1805": [reply({"op": 1806})],
            "1807": ok(1807),
            "1809": [reply({"op": 1810, "pageInfo": page_info(1, 1), "applys": applicants},
                           drops=[{"path": "applys", "after": {"op": 1811}, "key": "recordID", "field": "id"}])],
            "1811": ok(1811), "1813": ok(1813), "1815": ok(1815),
            "1825": pages_by("page", facts.CORPS, PER_PAGE, corps_page),
            # The own corps' page asks for its card without an id: there is
        # none until the player founds it.
        "1827": by("id", dict({c.id: card(c) for c in facts.CORPS}, null=founded_card(),
                              **{str(OWN_CORPS.id): founded_card()}),
                   [reply({"op": 104, "ret": 1, "c_op": 1827, "errstr": "No such corps."})]),
            "1829": ok(1829),
            "1831": [reply({"op": 1832, "hasJoined": 0})],
            "1833": ok(1833), "1835": ok(1835), "1839": ok(1839),
        }}


# The corps' sciences: (id, the resource a level needs, why it cannot be
# raised while the pool is empty).
SCIENCES = [(1, 600, "The corps pool is empty"), (2, 600, "The corps pool is empty"),
            (3, 800, "Needs a corps of level 3"), (4, 450, "The corps pool is empty"),
            (5, 600, "Raise Drill to level 5 first"), (6, 500, "The corps pool is empty")]
# What a contribution of silver brings to the pool.
CONTRIBUTION = 500


def sciences():
    techs = [{"id": i, "level": 0, "corpsRes": need, "canUpgrade": 0, "reason": why, "costRes": 0, "resLimit": 0}
             for i, need, why in SCIENCES]
    opened = {"corpsResTotal": CONTRIBUTION}
    for k, (i, need, why) in enumerate(SCIENCES):
        if why == "The corps pool is empty":
            opened.update({"techs.%d.canUpgrade" % k: 1, "techs.%d.reason" % k: "",
                           "techs.%d.resLimit" % k: min(need, CONTRIBUTION)})
    return [reply({"op": 1868, "havePower": 1, "corpsResTotal": 0, "corpsResMax": 10000, "corpsResPrice": 10,
                   "techs": techs}, changes=[{"after": {"op": 1871}, "set": opened}])]


def mines():
    """The silver mines (op 1046): who holds each and for how many days."""
    rows = [{"npcLevel": "Guard Lv.20", "totalDays": 0},
            {"npcLevel": "Guard Lv.30", "corpsName": facts.CORPS[0].name, "totalDays": 9},
            {"corpsName": facts.CORPS[1].name, "totalDays": 3}, {"npcLevel": "Guard Lv.40"}]
    return [reply({"op": 1046, "pageInfo": page_info(1, 1), "tiles": rows})]


def corpsmgmt_script():
    return {"replies": {
        "1045": mines(),
        "1713": ok(1713),
        "1817": [reply({"op": 1818, "subMasterMaxNum": 4, "subMasterNowNum": 0, "subMasters": []})],
        "1819": ok(1819), "1821": ok(1821), "1823": ok(1823),
        "1847": [reply({"op": 1848, "goldCodes": {"goldCode": "G7Q4-KM29-XW81", "type": 1},
                        "corpsCodes": {"corpsCode": "C5R8-PL30", "type": 2}})],
        "1849": ok(1849),
        "1867": sciences(),
        "1869": ok(1869),
        "1871": ok(1871),
    }}
