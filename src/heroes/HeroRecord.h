#pragma once
// Reading the hero record of the hero list reply (op 402) in place: the
// hero of a row, the keys that come in several forms (the end of a march,
// the attribute steps, a bag tab's id), the colour a hero list draws a hero
// in, and the sprites of the hero screens.
#include <json/json.h>

#include <cstdint>
#include <string>

class CCtrlImage;
class CMySprite;

// Sprites of the sprite catalogue the hero screens draw from.
enum HeroSprite {
  kSpritePortrait = 0,
  kSpriteLevelUp = 1,
  kSpriteHeroState = 2,  // buff icons, and hero states at 10 + state
  kSpriteBuffOff = 3,
  kSpriteItem = 4,
  kSpriteEquip = 5,
  kSpriteSkill = 6,
  kSpriteFormation = 7,
  kSpriteSoldier = 8,
  kSpriteStunt = 11,
};

// Hero states of ISysResManager::GetHeroState.
enum { kHeroStateInjured = 2, kHeroStateMarching = 3, kHeroStateFighting = 4 };

// The member as an integer; false (out unchanged) when it is absent or of
// another type.
bool HeroInt(const Json::Value& from, const char* key, int& out);

// An integer carried in a SetParam pointer, and back.
void* HeroParam(int value);
int HeroParamInt(void* data);

// Element row of "heroes" of a hero list reply; null when "heroes" is no
// array or the row is outside it.
const Json::Value& HeroAt(const Json::Value& reply, int row);

// The hero's "endTime" in seconds since 1970: a decimal text, an integer or
// a floating value (truncated); 0 when absent or not positive.
int64_t HeroEndTime(const Json::Value& hero);

// An attribute step with its sign: "%+d" for an integer, "%+1g" for a
// fractional number; "" for anything else.
std::string HeroStepText(const Json::Value& step);

// The colour a hero list draws a hero's name and level in: yellow for kind
// 2, white for the others, grey for an injured hero whatever its kind.
unsigned HeroListColour(const Json::Value& hero, int state);

// A bag tab's "id", given as a decimal text or an integer; false (id
// unchanged) for anything else.
bool BagTabId(const Json::Value& tab, int& id);

// The kept handle of a window made once through the dialog manager: made
// when the handle names no window (yet).
int KeptDialog(int& handle, int dialogId);

// The sprite of the catalogue, null when it cannot be made.
CMySprite* HeroSpriteOf(int spriteId);
// Frame of the sprite as the image's picture; false (image unchanged) when
// the sprite, its picture or the frame is missing.
bool SetSpriteFrame(CCtrlImage& image, CMySprite* sprite, int frame, bool stretch);
// Empties the image's picture.
void ClearSpriteFrame(CCtrlImage& image);

// The hero card: one hero as the tavern and the hero pick lists show it.
// The tavern fills the fields up to the formations; the pick lists' card
// reader fills the figures after them too.
struct HERO_INFO {
  std::string strName;
  int iID = 0;
  int iType = 0;
  int iForce = 0;
  double dForceStep = 0.0;
  int iGovern = 0;
  double dGovernStep = 0.0;
  int iIntelligence = 0;
  double dIntelligenceStep = 0.0;
  int iPolitics = 0;
  double dPoliticsStep = 0.0;
  int iIcon = 0;
  int iSkill1 = -1;  // -1: none
  int iSkill2 = -1;
  int iFormation1 = -1;
  int iFormation2 = -1;
  int iLv = 0;
  int iExp = 0;
  int iExpMax = 0;
  int iEnergy = 0;
  int iEnergyMax = 0;
  int iPower = 0;
  int iPowerMax = 0;
  int iStatus = 0;
  int iSoldierMax = 0;
  int iSoldierID = 0;
  int iSoldierNum = 0;
  int iCarrys[4] = {0, 0, 0, 0};
  int iTroopFormationID = 0;
  int iForecastRound = 0;
  int iTroopStatus = 0;
};

// Fills the card from an offered hero of the tavern's offer: name, id,
// kind, attributes and steps, portrait, the first two skills' "type" (a
// decimal text) and the two formations: the first non-zero one and the last
// element after it. Values of another type are skipped and leave their
// field as it was.
void ReadOfferedHero(const Json::Value& hero, HERO_INFO& card);

// A step shown as "+%.2f" with the fraction's trailing zeros, then a bare
// decimal point, removed: 1.50 is "+1.5", 2.00 "+2", 10.00 "+10".
std::string TrimmedStepText(double step);
