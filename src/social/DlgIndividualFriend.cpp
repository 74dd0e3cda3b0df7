/*
 * Shows a list of players with a check box per row and runs the delete and mail buttons on the
 * ticked rows. An accepted reply fills the table and is then kept in m_reply. Rows are inserted in
 * the order of its "friends" array, so a row number is also the index of the player's entry, and
 * both button handlers rely on that. A derived page picks its own list through ListType and
 * TakesType.
 */
#include "social/DlgIndividualFriend.h"

#include <string>

#include "core/INetDataCenter.h"
#include "platform/JsonGet.h"
#include "ui/CtrlCheckBox.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgIndividualFriend, CDlgIndividualFriend::IDD);

// The limit n counts bytes, not characters. If the cut would fall on a UTF-8 continuation byte
// (10xxxxxx), it moves back to the start of that character. For 61 C3 A9 and n = 2, byte 2 is a
// continuation, so the end moves to 1 and only 61 is kept.
std::string FriendCutUtf8(const std::string& text, size_t n) {
  if (text.size() <= n) return text;
  size_t end = n;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The id passed in is ignored, since the black-list page, registered as 349, is built from
// template 199 too.
void CDlgIndividualFriend::Create(int, CWndObject* parent) { CMyDialog::Create(IDD, parent); }

void CDlgIndividualFriend::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_BTN_SELECT_ALL, m_btnSelectAll);
  DDX_Control(data, IDC_BTN_DELETE, m_btnDelete);
  DDX_Control(data, IDC_BTN_MAIL, m_btnMail);
  DDX_Control(data, IDC_BTN_ADD, m_btnAdd);
}

void CDlgIndividualFriend::BindEvent() {
  m_btnSelectAll.m_OnClick.bind(this, &CDlgIndividualFriend::OnBtnSelectAllClick);
  m_btnDelete.m_OnClick.bind(this, &CDlgIndividualFriend::OnBtnDeleteClick);
  m_btnMail.m_OnClick.bind(this, &CDlgIndividualFriend::OnBtnmailClick);
  m_btnAdd.m_OnClick.bind(this, &CDlgIndividualFriend::OnBtnAddFriendsClick);
}

bool CDlgIndividualFriend::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (int i = 0; i < kEmptyRows; ++i) m_list.InsertRow();
  return true;
}

// Null when the cell holds no check box, so callers have to test the result.
CCtrlCheckBox* CDlgIndividualFriend::RowBox(int row) {
  return dynamic_cast<CCtrlCheckBox*>(m_list.GetColObj(row, 0));
}

void CDlgIndividualFriend::newNetPackage(void* packet) {
  // Replies that come while the page is hidden are dropped and not kept for later.
  if (!packet || !isVisible()) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != kOpList || !TakesType(jsonget::Int(reply, "type"))) return;
  m_list.ClearAllItems();
  const Json::Value& friends = jsonget::Member(reply, "friends");
  if (friends.isArray()) {
    const int width = m_list.GetColWidth(0);
    const int height = m_list.GetRowHeight();
    for (const Json::Value& entry : friends) {
      const int row = m_list.InsertRow();
      if (row < 0) break;
      auto* box = new CCtrlCheckBox;
      box->SetBgAni("public_check1btn", enBGMODE_FIX, 0);
      m_list.SetColObj(row, 0, box, K5_RECT{13, 10, width, height}, true);
      const char* keys[] = {"name", "nation", "droit", "official", "nobility", "corps"};
      for (int col = 1; col <= 6; ++col) {
        m_list.SetColValueWithUTF8(row, col, jsonget::String(entry, keys[col - 1]).c_str(), false);
      }
    }
  }
  // A copy, because the button handlers run after the packet has been dealt with and look up ids
  // and names in it by row.
  m_reply = reply;
}

void CDlgIndividualFriend::OnBtnSelectAllClick() {
  for (int row = 0; row < m_list.GetRowCount(); ++row) {
    if (CCtrlCheckBox* box = RowBox(row)) box->SetChecked(true);
  }
}

void CDlgIndividualFriend::OnBtnDeleteClick() {
  const Json::Value& friends = jsonget::Member(m_reply, "friends");
  std::string ids;
  // Goes from the last row up, so the ids are sent in reverse: ticked rows 0 and 2 with ids 11 and
  // 13 give [13,11].
  for (int row = m_list.GetRowCount() - 1; row >= 0; --row) {
    CCtrlCheckBox* box = RowBox(row);
    if (!box || !box->GetChecked()) continue;
    if (!ids.empty()) ids += ",";
    ids += std::to_string(jsonget::Int(jsonget::Element(friends, static_cast<unsigned>(row)), "id"));
  }
  if (ids.empty()) return;
  getNetDataCenter()->SendOP(kOpDelete, ("{\"ids\":[" + ids + "]}").c_str());
  // Asked again at once, so that the deleted players disappear.
  const std::string ask = "{\"type\":" + std::to_string(ListType()) + ",\"page\":1}";
  getNetDataCenter()->SendOP(kOpAsk, ask.c_str());
}

void CDlgIndividualFriend::OnBtnmailClick() {
  const Json::Value& friends = jsonget::Member(m_reply, "friends");
  std::string names;
  // A flag, since testing names for empty would lose the separator after a player whose name is
  // empty.
  bool taken = false;
  for (int row = m_list.GetRowCount() - 1; row >= 0; --row) {
    CCtrlCheckBox* box = RowBox(row);
    if (!box || !box->GetChecked()) continue;
    if (taken) names += ";";
    taken = true;
    // Cut by whole characters: half a character would spoil the name.
    names += FriendCutUtf8(jsonget::String(jsonget::Element(friends, static_cast<unsigned>(row)), "name"), kNameMax);
  }
  if (!taken) return;
  IUI* ui = GetUI();
  const int mailbox = ui->CreateDialog(kDlgMailbox, 0);
  if (mailbox <= 0) return;
  // The pointer is into a local string and is valid only until this function returns.
  ui->SetParam(mailbox, kCodeMailTo, const_cast<char*>(names.c_str()));
  ui->SetShow(mailbox, true, true);
}
