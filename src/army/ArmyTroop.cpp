/*
 * Turns a hero list reply into the records the weaving dialogs show, and keeps the small rules
 * those dialogs share: the request number of a weave mode, whether a mode shows an activity troop,
 * and the rounds a troop's crop lasts. ParseHeroInfo fills its records in reply order, drops
 * heroes by city in two modes and adds the activity troop in three. No state is kept between
 * calls.
 */
#include "army/ArmyTroop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "heroes/HeroRecord.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/CtrlStatic.h"

namespace army_troop {

// The activity troops carry their numbers as decimal texts.
void ReadActivityText(const Json::Value& from, const char* key, int& out) {
  // Anything but a string leaves out as it was, so the defaults of hero_info stand for a hero
  // without that activity troop.
  const Json::Value& v = jsonget::Member(from, key);
  if (v.isString()) out = jsonget::as::Int(v);
}

// Null tells ParseHeroInfo that the mode has no activity troop. The modes named here must stay the
// same as those of WeaveShowsActivity, or a list would show fields that were not read.
const char* ActivityKey(int mode) {
  switch (mode) {
    case kWeaveTower: return "babelTroop";
    case kWeaveLadder: return "matchTroop";
    case kWeaveCharge: return "tournamentTroop";
    default: return nullptr;
  }
}

}  // namespace army_troop

void ArmySetNumber(CCtrlStatic& label, const char* format, int a, int b) {
  char text[48];
  std::snprintf(text, sizeof text, format, a, b);
  label.SetWindowText(text);
}

// Rounded down: 100 crop for 30 soldiers eating 0.5 each is 100 / 15, so 6 rounds. Negative crop
// counts as none and gives 0, while the negated comparison also turns away a NaN.
std::optional<int> CropRounds(int crop, int soldiers, double perSoldier) {
  const double eaten = soldiers * perSoldier;
  if (soldiers < 1 || !(eaten > 0.0) || !std::isfinite(eaten)) return std::nullopt;
  // A hair's allowance, so that a crop of exactly so many rounds is not
  // cut a round short by the decimals of what one soldier eats (7 crop for
  // 35 soldiers eating 0.02 each is 10 rounds, not 9.999...).
  return HeldIntOfReal(std::floor(std::max(0, crop) / eaten + 1e-9));
}

int WeaveRequestType(int mode) {
  switch (mode) {
    case kWeaveTower: return 1;
    case kWeaveLadder: return 2;
    case kWeaveCharge: return 3;
    case kWeaveKing: return 4;
    default: return 0;
  }
}

bool WeaveShowsActivity(int mode) { return mode == kWeaveTower || mode == kWeaveLadder || mode == kWeaveCharge; }

std::vector<hero_info> ParseHeroInfo(const Json::Value& reply, int mode, int cityId, int manorId) {
  std::vector<hero_info> out;
  const Json::Value& heroes = jsonget::Member(reply, "heroes");
  if (!heroes.isArray()) return out;
  for (const Json::Value& hero : heroes) {
    hero_info info;
    info.manorId = manorId;
    const Json::Value& name = jsonget::Member(hero, "name");
    if (name.isString()) info.name = name.asString();
    HeroInt(hero, "id", info.heroId);
    HeroInt(hero, "icon", info.icon);
    HeroInt(hero, "lv", info.level);
    HeroInt(hero, "power", info.power);
    HeroInt(hero, "force", info.force);
    HeroInt(hero, "govern", info.govern);
    HeroInt(hero, "intelligence", info.intelligence);
    HeroInt(hero, "politics", info.politics);
    const Json::Value& troop = jsonget::Member(hero, "troop");
    const bool hasTroop = !troop.isNull();
    if (hasTroop) {
      HeroInt(troop, "cityID", info.troopCityId);
      HeroInt(troop, "id", info.troopId);
      HeroInt(troop, "attackStrategy", info.attackStrategy);
      HeroInt(troop, "defendStrategy", info.defendStrategy);
      HeroInt(troop, "soldierID", info.soldierId);
      HeroInt(troop, "soldierNum", info.soldierNum);
      HeroInt(troop, "soldierMax", info.soldierMax);
      HeroInt(troop, "formationID", info.formationId);
      HeroInt(troop, "status", info.troopStatus);
      HeroInt(troop, "forecastRound", info.forecastRound);
      HeroInt(troop, "carryMax", info.carryMax);
      const Json::Value& carrys = jsonget::Member(troop, "carrys");
      for (unsigned i = 0; i < 4; ++i) {
        const Json::Value& amount = jsonget::Element(carrys, i);
        if (amount.isInt()) info.carrys[i] = amount.asInt();
      }
    }
    // With cityId 12, a troop in city 12 or at -1 is kept, and one in city 15 drops its hero from
    // the list. A hero without a troop passes, since there is no place to compare.
    if ((mode == kWeaveCity || mode == kWeaveBattlefield) && hasTroop && info.troopCityId != cityId &&
        info.troopCityId != -1) {
      continue;
    }
    if (const char* key = army_troop::ActivityKey(mode)) {
      const Json::Value& act = jsonget::Member(hero, key);
      army_troop::ReadActivityText(act, "id", info.actTroopId);
      army_troop::ReadActivityText(act, "formationID", info.actFormationId);
      army_troop::ReadActivityText(act, "soldierID", info.actSoldierId);
      army_troop::ReadActivityText(act, "soldierNum", info.actSoldierNum);
    }
    out.push_back(info);
  }
  return out;
}
