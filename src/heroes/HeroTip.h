#pragma once
// What the hero screen's three tooltips share: the hide that follows a
// lifted finger, and the details of an equipment piece (worn on the
// equipment page, or an entry of the bag pane) as a tooltip shows them.
#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

class CDlgChatTip;

// Counts paint time after a release; the tooltip goes once more than
// kHideMs have been counted since the last release.
class CTipHideTimer {
 public:
  static constexpr uint32_t kHideMs = 2000;

  void Press() { m_bReleased = false; }
  // The delay counts from this release: time counted after an earlier one
  // would take the tip of a second touch away before it could be read.
  void Release(uint32_t now) {
    m_dwLast = now;
    m_dwCount = 0;
    m_bReleased = true;
  }
  // Once per paint; true when the tooltip is to be hidden now.
  bool Due(uint32_t now);
  bool IsReleased() const { return m_bReleased; }
  uint32_t Counted() const { return m_dwCount; }

 private:
  bool m_bReleased = false;
  uint32_t m_dwLast = 0;
  uint32_t m_dwCount = 0;
};

// The tooltip texts of one equipment piece: the quality, the strengthening
// level, the effect lines and the five texts of the equipment table for its
// icon id.
struct equip_tip_texts {
  int iconID = -1;
  int color = -1;     // quality 1 to 5, -1 when none
  int strength = -1;  // -1 when none
  std::vector<std::string> effects;
  std::vector<std::string> effectsBase;
  std::string desc;      // (11, icon, 1)
  std::string kind;      // (11, icon, 2)
  std::string name;      // (11, icon, 3)
  std::string note;      // (11, icon, 4)
  std::string level;     // (11, icon, 7): the level the piece needs
};

// Reads "color", "strength", "effects" and "effectsBase" of an equipment
// object (keys it lacks stay as they are) and fetches the table texts of
// the icon id.
void ReadEquipTipTexts(const Json::Value& equipment, int iconId, equip_tip_texts& out);

// The quality colour (0xRRGGBB) and name; white and "" for no quality.
unsigned EquipQualityColour(int quality);
std::string EquipQualityName(int quality);

// Fills the tooltip (cleared first) with the piece: title the name and the
// strengthening level in the quality colour, the given second line in
// white, the body lines, and frame icon id of the equipment sprite. The
// needed-level line is drawn in levelColour.
void FillEquipTip(CDlgChatTip& tip, const equip_tip_texts& piece, const std::string& secondLine, unsigned levelColour);

// Hides the tooltip and clears it when it is shown.
void HideAndClearTip(CDlgChatTip& tip);
