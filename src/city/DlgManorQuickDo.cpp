/*
 * Counts the shown manor's running constructions and recruitments and opens their queues.
 * OnInitDialog creates both queue dialogs hidden and keeps their handles; newNetPackage stores
 * each accepted detail and recounts its tiles; a button click then hands that stored detail to its
 * queue through OpenQueue.
 */
#include "city/DlgManorQuickDo.h"

#include <cstdio>

#include "city/CityShared.h"
#include "city/ManorBuild.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgManorQuickDo, CDlgManorQuickDo::IDD);

namespace dlgmanorquickdo {

void SetCount(CCtrlStatic& label, int count, int capacity) {
  // Two ints of at most 11 characters each, the slash and the end mark need 24 bytes, so 32 hold
  // any pair.
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", count, capacity);
  label.SetWindowTextWithUTF8(text);
}

}  // namespace dlgmanorquickdo

void CDlgManorQuickDo::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_RECRUIT, m_btnRecruit);
  DDX_Control(data, IDC_BTN_BUILD, m_btnBuild);
  DDX_Control(data, IDC_RECRUITS, m_stRecruits);
  DDX_Control(data, IDC_BUILDS, m_stBuilds);
}

void CDlgManorQuickDo::BindEvent() {
  m_btnRecruit.m_OnClick.bind(this, &CDlgManorQuickDo::OnBtnrecruitClick);
  m_btnBuild.m_OnClick.bind(this, &CDlgManorQuickDo::OnBtnbuildClick);
}

bool CDlgManorQuickDo::OnInitDialog() {
  CMyDialog::OnInitDialog();
  IUI* ui = GetUI();
  m_hRecruitQueue = ui->CreateDialog(manorbuild::kDlgRecruitQueue, 0);
  ui->SetShow(m_hRecruitQueue, false, false);
  m_hBuildQueue = ui->CreateDialog(manorbuild::kDlgQueue, 0);
  ui->SetShow(m_hBuildQueue, false, false);
  return true;
}

void CDlgManorQuickDo::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  // Replies other than op 704, and details that are not of the shown manor, leave the stored
  // detail and the counts alone.
  if (!reply || citydlg::OpOf(*reply) != 704 || !manorbuild::IsShownManorDetail(*reply)) return;
  m_detail = *reply;
  // Each detail is counted afresh, not added to the last. A tile with both an upgrade and a
  // recruit counts once in each number.
  m_iBuilds = 0;
  m_iRecruits = 0;
  const Json::Value& tiles = jsonget::Member(m_detail, "tiles");
  if (tiles.isArray()) {
    for (const Json::Value& tile : tiles) {
      if (!jsonget::Member(tile, "upgrade").isNull()) ++m_iBuilds;
      if (!jsonget::Member(tile, "recruit").isNull()) ++m_iRecruits;
    }
  }
  dlgmanorquickdo::SetCount(m_stBuilds, m_iBuilds, jsonget::Int(m_detail, "buildQueueMax"));
  dlgmanorquickdo::SetCount(m_stRecruits, m_iRecruits, jsonget::Int(m_detail, "recruitQueueMax"));
}

void CDlgManorQuickDo::OpenQueue(int handle, int running, int emptyText) {
  IUI* ui = GetUI();
  ui->SetShow(handle, true, true);
  // The queue gets a pointer to the member, not to a local copy, so the detail outlives this call.
  ui->SetParam(handle, 1, &m_detail);
  // With nothing running the queue still opens, and the alert text tells the player that it is
  // empty.
  if (running == 0) citydlg::Alert(citydlg::KeyText(57, 600, emptyText));
  ui->SetShow(ui->CreateDialog(manorbuild::kDlgBuilding, 0), false, false);
}

void CDlgManorQuickDo::OnBtnrecruitClick() { OpenQueue(m_hRecruitQueue, m_iRecruits, 57); }

void CDlgManorQuickDo::OnBtnbuildClick() { OpenQueue(m_hBuildQueue, m_iBuilds, 58); }
