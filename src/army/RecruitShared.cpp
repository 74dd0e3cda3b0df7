/*
 * Draws a soldier type's name and picture, and holds one noted recruit until its message is taken.
 * The note is a single slot shared by all callers, so a second NoteAsked replaces the first.
 */
#include "army/RecruitShared.h"

#include "army/Dlgchoose.h"
#include "core/MultLangController.h"
#include "hud/HudText.h"
#include "heroes/HeroRecord.h"
#include "ui/CtrlImage.h"
#include "ui/CtrlStatic.h"
#include "ui/GeoHelpers.h"

namespace recruitrow {

void ShowSoldier(int soldierId, CCtrlImage& icon, CCtrlStatic& name) {
  SetLangTextIfAny(name, LangTextID(5000001 + 100 * int64_t{soldierId}));
  SetSpriteFrame(icon, HeroSpriteOf(kSpriteSoldier), soldierId, true);
}

namespace {
struct Asked {
  int soldierId = 0;
  int num = 0;
};
Asked s_asked;
}  // namespace

void NoteAsked(int soldierId, int num) { s_asked = Asked{soldierId, num}; }

std::string TakeAskedText() {
  const Asked asked = s_asked;
  // Emptied before the count is tested, so a second call gives "" and one recruit is not announced
  // twice. A noted count of zero or less also gives "".
  s_asked = Asked{};
  if (asked.num <= 0) return "";
  std::string text;
  const std::string soldiers = HudText(LangTextID(5000001 + 100 * int64_t{asked.soldierId}));
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(kTextRecruiting, {std::to_string(asked.num), soldiers},
                                                             text);
  return text;
}

}  // namespace recruitrow
