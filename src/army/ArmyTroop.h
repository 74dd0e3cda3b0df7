#pragma once
// The troop of a hero as the weaving dialogs read it from the hero list
// reply (op 402): one record per listed hero, with the troop it leads and
// the troop it fields in the activity of the weave mode; and the weave
// modes, which tell the weaving dialogs where they were opened from.
#include <json/json.h>

#include <optional>
#include <string>
#include <vector>

// Where the weaving dialogs were opened from.
enum WeaveMode {
  kWeaveCity = 1,        // heroes of a city (city or farmland information)
  kWeaveHero = 2,        // one hero from the hero screen or the bag
  kWeaveBattlefield = 3, // heroes of a battlefield city
  kWeaveTower = 4,
  kWeaveLadder = 5,
  kWeaveCharge = 6,
  kWeaveKing = 7,        // the king's command sign-up (editor only)
  kWeaveMarch = 8,       // the march setup (tactics only)
};

class CCtrlStatic;

// A label showing one or two numbers by a format of the code's own.
void ArmySetNumber(CCtrlStatic& label, const char* format, int a, int b = 0);

// The whole rounds of battle a troop's crop feeds its soldiers, each of
// whom eats perSoldier crop a round (mostly a small fraction of one): every
// screen that tells rounds of crop counts them so. None can be told without
// soldiers or for soldiers who eat nothing.
std::optional<int> CropRounds(int crop, int soldiers, double perSoldier);

// The "type" of the weave and tactics requests for a weave mode.
int WeaveRequestType(int mode);
// Modes that show the activity troop in place of the troop.
bool WeaveShowsActivity(int mode);

struct hero_info {
  std::string name;
  int troopId = -1;
  int troopCityId = -1;
  int manorId = -1;
  int heroId = 0;
  int icon = 0;
  int level = 0;
  int soldierId = -1;
  int soldierNum = 0;
  int soldierMax = 0;
  int formationId = -1;
  int troopStatus = -1;
  int forecastRound = 0;
  int carryMax = 0;
  int power = 0;
  int force = 0;
  int govern = 0;
  int intelligence = 0;
  int politics = 0;
  int carrys[4] = {0, 0, 0, 0};
  int attackStrategy = 0;
  int defendStrategy = 0;
  int actTroopId = -1;
  int actFormationId = -1;
  int actSoldierId = -1;
  int actSoldierNum = 0;
};

// The heroes of a hero list reply as the list of that weave mode shows
// them: modes 1 and 3 keep the heroes whose troop stands in cityId (or
// says nowhere), modes 4 to 6 read their activity's troop.
std::vector<hero_info> ParseHeroInfo(const Json::Value& reply, int mode, int cityId, int manorId);
