/*
 * Runs one hero row: DisplayHeroProp fills it from a hero record, and the button equips or uses
 * the item on that hero. The row can be filled again for another hero, but a few controls keep
 * their old content when the new value is out of range, as noted at each. The click only sends the
 * request; it does not change the figures shown.
 */
#include "items/DlgBagListInside2.h"

#include <cstdio>

#include "army/ArmyTroop.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"

REGISTER_DIALOG(CDlgBagListInside2, CDlgBagListInside2::IDD);

void CDlgBagListInside2::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_PORTRAIT, m_imgPortrait);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_EXP_LABEL, m_stExpLabel);
  DDX_Control(data, IDC_PROGRESS_EXP, m_progressExp);
  DDX_Control(data, IDC_STATIC_EXP, m_stExp);
  // Relies on the six picture ids and the six text ids each being consecutive.
  for (int i = 0; i < 6; ++i) {
    DDX_Control(data, IDC_IMG_ATTR1 + i, m_imgAttr[i]);
    DDX_Control(data, IDC_STATIC_ATTR1 + i, m_stAttr[i]);
  }
  DDX_Control(data, IDC_STATIC_TROOP, m_stTroop);
  DDX_Control(data, IDC_STATIC_STATE_LABEL, m_stStateLabel);
  DDX_Control(data, IDC_STATIC_STATE, m_stState);
  DDX_Control(data, IDC_BTN_USE, m_btnUse);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
}

void CDlgBagListInside2::BindEvent() { m_btnUse.m_OnClick.bind(this, &CDlgBagListInside2::OnBtnuseClick); }

void CDlgBagListInside2::DisplayHeroProp(const item_use_hero& hero) {
  ISysResManager* res = getSysResManager();
  CMySprite* portraits = HeroSpriteOf(kSpritePortrait);
  // An icon number past the last portrait leaves the previous picture in place.
  if (portraits && hero.icon < portraits->GetFrameCount()) SetSpriteFrame(m_imgPortrait, portraits, hero.icon, true);
  m_stName.SetWindowTextWithUTF8(hero.name.c_str());
  m_stLevel.SetWindowTextWithUTF8(LevelMark(hero.lv).c_str());
  ArmySetNumber(m_stExp, "%d/%d", hero.exp, hero.expMax);
  // A negative maximum leaves the bar's old range, though the text above still shows it. The range
  // is set before the position so that the position is placed within the new one.
  if (hero.expMax >= 0) {
    m_progressExp.m_nMin = 0;
    m_progressExp.m_nMax = hero.expMax;
  }
  m_progressExp.SetPos(hero.exp);
  // The order here decides which label shows which figure: force goes to the first and energy to
  // the sixth.
  const int figures[6] = {hero.force, hero.govern, hero.intelligence, hero.politics, hero.power, hero.energy};
  for (int i = 0; i < 6; ++i) ArmySetNumber(m_stAttr[i], "%d", figures[i]);
  // No soldier kind or a negative number shows a fixed text, a kind with none left shows "(0)",
  // and otherwise the kind's name is followed by the number, such as "(120)".
  if (hero.soldierId <= 0 || hero.soldierNum < 0) {
    m_stTroop.m_dwColor = kColourNone;
    m_stTroop.SetWindowTextWithUTF8(res->GetIniString(57, 600, 10));
  } else if (hero.soldierNum == 0) {
    m_stTroop.m_dwColor = kColourNone;
    ArmySetNumber(m_stTroop, "(%d)", 0);
  } else {
    char count[32];
    std::snprintf(count, sizeof count, "(%d)", hero.soldierNum);
    // Each branch sets the colour, since a label filled before would otherwise keep the colour of
    // the earlier hero.
    m_stTroop.m_dwColor = kColourTroop;
    m_stTroop.SetWindowTextWithUTF8((std::string(res->GetIniString(5, hero.soldierId, 1)) + count).c_str());
  }
  switch (hero.status) {
    case 0: m_stState.SetWindowTextWithUTF8(res->GetIniString(57, 600, 10)); break;
    // Only this status shows a place: the name of the city where the troop is.
    case 1: m_stState.SetWindowTextWithUTF8(res->GetCityName(hero.troopCityId).c_str()); break;
    case 2: m_stState.SetWindowTextWithUTF8(res->GetIniString(57, 600, 45)); break;
    case 3: m_stState.SetWindowTextWithUTF8(res->GetIniString(57, 600, 46)); break;
    case 99: m_stState.SetWindowTextWithUTF8(res->GetIniString(57, 600, 47)); break;
    // An unlisted status leaves the label's earlier text.
    default: break;
  }
}

void CDlgBagListInside2::OnBtnuseClick() {
  // A hero whose id could not be read takes no item.
  if (m_nHeroId < 0) return;
  char text[256];
  // Equipping and using are separate operations with different bodies: "heroID" stands at the top
  // level for equipment but inside "args" for a use. Entry 5 for hero 7 sends {"id":5, "heroID":7}
  // when it is equipment.
  if (m_item.isEquip) {
    std::snprintf(text, sizeof text, "{\"id\":%d, \"heroID\":%d}", m_item.id, m_nHeroId);
    getNetDataCenter()->SendOP(kOpEquipItem, text);
  } else {
    // The target is the hero, so "manorID" is sent as 0; each click uses one item.
    std::snprintf(text, sizeof text, "{\"id\":%d, \"args\":{\"num\":1, \"manorID\":0, \"heroID\":%d}}", m_item.id,
                  m_nHeroId);
    getNetDataCenter()->SendOP(kOpUseItem, text);
  }
}
