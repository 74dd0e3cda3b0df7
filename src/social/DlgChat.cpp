/*
 * Turns the content of the edit into chat messages and lets the bar travel with the on-screen
 * keyboard. On Send the content becomes markup, then UTF-8, and goes to the net data centre with a
 * type number derived from the chooser row; a leading "/name " overrides that row. After a private
 * message the remembered text is put back as the start of the next one. SetParam has to deliver
 * the handles of the chat view and the pop-up, because moving, raising and locking reach those
 * windows only through them.
 */
#include "social/DlgChat.h"

#include <algorithm>
#include <cstdint>

#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "hud/HudText.h"
#include "platform/Regex.h"
#include "social/ChatGuard.h"
#include "social/DlgChatView.h"
#include "ui/DlgRegistry.h"
#include "ui/TString.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgChat, CDlgChat::IDD);

CDlgChat* g_dlgChatInput = nullptr;

namespace dlg_chat {

// In chooser row order: the index of a text here must stay equal to its kRow value, since rows are
// appended in this order and the caption is looked up by row.
constexpr int kRowTexts[] = {28000105, 28000106, 28000107, 28000113};
constexpr int kTextTooLong = 53025801;
constexpr int kTextNameTheReceiver = 10400003;
constexpr int kOpChat = 10;

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace dlg_chat

CDlgChat::CDlgChat() {
  g_dlgChatInput = this;
  m_editMessage.SetMaxLen(kMaxMessageLength);
}

CDlgChat::~CDlgChat() {
  // A newer bar may have taken the global over in its constructor; only the current holder may
  // clear it.
  if (g_dlgChatInput == this) g_dlgChatInput = nullptr;
}

void CDlgChat::DoDataExchange(void* data) {
  DDX_Control(data, IDC_EDIT_MESSAGE, m_editMessage);
  DDX_Control(data, IDC_COMBO_CHANNEL, m_comboChannel);
  DDX_Control(data, IDC_BTN_SEND, m_btnSend);
  DDX_Control(data, IDC_BTN_LOCK, m_btnLock);
}

void CDlgChat::BindEvent() {
  m_btnSend.m_OnClick.bind(this, &CDlgChat::OnBtnsendClick);
  m_btnLock.m_OnClick.bind(this, &CDlgChat::OnBtnLockClick);
  m_comboChannel.m_OnSelChanged.bind(this, &CDlgChat::OnComboBoxChanged);
}

bool CDlgChat::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (int text : dlg_chat::kRowTexts) m_comboChannel.AppendWithUTF8(HudText(text));
  SelectRow(kRowWorld);
  m_comboChannel.SetWindowTextWithUTF8(HudText(dlg_chat::kRowTexts[kRowWorld]));
  // Touching the chooser's text opens its list; it takes no typing.
  m_comboChannel.SetComboReadOnly(true);
  // Text back from the on-screen keyboard replaces only what follows the
  // unchanged leading items, so inserted links and coloured runs survive.
  m_editMessage.m_bSpecialText = true;
  m_editMessage.m_bMultiLine = false;
  return true;
}

int CDlgChat::GetSelectedRow() const { return m_comboChannel.m_dropList.GetSelRow(); }

void CDlgChat::SelectRow(int row) { m_comboChannel.m_dropList.m_listRows.SetSelRow(row); }

// Looks the window up by handle on each call instead of keeping a pointer, so callers must handle
// null: the handle may not have been set yet, or may not name a chat view.
CDlgChatView* CDlgChat::ChatView() {
  if (m_hChatView <= 0) return nullptr;
  return dynamic_cast<CDlgChatView*>(static_cast<CUI*>(GetUI())->GetDlg(m_hChatView));
}

void CDlgChat::ShowAndPin() {
  SetShow(true);
  BindToTop(true);
}

void CDlgChat::SetParam(int code, void* data) {
  // The pointer argument carries a plain integer, not an address, so it must not be dereferenced.
  const int value = static_cast<int>(reinterpret_cast<intptr_t>(data));
  switch (code) {
    case kCodePopUp: m_hPopUp = value; break;
    case kCodeChatView: m_hChatView = value; break;
    case kCodeShow:
      // A value of 0 to 3 selects that row and shows the bar, kCodeShow itself as the value shows
      // it with the row unchanged, and other values do nothing. Choosing the private row drops the
      // current draft.
      if (value >= kRowWorld && value <= kRowPrivate) {
        SelectRow(value);
        if (value == kRowPrivate) m_editMessage.Clear();
        ShowAndPin();
      } else if (value == kCodeShow) {
        ShowAndPin();
      }
      break;
    default: break;
  }
}

void CDlgChat::PublishTextWithUTF8(const char* utf8, unsigned colour, bool remember) {
  m_editMessage.ReplaceWithUTF8(utf8, colour, 0, nullptr);
  if (remember && utf8) {
    m_strRemembered = utf8;
    m_dwRememberedColour = colour;
  }
}

void CDlgChat::AlertTooLong() {
  std::string text;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(
      dlg_chat::kTextTooLong, {std::to_string(m_editMessage.GetMaxLen())}, text);
  ShowUsrAlertMsg_UTF8(text.c_str());
}

// Scans bytes, which is sound for UTF-8 because a blank, tab or slash byte never occurs inside a
// longer character. For "  /Bob  hi there " the name is "Bob" and the message "hi there"; "/Bob "
// fails for want of a message. The outputs are written only on success, so a failed call leaves
// the caller's strings alone.
bool CDlgChat::CheckPersonFormat(const std::string& text, std::string& name, std::string& message) {
  using dlg_chat::IsBlankOrTab;
  size_t i = 0;
  while (i < text.size() && IsBlankOrTab(text[i])) ++i;
  if (i >= text.size() || text[i] != '/') return false;
  ++i;
  while (i < text.size() && IsBlankOrTab(text[i])) ++i;
  if (i >= text.size()) return false;
  const size_t nameStart = i;
  while (i < text.size() && !IsBlankOrTab(text[i])) ++i;
  if (i >= text.size() || i == nameStart) return false;
  const std::string foundName = text.substr(nameStart, i - nameStart);
  while (i < text.size() && IsBlankOrTab(text[i])) ++i;
  if (i >= text.size()) return false;
  size_t end = text.size();
  while (end > i && IsBlankOrTab(text[end - 1])) --end;
  if (end == i) return false;
  name = foundName;
  message = text.substr(i, end - i);
  return true;
}

void CDlgChat::OnBtnsendClick() {
  if (m_editMessage.GetText().empty()) {
    if (GetSelectedRow() == kRowPrivate) ShowUsrAlertMsg_UTF8(HudText(dlg_chat::kTextNameTheReceiver));
    return;
  }
  // The input length and the item count can differ, so the larger of the two is held against the
  // limit.
  const int length = std::max(m_editMessage.GetInputLength(), m_editMessage.GetItemCount());
  if (length > kMaxMessageLength) {
    AlertTooLong();
    return;
  }
  std::string markup;
  GenSafeFormatStrWithEdit(m_editMessage, markup);
  if (markup.empty()) return;
  const std::string utf8 = CTString::GB2UTF8(markup.c_str());
  if (utf8.empty()) return;

  static const platform::Regex privatePrefix("\\s*(/.*? )");
  platform::Regex::Match match;
  // The prefix counts only at the very start of the text, and the lazy pattern stops at the first
  // space after the slash. "/Bob hi" thus switches to the private row, whatever was chosen, and
  // remembers "/Bob " with its space, ready to have the next message typed behind it.
  if (privatePrefix.Search(utf8, 0, match) && match.begin() == 0) {
    SelectRow(kRowPrivate);
    m_strRemembered = match.Group(utf8, 1);
  }

  const USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  // The nation and corps types carry the id in the number itself: nation 3 sends 103, corps 25
  // sends 10025. The receiver name stays empty for these; only the private type, 3, fills it.
  int type = 0;
  switch (GetSelectedRow()) {
    case kRowWorld: type = 2; break;
    case kRowNation: type = user.iNationID + 100; break;
    case kRowCorps: type = user.iCorpsID + 10000; break;
    case kRowPrivate: {
      std::string name;
      std::string message;
      // Without "/name " and a message there is no one to send to: say how
      // to name the receiver, and keep the text.
      if (!CheckPersonFormat(utf8, name, message)) {
        ShowUsrAlertMsg_UTF8(HudText(dlg_chat::kTextNameTheReceiver));
        return;
      }
      // A result of 0 means the message was not taken; the edit is then left as it is so the
      // player can shorten the text.
      if (getNetDataCenter()->SendChatMsg(3, message.c_str(), name.c_str()) == 0) {
        AlertTooLong();
        return;
      }
      // Kept in GB18030 because OnComboBoxChanged joins it to the edit's own text, which is in
      // that encoding.
      m_strLastPrivate = CTString::UTF82GB(name.c_str());
      m_editMessage.Clear();
      m_editMessage.ReplaceWithUTF8(m_strRemembered.c_str(), m_dwRememberedColour, 0, nullptr);
      return;
    }
    default: return;
  }
  if (getNetDataCenter()->SendChatMsg(type, utf8.c_str(), "") == 0) {
    AlertTooLong();
    return;
  }
  m_editMessage.Clear();
}

// Saves retyping the receiver when the private row is chosen: with "Bob" as the last name, "hi"
// becomes "/Bob hi". A text that already names a receiver and has a message, such as "/Ann hi", is
// left alone.
void CDlgChat::OnComboBoxChanged() {
  if (m_strLastPrivate.empty() || GetSelectedRow() != kRowPrivate) return;
  const std::string old = m_editMessage.GetText();
  std::string name;
  std::string message;
  if (CheckPersonFormat(CTString::GB2UTF8(old.c_str()), name, message)) return;
  m_editMessage.SetWindowText(("/" + m_strLastPrivate + " " + old).c_str());
}

void CDlgChat::OnBtnLockClick() {
  if (CDlgChatView* view = ChatView()) view->SetTransparent(!view->IsTransparent());
}

// A negative dy moves up. The two other windows are shifted by the same amount, not placed
// relative to the bar, so their distances to it stay as they were; one without a handle or a
// readable rectangle is skipped.
void CDlgChat::MoveChat(int dy) {
  const K5_RECT& rc = GetClientRect();
  SetClientRect({rc.left, rc.top + dy, rc.right, rc.bottom + dy});
  for (int handle : {m_hChatView, m_hPopUp}) {
    UITypes::RECT r;
    if (handle <= 0 || !GetUI()->GetClientRect(handle, r)) continue;
    r.top += dy;
    r.bottom += dy;
    GetUI()->SetClientRect(handle, r);
  }
}

void CDlgChat::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  if (event != enREFEVENT_KEYBOARDSHOWED && event != enREFEVENT_KEYBOARDHIDDEN) {
    CMyDialog::RefWndPro(event, source, pt, data);
  } else {
    // The bar moves the chat with it; the base would move the bar alone.
    CDialogImpl::RefWndPro(event, source, pt, data);
  }
  switch (event) {
    case enREFEVENT_KEYBOARDSHOWED: {
      const int keyboard = pt.y;
      if (keyboard <= 0) break;
      // With a screen height of 800, a keyboard of 300 and the bar's bottom at 780, dy is 500 -
      // 780 = -280.
      const int dy = (getSysResManager()->getScreenHeight() - keyboard) - GetClientRect().bottom;
      // The bar only ever moves up for the keyboard.
      if (dy < 0) {
        MoveChat(dy);
        // Adds up over repeated events: if the keyboard grows from 300 to 350 while open, a
        // further -50 makes the shift 330, and hiding it undoes the whole way in one move.
        m_nKeyboardShift -= dy;
      }
      if (m_hPopUp > 0) GetUI()->SetShow(m_hPopUp, true, true);
      if (CDlgChatView* view = ChatView()) {
        if (view->IsVisible()) view->BindToFront();
      }
      K5_POS at = {0, 0};
      ToScreen(&m_editMessage, at);
      const int w = m_editMessage.GetWidth();
      const int h = m_editMessage.GetHeight();
      // Sent after the move, so the platform gets the edit's raised position. Each number packs
      // two 16-bit halves, y over x and height over width: y 500 and x 20 give 500 * 65536 + 20.
      // The mask keeps a negative x from spilling into the upper half.
      CWndApp::GetApp()->NotifyPlat(&m_editMessage, 9,
                                    static_cast<int>((static_cast<unsigned>(at.y) << 16) | (at.x & 0xFFFF)),
                                    static_cast<int>((static_cast<unsigned>(h) << 16) | (w & 0xFFFF)));
      break;
    }
    case enREFEVENT_KEYBOARDHIDDEN:
      BindToTop(false);
      if (m_nKeyboardShift != 0) MoveChat(m_nKeyboardShift);
      // Must return to 0 here, or the next opening would add to a shift that has already been
      // undone.
      m_nKeyboardShift = 0;
      if (CDlgChatView* view = ChatView()) {
        if (view->IsVisible()) view->BindToFront();
      }
      break;
    case enREFEVENT_ENTERKEY:
      BindToTop(false);
      if (pt.x == 10) {
        OnBtnsendClick();
        CWndApp::GetApp()->NotifyPlat(&m_editMessage, 8, 0, 0);
      }
      break;
    case enREFEVENT_BEYONDMAXLEN: AlertTooLong(); break;
    default: break;
  }
}
