#pragma once
// The chat input bar (dialog 104) under the chat view. So far it holds its
// input edit and the publishing operations through which other dialogs put
// prepared texts and player, hero, city, corps and item links into it; the
// channel chooser, sending, the lock button and the keyboard moves are to
// come with the chat dialogs.
#include <string>

#include "ui/CtrlEdit.h"
#include "ui/MyDialog.h"

class CDlgChat : public CMyDialog {
 public:
  enum {
    IDD = 104,
    IDC_EDIT_MESSAGE = 1003,
  };
  static constexpr int kMaxMessageLength = 50;

  // Becomes g_dlgChatInput.
  CDlgChat();
  ~CDlgChat() override;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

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

  const std::string& GetRememberedText() const { return m_strRemembered; }  // UTF-8
  unsigned GetRememberedColour() const { return m_dwRememberedColour; }

  CCtrlEdit m_editMessage;

 private:
  std::string m_strRemembered;
  unsigned m_dwRememberedColour = kCaptionColor;
};

// The chat input bar while it exists; null before it is made. Publishing
// into the chat does nothing while it is null.
extern CDlgChat* g_dlgChatInput;
