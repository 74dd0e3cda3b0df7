/*
 * Turns loosely typed JSON hero records into plain values, texts and colours for the hero screens,
 * and helps those screens with kept windows and sprite pictures. The readers that fill a caller's
 * variable check the type first and leave the variable alone when it does not fit, so defaults set
 * beforehand survive a missing key. ReadOfferedHero builds on them to fill a whole card field by
 * field. No state is kept here: the handle KeptDialog updates belongs to its caller.
 */
#include "heroes/HeroRecord.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <string>

#include "core/SpriteManage.h"
#include "platform/JsonGet.h"
#include "ui/CtrlImage.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

namespace hero_record {

constexpr int kKindNamed = 2;
constexpr unsigned kColourNamed = 0xFFFF00;
constexpr unsigned kColourPlain = 0xFFFFFF;
constexpr unsigned kColourInjured = 0x808080;

}  // namespace hero_record

// jsoncpp's isInt also accepts a floating value that is whole and within int range, so 5.0 is read
// as 5, while 5.5 or a text returns false.
bool HeroInt(const Json::Value& from, const char* key, int& out) {
  const Json::Value& v = jsonget::Member(from, key);
  if (!v.isInt()) return false;
  out = v.asInt();
  return true;
}

// Going through intptr_t matches the pointer's width, so a negative number comes back unchanged
// from HeroParamInt. The result only carries a number and must not be dereferenced.
void* HeroParam(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

int HeroParamInt(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

const Json::Value& HeroAt(const Json::Value& reply, int row) {
  // Caught before the cast below, which would turn row -1 into 4294967295.
  if (row < 0) return jsonget::Element(Json::Value::nullSingleton(), 0);
  return jsonget::Element(jsonget::Member(reply, "heroes"), static_cast<unsigned>(row));
}

int64_t HeroEndTime(const Json::Value& hero) {
  const int64_t end = jsonget::Int64(hero, "endTime");
  return end > 0 ? end : 0;
}

std::string HeroStepText(const Json::Value& step) {
  char text[32];
  // isInt has to come first because isDouble is true for integers too. Both 2 and 2.0 give "+2"
  // here, while 1.25 falls to the next branch and gives "+1.25".
  if (step.isInt()) {
    std::snprintf(text, sizeof text, "%+d", step.asInt());
  } else if (step.isDouble() && std::isfinite(step.asDouble())) {
    std::snprintf(text, sizeof text, "%+1g", step.asDouble());
  } else {
    return std::string();
  }
  return text;
}

unsigned HeroListColour(const Json::Value& hero, int state) {
  if (state == kHeroStateInjured) return hero_record::kColourInjured;
  return jsonget::Int(hero, "type") == hero_record::kKindNamed ? hero_record::kColourNamed : hero_record::kColourPlain;
}

bool BagTabId(const Json::Value& tab, int& id) {
  const Json::Value& v = jsonget::Member(tab, "id");
  if (v.isInt()) {
    id = v.asInt();
    return true;
  }
  if (!v.isString()) return false;
  const std::string text = v.asString();
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // strtol stops at once on an empty text with end at the terminator, so without its own test it
  // would pass as id 0. "12a" stops at the letter and is refused.
  if (text.empty() || *end != '\0') return false;
  id = static_cast<int>(value);
  return true;
}

int KeptDialog(int& handle, int dialogId) {
  UITypes::RECT rect;
  // GetClientRect serves only to test whether the handle still names a window; the rectangle is
  // not used. The new handle is stored through the reference, so the next call finds this window
  // instead of making another.
  if (handle < 1 || !GetUI()->GetClientRect(handle, rect)) handle = GetUI()->CreateDialog(dialogId, 0);
  return handle;
}

CMySprite* HeroSpriteOf(int spriteId) { return GetSpriteManage()->GetSpriteViaID(spriteId); }

// A frame covering columns 0 to 31 is handed on with right = 32. The checks all precede SetImage,
// so a failed call keeps the old picture; use ClearSpriteFrame to empty it.
bool SetSpriteFrame(CCtrlImage& image, CMySprite* sprite, int frame, bool stretch) {
  tagRECT rect{0, 0, 0, 0};
  if (!sprite || !sprite->GetImageObj() || frame < 0 || !sprite->GetFrameRect(frame, &rect)) return false;
  // Sprite frames end inclusive; the image takes the end past the last pixel.
  ++rect.right;
  ++rect.bottom;
  image.SetImage(sprite->GetImageObj(), rect, stretch);
  return true;
}

void ClearSpriteFrame(CCtrlImage& image) { image.SetImage(nullptr, {0, 0, 0, 0}, false); }

namespace hero_record {

// A text of decimal digits (with an optional sign) as a number; false for
// any other text or value.
bool DecimalText(const Json::Value& v, int& out) {
  if (!v.isString()) return false;
  const std::string text = v.asString();
  if (text.empty()) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The range test matters where long has 64 bits: 3000000000 would otherwise be cut down by the
  // cast.
  if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

void ReadStep(const Json::Value& hero, const char* key, double& out) {
  const Json::Value& v = jsonget::Member(hero, key);
  if (v.isNumeric() && !v.isBool()) out = v.asDouble();
}

}  // namespace hero_record

void ReadOfferedHero(const Json::Value& hero, HERO_INFO& card) {
  const Json::Value& name = jsonget::Member(hero, "name");
  if (name.isString()) card.strName = name.asString();
  HeroInt(hero, "id", card.iID);
  HeroInt(hero, "type", card.iType);
  HeroInt(hero, "force", card.iForce);
  HeroInt(hero, "govern", card.iGovern);
  HeroInt(hero, "intelligence", card.iIntelligence);
  HeroInt(hero, "politics", card.iPolitics);
  hero_record::ReadStep(hero, "forceStep", card.dForceStep);
  hero_record::ReadStep(hero, "governStep", card.dGovernStep);
  hero_record::ReadStep(hero, "intelligenceStep", card.dIntelligenceStep);
  hero_record::ReadStep(hero, "politicsStep", card.dPoliticsStep);
  HeroInt(hero, "icon", card.iIcon);

  const Json::Value& skills = jsonget::Member(hero, "skills");
  if (skills.isArray()) {
    int* targets[] = {&card.iSkill1, &card.iSkill2};
    for (Json::ArrayIndex i = 0; i < skills.size() && i < 2; ++i) {
      // The result is ignored on purpose of position: an unreadable first skill leaves iSkill1 as
      // it was, and the second still goes to iSkill2.
      hero_record::DecimalText(jsonget::Member(skills[i], "type"), *targets[i]);
    }
  }

  const Json::Value& formations = jsonget::Member(hero, "formations");
  if (!formations.isArray()) return;
  Json::ArrayIndex i = 0;
  for (; i < formations.size(); ++i) {
    const Json::Value& f = formations[i];
    if (f.isInt() && f.asInt() != 0) {
      card.iFormation1 = f.asInt();
      break;
    }
  }
  // The increment steps over the formation just taken. Each later integer overwrites the one
  // before, so [0, 5, 7, 9] gives 5 and 9. If no non-zero one was found, i is already at the end
  // and nothing is read.
  for (++i; i < formations.size(); ++i) {
    const Json::Value& f = formations[i];
    if (f.isInt()) card.iFormation2 = f.asInt();
  }
}

std::string TrimmedStepText(double step) {
  char text[64];
  std::snprintf(text, sizeof text, "+%.2f", step);
  std::string out = text;
  const size_t point = out.find('.');
  // There is no point to trim at for infinity, NaN or a number so long that the buffer cut it off.
  if (point == std::string::npos) return out;
  while (out.size() > point + 1 && out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}
