/*
 * Lets the player choose a state as the first step of role creation. SetParam with code 0 requests
 * the state list, and newNetPackage keeps the reply, names the state boxes and enables the
 * matching regions. State clicks, and region clicks whose label matches a state, end in
 * OnStateClick, which reads the kept reply and sets m_nStateId. The next button passes that id to
 * the role dialog.
 */
#include "hud/DlgForce.h"

#include <cstdint>

#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "hud/DlgCreateRole.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/GeoHelpers.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgForce, CDlgForce::IDD);

namespace {

constexpr int kOpStates = 207;
constexpr int kOpStatesReply = 208;
constexpr int kTextAnyState = 57040052;
constexpr int kTextStateIntro = 57040053;  // three %s: yield, recruitment, description
constexpr int kTextStateNameBase = 22000001;
constexpr int kTextStateDescBase = 22000002;
constexpr int kCodeSceneDialogs = 0xFFFF;

}  // namespace

void LeaveRoleCreation(CMyDialog* dlg) {
  dlg->SetShow(false);
  getNetDataCenter()->LoginOut();
  // The scene is told last, after the logout, and only if one is active.
  if (ISceneController* scene = CSystemDirector::getActiveScene()) scene->SetParam(kCodeSceneDialogs, nullptr);
}

void CDlgForce::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_CHECK_ANY, m_chkAny);
  for (int k = 0; k < kStates; ++k) DDX_Control(data, IDC_CHECK_STATE0 + k, m_chkState[k]);
  DDX_Control(data, IDC_STATIC_1009, m_st1009);
  for (int k = 0; k < kStates; ++k) DDX_Control(data, IDC_STATIC_HINT0 + k, m_stHint[k]);
  DDX_Control(data, IDC_STATIC_INTRO, m_stIntro);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_BTN_EXIT, m_btnExit);
  for (int k = 0; k < kRegions; ++k) DDX_Control(data, IDC_CHECK_REGION0 + k, m_chkRegion[k]);
  for (int k = 0; k < kRegions; ++k) DDX_Control(data, IDC_STATIC_REGION0 + k, m_stRegion[k]);
}

void CDlgForce::BindEvent() {
  m_chkAny.m_OnClick.bind(this, &CDlgForce::OnBtnAnyClick);
  m_btnNext.m_OnClick.bind(this, &CDlgForce::OnBtnNextClick);
  m_btnExit.m_OnClick.bind(this, &CDlgForce::OnBtnExitClick);
}

bool CDlgForce::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stIntro.m_bMultiLine = true;
  return true;
}

// The state and region check boxes report their clicks here, by control.
void CDlgForce::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  // The base class handles the event first. The boxes are then recognised by address, so no
  // separate handler per box has to be bound.
  CMyDialog::RefWndPro(event, source, pt, data);
  if (event != enREFEVENT_MOUSECLICKED || !source) return;
  for (int k = 0; k < kStates; ++k) {
    if (source == &m_chkState[k]) OnStateClick(k);
  }
  for (int k = 0; k < kRegions; ++k) {
    if (source == &m_chkRegion[k]) OnRegionClick(k);
  }
}

void CDlgForce::SetParam(int code, void*) {
  if (code != 0) return;
  getNetDataCenter()->SendOP(kOpStates, nullptr);
  m_chkAny.SetChecked(true);
  ShowIntroInfo(HudText(kTextAnyState));
  // The state boxes stay hidden until the reply supplies their names; meanwhile only the "any" box
  // among them can be chosen.
  for (int k = 0; k < kStates; ++k) {
    m_chkState[k].SetVisible(false);
    m_stHint[k].SetVisible(false);
  }
}

void CDlgForce::newNetPackage(void* packet) {
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != kOpStatesReply) return;
  // Kept as a member because OnStateClick reads ids and bonuses from it long after this handler
  // has returned.
  m_reply = reply;
  m_stIntro.SetWindowText("");
  m_vecNames.clear();
  const Json::Value& states = jsonget::Member(reply, "states");
  for (int k = 0; k < kStates; ++k) {
    const Json::Value& state = jsonget::Element(states, static_cast<unsigned>(k));
    // The first missing entry ends the list, and the boxes after it are left as they are.
    if (state.isNull()) break;
    m_chkState[k].SetVisible(true);
    // Each state's texts lie 100 ids apart: itemID 3 gives name 22000301 and description 22000302.
    // The product is formed in 64 bits so that a large itemID cannot overflow int. The name is
    // converted to GB because it is later compared with window texts.
    const std::string name = CTString::UTF82GB(HudText(LangTextID(kTextStateNameBase + 100 * int64_t{jsonget::Int(state, "itemID")})));
    m_chkState[k].SetWindowText(name.c_str());
    m_vecNames.push_back(name);
    if (k == 1) m_stHint[1].SetVisible(true);
  }
  for (int k = 0; k < kRegions; ++k) {
    m_chkRegion[k].SetStatus(CheckName(m_stRegion[k].GetWindowText()) ? enSTATUS_NORMAL : enSTATUS_DISABLED);
  }
}

// The text only has to occur somewhere within a state's name. An empty text would match the first
// name that is not empty.
bool CDlgForce::CheckName(const std::string& text) const {
  for (const std::string& name : m_vecNames) {
    if (!name.empty() && name.find(text) != std::string::npos) return true;
  }
  return false;
}

int CDlgForce::ReplaceWith(std::string& text, const std::string& from, const std::string& to, size_t start) {
  // An empty search string is found at every position, so the loop below would never end.
  if (from.empty()) return 0;
  int count = 0;
  // The search resumes behind the inserted text, so a replacement that contains the search string
  // is not replaced again: "a" to "aa" turns "aa" into "aaaa" with a count of 2.
  for (size_t at = text.find(from, start); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    ++count;
  }
  return count;
}

void CDlgForce::ShowIntroInfo(const char* utf8) {
  std::string text = utf8 ? utf8 : "";
  // The language texts write a line break as a backslash and an "n"; the multi-line control needs
  // the real character.
  ReplaceWith(text, "\\n", "\n", 0);
  m_stIntro.SetWindowTextWithUTF8(text.c_str());
}

void CDlgForce::SetSelect(const std::string& name) {
  for (int k = 0; k < kRegions; ++k) {
    if (m_chkRegion[k].GetStatus() == enSTATUS_DISABLED) continue;
    // Unlike CheckName, this compares the whole name. Each enabled region that differs is
    // unchecked, so the previous choice goes away.
    m_chkRegion[k].SetChecked(name == m_stRegion[k].GetWindowText());
  }
}

// The label must equal a state box's text. If none does, the chosen state and its intro stay
// unchanged.
void CDlgForce::SetSelect2(const std::string& name) {
  for (int k = 0; k < kStates; ++k) {
    if (name == m_chkState[k].GetWindowText()) OnStateClick(k);
  }
}

void CDlgForce::OnBtnAnyClick() {
  for (CCtrlCheckBox& box : m_chkState) box.SetChecked(false);
  // 0 means no particular state and is what the next dialog then receives.
  m_nStateId = 0;
  ShowIntroInfo(HudText(kTextAnyState));
  SetSelect(m_chkAny.GetWindowText());
  m_chkAny.SetChecked(true);
}

void CDlgForce::OnStateClick(int k) {
  m_chkAny.SetChecked(false);
  for (int other = 0; other < kStates; ++other) {
    if (other != k) m_chkState[other].SetChecked(false);
  }
  SetSelect(m_chkState[k].GetWindowText());
  const Json::Value& state = jsonget::Element(jsonget::Member(m_reply, "states"), static_cast<unsigned>(k));
  // "id" is the value passed on to the role dialog, while "itemID" only selects the language
  // texts.
  m_nStateId = jsonget::Int(state, "id");
  const std::string desc = HudText(LangTextID(kTextStateDescBase + 100 * int64_t{jsonget::Int(state, "itemID")}));
  // The arguments follow the order of the pattern's three %s: yield, recruitment, description.
  ShowIntroInfo(FillTexts(HudText(kTextStateIntro), {jsonget::String(state, "yieldAddition"),
                                                      jsonget::String(state, "recruitAddition"), desc})
                    .c_str());
  // Needed when the call comes from a region click, since the state box itself was not clicked
  // then.
  m_chkState[k].SetChecked(true);
}

void CDlgForce::OnRegionClick(int k) {
  SetSelect2(m_stRegion[k].GetWindowText());
}

void CDlgForce::OnBtnNextClick() {
  IUI* ui = GetUI();
  const int handle = ui->CreateDialog(CDlgCreateRole::IDD, 0);
  ui->SetShow(handle, true, true);
  // The role dialog gets the state id by value inside the pointer, after it has been created and
  // shown.
  ui->SetParam(handle, CDlgCreateRole::kCodeStateId, reinterpret_cast<void*>(static_cast<intptr_t>(m_nStateId)));
  SetShow(false);
}

void CDlgForce::OnBtnExitClick() { LeaveRoleCreation(this); }
