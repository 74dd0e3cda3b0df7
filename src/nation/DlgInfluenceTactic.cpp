/*
 * Collects the inputs of a strategy notice and sends them as one JSON request. A target city
 * reaches SetTargetCity from a caller or from a map pick, and its entrance cities fill the three
 * start boxes, either from the city record or after a round trip to the server. A typed name only
 * sets the target, once the keyboard closes. Issue reads the controls at the moment of the click
 * through IssueBody, so the widgets themselves hold most of the state. Choosing on the map hides
 * the editor and passes its dialog id to the world scene, and the pick returns through SetParam.
 */
#include "nation/DlgInfluenceTactic.h"

#include <algorithm>
#include <cstdint>

#include "core/GameRecords.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "nation/DlgForceNotificationList.h"
#include "nation/NationPages.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgInfluenceTactic, CDlgInfluenceTactic::IDD);

void CDlgInfluenceTactic::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_IMG_PANEL, m_imgPanel);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  // The first four labels have consecutive ids, 1007 to 1010, so the index is added to the first.
  // The other three labels have ids elsewhere and are bound one by one.
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_STATIC_LABEL1 + i, m_stLabels[i]);
  DDX_Control(data, IDC_IMG_RULE, m_imgRule);
  DDX_Control(data, IDC_STATIC_LABEL5, m_stLabels[4]);
  DDX_Control(data, IDC_STATIC_LABEL6, m_stLabels[5]);
  DDX_Control(data, IDC_STATIC_LABEL7, m_stLabels[6]);
  DDX_Control(data, IDC_EDIT_CITY, m_editCity);
  for (int i = 0; i < kSlots; ++i) DDX_Control(data, IDC_CHK_FROM1 + i, m_chkFrom[i]);
  DDX_Control(data, IDC_CHK_ARROW0, m_chkArrow0);
  DDX_Control(data, IDC_CHK_ARROW1, m_chkArrow1);
  DDX_Control(data, IDC_IMG_DESC, m_imgDesc);
  DDX_Control(data, IDC_EDIT_DESC, m_editDesc);
  DDX_Control(data, IDC_BTN_ISSUE, m_btnIssue);
  DDX_Control(data, IDC_BTN_CHOOSE, m_btnChoose);
  // The drop lists last, so that they open over everything else.
  DDX_Control(data, IDC_COMBO_DROIT, m_comboDroit);
  DDX_Control(data, IDC_COMBO_ICON, m_comboIcon);
}

void CDlgInfluenceTactic::BindEvent() {
  m_btnHelp.m_OnClick.bind(this, &CDlgInfluenceTactic::OnBtnHelpClick);
  m_btnClose.m_OnClick.bind(this, &CDlgInfluenceTactic::OnBtnCloseClick);
  m_btnIssue.m_OnClick.bind(this, &CDlgInfluenceTactic::OnBtnIssueClick);
  m_btnChoose.m_OnClick.bind(this, &CDlgInfluenceTactic::OnBtnChooseClick);
  m_chkArrow0.m_OnClick.bind(this, &CDlgInfluenceTactic::OnChkArrow0Click);
  m_chkArrow1.m_OnClick.bind(this, &CDlgInfluenceTactic::OnChkArrow1Click);
}

bool CDlgInfluenceTactic::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Icon texts lie 100 apart, so the four entries use 54210001, 54210101, 54210201 and 54210301.
  // The droit texts below are consecutive, 28000202 to 28000209.
  for (int n = 0; n < kIcons; ++n) m_comboIcon.AppendWithUTF8(NationText(kTextIcon0 + 100 * n).c_str());
  for (int n = 0; n < kDroits; ++n) m_comboDroit.AppendWithUTF8(NationText(kTextDroit1 + n).c_str());
  // Must follow the filling of the combos: SelectComboRow ignores a row that does not exist yet,
  // so an earlier Reset would leave both boxes without a selection.
  Reset();
  return true;
}

// Reads the selected row of a combo. A negative row counts as the first entry, so a request always
// carries a usable index.
int CDlgInfluenceTactic::ComboRow(CCtrlComboBox& combo) {
  int row = 0;
  int col = 0;
  combo.GetSelPos(row, col);
  return std::max(row, 0);
}

// Selects an entry from code by doing each part of it in turn: mark the row, copy its text into
// the closed box, and fold the list. A row out of range changes nothing, so the earlier selection
// stays.
void CDlgInfluenceTactic::SelectComboRow(CCtrlComboBox& combo, int row) {
  CCtrlList& rows = combo.m_dropList.m_listRows;
  if (row < 0 || row >= rows.GetRowCount()) return;
  rows.SetSelRow(row);
  // The entry's text is in the drop list's second column (the first holds
  // its check box).
  const char* text = rows.GetItemText(row, 1);
  combo.SetWindowText(text ? text : "");
  combo.m_dropList.SetVisible(false);
}

// Returns the inputs to their empty state but leaves m_nAction alone. It also drops the preset
// start cities, so a caller that wants boxes ticked has to call SetFromCitiesChecked after this
// and before the target city is set.
void CDlgInfluenceTactic::Reset() {
  m_nTargetCity = -1;
  for (int i = 0; i < kSlots; ++i) {
    m_nSlots[i] = -1;
    m_chkFrom[i].SetVisible(false);
  }
  m_editCity.Clear();
  m_editDesc.Clear();
  SelectComboRow(m_comboIcon, 0);
  SelectComboRow(m_comboDroit, 0);
  OnChkArrow0Click();
  m_vecChecked.clear();
}

// The two arrow boxes act as a pair of radio buttons. Both states are written on each click, so
// clicking the box that is already on cannot leave the pair with nothing chosen.
void CDlgInfluenceTactic::OnChkArrow0Click() {
  m_chkArrow0.SetChecked(true);
  m_chkArrow1.SetChecked(false);
}

void CDlgInfluenceTactic::OnChkArrow1Click() {
  m_chkArrow0.SetChecked(false);
  m_chkArrow1.SetChecked(true);
}

// Types other than 0 and 1 leave the current arrow unchanged.
void CDlgInfluenceTactic::SetArrowType(int type) {
  if (type == 0) OnChkArrow0Click();
  if (type == 1) OnChkArrow1Click();
}

// Droits count from 1 and combo rows from 0, so droit 3 selects row 2. IssueBody adds the 1 back.
// Icons count from 0 and need no shift.
void CDlgInfluenceTactic::SetDroit(int droit) { SelectComboRow(m_comboDroit, droit - 1); }

void CDlgInfluenceTactic::SetIcon(int icon) { SelectComboRow(m_comboIcon, icon); }

void CDlgInfluenceTactic::SetDescInfo(const char* utf8) {
  m_editDesc.Clear();
  if (utf8 && *utf8) m_editDesc.SetWindowTextWithUTF8(utf8);
}

void CDlgInfluenceTactic::SetDestInfo(int cityId, const std::string& name) { SetTargetCity(cityId, name); }

void CDlgInfluenceTactic::SetParam(int code, void* data) {
  // The pointer argument carries the city id itself and is never dereferenced.
  const int city = static_cast<int>(reinterpret_cast<intptr_t>(data));
  if (code == kCodeCity) {
    Reset();
    SetTargetCity(city, NationCityName(city));
  } else if (code == kCodePicked) {
    // A pick from the map changes the target only. There is no Reset here, so the description,
    // icon and droit entered before the map was opened are kept.
    SetTargetCity(city, NationCityName(city));
  }
}

void CDlgInfluenceTactic::SetTargetCity(int cityId, const std::string& name) {
  m_nTargetCity = cityId;
  m_editCity.Clear();
  if (!name.empty()) m_editCity.SetWindowTextWithUTF8(name.c_str());
  const CITY_ITEM* city = CITY_ITEM::getCityItemById(cityId);
  // Only a record with exactly three entrances counts as a ready answer and is shown at once. With
  // fewer, more or none, the server is asked, and OnEntrances fills the boxes when the reply
  // arrives.
  if (city && city->vecFromCitys.size() == kSlots) {
    ShowCandidates(city->vecFromCitys);
    return;
  }
  const std::string body = "{\"id\":" + std::to_string(cityId) + "}";
  getNetDataCenter()->SendOP(kOpEntrances, body.c_str());
}

// Clears all three slots first, so that a shorter list leaves no old city behind: with two ids,
// the third box stays hidden and its slot is -1. Ids past the third are not shown. A box starts
// ticked if its city is in m_vecChecked.
void CDlgInfluenceTactic::ShowCandidates(const std::vector<int>& ids) {
  for (int i = 0; i < kSlots; ++i) {
    m_chkFrom[i].SetVisible(false);
    m_nSlots[i] = -1;
  }
  for (int i = 0; i < kSlots && i < static_cast<int>(ids.size()); ++i) {
    m_nSlots[i] = ids[i];
    m_chkFrom[i].SetWindowTextWithUTF8(NationCityName(ids[i]).c_str());
    m_chkFrom[i].SetVisible(true);
    m_chkFrom[i].SetChecked(std::find(m_vecChecked.begin(), m_vecChecked.end(), ids[i]) != m_vecChecked.end());
  }
}

void CDlgInfluenceTactic::OnEntrances(const Json::Value& reply) {
  const int cityId = jsonget::Int(reply, "id");
  CITY_ITEM* city = CITY_ITEM::getCityItemById(cityId);
  if (!city) return;
  std::vector<int> ids;
  const Json::Value& entrances = jsonget::Member(reply, "entrances");
  if (entrances.isArray()) {
    // Each entrance is itself an array with the city id first, so [[12, 5], [15, 8]] gives 12 and
    // 15.
    for (const Json::Value& entrance : entrances) {
      // A wider id names no city.
      if (entrance.isArray() && !entrance.empty() && entrance[0].isInt()) ids.push_back(entrance[0].asInt());
    }
  }
  // Stored on the shared city record whichever city was asked for, so a later choice of a city
  // with three entrances needs no request.
  city->vecFromCitys = ids;
  // The city command dialog asks for entrances too: only the target's
  // answer changes the boxes.
  if (cityId == m_nTargetCity) ShowCandidates(ids);
}

void CDlgInfluenceTactic::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") == kOpEntrancesReply) OnEntrances(reply);
}

void CDlgInfluenceTactic::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  // The typed name is looked up when the keyboard closes over the city box, not at each keystroke.
  if (event == enREFEVENT_KEYBOARDHIDDEN && source == &m_editCity) OnCityTyped();
}

void CDlgInfluenceTactic::OnCityTyped() {
  const std::string& text = m_editCity.GetText();
  if (text.empty()) return;
  m_nTargetCity = NationCityByName(CTString::GB2UTF8(text.c_str()));
  if (m_nTargetCity < 0) NationAlert(kTextNoCity);
}

// Builds the request from the current state of the controls. With the third droit entry selected,
// ComboRow gives 2 and the body says "droit":3. The description is converted to UTF-8 first and
// escaped after that.
std::string CDlgInfluenceTactic::IssueBody() const {
  std::vector<int> from;
  for (int i = 0; i < kSlots; ++i) {
    // A start city counts only if its box is shown, ticked and backed by a real slot, since a
    // hidden box may still be ticked from an earlier target.
    if (m_chkFrom[i].IsVisible() && m_chkFrom[i].GetChecked() && m_nSlots[i] != -1) from.push_back(m_nSlots[i]);
  }
  // ComboRow takes a non-const reference, so the const is cast away here. The combos are only
  // read.
  CCtrlComboBox& icon = const_cast<CCtrlComboBox&>(m_comboIcon);
  CCtrlComboBox& droit = const_cast<CCtrlComboBox&>(m_comboDroit);
  return "{\"action\":" + std::to_string(m_nAction) + ",\"cityID\":" + std::to_string(m_nTargetCity) +
         ",\"desc\":\"" + CRVLog::JsonEscape(CTString::GB2UTF8(m_editDesc.GetText().c_str())) +
         "\",\"arrowType\":" + (m_chkArrow1.GetChecked() ? "1" : "0") + ",\"icon\":" +
         std::to_string(ComboRow(icon)) + ",\"fromCitys\":" + StrategyIdArray(from) +
         ",\"droit\":" + std::to_string(ComboRow(droit) + 1) + "}";
}

void CDlgInfluenceTactic::OnBtnIssueClick() {
  if (m_nTargetCity == -1) {
    NationAlert(kTextNoCity);
    return;
  }
  getNetDataCenter()->SendOP(kOpEdit, IssueBody().c_str());
  // The editor closes as soon as the request is sent and does not wait for the result.
  SetShow(false);
}

void CDlgInfluenceTactic::OnBtnChooseClick() {
  ISceneController* scene = CSystemDirector::getActiveScene();
  // Read before the switch to the world scene, because afterwards the active scene is another one.
  // Without an active scene it is 0.
  const int previous = scene ? scene->getSceneID() : 0;
  // The map must be free for the tap: the editor and the nation window step
  // aside, keeping what was typed, and the pick shows the editor again.
  SetShow(false);
  if (GetUI()->IsDlgVisible(kDlgNation)) GetUI()->SetShow(GetUI()->CreateDialog(kDlgNation, 0), false, false);
  CSystemDirector::setActiveScene(kSceneWorld);
  if (ISceneController* world = CSystemDirector::getActiveScene()) {
    // Two numbers share one pointer-sized argument: this dialog's id in the upper bits and the
    // previous scene in the low 16. For scene 2 that is 289 * 65536 + 2 = 18939906. The mask keeps
    // the scene number from spilling into the dialog id.
    world->SetParam(kCodePick, reinterpret_cast<void*>(static_cast<intptr_t>((IDD << 16) | (previous & 0xFFFF))));
  }
}
