#include "core/ScreenUserMsg.h"

#include <algorithm>

#include "core/FrontWindow.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "core/SystemObj.h"
#include "engine/BaseFunc.h"
#include "engine/MyBitmap.h"
#include "platform/Regex.h"
#include "ui/FontSetInfo.h"
#include "ui/TString.h"
#include "ui/TextLines.h"
#include "ui/UITextTools.h"

namespace {

const int kFontSize = 14;
const int kLineStep = 15;
const int kLeft = 8;
const int kTextLeft = 10;
const uint32_t kBoxColour = 0x99000000u;

// Strict UTF-8: no stray continuation byte, no cut-short, overlong or
// surrogate form, nothing beyond U+10FFFF.
bool IsValidUtf8(const std::string& text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    size_t len;
    uint32_t value;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      value = c & 0x07;
    } else {
      return false;
    }
    if (len > n - i) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      value = (value << 6) | (s[i + k] & 0x3F);
    }
    if ((len == 3 && value < 0x800) || (len == 4 && value < 0x10000) || value > 0x10FFFF ||
        (value >= 0xD800 && value <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

}  // namespace

CScreenUserMsg* CScreenUserMsg::GetInstance() {
  static CScreenUserMsg instance;
  return &instance;
}

void CScreenUserMsg::TrimColorInfo(std::string& text) { IMultLangController::TrimColorInfo(text); }

void CScreenUserMsg::TrimHtmlFont(std::string& text) {
  static const platform::Regex pattern("<font (.*?)>(.*?)</font>");
  pattern.ReplaceByGroup(text, 2);
}

void CScreenUserMsg::TrimHtmlHref(std::string& text) {
  static const platform::Regex pattern("<a href=(.*?)>(.*?)</a>");
  pattern.ReplaceByGroup(text, 2);
}

void CScreenUserMsg::AddScreenMsg(const char* text, unsigned colour) {
  if (!text) return;
  std::string plain(text);
  TrimColorInfo(plain);
  TrimHtmlFont(plain);
  TrimHtmlHref(plain);
  // The notices are chat lines: what a player typed arrives as character
  // references, read once the markup is gone.
  plain = DecodeCharRefs(plain);
  if (!IsValidUtf8(plain)) {
    LogMsg("notice dropped: its text is not UTF-8");
    return;
  }
  std::wstring wide;
  if (CTString::UTF8ConvertToUnicode(plain.c_str(), wide) != 0) return;
  std::lock_guard<std::mutex> hold(m_lock);
  // Notices come from other players' chat: a flood must not grow the queue
  // without end.
  if (m_pending.size() >= kMaxPending) {
    m_pending.pop_front();
    LogMsg("notice queue full: the oldest notice is dropped");
  }
  m_pending.emplace_back(std::move(wide), colour);
}

void CScreenUserMsg::CheckScreenMsg() {
  // While a window the player opened is in front the notices wait, hidden
  // (the chat view keeps every line): the one on screen has its five
  // seconds again once the window has gone, and no next one is taken.
  if (PlayerWindowInFront()) {
    if (m_current.bShowing) m_current.uStartTime = TimeGetTime();
    return;
  }
  if (m_current.bShowing && TimeGetTime() - m_current.uStartTime < kShowMs + 1) return;
  GetScreenMsg();
}

bool CScreenUserMsg::GetScreenMsg() {
  m_current.bShowing = false;
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_pending.empty()) return false;
  const std::wstring& text = m_pending.front().first;
  m_current.uColour = m_pending.front().second;
  m_current.lines = CutTextFirstLines(text, kLineChars, kMaxLines);
  m_current.uStartTime = TimeGetTime();
  m_pending.pop_front();
  m_current.bShowing = true;
  return true;
}

void CScreenUserMsg::ShowScreenMsg() {
  if (!m_current.bShowing || m_current.lines.empty() || PlayerWindowInFront()) return;
  const UITypes::FONT_SET_INFO* font = GetFontSetInfo();
  if (!font) return;
  const int screenHeight = getSysResManager()->getScreenHeight();
  int width = 0;
  for (const std::wstring& line : m_current.lines) {
    const K5_SIZE extent = CMyBitmap::CalcuTextExtentW(line.c_str(), font->szGUIFont, kFontSize, nullptr, 0);
    if (extent.width > width) width = extent.width;
  }
  if (width != 0) width += kFontSize;
  const size_t last = m_current.lines.size() - 1;
  // Its place is the left edge a third of the way down; where a control of
  // the scene's panels (the open resource bar, the scene buttons) lies
  // there, the nearest place clear of them all, so that the notice hides
  // none of them for its seconds on screen.
  int y = screenHeight / 3 - kFontSize;
  const K5_RECT home = {kLeft, y - 4, std::max(width, kTextLeft), y + kLineStep * static_cast<int>(last) + 20};
  K5_POS shift = {0, 0};
  if (!NearestClearPlace(home, ShownControlBoxes(), {0, 0, getSysResManager()->getScreenWidth(), screenHeight},
                         shift)) {
    shift = {0, 0};
  }
  y += shift.y;
  for (size_t i = 0; i <= last; ++i) {
    const int top = i == 0 ? y - 4 : y;
    const int bottom = i == last ? y + 20 : y + kLineStep;
    ShowBlock(kLeft + shift.x, top, width + shift.x, bottom, kBoxColour);
    CMyBitmap::ShowStringW(kTextLeft + shift.x, y, m_current.uColour, m_current.lines[i].c_str(), font->szGUIFont,
                           kFontSize, font->bAlpha, font->nTextStyle, font->dwSecondColor,
                           K5_POS{font->nShadowX, font->nShadowY});
    y += kLineStep;
  }
}

size_t CScreenUserMsg::PendingCount() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_pending.size();
}

void CScreenUserMsg::Reset() {
  std::lock_guard<std::mutex> hold(m_lock);
  m_pending.clear();
  m_current = struUserMsg();
}
