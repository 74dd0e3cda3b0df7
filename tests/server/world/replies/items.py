"""Items: the bag's classes and pages (ops 1302, 1304), using and dropping
(ops 1402, 1403), the shop (ops 1202, 1204, 1206), the speed-up item
chooser (op 1306) and the market (ops 656, 1510).

A stack's count is the bag's: buying it in the shop or the market adds to
it, using or dropping it takes from it (the "counts" of each page and
chooser that shows the stack), and a stack used up leaves its page."""

from .. import facts
from ..model import Piece
from .common import by, ok, page_info, paged, reply

PER_PAGE = 12
SHOP_PER_PAGE = 6


def price(kind):
    """What the shop takes for an item: its price after the rebate."""
    full, rebate = facts.PRICES[kind.id]
    return rebate or full


def goods_of(kind):
    """The shop's offers of an item kind."""
    return [g for g in facts.GOODS if g.kind is kind]


def stack_counts(path, stack):
    """The "counts" steps that keep a stack's count at path: each purchase
    of its item in the shop or the market adds, each use or drop takes."""
    steps = [{"after": {"op": 1205, "id": g.id}, "add": {path: "num"}} for g in goods_of(stack.kind)]
    steps += [{"after": {"op": 659, "id": offer}, "add": {path: count}}
              for offer, thing, count, _ in facts.MARKET + facts.MARKET_REFRESHED if thing is stack.kind]
    steps.append({"after": {"op": 1401, "id": stack.id}, "add": {path: ["args.num", -1]}})
    steps.append({"after": {"op": 1403, "id": stack.id}, "add": {path: ["num", -1]}})
    steps += [{"after": after, "add": {path: count}} for after, item, count in rewards() if item == stack.kind.id]
    return steps


def rewards():
    """(the request, the item, how many) of every act that brings items
    to the bag: a game's reward, a task's, the merit exchange's, a gift
    pack's, a letter's attachments taken."""
    from .activities import REWARDS
    from .misc import ARCHERY_REWARD, MATCHING_REWARD, TASKS
    out = [({"op": 2705}, ) + ARCHERY_REWARD, ({"op": 2605}, ) + MATCHING_REWARD]
    # A task's reward of items, claimed.
    out += [({"op": 1603, "id": tid}, item, count) for rows in TASKS.values()
            for tid, _, status, (item, count, kind) in rows if status == 2 and kind == 1]
    # A gift pack unsealed brings the items it held, for each one opened.
    out += [({"op": 1401, "id": s.id}, item, ["args.num", count]) for s in facts.BAG if s.kind.use_target in (4, 5)
            for item, count, kind in facts.GIFT_PACK if kind == 1]
    out += [({"op": 1023, "id": rid}, item, count) for rid, item, count, _, _ in REWARDS]
    for mid, _, _, _, _, _, _, attachments in facts.LETTERS:
        out += [({"op": 1711, "id": mid, "attachmentIDs": {"has": mid * 10 + k + 1}}, item, count)
                for k, (item, count) in enumerate(attachments)]
    return out


def stack_row(stack):
    return {"id": stack.id, "itemID": stack.kind.id, "isBind": int(stack.bound), "num": stack.count,
            "useTarget": stack.kind.use_target}


def piece_row(piece, use_target=0):
    row = {"id": piece.id, "itemID": piece.kind.id, "num": 1, "useTarget": use_target, "equipment": piece.record()}
    if piece.bound:
        row["isBind"] = 1
    return row


def strengthened(piece):
    """What the first strengthening of a piece changes in a record of it."""
    return {"strength": piece.strength + 1, "effectsBase": [piece.kind.effect(piece.strength + 1)]}


def taken_off():
    """(the request, the piece) of each piece a hero's acts bring back to
    the bag: taken off, or replaced by a piece of its slot."""
    out = []
    for hero_id, worn in facts.WORN.items():
        for w in worn:
            out.append(({"op": 1503, "id": w.id, "heroID": hero_id}, w))
            out += [({"op": 1501, "id": p.id, "heroID": hero_id}, w) for p in facts.BAG_PIECES if p.kind.slot == w.kind.slot]
    return out


def bag_class(tab, sub):
    """Every page of a class (and sub-class, 0 all of them) of the bag
    (op 1304)."""
    if tab == 3:
        entries = [(piece_row(p), p) for p in facts.BAG_PIECES if not sub or p.kind.slot == sub]
    elif tab == 5:
        entries = [(piece_row(p, 3), p) for p in facts.TREASURES]
    else:
        entries = [(stack_row(s), s) for s in facts.BAG if s.kind.tab == tab and (not sub or s.kind.sub == sub)]
    pages = paged(entries, PER_PAGE)
    cases = {}
    for n, part in pages:
        counts, changes = [], []
        for k, (_, thing) in enumerate(part):
            if isinstance(thing, Piece):
                changes.append({"after": {"op": 1505, "id": thing.id},
                                "set": {"items.%d.equipment.%s" % (k, key): value
                                        for key, value in strengthened(thing).items()}})
            else:
                counts += stack_counts("items.%d.num" % k, thing)
        body = {"op": 1304, "tabID": tab, "subTabID": sub,
                "pageInfo": dict(page_info(n, len(pages)), perpage=PER_PAGE, total=len(entries)),
                "items": [row for row, _ in part]}
        grows, drops = [], []
        if tab == 3:
            # A piece put on, thrown away or sold leaves the bag.
            drops = [{"after": {"op": op}, "path": "items", "key": "id", "field": "id"} for op in (1501, 1507, 1515)]
        if tab == 3 and n == len(pages):
            # A piece bought at the market, or taken off a hero, joins the
            # last page.
            grows = [{"after": {"op": 659, "id": offer}, "path": "items", "row": piece_row(thing), "atEnd": True}
                     for offer, thing, _, _ in facts.MARKET + facts.MARKET_REFRESHED
                     if isinstance(thing, Piece) and (not sub or thing.kind.slot == sub)]
            grows += [{"after": after, "path": "items", "row": piece_row(worn), "atEnd": True}
                      for after, worn in taken_off() if not sub or worn.kind.slot == sub]
        cases[n] = [reply(body, changes=changes, counts=counts, grows=grows, drops=drops,
                          leaveOut={"items": "num"} if counts else None)]
    return by("page", cases, cases[1])


def by_class(tabs, make):
    """The pages of every class and sub-class: by the request's "tab",
    then its "subTab" (0 for all the class's goods)."""
    cases = {}
    for tab, _, subs in tabs:
        classes = {sub: make(tab, sub) for sub, _ in subs}
        cases[tab] = by("subTab", classes, make(tab, 0)) if classes else make(tab, 0)
    return by("tab", cases, make(tabs[0][0], 0))


def gift_pack_use(stack):
    """Unsealing a gift pack: what it held, and the packs left."""
    contents = []
    for thing, count, kind in facts.GIFT_PACK:
        row = {"id": thing, "num": count, "type": kind}
        if kind == 2:
            row["equipment"] = {"color": 3}
        contents.append(row)
    return [reply({"op": 1402, "id": stack.id, "info": "The pack was opened.", "num": stack.count,
                   "items": contents}, counts=stack_counts("num", stack))]


def use(stack, info="The item was used."):
    return [reply({"op": 1402, "id": stack.id, "info": info, "num": stack.count}, counts=stack_counts("num", stack))]


def uses():
    """Using an item (op 1402): what it did and how many are left."""
    cases = {}
    for stack in facts.BAG:
        cases[stack.id] = gift_pack_use(stack) if stack.kind.use_target in (4, 5) else use(stack)
    cases[facts.TRIBUTE_ITEM.id] = use(facts.TRIBUTE_ITEM, "The tribute was handed in.")
    return by("id", cases, [reply({"op": 1402, "info": "The item was used.", "num": 0})])


def bag_tabs():
    return [reply({"op": 1302, "tabs": [{"id": str(t), "name": name, "subTabs": [{"id": str(s), "name": n}
                                                                                for s, n in subs]}
                                        for t, name, subs in facts.BAG_TABS]})]


def purse_counts():
    """What the market's speed-up costs in gold."""
    return [{"after": {"op": 669}, "add": {"gold": ["gold", -1]}}]


def items_script():
    return {"replies": {"1301": bag_tabs(), "1303": by_class(facts.BAG_TABS, bag_class), "1401": uses(), "1403": ok(1403)}}


# ------------------------------------------------------------------- shop

def goods_row(goods):
    full, rebate = facts.PRICES[goods.kind.id]
    row = {"id": goods.id, "itemID": goods.kind.id, "price": full, "iconTag": goods.tag, "type": 1,
           "enableGiftGold": 0}
    if rebate:
        row["rebatePrice"] = rebate
    return row


def shop_class(tab, sub):
    """Every page of a class (and sub-class) of the shop (op 1204)."""
    offers = [g for g in facts.GOODS if g.tab == tab and (not sub or g.sub == sub)]
    pages = paged(offers, SHOP_PER_PAGE)
    cases = {n: [reply({"op": 1204, "tabID": tab, "subTabID": sub,
                        "pageInfo": dict(page_info(n, len(pages)), perpage=SHOP_PER_PAGE, total=len(offers)),
                        "goods": [goods_row(g) for g in part]})]
             for n, part in pages}
    return by("page", cases, cases[1])


def chooser(kind_type):
    """The speed-up item chooser of one type (op 1306): the bag's stacks of
    the items it offers, in the bag's order, each with the speed-up class's
    goods that sells it."""
    rows, counts = [], []
    for stack in facts.BAG:
        kind = stack.kind
        if kind_type not in kind.choosers:
            continue
        offers = [g for g in goods_of(kind) if g.tab == 2] or goods_of(kind)
        counts += stack_counts("quicks.%d.num" % len(rows), stack)
        rows.append({"id": stack.id, "itemID": kind.id, "num": stack.count, "goodsID": offers[0].id if offers else 0,
                     "price": price(kind), "enableGiftGold": 0})
    return [reply({"op": 1306, "type": kind_type, "quicks": rows}, counts=counts)]


# The chooser's types: a manor's buff, its build queue, a building's and a
# recruiting's speed-up, and a hero's two.
CHOOSER_TYPES = (1, 2, 4, 5, 6, 10)


def shop_script():
    tabs = []
    for t, name, subs in facts.SHOP_TABS:
        tab = {"id": str(t), "name": name}
        if subs:
            tab["subTabs"] = [{"id": str(s), "name": n} for s, n in subs]
        tabs.append(tab)
    return {"replies": {
        "1201": [reply({"op": 1202, "tabs": tabs})],
        "1203": by_class(facts.SHOP_TABS, shop_class),
        "1205": [reply({"op": 1206, "num": 1}, fromRequest={"num": "num"})],
        "1305": by("type", {t: chooser(t) for t in CHOOSER_TYPES}, chooser(5)),
    }}


# ----------------------------------------------------------------- market

def market_row(offer, thing, count, coin):
    if isinstance(thing, Piece):
        return {"id": offer, "itemID": thing.kind.id, "isBind": 0, "num": count, "needCoin": coin,
                "equipment": thing.record()}
    return {"id": offer, "itemID": thing.id, "isBind": 0, "num": count, "needCoin": coin}


def market_list(offers):
    """The market's offers (op 656): a bought one leaves the list."""
    return [reply({"op": 656, "equips": [market_row(*o) for o in offers]},
                  drops=[{"path": "equips", "after": {"op": 659}, "key": "id", "field": "id"}])]


def strengthening(piece):
    """A piece's strengthening page (op 1510): what the next strengthening
    takes and what is held for it; once strengthened, the next."""
    materials = facts.STRENGTHENING["materials"]
    body = {"op": 1510, "canBeStrengthen": 1, "itemID": piece.kind.id, "strength": str(piece.strength),
            "materialNeed": "2", "materialNum": str(materials), "luckyNum": facts.STRENGTHENING["luck"],
            "effectsBase": piece.effects_base(), "effects": list(piece.extras), "color": piece.colour}
    after = {"strength": str(piece.strength + 1), "materialNeed": "3", "materialNum": str(materials - 2),
             "effectsBase": [piece.kind.effect(piece.strength + 1)]}
    return [reply(body, changes=[{"after": {"op": 1505, "id": piece.id}, "set": after}])]


def markets_script():
    pieces = facts.BAG_PIECES + facts.TREASURES + sum(facts.WORN.values(), [])
    pieces += [t for _, t, _, _ in facts.MARKET + facts.MARKET_REFRESHED if isinstance(t, Piece)]
    return {"replies": {
        "655": {"until": {"op": 657}, "before": market_list(facts.MARKET), "after": market_list(facts.MARKET_REFRESHED)},
        "657": ok(657),
        "659": ok(659),
        "669": ok(669),
        "1505": ok(1505),
        "1509": by("id", {p.id: strengthening(p) for p in pieces},
                   [reply({"op": 104, "ret": 1, "c_op": 1509, "errstr": "That piece is gone."})]),
    }}
