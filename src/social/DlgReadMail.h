#pragma once
// The mail reader (dialog 213), a page of the mailbox without a tab of its
// own: a mail list or the battle-report page makes it under the mailbox,
// hides itself, fills the reader through the setters below and shows it.
// It shows sender, title, text, time and attachment icons, draws the
// attachments, deletes the mail through the list that opened it, answers it
// through the writing page and opens the players and heroes that links in
// the text name. Titles and texts come from other players: only links this
// client writes stay links, the rest shows as text.
#include <string>
#include <vector>

#include "hud/DlgSysMessageBox.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgreadmail : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 213,
    IDC_STATIC_SENDER_LABEL = 1001,
    IDC_STATIC_TITLE_LABEL = 1002,
    IDC_STATIC_TIME_LABEL = 1003,
    IDC_IMG_1004 = 1004,
    IDC_IMG_1005 = 1005,
    IDC_IMG_1006 = 1006,
    IDC_STATIC_SENDER = 1007,
    IDC_EDIT_TITLE = 1008,
    IDC_EDIT_CONTENT = 1009,
    IDC_BTN_DRAW = 1010,
    IDC_BTN_REPLY = 1011,
    IDC_BTN_DELETE = 1012,
    IDC_BTN_BACK = 1013,
    IDC_STATIC_TIME = 1014,
  };
  enum { kOpDraw = 1711, kOpResult = 104 };
  enum { kDlgMailbox = 206, kDlgWriting = 211, kDlgPlayer = 261, kDlgHero = 262 };
  // SetParam codes of the pages the reader talks to.
  enum { kCodeShow = 233, kCodeReceivers = 2331, kCodeTitle = 2332, kCodeDeleteOne = 0 };
  static constexpr unsigned kDefaultColour = 0xD2C2B2;
  static constexpr unsigned kSystemSenderColour = 0xFF0000;
  static constexpr unsigned kSenderColour = 0xFFEDA4;
  static constexpr int kItemIconSprite = 4;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void newNetPackage(void* packet) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void MessageBoxCallBack(int msgId, int button) override;

  // The setters the mail lists and the battle-report page fill the reader
  // with; texts are UTF-8.
  void Reset();
  void SetSwitchDlg(CMyDialog* dialog) { m_pSwitchDlg = dialog; }
  void SetSenderLabel(const char* text);
  void SetSender(int kind, const char* name);
  void SetTitle(const char* text);
  void SetContent(int kind, const char* text);
  void SetTime(int seconds);
  void SetMailID(int id) { m_nMailID = id; }
  void AddAttachMent(int attachmentId, int itemId, int count);
  void ClearAttachMentList() { m_vecAttachments.clear(); }
  void SetDrawEnable(bool enable) { m_btnDraw.SetStatus(enable ? 0 : 2); }
  void SetRevertEnable(bool enable) { m_btnReply.SetStatus(enable ? 0 : 2); }
  void SetDeleteEnable(bool enable) { m_btnDelete.SetStatus(enable ? 0 : 2); }
  void SetBackEnable(bool enable) { m_btnBack.SetStatus(enable ? 0 : 2); }
  void SetDrawVisible(bool show) { m_btnDraw.ShowWindow(show ? 1 : 0); }
  void SetRevertVisible(bool show) { m_btnReply.ShowWindow(show ? 1 : 0); }
  void SetDeleteVisible(bool show) { m_btnDelete.ShowWindow(show ? 1 : 0); }
  void SetBackVisible(bool show) { m_btnBack.ShowWindow(show ? 1 : 0); }

  void OnBtnDrawClick();
  void OnBtnReplyClick();
  void OnBtnDeleteClick();
  void OnBtnBackClick();

  CMyDialog* GetSwitchDlg() const { return m_pSwitchDlg; }
  int GetMailID() const { return m_nMailID; }
  const std::string& GetSenderName() const { return m_strSender; }
  const std::string& GetTitleText() const { return m_strTitle; }
  const std::vector<int>& GetAttachments() const { return m_vecAttachments; }
  bool IsDrawPending() const { return m_bDrawPending; }
  // The reply title for a kept title: the prefix, a separator, the title.
  static std::string ReplyTitle(const std::string& title);

  CCtrlStatic m_stSenderLabel;
  CCtrlStatic m_stTitleLabel;
  CCtrlStatic m_stTimeLabel;
  CMyUIImage m_img1004;
  CMyUIImage m_img1005;
  CMyUIImage m_img1006;
  CCtrlStatic m_stSender;
  CCtrlEdit m_editTitle;
  CCtrlEdit m_editContent;
  CMyUIButton m_btnDraw;
  CMyUIButton m_btnReply;
  CMyUIButton m_btnDelete;
  CMyUIButton m_btnBack;
  CCtrlStatic m_stTime;

 private:
  void OnLinkClicked(const char* target);
  void ShowSwitchDlg();

  CMyDialog* m_pSwitchDlg = nullptr;
  int m_nMailID = -1;
  std::string m_strSender;
  std::string m_strTitle;
  std::vector<int> m_vecAttachments;
  bool m_bDrawPending = false;
};

// Other players' markup (UTF-8) into an edit at its caret: colour runs as
// they are, links only with a target this client writes, any other link as
// its text.
void AppendReceivedMarkup(CCtrlEdit& edit, const std::string& utf8, unsigned colour);
