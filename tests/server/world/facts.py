"""The demo world: every fact the demo's replies show, written once.

The replies (tests/server/world/replies/) take every figure, name and
place from here; a fact two replies show is one value of one record below.
Times are seconds from the world's start (model.EPOCH, the server's start
in a run): negative ones happened before it."""

from .model import (City, Corps, Goods, Hero, ItemKind, Manor, Nation, Piece, PieceKind, Player, Plot, Skill,
                    SoldierType, Stack, Troop)

# ----------------------------------------------------------------- nations

NORTH = Nation(1, "North", state_text=1, capital=101, population=182400, technology=48, yield_bonus=10,
               recruit_bonus=5, desc="Cold plains and strong horses; the capital {capital} guards the passes.")
EAST = Nation(2, "East", state_text=3, capital=118, population=161400, technology=43, yield_bonus=10, recruit_bonus=5,
              desc="A nation of river ports and merchants; its markets never close.")
WEST = Nation(3, "West", state_text=4, capital=99, population=140400, technology=38, yield_bonus=5, recruit_bonus=15,
              desc="Horse lords of the western plains, quick to ride and slow to forgive.")
SOUTH = Nation(4, "South", state_text=2, capital=200, population=119400, technology=33, yield_bonus=15,
               recruit_bonus=0, desc="Rice terraces and old temples; the richest harvests of the world.")
NATIONS = [NORTH, EAST, WEST, SOUTH]

# The North's own affairs, as its nation window tells them ({capital} is
# where the capital's name stands).
NORTH_AFFAIRS = {
    "soldier_speed": "110%",
    "resource_yield": 12600,
    "internal": "Lords of the North: gather grain before the winter and keep two troops at every border city. "
                "The council meets at {capital} each evening.",
    "external": "The North seeks peace with every nation that respects its borders. Envoys are welcome at "
                "{capital}.",
    "minister_tips": "Appointed by the king in the spring; the court meets at {capital}.",
}

# The acts that made the relations between nations, oldest first: (when,
# the acting nation, the other, the relation, operation: 0 set, 1 proposed
# and taken, 2 ended). A pair's relation is what its latest act left; a
# pair no act names is neutral. The acting player is the acting nation's
# prime minister.
RELATION_HISTORY = [(-356100, WEST, NORTH, "war", 0), (-213600, EAST, NORTH, "alliance", 1),
                    (-89100, NORTH, SOUTH, "war", 0)]


# ---------------------------------------------------------------- the map

# The world map: CITY_COUNT cities laid out by the server's rule (city n
# belongs to nation 1 + (n - 1) % 4, of type 1 + (n - 1) % 3); the cities
# below are described beyond that rule.
CITY_COUNT = 320

CITIES = [
    City(101, "Highhold", type=9, size="Large", feature="Silk", manor_rights=3, trade=401, traffic=121, defend=2400,
         police=78, soldiers=12000, crop=9600, resource_rates=[12, 9, 6, 15], manors_more=1, manor_max=12,
         notice="Market day is every fifth day. Keep the roads to the river mill clear.", entrances=[100, 102]),
    City(57, size="Large", feature="Grain", manor_rights=2, trade=357, traffic=127, defend=2400, police=78,
         soldiers=9000, crop=7200, resource_rates=[10, 8, 5, 14], entrances=[56, 58, 17]),
    City(142, size="Medium", feature="Fish", trade=288, traffic=96, defend=1800, police=64, entrances=[141, 143, 102]),
    City(102, nation=NORTH, besiegers=[SOUTH], size="Medium", feature="Iron", manor_rights=2, defend=3000,
         entrances=[101, 103]),
    City(103, no_nation=True),
    City(105, "Riverford", size="Medium", feature="Grain"),
    City(109, "Stonegate", size="Small", feature="Iron", manor_rights=2),
    City(113, "Pinecrest", size="Medium", feature="Timber"),
    City(117, "Eastmarch", type=7, size="Large", feature="Horses", manor_rights=4),
    City(121, "Saltmere", size="Small", feature="Salt"),
    City(125, "Greywater", size="Medium", feature="Fish", manor_rights=2),
    City(129, "Highmoor", size="Small", feature="Wool"),
    City(85, type=5), City(100, type=6), City(116, type=4), City(118, type=8), City(200, type=9),
]

# ------------------------------------------------------------------ corps

CORPS = [Corps(*row) for row in [
    (1, "Iron Banner", NORTH, 40, 98000, 5), (2, "River Guard", NORTH, 39, 94300, 5),
    (3, "Jade Lances", NORTH, 38, 90600, 5), (4, "Storm Band", EAST, 37, 86900, 5),
    (5, "Gold Oxen", NORTH, 36, 83200, 5), (6, "Night Owls", SOUTH, 35, 79500, 5),
    (7, "Red Cliff", NORTH, 34, 75800, 4), (8, "Pine Band", WEST, 33, 72100, 4),
    (9, "Grey Foxes", NORTH, 32, 68400, 4), (10, "Stone Wall", WEST, 31, 64700, 4),
    (11, "East Wind", EAST, 30, 61000, 4), (12, "Sea Wolves", SOUTH, 29, 57300, 4),
    (13, "Dragons", NORTH, 28, 53600, 3), (14, "White Deer", NORTH, 27, 49900, 3),
    (15, "Grain Band", NORTH, 26, 46200, 3), (16, "Frost Band", EAST, 25, 42500, 3),
    (17, "Red Hawks", NORTH, 24, 38800, 3), (18, "Falcons", NORTH, 23, 35100, 3),
    (19, "Lotus Vale", NORTH, 22, 31400, 2), (20, "Drummers", WEST, 21, 27700, 2),
    (21, "Silent Bows", NORTH, 20, 24000, 2), (22, "Cloud Step", NORTH, 19, 20300, 2),
    (23, "Bronze Bell", NORTH, 18, 16600, 2), (24, "Willows", SOUTH, 17, 12900, 2),
    (25, "Last Light", NORTH, 16, 9200, 1)]]
# What a corps declares, unless it says otherwise.
DECLARATION = "{corps} holds the roads around its camp and welcomes every lord of the {nation} who keeps his word."
CORPS_BY_NAME = {c.name: c for c in CORPS}

# The corps the player founds: what the founding makes.
OWN_CORPS = Corps(26, "Iron Wolves", NORTH, 1, 0, 1, members_max=30,
                  declaration="The Iron Wolves ride for the North. We share grain, guard each other's manors and "
                              "answer every call to arms.")


def _c(name):
    return CORPS_BY_NAME[name]


# ---------------------------------------------------------------- players

# The own role: the name, portrait and sex are the stand-ins role creation
# replaces with the new role's own. They are those the demo's road into the
# game gives its new role (the name it types, the first portrait offered),
# so an account that has its role already reads as the road's.
OWN = Player(10001, "Lord of the hills", NORTH, portrait=1, rights=9, tribute=3580, prestige=5200, prestige_level=11,
             develop=8580, martial=6560, build=4600, crop=2100, post="Governor", contribution=8, versus=52)

# What the own role holds and earns: silver and its yield an hour, gold and
# gold given; the levies a period allows, those left, and what one brings.
PURSE = {"coin": 5000, "coin_yield": 3600, "gold": 120, "gift_gold": 30}
LEVY = {"max": 5, "left": 2, "brings": 1200}

# The other players: id, name, nation, portrait, rights, court tribute,
# prestige, its level, development, martial figure, building, crop, corps,
# post in the corps, office in the nation.
PLAYERS = [OWN] + [Player(*row[:12], corps=_c(row[12]) if row[12] else None, corps_post=row[13], post=row[14])
                   for row in [
    (10002, "Lan Qing", NORTH, 31, 8, 95000, 12400, 12, 9800, 7400, 5200, 12600, "Iron Banner", "Master",
     "Prime minister"),
    (10003, "Wei Bo", NORTH, 34, 6, 52000, 9800, 11, 7970, 6140, 4300, 9800, "River Guard", "Master", "Left marshal"),
    (10004, "Zhao Ren", NORTH, 37, 8, 91000, 9600, 12, 9190, 6980, 4900, 11400, "Jade Lances", "Master", ""),
    (10006, "Du Fang", NORTH, 40, 2, 16000, 6750, 10, 6750, 5300, 3700, 7800, "River Guard", "Member", ""),
    (10011, "Qiu Mo", NORTH, 66, 1, 900, 3700, 7, 3700, 3200, 2200, 4100, "Silent Bows", "Master", ""),
    (2001, "Bram", NORTH, 21, 6, 7000, 900, 4, 1261, 550, 770, 1500, "Iron Banner", "Captain", "Satrap"),
    (2002, "Cole", NORTH, 24, 2, 800, 900, 4, 1262, 450, 760, 1400, "River Guard", "Member", ""),
    (2003, "Fenn", NORTH, 27, 8, 45000, 900, 4, 1263, 460, 750, 1300, "", "", "Minister"),
    (2004, "Dana", NORTH, 26, 4, 2500, 900, 4, 1264, 470, 740, 1200, "Iron Banner", "Captain", ""),
    (10013, "Qin Mo", NORTH, 30, 7, 60000, 9300, 11, 8900, 6700, 4700, 9000, "Gold Oxen", "Master", ""),
    (10014, "Sun Ce", NORTH, 33, 5, 41000, 8700, 11, 8200, 6300, 4400, 8600, "Red Cliff", "Master", ""),
    (10015, "Gao Shun", NORTH, 36, 5, 30000, 8300, 10, 7600, 5900, 4100, 8100, "Grey Foxes", "Master", ""),
    (10016, "Fang Jie", NORTH, 39, 4, 22000, 7900, 10, 7100, 5500, 3900, 7500, "Dragons", "Master", ""),
    (10017, "Du Ming", NORTH, 42, 4, 18000, 7600, 10, 6600, 5100, 3600, 7000, "White Deer", "Master", ""),
    (10018, "Ren Zhi", NORTH, 59, 3, 15500, 7400, 9, 6200, 4800, 3400, 6400, "Grain Band", "Master", ""),
    (10019, "Bai Qi", NORTH, 45, 3, 12000, 7100, 9, 5800, 4500, 3200, 5900, "Red Hawks", "Master", ""),
    (10020, "Kong An", NORTH, 48, 3, 9000, 6800, 9, 5400, 4200, 3000, 5500, "Falcons", "Master", ""),
    (10021, "Ye Lan", NORTH, 41, 2, 7500, 6500, 8, 5000, 3900, 2800, 5000, "Lotus Vale", "Master", ""),
    (10022, "Lu Su", NORTH, 51, 2, 6500, 6100, 8, 4600, 3600, 2600, 4600, "Cloud Step", "Master", ""),
    (10023, "He Ping", NORTH, 54, 2, 4000, 5700, 8, 4200, 3300, 2400, 4200, "Bronze Bell", "Master", ""),
    (10024, "Hua Mu", NORTH, 57, 1, 2200, 5200, 7, 3800, 3000, 2300, 3800, "Last Light", "Master", ""),
    (30000, "Kong Wu", NORTH, 60, 1, 2100, 3000, 6, 600, 3000, 900, 2000, "", "", ""),
    (30001, "Ye Fan", NORTH, 63, 0, 1200, 2600, 5, 520, 2600, 850, 1800, "", "", ""),
    (10007, "Han Xu", EAST, 72, 8, 70000, 8800, 9, 6140, 4880, 3400, 9600, "", "", "Prime minister"),
    (10012, "Bai He", EAST, 47, 2, 1500, 3100, 7, 3090, 2780, 1900, 5100, "Frost Band", "Master", ""),
    (10025, "Han Yu", EAST, 75, 7, 48000, 9000, 11, 8600, 6500, 4500, 8800, "Storm Band", "Master", ""),
    (10026, "Yan Qi", EAST, 78, 5, 26000, 8100, 10, 7300, 5700, 4000, 7700, "East Wind", "Master", ""),
    (10008, "Ko Ren", WEST, 58, 8, 64000, 8400, 9, 5530, 4460, 3100, 8700, "Pine Band", "Master", "Prime minister"),
    (10005, "Mei Ling", WEST, 62, 3, 17000, 7360, 10, 7360, 5720, 4000, 11400, "Stone Wall", "Master", ""),
    (10010, "Yan Tao", WEST, 61, 2, 3200, 4310, 8, 4310, 3620, 2500, 6900, "", "", ""),
    (2005, "Eve", WEST, 56, 1, 350, 900, 4, 1265, 480, 730, 1100, "", "", ""),
    (10027, "Mu Rong", WEST, 64, 3, 8000, 6300, 8, 4800, 3800, 2700, 4800, "Drummers", "Master", ""),
    (10009, "Sun Li", SOUTH, 67, 8, 80000, 8000, 8, 4920, 4040, 2800, 7800, "Sea Wolves", "Master", "Prime minister"),
    (10028, "Liu Fei", SOUTH, 68, 6, 33000, 8500, 10, 7800, 6100, 4200, 8300, "Night Owls", "Master", ""),
    (10029, "Cao Yi", SOUTH, 71, 2, 5000, 4900, 7, 3500, 2900, 2100, 3600, "Willows", "Master", ""),
]]
PLAYER = {p.name: p for p in PLAYERS}

# What some say of themselves on their information page.
PLAYER_DESC = {"Bram": "Keeps the northern granaries.", "Cole": "Carts, roads and river trade.",
               "Fenn": "Smith and collector of swords.", "Dana": "Builds the corps hall.", "Eve": "New in these lands."}
for _name, _desc in PLAYER_DESC.items():
    PLAYER[_name].desc = _desc

# The North's posts: the king's officials.
NATION_POSTS = [(1, "Prime minister", PLAYER["Lan Qing"]), (2, "Left marshal", PLAYER["Wei Bo"]),
                (3, "Right marshal", None)]

# Who governs which city.
SATRAPS = {101: OWN, 57: OWN, 109: PLAYER["Lu Su"], 117: PLAYER["Qin Mo"], 129: PLAYER["Wei Bo"]}

# The players the own role counts as friends (type 0) and keeps out (1).
FRIENDS = [PLAYER[n] for n in ("Lan Qing", "Wei Bo", "Zhao Ren", "Mei Ling", "Du Fang")]
BLOCKED = [PLAYER[n] for n in ("Qiu Mo", "Bai He")]

# The lords who asked to join the corps the player founds.
APPLICANTS = [PLAYER[n] for n in ("Kong Wu", "Ye Fan")]

# The candidates of the North's counsellor election and why they stand.
CANDIDATES = [(PLAYER["Lan Qing"], "Order"), (PLAYER["Wei Bo"], "War"), (PLAYER["Qiu Mo"], "Trade")]

# ------------------------------------------------------------------ army

SOLDIERS = [SoldierType(1, "Guards", 0.02, 2, [20, 10, 5, 2, 30]),
            SoldierType(2, "Spearmen", 0.02, 2.5, [30, 20, 10, 3, 45]),
            SoldierType(3, "Archers", 0.014, 2, [25, 15, 10, 2, 40]),
            SoldierType(4, "Swordsmen", 0.02, 3, [40, 30, 20, 4, 60]),
            SoldierType(5, "Axemen", 0.013, 1.5, [80, 60, 40, 6, 120]),
            SoldierType(6, "Riders", 0.025, 4, [90, 40, 60, 8, 150]),
            SoldierType(7, "Carts", 0.01, 8, [120, 20, 10, 2, 90])]
SOLDIER = {s.id: s for s in SOLDIERS}

# ---------------------------------------------------------------- manors

HOME_FARM_PLOTS = [
    Plot(1, 2, 1, 6, 1000), Plot(2, 2, 5, 4, 1001), Plot(3, 2, 3, 7, 1002, upgrading=(71, -60, 3600)),
    Plot(4, 2), Plot(5, 2, 5, 4, 1004), Plot(6, 3, 2, 7, 1005), Plot(7, 3, 7, 1, 1006),
    Plot(8, 3, 9, 4, 1007, recruiting=(81, 2, 40, -1200, 2400)),
    Plot(9, 3, 8, 7, 1008), Plot(10, 3, 6, 1, 1009, training=True), Plot(11, 2), Plot(12, 3, 11, 7, 1011),
    Plot(13, 4, 12, 1, 1012), Plot(14, 4, 13, 4, 1013), Plot(15, 4, 5, 7, 1014), Plot(16, 4, 2, 1, 1015),
    Plot(17, 4, 3, 4, 1016), Plot(18, 4), Plot(19, 4, 2, 1, 1018), Plot(20, 4, locked=True),
    Plot(21, 4, locked=True), Plot(22, 4, locked=True), Plot(23, 4, 5, 4, 1022), Plot(24, 4, 2, 7, 1023),
    Plot(25, 4), Plot(26, 4, 9, 4, 1025), Plot(27, 6, locked=True),
    Plot(28, 6, locked=True), Plot(29, 6, locked=True), Plot(30, 6, 11, 7, 1029), Plot(31, 6, 12, 1, 1030),
    Plot(32, 6), Plot(33, 6, 5, 7, 1032)]

RIVER_MILL_PLOTS = [
    Plot(1, 2, 1, 5, 2000), Plot(2, 2, 7, 3, 2001), Plot(3, 2, 9, 3, 2002), Plot(4, 2), Plot(5, 2, 6, 2, 2004),
    Plot(6, 3, 2, 4, 2005), Plot(7, 3, 11, 3, 2006), Plot(8, 3, 12, 2, 2007), Plot(9, 3), Plot(10, 3, 5, 3, 2009),
    Plot(11, 3), Plot(12, 3, 3, 3, 2011), Plot(13, 4, 4, 2, 2012), Plot(14, 4, 2, 3, 2013), Plot(15, 4, 5, 2, 2014),
    Plot(16, 4, 3, 2, 2015), Plot(17, 4), Plot(18, 4), Plot(19, 4, 2, 2, 2018), Plot(20, 4, locked=True),
    Plot(21, 4, locked=True), Plot(22, 4, locked=True), Plot(23, 4, locked=True), Plot(24, 4, locked=True),
    Plot(25, 4, locked=True), Plot(26, 4, locked=True), Plot(27, 6, locked=True), Plot(28, 6, locked=True),
    Plot(29, 6, locked=True), Plot(30, 6, locked=True), Plot(31, 6, locked=True), Plot(32, 6, locked=True),
    Plot(33, 6, locked=True)]

HOME_FARM = Manor(5001, "Home farm", 101, HOME_FARM_PLOTS,
                  soldiers=[(SOLDIER[1], 120), (SOLDIER[2], 80), (SOLDIER[3], 60), (SOLDIER[5], 30), (SOLDIER[4], 45)],
                  stock=[3200, 2600, 1800, 2500], yields=[36000, 18000, 9000, 54000, 7200], owner=OWN, founded=-600)
RIVER_MILL = Manor(5002, "River mill", 57, RIVER_MILL_PLOTS, soldiers=[(SOLDIER[1], 40), (SOLDIER[5], 20)],
                   stock=[300, 150, 90, 640], yields=[12000, 6000, 3000, 18000, 2400], owner=OWN,
                   build_queues=3, recruit_queues=1, warehouse=8000, granary=12000, founded=-700000)
OWN_MANORS = [HOME_FARM, RIVER_MILL]

# The manor the player founds: what the founding makes (in the city the
# founding names), a mansion and open meadows.
NEW_MANOR = Manor(5003, "New manor", 0, [Plot(1, 2, 1, 1, 4000)] + [Plot(n, 2 + n // 12) for n in range(2, 20)] +
                  [Plot(n, 4, locked=True) for n in range(20, 34)],
                  soldiers=[], stock=[500, 500, 500, 500], yields=[1200, 1200, 600, 1800, 300], owner=OWN,
                  build_queues=2, recruit_queues=1, warehouse=5000, granary=5000)

# Other lords' manors, by city: (name, owner, founded).
OTHER_MANORS = {101: [("Elm hollow", PLAYER["Cole"], -1500000), ("Stone ford", PLAYER["Bram"], -1300000)]}

# The college's sciences: (id, level, silver for the next level, and what
# else the page says); science 10 raises the manors a lord may hold (one
# more than its level), science 11 his heroes (three more than its level).
SCIENCES = [(10, 2, 800, {"canUpgrade": True}),
            (11, 5, 900, {"canUpgrade": False, "reason": "Level too low"}),
            (12, 1, 1500, {"canUpgrade": True, "soldierIDs": [1, 2, 3, 5]}),
            (13, 3, 1200, {"canUpgrade": True, "soldierID": 3})]
HERO_SCIENCE = 11


def hero_limit():
    return dict((s[0], s[1]) for s in SCIENCES)[HERO_SCIENCE] + 3


# ----------------------------------------------------------------- items

ITEMS = [ItemKind(*row) for row in [
    # id, name, bag tab, sub-class, choosers that offer it, use target
    (0, "Food crate", 2, 21, (1,), 1),
    (1, "Builder's tools", 2, 22, (2, 4), 1),
    (2, "Recruit banner", 2, 22, (1, 5), 2),
    (3, "Speed-up token", 1, 0, (4, 5), 2),
    (4, "Training Scroll", 4, 0, (6, 10), 3),
    (40, "Spring gift pack", 4, 0, (), 4),
    (41, "Hour glass", 1, 0, (4, 5), 2),
    (749, "Land bomb", 2, 22, (), 2)]]
ITEM = {i.id: i for i in ITEMS}

# What the shop asks for each (price, price after the rebate, 0 none).
PRICES = {0: (10, 0), 1: (40, 0), 2: (60, 45), 3: (30, 0), 4: (80, 0), 40: (120, 99), 41: (25, 20), 749: (150, 0)}

# What a spring gift pack holds: (item or piece kind id, count, kind: 1
# an item, 2 a piece, 3 a resource).
GIFT_PACK = [(1, 2, 1), (2, 1, 1), (3, 5, 1), (6, 1, 2), (1, 500, 3), (4, 2, 1), (2, 300, 3)]

PIECES = {k.id: k for k in [PieceKind(*row) for row in [
    (1, "Iron sword", 1, "Attack", 12, 2), (2, "Iron Spear", 1, "Attack", 25, 5),
    (3, "Crescent Blade", 1, "Attack", 55, 5), (4, "Dragon Halberd", 1, "Attack", 110, 10),
    (5, "Leather Coat", 2, "Defence", 10, 2), (6, "Chain Mail", 2, "Defence", 30, 5),
    (7, "Scale Armour", 2, "Defence", 45, 3), (8, "Golden Plate", 2, "Defence", 60, 10),
    (9, "Pony", 3, "Speed", 8, 1), (10, "Warhorse", 3, "Speed", 15, 2), (11, "Red Hare", 3, "Speed", 32, 4),
    (12, "Shadow Runner", 3, "Speed", 40, 4), (13, "Jade Ring", 4, "Force", 2, 1),
    (14, "Bronze Seal", 4, "Politics", 4, 1), (15, "Silk Sash", 4, "Intelligence", 4, 1),
    (16, "Tiger Tally", 4, "Command", 8, 2), (17, "Old Scroll", 5, "Morale", 3, 1), (18, "War Drum", 5, "Morale", 8, 1),
    (19, "Pearl", 5, "Morale", 12, 2), (20, "Imperial Jade", 5, "All attributes", 4, 1)]]}


def _piece(pid, kind, colour, strength=0, extras=(), bound=False):
    return Piece(pid, PIECES[kind], colour, strength, list(extras), bound)


# The bag: its stacks of items and its pieces of equipment (in their order
# on the equipment pages) and its treasures (bound pieces).
BAG = [Stack(9501, ITEM[41], 3), Stack(9502, ITEM[3], 2), Stack(9201, ITEM[0], 40), Stack(9202, ITEM[1], 6),
       Stack(9203, ITEM[2], 3), Stack(9204, ITEM[749], 5), Stack(9401, ITEM[40], 6), Stack(9402, ITEM[4], 2)]
BAG_PIECES = [_piece(7001, 2, 2), _piece(7002, 5, 1), _piece(7003, 7, 3, 1, ["Block +3%"]), _piece(7004, 9, 1),
              _piece(7005, 10, 2), _piece(7006, 13, 2), _piece(7007, 15, 3, 2, ["Research +2%"]),
              _piece(7008, 17, 1), _piece(7009, 19, 4, 1, ["Rounds +1"]), _piece(7010, 3, 3), _piece(7011, 6, 2, 3),
              _piece(7012, 1, 1, 9), _piece(7013, 4, 5, 0, ["Critical strike +8%"]), _piece(7014, 11, 4),
              _piece(7015, 20, 5, 1, ["Rounds +1"])]
TREASURES = [_piece(9601, 20, 5, 12, ["Rounds +1", "Morale +5"], True), _piece(9602, 16, 4, 5, ["Tax +5%"], True),
             _piece(9603, 8, 3, 0, [], True), _piece(9604, 12, 2, 1, [], True), _piece(9605, 4, 1, 0, [], True)]

# A piece another player shows off in the chat.
FENN_SWORD = _piece(9901, 1, 3, 5, ["Critical strike +3%"])

# Strengthening a piece: (materials a strengthening takes, materials held,
# luck charms held); each strengthening takes one more material.
STRENGTHENING = {"materials": 6, "luck": 1}

# The item the court takes as tribute: the bag's stack of builder's tools.
TRIBUTE_ITEM = next(s for s in BAG if s.kind is ITEM[1])

# The shop: its classes with their sub-classes, and its goods.
SHOP_TABS = [(1, "Hot", []), (2, "Speed-up", [(21, "Building"), (22, "Recruiting"), (23, "Heroes")]),
             (3, "Produce", []), (4, "Items", []), (5, "Treasures", [])]
GOODS = [Goods(*row) for row in [
    # id, item, shop class, sub-class, tag
    (201, ITEM[41], 1, 0, 1), (202, ITEM[1], 1, 0, 2), (203, ITEM[2], 1, 0, 0), (204, ITEM[3], 1, 0, 3),
    (205, ITEM[4], 1, 0, 0), (206, ITEM[40], 1, 0, 1), (207, ITEM[749], 1, 0, 0),
    (14, ITEM[41], 2, 21, 1), (12, ITEM[3], 2, 22, 0), (13, ITEM[2], 2, 22, 0), (15, ITEM[1], 2, 21, 2),
    (16, ITEM[4], 2, 23, 0),
    (31, ITEM[0], 3, 0, 0), (32, ITEM[749], 3, 0, 0), (41, ITEM[40], 4, 0, 1), (42, ITEM[4], 4, 0, 0)]]

# The bag's classes and their sub-classes.
BAG_TABS = [(1, "Speed-up", []), (2, "Produce", [(21, "Food"), (22, "Tools")]),
            (3, "Equipment", [(1, "Weapons"), (2, "Armour")]), (4, "Items", []), (5, "Treasures", [])]

# ----------------------------------------------------------------- heroes

HEROES = [
    Hero(1, "Lan Ke", 69, 9, 92, 78, 61, 45, owner=OWN, kind=2, skills=[Skill(1, 5), Skill(3, 2), Skill(6, 4),
                                                                           Skill(11, 1)],
         formations=[0, 2, 0, 5, 7], stunts=[2, 5], steps=(3, 2, 1.5, 0.5), exp=5400, exp_max=8000, power=340,
         power_max=400, energy=80, buffs=[9, 11], state=1, attack=160, defence=140,
         troop=Troop(11, SOLDIER[3], 450, 600, 2, 57, HOME_FARM, [300, 120, 60, 40], "stationed", morale=88)),
    Hero(2, "Wei Shu", 70, 7, 55, 64, 83, 77, owner=OWN, skills=[Skill(2, 3), Skill(5, 1)], formations=[0, 1, 4],
         stunts=[3], steps=(1, 1, 2.5, 2), exp=1200, exp_max=3000, power=180, power_max=300, energy=60, points=3,
         buffs=[10], state=1, attack=110, defence=90,
         troop=Troop(12, SOLDIER[1], 300, 400, 1, 102, HOME_FARM, [100, 0, 50, 60], "stationed", morale=70,
                     crossing=(8, 9))),
    Hero(3, "Zhao Yi", 73, 4, 48, 52, 70, 66, owner=OWN, skills=[Skill(9, 2)], formations=[0, 3], stunts=[1],
         steps=(1, 0.5, 1, 1.5), exp=300, exp_max=1500, power=90, energy=40, points=2, state=1, attack=80,
         defence=70,
         troop=Troop(13, SOLDIER[1], 200, 300, 3, 101, HOME_FARM, [80, 40, 20, 30], "stationed", morale=75)),
    Hero(4, "Han Xin", 22, 18, 85, 95, 90, 60, owner=OWN, kind=1,
         skills=[Skill(4, 6), Skill(7, 3), Skill(8, 5), Skill(10, 2), Skill(12, 4), Skill(2, 1)],
         formations=[0, 6, 8, 9, 10, 11, 12], stunts=[4, 6], steps=(2, 3.5, 3, 1), exp=9100, exp_max=12000,
         power=260, power_max=500, energy=95, energy_max=120, buffs=[9, 10, 11], state=1, attack=320, defence=280,
         troop=Troop(14, SOLDIER[5], 720, 800, 6, 102, RIVER_MILL, [400, 200, 100, 80], "fighting", morale=95,
                     attack_policy=1, defend_policy=1, attack_tactics=3, defend_tactics=2, crossing=(9, 8))),
    Hero(5, "Gan Lu", 76, 5, 70, 55, 48, 40, owner=OWN, skills=[Skill(13, 1)], formations=[0, 2],
         exp=800, exp_max=2000, power=120, energy=50, state=1, attack=100, defence=85,
         troop=Troop(15, SOLDIER[1], 150, 300, 2, 101, HOME_FARM, [60, 30, 20, 20], "stationed", morale=80)),
    # A hero free of any troop, whom the king's command may call.
    Hero(6, "Mu Yi", 65, 3, 58, 50, 62, 47, owner=OWN, skills=[Skill(15, 1)], formations=[0, 1],
         exp=200, exp_max=1000, power=100, energy=45, attack=70, defence=60),
]
OWN_HEROES = HEROES[:]

# The heroes the tavern offers, and after a refresh.
TAVERN = [
    Hero(201, "Yue Lan", 74, 1, 88, 74, 60, 41, kind=2, skills=[Skill(3, 1), Skill(14, 1)], formations=[0, 4, 0, 7],
         steps=(2.5, 1.75, 1.2, 0.8)),
    Hero(202, "Han Qiu", 43, 1, 62, 55, 48, 70, skills=[Skill(7, 1), Skill(15, 1)], formations=[0, 2],
         steps=(1.1, 1.0, 0.9, 1.6)),
    Hero(203, "Mo Ling", 77, 1, 51, 66, 83, 58, kind=1, skills=[Skill(5, 1)], formations=[0, 0, 9, 0],
         steps=(0.6, 1.3, 2.25, 1.1)),
]
TAVERN_AFTER_REFRESH = [
    Hero(204, "Shi Feng", 46, 1, 70, 61, 44, 39, skills=[Skill(11, 1), Skill(6, 1)], formations=[0, 1, 0, 5],
         steps=(1.4, 1.2, 0.7, 0.5)),
    Hero(205, "Lu Yan", 79, 1, 92, 80, 71, 66, kind=3, skills=[Skill(12, 1), Skill(2, 1)], formations=[0, 8, 11],
         steps=(3.0, 2.2, 1.8, 1.5)),
    Hero(206, "Bai Tong", 49, 1, 45, 52, 76, 81, skills=[Skill(10, 1), Skill(8, 1)], formations=[0, 3],
         steps=(0.5, 0.9, 1.9, 2.1)),
]


def _other(hid, name, portrait, level, stats, owner, troop=None):
    return Hero(hid, name, portrait, level, *stats, owner=PLAYER[owner] if owner else None, troop=troop,
                attack=stats[0] * 3, defence=stats[1] * 3, skills=[Skill(1 + hid % 15, 3)], formations=[0, 1, 2])


# Other players' heroes: the best of each the heroes' ranking shows, and
# those in the battle at City 102.
OTHER_HEROES = [
    _other(901, "Guan Feng", 20, 60, (98, 90, 70, 60), "Lan Qing"),
    _other(902, "Liu Chen", 23, 58, (97, 89, 71, 61), "Zhao Ren"),
    _other(904, "Xu Ning", 25, 54, (95, 87, 73, 63), "Wei Bo"),
    _other(905, "Zhang He", 28, 52, (94, 86, 74, 64), "Mei Ling"),
    _other(906, "Pang Tong", 29, 50, (93, 85, 75, 65), "Du Fang",
           Troop(906, SOLDIER[3], 650, 800, 2, 102, None, [900, 500, 200, 800], "fighting", crossing=(10, 9))),
    _other(907, "Lu Jun", 32, 48, (92, 84, 76, 66), "Han Xu"),
    _other(908, "Cao Ren", 35, 46, (91, 83, 77, 67), "Ko Ren"),
    _other(909, "Tian Wei", 38, 44, (90, 82, 78, 68), "Sun Li",
           Troop(909, SOLDIER[4], 1500, 1500, 1, 102, None, [5000, 2500, 1000, 4200], "fighting", crossing=(4, 7))),
    _other(911, "Zhao Yun", 44, 40, (88, 80, 80, 70), "Qiu Mo"),
    _other(913, "Axe Gao", 50, 20, (60, 50, 45, 40), "Liu Fei",
           Troop(913, SOLDIER[4], 900, 1000, 0, 102, None, [2000, 1100, 400, 1900], "fighting", crossing=(5, 9))),
    _other(914, "Bow Lin", 52, 17, (55, 48, 60, 42), "Sun Li",
           Troop(914, SOLDIER[2], 700, 800, 2, 102, None, [1200, 700, 250, 1000], "fighting", crossing=(4, 11))),
    _other(915, "Qiu Bai", 53, 14, (52, 45, 40, 38), "Cao Yi",
           Troop(915, SOLDIER[1], 500, 600, 0, 102, None, [800, 400, 150, 700], "fighting", crossing=(5, 9))),
    # The garrison of the city: a hero of no player.
    _other(916, "Old Sun", 55, 10, (40, 40, 40, 40), None,
           Troop(916, SOLDIER[6], 300, 300, 0, 102, None, [0, 0, 0, 300], "fighting", crossing=(9, 11))),
]
ALL_HEROES = HEROES + TAVERN + TAVERN_AFTER_REFRESH + OTHER_HEROES

# Pieces the heroes wear, by hero: (piece, slot).
WORN = {
    1: [_piece(9001, 3, 4, 5, ["Critical strike +5%"]), _piece(9002, 6, 2), _piece(9003, 11, 5, 2,
                                                                                 ["March time -10%"]),
        _piece(9004, 18, 3, 0, ["Rounds +1"])],
    2: [_piece(9005, 1, 1), _piece(9006, 14, 3, 1, ["Tax +3%"])],
    4: [_piece(9007, 4, 5, 7, ["Critical strike +10%"]), _piece(9008, 8, 4, 3, ["Damage taken -5%"]),
        _piece(9009, 12, 5), _piece(9010, 16, 4, 2, ["Morale +5"]), _piece(9011, 20, 5, 4, ["Rounds +2"])],
}

# ---------------------------------------------------------------- the war

# The battle at City 102: the troops on its field are those of the heroes
# above whose troops fight there; its entrances and buildings.
BATTLE_CITY = 102
BATTLE = {"id": 7001, "map": 2, "granary": 12000, "hp": {"inn": 800, "market": 600, "tower": 1500, "wall": 3000},
          "round": 1, "round_seconds": 60}

# The tower challenge's own battlefield: the own heroes' tower troops
# against the tower's guards.
TOWER_FIGHT = {"id": 5001, "layer": 13}

# ------------------------------------------------------------------ mail

# Letters to the own role: (id, type 1 a player's letter / 2 the corps' /
# 3 the system's, sender, when, title, read, what it says, attachments
# (item id, count)).
LETTERS = [
    (101, 1, PLAYER["Bram"], -6600, "Grain for the front", 0, "grain", [(1, 5), (2, 1)]),
    (102, 1, PLAYER["Cole"], -89400, "Terms of the truce", 1, "Three days of peace on the river road, then we talk "
                                                                  "again.", []),
    (103, 1, PLAYER["Fenn"], -175800, "", 0, "[2#Nothing to say#], only greetings.", []),
    (201, 2, PLAYER["Dana"], -10200, "Corps muster", 0, "All members to the hall tonight.", []),
    (301, 3, None, -3600, "Reward for the siege", 0, "Your troops held the walls of [3#{capital}#]. Take these as "
                                                      "thanks.", [(2, 10)]),
    (302, 3, None, -435000, "Maintenance notice", 1, "The server rests tonight for ten minutes.", []),
]

# Letters the own role sent: (id, to, when, title, text).
SENT = [(401, [PLAYER["Bram"], PLAYER["Cole"]], -4800, "Re: Grain", "The carts leave at dawn.")]

# The first id a letter the player sends in a run takes.
FIRST_NEW_LETTER = 501

# Battle reports (mail type 4): (id, when, title, read, text, attachments);
# a text that tells a fact of the world is made when the reply is.
REPORTS = [
    (401, -3600, "[3#Lan Ke reached City 57#]", 0, lambda: "Lan Ke came to City 57 with %d %s and guards it now." % (
        HEROES[0].troop.count, HEROES[0].troop.soldier.name), []),
    (402, -7200, "[1#City 102#] held against the South", 0,
     "The walls of City 102 held. The South withdrew after the second round.", [(1, 2)]),
    (403, -86400, "Scouts lost near City 60", 1, "The scouting troop did not come back from City 60.", []),
]

# ----------------------------------------------------------------- notices

# The nation's strategy notices: (id, city, kind, text, arrow style, rights
# that see it, from cities). A kind names both the map's order and the
# editor's icon.
NOTICES = [(1, 101, "attack", "Storm the pass", 1, 1, [100, 102]),
           (2, 142, "attack", "Take the river port before the South does", 0, 5, [141, 143]),
           (3, 57, "gather", "Gather every troop of the west here", 0, 1, [])]
# kind -> (the map's order type, the editor's icon)
NOTICE_KINDS = {"defend": (0, 1), "attack": (1, 0), "gather": (2, 2)}

# The festival the world holds and the announcements.
FESTIVAL = "Harvest festival"

# ----------------------------------------------------------- buildings

# What a building of each kind costs to build (wood, stone, iron, silver,
# seconds); a building of level L costs L + 1 times as much to raise. The
# mansion grows with the city alone; kind 13 needs a mansion of level 10.
BUILDING_COSTS = {1: [800, 800, 600, 400, 1800], 2: [120, 90, 60, 0, 300], 3: [100, 60, 80, 0, 420],
                  4: [140, 120, 60, 0, 540], 5: [90, 80, 40, 0, 360], 6: [300, 240, 200, 0, 900],
                  7: [260, 200, 160, 0, 900], 8: [400, 300, 200, 0, 1200], 9: [500, 400, 300, 3000, 1500],
                  10: [450, 420, 300, 2800, 1500], 11: [600, 450, 350, 3200, 1800], 12: [700, 600, 900, 1000, 2400],
                  13: [1500, 1200, 900, 400, 3600]}
MANSION, BARRACKS = 1, 9
BUILDABLE = [k for k in BUILDING_COSTS if k not in (MANSION, 13)]
NOT_BUILDABLE = {13: "Needs a level 10 mansion."}
# The soldier kinds a barracks recruits, and the barracks level each needs.
BARRACKS_SOLDIERS = [(1, 1), (2, 1), (4, 1), (5, 6)]


def building_cost(kind, level):
    return [v * (level + 1) for v in BUILDING_COSTS[kind]]

# ---------------------------------------------------------------- market

# The refreshable market's offers: (offer id, a piece or an item kind, how
# many, silver each); after a refresh of its first line, the next offers.
MARKET = [(9701, _piece(9711, 2, 1), 3, 1200), (9702, _piece(9712, 6, 2, 1, ["Counter +2%"]), 1, 3400),
          (9703, _piece(9713, 11, 3, 0, ["Charge +4%"]), 2, 5200),
          (9704, _piece(9714, 15, 4, 2, ["Morale +5", "Supply +3%"]), 1, 8800),
          (9705, _piece(9715, 19, 5, 3, ["Critical strike +6%", "Dodge +4%"]), 1, 16000), (9706, ITEM[41], 4, 900)]
MARKET_REFRESHED = [(9801, _piece(9811, 1, 1), 2, 800), (9802, _piece(9812, 9, 2, 0, ["March +3%"]), 1, 2600),
                    (9803, _piece(9813, 17, 1), 3, 1500), (9804, ITEM[4], 2, 700)]
