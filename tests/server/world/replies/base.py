"""The base script (demo.json): the road into the world and what every
screen of it asks first: the own record, the world's cities and nations,
the strategy notices, the manors, the heroes, the college's sciences, the
city panels and the players' information pages; and the newcomer's
script (newcomer.json), whose player has no role until role creation."""

from .. import MAP, capital_position, city, facts, manors_of_city, map_arguments
from ..model import EPOCH, ZONE_SEC
from ..facts import OWN
from .common import by, corps_id, corps_name, ok, refused, reply, until
from .heroes import hero_list
from .manor import manor_rows
from .social import tribute_counts, unread_counts

# The screens a player has marked as favourites.
FAVOURITES = [101, 102]

# The guide's step in a user record once the guide has ended.
GUIDE_ENDED = 999


def purse():
    """What the areas' acts do to the own user record (op 202)."""
    from . import army, corps, heroes, items, manor, misc, nation, social
    return [c for area in (army, corps, heroes, items, manor, misc, nation, social)
            for c in getattr(area, "purse_counts", lambda: [])()]


def own_record(guide_step, purse_counts=()):
    """The own user record (op 202) and its title (op 216), as the first
    request of the game screen gets them: the purse as the player's acts
    leave it (purse_counts, the areas' own), the guide ended once it has
    ended."""
    purse = facts.PURSE
    record = {"op": 202, "id": OWN.id, "icon": OWN.portrait, "coin": purse["coin"], "capitalID": facts.HOME_FARM.city,
              "freebuyResourceNum": 3, "capitalPos": capital_position(), "nickname": OWN.name, "sex": OWN.sex,
              "nation": OWN.nation.name, "nationID": OWN.nation.id, "corpsID": corps_id(OWN), "droit": OWN.rights,
              "official": OWN.post, "guideStep": guide_step, "canSkipTask": 0, "haveLotGold": 0, "accountType": 0,
              "refreshType": 1, "nextRefreshEquipTimeA": 0, "nextRefreshEquipTimeB": 0,
              "heroNumMax": facts.hero_limit(), "coinYield": purse["coin_yield"], "nextLevyTime": 600000,
              "gold": purse["gold"], "giftGold": purse["gift_gold"], "nobility": OWN.nobility,
              "courtTribute": OWN.tribute}
    # A purchase in the shop takes its price in gold; the bazaar's free
    # purchases count down.
    counts = [{"after": {"op": 607}, "take": ["freebuyResourceNum"]}]
    counts += [{"after": {"op": 1205, "id": g.id}, "add": {"gold": ["num", -facts.PRICES[g.kind.id][1] or
                                                                    -facts.PRICES[g.kind.id][0]]}}
               for g in facts.GOODS]
    # The market takes its silver.
    counts += [{"after": {"op": 659, "id": offer}, "add": {"coin": -silver}}
               for offer, _, _, silver in facts.MARKET + facts.MARKET_REFRESHED]
    # A science raised takes its silver.
    counts += [{"after": {"op": 223, "techID": sid}, "add": {"coin": -coin}}
               for sid, _, coin, more in facts.SCIENCES if more.get("canUpgrade")]
    counts += list(purse_counts)
    # The guide ends with the second report of its end (the first, sent
    # as it starts, is answered with its first step).
    counts.append({"after": {"op": 2101}, "then": {"op": 2101}, "set": {"guideStep": GUIDE_ENDED}})
    # The silver grows by its yield, counted each second.
    rate = purse["coin_yield"] / 3600
    return [reply(record, perSecond={"coin": int(rate) if rate == int(rate) else rate}, counts=counts,
                  changes=[{"after": {"op": 1805}, "set": {"corpsID": facts.OWN_CORPS.id}}] + corps_gone("corpsID", 0) +
                  gone_over("nation")),
            own_title()]


def gone_over(name_key):
    """The "changes" that make the own record (its nation's name at
    name_key) name the nation the player goes over to."""
    return [{"after": {"op": 219, "id": n.id}, "set": {"nationID": n.id, name_key: n.name}}
            for n in facts.NATIONS if n is not OWN.nation]


def title(player):
    """A player's title and figures (op 216): the own information page and
    another player's."""
    body = {"op": 216, "id": player.id, "name": player.name, "nation": player.nation.name,
            "nationID": player.nation.id, "icon": player.portrait, "sex": player.sex, "droit": player.rights,
            "nobility": player.nobility, "official": player.post or "-", "corps": corps_name(player),
            "corpsOffial": player.corps_post or "None", "corpsResource": corps_resource(player),
            "tribute": player.tribute, "prestige": player.prestige, "prestigeLv": player.prestige_level,
            "develop": player.develop, "martial": player.martial, "build": player.build, "crop": player.crop,
            "quisleNum": player.defections, "desc": player.desc, "changeName": 0, "currentLvValue": 0,
            "nextLvValue": 0}
    return body


def corps_resource(player):
    """What a player holds of his corps' resource: none without a corps."""
    return player.martial // 2 if player.corps else 0


def own_title():
    """The own title (op 216): the corps the player founds, the court
    tribute his items bring."""
    return reply(title(OWN), changes=own_corps_founded() + gone_over("nation"), counts=tribute_counts("tribute"))


def own_corps_founded():
    """The own title's corps: the one the player founds, no longer his
    when he disbands or leaves it, a member's post once handed over."""
    return ([{"after": {"op": 1805}, "set": {"corps": facts.OWN_CORPS.name, "corpsOffial": "Master"}},
             {"after": {"op": 1821}, "set": {"corpsOffial": "Member"}}] + corps_gone("corps", "None") +
            corps_gone("corpsOffial", "None"))


def corps_gone(key, none):
    """The "changes" that set key to none once the player's corps is no
    longer his."""
    from .corps import CORPS_GONE
    return [{"after": gone, "set": {key: none}} for gone in CORPS_GONE]


def information():
    """Op 215: the own information page (no id, or the own id) and every
    other player's."""
    own = [own_title()]
    cases = {"null": own, OWN.id: own}
    for p in facts.PLAYERS[1:]:
        cases[p.id] = [reply(title(p))]
    return by("id", cases, refused(215, "No such lord."))


def city_panel(city_id):
    """The city panel of a city (op 504)."""
    c = city(city_id)
    world = MAP[city_id]
    return {"op": 504, "id": city_id, "mapID": 1, "kind": world["kind"], "type": world["type"],
            "trade": c.trade, "traffic": c.traffic, "manorNum": len(manors_of_city(city_id)),
            "manorMax": c.manor_max, "defend": c.defend, "police": c.police,
            "entrances": [[e] for e in c.entrances]}


def city_panels():
    from .manor import WORK_FIGURES, WORKS
    # A work done in a city raises its figure.
    cases = {c.id: [reply(city_panel(c.id), counts=[{"after": {"op": 643, "cityID": c.id, "type": t},
                                                     "add": {key: ["times", WORKS[t][0][0]]}}
                                                    for t, key in WORK_FIGURES.items()])]
             for c in facts.CITIES}
    # Any other city as the world map makes it: what the rule gives.
    default = city_panel(1)
    for key in ("id", "kind", "type"):
        default.pop(key)
    return by("id", cases, [reply(default, fromRequest={"id": "id"}, cityFromWorld="id")])


# The first id a strategy notice the player issues takes, and the
# editor's actions.
FIRST_NEW_NOTICE, ISSUE, AMEND, DELETE = 10, 0, 1, 2


def notices():
    """The nation's strategy notices (op 1170): one issued joins them (its
    order the kind its icon names), one amended says what it says now, one
    deleted is gone."""
    rows, changes = [], []
    fields = {"desc": "desc", "arrowType": "arrowType", "icon": "icon", "droit": "droit", "fromCitys": "fromCitys"}
    for k, (nid, city_id, kind, text, arrow, rights, sources) in enumerate(facts.NOTICES):
        kind_type, icon = facts.NOTICE_KINDS[kind]
        rows.append({"id": nid, "cityID": city_id, "type": kind_type, "desc": text, "arrowType": arrow, "icon": icon,
                     "droit": rights, "fromCitys": sources})
        changes.append({"after": {"op": 1171, "action": AMEND, "cityID": city_id},
                        "fromRequest": {"strategys.%d.%s" % (k, key): f for key, f in fields.items()}})
    issued = [{"after": {"op": 1171, "action": ISSUE, "icon": icon}, "path": "strategys",
               "row": {"id": 0, "type": kind_type, "icon": icon},
               "fromRequest": dict(fields, cityID="cityID"), "ids": {"key": "id", "from": FIRST_NEW_NOTICE},
               "atEnd": True} for kind_type, icon in facts.NOTICE_KINDS.values()]
    return [reply({"op": 1170, "strategys": rows}, changes=changes, grows=issued,
                  drops=[{"after": {"op": 1171, "action": DELETE}, "path": "strategys", "key": "cityID",
                          "field": "cityID"}])]


def sciences():
    """The college's sciences (op 222): a science raised a level higher
    (its price for the next staying what it was), a science's soldiers
    chosen."""
    rows, changes = [], []
    for k, (sid, level, coin, more) in enumerate(facts.SCIENCES):
        row = {"id": sid, "level": level, "coin": coin}
        row.update(more)
        rows.append(row)
        if more.get("canUpgrade"):
            changes.append({"after": {"op": 223, "techID": sid}, "add": {"techs.%d.level" % k: 1}})
        if "soldierIDs" in more:
            changes += [{"after": {"op": 229, "soldierID": s},
                         "set": {"techs.%d.soldierIDs" % k: None, "techs.%d.soldierID" % k: s}}
                        for s in more["soldierIDs"]]
    return [reply({"op": 222, "techs": rows}, changes=changes)]


def favourites():
    """The cities the player marks (op 308): one marked joins them, one
    unmarked leaves."""
    return [reply({"op": 308, "bookmarks": FAVOURITES},
                  grows=[{"after": {"op": 303}, "path": "bookmarks", "value": "cityID", "atEnd": True}],
                  drops=[{"after": {"op": 305}, "path": "bookmarks", "field": "cityID"}])]


def nations():
    return [reply({"op": 1164, "nations": [{"id": n.id, "name": n.name, "capitalID": str(n.capital), "type": 1,
                                            "flag": n.flag, "flagWord": n.flag} for n in facts.NATIONS]})]


def world_data():
    data = dict(map_arguments())
    return [reply({"op": 302, "now": EPOCH, "zoneSec": ZONE_SEC, "newMailNums": unread_counts()},
                  fromNow={"now": 0}, mode="compress", **data)]


def script():
    return {
        "accounts": {"guarded": "open sesame"},
        "replies": {
            "201": own_record(GUIDE_ENDED, purse()),
            "215": information(),
            "307": favourites(),
            "303": ok(303), "305": ok(305),
            "503": city_panels(),
            "301": world_data(),
            "1169": notices(),
            "701": manor_rows(),
            "401": hero_list(),
            "221": sciences(),
            "1163": nations(),
        },
    }


def newcomer():
    """The newcomer's script: no role until role creation makes one, the
    guide from its first step; the states role creation offers (the own
    nation alone)."""
    state = OWN.nation
    return {
        "echo": {"203": {"name": OWN.name, "icon": OWN.portrait, "sex": OWN.sex}},
        "replies": {
            "201": until({"op": 203}, refused(201, "Player does not exist"), own_record(0, purse())),
            "203": ok(203),
            "2101": {"sequence": [[reply({"op": 2104, "guideStep": 0})], ok(2101)]},
            "207": [reply({"op": 208, "states": [{"id": state.id, "itemID": state.state_text,
                                                  "yieldAddition": "%d%%" % state.yield_bonus,
                                                  "recruitAddition": "%d%%" % state.recruit_bonus}]})],
        },
    }
