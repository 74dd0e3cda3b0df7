/*
 * Decides when a released tooltip goes away and fills one with the details of an equipment piece.
 * ReadEquipTipTexts gathers the piece's own values from JSON and its wording from the string table
 * into an equip_tip_texts, which FillEquipTip then writes into the dialog. The timer only reports
 * that the delay is over; hiding is left to its caller.
 */
#include "heroes/HeroTip.h"

#include <cstdio>

#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "platform/JsonGet.h"
#include "social/DlgChatTip.h"

namespace hero_tip {

constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kYellow = 0xFFFF00;

void ReadTexts(const Json::Value& list, std::vector<std::string>& out) {
  if (!list.isArray()) return;
  // Cleared only once the value is known to be an array: a missing key keeps the earlier lines, an
  // empty array removes them.
  out.clear();
  for (const Json::Value& line : list) {
    if (line.isString()) out.push_back(line.asString());
  }
}

}  // namespace hero_tip

bool CTipHideTimer::Due(uint32_t now) {
  if (!m_bReleased) return false;
  // Unsigned subtraction stays right when the 32-bit clock wraps. After a release at 1000, a paint
  // at 3000 counts 2000 and still returns false; one at 3016 counts 2016 and returns true, once
  // per release.
  m_dwCount += now - m_dwLast;
  m_dwLast = now;
  if (m_dwCount <= kHideMs) return false;
  m_dwCount = 0;
  m_bReleased = false;
  return true;
}

void ReadEquipTipTexts(const Json::Value& equipment, int iconId, equip_tip_texts& out) {
  out.iconID = iconId;
  const Json::Value& color = jsonget::Member(equipment, "color");
  if (color.isInt()) out.color = color.asInt();
  const Json::Value& strength = jsonget::Member(equipment, "strength");
  if (strength.isInt()) out.strength = strength.asInt();
  hero_tip::ReadTexts(jsonget::Member(equipment, "effects"), out.effects);
  hero_tip::ReadTexts(jsonget::Member(equipment, "effectsBase"), out.effectsBase);
  // These five texts are replaced on every call, so only the JSON values above can carry over from
  // an earlier piece.
  ISysResManager* res = getSysResManager();
  out.desc = res->GetIniString(11, iconId, 1);
  out.kind = res->GetIniString(11, iconId, 2);
  out.name = res->GetIniString(11, iconId, 3);
  out.note = res->GetIniString(11, iconId, 4);
  out.level = res->GetIniString(11, iconId, 7);
}

unsigned EquipQualityColour(int quality) {
  s_equip_color record;
  return getSysResManager()->GetEquipColor(record, quality) ? static_cast<unsigned>(record.color) : hero_tip::kWhite;
}

std::string EquipQualityName(int quality) {
  s_equip_color record;
  return getSysResManager()->GetEquipColor(record, quality) ? record.qualityName : std::string();
}

void FillEquipTip(CDlgChatTip& tip, const equip_tip_texts& piece, const std::string& secondLine, unsigned levelColour) {
  ISysResManager* res = getSysResManager();
  const unsigned quality = EquipQualityColour(piece.color);
  tip.Clear();
  std::string title = piece.name;
  if (piece.strength > 0) {
    char level[16];
    // The width of 3 pads a single digit: 5 gives " +5" and 12 gives "+12". Strength 0 or -1
    // leaves the bare name.
    std::snprintf(level, sizeof level, "%+3d", piece.strength);
    title += level;
  }
  tip.NameLine().m_dwColor = quality;
  tip.NameLine().SetWindowTextWithUTF8(title.c_str());
  tip.SecondLine().m_dwColor = hero_tip::kWhite;
  tip.SecondLine().SetWindowTextWithUTF8(secondLine.c_str());

  tip.ReplaceWithUTF8((std::string(res->GetIniString(57, 600, 6)) + EquipQualityName(piece.color)).c_str(), quality, 0,
                      nullptr);
  tip.ReplaceWithUTF8(("\n" + piece.desc).c_str(), hero_tip::kWhite, 0, nullptr);
  // Each line brings its own leading line break, so an empty list adds no blank line.
  for (const std::string& line : piece.effectsBase) tip.ReplaceWithUTF8(("\n" + line).c_str(), hero_tip::kWhite, 0, nullptr);
  tip.ReplaceWithUTF8(("\n" + std::string(res->GetIniString(57, 600, 7)) + piece.level).c_str(), levelColour, 0,
                      nullptr);
  for (const std::string& line : piece.effects) tip.ReplaceWithUTF8(("\n" + line).c_str(), hero_tip::kGreen, 0, nullptr);
  tip.ReplaceWithUTF8(("\n" + std::string(res->GetIniString(57, 600, 8)) + piece.note).c_str(), hero_tip::kYellow, 0,
                      nullptr);
  // An icon id of -1 or one without a frame is refused by SetSpriteFrame, leaving the picture as
  // Clear left it.
  SetSpriteFrame(tip.Picture(), HeroSpriteOf(kSpriteEquip), piece.iconID, true);
}

void HideAndClearTip(CDlgChatTip& tip) {
  if (!tip.IsVisible()) return;
  tip.SetVisible(false);
  tip.Clear();
}
