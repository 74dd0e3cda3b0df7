/*
 * Checks a typed city name against the local city table and hands it to the receiver set by
 * SetCityIssuance. The check runs when the keyboard closes on the edit, and its outcome in
 * m_strMatched decides whether Issue does anything. SetCityIssuance has to be called for each use,
 * because Reset drops the receiver too.
 */
#include "nation/DlgInfluenceIssuance.h"

#include <strings.h>

#include "core/GameRecords.h"
#include "core/GlobalData.h"
#include "core/SysResManager.h"
#include "nation/NationPages.h"
#include "ui/DlgRegistry.h"
#include "ui/TString.h"

REGISTER_DIALOG(CDlgInfluenceIssuance, CDlgInfluenceIssuance::IDD);

void CDlgInfluenceIssuance::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_PANEL, m_imgPanel);
  // The three label ids must stay consecutive, 1005 to 1007, for this loop to reach them.
  for (int i = 0; i < 3; ++i) DDX_Control(data, IDC_STATIC_LABEL1 + i, m_stLabels[i]);
  DDX_Control(data, IDC_IMG_EDIT, m_imgEdit);
  DDX_Control(data, IDC_EDIT_CITY, m_editCity);
  DDX_Control(data, IDC_STATIC_RESULT, m_stResult);
  DDX_Control(data, IDC_BTN_ISSUE, m_btnIssue);
}

void CDlgInfluenceIssuance::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgInfluenceIssuance::OnBtnCloseClick);
  m_btnIssue.m_OnClick.bind(this, &CDlgInfluenceIssuance::OnBtnIssuanceClick);
}

void CDlgInfluenceIssuance::SetCityIssuance(ICityIssuance* callback) {
  Reset();
  // Set after Reset, which would otherwise clear it again.
  m_pCallback = callback;
}

void CDlgInfluenceIssuance::Reset() {
  m_editCity.Clear();
  m_stResult.SetWindowText("");
  m_strMatched.clear();
  m_pCallback = nullptr;
}

bool CDlgInfluenceIssuance::IsCityNameExists(const char* gb18030) {
  m_strMatched.clear();
  const std::string name = CTString::GB2UTF8(gb18030 ? gb18030 : "");
  std::string result = NationText(kTextUnknown);
  bool found = false;
  for (const CITY_ITEM& city : getSysResManager()->getCityInfo()) {
    if (strcasecmp(city.strName.c_str(), name.c_str()) != 0) continue;
    const auto nation = Vela_GLOBAL_DATA::s_mapNation.find(city.iNationID);
    if (nation != Vela_GLOBAL_DATA::s_mapNation.end()) result = nation->second.strName;
    // The typed spelling is kept, not the table's: "paris" matches "Paris" and is handed back as
    // "paris". A city whose nation is not in the map still counts as found, with the unknown text
    // shown.
    m_strMatched = name;
    found = true;
    break;
  }
  m_stResult.SetWindowTextWithUTF8(result.c_str());
  return found;
}

void CDlgInfluenceIssuance::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  if (event == enREFEVENT_KEYBOARDHIDDEN && source == &m_editCity && !m_editCity.GetText().empty()) {
    IsCityNameExists(m_editCity.GetText().c_str());
  }
  CMyDialog::RefWndPro(event, source, pt, data);
}

void CDlgInfluenceIssuance::OnBtnIssuanceClick() {
  if (m_strMatched.empty() || !m_pCallback) return;
  // Receiver and name are copied first, so the call stays valid even if the receiver sets the
  // popup up again and Reset clears both members.
  ICityIssuance* callback = m_pCallback;
  const std::string name = m_strMatched;
  SetShow(false);
  callback->OnCityInput(name.c_str());
}

void CDlgInfluenceIssuance::OnBtnCloseClick() {
  // Dropping the receiver here means a closed popup reports no city.
  Reset();
  SetShow(false);
}
