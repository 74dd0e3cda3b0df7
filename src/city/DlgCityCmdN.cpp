/*
 * Acts on the city selected on the world map. No city is kept here: every button handler calls
 * Get_CurSelCityID when pressed. Enter looks the city up and picks a scene, a message or a refusal
 * from its war flag, nation and manor; the others open a dialog, publish the name or send op 303.
 * The success of op 303 comes back to newNetPackage, which extends the favourites and tells the
 * mini map.
 */
#include "city/DlgCityCmdN.h"

#include <algorithm>

#include "city/CityShared.h"
#include "core/GameGuide.h"
#include "core/GameRecords.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/scenes/MapCitysObj.h"
#include "engine/BaseFunc.h"
#include "hud/ChatPublish.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCityCmdN, CDlgCityCmdN::IDD);

namespace dlgcitycmdn {

const int kTextOtherNation = 57000037;
const int kTextNoSuchCity = 53042301;
const int kTextFavouriteAdded = 57000038;
const int kPublishCity = 2;
const int kStrategyPage = 5;

}  // namespace dlgcitycmdn

void CDlgCityCmdN::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_ENTER, m_btnEnter);
  DDX_Control(data, IDC_BTN_GOHERE, m_btnGohere);
  DDX_Control(data, IDC_BTN_ISSUANCE, m_btnIssuance);
  DDX_Control(data, IDC_BTN_FAVI, m_btnFavi);
  DDX_Control(data, IDC_BTN_STRATAGEM, m_btnStratagem);
}

void CDlgCityCmdN::BindEvent() {
  m_btnEnter.m_OnClick.bind(this, &CDlgCityCmdN::OnBtnenterClick);
  m_btnGohere.m_OnClick.bind(this, &CDlgCityCmdN::OnBtngohereClick);
  m_btnIssuance.m_OnClick.bind(this, &CDlgCityCmdN::OnBtnissuanceClick);
  m_btnFavi.m_OnClick.bind(this, &CDlgCityCmdN::OnBtnfaviClick);
  m_btnStratagem.m_OnClick.bind(this, &CDlgCityCmdN::OnBtnstratagemClick);
}

// 5 and 0 are the Windows values SW_SHOW and SW_HIDE. Both OnInitDialog and SetShow call this, so
// a change of bKing takes effect the next time the menu is shown or hidden.
void CDlgCityCmdN::ShowKingButton() { m_btnStratagem.ShowWindow(Vela_GLOBAL_DATA::s_CurUser.bKing ? 5 : 0); }

bool CDlgCityCmdN::OnInitDialog() {
  CMyDialog::OnInitDialog();
  ShowKingButton();
  return true;
}

void CDlgCityCmdN::SetShow(bool show) {
  CMyDialog::SetShow(show);
  ShowKingButton();
}

// A city the client knows too little of to enter: the player who pressed
// Enter is told, and the log says which city and why.
void CDlgCityCmdN::RefuseEnter(int cityId, const char* why) {
  LogMsg("city %d cannot be entered: %s", cityId, why);
  citydlg::Alert(citydlg::LangText(dlgcitycmdn::kTextNoSuchCity));
}

void CDlgCityCmdN::OnBtnenterClick() {
  getCGameGuide()->Step();
  const int cityId = Get_CurSelCityID();
  const auto index = Vela_GLOBAL_DATA::s_mapCitys.find(cityId);
  if (index == Vela_GLOBAL_DATA::s_mapCitys.end()) {
    RefuseEnter(cityId, "not among the world's cities");
    return;
  }
  const std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  // The map's value is a row of the city table, not a city id. A negative row has to be caught
  // here, as the cast to size_t below would turn -1 into a huge index.
  if (index->second < 0 || index->second >= static_cast<int>(table.size())) {
    RefuseEnter(cityId, "not in the city table");
    return;
  }
  const CITY_ITEM& city = table[static_cast<size_t>(index->second)];
  // War is tested before ownership, so even a city of the player's own nation leads to the battle
  // while bFiring is set.
  if (city.bFiring) {
    // The menu stays: the player may come back to it from the battle.
    citydlg::EnterScene(SCENE_BATTLE, cityId, {0, 2});
    return;
  }
  // The test for a positive nation matters when s_OwnerNationID is 0: a city of no nation would
  // otherwise count as the player's own and miss the battle branch below.
  if (city.iNationID > 0 && city.iNationID == Vela_GLOBAL_DATA::s_OwnerNationID) {
    citydlg::EnterScene(city.bHasManor ? SCENE_MANOR : SCENE_CITY, cityId, {0});
  } else if (city.iNationID > 0) {
    citydlg::Alert(citydlg::LangText(dlgcitycmdn::kTextOtherNation));
  } else if (city.iNationID == 0) {
    citydlg::EnterScene(SCENE_BATTLE, cityId, {0, 1});
    const int top = GetUI()->CreateDialog(kDlgTop, 0);
    GetUI()->SetParam(top, 1, citydlg::IntPtr(cityId));
  } else {
    RefuseEnter(cityId, "its nation is unknown");
  }
  // The branches after the war test all end here, so the menu closes even when another nation's
  // city was turned down.
  SetShow(false);
}

void CDlgCityCmdN::OnBtngohereClick() {
  citydlg::EnsureDialog(m_hMarch, kDlgMarch);
  GetUI()->SetShow(m_hMarch, true, true);
  GetUI()->SetParam(m_hMarch, 0, nullptr);
  GetUI()->SetParam(m_hMarch, 110, citydlg::IntPtr(Get_CurSelCityID()));
}

void CDlgCityCmdN::OnBtnissuanceClick() {
  const int cityId = Get_CurSelCityID();
  const std::string name = getSysResManager()->GetCityName(cityId);
  if (!name.empty()) PublishDirectWithUTF8(dlgcitycmdn::kPublishCity, name.c_str(), cityId);
}

void CDlgCityCmdN::OnBtnfaviClick() {
  if (CRVLog::Format("{\"cityID\":%d}", Get_CurSelCityID()))
    getNetDataCenter()->SendOP(kOpFavourite, CRVLog::tmpBuffer());
}

void CDlgCityCmdN::OnBtnstratagemClick() {
  // Page and city share one integer, the page in the upper 16 bits and the city in the lower. City
  // 12 gives 5 * 65536 + 12 = 327692. The mask keeps a negative city id, or one of 65536 or more,
  // from changing the page.
  const int value = dlgcitycmdn::kStrategyPage * 65536 + (Get_CurSelCityID() & 0xFFFF);
  const int nation = GetUI()->CreateDialog(kDlgNation, 0);
  GetUI()->SetParam(nation, 233, citydlg::IntPtr(value));
  GetUI()->SetShow(nation, true, false);
}

void CDlgCityCmdN::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || !citydlg::IsSuccessOf(*reply, kOpFavourite)) return;
  const int cityId = Get_CurSelCityID();
  std::vector<int>& favourites = Vela_GLOBAL_DATA::s_vecFavCity;
  if (std::find(favourites.begin(), favourites.end(), cityId) == favourites.end()) favourites.push_back(cityId);
  const int radar = GetUI()->CreateDialog(kDlgMiniMap, 0);
  // The message carries no city, so the list has to be up to date before it is sent.
  GetUI()->SetParam(radar, 4, nullptr);
  citydlg::Alert(citydlg::LangText(dlgcitycmdn::kTextFavouriteAdded));
}
