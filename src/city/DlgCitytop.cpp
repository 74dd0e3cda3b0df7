/*
 * Switches between the manor, city and battle scenes of one city and keeps the selected tab in
 * step with the scene. SetParam passes the city id on to the three panels, and the click handlers
 * check the city's record before they enter the city or manor scene and hide the panels of the
 * other views. A refused click puts the earlier tab back. DoPaintForeground corrects the tab from
 * time to time after the active scene.
 */
#include "city/DlgCitytop.h"

#include "city/CityShared.h"
#include "core/GameRecords.h"
#include "core/GlobalData.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "engine/BaseFunc.h"
#include "hud/DlgSysMessageBox.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgcitytop, CDlgcitytop::IDD);

namespace dlgcitytop {

// Takes a dialog id, not a handle: CreateDialog supplies the handle that SetShow works on.
void Hide(int dialogId) { GetUI()->SetShow(GetUI()->CreateDialog(dialogId, 0), false, false); }

}  // namespace dlgcitytop

// Starting from the current time keeps the first paint from counting all the time since zero.
CDlgcitytop::CDlgcitytop() : m_uLastPaint(TimeGetTime()) {}

void CDlgcitytop::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_FARMLAND, m_btnFarmland);
  DDX_Control(data, IDC_BTN_CITY, m_btnCity);
  DDX_Control(data, IDC_BTN_BATTLEFIELD, m_btnBattlefield);
  DDX_Control(data, IDC_BTN_MAP, m_btnMap);
}

void CDlgcitytop::BindEvent() {
  m_btnFarmland.m_OnClick.bind(this, &CDlgcitytop::OnBtnfarmlandClick);
  m_btnCity.m_OnClick.bind(this, &CDlgcitytop::OnBtncityClick);
  m_btnBattlefield.m_OnClick.bind(this, &CDlgcitytop::OnBtnbattlefieldClick);
  m_btnMap.m_OnClick.bind(this, &CDlgcitytop::OnBtnmapClick);
}

bool CDlgcitytop::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_tab.InsertItem(kTabFarmland, nullptr, &m_btnFarmland);
  m_tab.InsertItem(kTabCity, nullptr, &m_btnCity);
  m_tab.InsertItem(kTabBattlefield, nullptr, &m_btnBattlefield);
  m_tab.SetCurSel(kTabFarmland);
  return true;
}

void CDlgcitytop::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                    const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  m_uTabCount += citydlg::PaintElapsed(m_uLastPaint);
  // The scene is looked at only once the count passes 1000, and the rest is dropped: 990 plus 16
  // gives 1006, which passes and restarts at 0, not 6. A scene other than the three leaves the tab
  // as it is.
  if (m_uTabCount <= 1000) return;
  m_uTabCount = 0;
  ISceneController* scene = CSystemDirector::getActiveScene();
  const int id = scene ? scene->getSceneID() : -1;
  if (id == SCENE_BATTLE) m_tab.SetCurSel(kTabBattlefield);
  if (id == SCENE_CITY) m_tab.SetCurSel(kTabCity);
  if (id == SCENE_MANOR) m_tab.SetCurSel(kTabFarmland);
}

void CDlgcitytop::SetParam(int code, void* data) {
  // Codes 0 and 1 both set the city, and the panels get it under code 1 either way. The manor id
  // of code 3 is only stored until the battlefield button hands it on.
  if (code == 0 || code == 1) {
    m_iCityID = citydlg::PtrInt(data);
    for (int dialog : {kDlgManorPanel, kDlgCityPanel, kDlgBattlefield})
      GetUI()->SetParam(GetUI()->CreateDialog(dialog, 0), 1, citydlg::IntPtr(m_iCityID));
  } else if (code == 3) {
    m_iManorID = citydlg::PtrInt(data);
  }
}

void CDlgcitytop::OnBtnmapClick() { CSystemDirector::setActiveScene(SCENE_WORLDMAP); }

void CDlgcitytop::OnBtncityClick() {
  const int noted = m_tab.GetCurSel();
  const CITY_ITEM* city = CITY_ITEM::getCityItemById(m_iCityID);
  // Stays false when the id finds no record, so an unknown city is never entered.
  bool own = false;
  if (city) {
    own = city->iNationID == Vela_GLOBAL_DATA::s_OwnerNationID;
    if (!own) citydlg::Alert(citydlg::KeyText(57, 600, 30));
  }
  if (own) {
    m_tab.SetCurSel(kTabCity);
    citydlg::EnterScene(SCENE_CITY, m_iCityID, {0});
    dlgcitytop::Hide(kDlgManorPanel);
    dlgcitytop::Hide(kDlgBattlefield);
    return;
  }
  m_tab.SetCurSel(noted);
  citydlg::Alert(citydlg::KeyText(57, 600, 27));
}

void CDlgcitytop::OnBtnfarmlandClick() {
  const int noted = m_tab.GetCurSel();
  const CITY_ITEM* city = CITY_ITEM::getCityItemById(m_iCityID);
  if (!city) {
    m_tab.SetCurSel(noted);
    return;
  }
  // Three outcomes: an own city with a manor is entered, an own city without one leads to the
  // question about a new manor, and another nation's city is refused.
  if (city->iNationID == Vela_GLOBAL_DATA::s_OwnerNationID && city->bHasManor) {
    m_tab.SetCurSel(kTabFarmland);
    citydlg::EnterScene(SCENE_MANOR, m_iCityID, {0});
    dlgcitytop::Hide(kDlgBattlefield);
    dlgcitytop::Hide(kDlgCityPanel);
  } else if (city->iNationID == Vela_GLOBAL_DATA::s_OwnerNationID) {
    m_tab.SetCurSel(noted);
    citydlg::Alert(citydlg::KeyText(57, 600, 25));
    m_iNewManorQuestion = SysMessageBox(citydlg::KeyText(57, 600, 23).c_str(), 1, this,
                                        citydlg::LangText(57000044).c_str(), citydlg::LangText(57000045).c_str());
  } else {
    m_tab.SetCurSel(noted);
    citydlg::Alert(citydlg::KeyText(57, 600, 24));
  }
}

// Button 1 is the consent. The stored question id tells this box from others, and a city id of -1
// means that none was set, so nothing is sent.
void CDlgcitytop::MessageBoxCallBack(int msgId, int button) {
  // The city information panel answers the result with the go-to question.
  if (msgId == m_iNewManorQuestion && button == 1 && m_iCityID != -1)
    citydlg::SendNewManor(kDlgCityPanel, m_iCityID, true);
}

void CDlgcitytop::OnBtnbattlefieldClick() {
  m_tab.SetCurSel(kTabBattlefield);
  const int battlefield = GetUI()->CreateDialog(kDlgBattlefield, 0);
  GetUI()->SetParam(battlefield, 3, citydlg::IntPtr(m_iManorID));
  CSystemDirector::setActiveScene(SCENE_BATTLE);
  ISceneController* scene = CSystemDirector::getActiveScene();
  // The active scene is fetched again after the switch and its id checked, so the city goes only
  // to a battle scene.
  if (scene && scene->getSceneID() == SCENE_BATTLE) scene->SetParam(0, citydlg::IntPtr(m_iCityID));
  dlgcitytop::Hide(kDlgCityPanel);
  dlgcitytop::Hide(kDlgManorPanel);
  const CITY_ITEM* city = CITY_ITEM::getCityItemById(m_iCityID);
  // Code 2 is used for a city whose record says it is firing, and code 1 for the rest, including a
  // city without a record.
  if (scene && scene->getSceneID() == SCENE_BATTLE)
    scene->SetParam(city && city->bFiring ? 2 : 1, citydlg::IntPtr(m_iCityID));
}
