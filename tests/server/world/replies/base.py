"""The base script (demo.json): the road into the world and what every
screen of it asks first: the own record, the world's cities and nations,
the strategy notices, the manors, the heroes, the college's sciences, the
city panels and the players' information pages; and the newcomer's
script (newcomer.json), whose player has no role until role creation."""

from .. import MAP, capital_position, city, facts, manors_of_city, map_arguments
from ..model import EPOCH, ZONE_SEC
from ..facts import OWN
from .common import by, corps_id, corps_name, ok, refused, reply
from .heroes import hero_list
from .manor import manor_rows
from .social import unread_counts

# The screens a player has marked as favourites.
FAVOURITES = [101, 102]


def own_record(guide_step):
    """The own user record (op 202) and its title (op 216), as the first
    request of the game screen gets them."""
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
    # The silver grows by its yield, counted each second.
    rate = purse["coin_yield"] / 3600
    return [reply(record, perSecond={"coin": int(rate) if rate == int(rate) else rate}, counts=counts,
                  changes=[{"after": {"op": 1805}, "set": {"corpsID": facts.OWN_CORPS.id}}]),
            reply(title(OWN), changes=own_corps_founded())]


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


def own_corps_founded():
    return [{"after": {"op": 1805}, "set": {"corps": facts.OWN_CORPS.name, "corpsOffial": "Master"}}]


def information():
    """Op 215: the own information page (no id, or the own id) and every
    other player's."""
    own = [reply(title(OWN), changes=own_corps_founded())]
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
    cases = {c.id: [reply(city_panel(c.id))] for c in facts.CITIES}
    # Any other city as the world map makes it: what the rule gives.
    default = city_panel(1)
    for key in ("id", "kind", "type"):
        default.pop(key)
    return by("id", cases, [reply(default, fromRequest={"id": "id"}, cityFromWorld="id")])


def notices():
    rows = []
    for nid, city_id, kind, text, arrow, rights, sources in facts.NOTICES:
        kind_type, icon = facts.NOTICE_KINDS[kind]
        rows.append({"id": nid, "cityID": city_id, "type": kind_type, "desc": text, "arrowType": arrow, "icon": icon,
                     "droit": rights, "fromCitys": sources})
    return [reply({"op": 1170, "strategys": rows})]


def sciences():
    rows = []
    for sid, level, coin, more in facts.SCIENCES:
        row = {"id": sid, "level": level, "coin": coin}
        row.update(more)
        rows.append(row)
    return [reply({"op": 222, "techs": rows})]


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
            "201": own_record(999),
            "215": information(),
            "307": [reply({"op": 308, "bookmarks": FAVOURITES})],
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
            "201": {"sequence": [refused(201, "Player does not exist"), own_record(0)]},
            "2101": {"sequence": [[reply({"op": 2104, "guideStep": 0})], ok(2101)]},
            "207": [reply({"op": 208, "states": [{"id": state.id, "itemID": state.state_text,
                                                  "yieldAddition": "%d%%" % state.yield_bonus,
                                                  "recruitAddition": "%d%%" % state.recruit_bonus}]})],
        },
    }
