#pragma once
// What the mailbox's three mail lists share (received, system and sent
// mail): one layout shape with the table, Select all, Delete, four paging
// buttons, a page text and a Go edit; a check box in column 0 of every row,
// mapped to the row's mail id and read flag; a tap on a row's title cell
// asks the mail; the reader is opened under the mailbox in place of the
// list.
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgreadmail;

class CMailListPage : public CMyDialog {
 public:
  enum {
    IDC_LIST_MAILS = 1001,
    IDC_BTN_SELECT_ALL = 1002,
    IDC_BTN_DELETE = 1003,
    IDC_BTN_FIRST = 1004,
    IDC_BTN_PREV = 1005,
    IDC_BTN_NEXT = 1006,
    IDC_BTN_LAST = 1007,
    IDC_STATIC_PAGE = 1008,
    IDC_STATIC_GO_LABEL = 1009,
    IDC_BTN_GO = 1010,
    IDC_IMG_1011 = 1011,
    IDC_EDIT_GO = 1012,
    IDC_IMG_1013 = 1013,
  };
  // SetParam code: delete the one mail whose id is the value.
  enum { kCodeDeleteOne = 0 };
  enum { kDlgReader = 213 };
  static constexpr unsigned kReadColour = 0x828282;
  // Where a row's check box sits in column 0.
  static constexpr int kCheckLeft = 13;
  static constexpr int kCheckTop = 10;

  struct MailRow {
    int id = 0;
    int read = 0;
  };

  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void DoShow(bool shown) override;
  void SetParam(int code, void* data) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  void OnBtnSelectAllClick();
  void OnBtnDeleteClick();
  void OnBtnFirstClick() { AskPaged(1); }
  void OnBtnPrevClick() { AskPaged(PagingNow() - 1); }
  void OnBtnNextClick() { AskPaged(PagingNow() + 1); }
  void OnBtnLastClick() { AskPaged(PagingMax()); }
  void OnBtnGoClick();

  bool IsLoaded() const { return m_bLoaded; }
  // A delete of this list waits for its answer.
  bool IsDeleting() const { return m_bDeleting; }
  int GetNow() const { return m_nNow; }
  int GetMax() const { return m_nMax; }
  // The check box of a row, null for a row without one.
  CCtrlCheckBox* RowCheck(int row);
  // The mapped mail of a row; false for a row outside the map.
  bool RowMail(int row, MailRow& out);

  CCtrlList m_listMails;
  CMyUIButton m_btnSelectAll;
  CMyUIButton m_btnDelete;
  CMyUIButton m_btnFirst;
  CMyUIButton m_btnPrev;
  CMyUIButton m_btnNext;
  CMyUIButton m_btnLast;
  CCtrlStatic m_stPage;
  CCtrlStatic m_stGoLabel;
  CMyUIButton m_btnGo;
  CMyUIImage m_img1011;
  CCtrlEdit m_editGo;
  CMyUIImage m_img1013;

 protected:
  // The column a tap on opens the mail.
  virtual int TitleColumn() const = 0;
  // Asks page 1 when shown before the first reply.
  virtual void AskFirstPage() = 0;
  // The page the paging buttons start from and the last page.
  virtual int PagingNow() const { return m_nNow; }
  virtual int PagingMax() const { return m_nMax; }
  // Asks a page chosen by a paging button.
  virtual void AskPaged(int page) = 0;
  // Asks one mail by id (a tap on its title).
  virtual void AskMail(int id) = 0;
  // Sends the delete request of an "{"ids":[...]}" text: for the lists of
  // received mail (player mail, battle reports, system mail) the delete of
  // received mail, whose answer the list then waits for.
  virtual void SendDelete(const std::string& request);
  // True when the reply answers this list's delete: the wait ends, and the
  // list asks its page again. A refused delete ends it as well (the flag
  // left set took a later list's answer for its own) and the page is asked
  // again all the same, so that the list shows what the server still holds.
  bool TakeDeleteAnswer(const Json::Value& reply);

  // Empties the table and the row map.
  void ClearRows();
  // Removes the rows from that one to the last, with their mapped mail.
  void RemoveRowsFrom(int firstRow);
  // A new row with its check box in column 0, mapped to the mail.
  int AppendMailRow(int id, int read);
  // "%d/%d" into the page text.
  void ShowPageText(int now, int max);
  // A mail's time: seconds plus the zone offset, as UTC
  // "YYYY-MM-DD hh:mm:ss".
  static std::string TimeText(int seconds);
  // The reader under the mailbox, this list hidden and the reader reset
  // and switched to this list; null when the reader cannot be made.
  CDlgreadmail* OpenReader();
  // The reply's attachments into the reader; Draw is enabled exactly when
  // there is one and "receive" is 0.
  static void FillAttachments(CDlgreadmail& reader, const Json::Value& reply);
  // Greys the title of every unread row of that mail and sends the read
  // mark, once per such row.
  void MarkRead(int id);

  enum { kOpReceivedDelete = 1705, kOpAnswer = 104 };

  bool m_bLoaded = false;
  bool m_bDeleting = false;
  int m_nNow = 0;
  int m_nMax = 0;
  std::map<const CCtrlCheckBox*, MailRow> m_rowMap;
};
