"""The kinds of things the demo world holds and the rules its figures follow.

A record names the records it belongs to (a hero his player, a troop its
city, a player his nation and corps) by the record itself, never by a copy
of a name or an id, so a reply that shows a hero's city shows the city the
hero's troop stands in. Figures that follow from others (a player's
nobility from his court tribute, a piece's effect from its strengthening,
a nation's cities from the world map) are computed here, once."""

import math
from dataclasses import dataclass, field
from typing import List, Optional

# The world's clock: the written moment of every reply (the world data's
# "now"), and the world's time zone. A time in the world is a number of
# seconds from the world's start (the server's start), negative for what
# happened before.
EPOCH = 1700000000
ZONE_SEC = 28800

# Nobility ranks by number (0 a commoner) with the court tribute each
# needs, as the nobility dialog's table lists them.
NOBILITY = [("Commoner", 0), ("Gentry", 500), ("Baron", 2000), ("Viscount", 6000), ("Count", 15000),
            ("Marquis", 40000), ("Duke", 90000), ("Prince", 200000), ("Grand prince", 500000)]

# Rights in the nation, 0 to 9 (9 the king's), named by number everywhere.
RIGHTS = ["Rank %d" % n for n in range(10)]



def portrait_sex(portrait):
    """1 for a man's portrait, 2 for a woman's: the heads' pictures 1 to 9
    are men and 10 to 19 women, as role creation offers them; from 20 on
    every third is a woman."""
    return 2 if 10 <= portrait <= 19 or (portrait >= 20 and portrait % 3 == 2) else 1


def nobility_of(tribute):
    """The nobility rank a court tribute has reached."""
    return max(n for n, (_, need) in enumerate(NOBILITY) if tribute >= need)


@dataclass(eq=False)
class Nation:
    id: int
    name: str
    state_text: int  # the key of its texts in role creation's state choice
    capital: int  # city id
    population: int
    technology: int
    yield_bonus: int  # per cent, to a new role's manors
    recruit_bonus: int
    desc: str
    flag: int = 0  # its banner and arms: the flag its cities fly

    def __post_init__(self):
        self.flag = self.flag or self.id


@dataclass(eq=False)
class City:
    """A city the replies describe beyond the world map's rule (a name, a
    type, another nation, a siege)."""
    id: int
    name: str = ""
    type: int = 0  # 0: the world map's own
    nation: Optional[Nation] = None  # None: the world map's own
    besiegers: List[Nation] = field(default_factory=list)
    no_nation: bool = False
    size: str = ""
    feature: str = ""
    manor_rights: int = 1  # the rights a player needs to hold a manor here
    battle_rights: int = 1  # the rights a player needs to look on its battlefield
    trade: int = 210
    traffic: int = 90
    defend: int = 1500
    police: int = 60
    manor_max: int = 12
    manors_more: int = 1
    soldiers: int = 6000
    crop: int = 4800
    resource_rates: List[int] = field(default_factory=lambda: [8, 6, 4, 10])
    satrap: object = None  # a Player
    notice: str = ""
    entrances: List[int] = field(default_factory=list)


@dataclass(eq=False)
class Corps:
    id: int
    name: str
    nation: Nation
    members: int
    martial: int
    level: int  # 1 to 5
    declaration: str = ""
    members_max: int = 50


CORPS_LEVELS = {1: "Camp", 2: "Outpost", 3: "Fort", 4: "Stronghold", 5: "Citadel"}


@dataclass(eq=False)
class Player:
    id: int
    name: str
    nation: Nation
    portrait: int
    rights: int  # 0 to 9
    tribute: int  # court tribute: the nobility follows
    prestige: int
    prestige_level: int
    develop: int
    martial: int
    build: int
    crop: int
    corps: Optional[Corps] = None
    corps_post: str = ""
    post: str = ""  # the nation's office, "" for none
    contribution: int = 0  # to the nation's buildings
    versus: int = 0  # battles fought
    desc: str = ""
    defections: int = 0

    @property
    def sex(self):
        return portrait_sex(self.portrait)

    @property
    def nobility(self):
        return nobility_of(self.tribute)

    @property
    def nobility_name(self):
        return NOBILITY[self.nobility][0]

    @property
    def rights_name(self):
        return RIGHTS[self.rights]

    def build_parts(self):
        """The building figure's parts the builders' ranking shows: traffic,
        trade, defence and order."""
        return [self.build * 17 // 100, self.build * 25 // 100, self.build * 19 // 100, self.build * 15 // 100]


@dataclass(eq=False)
class SoldierType:
    id: int
    name: str
    appetite: float  # crop a soldier eats a round
    capacity: float  # what a soldier carries
    cost: List[int]  # wood, stone, iron, crop, seconds to recruit one


@dataclass(eq=False)
class Troop:
    id: int
    soldier: SoldierType
    count: int
    most: int
    formation: int
    city: int  # where it stands
    manor: object  # the Manor it was woven at
    carries: List[int]  # wood, stone, iron, crop
    state: str = "stationed"  # stationed, marching, fighting
    target: int = 0  # the city it marches to
    arrives: int = 0  # world time of its arrival
    morale: int = 90
    attack_policy: int = 1
    defend_policy: int = 0
    attack_tactics: int = 2
    defend_tactics: int = 1
    crossing: tuple = (0, 0)  # where it stands on its battlefield

    @property
    def status(self):
        return {"stationed": 0, "marching": 2, "fighting": 4}[self.state]

    def forecast(self):
        """The whole rounds its carried crop feeds its soldiers, as the
        client counts them on every screen that tells them: a hair's
        allowance keeps a crop of exactly so many rounds from falling a
        round short by the decimals of the appetite; none without soldiers."""
        eaten = self.count * self.soldier.appetite
        if self.count < 1 or eaten <= 0:
            return 0
        return int(math.floor(max(0, self.carries[3]) / eaten + 1e-9))

    def carry_max(self):
        return int(self.count * self.soldier.capacity)


@dataclass(eq=False)
class Skill:
    type: int  # 1 to 15: the skill's icon and texts
    level: int


@dataclass(eq=False)
class Hero:
    id: int
    name: str
    portrait: int
    level: int
    force: int
    govern: int
    intelligence: int
    politics: int
    owner: object = None  # the Player; None for a hero in a tavern
    kind: int = 0  # 0 common, 1 rare, 2 named, 3 legend
    skills: List[Skill] = field(default_factory=list)
    formations: List[int] = field(default_factory=list)  # its formation slots, 0 an empty one
    stunts: List[int] = field(default_factory=list)
    steps: tuple = (1, 1, 1, 1)  # force, govern, intelligence, politics gained a level
    exp: int = 0
    exp_max: int = 1000
    power: int = 100
    power_max: int = 200
    energy: int = 50
    energy_max: int = 100
    points: int = 0  # to assign
    state: int = 0  # the hero's own state when his troop says nothing
    buffs: List[int] = field(default_factory=list)
    troop: Optional[Troop] = None
    attack: int = 0
    defence: int = 0

    @property
    def sex(self):
        return portrait_sex(self.portrait)


@dataclass(eq=False)
class ItemKind:
    """An item of the shop's table: its id, name, where it lies in the bag
    (tab, sub-class) and the choosers (by their type) that offer it."""
    id: int
    name: str
    tab: int
    sub: int = 0
    choosers: tuple = ()
    use_target: int = 0


@dataclass(eq=False)
class PieceKind:
    """An equipment piece: its slot and the effect it gives at +0, raised
    by step for every strengthening."""
    id: int
    name: str
    slot: int
    stat: str
    base: int
    step: int

    def effect(self, strength):
        return "%s +%d" % (self.stat, self.base + self.step * strength)


@dataclass(eq=False)
class Piece:
    """One equipment piece the world holds: in the bag, on a hero, for sale."""
    id: int
    kind: PieceKind
    colour: int
    strength: int = 0
    extras: List[str] = field(default_factory=list)
    bound: bool = False

    def effects_base(self):
        return [self.kind.effect(self.strength)]

    def record(self):
        return {"color": self.colour, "strength": self.strength, "effectsBase": self.effects_base(),
                "effects": list(self.extras)}


@dataclass(eq=False)
class Stack:
    """A stack of one item in the bag."""
    id: int
    kind: ItemKind
    count: int
    bound: bool = False


@dataclass(eq=False)
class Goods:
    """A shop's offer of an item: in which class and sub-class, with which
    tag over its icon."""
    id: int
    kind: ItemKind
    tab: int
    sub: int = 0
    tag: int = 0


@dataclass(eq=False)
class Plot:
    id: int
    land: int  # the landform
    building: int = 0  # the building type, 0 none
    level: int = 0
    house: int = 0  # the building's id
    locked: bool = False
    upgrading: Optional[tuple] = None  # (queue id, start, end) in world time
    recruiting: Optional[tuple] = None  # (queue id, soldier type, count, start, end)
    training: bool = False


@dataclass(eq=False)
class Manor:
    id: int
    name: str
    city: int
    plots: List[Plot]
    soldiers: List[tuple]  # (SoldierType, count) held at home
    stock: List[int]  # wood, stone, iron, crop
    yields: List[int]
    owner: object = None
    build_queues: int = 5
    recruit_queues: int = 2
    warehouse: int = 20000
    granary: int = 40000
    founded: int = 0  # world time

    def building_queue(self):
        return [p for p in self.plots if p.upgrading]

    def recruiting_queue(self):
        return [p for p in self.plots if p.recruiting]
