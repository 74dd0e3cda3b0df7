"""Social: mail (ops 1702 to 1722), chat, the rankings (ops 1902 to 1916),
friends, the own information's pages (levy, manors, nobility) and the war
situation (op 310)."""

import json

from .. import MAP, city_nation, facts, nation_cities, relation
from ..facts import OWN
from ..model import CORPS_LEVELS
from .common import at, by, corps_id, corps_name, date, ok, page_info, paged, refused, reply, told
from .items import stack_counts

# ------------------------------------------------------------------- mail


def letters_of(kind):
    return [letter for letter in facts.LETTERS if letter[1] == kind]


def letter_text(letter):
    """What a letter says: the grain letter names the own granary's city,
    the own player it asks about and the hero who guards the granary."""
    text = letter[6]
    if callable(text):
        text = text()
    text = told(text)
    if text == "grain":
        guard = next(h for h in facts.OWN_HEROES if h.troop and h.troop.city == facts.HOME_FARM.city
                     and h.troop.state == "stationed")
        cole = facts.PLAYER["Cole"]
        text = ("The granary at <a href='event:city-%d'>%s</a> is full. Ask <a href='event:player-%d'>%s</a> about "
                "the carts; your hero <a href='event:hero-%d'>%s</a> guards it. I send tools and a banner with this "
                "letter." % (facts.HOME_FARM.city, MAP[facts.HOME_FARM.city]["name"], cole.id, cole.name, guard.id,
                             guard.name))
    return text


def unread_counts():
    """The unread mail of each type, 1 to 4."""
    counts = [0, 0, 0, 0]
    for letter in facts.LETTERS:
        counts[letter[1] - 1] += 1 - letter[5]
    for report in facts.REPORTS:
        counts[3] += 1 - report[3]
    return counts


def unread_marks(path):
    """Each letter read takes one from its type's unread count at path."""
    steps = [{"after": {"op": 1709, "ids": [letter[0]]}, "add": {path % (letter[1] - 1): -1}}
             for letter in facts.LETTERS if not letter[5]]
    steps += [{"after": {"op": 1709, "ids": [report[0]]}, "add": {path % 3: -1}}
              for report in facts.REPORTS if not report[3]]
    return steps


def mail_rows(kind):
    rows, times, changes = [], {}, []
    entries = letters_of(kind) if kind != 4 else [(r[0], 4, None, r[1], r[2], r[3], r[4], r[5]) for r in facts.REPORTS]
    for n, (mid, _, sender, when, title, read, _, attachments) in enumerate(entries):
        row = {"id": mid, "title": title, "read": read, "time": at(when)}
        if kind in (1, 2):
            row["sender"] = sender.name
        if kind == 3:
            row["hasAttachment"] = int(bool(attachments))
        rows.append(row)
        times["mails.%d.time" % n] = when
        if not read:
            changes.append({"after": {"op": 1709, "ids": [mid]}, "set": {"mails.%d.read" % n: 1}})
    return rows, times, changes


def mail_list(kind):
    rows, times, changes = mail_rows(kind)
    if kind == 1:
        # Players' and the corps' letters are listed together.
        more, more_times, more_changes = mail_rows(2)
        shift = len(rows)
        rows += more
        times.update({"mails.%d.time" % (shift + int(k.split(".")[1])): v for k, v in more_times.items()})
        changes += [{"after": c["after"], "set": {"mails.%d.read" % (shift + int(list(c["set"])[0].split(".")[1])): 1}}
                    for c in more_changes]
    return [reply({"op": 1702, "type": kind, "pageInfo": page_info(1, 1), "mails": rows}, fromStart=times,
                  changes=changes,
                  drops=[{"path": "mails", "after": {"op": 1705}, "key": "id", "field": "ids"}])]


def letter(entry, kind):
    mid, _, sender, when, title, read, _, attachments = entry
    body = {"op": 1708, "type": kind, "id": mid, "senderID": sender.id if sender else 0,
            "sender": sender.name if sender else "", "time": at(when), "title": title, "content": letter_text(entry),
            "receive": 0, "isCorpsInvite": 0,
            "attachments": [{"attachmentID": mid * 10 + k + 1, "itemID": i, "num": n}
                            for k, (i, n) in enumerate(attachments)]}
    return [reply(body, fromStart={"time": when},
                  changes=[{"after": {"op": 1711, "id": mid}, "set": {"receive": 1}}] if attachments else None)]


def sent_list():
    rows = [{"id": sid, "title": title, "recipients": ";".join(p.name for p in to), "time": at(when)}
            for sid, to, when, title, _ in facts.SENT]
    return [reply({"op": 1716, "type": 0, "pageInfo": page_info(1, 1), "mails": rows},
                  fromStart={"mails.%d.time" % n: s[2] for n, s in enumerate(facts.SENT)},
                  grows=[new_letter_row(), corps_letter_row()],
                  drops=[{"path": "mails", "after": {"op": 1719}, "key": "id", "field": "ids"}])]


# The first id a letter to the corps the player writes in a run takes.
FIRST_CORPS_LETTER = 601


def new_letter_row():
    """A letter the player sends joins the sent list at once."""
    return {"after": {"op": 1703}, "path": "mails", "row": {"id": 0, "title": "", "recipients": "", "time": 0},
            "fromRequest": {"title": "title", "recipients": ["receiver", ";"]},
            "ids": {"key": "id", "from": facts.FIRST_NEW_LETTER}, "times": {"time": 0}}


def corps_letter_row():
    """A letter to the corps the player founded joins the sent list, sent
    to the corps."""
    return {"after": {"op": 1713}, "path": "mails",
            "row": {"id": 0, "title": "", "recipients": facts.OWN_CORPS.name, "time": 0},
            "fromRequest": {"title": "title"}, "ids": {"key": "id", "from": FIRST_CORPS_LETTER}, "times": {"time": 0}}


def sent_letter(entry):
    sid, to, when, title, text = entry
    return [reply({"op": 1718, "id": sid, "recipientsID": [p.id for p in to], "recipients": ";".join(p.name for p in to),
                   "time": at(when), "title": title, "content": text}, fromStart={"time": when})]


def new_letter():
    """A letter the player sent in this run, as its reader shows it."""
    return [reply({"op": 1718, "id": 0, "recipients": "", "time": 0, "title": "", "content": ""},
                  fromMade=[{"after": {"op": 1703}, "ids": {"field": "id", "from": facts.FIRST_NEW_LETTER},
                             "fromRequest": {"id": "id", "title": "title", "content": "content",
                                             "recipients": ["receiver", ";"]},
                             "times": {"time": 0}},
                            {"after": {"op": 1713}, "ids": {"field": "id", "from": FIRST_CORPS_LETTER},
                             "set": {"recipients": facts.OWN_CORPS.name},
                             "fromRequest": {"id": "id", "title": "title", "content": "content"},
                             "times": {"time": 0}}])]


def mail_script():
    letters = {e[0]: letter(e, e[1]) for e in facts.LETTERS}
    letters.update({r[0]: letter((r[0], 4, None, r[1], r[2], r[3], r[4], r[5]), 4) for r in facts.REPORTS})
    return {
        "replies": {
            "1701": by("type", {1: mail_list(1), 2: mail_list(2), 3: mail_list(3)}, mail_list(4)),
            "1707": by("id", letters, [reply({"op": 104, "c_op": 1707, "ret": 1, "errstr": "That mail is gone."})]),
            "1709": ok(1709), "1705": ok(1705), "1711": ok(1711), "1703": ok(1703),
            "1715": sent_list(),
            "1717": by("id", {e[0]: sent_letter(e) for e in facts.SENT}, new_letter()),
            "1719": ok(1719),
            "2003": [reply({"op": 2004})],
        },
        "after": {"1169": [reply({"op": 1722, "newMailNums": unread_counts()},
                                 counts=unread_marks("newMailNums.%d"))]},
    }


def reports_script():
    """The battle reports (mail type 4) and the war situation."""
    fighting = [c for c in facts.CITIES if c.besiegers]
    relations = []
    for nation in facts.NATIONS:
        row = {"nationID": str(nation.id), "alliance": [], "nonaggression": [], "neutral": [], "war": []}
        for other in facts.NATIONS:
            if other is nation:
                continue
            kind = relation(nation, other)
            row[{"alliance": "alliance", "truce": "nonaggression", "war": "war"}.get(kind, "neutral")].append(other.id)
        relations.append(row)
    return {"replies": {
        "309": [reply({"op": 310, "fighting": [{"cityID": c.id, "stime": at(SIEGE_START)} for c in fighting],
                       "relations": relations},
                      fromStart={"fighting.%d.stime" % n: SIEGE_START for n in range(len(fighting))})],
        "651": [reply({"op": 652, "items": [{"name": name, "num": num, "recordID": str(record), "itemID": str(item)}
                                            for name, num, record, item in TREASURES]},
                      counts=[{"after": {"op": 653, "itemID": item}, "add": {"items.%d.num" % k: 1}}
                              for k, (_, _, _, item) in enumerate(TREASURES)])],
        # A search finds the treasure searched for.
        "653": by("itemID", {item: [reply({"op": 654, "results": [{"name": name}]})]
                             for name, _, _, item in TREASURES}, refused(653, "Nothing of that kind lies here.")),
    }}


# The treasures the mountain hides: (name, how many found, record, item).
TREASURES = [("Jade seal", 0, 11, 301), ("Iron ore", 3, 12, 302), ("Old map", 1, 13, 303)]

# When the siege of a burning city began.
SIEGE_START = -3725

# ------------------------------------------------------------------- chat


def world_line(player, text):
    """A line of the world channel: its sender named with his nation."""
    return reply({"op": 11, "type": 2, "id": player.id, "name": player.name, "chatdata": str(player.nation.id),
                  "msg": text})


def chat_script():
    """What the chat shows: the announcements and the lines the channels
    pushed before the player came."""
    fenn = facts.PLAYER["Fenn"]
    sword = facts.FENN_SWORD
    link = json.dumps({"itemID": sword.kind.id, "num": 1, "equipment": sword.record()}, separators=(",", ":"))
    tools = facts.ITEM[1]
    riverford, home = 105, facts.HOME_FARM.city
    lines = [
        reply({"op": 2302, "announcements": [
            {"content": "[5#%s:#] every farm yields double grain until Sunday." % facts.FESTIVAL},
            {"content": "Maintenance tonight at 04:00, for about ten minutes."}]}),
        reply({"op": 11, "type": 1, "msg": "[3#%s#] holds <a href='event:city-%d'>%s</a> and all its roads!"
                                           % (city_nation(riverford).name, riverford, MAP[riverford]["name"])}),
        world_line(facts.PLAYER["Bram"], "Anyone selling <a href='event:item-{\"itemID\":%d,\"num\":3,\"color\":5}'>"
                                         "%s</a>?" % (tools.id, tools.name)),
        reply({"op": 11, "type": 101, "id": facts.PLAYER["Cole"].id, "name": "Cole",
               "msg": "Rally at <a href='event:city-%d'>%s</a> after dark." % (home, MAP[home]["name"])}),
        world_line(fenn, "Look at my <a href='event:item-%s'>%s</a> [3#+%d#]" % (link, sword.kind.name, sword.strength)),
        reply({"op": 11, "type": 10001, "id": facts.PLAYER["Dana"].id, "name": "Dana",
               "msg": "Corps hall upgraded, thanks all."}),
        reply({"op": 11, "type": 3, "id": facts.PLAYER["Eve"].id, "name": "Eve", "toId": OWN.id,
               "toplayer": OWN.name, "msg": "Thanks for the help!"}),
    ]
    echo = dict(reply({"op": 11, "id": OWN.id, "name": OWN.name}), intFromFields={"type": 0},
                fromFields={"msg": 1, "toplayer": 2})
    return {"replies": {"10": [echo]}, "after": {"307": lines}}


# --------------------------------------------------------------- rankings

RANK_PAGE = 12
# When the rankings were drawn up.
RANKED = -1500


def ranking(op, key, rows, own_row=None, changes_of=None, counts_of=None):
    """A ranking (op + 1), its rows already in rank order: a page of twelve
    for each page asked, the own rank's page for the own position."""
    own_rank = own_row + 1 if own_row is not None else 0
    pages = paged(rows, RANK_PAGE)
    cases = {}
    for n, part in pages:
        first = (n - 1) * RANK_PAGE
        for k, row in enumerate(part):
            row["id"] = first + k + 1
        own_here = own_row is not None and 0 <= own_row - first < len(part)
        changes = changes_of(own_row - first) if changes_of and own_here else None
        counts = counts_of(own_row - first) if counts_of and own_here else None
        cases[n] = [reply({"op": op + 1, "pageInfo": page_info(n, len(pages)), "rankNum": own_rank,
                           "createTime": date(RANKED), key: part}, fromStart={"createTime": RANKED},
                          changes=changes, counts=counts)]
    own_page = cases[own_row // RANK_PAGE + 1] if own_row is not None else cases[1]
    return by("user", {1: own_page}, by("page", cases, cases[1]))


def ranked(players, figure):
    return sorted(players, key=lambda p: (-figure(p), p.id))


def own_index(players):
    return players.index(OWN) if OWN in players else None


def rank_changes(key, own_k):
    return [{"after": {"op": 1805}, "set": {"%s.%d.corpsName" % (key, own_k): facts.OWN_CORPS.name,
                                            "%s.%d.corpsID" % (key, own_k): facts.OWN_CORPS.id}}]


OFFICE_IDS = {post: number for number, post, _ in facts.NATION_POSTS}


def rankings_script():
    nations = sorted(facts.NATIONS, key=lambda n: (-len(nation_cities(n)), -n.population))
    nation_rows = [{"id": 0, "nationName": n.name, "ministerName": minister(n).name,
                    "nationCityNum": len(nation_cities(n)), "nationPopulation": n.population,
                    "nationTechnology": n.technology, "userID": minister(n).id} for n in nations]
    corps = sorted(facts.CORPS, key=lambda c: -c.martial)
    corps_rows = [{"id": 0, "corpsName": c.name, "nationName": c.nation.name, "corpsUserNum": c.members,
                   "corpsMartial": c.martial, "corpsLevelName": level_name(c), "corpsID": c.id} for c in corps]
    by_prestige = ranked(facts.PLAYERS, lambda p: p.prestige_level * 100000 + p.develop)
    users = [{"id": 0, "userName": p.name, "nationName": p.nation.name, "prestigeLevel": p.prestige_level,
              "userDevelop": p.develop, "userMartial": p.martial, "userNobilityName": p.nobility_name,
              "corpsName": corps_name(p), "userID": p.id, "corpsID": corps_id(p)} for p in by_prestige]
    by_build = ranked(facts.PLAYERS, lambda p: p.build)
    builds = [dict({"id": 0, "userName": p.name, "userOfficialID": OFFICE_IDS.get(p.post, 0), "userBuild": p.build,
                    "userID": p.id}, **dict(zip(("userTraffic", "userBiz", "userDef", "userPeace"), p.build_parts())))
              for p in by_build]
    by_tribute = ranked(facts.PLAYERS, lambda p: p.tribute)
    tributes = [{"id": 0, "userName": p.name, "nationName": p.nation.name, "userTribute": p.tribute,
                 "userVersus": p.versus, "userCrop": p.crop, "corpsName": corps_name(p), "userID": p.id,
                 "corpsID": corps_id(p)} for p in by_tribute]
    heroes = sorted([h for h in facts.ALL_HEROES if h.owner], key=lambda h: (-h.level, h.id))
    hero_rows = [{"id": 0, "heroName": h.name, "userName": h.owner.name, "nationName": h.owner.nation.name,
                  "heroLevel": h.level, "heroForce": h.force, "heroGovern": h.govern,
                  "heroIntelligence": h.intelligence, "heroPolitics": h.politics, "heroID": h.id,
                  "userID": h.owner.id} for h in heroes]
    own_hero = next((k for k, h in enumerate(heroes) if h.owner is OWN), None)
    return {"replies": {
        "1901": ranking(1901, "nations", nation_rows, nations.index(OWN.nation)),
        "1903": ranking(1903, "corps", corps_rows),
        "1905": ranking(1905, "users", users, own_index(by_prestige), lambda k: rank_changes("users", k)),
        "1913": ranking(1913, "builds", builds, own_index(by_build)),
        "1915": ranking(1915, "tributes", tributes, own_index(by_tribute), lambda k: rank_changes("tributes", k),
                        lambda k: tribute_counts("tributes.%d.userTribute" % k)),
        "1907": ranking(1907, "heroes", hero_rows, own_hero),
        "2001": by("type", {1: friends(1, facts.BLOCKED)}, friends(0, facts.FRIENDS)),
        "2005": ok(2005),
        "719": [reply({"op": 720, "produces": [sum(m.yields[k] for m in facts.OWN_MANORS) for k in range(5)],
                       "manors": [dict(zip(("wood", "stone", "iron", "crop", "coin"), m.yields), name=m.name)
                                  for m in facts.OWN_MANORS]})],
        "239": levy(),
        "241": [reply({"op": 242, "corpsRes": 24})],
        "243": ok(243),
        "237": ok(237),
        # The tribute items held: the bag's stack, as bought, used and dropped.
        "227": [reply({"op": 228, "num": facts.TRIBUTE_ITEM.count, "id": facts.TRIBUTE_ITEM.id},
                      counts=stack_counts("num", facts.TRIBUTE_ITEM))],
    }}


# When the levy may be raised again, and how long it rests after a levy.
LEVY_AGAIN, LEVY_REST = 754, 1800
# The gold a levy forced through its rest costs, and clearing the rest.
FORCE_GOLD, CLEAR_GOLD = 10, 5
# The silver the own rank's salary brings.
SALARY = 600
# The court tribute an item handed in brings.
TRIBUTE_WORTH = 100


def levy():
    """The levy (op 240): a levy raised counts and rests again, a rest
    cleared ends, the salary drawn is drawn."""
    return [reply({"op": 240, "salary": False, "tax": {"num": facts.LEVY["left"], "max": facts.LEVY["max"],
                                                       "coinYield": facts.PURSE["coin_yield"],
                                                       "tax": facts.LEVY["brings"], "forceLevyGold": FORCE_GOLD,
                                                       "clearCDGold": CLEAR_GOLD, "nextTime": at(LEVY_AGAIN)}},
                  fromStart={"tax.nextTime": LEVY_AGAIN},
                  changes=[{"after": {"op": 237}, "set": {"salary": True}},
                           {"after": {"op": 241}, "fromNow": {"tax.nextTime": LEVY_REST}},
                           {"after": {"op": 243}, "fromNow": {"tax.nextTime": 0}}],
                  counts=[{"after": {"op": 241}, "add": {"tax.num": 1}}])]


def tribute_counts(path):
    """The "counts" that add the court tribute the items handed in bring to
    the own figure at path."""
    return [{"after": {"op": 1401, "id": facts.TRIBUTE_ITEM.id}, "add": {path: ["args.num", TRIBUTE_WORTH]}}]


def purse_counts():
    """What the levy, the salary and the tribute do to the own record."""
    return [{"after": {"op": 237}, "add": {"coin": SALARY}},
            {"after": {"op": 241}, "add": {"coin": facts.LEVY["brings"]}},
            {"after": {"op": 241, "isForce": 1}, "add": {"gold": -FORCE_GOLD}},
            {"after": {"op": 243}, "add": {"gold": -CLEAR_GOLD}}] + tribute_counts("courtTribute")


def minister(nation):
    return next(p for p in facts.PLAYERS if p.nation is nation and p.post == "Prime minister")


def level_name(corps):
    return CORPS_LEVELS[corps.level]


def friend_row(p):
    return {"id": p.id, "name": p.name, "nation": p.nation.name, "droit": p.rights_name, "official": p.post or "-",
            "nobility": p.nobility_name, "corps": corps_name(p, "-")}


def friends(kind, players):
    """The friends (kind 0) or the blocked (1): a lord the player adds
    joins them, one he removes leaves."""
    others = [p for p in facts.PLAYERS if p is not OWN and p not in players]
    return [reply({"op": 2002, "type": kind, "friends": [friend_row(p) for p in players]},
                  grows=[{"after": {"op": 2003, "type": kind, "id": p.id}, "path": "friends", "row": friend_row(p),
                          "atEnd": True} for p in others],
                  drops=[{"path": "friends", "after": {"op": 2005}, "key": "id", "field": "ids"}])]

