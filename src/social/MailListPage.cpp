/*
 * Keeps a table of mails and the requests that act on it, while derived lists supply the page and
 * mail requests. AppendMailRow gives a row a check box whose pointer is the key in m_rowMap, and
 * later lookups go from row to check box to mail. Table and map must therefore change together,
 * through ClearRows or RemoveRowsFrom. SendDelete raises m_bDeleting and TakeDeleteAnswer lowers
 * it when the matching answer comes. OpenReader swaps the list for the reader, which
 * FillAttachments then fills from a reply.
 */
#include "social/MailListPage.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/INetDataCenter.h"
#include "core/WorldTime.h"
#include "platform/JsonGet.h"
#include "social/DlgReadMail.h"
#include "ui/UI.h"

namespace mail_list_page {

constexpr int kOpMarkRead = 1709;
constexpr const char* kCheckImage = "public_check1btn";

}  // namespace mail_list_page

void CMailListPage::DoDataExchange(void* data) {
  // Backgrounds first: controls are laid out in this order, later ones on top.
  DDX_Control(data, IDC_IMG_1011, m_img1011);
  DDX_Control(data, IDC_IMG_1013, m_img1013);
  DDX_Control(data, IDC_LIST_MAILS, m_listMails);
  DDX_Control(data, IDC_BTN_SELECT_ALL, m_btnSelectAll);
  DDX_Control(data, IDC_BTN_DELETE, m_btnDelete);
  DDX_Control(data, IDC_BTN_FIRST, m_btnFirst);
  DDX_Control(data, IDC_BTN_PREV, m_btnPrev);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_BTN_LAST, m_btnLast);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
  DDX_Control(data, IDC_STATIC_GO_LABEL, m_stGoLabel);
  DDX_Control(data, IDC_BTN_GO, m_btnGo);
  DDX_Control(data, IDC_EDIT_GO, m_editGo);
}

void CMailListPage::BindEvent() {
  m_btnSelectAll.m_OnClick.bind(this, &CMailListPage::OnBtnSelectAllClick);
  m_btnDelete.m_OnClick.bind(this, &CMailListPage::OnBtnDeleteClick);
  m_btnFirst.m_OnClick.bind(this, &CMailListPage::OnBtnFirstClick);
  m_btnPrev.m_OnClick.bind(this, &CMailListPage::OnBtnPrevClick);
  m_btnNext.m_OnClick.bind(this, &CMailListPage::OnBtnNextClick);
  m_btnLast.m_OnClick.bind(this, &CMailListPage::OnBtnLastClick);
  m_btnGo.m_OnClick.bind(this, &CMailListPage::OnBtnGoClick);
}

void CMailListPage::DoShow(bool shown) {
  CMyDialog::DoShow(shown);
  // Until m_bLoaded is set, showing the list again repeats the request. Afterwards the rows
  // already held are shown without asking.
  if (shown && !m_bLoaded) AskFirstPage();
}

// The id travels in the pointer value itself, so data must not be dereferenced, and null simply
// means id 0.
void CMailListPage::SetParam(int code, void* data) {
  if (code != kCodeDeleteOne) return;
  const int id = static_cast<int>(reinterpret_cast<intptr_t>(data));
  SendDelete("{\"ids\":[" + std::to_string(id) + "]}");
}

void CMailListPage::SendDelete(const std::string& request) {
  getNetDataCenter()->SendOP(kOpReceivedDelete, request.c_str());
  m_bDeleting = true;
}

bool CMailListPage::TakeDeleteAnswer(const Json::Value& reply) {
  // The delete operation is shared by several lists, so the operation codes alone do not tell
  // whose answer this is. The flag does: a list that is not waiting returns false and leaves the
  // reply alone.
  if (!m_bDeleting || jsonget::Int(reply, "op") != kOpAnswer || jsonget::Int(reply, "c_op") != kOpReceivedDelete) {
    return false;
  }
  m_bDeleting = false;
  return true;
}

void CMailListPage::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  if (event == enREFEVENT_MOUSECLICKED && source) {
    const int row = m_listMails.GetSelRow();
    MailRow mail;
    // The clicked control must be the very object in the title cell of the selected row, so clicks
    // on the check box or on a button pass by. The base class gets the event in either case.
    if (m_listMails.GetSelCol() == TitleColumn() && m_listMails.GetColObj(row, TitleColumn()) == source &&
        RowMail(row, mail)) {
      AskMail(mail.id);
    }
  }
  CMyDialog::RefWndPro(event, source, pt, data);
}

CCtrlCheckBox* CMailListPage::RowCheck(int row) {
  return dynamic_cast<CCtrlCheckBox*>(m_listMails.GetColObj(row, 0));
}

// The check box serves as the key, so a row keeps its mail when rows above it are deleted and its
// number changes. On false, out is left untouched.
bool CMailListPage::RowMail(int row, MailRow& out) {
  const CCtrlCheckBox* check = RowCheck(row);
  if (!check) return false;
  const auto it = m_rowMap.find(check);
  if (it == m_rowMap.end()) return false;
  out = it->second;
  return true;
}

void CMailListPage::OnBtnSelectAllClick() {
  for (int row = 0; row < m_listMails.GetRowCount(); ++row) {
    if (CCtrlCheckBox* check = RowCheck(row)) check->SetChecked(true);
  }
}

// Rows are read from the bottom up, so checked rows 0 and 2 with the ids 5 and 9 give "9,5". With
// nothing checked no request is sent. The rows stay in the table here.
void CMailListPage::OnBtnDeleteClick() {
  std::string ids;
  for (int row = m_listMails.GetRowCount() - 1; row >= 0; --row) {
    const CCtrlCheckBox* check = RowCheck(row);
    MailRow mail;
    if (!check || !check->GetChecked() || !RowMail(row, mail)) continue;
    if (!ids.empty()) ids += ",";
    ids += std::to_string(mail.id);
  }
  if (ids.empty()) return;
  SendDelete("{\"ids\":[" + ids + "]}");
}

void CMailListPage::OnBtnGoClick() {
  // A non-number asks page 0, as typed: the server answers for it.
  AskPaged(std::atoi(m_editGo.GetText().c_str()));
}

// Both go together: a key left in the map would point to a check box that is no longer in the
// table.
void CMailListPage::ClearRows() {
  m_rowMap.clear();
  m_listMails.ClearAllItems();
}

void CMailListPage::RemoveRowsFrom(int firstRow) {
  // Going from the last row up keeps the remaining numbers valid while rows vanish: with 10 rows
  // and firstRow 7, rows 9, 8 and 7 go. The second condition stops a negative firstRow from
  // running below row 0.
  for (int row = m_listMails.GetRowCount() - 1; row >= firstRow && row >= 0; --row) {
    // Must come before DeleteRow, while the row's check box can still be found.
    m_rowMap.erase(RowCheck(row));
    m_listMails.DeleteRow(row);
  }
}

// Returns the row number so that the caller can fill the remaining columns.
int CMailListPage::AppendMailRow(int id, int read) {
  const int row = m_listMails.InsertRow();
  auto* check = new CCtrlCheckBox;
  check->SetBgAni(mail_list_page::kCheckImage, enBGMODE_FIX, 0);
  m_listMails.SetColObj(row, 0, check,
                        {kCheckLeft, kCheckTop, m_listMails.GetColWidth(0), m_listMails.GetRowHeight()}, true);
  m_rowMap[check] = MailRow{id, read};
  return row;
}

void CMailListPage::ShowPageText(int now, int max) {
  m_stPage.SetWindowText((std::to_string(now) + "/" + std::to_string(max)).c_str());
}

std::string CMailListPage::TimeText(int seconds) {
  std::string text;
  WORLD_TIME::WorldTimeTick2TimeStr(seconds, text);
  return text;
}

CDlgreadmail* CMailListPage::OpenReader() {
  CWndObject* mailbox = GetParent();
  const int handle = GetUI()->CreateDialog(kDlgReader, mailbox ? mailbox->GetHandle() : 0);
  auto* reader = dynamic_cast<CDlgreadmail*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  if (!reader) return nullptr;
  // The list is hidden only once the reader exists, so a failed creation leaves the player with
  // the list still visible.
  SetVisible(false);
  reader->Reset();
  reader->SetSwitchDlg(this);
  return reader;
}

void CMailListPage::FillAttachments(CDlgreadmail& reader, const Json::Value& reply) {
  const Json::Value& attachments = jsonget::Member(reply, "attachments");
  int count = 0;
  if (attachments.isArray()) {
    for (const Json::Value& a : attachments) {
      reader.AddAttachMent(jsonget::Int(a, "attachmentID"), jsonget::Int(a, "itemID"), jsonget::Int(a, "num"));
      ++count;
    }
  }
  // Counted from the entries really added, so a missing or malformed "attachments" member leaves
  // Draw disabled.
  reader.SetDrawEnable(count > 0 && jsonget::Int(reply, "receive") == 0);
}

void CMailListPage::MarkRead(int id) {
  for (int row = 0; row < m_listMails.GetRowCount(); ++row) {
    MailRow mail;
    // Rows already read are skipped, so opening such a mail again sends no mark. An id that is not
    // in the table changes nothing.
    if (!RowMail(row, mail) || mail.id != id || mail.read != 0) continue;
    m_listMails.SetCellFontColor(row, TitleColumn(), kReadColour);
    getNetDataCenter()->SendOP(mail_list_page::kOpMarkRead, ("{\"ids\":[" + std::to_string(id) + "]}").c_str());
  }
}
