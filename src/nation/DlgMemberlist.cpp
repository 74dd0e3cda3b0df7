/*
 * Shows one page of corps members and lets the player sort, page, open a member or remove one.
 * Each request goes through SendCommand, and the reply reaches OnMembers, which replaces the list
 * rows and the owned struMember records together. Clicks use the row number as an index into those
 * records. A removal takes three steps: the click stores the member's id and the box id,
 * MessageBoxCallBack sends the request once confirmed, and the server's result makes the page load
 * again.
 */
#include "nation/DlgMemberlist.h"

#include <algorithm>

#include "core/INetDataCenter.h"
#include "hud/DlgSysMessageBox.h"
#include "nation/CorpsCommon.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgmemberlist, CDlgmemberlist::IDD);

void CDlgmemberlist::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_LIST_MEMBERS, m_list);
  DDX_Control(data, IDC_BTN_FIRST, m_btnFirst);
  DDX_Control(data, IDC_BTN_PREV, m_btnPrev);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_BTN_LAST, m_btnLast);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
}

void CDlgmemberlist::BindEvent() {
  m_btnFirst.m_OnClick.bind(this, &CDlgmemberlist::OnBtnFirstClick);
  m_btnPrev.m_OnClick.bind(this, &CDlgmemberlist::OnBtnPrevClick);
  m_btnNext.m_OnClick.bind(this, &CDlgmemberlist::OnBtnNextClick);
  m_btnLast.m_OnClick.bind(this, &CDlgmemberlist::OnBtnLastClick);
  m_list.m_OnTitleClick.bind(this, &CDlgmemberlist::OnTitleClick);
}

bool CDlgmemberlist::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_header.SetListCtrl(&m_list);
  // Pairs each sortable column with the rank type sent to the server: 1 for prestige, 6 for droit
  // and 7 for nobility. Sorting is done by the server, so a title click fetches the page again
  // instead of reordering rows here.
  m_header.AddHeaderInfo(kColPrestige, 1);
  m_header.AddHeaderInfo(kColDroit, 6);
  m_header.AddHeaderInfo(kColNobility, 7);
  return true;
}

void CDlgmemberlist::SendCommand(int page, int rankType, int order) {
  const std::string body = "{\"rankTypeID\":" + std::to_string(rankType) + ",\"page\":" + std::to_string(page) +
                           ",\"user\":0,\"sort\":" + std::to_string(order) + "}";
  getNetDataCenter()->SendOP(corps::kOpMembers, body.c_str());
}

void CDlgmemberlist::DoShow(bool show) {
  // Fetches only while nothing is loaded. Later openings show the page already held until SetParam
  // clears m_bLoaded.
  if (show && !m_bLoaded) SendCommand(1, 1, 1);
}

void CDlgmemberlist::SetParam(int code, void* data) {
  // The open code counts as a reset only with a null pointer. With data it is ignored and the
  // loaded page stays.
  if (code != corps::kCodeOpen || data) return;
  m_bLoaded = false;
  SetVisible(false);
}

void CDlgmemberlist::OnBtnPrevClick() { SendCommand(std::min(m_nPage - 1, m_nMaxPage), m_nRankType, m_nOrder); }

// Next is capped at the last page: on page 7 of 7, min(8, 7) asks for page 7 again.
void CDlgmemberlist::OnBtnNextClick() { SendCommand(std::min(m_nPage + 1, m_nMaxPage), m_nRankType, m_nOrder); }

void CDlgmemberlist::OnTitleClick(unsigned col, long) {
  int key = 0, order = 0;
  if (!m_header.ClickListCtrlHeader(static_cast<int>(col), key, order)) return;
  m_nRankType = key;
  m_nOrder = order;
  SendCommand(m_nPage, m_nRankType, m_nOrder);
}

// Rows and records go together, because a row number is used as an index into m_members. Clearing
// the vector also frees the records, so pointers taken from Members() end here.
void CDlgmemberlist::ClearMemberList() {
  m_list.ClearAllItems();
  m_members.clear();
}

// Takes ownership of the record, which must come from new. The raw pointer stays valid for the
// rest of the method because the vector now holds it. Appending one record and one row per call
// keeps both at the same index.
void CDlgmemberlist::InsertNewRow(struMember* member) {
  m_members.emplace_back(member);
  const int row = m_list.InsertRow();
  m_list.SetColValueWithUTF8(row, kColName, member->name.c_str(), false);
  m_list.SetColValueWithUTF8(row, kColPost, member->post.c_str(), false);
  m_list.SetColValueWithUTF8(row, kColPrestige, member->prestigeLevel.c_str(), false);
  m_list.SetColValueWithUTF8(row, kColDroit, member->droitName.c_str(), false);
  m_list.SetColValueWithUTF8(row, kColNobility, member->nobilityName.c_str(), false);
  m_list.SetColValueWithUTF8(row, kColOfficial, member->officialName.c_str(), false);
  // The cell stays blank unless the server allows the removal, which it marks with removePower 1.
  m_list.SetColValueWithUTF8(row, kColRemove, member->removePower == 1 ? corps::Text(kTextRemoveCell) : "", false);
}

void CDlgmemberlist::OnMembers(const Json::Value& reply) {
  m_bLoaded = true;
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  m_nPage = jsonget::Int(info, "now");
  m_nMaxPage = jsonget::Int(info, "max");
  ClearMemberList();
  // The name and removal columns get their own font style. They are the two that RefWndPro reacts
  // to.
  m_list.SetValFontStyle(kColName, 5);
  m_list.SetValFontStyle(kColRemove, 5);
  const Json::Value& list = jsonget::Member(reply, "members");
  // If members is missing or not an array, the loop does not run and the page is left empty.
  for (unsigned i = 0; list.isArray() && i < list.size(); ++i) {
    const Json::Value& e = list[i];
    auto* m = new struMember;
    m->id = jsonget::Int(e, "id");
    m->name = jsonget::String(e, "name");
    m->postID = jsonget::Int(e, "postID");
    m->post = jsonget::String(e, "post");
    m->prestigeLevel = jsonget::String(e, "prestigeLevel");
    m->develop = jsonget::Int(e, "develop");
    m->martial = jsonget::Int(e, "martial");
    m->tribute = jsonget::Int(e, "tribute");
    m->droitName = jsonget::String(e, "droitName");
    m->nobilityName = jsonget::String(e, "nobilityName");
    m->officialID = jsonget::Int(e, "officialID");
    m->officialName = jsonget::String(e, "officialName");
    m->removePower = jsonget::Int(e, "removePower");
    InsertNewRow(m);
  }
  m_stPage.SetWindowTextWithUTF8((std::to_string(m_nPage) + "/" + std::to_string(m_nMaxPage)).c_str());
}

void CDlgmemberlist::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case corps::kOpMembersReply: OnMembers(reply); break;
    case corps::kOpResult:
      // After the result of a removal the current page is fetched again, as the rows shown may
      // still hold the removed member.
      if (corps::IsResultOf(reply, corps::kOpRemove)) SendCommand(m_nPage, 1, 1);
      break;
    default: break;
  }
}

void CDlgmemberlist::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  int row = -1, col = -1;
  if (event != enREFEVENT_MOUSECLICKED || !corps::TouchedCell(source, m_list, row, col)) return;
  if (row < 0 || row >= static_cast<int>(m_members.size()) || m_members[row]->removePower != 1) return;
  // The id is kept, not the row, because the answer to the box comes later and a reply in between
  // may have rebuilt the list.
  m_nRemoveId = m_members[row]->id;
  if (col == kColName) {
    corps::OpenPlayer(m_nRemoveId);
  } else if (col == kColRemove) {
    m_nRemoveBox = SysMessageBox(corps::Text(kTextRemoveAsk), 1, this);
  }
}

void CDlgmemberlist::MessageBoxCallBack(int msgId, int button) {
  // Acts only on button 1 of the box this page opened last. m_nRemoveBox starts at -1, before a
  // box has been opened.
  if (button != 1 || msgId != m_nRemoveBox) return;
  getNetDataCenter()->SendOP(corps::kOpRemove, ("{\"id\":" + std::to_string(m_nRemoveId) + "}").c_str());
}
