#pragma once
// The chat input bar (dialog 104) under the chat view: a channel chooser, a
// one-line edit, Send and a lock for the chat view's transparency. It sends
// the edit's content as chat markup on the chosen channel (op 10); a text
// that starts with "/", a name and a blank goes privately to that player.
// Other dialogs put prepared texts and player, hero, city, corps and item
// links into the edit through the publishing operations. When the on-screen
// keyboard opens, the bar, the chat view and its expand button move up
// together so the edit stays above it.
#include <string>

#include "ui/CtrlButton.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/MyDialog.h"

class CDlgChatView;

class CDlgChat : public CMyDialog {
 public:
  enum {
    IDD = 104,
    IDC_EDIT_MESSAGE = 1003,
    IDC_COMBO_CHANNEL = 1004,
    IDC_BTN_SEND = 1005,
    IDC_BTN_LOCK = 1006,
  };
  // Chooser rows.
  enum { kRowWorld = 0, kRowNation = 1, kRowCorps = 2, kRowPrivate = 3 };
  static constexpr int kMaxMessageLength = 50;
  static constexpr int kCodePopUp = 100;
  static constexpr int kCodeChatView = 200;
  static constexpr int kCodeShow = 233;

  // Becomes g_dlgChatInput.
  CDlgChat();
  ~CDlgChat() override;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  // Insert at the edit's caret, replacing its selection. With remember set
  // the text and its colour are also kept, to be put back after a private
  // message is sent.
  void PublishTextWithUTF8(const char* utf8, unsigned colour, bool remember);
  // A link whose colour serves as both link colours (GB18030 texts).
  void PublishLink(const char* text, const char* href, unsigned colour) {
    m_editMessage.ReplaceLink(text, href, colour, colour, 0, nullptr);
  }
  void PublishLinkWithUTF8(const char* utf8, const char* hrefUtf8, unsigned colour) {
    m_editMessage.ReplaceLinkWithUTF8(utf8, hrefUtf8, colour, colour, 0, nullptr);
  }

  void OnBtnsendClick();
  void OnComboBoxChanged();
  void OnBtnLockClick();

  // Splits "/name message" (blanks and tabs around, trailing ones dropped);
  // false without a slash, a name or a message.
  static bool CheckPersonFormat(const std::string& text, std::string& name, std::string& message);

  const std::string& GetRememberedText() const { return m_strRemembered; }  // UTF-8
  unsigned GetRememberedColour() const { return m_dwRememberedColour; }
  const std::string& GetLastPrivateName() const { return m_strLastPrivate; }  // GB18030
  int GetSelectedRow() const;
  void SelectRow(int row);
  int GetKeyboardShift() const { return m_nKeyboardShift; }

  CCtrlEdit m_editMessage;
  CCtrlComboBox m_comboChannel;
  CCtrlButton m_btnSend;
  CCtrlButton m_btnLock;

 private:
  CDlgChatView* ChatView();
  void AlertTooLong();
  // Moves the bar, the chat view and the expand button down by dy.
  void MoveChat(int dy);
  void ShowAndPin();

  int m_hPopUp = -1;
  int m_hChatView = -1;
  int m_nKeyboardShift = 0;
  std::string m_strLastPrivate;
  std::string m_strRemembered;
  unsigned m_dwRememberedColour = kCaptionColor;
};

// The chat input bar while it exists; null before it is made. Publishing
// into the chat does nothing while it is null.
extern CDlgChat* g_dlgChatInput;
