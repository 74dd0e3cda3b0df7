"""The mini-games, the tasks and the activities list, and the bazaar."""

from .. import facts
from .common import at, by, ok, refused, reply

# ------------------------------------------------------------- mini-games

ARCHERY = 2
# The plays the player has: free ones, bought ones; a game spends a free
# play first.
ARCHERY_PLAYS = (3, 0)
MATCHING_PLAYS = (2, 1)
# The rewards of a scored game: (item, count).
ARCHERY_REWARD = (1, 2)
MATCHING_REWARD = (2, 1)
# The matching game's score: points for a fast match and a timely one.
FAST_POINTS, TIMELY_POINTS = 3, 1


def plays(op, start, spend, buy, extra):
    """A reply that tells the plays left: the bought ones added, one spent
    by every game begun."""
    body = dict(extra, op=op, freeNum=start[0], purchasedNum=start[1])
    return [reply(body, counts=[{"after": {"op": buy}, "add": {"purchasedNum": "num"}},
                                {"after": {"op": spend}, "take": ["freeNum", "purchasedNum"]}])]


# The gold a play bought costs.
PLAY_PRICE = 5


def minigames_script():
    game = {"id": ARCHERY}
    return {"replies": {
        "2701": plays(2702, ARCHERY_PLAYS, 2703, 2707, game),
        "2703": plays(2704, ARCHERY_PLAYS, 2703, 2707, game),
        # The result states the score and the time the game reported.
        "2705": [reply({"op": 2706, "id": ARCHERY, "params": [0, 0.0], "score": 0, "rewardID": ARCHERY_REWARD[0],
                        "rewardNum": ARCHERY_REWARD[1]}, fromRequest={"params": "params", "score": "params.0"})],
        "2707": ok(2707),
        "2601": plays(2602, MATCHING_PLAYS, 2603, 2607, {}),
        "2603": plays(2604, MATCHING_PLAYS, 2603, 2607, {}),
        # The result states the rounds the game reported and scores them.
        "2605": [reply({"op": 2606, "params": [0, 0, 0, 0, 0.0], "score": 0, "rewardID": MATCHING_REWARD[0],
                        "rewardNum": MATCHING_REWARD[1]}, fromRequest={"params": "params"},
                       sums={"score": [["params.0", FAST_POINTS], ["params.1", TIMELY_POINTS]]})],
        "2607": ok(2607),
    }}


# ------------------------------------------------------------------ tasks

# The tasks by tab: (id, task, status: 0 open, 2 done, 3 rewarded, the
# reward: id, count, type).
TASKS = {
    1: [(101, 1, 2, (0, 500, 3)), (102, 2, 0, (1, 50, 4)), (103, 3, 2, (4, 2, 1)), (104, 4, 0, (4, 1, 2)),
        (105, 5, 0, (1, 3, 1))],
    2: [(201, 21, 2, (1, 1000, 3)), (202, 22, 0, (2, 300, 3)), (203, 23, 3, (0, 0, 0)), (204, 24, 2, (2, 1, 1)),
        (205, 25, 0, (3, 200, 3))],
    3: [(301, 61, 2, (2, 100, 4)), (302, 62, 0, (3, 20, 4)), (303, 63, 3, (0, 0, 0)), (304, 64, 2, (9, 1, 2))],
}

QUESTS = [
    (1, facts.FESTIVAL, "1st to 7th of the Harvest Moon",
     "Every farm yields [5#double#] grain this week.<br>Bring your harvest to <a href='event:city-%d'>the capital</a> "
     "for the feast." % facts.OWN.nation.capital, "Rewards are sent [3#when the week ends#].", 2),
    (2, "Arena season", "The whole month", "Climb the arena ladder: the [4#top ten#] win a banner.",
     "Rankings reset at midnight.", 0),
    (3, "Newcomer's gift", "Your first week",
     "A chest of [5#silver#] and [5#grain#] for every new lord.<br>Claim it before it is gone.", "Once per lord.", 2),
    (4, "Corps contest", "Every weekend", "Corps compete for the [2#silver mines#].", "Join a corps to take part.", 0),
]


def tasks_script():
    tabs = {}
    for tab, rows in TASKS.items():
        tasks = [{"id": i, "taskID": t, "status": s, "reward": {"id": r[0], "num": r[1], "type": r[2]}}
                 for i, t, s, r in rows]
        # A task whose reward is taken is done with.
        tabs[tab] = [reply({"op": 1602, "tab": tab, "tasks": tasks},
                           changes=[{"after": {"op": 1603, "id": i}, "set": {"tasks.%d.status" % k: 3}}
                                    for k, (i, _, s, _) in enumerate(rows) if s == 2])]
    return {"replies": {
        "1601": by("tab", tabs, []),
        "1603": ok(1603),
        # An activity whose reward is taken is done with.
        "2201": [reply({"op": 2202, "quests": [{"id": i, "title": title, "time": when, "content": text,
                                                "notice": notice, "status": status, "url": ""}
                                               for i, title, when, text, notice, status in QUESTS]},
                       changes=[{"after": {"op": 2203, "id": q[0]}, "set": {"quests.%d.status" % k: 3}}
                                for k, q in enumerate(QUESTS) if q[5] == 2])],
        "2203": ok(2203),
    }}


# ----------------------------------------------------------------- bazaar

# When the exchange's rate changes next, and the silver a crop trades for.
RATE_CHANGES = 5025
GRAIN_RATE = 1.23456
# The bazaar's purchases a day.
PURCHASES = 3


def grain_exchange():
    """The grain exchange (op 666): a trade counts, and takes from the day's
    limit of its side."""
    return [reply({"op": 666, "rate": GRAIN_RATE, "trend": 1, "tradeNum": 1, "tradeMax": 5, "cropBuyLimit": 2000,
                   "cropSellLimit": 1500, "nextTime": at(RATE_CHANGES)}, fromStart={"nextTime": RATE_CHANGES},
                  counts=[{"after": {"op": 667}, "add": {"tradeNum": 1}},
                          {"after": {"op": 667, "type": 0}, "add": {"cropBuyLimit": ["crop", -1]}},
                          {"after": {"op": 667, "type": 1}, "add": {"cropSellLimit": ["crop", -1]}}])]


def purse_counts():
    """What the bazaar's purchases take (silver or gold, as the player
    pays) and what plays bought cost (gold, or the gold given)."""
    counts = [{"after": {"op": 607, "moneyType": 0}, "add": {"coin": ["money", -1]}},
              {"after": {"op": 607, "moneyType": 1}, "add": {"gold": ["money", -1]}}]
    return counts + [{"after": {"op": op, "type": kind}, "add": {purse: ["num", -PLAY_PRICE]}}
                     for op in (2607, 2707) for kind, purse in ((0, "gold"), (1, "giftGold"))]


def bazaar_script():
    return {"replies": {
        "607": {"sequence": [ok(607)] * PURCHASES + [refused(607, "No purchases are left today.")]},
        "609": ok(609),
        "665": grain_exchange(),
        "667": ok(667),
    }}
