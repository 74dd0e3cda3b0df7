/*
 * Lists the types it is given, one row dialog for each, and hides itself once a choice has
 * succeeded.
 */
#include "city/Dlgarmschoice.h"

#include <json/json.h>

#include "army/Dlgchoose.h"
#include "city/CityShared.h"
#include "hud/HoldRows.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgarmschoice, CDlgarmschoice::IDD);

void CDlgarmschoice::DoDataExchange(void* data) {
  DDX_Control(data, 1001, m_imgDeco[0]);
  DDX_Control(data, 1004, m_imgDeco[1]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgarmschoice::BindEvent() { m_btnClose.m_OnClick.bind(this, &CDlgarmschoice::OnBtncloseClick); }

void CDlgarmschoice::SetParam(int /*code*/, void* data) {
  // Cleared before the data is checked, so null or a non-array leaves an empty list.
  m_list.ClearAllItems();
  const auto* ids = static_cast<const Json::Value*>(data);
  if (!ids || !ids->isArray()) return;
  for (const Json::Value& id : *ids) {
    auto* row = new CDlgchoose;
    // A row that cannot be appended ends the filling; the rows before it stay.
    if (!AppendRowDialog(m_list, row, kDlgRow)) return;
    // An entry that is not an integer still gets a row, with type 0.
    row->SetParam(CDlgchoose::kCodeType, citydlg::IntPtr(id.isInt() ? id.asInt() : 0));
  }
}

void CDlgarmschoice::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  // The reply closes the list, not the click, so a failed choice leaves it open for another.
  if (reply && citydlg::IsSuccessOf(*reply, kOpChoose)) SetShow(false);
}
