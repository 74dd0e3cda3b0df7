#include "army/RecruitShared.h"

#include "army/Dlgchoose.h"
#include "heroes/HeroRecord.h"
#include "ui/CtrlImage.h"
#include "ui/CtrlStatic.h"
#include "ui/GeoHelpers.h"

namespace recruitrow {

void ShowSoldier(int soldierId, CCtrlImage& icon, CCtrlStatic& name) {
  SetLangTextIfAny(name, LangTextID(5000001 + 100 * int64_t{soldierId}));
  SetSpriteFrame(icon, HeroSpriteOf(kSpriteSoldier), soldierId, true);
}

}  // namespace recruitrow
