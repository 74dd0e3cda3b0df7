/*
 * Lists the applications to join the corps and sends the player's decisions on them. SendCommand
 * asks for a page, and OnApplications adds its rows and asks for the next one until m_walk ends.
 * m_targets runs parallel to the rows: the user id opens the applicant's information, the record
 * id names the application in a decision. Decide sends ticked rows one by one, or asks first when
 * the decision covers the whole list, in which case MessageBoxCallBack sends it.
 */
#include "nation/DlgAuditingmember.h"

#include <string>

#include "core/INetDataCenter.h"
#include "hud/DlgSysMessageBox.h"
#include "nation/CorpsCommon.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgauditingmember, CDlgauditingmember::IDD);

void CDlgauditingmember::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_LIST_APPLYS, m_list);
  DDX_Control(data, IDC_BTN_CHECK_ALL, m_btnCheckAll);
  DDX_Control(data, IDC_BTN_APPROVE, m_btnApprove);
  DDX_Control(data, IDC_BTN_REFUSE, m_btnRefuse);
}

void CDlgauditingmember::BindEvent() {
  m_btnCheckAll.m_OnClick.bind(this, &CDlgauditingmember::OnBtnCheckAllClick);
  m_btnApprove.m_OnClick.bind(this, &CDlgauditingmember::OnBtnApproveClick);
  m_btnRefuse.m_OnClick.bind(this, &CDlgauditingmember::OnBtnRefuseClick);
}

bool CDlgauditingmember::OnInitDialog() {
  CMyDialog::OnInitDialog();
  return true;
}

void CDlgauditingmember::SendCommand(int page) {
  // Page 1 restarts the walk, whether it comes from showing the dialog or from a reload after a
  // decision; later pages continue the walk under way.
  if (page <= 1) m_walk.Begin();
  m_bRequesting = true;
  getNetDataCenter()->SendOP(corps::kOpApplications, ("{\"page\":" + std::to_string(page) + "}").c_str());
}

void CDlgauditingmember::DoShow(bool show) {
  // Showing the dialog while a page is awaited sends no second request, which would restart the
  // walk in the middle.
  if (show && !m_bRequesting) SendCommand(1);
}

void CDlgauditingmember::SetParam(int code, void* data) {
  // Only the open code with null data is acted on. It drops the mark of a pending request, so that
  // the next DoShow(true) loads the list again from page 1.
  if (code != corps::kCodeOpen || data) return;
  m_bRequesting = false;
  SetVisible(false);
}

CCtrlCheckBox* CDlgauditingmember::CheckOf(int row) {
  // Null when the cell holds no check box, so callers test the result.
  return dynamic_cast<CCtrlCheckBox*>(m_list.GetColObj(row, kColCheck));
}

void CDlgauditingmember::OnApplications(const Json::Value& reply) {
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  const int now = jsonget::Int(info, "now");
  // A page that the walk does not take leaves rows and page numbers untouched.
  if (!m_walk.Takes(now)) return;
  m_nPage = now;
  m_nMaxPage = jsonget::Int(info, "max");
  // Rows and targets are emptied together, since a row number must mean the same application in
  // both.
  if (m_nPage <= 1) {
    m_list.ClearAllItems();
    m_targets.clear();
    m_list.SetValFontStyle(kColName, 5);
  }
  const Json::Value& list = jsonget::Member(reply, "applys");
  for (unsigned i = 0; list.isArray() && i < list.size(); ++i) {
    const Json::Value& e = list[i];
    const int row = m_list.InsertRow();
    auto* box = new CCtrlCheckBox;
    m_list.SetColObj(row, kColCheck, box, {13, 10, m_list.GetColWidth(kColCheck), m_list.GetRowHeight()}, true);
    box->SetBgAni("public_check1btn", enBGMODE_STRETCH, 0);
    m_list.SetColValueWithUTF8(row, kColName, jsonget::String(e, "name").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColPrestige, jsonget::String(e, "prestigeLevel").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColDevelop, std::to_string(jsonget::Int(e, "develop")).c_str(), false);
    m_list.SetColValueWithUTF8(row, kColMartial, std::to_string(jsonget::Int(e, "martial")).c_str(), false);
    m_list.SetColValueWithUTF8(row, kColTribute, std::to_string(jsonget::Int(e, "tribute")).c_str(), false);
    m_list.SetColValueWithUTF8(row, kColDroit, jsonget::String(e, "droitName").c_str(), false);
    m_list.SetColValueWithUTF8(row, kColNobility, jsonget::String(e, "nobilityName").c_str(), false);
    // First the user id for OpenPlayer, then the record id that Decide sends; swapping them would
    // name the wrong record.
    m_targets.emplace_back(jsonget::Int(e, "userID"), jsonget::Int(e, "recordID"));
  }
  // Cleared before the walk goes on, because SendCommand sets it again for the next page; the
  // other way round, it would be clear while that page is awaited.
  m_bRequesting = false;
  int next = 0;
  if (m_walk.Next(m_nPage, m_nMaxPage, next)) SendCommand(next);
}

void CDlgauditingmember::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case corps::kOpApplicationsReply: OnApplications(reply); break;
    case corps::kOpResult:
      if (corps::Succeeded(reply, corps::kOpApprove) || corps::Succeeded(reply, corps::kOpApproveAll) ||
          corps::Succeeded(reply, corps::kOpRefuseAll)) {
        // Reloads from page 1, so that the rows follow the server's state instead of being removed
        // one by one here.
        SendCommand(1);
        getNetDataCenter()->SendOP(corps::kOpMembers, nullptr);
      }
      break;
    default: break;
  }
}

void CDlgauditingmember::OnBtnCheckAllClick() {
  for (int row = 0; row < m_list.GetRowCount(); ++row) {
    if (CCtrlCheckBox* box = CheckOf(row)) box->SetChecked(true);
  }
}

// Looks first for an unticked row. With three rows all ticked, one question covers them all; with
// one of the three unticked, two single requests go out. A lone ticked row is also sent singly,
// without a question.
void CDlgauditingmember::Decide(bool approve) {
  const int rows = m_list.GetRowCount();
  bool stopped = false;
  for (int row = rows - 1; row >= 0 && !stopped; --row) {
    CCtrlCheckBox* box = CheckOf(row);
    // Only a box that is present and unticked ends the search; a row without a box does not count
    // as unticked.
    stopped = box && !box->GetChecked();
  }
  if (!stopped && rows >= 2) {
    // Both ids are reset before the new one is stored, so that an answer to an earlier question of
    // the other kind no longer matches.
    m_nApproveAllBox = m_nRefuseAllBox = -1;
    const int box = SysMessageBox(corps::Text(approve ? kTextApproveAllAsk : kTextRefuseAllAsk), 1, this);
    (approve ? m_nApproveAllBox : m_nRefuseAllBox) = box;
    return;
  }
  for (int row = rows - 1; row >= 0; --row) {
    CCtrlCheckBox* box = CheckOf(row);
    // Skips rows that have no box, are unticked or lack a target.
    if (!box || !box->GetChecked() || row >= static_cast<int>(m_targets.size())) continue;
    getNetDataCenter()->SendOP(approve ? corps::kOpApprove : corps::kOpRefuse,
                               ("{\"id\":" + std::to_string(m_targets[row].second) + "}").c_str());
  }
}

void CDlgauditingmember::MessageBoxCallBack(int msgId, int button) {
  // Only button 1 goes ahead; any other answer sends nothing and leaves the ticks as they are.
  if (button != 1) return;
  // The box's id tells which question was answered. The request has no body, so it names no single
  // application.
  if (msgId == m_nApproveAllBox) {
    getNetDataCenter()->SendOP(corps::kOpApproveAll, nullptr);
  } else if (msgId == m_nRefuseAllBox) {
    getNetDataCenter()->SendOP(corps::kOpRefuseAll, nullptr);
  }
}

void CDlgauditingmember::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  int row = -1, col = -1;
  if (event != enREFEVENT_MOUSECLICKED || !corps::TouchedCell(source, m_list, row, col)) return;
  // Only the name cell opens the applicant's information, and the row is checked against m_targets
  // before use.
  if (col == kColName && row >= 0 && row < static_cast<int>(m_targets.size())) corps::OpenPlayer(m_targets[row].first);
}
