#!/usr/bin/env python3
"""Tests of the demo world and of what the demo server remembers.

Start: world_test.py [-v] [unittest names]
(the DemoWorld tests run it). The first tests change one fact of the
world and see every reply that shows it change; the others ask the demo
server's reply files as the server answers them (with what the requests
so far changed): a figure two pages show reads alike on both, and the
server remembers what the player did; the last hold the table of every
request the client sends (world/requests.py) against the client's code,
and play every act of it."""

import glob
import json
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import world  # noqa: E402
from game_server import GameServer, merge_scripts, refuses  # noqa: E402
from world import facts, replies, requests  # noqa: E402

# --------------------------------------------------------- one fact, once


def leaves(node, path=()):
    """Every value of a script by its path."""
    if isinstance(node, dict):
        for key, value in node.items():
            yield from leaves(value, path + (str(key),))
    elif isinstance(node, list):
        for n, value in enumerate(node):
            yield from leaves(value, path + (str(n),))
    else:
        yield path, node


def shown(scripts):
    """(file, table, op) -> {path: value} of every reply of every file."""
    out = {}
    for file, script in scripts:
        for table in ("replies", "after"):
            for op, entry in script.get(table, {}).items():
                out[(file, op)] = dict(leaves(entry))
    return out


def changed(before, after):
    """The replies (file, op) whose values differ."""
    return {key for key in set(before) | set(after) if before.get(key) != after.get(key)}


class Changed:
    """The world with one fact changed for the length of a with-block."""

    def __init__(self, change):
        self.change = change

    def __enter__(self):
        self.undo = self.change()
        world.MAP.clear()
        world.MAP.update(world.world_map())

    def __exit__(self, *exc):
        self.undo()
        world.MAP.clear()
        world.MAP.update(world.world_map())
        return False


def hero(name):
    return next(h for h in facts.ALL_HEROES if h.name == name)


def set_attr(thing, attr, value):
    """A change of one value, which gives back its undoing."""
    def change():
        old = getattr(thing, attr)
        setattr(thing, attr, value)
        return lambda: setattr(thing, attr, old)
    return change


def set_row(rows, n, value):
    """A change of one row of a list of the world."""
    def change():
        old = rows[n]
        rows[n] = value
        return lambda: rows.__setitem__(n, old)
    return change


def city_to_north(city_id):
    def change():
        c = world.CITY[city_id]
        old = (c.no_nation, c.nation)
        c.no_nation, c.nation = False, facts.NORTH

        def undo():
            c.no_nation, c.nation = old
        return undo
    return change


# One fact changed, and every reply that shows it: (name, the change, the
# replies (file, op) that show the fact).
FACTS = [
    ("Han Xin's level", set_attr(hero("Han Xin"), "level", 19),
     {("demo.json", "401"), ("demo/taverns.json", "403"), ("demo/battle.json", "901"), ("demo/battle.json", "1001"),
      ("demo/rankings.json", "1907")}),
    ("Wei Shu's portrait", set_attr(hero("Wei Shu"), "portrait", 19),
     {("demo.json", "401"), ("demo/taverns.json", "403"), ("demo/battle.json", "901"), ("demo/battle.json", "1001")}),
    ("Wei Bo's portrait", set_attr(facts.PLAYER["Wei Bo"], "portrait", 18),
     {("demo.json", "215"), ("demo/offices.json", "1103"), ("demo/corps.json", "1827")}),
    ("the own court tribute", set_attr(facts.OWN, "tribute", 3590),
     {("demo.json", "201"), ("newcomer.json", "201"), ("demo.json", "215"), ("demo/rankings.json", "1915"),
      ("demo/corps.json", "1803")}),
    ("the own building", set_attr(facts.OWN, "build", 4650),
     {("demo.json", "201"), ("newcomer.json", "201"), ("demo.json", "215"), ("demo/rankings.json", "1913")}),
    ("River Guard's martial figure", set_attr(facts.CORPS_BY_NAME["River Guard"], "martial", 94200),
     {("demo/corps.json", "1825"), ("demo/rankings.json", "1903")}),
    ("the North's population", set_attr(facts.NORTH, "population", 182500),
     {("demo/nation.json", "1101"), ("demo/rankings.json", "1901")}),
    ("Highhold's manor rights", set_attr(world.CITY[101], "manor_rights", 4),
     {("demo/offices.json", "1107"), ("demo/city.json", "601")}),
    ("a city the North takes", city_to_north(103),
     {("demo.json", "301"), ("demo/nation.json", "1101"), ("demo/rankings.json", "1901"),
      ("demo/offices.json", "1107")}),
    ("the iron sword's strength", set_attr(next(p for p in facts.BAG_PIECES if p.id == 7012), "strength", 8),
     {("demo/items.json", "1303"), ("demo/markets.json", "1509"), ("demo.json", "401"), ("demo/taverns.json", "403")}),
    ("Lan Ke's soldiers", set_attr(hero("Lan Ke").troop, "count", 440),
     {("demo.json", "401"), ("demo/taverns.json", "403"), ("demo/army.json", "405"), ("demo/march.json", "425"),
      ("demo/mail.json", "1707"), ("demo/city.json", "703"), ("demo.json", "201"), ("newcomer.json", "201")}),
    ("Yue Lan's formations", set_attr(hero("Yue Lan"), "formations", [0, 4, 0, 8]),
     {("demo/taverns.json", "415"), ("demo/taverns.json", "403"), ("demo.json", "401")}),
    ("the college's hero science", set_row(facts.SCIENCES, 1, (facts.HERO_SCIENCE, 6, 900, {"canUpgrade": True})),
     {("demo.json", "221"), ("demo.json", "201"), ("newcomer.json", "201")}),
    ("the home farm's guards", set_row(facts.HOME_FARM.soldiers, 0, (facts.SOLDIER[1], 130)),
     {("demo/city.json", "703"), ("demo/army.json", "405")}),
    ("the latest act between North and South", set_row(facts.RELATION_HISTORY, 2,
                                                       (-89100, facts.NORTH, facts.SOUTH, "truce", 1)),
     {("demo/nationpages.json", "1121"), ("demo/nationpages.json", "1127"), ("demo/periphery.json", "309")}),
    ("the own corps", set_attr(facts.OWN, "corps", facts.CORPS_BY_NAME["River Guard"]),
     {("demo.json", "201"), ("newcomer.json", "201"), ("demo.json", "215"), ("demo/battle.json", "901"),
      ("demo/battle.json", "1001"), ("demo/offices.json", "1105"), ("demo/rankings.json", "1905"),
      ("demo/rankings.json", "1915"), ("demo/nationpages.json", "1113")}),
]


class OneFactOnce(unittest.TestCase):
    def test_a_fact_changed_changes_every_reply_that_shows_it(self):
        before = shown(replies.scripts())
        for name, change, where in FACTS:
            with self.subTest(name):
                with Changed(change):
                    after = shown(replies.scripts())
                self.assertEqual(sorted(changed(before, after)), sorted(where))
                self.assertEqual(shown(replies.scripts()), before)


# ------------------------------------------------------ one figure, one way


# The road into the game the demo's walks share, where the new role is
# named.
ROAD = os.path.join(HERE, "..", "..", "docs", "screenshots", "newcomer_road.input")


class OneFigureOneReading(unittest.TestCase):
    """A figure two screens show is the same on both, as the demo server
    answers them."""

    def setUp(self):
        self.demo = Demo()

    def test_the_resupply_limits_are_those_of_each_heros_troop(self):
        d = self.demo
        troops = d.one(901, {"cityID": facts.BATTLE_CITY, "hasTroopInfo": 1})["troops"]
        heroes = {t[1]: d.one(403, {"id": t[0]})["troop"] for t in troops}
        own = [t[1] for t in troops if t[3] == facts.OWN.id]
        self.assertGreater(len(own), 1)
        for troop in own:
            for target in heroes:
                if target == troop:
                    continue
                with self.subTest(troop=troop, target=target):
                    limits = d.one(909, {"troopID": troop, "targetID": target})
                    self.assertEqual((limits["soldierMax"], limits["carryMax"], limits["targetSoldierMax"],
                                      limits["targetCarryMax"]),
                                     (heroes[troop]["soldierMax"], heroes[troop]["carryMax"],
                                      heroes[target]["soldierMax"], heroes[target]["carryMax"]))

    def test_a_chat_line_names_its_senders_own_nation(self):
        d = self.demo
        names = {n.id: n.name for n in facts.NATIONS}
        lines = [d.server.body_of(r) for r in d.server.after[307]]
        said = [line for line in lines if line.get("op") == 11 and line.get("chatdata")]
        self.assertTrue(said)
        for line in said:
            with self.subTest(line["name"]):
                sender = d.one(215, {"id": line["id"]})
                self.assertEqual(names.get(int(line["chatdata"])), sender["nation"])

    def test_the_nobility_dialog_counts_the_tribute_items_the_bag_holds(self):
        d = self.demo

        def held(stack_id):
            found = [r["num"] for tab, _, _ in facts.BAG_TABS
                     for r in d.one(1303, {"tab": tab, "subTab": 0, "page": 1})["items"] if r["id"] == stack_id]
            return found[0] if found else 0
        tribute = d.one(227)
        self.assertEqual(tribute["num"], held(tribute["id"]))
        # Two bought in the shop, one handed in.
        goods = next(g.id for g in facts.GOODS if g.kind is facts.TRIBUTE_ITEM.kind)
        d.one(1205, {"id": goods, "num": 2, "type": 0})
        d.one(1401, {"id": tribute["id"], "args": {"num": 1}})
        self.assertEqual(d.one(227)["num"], held(tribute["id"]))

    def test_a_role_that_logs_in_is_the_role_the_demos_road_creates(self):
        # The road types the role's name into role creation (dialog 135's
        # name field) and keeps the first portrait it offers.
        with open(ROAD, encoding="utf-8") as f:
            steps = [line.split(None, 1)[1].strip() for line in f if line.strip() and not line.startswith("#")]
        typed = steps[steps.index("click 135 1007") + 1]
        self.assertEqual("text " + facts.OWN.name, typed)
        self.assertEqual(facts.OWN.portrait, min(world.ROLE_PORTRAITS))

    def test_a_new_role_wears_its_own_portrait_on_every_page_that_shows_it(self):
        d = self.demo  # Ann, portrait 12, made by role creation
        d.one(1805, {"name": "Iron Wolves", "declaration": "We ride."})
        pages = [(201, None, "icon"), (215, None, "icon"), (1827, {"id": facts.OWN_CORPS.id}, "masterIcon")]
        for op, request, key in pages:
            with self.subTest(op):
                self.assertEqual(d.one(op, request)[key], 12)


# ------------------------------------------------------- what it remembers


def demo_script():
    """The demo's scripts as scripts/run merges them."""
    script = {}
    files = [os.path.join(HERE, "demo.json")] + sorted(glob.glob(os.path.join(HERE, "demo", "*.json")))
    for path in files + [os.path.join(HERE, "newcomer.json")]:
        with open(path, encoding="utf-8") as f:
            script = merge_scripts(script, json.load(f))
    return script


class Demo:
    """The demo server's answers, without its sockets."""

    def __init__(self, role=True):
        self.server = GameServer({}, demo_script(), 0)
        self.server.listener.close()
        # A new account: no role until role creation makes one.
        self.ask(201)
        if role:
            self.ask(203, {"name": "Ann", "state": 1, "icon": 12, "sex": 2, "feature": 1})

    def ask(self, op, request=None):
        """The bodies the server answers a request with."""
        request = request or {}
        replies = self.server.replies_for(op, request) or []
        if not refuses(replies):
            self.server.note_request(op, request)
            self.server.take_echo(op, request)
        return [self.server.body_of(r, request) for r in replies]

    def one(self, op, request=None):
        return self.ask(op, request)[0]

    def later(self, seconds):
        self.server.clock_step += seconds


def row(rows, **key):
    return next(r for r in rows if all(r.get(k) == v for k, v in key.items()))


HOUR_GLASS = 41
HOUR_GLASS_GOODS = 14  # the speed-up class's


class WhatTheWorldRemembers(unittest.TestCase):
    def setUp(self):
        self.demo = Demo()

    def test_a_purchase_adds_to_the_bag_and_to_the_choosers_that_offer_it(self):
        d = self.demo
        held = row(d.one(1303, {"tab": 1, "subTab": 0, "page": 1})["items"], itemID=HOUR_GLASS)["num"]
        gold = d.ask(201)[0]["gold"]
        self.assertEqual(d.one(1205, {"id": HOUR_GLASS_GOODS, "num": 3, "type": 0})["num"], 3)
        self.assertEqual(row(d.one(1303, {"tab": 1, "subTab": 0, "page": 1})["items"], itemID=HOUR_GLASS)["num"],
                         held + 3)
        for chooser in (4, 5):
            self.assertEqual(row(d.one(1305, {"type": chooser})["quicks"], itemID=HOUR_GLASS)["num"], held + 3)
        self.assertEqual(d.ask(201)[0]["gold"], gold - 3 * 20)
        # Used from the chooser: two fewer everywhere.
        stack = row(d.one(1305, {"type": 5})["quicks"], itemID=HOUR_GLASS)["id"]
        self.assertEqual(d.one(1401, {"id": stack, "args": {"num": 2, "queueID": 81}})["num"], held + 1)
        self.assertEqual(row(d.one(1303, {"tab": 1, "subTab": 0, "page": 1})["items"], itemID=HOUR_GLASS)["num"],
                         held + 1)

    def test_an_unsealed_pack_counts_down_and_a_used_up_stack_leaves_the_bag(self):
        d = self.demo
        packs = row(d.one(1303, {"tab": 4, "subTab": 0, "page": 1})["items"], itemID=40)
        opened = d.one(1401, {"id": packs["id"], "args": {"num": 1}})
        self.assertEqual(opened["num"], packs["num"] - 1)
        self.assertTrue(opened["items"])
        self.assertEqual(row(d.one(1303, {"tab": 4, "subTab": 0, "page": 1})["items"], itemID=40)["num"],
                         packs["num"] - 1)
        tokens = row(d.one(1303, {"tab": 1, "subTab": 0, "page": 1})["items"], itemID=3)
        d.one(1401, {"id": tokens["id"], "args": {"num": tokens["num"]}})
        self.assertNotIn(3, [r["itemID"] for r in d.one(1303, {"tab": 1, "subTab": 0, "page": 1})["items"]])

    def test_a_sent_mail_appears_in_sent_and_reads_back(self):
        d = self.demo
        before = d.one(1715)["mails"]
        d.later(30)
        d.one(1703, {"receiver": ["Bram", "Cole"], "title": "Carts", "content": "They leave at dawn."})
        sent = d.one(1715)["mails"]
        self.assertEqual(sent[1:], before)
        self.assertEqual((sent[0]["title"], sent[0]["recipients"]), ("Carts", "Bram;Cole"))
        self.assertAlmostEqual(sent[0]["time"], d.server.now(), delta=2)
        read = d.one(1717, {"id": sent[0]["id"]})
        self.assertEqual((read["title"], read["content"], read["time"]), ("Carts", "They leave at dawn.",
                                                                          sent[0]["time"]))

    def test_a_game_result_states_what_the_game_reported(self):
        d = self.demo
        archery = d.one(2705, {"id": 2, "params": [2, 41.5]})
        self.assertEqual((archery["params"], archery["score"]), ([2, 41.5], 2))
        matching = d.one(2605, {"params": [2, 0, 4, 1, 37.2]})
        self.assertEqual(matching["params"], [2, 0, 4, 1, 37.2])
        self.assertEqual(matching["score"], 2 * 3)

    def test_free_plays_count_down_before_bought_ones(self):
        d = self.demo
        plays = d.one(2701, {"id": 2})
        free = plays["freeNum"]
        self.assertEqual(d.one(2703, {"id": 2})["freeNum"], free - 1)
        d.one(2707, {"id": 2, "num": 3, "type": 1})
        for _ in range(free - 1):
            d.one(2703, {"id": 2})
        self.assertEqual((d.one(2701, {"id": 2})["freeNum"], d.one(2701, {"id": 2})["purchasedNum"]), (0, 3))
        spent = d.one(2703, {"id": 2})
        self.assertEqual((spent["freeNum"], spent["purchasedNum"]), (0, 2))

    def test_a_countdown_counts_down_on_the_servers_clock_from_a_fixed_end(self):
        d = self.demo
        # An upgrade under way: one end, however late it is told.
        first = d.one(801, {"manorID": 5001, "tileID": 3})["upgrade"]["etime"]
        d.later(5)
        plot = row(d.one(703, {"cityID": 101})["tiles"], id=3)
        self.assertEqual(plot["upgrade"]["etime"], first)
        # An upgrade the player starts ends when its time from the request
        # is up, told by the panel and, five seconds later, by the queue.
        d.one(805, {"op": 805, "id": 1005})
        end = d.one(801, {"manorID": 5001, "tileID": 6})["upgrade"]["etime"]
        self.assertAlmostEqual(end - d.server.now(), facts.building_cost(2, 7)[4], delta=2)
        d.later(5)
        plot = row(d.one(703, {"cityID": 101})["tiles"], id=6)
        self.assertEqual(plot["upgrade"]["etime"], end)
        # The holdings list counts it in the manor's queue too.
        self.assertEqual(d.one(701)["manors"][0]["queue"][0], "2/5")

    def test_each_page_of_a_list_has_its_own_rows(self):
        d = self.demo
        for op, key, name, request in [(1905, "users", "userName", {}), (1915, "tributes", "userName", {}),
                                       (1825, "corps", "name", {}), (1105, "users", "userName", {}),
                                       (1005, "ranks", "userName", {}), (1107, "citys", "cityName", {})]:
            with self.subTest(op):
                first = d.one(op, dict(request, page=1))
                pages = first["pageInfo"]["max"]
                self.assertGreater(pages, 1)
                seen = []
                for page in range(1, pages + 1):
                    body = d.one(op, dict(request, page=page))
                    self.assertEqual(body["pageInfo"]["now"], page)
                    seen += [r[name] for r in body[key]]
                self.assertEqual(len(seen), len(set(seen)), seen)

    def test_each_class_of_the_bag_and_the_shop_shows_its_own_goods(self):
        d = self.demo
        for op, tabs, key, in [(1303, facts.BAG_TABS, "items"), (1203, facts.SHOP_TABS, "goods")]:
            whole = {}
            for tab, _, subs in tabs:
                everything = [r["id"] for r in d.one(op, {"tab": tab, "subTab": 0, "page": 1})[key]]
                whole[tab] = everything
                parts = []
                for sub, _ in subs:
                    with self.subTest(op=op, tab=tab, sub=sub):
                        part = [r["id"] for r in d.one(op, {"tab": tab, "subTab": sub, "page": 1})[key]]
                        self.assertTrue(part)
                        self.assertLess(set(part), set(everything) | set(part))
                        parts.append(set(part))
                for a in parts:
                    for b in parts:
                        if a is not b:
                            self.assertFalse(a & b)
            if op == 1303:
                ids = [i for tab in whole.values() for i in tab]
                self.assertEqual(len(ids), len(set(ids)), "a stack in two classes of the bag")


class WhatActsLeave(unittest.TestCase):
    """The acts the world once answered "ok" and forgot, each read back
    with the figures it changes."""

    def setUp(self):
        self.demo = Demo()

    def plot(self, n, city=101):
        return row(self.demo.one(703, {"cityID": city})["tiles"], id=n)

    def test_a_cancelled_work_leaves_its_queue_and_gives_back_its_cost(self):
        d = self.demo
        stock = d.one(703, {"cityID": 101})["stock"]
        cost = facts.building_cost(3, 7)
        d.one(811, {"op": 811, "queueID": 71})
        self.assertEqual((self.plot(3).get("status"), self.plot(3).get("upgrade")), (0, None))
        self.assertEqual(d.one(703, {"cityID": 101})["stock"], [stock[k] + cost[k] for k in range(3)] + stock[3:])
        self.assertEqual(d.one(701)["manors"][0]["queue"][0], "0/5")
        self.assertEqual(d.one(801, {"manorID": 5001, "tileID": 3})["status"], 0)

    def test_a_recruit_queues_and_its_soldiers_join_the_manor_when_finished(self):
        d = self.demo
        guards = row(d.one(703, {"cityID": 101})["soldiers"], soldierID=1)["soldierNum"]
        d.one(813, {"id": 1025, "soldierID": 1, "num": 20, "model": 1})
        self.assertEqual((self.plot(26)["recruit"]["soldierID"], self.plot(26)["recruit"]["num"]), (1, 20))
        self.assertEqual(d.one(701)["manors"][0]["queue"][1], "2/2")
        self.assertEqual(d.one(801, {"manorID": 5001, "tileID": 26})["recruit"]["num"], 20)
        # A barracks recruits one troop at a time.
        self.assertEqual(refusals(d.ask(813, {"id": 1025, "soldierID": 2, "num": 5, "model": 1})),
                         ["This barracks is recruiting already."])
        gold = d.one(201)["gold"]
        d.one(823, {"manorID": 5001, "moneyType": 0, "confirm": 1})
        self.assertEqual((self.plot(8).get("recruit"), self.plot(26).get("recruit")), (None, None))
        self.assertEqual(row(d.one(703, {"cityID": 101})["soldiers"], soldierID=1)["soldierNum"], guards + 20)
        self.assertEqual(d.one(701)["manors"][0]["queue"][1], "0/2")
        self.assertEqual(d.one(201)["gold"], gold - 30)

    def test_a_batch_upgrade_starts_every_building_of_its_kind_the_queue_has_room_for(self):
        d = self.demo
        d.one(817, {"op": 817, "id": 1005, "manorID": 5001})
        upgrading = [t["id"] for t in d.one(703, {"cityID": 101})["tiles"] if t.get("status") == 1]
        self.assertEqual(upgrading, [3, 6, 16, 19, 24])
        self.assertEqual(d.one(701)["manors"][0]["queue"][0], "5/5")

    def test_a_piece_taken_off_leaves_the_hero_for_the_bag(self):
        d = self.demo
        d.one(1503, {"id": 9005, "heroID": 2})
        worn = [p["id"] for p in row(d.one(401)["heroes"], id=2)["equipments"]]
        self.assertNotIn(9005, worn)
        last = d.one(1303, {"tab": 3, "subTab": 0, "page": 1})["pageInfo"]["max"]
        self.assertIn(9005, [p["id"] for p in d.one(1303, {"tab": 3, "subTab": 0, "page": last})["items"]])

    def test_a_woven_troop_shows_what_it_was_given_in_the_editor(self):
        d = self.demo
        d.one(407, {"id": 2, "type": 0, "manorID": 5001, "soldierID": 1, "soldierNum": 350,
                    "resource": [100, 0, 50, 160], "formation": 1, "defensePolicy": 0, "attackPolicy": 1})
        held = d.one(405, {"id": 2, "manorID": 5001})["holdSoldier"]
        self.assertEqual((held["num"], held["carrys"]), (350, [100, 0, 50, 160]))
        self.assertEqual(row(d.one(401)["heroes"], id=2)["troop"]["carrys"], [100, 0, 50, 160])

    def test_a_bazaar_purchase_takes_its_price_in_the_money_paid(self):
        d = self.demo
        record = d.one(201)
        d.one(607, {"cityID": 101, "money": 100, "type": 3, "moneyType": 0})
        d.one(607, {"cityID": 101, "money": 10, "type": 3, "moneyType": 1})
        after = d.one(201)
        self.assertEqual((after["coin"], after["gold"]), (record["coin"] - 100, record["gold"] - 10))

    def test_tribute_handed_in_raises_the_court_tribute(self):
        d = self.demo
        tribute = d.one(201)["courtTribute"]
        d.one(1401, {"id": facts.TRIBUTE_ITEM.id, "args": {"num": 5}})
        self.assertEqual(d.one(201)["courtTribute"], tribute + 500)
        self.assertEqual(d.ask(201)[1]["tribute"], tribute + 500)
        self.assertEqual(d.one(227)["num"], facts.TRIBUTE_ITEM.count - 5)

    def test_an_official_appointed_holds_the_office_and_a_stranger_is_refused(self):
        d = self.demo
        d.one(1143, {"officialType": 3, "userName": "Zhao Ren"})
        self.assertEqual(row(d.one(1103, {"nationID": 1})["officials"], officialID=3)["officialUserName"], "Zhao Ren")
        self.assertEqual((d.one(1101)["rightSima"], d.one(1139)["rightSima"]), ("Zhao Ren", "Zhao Ren"))
        self.assertEqual(refusals(d.ask(1143, {"officialType": 3, "userName": "Nobody"})),
                         ["No lord of the North has that name."])

    def test_the_guide_once_ended_stays_ended(self):
        d = self.demo
        d.ask(2101, {"guideStep": 1, "jump": 1})
        self.assertEqual(d.one(201)["guideStep"], 0)
        d.ask(2101, {"guideStep": 1, "jump": 1})
        for _ in range(2):
            self.assertEqual(d.one(201)["guideStep"], 999)


# ------------------------------------------------------ every act, once

SOURCE = os.path.join(os.path.dirname(os.path.dirname(HERE)), "src")

# Where the client's code names an op it sends: an op constant (an odd
# request number, or the chat's 10), the op a ranking page asks with, a
# number handed straight to a send, or the "op" written into a request's
# text.
OP_NAMES = (re.compile(r"\b(?:kOp[A-Z0-9]\w*|k\w*Op[A-Z]\w*|requestOp)\s*=\s*(\d+)"),
            re.compile(r"\b(?:SendOP|Send|SetNextNetCmd)\(\s*(\d{3,4})\s*[,)]"),
            re.compile(r'\\"op\\"\s*:\s*(\d+)'))
# The ops the client receives that its code names like requests: the
# chat's lines and the guide's step are pushed, never asked.
RECEIVED = {11, 2104}


def client_ops(source=SOURCE):
    """The ops the client's code sends, by the places that name them."""
    ops = {}
    for folder, _, names in os.walk(source):
        for name in names:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for pattern in OP_NAMES:
                for m in pattern.finditer(text):
                    op = int(m.group(1))
                    if (op % 2 == 1 or op == 10) and op not in RECEIVED:
                        ops.setdefault(op, os.path.relpath(path, source))
    return ops


class Frozen:
    """The server's clocks held still for the length of a with-block, so
    that a reply read twice differs only by what the requests between
    changed."""

    def __enter__(self):
        import game_server
        self.time = game_server.time
        held = self.time.time()
        game_server.time = type("HeldTime", (), {"time": staticmethod(lambda: held),
                                                 "monotonic": staticmethod(lambda: held),
                                                 "gmtime": staticmethod(self.time.gmtime),
                                                 "strftime": staticmethod(self.time.strftime),
                                                 "sleep": staticmethod(self.time.sleep)})
        return self

    def __exit__(self, *exc):
        import game_server
        game_server.time = self.time
        return False


def without(script, op):
    """A script whose replies no longer remember requests of op: each step
    of their forms (and each table) that waits for one taken out."""
    def strip(node):
        if isinstance(node, list):
            return [strip(n) for n in node]
        if not isinstance(node, dict):
            return node
        out = {}
        for key, value in node.items():
            if key in ("changes", "counts", "grows", "drops") and isinstance(value, list):
                value = [step for step in value if step.get("after", {}).get("op") != op
                         and step.get("then", {}).get("op") != op]
            out[key] = strip(value)
        if isinstance(out.get("until"), dict) and out["until"].get("op") == op:
            return strip(node["before"])
        if isinstance(out.get("unless"), dict) and out["unless"].get("op") == op:
            del out["unless"]
        return out
    return dict(script, replies={k: strip(v) for k, v in script["replies"].items()})


def refusals(answer):
    """The reasons an answer refuses with."""
    return [a.get("errstr") for a in answer if a.get("op") == 104 and a.get("ret")]


class EveryRequest(unittest.TestCase):
    def test_the_table_holds_every_request_the_client_sends(self):
        sent = client_ops()
        self.assertEqual(sorted(op for op in sent if op not in requests.BY_OP), [],
                         "requests the client sends that the table does not hold")
        self.assertEqual(sorted(op for op in requests.BY_OP if op not in sent), [],
                         "requests the table holds that the client no longer sends")

    def test_the_demo_world_answers_no_act_with_a_bare_ok(self):
        self.assertEqual(requests.forgotten(demo_script()), [])

    def test_an_act_answered_with_a_bare_ok_is_named(self):
        script = demo_script()
        sound = set(requests.forgotten(script))
        for op in (811, 813, 1143):
            with self.subTest(op):
                faults = [f for f in requests.forgotten(without(script, op)) if f not in sound]
                self.assertEqual(len(faults), 1, faults)
                self.assertIn("op %d (" % op, faults[0])
                self.assertIn("bare ok", faults[0])

    def test_every_act_changes_each_read_that_shows_it(self):
        with Frozen():
            for r in requests.REQUESTS:
                if not isinstance(r, requests.Act) or r.echoed:
                    continue
                with self.subTest(op=r.op, act=r.what):
                    d = Demo(r.role)
                    for op, asked in r.before:
                        d.ask(op, dict(asked))
                    # An act shown by nothing but itself is refused when
                    # played again.
                    reads = [(op, asked) for op, asked in r.shown if op != r.op]
                    again = [(op, asked) for op, asked in r.shown if op == r.op]
                    before = [d.ask(op, dict(asked)) for op, asked in reads]
                    answer = d.ask(r.op, dict(r.asked))
                    if r.refused:
                        self.assertEqual(refusals(answer), [r.refused])
                        continue
                    self.assertEqual(refusals(answer), [])
                    after = [d.ask(op, dict(asked)) for op, asked in reads]
                    for (op, asked), was, now in zip(reads, before, after):
                        self.assertTrue(was != now, "op %d %s does not show it" % (op, asked))
                    for op, asked in again:
                        self.assertTrue(refusals(d.ask(op, dict(asked))), "played again, op %d is taken again" % op)


if __name__ == "__main__":
    unittest.main()
