/*
 * Holds the state of one text field, driven from two sides: toolkit messages set its looks, text
 * and frame and open or close it, while typed input edits the text of an open field. Opening only
 * leaves a request, which the next Pump turns into a raised keyboard. Reports go back through
 * notifySkin, inside the call that caused them.
 */
#include "platform/EditViewImpl.h"

namespace platform {

int Utf8Length(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

EditViewImpl::EditViewImpl(int screenWidth, int screenHeight)
    : m_screenWidth(screenWidth), m_screenHeight(screenHeight) {}

void EditViewImpl::Notify(unsigned message, unsigned p1, unsigned p2) {
  if (notifySkin) notifySkin(message, p1, p2);
}

int EditViewImpl::Skin2PlatNofify(void* object, unsigned message, unsigned p1, unsigned p2) {
  switch (message) {
    case kMsgKeyboardType: m_keyboardType = static_cast<int>(p1); break;
    case kMsgBorderStyle: m_borderStyle = static_cast<int>(p1); break;
    case kMsgReturnKeyType: m_returnKeyType = static_cast<int>(p1); break;
    case kMsgOpen:
      // A second open without a close between changes nothing, so the keyboard is announced once;
      // a close before the next Pump drops the request unannounced.
      if (!m_open) {
        m_open = true;
        m_showPending = true;
      }
      break;
    case kMsgClose: Close(); break;
    case kMsgSecure: m_secure = p1 == 1; break;
    // Replaces the text without checking m_iMaxLen, even while the field is closed; a null object
    // empties it.
    case kMsgText: {
      const char* text = static_cast<const char*>(object);
      m_text = text ? text : "";
      break;
    }
    case kMsgFrame:
      // Packed as 16-bit halves: screens are far smaller than 65536.
      m_x = static_cast<int>(p1 & 0xFFFF);
      m_y = static_cast<int>(p1 >> 16);
      m_width = static_cast<int>(p2 & 0xFFFF);
      m_height = static_cast<int>(p2 >> 16);
      break;
    case kMsgMaxLen: m_iMaxLen = static_cast<int>(p1); break;
    case kMsgFont:
      m_fontSize = static_cast<int>(p1 & 0xFFFF);
      m_lineSpace = static_cast<int>(p1 >> 16);
      m_margin = static_cast<int>(p2 & 0xFFFF);
      m_marginTop = static_cast<int>(p2 >> 16);
      break;
    default: break;
  }
  return 0;
}

// State is cleared before the report, so a callback that asks finds the field closed. The text and
// looks stay for the next open.
void EditViewImpl::Close() {
  const bool wasUp = m_keyboardUp;
  m_open = false;
  m_showPending = false;
  m_keyboardUp = false;
  m_x = m_y = -1;
  m_width = m_height = 0;
  if (wasUp) Notify(kKeyboardHidden);
}

const char* EditViewImpl::GetEditText() const { return m_open ? m_text.c_str() : nullptr; }

int EditViewImpl::GetEditLength() const { return m_open ? Utf8Length(m_text) : 0; }

void EditViewImpl::SetKeyBoardOrg(int orientation) {
  m_keyBoardorg = orientation;
  Close();
  Notify(kOrientation, static_cast<unsigned>(orientation));
}

void EditViewImpl::Pump() {
  if (!m_showPending) return;
  m_showPending = false;
  m_keyboardUp = true;
  const unsigned left = 0, top = static_cast<unsigned>(m_screenHeight);
  const unsigned right = static_cast<unsigned>(m_screenWidth), bottom = static_cast<unsigned>(m_screenHeight);
  Notify(kKeyboardShowed, (left & 0xFFFF) | (top << 16), (right & 0xFFFF) | (bottom << 16));
}

void EditViewImpl::InsertText(const std::string& utf8) {
  if (!m_open || utf8.empty()) return;
  if (m_iMaxLen > 0 && Utf8Length(m_text) + Utf8Length(utf8) > m_iMaxLen) {
    Notify(kBeyondMaxLen);
    return;
  }
  m_text += utf8;
}

void EditViewImpl::DeleteBackward() {
  if (!m_open || m_text.empty()) return;
  // Steps back over continuation bytes to the character's first byte: in "aé" (61 C3 A9) cut goes
  // from 2 to 1, leaving "a".
  size_t cut = m_text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(m_text[cut]) & 0xC0) == 0x80) --cut;
  m_text.erase(cut);
}

void EditViewImpl::PressReturn() {
  if (m_open) Notify(kReturnKey);
}

}  // namespace platform
