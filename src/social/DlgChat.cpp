#include "social/DlgChat.h"

CDlgChat* g_dlgChatInput = nullptr;

CDlgChat::CDlgChat() {
  g_dlgChatInput = this;
  m_editMessage.SetMaxLen(kMaxMessageLength);
}

CDlgChat::~CDlgChat() {
  if (g_dlgChatInput == this) g_dlgChatInput = nullptr;
}

void CDlgChat::DoDataExchange(void* data) { DDX_Control(data, IDC_EDIT_MESSAGE, m_editMessage); }

void CDlgChat::PublishTextWithUTF8(const char* utf8, unsigned colour, bool remember) {
  m_editMessage.ReplaceWithUTF8(utf8, colour, 0, nullptr);
  if (remember && utf8) {
    m_strRemembered = utf8;
    m_dwRememberedColour = colour;
  }
}
