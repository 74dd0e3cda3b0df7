/*
 * Fills one hero card from a HERO_INFO record and acts on its single button. The owner passes the
 * record through SetParam, which copies it into m_hero and redraws the card through Fill. The
 * button handler later reads the same copy, so the label and the click judge the same troop
 * status. Incoming packets are ignored, so nothing here refreshes the figures until a new record
 * is passed.
 */
#include "nation/DlgBackDrop.h"

#include <cstdint>
#include <string>

#include "core/SysResManager.h"
#include "hud/HudText.h"
#include "nation/OfficesCommon.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgBackDrop, CDlgBackDrop::IDD);

namespace dlg_back_drop {

// The atlas frame into the image; unchanged when the atlas lacks it.
void ShowFrame(CMyUIImage& image, unsigned atlas, int frame) {
  ISysResManager* res = getSysResManager();
  IImageObj* picture = nullptr;
  tagRECT rect{0, 0, 0, 0};
  // Frames run from 0 to the count less one: with 10 frames, 9 is drawn and 10 is turned away, as
  // is a negative id.
  if (frame < 0 || frame >= res->getSpriteAtlasFrameCount(atlas)) return;
  // The picture lands in a local first, so a fetch that fails or yields null does not reach the
  // image.
  if (res->getSpriteAtlasFrame(atlas, frame, picture, rect) && picture) image.SetImage(picture, rect, true);
}

void SetNumber(CCtrlStatic& label, int n) { label.SetWindowTextWithUTF8(std::to_string(n).c_str()); }

}  // namespace dlg_back_drop

void CDlgBackDrop::DoDataExchange(void* data) {
  // The decoration ids are not consecutive (1001 to 1003, then 1010, 1012, 1014 and 1016), so they
  // need a table rather than a base plus i.
  const int decos[] = {IDC_IMG_DECO1, IDC_IMG_DECO2, IDC_IMG_DECO3, IDC_IMG_DECO4,
                       IDC_IMG_DECO5, IDC_IMG_DECO6, IDC_IMG_DECO7};
  for (int i = 0; i < 7; ++i) DDX_Control(data, decos[i], m_imgDeco[i]);
  DDX_Control(data, IDC_IMG_PORTRAIT, m_imgPortrait);
  DDX_Control(data, IDC_IMG_SOLDIER, m_imgSoldier);
  DDX_Control(data, IDC_IMG_FORMATION, m_imgFormation);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_STATIC_ROUNDS, m_stRounds);
  DDX_Control(data, IDC_STATIC_CARRY2, m_stCarry2);
  DDX_Control(data, IDC_STATIC_CARRY3, m_stCarry3);
  DDX_Control(data, IDC_STATIC_FORMATION, m_stFormation);
  DDX_Control(data, IDC_STATIC_CARRY4, m_stCarry4);
  DDX_Control(data, IDC_BTN_SIGNUP, m_btnSignUp);
  DDX_Control(data, IDC_STATIC_SOLDIERS, m_stSoldiers);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
}

void CDlgBackDrop::BindEvent() { m_btnSignUp.m_OnClick.bind(this, &CDlgBackDrop::OnBtnSignUpClick); }

bool CDlgBackDrop::OnInitDialog() {
  CMyDialog::OnInitDialog();
  return true;
}

void CDlgBackDrop::SetParam(int code, void* data) {
  if (code == kCodeCity) {
    // The city id is the pointer's own value, not something it points to, so a null pointer here
    // means id 0.
    m_nCityID = static_cast<int>(reinterpret_cast<intptr_t>(data));
  } else if (code == kCodeHero && data) {
    m_hero = *static_cast<const HERO_INFO*>(data);
    Fill();
  }
}

void CDlgBackDrop::Fill() {
  dlg_back_drop::ShowFrame(m_imgPortrait, kAtlasPortrait, m_hero.iIcon);
  dlg_back_drop::ShowFrame(m_imgSoldier, kAtlasSoldier, m_hero.iSoldierID);
  if (m_hero.iTroopFormationID >= 0) dlg_back_drop::ShowFrame(m_imgFormation, kAtlasFormation, m_hero.iTroopFormationID);
  m_stName.SetWindowTextWithUTF8(m_hero.strName.c_str());
  dlg_back_drop::SetNumber(m_stRounds, m_hero.iForecastRound);
  // The labels count from 1 and the array from 0: m_stCarry2 shows iCarrys[1].
  dlg_back_drop::SetNumber(m_stCarry2, m_hero.iCarrys[1]);
  dlg_back_drop::SetNumber(m_stCarry3, m_hero.iCarrys[2]);
  dlg_back_drop::SetNumber(m_stCarry4, m_hero.iCarrys[3]);
  dlg_back_drop::SetNumber(m_stFormation, m_hero.iTroopFormationID);
  const bool ready = m_hero.iTroopStatus == kTroopReady;
  m_btnSignUp.SetWindowTextWithUTF8(offices::Text(ready ? kTextReadyTroop : kTextSignUp).c_str());
  // A count below 1 shows as a blank. The temporary string lives until the whole call is done, so
  // its c_str() stays valid.
  m_stSoldiers.SetWindowTextWithUTF8(m_hero.iSoldierNum >= 1 ? std::to_string(m_hero.iSoldierNum).c_str() : "");
  m_stLevel.SetWindowTextWithUTF8(LevelMark(m_hero.iLv).c_str());
}

void CDlgBackDrop::OnBtnSignUpClick() {
  if (m_hero.iTroopStatus == kTroopReady) {
    offices::Send(kOpSignUp, offices::IdBody("heroID", m_hero.iID));
    return;
  }
  const int handle = GetUI()->CreateDialog(kDlgWeave, 0);
  if (handle <= 0) return;
  // These values travel as pointer values and go in before SetShow, so the window has its hero and
  // mode before it appears.
  GetUI()->SetParam(handle, 2, reinterpret_cast<void*>(static_cast<intptr_t>(m_hero.iID)));
  GetUI()->SetParam(handle, 3, reinterpret_cast<void*>(static_cast<intptr_t>(1)));
  GetUI()->SetParam(handle, 4, reinterpret_cast<void*>(static_cast<intptr_t>(kWeaveMode)));
  GetUI()->SetShow(handle, true, true);
}
