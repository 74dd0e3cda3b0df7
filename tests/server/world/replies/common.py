"""Helpers the areas' replies share: the script forms of the scripted
server (tests/server/game_server.py) and the world's records as the
replies write them."""

import time

from .. import facts
from ..model import EPOCH, ZONE_SEC


def reply(body, **forms):
    """A reply: its body and the server's forms that fill it when sent."""
    out = {"body": body}
    out.update({k: v for k, v in forms.items() if v})
    return out


def ok(op):
    """The plain success of a request."""
    return [reply({"op": 104, "ret": 0, "c_op": op})]


def refused(op, why):
    return [reply({"op": 104, "ret": 1, "c_op": op, "errstr": why})]


def once(op, why):
    """An act the world takes once (a vote cast, a motion made): the same
    request again is refused, for the reason given."""
    return {"sequence": [ok(op), refused(op, why)]}


def by(field, cases, default=None):
    table = {"by": field, "cases": {str(k): v for k, v in cases.items()}}
    if default is not None:
        table["default"] = default
    return table


def until(condition, before, after):
    return {"until": condition, "before": before, "after": after}


def at(seconds):
    """A time of the world as the reply files write it: seconds since 1970
    on the written clock (the server sets it from its own start)."""
    return EPOCH + seconds


def date(seconds, with_seconds=False):
    """A time of the world as a date text on the world's clock."""
    pattern = "%Y-%m-%d %H:%M:%S" if with_seconds else "%Y-%m-%d %H:%M"
    return time.strftime(pattern, time.gmtime(EPOCH + seconds + ZONE_SEC))


def paged(rows, per_page):
    """The rows cut into pages: [(page number, its rows)], at least one."""
    pages = [rows[i:i + per_page] for i in range(0, len(rows), per_page)] or [[]]
    return list(enumerate(pages, 1))


def pages_by(field, rows, per_page, make):
    """A "by" table that answers each page number with its own rows (and
    any other page, or none asked, with the first): make(page, count,
    rows) gives the page's replies."""
    pages = paged(rows, per_page)
    cases = {n: make(n, len(pages), part) for n, part in pages}
    return by(field, cases, cases[1])


def page_info(now, count):
    return {"now": now, "max": count}


def corps_name(player, none="None"):
    return player.corps.name if player.corps else none


def corps_id(player):
    return player.corps.id if player.corps else 0


def told(text):
    """A text of the world with the names it speaks of put in: {capital},
    the own nation's capital."""
    from .. import city_name
    return text.format(capital=city_name(facts.OWN.nation.capital))


def item_name(item_id):
    kind = facts.ITEM.get(item_id)
    return kind.name if kind else ""
