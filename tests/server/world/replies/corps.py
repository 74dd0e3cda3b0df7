"""Corps: the world's corps list (op 1826) and cards (op 1828), the corps
the player founds (its members, the applications, its posts, codes,
sciences) and the silver mines."""

from .. import corps_master, facts
from ..facts import OWN, OWN_CORPS
from ..model import CORPS_LEVELS
from .common import by, ok, once, page_info, pages_by, refused, reply, until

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
    grows, drops = [], []
    if n == count:
        # The corps the player founds joins the last page, and leaves it
        # disbanded.
        grows = [{"after": {"op": 1805}, "path": "corps", "row": own_corps_row(), "atEnd": True}]
        drops = [{"after": CORPS_GONE[0], "path": "corps", "key": "id", "value": OWN_CORPS.id}]
    return [reply({"op": 1826, "pageInfo": page_info(n, count), "corps": [corps_row(c) for c in part]},
                  grows=grows, drops=drops)]


def card(c):
    master = corps_master(c)
    return [reply({"op": 1828, "id": c.id, "name": c.name, "masterIcon": master.portrait, "masterID": master.id,
                   "masterUserName": master.name, "userNum": c.members, "userNumMax": c.members_max,
                   "declaration": c.declaration or facts.DECLARATION.format(corps=c.name, nation=c.nation.name),
                   "isSelfCorps": 0, "isSelfNation": int(c.nation is OWN.nation)})]


NO_CORPS = "You have no corps."
# The acts that end the player's corps for him: disbanded, left.
CORPS_GONE = ({"op": 1815}, {"op": 1839})


def founded_card():
    """The own corps' card: none until the player founds it, none once he
    disbands or leaves it."""
    none = refused(1827, NO_CORPS)
    return until({"op": 1805}, none, until(CORPS_GONE[0], until(CORPS_GONE[1], own_card(), none), none))


def own_card():
    """The own corps' card (op 1828): the members taken in count, the lord
    it is handed over to leads it."""
    changes = [{"after": {"op": 1821, "name": p.name},
                "set": {"masterIcon": p.portrait, "masterID": p.id, "masterUserName": p.name}}
               for p in facts.APPLICANTS]
    counts = [{"after": {"op": 1811}, "add": {"userNum": 1}},
              {"after": {"op": 1833}, "add": {"userNum": len(facts.APPLICANTS)}, "once": True},
              {"after": {"op": 1829}, "add": {"userNum": -1}}]
    return [reply({"op": 1828, "id": OWN_CORPS.id, "name": OWN_CORPS.name, "masterIcon": OWN.portrait,
                   "masterID": OWN.id, "masterUserName": OWN.name, "userNum": OWN_CORPS.members,
                   "userNumMax": OWN_CORPS.members_max, "declaration": OWN_CORPS.declaration, "isSelfCorps": 1,
                   "isSelfNation": 1}, changes=changes, counts=counts)]


def members():
    """The own corps' members (op 1804): an applicant taken in joins them,
    one put out leaves; handed over, the corps has its new master."""
    rows = [member_row(OWN, {"id": OWN.id, "postID": 0, "post": "Master", "removePower": 0})]
    grows = []
    for k, p in enumerate(facts.APPLICANTS):
        row = member_row(p, {"id": p.id, "postID": 2, "post": "Member", "removePower": 1})
        grows.append({"after": {"op": 1811, "id": 300 + k}, "path": "members", "row": row, "atEnd": True})
        grows.append({"after": {"op": 1833}, "path": "members", "row": row, "atEnd": True})
    changes = [{"after": {"op": 1821}, "set": {"members.0.post": "Member", "members.0.postID": 2}}]
    return [reply({"op": 1804, "pageInfo": page_info(1, 1), "members": rows}, changes=changes, grows=grows,
                  drops=[{"path": "members", "after": {"op": 1829}, "key": "id", "field": "id"}])]


def applications():
    """The applications to the own corps (op 1810): each taken in or
    turned away leaves, all at once for the acts on them all."""
    rows = [member_row(p, {"recordID": 300 + k, "userID": p.id}) for k, p in enumerate(facts.APPLICANTS)]
    drops = [{"path": "applys", "after": {"op": op}, "key": "recordID", "field": "id"} for op in (1811, 1813)]
    drops += [{"path": "applys", "after": {"op": op}, "all": True} for op in (1833, 1835)]
    return [reply({"op": 1810, "pageInfo": page_info(1, 1), "applys": rows}, drops=drops)]


def by_member(op, why):
    """A post given by name: a lord who asked to join may hold it, any
    other name is refused."""
    return by("name", {p.name: ok(op) for p in facts.APPLICANTS}, refused(op, why))


def invitation():
    """Inviting a lord (op 1843): one who serves in a corps is refused, one
    invited once is not invited again."""
    cases = {}
    for p in facts.PLAYERS:
        if p is OWN:
            continue
        cases[p.name] = (refused(1843, "%s serves in %s already." % (p.name, p.corps.name)) if p.corps
                         else once(1843, "An invitation to %s is on its way already." % p.name))
    return by("name", cases, refused(1843, "No lord has that name."))


def member_row(p, extra):
    row = {"name": p.name, "prestigeLevel": str(p.prestige_level), "develop": p.develop, "martial": p.martial,
           "tribute": p.tribute, "droitName": p.rights_name, "nobilityName": p.nobility_name, "officialID": 0,
           "officialName": p.post}
    row.update(extra)
    return row


def corps_script():
    return {
        # The corps the player founds takes the name and the declaration he
        # gives it.
        "echo": {"1805": {"name": OWN_CORPS.name, "declaration": OWN_CORPS.declaration}},
        "replies": {
            "1803": members(),
            "1805": [reply({"op": 1806})],
            # An application is made once.
            "1807": by("id", {c.id: once(1807, "You have asked to join %s already." % c.name) for c in facts.CORPS},
                       refused(1807, "No such corps.")),
            "1809": applications(),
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
            "1843": invitation(),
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
    # The pool's resource allotted to a science goes into it.
    allotted = [{"after": {"op": 1869, "techID": i}, "add": {"corpsResTotal": ["resource", -1],
                                                            "techs.%d.costRes" % k: "resource"}}
                for k, (i, _, _) in enumerate(SCIENCES)]
    return [reply({"op": 1868, "havePower": 1, "corpsResTotal": 0, "corpsResMax": 10000, "corpsResPrice": 10,
                   "techs": techs}, changes=[{"after": {"op": 1871}, "set": opened}], counts=allotted)]


def mines():
    """The silver mines (op 1046): who holds each and for how many days."""
    rows = [{"npcLevel": "Guard Lv.20", "totalDays": 0},
            {"npcLevel": "Guard Lv.30", "corpsName": facts.CORPS[0].name, "totalDays": 9},
            {"corpsName": facts.CORPS[1].name, "totalDays": 3}, {"npcLevel": "Guard Lv.40"}]
    return [reply({"op": 1046, "pageInfo": page_info(1, 1), "tiles": rows})]


def posts():
    """The corps' sub-masters (op 1818): one appointed holds his post, one
    dismissed leaves it."""
    grows = [{"after": {"op": 1823, "name": p.name}, "path": "subMasters", "row": {"id": p.id, "name": p.name},
              "atEnd": True} for p in facts.APPLICANTS]
    return [reply({"op": 1818, "subMasterMaxNum": 4, "subMasterNowNum": 0, "subMasters": []}, grows=grows,
                  counts=[{"after": {"op": 1823}, "add": {"subMasterNowNum": 1}},
                          {"after": {"op": 1819}, "add": {"subMasterNowNum": -1}}],
                  drops=[{"after": {"op": 1819}, "path": "subMasters", "key": "id", "field": "id"}])]


# The corps' codes, and the ones a draw gives.
CODES = {1: ("goldCodes", "goldCode", "G7Q4-KM29-XW81", "H2D6-RT40-QN17"),
         2: ("corpsCodes", "corpsCode", "C5R8-PL30", "D9K3-VB62")}


def codes():
    """The corps' codes (op 1848): a code drawn is a new one."""
    body = {"op": 1848}
    changes = []
    for kind, (key, name, code, drawn) in CODES.items():
        body[key] = {name: code, "type": kind}
        changes.append({"after": {"op": 1849, "type": kind}, "set": {"%s.%s" % (key, name): drawn}})
    return [reply(body, changes=changes)]


def corpsmgmt_script():
    return {"replies": {
        "1045": mines(),
        "1713": ok(1713),
        "1817": posts(),
        "1819": ok(1819),
        "1821": by_member(1821, "Only a lord of your corps may lead it."),
        "1823": by_member(1823, "Only a lord of your corps may hold a post."),
        "1847": codes(),
        "1849": ok(1849),
        "1867": sciences(),
        "1869": ok(1869),
        "1871": ok(1871),
    }}
