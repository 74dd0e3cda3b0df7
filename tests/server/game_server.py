#!/usr/bin/env python3
"""Scripted game server and HTTP service for the client's tests and demo run.

Speaks the game protocol (client frames in, server stream units out, the
packet cipher with the connection keys and the ping key roll) and serves the
passport and server-list requests. Written from the protocol description
alone, with the standard library only, so that a fault in the client's own
code cannot hide behind a shared implementation.

Start: game_server.py [--settings INI]... [--script FILE]... [--game-port N]
                      [--http-port N] [--lifetime S] [--control stdin|none] [--quiet]
Port 0 (the default) picks a free port. The first line written to stdout is
{"event": "ready", "game_port": N, "http_port": M}; every frame and HTTP
request received follows as one JSON line, so a test can assert on them.
No password is ever written: in the passport form and in the login's account
it reads "***", and the event's "userpass_crc32" carries its CRC-32 instead.

Control lines on stdin (JSON, one per line) steer a running server:
  {"cmd": "send", "body": {...}, "mode": "plain"}   push a message
  {"cmd": "raw", "hex": "0003..."}                  push raw bytes
  {"cmd": "close"}                                  drop the connection
  {"cmd": "pong", "answer": false}                  stop answering pings
  {"cmd": "reply", "op": N, "replies": [...]}       script replies to op N
  {"cmd": "http", "path": "...", "reply": {...}}    script an HTTP reply
      ({"sequence": [{...}, ...]}: the n-th request of the path gets the
      n-th, the last every later one; null: the service's own again)
  {"cmd": "release", "path": "..."}                 answer the held requests
      of the path (an HTTP reply with "hold": true waits for this, then
      sends its "body", or without one the service's own answer)
  {"cmd": "clock", "advance": S}                  step the server's clock on S s
  {"cmd": "quit"}
The server stops by itself when stdin closes (with --control stdin) or when
its lifetime runs out.

The demo run of the client uses fixed ports and runs until stopped:
  game_server.py --script tests/server/demo.json --http-port 18480 \
                 --lifetime 0 --control none
(18480 is the port of the default passport and server-list addresses; the
server list then names the game port.)

Several scripts are merged in order: their "replies" and "http" tables op by
op and path by path (a later script's entry replaces an earlier one, except
that two "by" tables of one op on the same field are joined case by case, a
later case and a later default replacing an earlier one), other members
whole. An op's replies are a list sent for every request, or
{"sequence": [[...], [...], ...]}: the n-th request of that op gets the n-th
list and the last list answers every later one (a player without a role
until the role is made, for one), or {"by": "field", "cases": {"value":
..., ...}, "default": ...}: chosen by that field of the request's JSON body
(a number or other non-text value written as JSON, 3 as "3"; a field the
request lacks as "null"), or {"until": {"op": N, "field": value, ...},
"before": ..., "after": ...}: the "before" replies until the server has
received a request of op N whose JSON body holds each field given (a
list field holding a value for {"has": value}, a value of a list for {"in":
[...]}, the field of the request
being answered for {"asked": "field"}, here and in the "after" of every
form below), the
"after" replies from then on (a building upgraded, whichever screen asks
about it next), back to "before" after a request answering its "unless"
(a barracks busy from a recruit until its queue is finished); each case,
step and state is again a list, a sequence, a
"by" table or an "until" table. The replies are chosen before the request
is noted, and a request the server refuses (an op 104 with a "ret" other
than 0 among its replies) is not noted at all: it changed nothing, so
neither the "until" tables nor any form below remember it; the forms of
the replies to a request taken count it.

Message modes: "plain" (one unit, not compressed), "compress" (one unit,
flag 0x01), "fragment" (compressed, cut into units of "chunk" bytes flagged
0x02 ... 0x04), "split" and "split-fragment" (like "compress" and
"fragment", but the bytes are written in small pieces, cut even inside a
length field, with pauses so the client sees separate reads). A reply may also be {"raw": "hex"}, written
as it stands. A reply with "cities": N gets a "citys" list of N generated
cities (ids 1..N, spread over the world map) added to its body, so a script
can answer the world data request without listing hundreds of cities. Each
belongs to nation 1 + (id - 1) % 4, flies that nation's flag, is of type
1 + (id - 1) % 3 and is at peace; "citiesAtWar": [ids] sets those cities
burning ("status" 1) with nation 2 among the attackers, "citiesOfNoNation":
[ids] gives those "nationID" 0 and no flag, "cityTypes": {"id": type}
gives those cities another type, "cityNames": {"id": "name"} another
name than "City <id>", "cityNations": {"id": nation} another nation and
flag, and "cityAttackers": {"id": [nations]} other besiegers than nation 2,
so a script can show every kind of city the world map draws and name the
cities its other replies speak of as they speak of them.
The passport service grants any account with any password, except the
accounts of the script's "accounts" table ({"name": "password"}): a wrong
password for one of those is refused with a reply that carries no passport.
A reply with "fromFields": {"key": N, ...} gets each key set to the N-th
field of the request as text, and "intFromFields" the same as a number, so
a script can echo a chat frame (op 10: type, message, target name) as the
chat message it makes (op 11).
A reply with "delay_ms": N is held back N milliseconds of real time before
it is sent, and with it everything after it on that connection (the
connection reads no request meanwhile), so that a client's wait can run out
before the answer comes.
The script's "after" table (merged op by op like "replies") holds messages
pushed once per connection, after the replies to the first request of that
op: chat lines and announcements once the game screen has asked for
something.
A reply with "fromStart": {"tiles.2.upgrade.etime": S, ...} gets each named
value (a dotted path of keys and list indices) set to the world's start
(the server's clock when it started) plus S seconds: one fixed time in
every reply that tells it, so a countdown counts down on the server's clock
and a letter shows one time in its list and in its reader. Seconds written
as a text stay a text; a value written as a date ("2026-12-15 04:00",
seconds optional) becomes that time as a date of the same shape on the
world's clock (the zone of the world data's "zoneSec").
A reply with "fromNow": {"now": S, ...} gets each named value set to the
server's clock plus S seconds when it is sent (the world's "now"), in the
same shapes; a time gone by (S below 0) is counted from when the server
first told that written time with that S.
A reply with "fromRequest": {"key": "field", ...} gets each key (a dotted
path) set to that field of the request's JSON body (a dotted path too,
"params.0"; left out when the request lacks it), so a result can state
the figures the request reported, and "cityFromWorld": "key" gets the
"kind" and "type" of the world's city whose id the body's key holds (as
the world data request's "cities" makes them), so one reply can answer for
any city the player taps.
A reply with "changes": [{"after": {"op": N, "field": value, ...}, "set":
{"tiles.5.status": 1, ...}, "add": {...}, "fromRequest": {...}, "fromNow":
{...}, "where": {...}}, ...] gets each change whose request (as for
"until") has come, once for every such request in the order the requests
came (a building upgraded, its upgrade cancelled, upgraded again): when
each value "where" names holds what it gives there (the values as the
changes before left them), its values set at their dotted paths, its "add"
amounts added (as a "counts" step's), its "fromRequest" keys set from that
request's fields (as a reply's own), its "fromNow" times counted from when
that request came (a number of seconds, or a field of the request times a
number, ["num", 30]), so one
page (a manor's plots) shows each building the player has upgraded or
placed, and the upgrade it started ends at one time however often it is
told.
A reply with "sums": {"score": [["params.0", 3], ["params.1", 1]], ...} gets
each key set to the sum of those fields of the request, each times its
factor (a score counted from the rounds a game reported).
A reply with "fromMade": {"after": {...}, "ids": {"field": "id", "from": N},
"set": {...}, "fromRequest": {...}, "times": {...}} answers for a thing a
"grows" list made: the request's field names the thing by its id (N for
the first one the requests answering "after" made, N + 1 for the next),
and the body gets the values "set" gives, its keys from that request and
its times from when it came (a sent letter read back); a list of them
answers with the first whose ids name a thing made (letters and corps
letters, each numbered on their own).
A reply with "counts": [{"after": {"op": N, ...}, "add": {"path": A, ...},
"take": ["path", ...], "set": {"path": V, ...}, "then": {...}}, ...] keeps
figures the player's requests change: for every request so far that
answers an "after" (in the order they came), each "set" value becomes V,
each "add" value gets A added (a number, a field of that request as
"num", a field times a number as ["num", -25], or the amount a field's
value chooses as {"by": "type", "cases": {"1": 30, ...}} (each case again
an amount), or the sum of a
field over the rows of a list field that hold the values given as {"sum":
"rows", "of": "crop", "where": {"troopID": 12}, "times": -1}), and the first "take"
value that is above 0 loses 1 (free plays spent before bought ones). A
purchase so adds to a bag's stack, a use takes from it, and finishing a
queue at once sets its count back to 0 before the works started after it
count again. A step with "then" counts a request only once a later
request answering "then" has come (soldiers a recruit brings join the
manor when its queue is finished), and one with "once" counts the first
request that answers it and no other.
A reply with "formats": {"manors.0.queue.0": ["%d/%d", "manors.0.building",
"manors.0.buildQueueMax"], ...} gets each text made of the format and the
values at the paths given, after the "counts" (a queue's "1/5" that grows
with every upgrade the player starts).
A reply with "grows": [{"after": {...}, "path": "mails", "row": {...},
"fromRequest": {"key": "field" or ["listField", ";"]}, "ids": {"key": "id",
"from": N}, "times": {"key": S}, "atEnd": false}, ...] gets the list at
"path" one row longer for every request so far that answers "after": the
row as written, its keys set from that request's fields (a list field
joined by the separator given), its id counted on from N, its times S
seconds after that request came; newest first unless "atEnd" (a sent
mail in the sent list, a new stack in the bag). With "value": "field" the
row is that field of the request itself (a city marked a favourite).
A reply with "drops": [{"after": {...}, "path": "heroes", "key": "id",
"field": "id"}, ...] loses the rows of the list at "path" that a request
answering "after" named: the row's "key" holds that request's "field" (or
one of its items, when it holds a list): a hired hero leaves the tavern, a
deleted letter its list. Without a "key" the row itself is the value named
(a city no longer a favourite); with "value" the rows whose "key" holds it
go (the own corps disbanded), with "all" every row (every applicant taken
in).
A reply with "leaveOut": {"items": "num", ...} loses the rows of each named
list whose count under the key given is 0 or less (a used-up stack).
A reply with "perSecond": {"coin": R, ...} gets R added to each named value
for every whole second since the server first sent a reply of that op with
that value, so an amount the client counts up (the silver) is as far along
when the server is asked again.
The script's "echo" table ({"op": {"field": "text"}}, merged op by op) has
the server take a request of that op at its word: from then on the text of
that field of its JSON body stands in every reply, each time the script
writes the text given (the name typed for the new role where the script
writes its stand-in name). A number given for a field ({"icon": 10})
stands for the number the request sends in that field wherever a reply
holds that number under a key of the field's name (or one ending in it,
"masterIcon" for "icon") in an object that also holds one of the echo's
stand-in texts (the portrait and the sex chosen for the new role in its
own records, not another's of the same number).
The forms are applied in this order: "fromRequest", "sums", "fromMade", the
world's cities, the times, "changes", "counts", "formats", "grows", "drops",
"leaveOut", "perSecond", "echo" (the paths of all but the last name the rows
of a list as the script writes them).
"""

import argparse
import json
import os
import socket
import socketserver
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

# ---------------------------------------------------------------- settings


def read_settings(paths):
    """[net] values of the client's settings files, later files overriding
    earlier ones key by key (the program's own rule)."""
    values = {}
    for path in paths:
        section = ""
        with open(path, encoding="latin-1") as f:
            for raw in f:
                line = raw.strip()
                if not line or line.startswith((";", "#", "//", "/*")):
                    continue
                if line.startswith("["):
                    end = line.find("]")
                    if end > 0:
                        section = line[1:end].strip()
                    continue
                if section == "net" and "=" in line:
                    key, value = line.split("=", 1)
                    values[key.strip()] = value.strip()
    return values


def as_int(text):
    return int(text.strip(), 0) & 0xFFFFFFFF


# ------------------------------------------------------------------ cipher


class Cipher:
    """The packet cipher, byte by byte as the protocol states it."""

    def __init__(self, table_text):
        table = table_text.encode("latin-1")[:17]
        self.table = list(table) + [0] * (17 - len(table))

    def key_bytes(self, key):
        return [(((key >> (8 * j)) & 0xFF) + self.table[j]) & 0xFF for j in range(4)]

    def encrypt(self, data, key):
        b = bytearray(data)
        k = self.key_bytes(key)
        for i in range(len(b)):
            b[i] = (b[i] + self.table[i % 17]) & 0xFF
            if i % 2 == 1:
                b[i - 1] ^= b[i]
                b[i] ^= k[(i // 2) % 4]
        return bytes(b)

    def decrypt(self, data, key):
        b = bytearray(data)
        k = self.key_bytes(key)
        last = len(b) - 1
        for i in range(len(b)):
            if i % 2 == 1:
                b[i] ^= k[(i // 2) % 4]
                b[i - 1] ^= b[i]
                b[i] = (b[i] - self.table[i % 17]) & 0xFF
                b[i - 1] = (b[i - 1] - self.table[(i - 1) % 17]) & 0xFF
            elif i == last:
                b[i] = (b[i] - self.table[i % 17]) & 0xFF
        return bytes(b)


# ------------------------------------------------------------------ output

_out_lock = threading.Lock()
_quiet = False  # --quiet: the ready line alone


PASSWORD_MASK = "***"


def password_mark(password):
    """What the output shows of a password: never the password itself, but
    its CRC-32 (of the UTF-8 text), so a test can still tell that the client
    sent the one it was given."""
    return zlib.crc32(str(password).encode("utf-8")) & 0xFFFFFFFF


def masked_form(raw, form):
    """The passport form's raw text and fields with the password masked."""
    if "userpass" not in form:
        return raw, form, None
    fields = urllib.parse.parse_qsl(raw, keep_blank_values=True)
    shown = "&".join(k + "=" + (PASSWORD_MASK if k == "userpass" else urllib.parse.quote(v, safe=""))
                     for k, v in fields)
    return shown, dict(form, userpass=PASSWORD_MASK), password_mark(form["userpass"])


def masked_account(account):
    """The login text's account with its password masked."""
    if not isinstance(account, dict) or "userpass" not in account:
        return account, None
    return dict(account, userpass=PASSWORD_MASK), password_mark(account["userpass"])


def masked_fields(op, texts):
    """A frame's fields as the output shows them: the login's account text
    (its fifth field) with the password masked."""
    if op != 5 or len(texts) != 5:
        return texts
    try:
        account = json.loads(texts[4])
    except ValueError:
        return texts
    shown, mark = masked_account(account)
    if mark is None:
        return texts
    return texts[:4] + [json.dumps(shown, ensure_ascii=False)]


def emit(event):
    if _quiet and event.get("event") != "ready":
        return
    line = json.dumps(event, ensure_ascii=True)
    with _out_lock:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


# ------------------------------------------------------------- game server


def set_path(body, path, value):
    """Sets the value at a dotted path of keys and list indices; a path
    that names nothing there is left alone."""
    *parents, last = path.split(".")
    node = body
    try:
        for key in parents:
            node = node[int(key)] if isinstance(node, list) else node[key]
        if isinstance(node, list):
            node[int(last)] = value
        else:
            node[last] = value
    except (KeyError, IndexError, ValueError, TypeError):
        pass


def get_path(body, path):
    """The value at a dotted path of keys and list indices, or None."""
    node = body
    try:
        for key in path.split("."):
            node = node[int(key)] if isinstance(node, list) else node[key]
    except (KeyError, IndexError, ValueError, TypeError):
        return None
    return node


def add_to_path(body, path, amount):
    """Adds amount to the number at a dotted path (a number written as a
    text of digits stays a text); anything else there is left alone."""
    *parents, last = path.split(".")
    node = body
    try:
        for key in parents:
            node = node[int(key)] if isinstance(node, list) else node[key]
        key = int(last) if isinstance(node, list) else last
        if isinstance(node[key], str) and node[key].strip().lstrip("-").isdigit():
            node[key] = str(int(node[key]) + int(amount))
        elif isinstance(node[key], (int, float)) and not isinstance(node[key], bool):
            node[key] += amount
    except (KeyError, IndexError, ValueError, TypeError):
        pass


MISSING = object()


def request_value(request, field):
    """A field of the request's JSON body by a dotted path ("params.0"),
    or MISSING; a [field, separator] pair joins the texts of a list field
    ("Bram;Cole")."""
    if isinstance(field, list) and len(field) == 2:
        items = request_value(request, field[0])
        if not isinstance(items, list):
            return MISSING
        return str(field[1]).join(str(item) for item in items)
    node = request
    try:
        for key in str(field).split("."):
            node = node[int(key)] if isinstance(node, list) else node[key]
    except (KeyError, IndexError, ValueError, TypeError):
        return MISSING
    return node


def matches(condition, op, request):
    """Whether a request of op answers a condition {"op": N, field: value}
    (fields by dotted paths; {"has": value} for a list field that holds
    the value)."""
    want = dict(condition)
    if want.pop("op", None) != op:
        return False
    return all(holds(request_value(request, k), v) for k, v in want.items())


def asked_of(condition, request):
    """An "until" condition with each {"asked": "field"} value the field of
    the request being answered (a manor founded in the city asked about)."""
    return {k: request_value(request, v["asked"]) if isinstance(v, dict) and "asked" in v else v
            for k, v in condition.items()}


def holds(value, wanted):
    if isinstance(wanted, dict) and "has" in wanted:
        return isinstance(value, list) and wanted["has"] in value
    if isinstance(wanted, dict) and "in" in wanted:
        return value in wanted["in"]
    return value == wanted


def amount_of(value, request):
    """An amount a "counts" step adds: a number as it stands, a field of
    the request ("num"), a field times a factor (["num", -25]), or the
    amount a field's value chooses ({"by": "houseType", "cases": {"2":
    -120, ...}}, 0 for a value not there)."""
    if is_number(value):
        return value
    if isinstance(value, dict) and "sum" in value:
        rows = request_value(request, value["sum"])
        where = value.get("where", {})
        total = sum(r.get(value.get("of"), 0) for r in rows if isinstance(r, dict) and is_number(r.get(value.get("of")))
                    and all(r.get(k) == v for k, v in where.items())) if isinstance(rows, list) else 0
        return total * value.get("times", 1)
    if isinstance(value, dict):
        got = request_value(request, value.get("by", ""))
        key = json.dumps(got) if not isinstance(got, str) else got
        return amount_of(value.get("cases", {}).get(key, 0), request)
    factor = 1
    if isinstance(value, list) and len(value) == 2 and is_number(value[1]):
        value, factor = value
    got = request_value(request, value)
    return got * factor if is_number(got) else 0


def counted(body, count, request):
    """One "counts" step for one request: its values set, its amounts
    added, and one taken from the first of its "take" values that has any
    left."""
    for path, value in count.get("set", {}).items():
        set_path(body, path, copied(value))
    for path, value in count.get("add", {}).items():
        add_to_path(body, path, amount_of(value, request))
    for path in count.get("take", []):
        held = get_path(body, path)
        if is_number(held) and held > 0:
            add_to_path(body, path, -1)
            break


def dropped(body, drop, seen):
    """A "drops" list without the rows the requests answering its "after"
    named: a row whose "key" holds the request's "field" (or one of its
    items, when the field holds a list)."""
    rows = get_path(body, drop.get("path", ""))
    if not isinstance(rows, list):
        return
    if "all" in drop or "value" in drop:
        if any(matches(drop.get("after", {}), op, asked) for op, asked, _ in seen):
            rows[:] = [] if "all" in drop else [r for r in rows if not (isinstance(r, dict) and
                                                                        r.get(drop.get("key", "id")) == drop["value"])]
        return
    named = set()
    for op, asked, _ in seen:
        if matches(drop.get("after", {}), op, asked):
            value = request_value(asked, drop.get("field", "id"))
            for item in value if isinstance(value, list) else [value]:
                named.add(json.dumps(item))
    if "key" not in drop and "field" in drop:
        rows[:] = [r for r in rows if json.dumps(r) not in named]
        return
    rows[:] = [r for r in rows if not (isinstance(r, dict) and json.dumps(r.get(drop.get("key", "id"))) in named)]


def copied(node):
    return json.loads(json.dumps(node))


def replace_text(node, old, new):
    """node with every text that holds old holding new in its place."""
    if isinstance(node, str):
        return node.replace(old, new)
    if isinstance(node, list):
        return [replace_text(item, old, new) for item in node]
    if isinstance(node, dict):
        return {key: replace_text(value, old, new) for key, value in node.items()}
    return node


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def keyed_as(name, key):
    """Whether a reply's key holds the figure a request's key names: the
    same key, or one that ends in it ("masterIcon" holds an "icon")."""
    return name == key or name.endswith(key[:1].upper() + key[1:])


def replace_keyed(node, key, old, new, names):
    """node with every number old held under key (or a key ending in it)
    holding new in its place, in the objects that also hold one of the
    texts names (the record of the one the echo stands for, not another's
    of the same number)."""
    if isinstance(node, list):
        return [replace_keyed(item, key, old, new, names) for item in node]
    if isinstance(node, dict):
        named = any(isinstance(v, str) and any(n and n in v for n in names) for v in node.values())
        return {k: new if named and keyed_as(k, key) and is_number(v) and v == old
                else replace_keyed(v, key, old, new, names) for k, v in node.items()}
    return node


def world_cities(count, at_war=(), no_nation=(), types=None, names=None, nations=None, attackers=None):
    """count cities spread over the land of the world map (5392 x 4992
    pixels, the sea round its rim left empty): a grid of 16 columns filled
    row by row, every other row shifted by half a column and each city
    moved off its grid point by a jitter of its own id, so neighbouring ids
    stay neighbours and no two city pictures (160 x 120) overlap. The ids of
    at_war burn under attack, those of no_nation belong to none, types maps
    ids (as text) to other city types, names to names of their own, nations
    to the nation that holds them and attackers to the nations besieging
    them."""
    columns = 16
    rows = max(1, (count + columns - 1) // columns)
    left, top, width, height = 300, 280, 4800, 4420
    cell_w, cell_h = width // columns, height // rows
    cities = []
    for i in range(count):
        column, row = i % columns, i // columns
        mixed = ((i + 1) * 2654435761) & 0xFFFFFFFF
        jitter_x = mixed % 141 - 70
        jitter_y = (mixed >> 12) % 91 - 45
        shift = cell_w // 2 if row % 2 else 0
        x = left + column * cell_w + cell_w // 2 + shift + jitter_x
        y = top + row * cell_h + cell_h // 2 + jitter_y
        kind_of_city = int((types or {}).get(str(i + 1), 1 + i % 3))
        name = (names or {}).get(str(i + 1), "City %d" % (i + 1))
        cities.append({"id": i + 1, "name": name, "type": kind_of_city,
                       "flag": 1 + i % 4, "kind": 1 + i % 2, "nationID": 1 + i % 4,
                       "x": min(x, 5392), "y": min(y, 4992), "status": 0, "attackers": []})
    for city in cities:
        held_by = (nations or {}).get(str(city["id"]))
        if held_by is not None:
            city["nationID"] = city["flag"] = int(held_by)
        if city["id"] in at_war:
            city["status"] = 1
            city["attackers"] = [int(n) for n in (attackers or {}).get(str(city["id"]), [2])]
        if city["id"] in no_nation:
            city["nationID"] = 0
            city["flag"] = 0
    return cities


def world_of(reply):
    """The cities a world data reply with "cities" makes."""
    return world_cities(int(reply["cities"]), set(reply.get("citiesAtWar", [])),
                        set(reply.get("citiesOfNoNation", [])), reply.get("cityTypes"), reply.get("cityNames"),
                        reply.get("cityNations"), reply.get("cityAttackers"))


class Connection:
    """One client connection with its own copy of the keys."""

    def __init__(self, server, sock, number):
        self.server = server
        self.sock = sock
        self.number = number
        self.pushed = set()  # ops whose "after" messages went out
        self.send_lock = threading.Lock()
        self.c_key = server.client_start_key
        self.c_key0 = self.c_key
        self.s_key = server.server_start_key
        self.closed = False

    # -- writing

    def write(self, data, pieces=None):
        with self.send_lock:
            if self.closed:
                return
            try:
                if not pieces:
                    self.sock.sendall(data)
                    return
                start = 0
                for cut in pieces + [len(data)]:
                    cut = min(cut, len(data))
                    if cut > start:
                        self.sock.sendall(data[start:cut])
                        time.sleep(0.03)
                    start = max(start, cut)
            except OSError:
                self.closed = True

    def units_for(self, body, mode, chunk):
        text = json.dumps(body, ensure_ascii=False).encode("utf-8")
        if mode == "plain":
            return [bytes([0x00]) + self.server.cipher.encrypt(text, self.s_key)]
        payload = self.server.cipher.encrypt(zlib.compress(text), self.s_key)
        if mode in ("compress", "split"):
            return [bytes([0x01]) + payload]
        # Fragments: the whole payload is enciphered first, then cut.
        pieces = [payload[i:i + chunk] for i in range(0, len(payload), chunk)] or [b""]
        if len(pieces) == 1:
            pieces.append(b"")
        units = [bytes([0x02]) + pieces[0]]
        units += [bytes([0x02]) + p for p in pieces[1:-1]]
        units.append(bytes([0x04]) + pieces[-1])
        return units

    def send_message(self, body, mode="plain", chunk=1000):
        if mode == "split-fragment":
            units = self.units_for(body, "fragment", chunk)
        else:
            units = self.units_for(body, mode, chunk)
        data = b"".join(len(u).to_bytes(2, "big") + u for u in units)
        pieces = None
        if mode.startswith("split"):
            # Cut inside the first length field, inside the flags and
            # payload, and across unit boundaries.
            pieces = [1, 2, 3, 7] + list(range(16, len(data), max(1, len(data) // 5)))
        self.write(data, pieces)

    def send_reply(self, reply, request=None):
        if "delay_ms" in reply:
            time.sleep(max(0, int(reply["delay_ms"])) / 1000.0)
        if "raw" in reply:
            self.write(bytes.fromhex(reply["raw"]))
            return
        body = self.server.body_of(reply, request)
        self.send_message(body, reply.get("mode", "plain"), int(reply.get("chunk", 1000)))

    # -- reading

    def read_exact(self, n):
        data = b""
        while len(data) < n:
            part = self.sock.recv(n - len(data))
            if not part:
                return None
            data += part
        return data

    @staticmethod
    def fields_of(body):
        fields = []
        pos = 0
        while pos < len(body):
            if pos + 2 > len(body):
                return None
            n = int.from_bytes(body[pos:pos + 2], "big")
            pos += 2
            if pos + n > len(body):
                return None
            fields.append(body[pos:pos + n])
            pos += n
        return fields

    def run(self):
        emit({"event": "connect", "conn": self.number})
        try:
            while True:
                head = self.read_exact(2)
                if head is None:
                    break
                length = int.from_bytes(head, "big")
                rest = self.read_exact(length)
                if rest is None or length < 2:
                    break
                op = int.from_bytes(rest[:2], "big")
                body = self.server.cipher.decrypt(rest[2:], self.c_key)
                fields = self.fields_of(body)
                texts = None
                if fields is not None:
                    try:
                        texts = [f.decode("utf-8") for f in fields]
                    except UnicodeDecodeError:
                        texts = None
                if texts is None:
                    emit({"event": "bad_frame", "conn": self.number, "op": op,
                          "length": length})
                    continue
                emit({"event": "frame", "conn": self.number, "op": op,
                      "fields": masked_fields(op, texts), "key": self.c_key})
                self.handle(op, texts)
        except OSError:
            pass
        finally:
            self.close()
            emit({"event": "disconnect", "conn": self.number})

    def handle(self, op, texts):
        if op == 1:
            try:
                n = int(texts[0])
            except (IndexError, ValueError):
                emit({"event": "bad_ping", "conn": self.number})
                return
            self.c_key = (self.c_key0 + n) & 0xFFFFFFFF
            if self.server.answer_pings:
                self.send_message({"op": 2})
            return
        replies = self.server.replies_for(op, request_body(texts))
        if not refuses(replies):
            self.server.note_request(op, request_body(texts))
            self.server.take_echo(op, request_body(texts))
        if op == 5:
            self.login(texts, replies)
            return
        if replies is None:
            replies = [{"body": {"op": 104, "ret": 0, "c_op": op}}]
        for reply in replies:
            self.send_reply(with_fields(reply, texts), request_body(texts))
        if op in self.server.after and op not in self.pushed:
            self.pushed.add(op)
            for reply in self.server.after[op]:
                self.send_reply(reply)

    def login(self, texts, replies):
        ok = len(texts) == 5
        account = {}
        if ok:
            try:
                account = json.loads(texts[4])
            except ValueError:
                ok = False
        shown, mark = masked_account(account if isinstance(account, dict) else None)
        event = {"event": "login", "conn": self.number, "ok": ok,
                 "platform": texts[0] if texts else None,
                 "passport": texts[1] if len(texts) > 1 else None,
                 "account": shown}
        if mark is not None:
            event["userpass_crc32"] = mark
        emit(event)
        reply = {"body": {"op": 6, "ret": 0, "crykey": self.server.next_server_key,
                          "crykeyc": self.server.next_client_key}}
        if replies:
            reply = replies[0]
        self.send_reply(reply)
        body = reply.get("body", {})
        if body.get("ret", 0) == 0:
            if "crykey" in body:
                self.s_key = int(body["crykey"]) & 0xFFFFFFFF
            if "crykeyc" in body:
                self.c_key = self.c_key0 = int(body["crykeyc"]) & 0xFFFFFFFF
        for extra in (replies or [])[1:]:
            self.send_reply(extra)

    def close(self):
        with self.send_lock:
            if not self.closed:
                self.closed = True
                try:
                    self.sock.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                self.sock.close()


def refuses(replies):
    """Whether a request's replies refuse it (an op 104 with a "ret" other
    than 0): a request refused changed nothing."""
    return any(isinstance(r, dict) and isinstance(r.get("body"), dict) and r["body"].get("op") == 104
               and r["body"].get("ret", 0) != 0 for r in replies or [])


def with_fields(reply, texts):
    """The reply with its "fromFields" and "intFromFields" filled from the
    request's fields (a field that is missing, or no number, is left out)."""
    if "fromFields" not in reply and "intFromFields" not in reply:
        return reply
    body = dict(reply.get("body", {}))
    for key, index in reply.get("fromFields", {}).items():
        if 0 <= int(index) < len(texts):
            body[key] = texts[int(index)]
    for key, index in reply.get("intFromFields", {}).items():
        try:
            body[key] = int(texts[int(index)])
        except (IndexError, ValueError):
            pass
    out = dict(reply)
    out["body"] = body
    return out


def by_case(entry, request):
    """The case of a "by" table a request's JSON body chooses: its key (""
    for the default) and its replies."""
    value = request.get(entry["by"])
    key = json.dumps(value) if not isinstance(value, str) else value
    cases = entry.get("cases", {})
    return (key, cases[key]) if key in cases else ("", entry.get("default"))


def request_body(texts):
    """The request's JSON object (its last field), or None."""
    if not texts:
        return None
    try:
        body = json.loads(texts[-1])
    except ValueError:
        return None
    return body if isinstance(body, dict) else None


class GameServer:
    def __init__(self, settings, script, port):
        self.cipher = Cipher(settings.get("CryptKey", ""))
        self.client_start_key = as_int(settings.get("ClientStartKey", "0"))
        self.server_start_key = as_int(settings.get("ServerStartKey", "0"))
        self.next_server_key = int(script.get("server_key", 0x5EED1234))
        self.next_client_key = int(script.get("client_key", 0x0C0FFEE5))
        self.answer_pings = bool(script.get("answer_pings", True))
        self.replies = {int(k): v for k, v in script.get("replies", {}).items()}
        self.after = {int(k): v for k, v in script.get("after", {}).items()}
        self.asked = {}  # requests so far of each op with a sequence
        self.echo = {int(k): v for k, v in script.get("echo", {}).items()}
        self.echoes = {}  # text the script writes -> text the client sent
        self.keyed_echoes = {}  # (key, number the script writes) -> number the client sent
        self.started = {}  # (op, path) -> when a "perSecond" value was first sent
        self.told = {}  # (written time, seconds) -> the clock when a time gone by was first told
        self.clock_step = 0  # seconds the "clock" commands stepped the clock on
        self.seen = []  # (op, JSON body, clock) of every request: "until" tables and what replies keep
        self.start = time.time()  # the world's start, which the "fromStart" times count from
        self.world = None  # id -> city of the world data, made when first asked
        self.lock = threading.Lock()
        self.current = None
        self.count = 0
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", port))
        self.listener.listen(8)
        self.port = self.listener.getsockname()[1]

    def zone_sec(self):
        """The world's time zone: the world data's "zoneSec"."""
        entry = self.replies.get(301)
        for reply in entry if isinstance(entry, list) else []:
            if isinstance(reply, dict) and isinstance(reply.get("body"), dict):
                try:
                    return int(reply["body"].get("zoneSec", 0))
                except (TypeError, ValueError):
                    return 0
        return 0

    def world_city(self, city_id):
        """The world's city of that id as the script's world data request
        makes it, or None."""
        with self.lock:
            if self.world is None:
                self.world = {}
                entry = self.replies.get(301)
                for reply in entry if isinstance(entry, list) else []:
                    if isinstance(reply, dict) and "cities" in reply:
                        self.world = {c["id"]: c for c in world_of(reply)}
            try:
                return self.world.get(int(city_id))
            except (TypeError, ValueError):
                return None

    def note_request(self, op, request):
        """Notes a request the server took: the replies sent from now on
        remember it."""
        now = self.now()
        with self.lock:
            self.seen.append((op, request if isinstance(request, dict) else {}, now))

    def requests(self):
        """(op, JSON body, clock) of every request so far, in order."""
        with self.lock:
            return list(self.seen)

    def has_seen(self, condition, unless=None):
        """Whether a request matching condition ({"op": N, field: value})
        has come, and none matching unless after it (called with the lock
        held)."""
        state = False
        for op, body, _ in self.seen:
            if matches(condition, op, body):
                state = True
            elif unless and matches(unless, op, body):
                state = False
        return state

    # -- a reply's body as it is sent

    def body_of(self, reply, request=None):
        """The body a reply sends now: its written body with the values its
        forms fill in from the request, the world and the requests so far."""
        body = copied(reply.get("body", {}))
        request = request if isinstance(request, dict) else {}
        for key, field in reply.get("fromRequest", {}).items():
            value = request_value(request, field)
            if value is not MISSING:
                set_path(body, key, value)
        for key, terms in reply.get("sums", {}).items():
            set_path(body, key, sum(amount_of([field, factor], request) for field, factor in terms))
        makers = reply.get("fromMade", [])
        for made in makers if isinstance(makers, list) else [makers]:
            if self.made(body, made, request):
                break
        if "cityFromWorld" in reply:
            city = self.world_city(body.get(reply["cityFromWorld"]))
            if city:
                body["kind"], body["type"] = city["kind"], city["type"]
        if "cities" in reply:
            body["citys"] = world_of(reply)
        # The times the script writes are told before the changes: a change
        # counts its own from the request that made it.
        for path, seconds in reply.get("fromStart", {}).items():
            set_path(body, path, self.timed(get_path(body, path), self.start + int(seconds)))
        for path, seconds in reply.get("fromNow", {}).items():
            shape = get_path(body, path)
            if int(seconds) < 0:
                # A time gone by is an event (a letter sent, a ranking drawn
                # up): it happened once, so every reply that tells it tells
                # the time it was first told from.
                when = int(self.first_told(json.dumps(shape), int(seconds))) + int(seconds)
            else:
                when = int(self.now()) + int(seconds)
            set_path(body, path, self.timed(shape, when))
        seen = self.requests() if any(k in reply for k in ("changes", "counts", "grows", "drops")) else []
        # A step may wait for a request that names what this one asks about.
        steps = {form: [dict(step, after=asked_of(step.get("after", {}), request),
                             **({"then": asked_of(step["then"], request)} if "then" in step else {}))
                        for step in reply.get(form, [])] for form in ("changes", "counts", "grows", "drops")}
        for op, asked, when in seen:
            for change in steps["changes"]:
                if matches(change["after"], op, asked):
                    self.changed(body, change, asked, when)
        done = set()
        for n, (op, asked, _) in enumerate(seen):
            for k, count in enumerate(steps["counts"]):
                if not matches(count["after"], op, asked) or k in done:
                    continue
                if "then" in count and not any(matches(count["then"], *later[:2]) for later in seen[n + 1:]):
                    continue
                if count.get("once"):
                    done.add(k)
                counted(body, count, asked)
        for path, made in reply.get("formats", {}).items():
            try:
                set_path(body, path, made[0] % tuple(get_path(body, p) for p in made[1:]))
            except (TypeError, ValueError, IndexError):
                pass
        # The lists change their rows last: the paths above name the rows
        # as written.
        for grow in steps["grows"]:
            self.grow(body, grow, seen)
        for drop in steps["drops"]:
            dropped(body, drop, seen)
        for path, key in reply.get("leaveOut", {}).items():
            rows = get_path(body, path)
            if isinstance(rows, list):
                rows[:] = [r for r in rows if not (isinstance(r, dict) and is_number(r.get(key)) and r[key] <= 0)]
        for path, rate in reply.get("perSecond", {}).items():
            start = self.first_sent(body.get("op"), path)
            add_to_path(body, path, int(float(rate) * int(time.monotonic() - start)))
        return self.echoed(body)

    def changed(self, body, change, request, when):
        """One "changes" step for the request that made it: its values set,
        its values from that request, its times counted from when it came
        (an upgrade it started ends at one time, however often it is
        told)."""
        if any(get_path(body, path) != value for path, value in change.get("where", {}).items()):
            return
        for path, value in change.get("set", {}).items():
            set_path(body, path, copied(value))
        for path, value in change.get("add", {}).items():
            add_to_path(body, path, amount_of(value, request))
        for path, field in change.get("fromRequest", {}).items():
            value = request_value(request, field)
            if value is not MISSING:
                set_path(body, path, copied(value))
        for path, seconds in change.get("fromNow", {}).items():
            set_path(body, path, self.timed(get_path(body, path), when + amount_of(seconds, request)))

    def timed(self, shape, when):
        """A time in the shape the script writes it: seconds as a number, as
        a text of digits, or as a date ("2026-12-15 04:00", seconds
        optional) on the world's clock (the zone of the world data)."""
        when = int(when)
        if isinstance(shape, str) and shape.strip().isdigit():
            return str(when)
        if isinstance(shape, str):
            pattern = "%Y-%m-%d %H:%M:%S" if shape.count(":") >= 2 else "%Y-%m-%d %H:%M"
            return time.strftime(pattern, time.gmtime(when + self.zone_sec()))
        return when

    def made(self, body, made, request):
        """A "fromMade" reply: the body of the thing the request names by its
        id, as a "grows" row made it from the request that made it."""
        ids = made.get("ids", {})
        try:
            n = int(request_value(request, ids.get("field", "id"))) - int(ids.get("from", 1))
        except (TypeError, ValueError):
            return False
        makers = [(asked, when) for op, asked, when in self.requests() if matches(made.get("after", {}), op, asked)]
        if not 0 <= n < len(makers):
            return False
        asked, when = makers[n]
        for key, value in made.get("set", {}).items():
            set_path(body, key, copied(value))
        for key, field in made.get("fromRequest", {}).items():
            value = request_value(asked, field)
            if value is not MISSING:
                set_path(body, key, value)
        for key, seconds in made.get("times", {}).items():
            set_path(body, key, self.timed(get_path(body, key), when + int(seconds)))
        return True

    def grow(self, body, grow, seen):
        """A "grows" list: one row per request that answers its "after",
        newest first (appended instead with "atEnd")."""
        rows = get_path(body, grow.get("path", ""))
        if not isinstance(rows, list):
            return
        made = []
        for op, asked, when in seen:
            if not matches(grow.get("after", {}), op, asked):
                continue
            if "value" in grow:
                value = request_value(asked, grow["value"])
                if value is not MISSING:
                    made.append(value)
                continue
            row = copied(grow.get("row", {}))
            for key, field in grow.get("fromRequest", {}).items():
                value = request_value(asked, field)
                if value is not MISSING:
                    row[key] = value
            ids = grow.get("ids")
            if ids:
                row[ids.get("key", "id")] = int(ids.get("from", 1)) + len(made)
            for key, seconds in grow.get("times", {}).items():
                row[key] = self.timed(row.get(key), when + int(seconds))
            made.append(row)
        if grow.get("atEnd"):
            rows.extend(made)
        else:
            rows[:0] = list(reversed(made))

    def take_echo(self, op, request):
        fields = self.echo.get(op)
        if not fields or not isinstance(request, dict):
            return
        with self.lock:
            for field, stand_in in fields.items():
                value = request.get(field)
                if isinstance(stand_in, str):
                    if isinstance(value, str) and value and stand_in:
                        self.echoes[stand_in] = value
                elif is_number(stand_in) and is_number(value):
                    self.keyed_echoes[(field, stand_in)] = value

    def echoed(self, body):
        with self.lock:
            echoes = dict(self.echoes)
            keyed = dict(self.keyed_echoes)
        names = [text for fields in self.echo.values() for text in fields.values() if isinstance(text, str)]
        for (key, stand_in), value in keyed.items():
            body = replace_keyed(body, key, stand_in, value, names)
        for stand_in, value in echoes.items():
            body = replace_text(body, stand_in, value)
        return body

    def now(self):
        """The server's clock: the machine's, stepped on by the "clock"
        commands."""
        with self.lock:
            return time.time() + self.clock_step

    def first_told(self, written, seconds):
        """The server's clock when a time gone by, written so in the
        script, was first told."""
        now = self.now()
        with self.lock:
            return self.told.setdefault((written, seconds), now)

    def first_sent(self, op, path):
        with self.lock:
            return self.started.setdefault((op, path), time.monotonic())

    def replies_for(self, op, request=None):
        with self.lock:
            return self.choose(op, self.replies.get(op), request if isinstance(request, dict) else {}, ())

    def choose(self, op, entry, request, path):
        """A list of replies as it stands; a "sequence" by the count of
        requests that reached it; a "by" table by a field of the request;
        an "until" table by the requests received so far."""
        if not isinstance(entry, dict):
            return entry
        if "by" in entry:
            key, chosen = by_case(entry, request)
            return self.choose(op, chosen, request, path + (key,))
        if "until" in entry:
            done = self.has_seen(asked_of(entry["until"], request), asked_of(entry.get("unless", {}), request))
            return self.choose(op, entry.get("after" if done else "before"), request,
                               path + ("after" if done else "before",))
        steps = entry.get("sequence") or [None]
        counter = (op,) + path
        n = self.asked.get(counter, 0)
        self.asked[counter] = n + 1
        return self.choose(op, steps[min(n, len(steps) - 1)], request, path + (str(n),))

    def serve(self):
        while True:
            try:
                sock, _ = self.listener.accept()
            except OSError:
                return
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            with self.lock:
                self.count += 1
                conn = Connection(self, sock, self.count)
                self.current = conn
            threading.Thread(target=conn.run, daemon=True).start()

    def connection(self):
        with self.lock:
            return self.current


# ------------------------------------------------------------ HTTP service


def default_http_reply(server, path, form):
    if path.startswith("/index.php?act=Iphone.getPassportInfoById"):
        pid = form.get("oemPassportId", "")
        return {"body": json.dumps([1, {"user_id": "U" + pid}])}
    if path.startswith("/index.php?act=Iphone.getPassportInfo"):
        if form.get("token") != server.settings.get("PassportToken"):
            return {"body": json.dumps({"error": "bad token"})}
        guarded = server.accounts.get(form.get("username", ""))
        if guarded is not None and guarded != form.get("userpass", ""):
            return {"body": json.dumps({"error": "wrong password"})}
        return {"body": json.dumps({"passportId": "P-" + form.get("username", "")})}
    if path in ("/ios/vela/server1.ini", "/ios/vela/server2.ini"):
        return {"body": "# server list\n" + json.dumps(server_listing(server.game.port)) + "\n# end\n"}
    return {"status": 404, "body": "not found"}


def server_listing(game_port):
    """The server list naming this game server. The client keeps its cached
    list while the version stays the same, so the version is derived from
    the entries: a run on another port is a new list."""
    entries = [{"name": "Scripted", "status": 1, "ip": "127.0.0.1", "port": game_port, "url": "scripted"}]
    version = 1 + zlib.crc32(json.dumps(entries, sort_keys=True).encode("utf-8")) % 0x7FFFFFFE
    return {"versionid": version, "list": entries}


class HttpHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        service = self.server.service
        length = int(self.headers.get("Content-Length") or 0)
        raw = self.rfile.read(length).decode("latin-1")
        form = dict(urllib.parse.parse_qsl(raw, keep_blank_values=True))
        shown_raw, shown_form, mark = masked_form(raw, form)
        event = {"event": "http", "path": self.path, "raw": shown_raw, "form": shown_form,
                 "content_type": self.headers.get("Content-Type", "")}
        if mark is not None:
            event["userpass_crc32"] = mark
        emit(event)
        with service.lock:
            reply = service.http_replies.get(self.path)
            if isinstance(reply, dict) and isinstance(reply.get("sequence"), list) and reply["sequence"]:
                steps = reply["sequence"]
                asked = service.http_asked.get(self.path, 0)
                service.http_asked[self.path] = asked + 1
                reply = steps[min(asked, len(steps) - 1)]
        if isinstance(reply, dict) and reply.get("hold"):
            service.held(self.path).wait(timeout=600)
            if "body" not in reply:
                reply = None
        if reply is None:
            reply = default_http_reply(service, self.path, form)
        if reply.get("hang"):
            time.sleep(float(reply.get("hang")))
            return
        body = reply.get("body", "")
        if not isinstance(body, str):
            body = json.dumps(body)
        data = body.encode("utf-8")
        self.send_response(int(reply.get("status", 200)))
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(data)
        self.close_connection = True


class LocalHttpServer(ThreadingHTTPServer):
    """Serves on a local address without the reverse name lookup the
    standard server makes at every start (its name is never used here)."""

    def server_bind(self):
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]


class HttpService:
    def __init__(self, settings, script, game, port):
        self.settings = settings
        self.game = game
        self.lock = threading.Lock()
        self.http_replies = dict(script.get("http", {}))
        self.http_asked = {}  # requests so far of each path with a sequence
        self.releases = {}  # path: the event its held requests wait for
        self.accounts = dict(script.get("accounts", {}))
        self.httpd = LocalHttpServer(("127.0.0.1", port), HttpHandler)
        self.httpd.daemon_threads = True
        self.httpd.service = self
        self.port = self.httpd.server_address[1]

    def held(self, path):
        with self.lock:
            return self.releases.setdefault(path, threading.Event())


# -------------------------------------------------------------------- main


def merge_entry(earlier, later):
    """An op's replies as a later script leaves them: two "by" tables on the
    same field are joined case by case (so two areas can each answer their
    own values of one field); anything else is replaced."""
    if not (isinstance(earlier, dict) and isinstance(later, dict) and "by" in earlier
            and earlier.get("by") == later.get("by")):
        return later
    joined = dict(earlier)
    joined["cases"] = dict(earlier.get("cases", {}))
    joined["cases"].update(later.get("cases", {}))
    if "default" in later:
        joined["default"] = later["default"]
    return joined


def merge_scripts(base, extra):
    merged = dict(base)
    for key, value in extra.items():
        if key == "replies" and isinstance(value, dict):
            table = dict(merged.get(key, {}))
            for op, entry in value.items():
                table[op] = merge_entry(table[op], entry) if op in table else entry
            merged[key] = table
        elif key in ("http", "accounts", "after", "echo") and isinstance(value, dict):
            table = dict(merged.get(key, {}))
            table.update(value)
            merged[key] = table
        else:
            merged[key] = value
    return merged


def control_loop(game, http):
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        try:
            cmd = json.loads(line)
        except ValueError:
            emit({"event": "bad_command", "line": line})
            continue
        name = cmd.get("cmd")
        conn = game.connection()
        if name == "quit":
            return
        if name == "pong":
            game.answer_pings = bool(cmd.get("answer", True))
        elif name == "reply":
            with game.lock:
                game.replies[int(cmd["op"])] = cmd.get("replies", [])
                op = int(cmd["op"])
                for counter in [c for c in game.asked if c[0] == op]:
                    del game.asked[counter]
        elif name == "clock":
            with game.lock:
                game.clock_step += float(cmd.get("advance", 0))
        elif name == "http":
            with http.lock:
                http.http_replies[cmd["path"]] = cmd.get("reply", {})
        elif name == "release":
            http.held(cmd["path"]).set()
        elif conn is None:
            emit({"event": "no_connection", "cmd": name})
            continue
        elif name == "send":
            conn.send_message(cmd.get("body", {}), cmd.get("mode", "plain"),
                              int(cmd.get("chunk", 1000)))
        elif name == "raw":
            conn.write(bytes.fromhex(cmd.get("hex", "")))
        elif name == "close":
            conn.close()
        emit({"event": "done", "cmd": name})


def parse_args(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--settings", action="append", default=[])
    parser.add_argument("--script", action="append", default=[])
    parser.add_argument("--game-port", type=int, default=0)
    parser.add_argument("--http-port", type=int, default=0)
    parser.add_argument("--lifetime", type=float, default=120.0,
                        help="seconds before the server stops by itself; 0 runs until stopped")
    parser.add_argument("--control", choices=("stdin", "none"), default="stdin")
    parser.add_argument("--quiet", action="store_true",
                        help="write the ready line and no event after it (a run nobody reads)")
    return parser.parse_args(argv)


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    default_ini = os.path.join(here, "..", "..", "assets", "ini", "client.ini")
    args = parse_args(argv)
    global _quiet
    _quiet = args.quiet

    settings = read_settings(args.settings or [default_ini])
    script = {}
    for path in args.script:
        with open(path, encoding="utf-8") as f:
            script = merge_scripts(script, json.load(f))
    game = GameServer(settings, script, args.game_port)
    http = HttpService(settings, script, game, args.http_port)
    threading.Thread(target=game.serve, daemon=True).start()
    threading.Thread(target=http.httpd.serve_forever, daemon=True).start()
    emit({"event": "ready", "game_port": game.port, "http_port": http.port})

    if args.lifetime > 0:
        timer = threading.Timer(args.lifetime, lambda: os._exit(0))
        timer.daemon = True
        timer.start()
    if args.control == "stdin":
        control_loop(game, http)
    else:
        threading.Event().wait()
    os._exit(0)


if __name__ == "__main__":
    main()
