/*
 * Shows the selected city's figures and remembers the last answer. SetShow compares the current
 * selection with m_iStoredCity: a match is drawn from m_stored, anything else blanks the values
 * and sends op 503. newNetPackage takes the 504 for m_iAskedCity, stores it and draws it through
 * ShowFigures. SetParam blanks the values as well and hands its data to the scene bar, dialog 102.
 */
#include "city/DlgCityCmd.h"

#include <cstdio>

#include "city/CityShared.h"
#include "core/INetDataCenter.h"
#include "core/scenes/MapCitysObj.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCityCmd, CDlgCityCmd::IDD);

namespace dlgcitycmd {

// The six captions take 57000000 to 57000005, so the kind texts start right after them at
// 57000006.
const int kFirstCaption = 57000000;
const int kKindBase = 57000006;

std::string Number(int value) { return std::to_string(value); }

}  // namespace dlgcitycmd

void CDlgCityCmd::DoDataExchange(void* data) {
  // The tab strip's image first: the two tabs lie on it.
  for (int i = 0; i < 5; ++i) DDX_Control(data, IDC_IMG_FIRST + i, m_img[i]);
  DDX_Control(data, IDC_BTN_A, m_btnA);
  DDX_Control(data, IDC_BTN_B, m_btnB);
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_GRADE_FIRST + i, m_stGrade[i]);
  for (int i = 0; i < 6; ++i) DDX_Control(data, IDC_CAPTION_FIRST + i, m_stCaption[i]);
  DDX_Control(data, IDC_KIND, m_stKind);
  DDX_Control(data, IDC_MANORS, m_stManors);
  DDX_Control(data, IDC_TRADE, m_stTrade);
  DDX_Control(data, IDC_TRAFFIC, m_stTraffic);
  DDX_Control(data, IDC_DEFEND, m_stDefend);
  DDX_Control(data, IDC_POLICE, m_stPolice);
}

bool CDlgCityCmd::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (int i = 0; i < 6; ++i)
    m_stCaption[i].SetWindowTextWithUTF8(citydlg::LangText(dlgcitycmd::kFirstCaption + i).c_str());
  // The grade goes into four fields, but the player reads it once, on the
  // seal: the three repeats on their marks beside the tabs read as buttons
  // captioned with a number.
  for (int i = 1; i < 4; ++i) {
    // Grade i goes with image i + 1, so images 2 to 4 are hidden with grades 1 to 3, while images
    // 0 and 1 and grade 0 stay.
    m_stGrade[i].SetVisible(false);
    m_img[i + 1].SetVisible(false);
  }
  return true;
}

void CDlgCityCmd::BlankValues() {
  for (CCtrlStatic* value : {&m_stKind, &m_stManors, &m_stTrade, &m_stTraffic, &m_stDefend, &m_stPolice})
    value->SetWindowTextWithUTF8("--");
}

void CDlgCityCmd::SetParam(int code, void* data) {
  (void)code;
  // The stored answer is left alone, so the next SetShow(true) for the same city replaces the
  // dashes without a request.
  BlankValues();
  citydlg::EnsureDialog(m_hSceneBar, kDlgSceneBar);
  GetUI()->SetParam(m_hSceneBar, 2, data);
  GetUI()->SetShow(m_hSceneBar, true, false);
}

void CDlgCityCmd::SetShow(bool show) {
  CMyDialog::SetShow(show);
  if (!show) return;
  const int city = Get_CurSelCityID();
  // The null test covers the start, when m_iStoredCity is -1 and there is no answer to draw.
  if (city == m_iStoredCity && !m_stored.isNull()) {
    ShowFigures(m_stored);
    return;
  }
  BlankValues();
  // Set before sending, so that with city 12 asked and then city 15, a late answer for 12 no
  // longer matches and is dropped.
  m_iAskedCity = city;
  if (CRVLog::Format("{\"op\":%d,\"id\":%d}", kOpAsk, city)) getNetDataCenter()->SendOP(kOpAsk, CRVLog::tmpBuffer());
}

void CDlgCityCmd::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || citydlg::OpOf(*reply) != kOpReply) return;
  // The tactic dialog and the login ask op 503 too: only the answer for the
  // city this panel asked for is its own.
  const Json::Value& id = jsonget::Member(*reply, "id");
  if (id.isNull() || jsonget::ToInt(id) != m_iAskedCity) return;
  // A full copy, since SetShow draws from m_stored again long after this packet.
  m_stored = *reply;
  m_iStoredCity = m_iAskedCity;
  ShowFigures(m_stored);
}

void CDlgCityCmd::ShowFigures(const Json::Value& reply) {
  m_stKind.SetWindowTextWithUTF8(citydlg::LangText(dlgcitycmd::kKindBase + jsonget::Int(reply, "kind")).c_str());
  m_stTrade.SetWindowTextWithUTF8(dlgcitycmd::Number(jsonget::Int(reply, "trade")).c_str());
  m_stTraffic.SetWindowTextWithUTF8(dlgcitycmd::Number(jsonget::Int(reply, "traffic")).c_str());
  const std::string manors =
      dlgcitycmd::Number(jsonget::Int(reply, "manorNum")) + "/" + dlgcitycmd::Number(jsonget::Int(reply, "manorMax"));
  m_stManors.SetWindowTextWithUTF8(manors.c_str());
  m_stDefend.SetWindowTextWithUTF8(dlgcitycmd::Number(jsonget::Int(reply, "defend")).c_str());
  m_stPolice.SetWindowTextWithUTF8(dlgcitycmd::Number(jsonget::Int(reply, "police")).c_str());
  const int type = jsonget::Int(reply, "type");
  // Grades count from 1: type 0 gives 1 and type 3 gives 4, but type 9 is the exception and gives
  // 5 instead of 10.
  const std::string grade = dlgcitycmd::Number(type == 9 ? 5 : type + 1);
  for (int i : {1, 2, 3, 0}) m_stGrade[i].SetWindowTextWithUTF8(grade.c_str());
}
