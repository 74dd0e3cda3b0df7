/*
 * Runs the page for a city's satrap and its two rights levels. User actions send requests, and the
 * fields are refreshed from the city reply that follows, which OnCity copies into the controls.
 * The satrap part has a view mode and an edit mode, told apart by whether the name field is
 * visible, and the same two buttons change meaning with the mode. Requests are counted so that a
 * reply naming no city can be matched to this page.
 */
#include "nation/DlgPalaceLimit.h"

#include <cstdint>

#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "nation/OfficesCommon.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgPalaceLimit, CDlgPalaceLimit::IDD);

void CDlgPalaceLimit::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco[0]);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco[1]);
  DDX_Control(data, IDC_IMG_DECO3, m_imgDeco[2]);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabels[0]);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabels[1]);
  DDX_Control(data, IDC_STATIC_LABEL3, m_stLabels[2]);
  DDX_Control(data, IDC_STATIC_LABEL4, m_stLabels[3]);
  DDX_Control(data, IDC_STATIC_SATRAP, m_stSatrap);
  DDX_Control(data, IDC_BTN_NOMINATE, m_btnNominate);
  DDX_Control(data, IDC_BTN_DISEMPLOY, m_btnDisemploy);
  DDX_Control(data, IDC_COMBO_MANOR, m_comboManor);
  DDX_Control(data, IDC_BTN_REWORK1, m_btnRework1);
  DDX_Control(data, IDC_COMBO_BATTLE, m_comboBattle);
  DDX_Control(data, IDC_BTN_REWORK2, m_btnRework2);
  DDX_Control(data, IDC_EDIT_NAME, m_editName);
}

void CDlgPalaceLimit::BindEvent() {
  m_btnNominate.m_OnClick.bind(this, &CDlgPalaceLimit::OnBtnominateClick);
  m_btnDisemploy.m_OnClick.bind(this, &CDlgPalaceLimit::OnBtndisemployClick);
  m_btnRework1.m_OnClick.bind(this, &CDlgPalaceLimit::OnBtnrework1Click);
  m_btnRework2.m_OnClick.bind(this, &CDlgPalaceLimit::OnBtnrework2Click);
}

// Status 0 enables a button and 2 disables it; the combo boxes follow the same permission.
void CDlgPalaceLimit::SetRightsAllowed(bool allowed) {
  m_btnRework1.SetStatus(allowed ? 0 : 2);
  m_btnRework2.SetStatus(allowed ? 0 : 2);
  m_comboManor.SetEnabled(allowed);
  m_comboBattle.SetEnabled(allowed);
}

bool CDlgPalaceLimit::OnInitDialog() {
  CMyDialog::OnInitDialog();
  const std::string pattern = offices::Text(kTextLevel);
  // Levels run from 1 to 9 and are appended in order, so level n sits in row n - 1 of both lists.
  // The reading and sending code below relies on this.
  for (int level = 1; level <= kLevels; ++level) {
    const std::string entry = FillNumbers(pattern, {level});
    m_comboManor.AppendWithUTF8(entry.c_str());
    m_comboBattle.AppendWithUTF8(entry.c_str());
  }
  m_editName.SetVisible(false);
  m_btnNominate.SetStatus(offices::IsKing() ? 0 : 2);
  m_btnDisemploy.SetStatus(offices::IsKing() ? 0 : 2);
  // The satrap is not known yet, so just the official's right counts here; OnCity decides again
  // once the satrap's name has arrived.
  SetRightsAllowed(offices::IsOfficial());
  m_btnNominate.SetWindowTextWithUTF8(offices::Text(kTextAppoint).c_str());
  m_btnDisemploy.SetWindowTextWithUTF8(offices::Text(kTextRecall).c_str());
  return true;
}

void CDlgPalaceLimit::SetParam(int code, void* data) {
  if (code != kCodeCity) return;
  const int city = static_cast<int>(reinterpret_cast<intptr_t>(data));
  // Requests made for the former city no longer count towards accepting a reply that names no
  // city.
  if (city != m_nCityID) m_nOutstanding = 0;
  m_nCityID = city;
}

void CDlgPalaceLimit::AskCity() {
  ++m_nOutstanding;
  offices::Send(kOpCity, offices::IdBody("cityID", m_nCityID));
}

void CDlgPalaceLimit::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (!reply.isObject() || !reply.isMember("op")) return;
  const int op = jsonget::Int(reply, "op");
  // This message carries no city data, so the page asks for the city again and lets that reply
  // update the controls.
  if (op == 11 && reply.isMember("id") && jsonget::Int(reply, "id") == 0 && reply.isMember("msg")) {
    AskCity();
    return;
  }
  // There is no return here: the op is still tested below, after the new request has been counted.
  if (offices::Succeeded(reply, kOpRights)) {
    offices::Alert(kTextRightsChanged);
    AskCity();
  }
  if (op != kOpCityReply) return;
  // Another window's city reply is not this palace's city.
  if (reply.isMember("cityID")) {
    // A reply naming this city is accepted even with no request outstanding, which is why the
    // decrement is guarded against going below zero.
    if (jsonget::Int(reply, "cityID") != m_nCityID) return;
    if (m_nOutstanding > 0) --m_nOutstanding;
  } else {
    if (m_nOutstanding == 0) return;
    --m_nOutstanding;
  }
  OnCity(reply);
}

// Hiding the name field is what ends edit mode, since InEditMode reads its visibility. The recall
// button is hidden when there is no satrap to recall.
void CDlgPalaceLimit::ViewMode() {
  m_editName.SetVisible(false);
  m_stSatrap.SetVisible(true);
  m_btnNominate.SetWindowTextWithUTF8(offices::Text(m_bHasSatrap ? kTextChange : kTextAppoint).c_str());
  m_btnDisemploy.SetWindowTextWithUTF8(offices::Text(kTextRecall).c_str());
  m_btnDisemploy.SetVisible(m_bHasSatrap);
}

void CDlgPalaceLimit::OnCity(const Json::Value& reply) {
  m_nBattleDroit = jsonget::Int(reply, "viewDroit");
  // Levels count from 1 and rows from 0: level 4 selects row 3, and level 0 gives -1, which is no
  // row.
  m_comboBattle.m_dropList.m_listRows.SetSelRow(m_nBattleDroit - 1);
  m_nManorDroit = jsonget::Int(reply, "droitID");
  m_comboManor.m_dropList.m_listRows.SetSelRow(m_nManorDroit - 1);
  m_strSatrap = jsonget::String(reply, "satrap");
  m_bHasSatrap = jsonget::Int(reply, "satrapID") != 0;
  m_stSatrap.SetWindowTextWithUTF8(m_strSatrap.empty() ? offices::Text(kTextNone).c_str() : m_strSatrap.c_str());
  // A satrap who holds no office may still change the rights of the own city; the match is made on
  // the nickname.
  SetRightsAllowed(offices::IsOfficial() || m_strSatrap == offices::OwnNickname());
  // The notice waits for the first city reply accepted after an appointment or recall was sent.
  // Clearing the flag keeps later refreshes silent.
  if (m_bPendingNotice) offices::Alert(kTextSatrapChanged);
  m_bPendingNotice = false;
  ViewMode();
}

// The first click opens the name field and turns the buttons into confirm and cancel; the second
// sends the typed name. The page stays in edit mode after sending until an accepted city reply
// reaches ViewMode, so the player can correct the name and send again.
void CDlgPalaceLimit::OnBtnominateClick() {
  if (!InEditMode()) {
    m_stSatrap.SetVisible(false);
    m_editName.SetVisible(true);
    m_editName.Clear();
    m_editName.SetFocus(true);
    m_btnNominate.SetWindowTextWithUTF8(offices::Text(kTextConfirm).c_str());
    m_btnDisemploy.SetWindowTextWithUTF8(offices::Text(kTextCancel).c_str());
    // The button may have been hidden for want of a satrap, but in edit mode it is the way to
    // cancel.
    m_btnDisemploy.SetVisible(true);
    return;
  }
  const std::string& typed = m_editName.GetText();
  if (typed.empty()) {
    offices::Alert(kTextNoName);
    return;
  }
  offices::Send(kOpAppoint,
                "{\"cityID\":" + std::to_string(m_nCityID) + ",\"userName\":" + offices::QuotedName(typed.c_str()) + "}");
  m_bPendingNotice = true;
}

// In view mode this asks before recalling, with the answer arriving in MessageBoxCallBack; in edit
// mode it cancels and drops nothing but the typed name.
void CDlgPalaceLimit::OnBtndisemployClick() {
  if (!InEditMode()) {
    SysMessageBox(offices::Text(kTextRecallAsk).c_str(), 1, this, offices::Text(kTextBoxConfirm).c_str(),
                  offices::Text(kTextBoxCancel).c_str());
    return;
  }
  ViewMode();
}

void CDlgPalaceLimit::MessageBoxCallBack(int, int button) {
  // Button 1 is the confirmation; any other answer leaves the satrap in place.
  if (button != 1) return;
  offices::Send(kOpRecall, offices::IdBody("cityID", m_nCityID));
  m_bPendingNotice = true;
}

void CDlgPalaceLimit::OnBtnrework1Click() {
  int row = -1, col = -1;
  m_comboManor.GetSelPos(row, col);
  // A row still at -1 means that nothing is selected, so nothing is sent.
  if (row < 0) return;
  // Row 3 is sent as level 4. The field is set ahead of the server's answer, and the next accepted
  // city reply overwrites it.
  m_nManorDroit = row + 1;
  offices::Send(kOpRights, "{\"cityID\":" + std::to_string(m_nCityID) + ",\"manorDroit\":" +
                               std::to_string(m_nManorDroit) + "}");
}

void CDlgPalaceLimit::OnBtnrework2Click() {
  int row = -1, col = -1;
  m_comboBattle.GetSelPos(row, col);
  if (row < 0) return;
  m_nBattleDroit = row + 1;
  // Both rights use the same op; the key tells the server which one changes, and the other is not
  // mentioned.
  offices::Send(kOpRights, "{\"cityID\":" + std::to_string(m_nCityID) + ",\"battlefieldDroit\":" +
                               std::to_string(m_nBattleDroit) + "}");
}
