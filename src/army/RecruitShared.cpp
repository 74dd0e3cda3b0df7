#include "army/RecruitShared.h"

#include "army/Dlgchoose.h"
#include "heroes/HeroRecord.h"
#include "ui/CtrlImage.h"
#include "ui/CtrlStatic.h"

namespace recruitrow {

void ShowSoldier(int soldierId, CCtrlImage& icon, CCtrlStatic& name) {
  SetLangTextIfAny(name, 5000001 + 100 * soldierId);
  SetSpriteFrame(icon, HeroSpriteOf(kSpriteSoldier), soldierId, true);
}

}  // namespace recruitrow
