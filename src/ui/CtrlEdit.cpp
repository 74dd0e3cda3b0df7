#include "ui/CtrlEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/BaseFunc.h"
#include "ui/Caption.h"
#include "ui/FontSetInfo.h"
#include "ui/LineWrap.h"
#include "ui/UIRenderer.h"
#include "ui/UITextTools.h"
#include "ui/WndApp.h"

namespace {

// What a password edit draws: one star per character, at most 255.
constexpr int kMaxStars = 255;
const std::string& PasswordStars() {
  static const std::string stars(kMaxStars, '*');
  return stars;
}

constexpr uint32_t kCaretBlinkMs = 999;
constexpr uint32_t kCaretColour = 0xFFFFFFFF;


bool SameFace(const std::string& a, const char* b) { return a == (b ? b : ""); }

}  // namespace

CCtrlEdit::CCtrlEdit() {
  m_attDefault.size = GetFontSetInfo()->nFontSize;
  m_nCaretHeight = m_attDefault.size;
}

CCtrlEdit::~CCtrlEdit() {
  // A keyboard this edit holds is closed while the edit is still whole.
  CWndApp::GetApp()->DestoryWindow(this);
  // The owning dialog is going away: nothing is told any more.
  m_OnTextChanged.clear();
  m_OnEditEnd.clear();
  ReleaseItems(0, GetItemCount());
  m_vecItems.clear();
}

// ---------------------------------------------------------------------------
// Items, attributes and links

CCtrlEdit::ItemList CCtrlEdit::SplitChinaStr(const char* text, tagTextAtt* att) {
  ItemList items;
  IUIRenderer& r = GetUIRenderer();
  const char* face = att->fontName.empty() ? GetFontSetInfo()->szGUIFont : att->fontName.c_str();
  const int size = att->size > 0 ? att->size : GetFontSetInfo()->nFontSize;
  for (const char* p = text; *p;) {
    const int n = Gb18030CharLength(p);
    auto item = std::make_unique<tagTextItem>();
    std::memcpy(item->text, p, static_cast<size_t>(n));
    item->att = att;
    if (n == 1 && (*p == '\n' || *p == '\r')) {
      item->width = 0;
      item->height = m_attDefault.size;
    } else {
      // The whole height of the face at the size: the line must hold the
      // descenders below the baseline too.
      const K5_SIZE extent = r.CalcuTextExtent(item->text, face, size);
      item->width = extent.width;
      item->height = extent.height + r.GetFontDescent(face, size);
    }
    items.push_back(std::move(item));
    p += n;
  }
  return items;
}

int CCtrlEdit::Append(int after, const char* text, int size, const char* font, unsigned colour) {
  if (!text || !*text) return 0;
  tagTextAtt* att = nullptr;
  std::unique_ptr<tagTextAtt> fresh;
  if (size == 0 && !font && colour == kCaptionColor) {
    att = &m_attDefault;
  } else {
    const int wantSize = size != 0 ? size : m_attDefault.size;
    const std::string wantFace = font ? font : m_attDefault.fontName;
    tagTextAtt* last = m_vecAtt.empty() ? nullptr : m_vecAtt.back().get();
    if (last && last->size == wantSize && last->colour == colour && SameFace(last->fontName, wantFace.c_str())) {
      att = last;
    } else {
      fresh = std::make_unique<tagTextAtt>();
      fresh->size = wantSize;
      fresh->colour = colour;
      fresh->fontName = wantFace;
      att = fresh.get();
    }
  }
  ItemList items = SplitChinaStr(text, att);
  const int n = static_cast<int>(items.size());
  if (n == 0) return 0;
  att->ref += n;
  if (fresh) m_vecAtt.push_back(std::move(fresh));
  const int count = GetItemCount();
  const int at = after < 0 ? 0 : std::min(after + 1, count);
  m_vecItems.insert(m_vecItems.begin() + at, std::make_move_iterator(items.begin()),
                    std::make_move_iterator(items.end()));
  return n;
}

void CCtrlEdit::ReleaseAtt(tagTextAtt* att) {
  if (!att || att == &m_attDefault) return;
  if (--att->ref > 0) return;
  m_vecAtt.erase(std::remove_if(m_vecAtt.begin(), m_vecAtt.end(), [&](const auto& a) { return a.get() == att; }),
                 m_vecAtt.end());
}

void CCtrlEdit::ReleaseLink(tagLinkAtt* link) {
  if (!link) return;
  if (--link->ref > 0) return;
  m_vecLink.erase(
      std::remove_if(m_vecLink.begin(), m_vecLink.end(), [&](const auto& l) { return l.get() == link; }),
      m_vecLink.end());
}

void CCtrlEdit::ReleaseItems(int first, int end) {
  // The attributes and links no item holds any more go in one sweep at the
  // end: taken out one by one, each would cost a search of all of them, and
  // a long text (a mail of many runs) would cost their square.
  bool unheld = false;
  for (int i = first; i < end; ++i) {
    tagTextItem& item = *m_vecItems[i];
    if (item.isWindow && item.window) {
      CWndObject* wnd = item.window;
      item.window = nullptr;
      wnd->DestroyWindow();
      if (item.ownsWindow) delete wnd;
    }
    if (item.link) unheld = --item.link->ref <= 0 || unheld;
    if (item.att && item.att != &m_attDefault) unheld = --item.att->ref <= 0 || unheld;
    item.link = nullptr;
    item.att = nullptr;
  }
  if (!unheld) return;
  m_vecAtt.erase(std::remove_if(m_vecAtt.begin(), m_vecAtt.end(), [](const auto& a) { return a->ref <= 0; }),
                 m_vecAtt.end());
  m_vecLink.erase(std::remove_if(m_vecLink.begin(), m_vecLink.end(), [](const auto& l) { return l->ref <= 0; }),
                  m_vecLink.end());
}

int CCtrlEdit::DeleteChar(int first, int last) {
  if (first < 0 || last >= GetItemCount() || last < first) return 0;
  const int line = LineOf(first);
  ReleaseItems(first, last + 1);
  m_vecItems.erase(m_vecItems.begin() + first, m_vecItems.begin() + last + 1);
  if (m_nBatch > 0) {
    // The runs may point at what went: none is kept until the batch closes.
    m_vecVisible.clear();
    m_bVisibleInkMade = false;
    NoteBatchLine(line);
    return 1;
  }
  // The lines and runs still point at what went (runs at freed links and
  // attributes): whatever is drawn or touched next must not meet them.
  RebuildLine(LineBeforeChange(line));
  RebuildVisible();
  RefreshText(LineBeforeChange(line));
  return 1;
}

void CCtrlEdit::AdjustDestoryLink(int index, bool force) {
  const int count = GetItemCount();
  if (index < 0 || index >= count) return;
  tagLinkAtt* link = m_vecItems[index]->link;
  if (!link) return;
  if (!force && !(index + 1 < count && m_vecItems[index + 1]->link == link)) return;
  int first = index;
  while (first > 0 && m_vecItems[first - 1]->link == link) --first;
  int last = index;
  while (last + 1 < count && m_vecItems[last + 1]->link == link) ++last;
  for (int i = first; i <= last; ++i) {
    m_vecItems[i]->link = nullptr;
    ReleaseLink(link);
  }
}

// ---------------------------------------------------------------------------
// Text operations

void CCtrlEdit::SetWindowText(const char* text) {
  SetSel(0, -1);
  Replace(text, kCaptionColor, 0, nullptr, 0);
}

void CCtrlEdit::SetWindowTextWithUTF8(const char* utf8) {
  if (utf8) SetWindowText(Utf8ToGb18030(utf8).c_str());
}

int CCtrlEdit::Replace(const char* text, unsigned colour, int size, const char* font, int breakLink) {
  if (!text) return 0;
  if (!m_bMultiLine && std::strcmp(text, "\n") == 0) return 0;
  const int line = GetLineWithCharIndex(m_nCursor);
  if (m_nSelLen > 0) {
    const int last = std::min(m_nCursor + m_nSelLen - 1, GetItemCount() - 1);
    AdjustDestoryLink(m_nCursor, breakLink != 0);
    DeleteChar(m_nCursor, last);
    --m_nCursor;
  } else if (*text) {
    AdjustDestoryLink(m_nCursor, breakLink != 0);
  }
  const int n = Append(m_nCursor, text, size, font, colour);
  m_nSelLen = 0;
  m_nCursor += n;
  AfterChange(line);
  return n;
}

int CCtrlEdit::LineBeforeChange(int line) const {
  // A word at the start of the changed line that became shorter may now
  // fit at the end of the line before it; no line earlier than that
  // changes.
  return m_bMultiLine ? std::max(0, line - 1) : 0;
}

void CCtrlEdit::NoteBatchLine(int line) { m_nBatchLine = m_nBatchLine < 0 ? line : std::min(m_nBatchLine, line); }

void CCtrlEdit::EndBatch() {
  if (m_nBatch == 0 || --m_nBatch > 0) return;
  const int line = m_nBatchLine;
  const bool view = m_bBatchView;
  m_nBatchLine = -1;
  m_bBatchView = false;
  if (line >= 0) {
    AfterChange(line);
  } else if (view) {
    RebuildCursor();
    RebuildVisible();
  }
}

void CCtrlEdit::AfterChange(int line) {
  if (m_nBatch > 0) {
    // Each insertion would lay the lines out again from its caret's line:
    // once from the first of those lines does that work a single time.
    NoteBatchLine(line);
    return;
  }
  line = LineBeforeChange(line);
  RebuildLine(line);
  CaluViewSize();
  RebuildCursor();
  // Keep the caret in view; a content that fits goes back to the origin.
  K5_POS view = m_ptView;
  const int w = TextBoxWidth();
  const int h = TextBoxHeight();
  if (m_ptCaret.x > view.x + w) view.x = m_ptCaret.x - w + 2;
  if (m_bWholeLines && m_bMultiLine && !m_vecLine.empty()) {
    // It follows its newest line, whole at the bottom, with the first line
    // shown whole at the top (also after its oldest lines went): the
    // caret's empty line below the newest one needs no room.
    const int newest = m_vecLine.back().top + m_vecLine.back().height;
    view.y = newest > h ? LineTopFrom(newest - h) : 0;
    m_rcView.bottom = std::max(m_rcView.bottom, view.y + h);
  } else if (m_ptCaret.y > view.y + h) {
    view.y = m_ptCaret.y + m_nCaretHeight - h;
  }
  if (m_rcView.right - m_rcView.left <= w && view.x > 0) view.x = 0;
  if (m_rcView.bottom - m_rcView.top <= h && view.y > 0) view.y = 0;
  if (view.x != m_ptView.x || view.y != m_ptView.y) SetViewPos(view);
  RefreshText(line);
  m_OnTextChanged();
}

int CCtrlEdit::ReplaceWithUTF8(const char* utf8, unsigned colour, int size, const char* font) {
  if (!utf8) return 0;
  return Replace(Utf8ToGb18030(utf8).c_str(), colour, size, font, 0);
}

int CCtrlEdit::ReplaceLink(const char* text, const char* href, unsigned colour, unsigned clickedColour, int size,
                           const char* font) {
  if (!text || !*text || !href || !*href) return 0;
  const int n = Replace(text, colour, size, font, 0);
  if (n <= 0) return 0;
  SetLinkAtt(m_nCursor - n + 1, n, href, colour, clickedColour);
  return n;
}

int CCtrlEdit::ReplaceLinkWithUTF8(const char* utf8, const char* hrefUtf8, unsigned colour, unsigned clickedColour,
                                   int size, const char* font) {
  if (!utf8 || !hrefUtf8) return 0;
  return ReplaceLink(Utf8ToGb18030(utf8).c_str(), Utf8ToGb18030(hrefUtf8).c_str(), colour, clickedColour, size,
                     font);
}

int CCtrlEdit::ReplaceWithObj(CWndObject* w, bool owns) {
  if (!w) return 0;
  const int line = GetLineWithCharIndex(m_nCursor);
  if (m_nSelLen > 0) {
    const int last = std::min(m_nCursor + m_nSelLen - 1, GetItemCount() - 1);
    AdjustDestoryLink(m_nCursor, false);
    DeleteChar(m_nCursor, last);
    --m_nCursor;
  } else {
    AdjustDestoryLink(m_nCursor, false);
  }
  auto item = std::make_unique<tagTextItem>();
  item->isWindow = true;
  item->ownsWindow = owns;
  item->window = w;
  item->att = &m_attDefault;
  w->SetParent(this);
  w->m_nLayerType = 0;
  const int at = m_nCursor < 0 ? 0 : std::min(m_nCursor + 1, GetItemCount());
  m_vecItems.insert(m_vecItems.begin() + at, std::move(item));
  m_nSelLen = 0;
  m_nCursor = at;
  AfterChange(line);
  return 1;
}

void CCtrlEdit::SetSpecialWindowText(const char* text) {
  if (!text || !*text) {
    Clear();
    return;
  }
  if (!m_bSpecialText || m_vecItems.empty()) {
    SetWindowText(text);
    return;
  }
  const size_t length = std::strlen(text);
  size_t used = 0;
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    const tagTextItem& item = *m_vecItems[i];
    if (item.isWindow) continue;
    const size_t n = std::strlen(item.text);
    if (used + n <= length && std::memcmp(text + used, item.text, n) == 0) {
      used += n;
      continue;
    }
    SetSel(i, count);
    Replace(text + used, kCaptionColor, 0, nullptr, 0);
    return;
  }
  if (used >= length) return;
  SetSel(count, count);
  Replace(text + used, kCaptionColor, 0, nullptr, 0);
}

void CCtrlEdit::SetSpecialWindowTextWithUTF8(const char* utf8) {
  if (utf8) SetSpecialWindowText(Utf8ToGb18030(utf8).c_str());
}

void CCtrlEdit::Clear() {
  ReleaseItems(0, GetItemCount());
  m_vecItems.clear();
  m_vecAtt.clear();
  m_vecLine.clear();
  m_vecLineSums.clear();
  m_vecVisible.clear();
  m_bVisibleInkMade = false;
  m_vecLink.clear();
  m_attDefault.ref = 0;
  m_nCursor = -1;
  m_nSelLen = 0;
  m_nContentWidth = m_nContentHeight = 0;
  m_rcView = {0, 0, GetWidth(), GetHeight()};
  m_ptView = {0, 0};
  DoViewPos(m_ptView);
  RebuildCursor();
  m_strText.clear();
  m_OnTextChanged();
}

void CCtrlEdit::GetWindowText(std::string& out) const {
  out.clear();
  for (const auto& item : m_vecItems) {
    if (!item->isWindow) out += item->text;
  }
}

size_t CCtrlEdit::LineTextStart(int line) const {
  if (line <= 0 || m_vecLineSums.empty()) return 0;
  if (line < GetLineCount()) return m_vecLineSums[static_cast<size_t>(line)].textStart;
  const tagLineAtt& last = m_vecLine.back();
  size_t at = m_vecLineSums.back().textStart;
  for (int i = last.first; i < last.end && i < GetItemCount(); ++i) {
    if (!m_vecItems[i]->isWindow) at += std::strlen(m_vecItems[i]->text);
  }
  return at;
}

void CCtrlEdit::RefreshText(int line) {
  // A line added at the end copies that line, not the whole text.
  line = std::max(0, std::min(line, GetLineCount()));
  m_strText.resize(std::min(m_strText.size(), LineTextStart(line)));
  const int first = line < GetLineCount() ? m_vecLine[static_cast<size_t>(line)].first : GetItemCount();
  for (int i = first; i < GetItemCount(); ++i) {
    if (!m_vecItems[i]->isWindow) m_strText += m_vecItems[i]->text;
  }
}

const char* CCtrlEdit::GetHref(int index) const {
  const tagTextItem* item = GetItem(index);
  return item && item->link ? item->link->href.c_str() : nullptr;
}

int CCtrlEdit::GetLinkText(int index, char* buf, int len) const {
  if (!buf || len < 1) return 0;
  const tagTextItem* item = GetItem(index);
  if (!item || !item->link) return 0;
  const tagLinkAtt* link = item->link;
  int first = index;
  while (first > 0 && m_vecItems[first - 1]->link == link) --first;
  std::string text;
  for (int i = first; i < GetItemCount() && m_vecItems[i]->link == link; ++i) {
    if (!m_vecItems[i]->isWindow) text += m_vecItems[i]->text;
  }
  const size_t n = std::min(text.size(), static_cast<size_t>(len - 1));
  std::memcpy(buf, text.data(), n);
  buf[n] = '\0';
  return 1;
}

int CCtrlEdit::SetLinkAtt(int first, int count, const char* href, unsigned colour, unsigned clickedColour) {
  const int items = GetItemCount();
  if (first < 0 || first >= items || !href) return 0;
  const int last = std::min(first + count - 1, items - 1);
  if (last <= first) return 0;
  auto link = std::make_unique<tagLinkAtt>();
  link->href = href;
  link->colour = colour;
  link->clickedColour = clickedColour;
  for (int i = first; i <= last; ++i) {
    tagTextItem& item = *m_vecItems[i];
    if (item.isWindow) continue;
    ReleaseLink(item.link);
    item.link = link.get();
    ++link->ref;
  }
  if (link->ref == 0) return 0;
  m_vecLink.push_back(std::move(link));
  RebuildVisible();
  return 1;
}

void CCtrlEdit::SetSel(int first, int last) {
  const int count = GetItemCount();
  if (first == 0 && last == -1) {
    // All of an empty edit is no item: the caret stands before everything.
    m_nCursor = count > 0 ? 0 : -1;
    m_nSelLen = count;
  } else if (first == -1 && last == -1) {
    m_nCursor = -1;
    m_nSelLen = 0;
  } else {
    if (first < 0 || last < 0 || last < first) return;
    if (first >= count) {
      m_nCursor = count;
      m_nSelLen = 0;
    } else {
      m_nCursor = first;
      m_nSelLen = std::min(last, count) - first;
    }
  }
  RebuildCursor();
  DoViewPos(m_ptView);
}

void CCtrlEdit::SetFocus(bool focus) {
  m_bFocus = focus;
  if (focus) RebuildCursor();
}

void CCtrlEdit::SetFontName(const char* name) {
  if (name && *name) m_attDefault.fontName = name;
}

// ---------------------------------------------------------------------------
// Keyboard notifications

void CCtrlEdit::KeyboardShowed(int left, int top, int right, int bottom) {
  DispatchRef(enREFEVENT_KEYBOARDSHOWED, this, {right - left, bottom - top}, nullptr);
}

void CCtrlEdit::KeyboardHidden() { DispatchRef(enREFEVENT_KEYBOARDHIDDEN, this, {0, 0}, nullptr); }

void CCtrlEdit::KeyBoardChanged(int orientation) {
  DispatchRef(enREFEVENT_KEYBOARDCHANGED, this, {orientation, 0}, nullptr);
}

void CCtrlEdit::EnterKey() { DispatchRef(enREFEVENT_ENTERKEY, this, {10, 0}, nullptr); }

void CCtrlEdit::OnBeyongMaxLen() { DispatchRef(enREFEVENT_BEYONDMAXLEN, this, {0, 0}, nullptr); }

// ---------------------------------------------------------------------------
// Lines, content size and caret

const tagLineAtt* CCtrlEdit::GetLine(int line) const {
  if (line < 0 || line >= GetLineCount()) return nullptr;
  return &m_vecLine[static_cast<size_t>(line)];
}

const tagTextItem* CCtrlEdit::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return m_vecItems[static_cast<size_t>(index)].get();
}

int CCtrlEdit::GetLineCharIndex(int line) const {
  const tagLineAtt* l = GetLine(line);
  return l ? l->first : -1;
}

int CCtrlEdit::GetLineWithCharIndex(int index) const {
  const int lines = GetLineCount();
  if (lines == 0) return 0;
  // Line ends rise strictly (every line holds an item).
  const auto it = std::upper_bound(m_vecLine.begin(), m_vecLine.end(), index,
                                   [](int i, const tagLineAtt& line) { return i < line.end; });
  return it == m_vecLine.end() ? lines - 1 : static_cast<int>(it - m_vecLine.begin());
}

int CCtrlEdit::LineOf(int index) const { return GetLineWithCharIndex(index); }

bool CCtrlEdit::IsLineBreak(int index) const {
  const tagTextItem* item = GetItem(index);
  return item && !item->isWindow && (std::strcmp(item->text, "\n") == 0 || std::strcmp(item->text, "\r") == 0);
}

int CCtrlEdit::ItemWidth(const tagTextItem& item) const {
  return item.isWindow && item.window ? item.window->GetWidth() : item.width;
}

int CCtrlEdit::ItemHeight(const tagTextItem& item) const {
  return item.isWindow && item.window ? item.window->GetHeight() : item.height;
}

int CCtrlEdit::ItemLeft(const tagLineAtt& line, int index) const {
  int x = 0;
  for (int i = line.first; i < index && i < line.end; ++i) x += ItemWidth(*m_vecItems[i]) + m_nCharSpace;
  return x;
}

bool CCtrlEdit::IsBlank(int index) const {
  const tagTextItem* item = GetItem(index);
  return item && !item->isWindow && std::strcmp(item->text, " ") == 0;
}

tagLineAtt CCtrlEdit::RebuildSingleLine(int start, int top) {
  tagLineAtt line;
  line.first = start;
  line.top = top;
  const int count = GetItemCount();
  const auto endIn = [this, start, count](int room) {
    return WrapLineEnd(
        start, count, room, [this](int i) { return ItemWidth(*m_vecItems[i]) + m_nCharSpace; },
        [this](int i) {
          const tagTextItem& item = *m_vecItems[i];
          return item.isWindow ? WrapPiece::kWindow : WrapPieceOf(item.text);
        });
  };
  line.end = !m_bMultiLine ? count : endIn(TextBoxWidth());
  // Letters filling the line leave no room for the outline beside them
  // where the margins cannot hold it: the line breaks before its last
  // letter.
  for (int tries = 0; m_bMultiLine && tries < 4; ++tries) {
    const int out = LastLetterOutlineOut(start, line.end);
    if (out <= 1) break;
    line.end = endIn(out - 1);
  }
  for (int k = start; k < line.end; ++k) {
    line.width += ItemWidth(*m_vecItems[k]) + m_nCharSpace;
    line.height = std::max(line.height, ItemHeight(*m_vecItems[k]));
  }
  // A blank ending a full line takes no room beyond it.
  if (m_bMultiLine && line.end > start && IsBlank(line.end - 1)) line.width = std::min(line.width, TextBoxWidth());
  if (line.height == 0) line.height = m_attDefault.size;
  // Inline windows sit on the line's bottom.
  int x = 0;
  for (int k = line.first; k < line.end; ++k) {
    const tagTextItem& item = *m_vecItems[k];
    if (item.isWindow && item.window) {
      const int w = item.window->GetWidth();
      const int h = item.window->GetHeight();
      const int bottom = top + line.height;
      item.window->SetClientRect({x, bottom - h, x + w, bottom});
    }
    x += ItemWidth(item) + m_nCharSpace;
  }
  return line;
}

void CCtrlEdit::RebuildLine(int from) {
  // The lines before from stand, and so do their sums: laying out a line
  // added at the end costs that line only.
  from = std::max(0, std::min(from, GetLineCount()));
  const size_t textStart = LineTextStart(from);
  m_vecLine.resize(static_cast<size_t>(from));
  m_vecLineSums.resize(static_cast<size_t>(from));
  int start = 0;
  int top = 0;
  LineSums sums;
  sums.textStart = textStart;
  if (!m_vecLine.empty()) {
    start = m_vecLine.back().end;
    top = m_vecLine.back().top + m_vecLine.back().height + m_nLineSpace;
    sums.widest = m_vecLineSums.back().widest;
  }
  const int count = GetItemCount();
  while (start < count) {
    const tagLineAtt line = RebuildSingleLine(start, top);
    sums.widest = std::max(sums.widest, line.width);
    m_vecLine.push_back(line);
    m_vecLineSums.push_back(sums);
    for (int i = line.first; i < line.end; ++i) {
      if (!m_vecItems[i]->isWindow) sums.textStart += std::strlen(m_vecItems[i]->text);
    }
    top += line.height + m_nLineSpace;
    start = line.end;
  }
}

int CCtrlEdit::LineTopFrom(int y) const {
  // Line tops rise with the lines.
  const auto it = std::lower_bound(m_vecLine.begin(), m_vecLine.end(), y,
                                   [](const tagLineAtt& line, int at) { return line.top < at; });
  return it == m_vecLine.end() ? y : it->top;
}

void CCtrlEdit::CaluViewSize() {
  int widest = 0;
  int height = 0;
  if (!m_vecLine.empty()) {
    widest = m_vecLineSums.back().widest;
    height = m_vecLine.back().top + m_vecLine.back().height + m_nLineSpace;
  }
  m_nContentWidth = widest;
  m_nContentHeight = height;
  const int w = TextBoxWidth();
  const int h = TextBoxHeight();
  m_rcView = {0, 0, std::max(w, widest), std::max(h, height)};
  K5_POS view = m_ptView;
  if (m_rcView.bottom < view.y + h) view.y = m_rcView.bottom - h;
  if (view.x + w >= m_rcView.right) view.x = m_rcView.right - w;
  SetViewPos(view);
}

void CCtrlEdit::ResetViewSize() {
  if (!m_vecItems.empty()) {
    RebuildLine(0);
    CaluViewSize();
  } else {
    m_vecLine.clear();
    m_vecLineSums.clear();
    m_rcView = {0, 0, GetWidth(), GetHeight()};
    SetViewPos({0, 0});
  }
  RebuildCursor();
}

void CCtrlEdit::RebuildCursor() {
  if (m_nBatch > 0) {
    m_bBatchView = true;
    return;
  }
  const int count = GetItemCount();
  const int lines = GetLineCount();
  const int k = m_nSelLen > 0 ? m_nCursor + m_nSelLen - 1 : m_nCursor;
  const int def = m_attDefault.size;
  K5_POS pt = {0, 0};
  int height = def;
  auto lineEnd = [&](const tagLineAtt& line) {
    pt = {line.width, line.top};
    height = line.height;
  };
  auto belowLine = [&](const tagLineAtt& line) {
    pt = {0, line.top + line.height + m_nLineSpace};
    height = def;
  };
  if (k < 0) {
    height = lines > 0 ? m_vecLine[0].height : def;
  } else if (count == 0 || lines == 0) {
    height = def;
  } else if (k < count) {
    const tagLineAtt& line = m_vecLine[static_cast<size_t>(LineOf(k))];
    if (k == line.end - 1) {
      if (!m_bMultiLine) {
        lineEnd(m_vecLine[0]);
      } else if (IsLineBreak(k)) {
        belowLine(line);
      } else {
        lineEnd(line);
      }
    } else {
      pt = {ItemLeft(line, k + 1), line.top};
      height = line.height;
    }
  } else if (!m_bMultiLine) {
    lineEnd(m_vecLine[0]);
  } else if (IsLineBreak(count - 1)) {
    belowLine(m_vecLine.back());
  } else {
    lineEnd(m_vecLine.back());
  }
  m_ptCaret = pt;
  m_nCaretHeight = height;
  m_rcView.right = std::max(m_rcView.right, pt.x + 2);
  m_rcView.bottom = std::max(m_rcView.bottom, pt.y + height);
}

// ---------------------------------------------------------------------------
// Visible runs and painting

void CCtrlEdit::DoViewPos(const K5_POS&) { RebuildVisible(); }

void CCtrlEdit::RebuildVisible() {
  m_vecVisible.clear();
  m_bVisibleInkMade = false;
  if (m_nBatch > 0) {
    m_bBatchView = true;
    return;
  }
  const int lines = GetLineCount();
  const int w = TextBoxWidth();
  const int h = TextBoxHeight();
  m_nFirstVisLine = m_nLastVisLine = 0;
  if (lines == 0) {
    m_rcVisBand = {0, 0, m_bMultiLine ? w : w + 2, h};
    return;
  }
  // Line bottoms rise with the lines: the first that reaches the view.
  const auto reaches = std::partition_point(m_vecLine.begin(), m_vecLine.end(), [this](const tagLineAtt& line) {
    return line.top + line.height < m_ptView.y;
  });
  int first = reaches == m_vecLine.end() ? lines - 1 : static_cast<int>(reaches - m_vecLine.begin());
  int last = lines - 1;
  for (int i = first; i < lines; ++i) {
    if (m_vecLine[i].top + m_vecLine[i].height > m_ptView.y + h) {
      last = i;
      break;
    }
  }
  if (m_bWholeLines && m_bMultiLine) {
    while (first < last && m_vecLine[first].top < m_ptView.y) ++first;
    while (last > first && m_vecLine[last].top + m_vecLine[last].height > m_ptView.y + h) --last;
  }
  m_nFirstVisLine = first;
  m_nLastVisLine = last;
  const tagLineAtt& top = m_vecLine[first];
  const tagLineAtt& bottom = m_vecLine[last];
  m_rcVisBand = {0, top.top, m_bMultiLine ? w : m_vecLine[0].width + 2, bottom.top + bottom.height};

  const int selFirst = m_nCursor;
  const int selEnd = m_nSelLen > 0 ? m_nCursor + m_nSelLen : m_nCursor;
  for (int l = first; l <= last; ++l) {
    const tagLineAtt& line = m_vecLine[l];
    const int lineBottom = line.top + line.height;
    int x = 0;
    tagVisibleItem* run = nullptr;
    int tallest = 0;
    for (int i = line.first; i < line.end; ++i) {
      const tagTextItem& item = *m_vecItems[i];
      const int iw = ItemWidth(item) + m_nCharSpace;
      // Only what can reach into the view is drawn: a line longer than the
      // box (a one-line text of 100,000 characters) gives a run of the
      // letters about the view, those a letter's size or two beyond its
      // sides with them, and none of the rest.
      const int reach = 2 * std::max(item.height, m_attDefault.size);
      if (x > m_ptView.x + w + reach) break;
      if (item.isWindow || x + iw + reach < m_ptView.x) {
        run = nullptr;
        x += iw;
        continue;
      }
      const bool joins = run && run->link == item.link && (item.link || run->att == item.att);
      if (!joins) {
        m_vecVisible.emplace_back();
        run = &m_vecVisible.back();
        run->att = item.att;
        run->link = item.link;
        run->rect = {x, lineBottom, x, lineBottom};
        tallest = 0;
      }
      run->text += item.text;
      ++run->count;
      tallest = std::max(tallest, item.height);
      run->rect.right = x + iw;
      run->rect.top = lineBottom - tallest;
      if (i >= selFirst && i < selEnd) {
        K5_RECT& s = run->selRect;
        if (s.right <= s.left) s = {x, line.top, x, lineBottom};
        s.right = x + iw;
      }
      x += iw;
    }
  }
}

int CCtrlEdit::TextBoxWidth() const { return GetWidth() - 2 * TextInset().x; }

int CCtrlEdit::LastLetterOutlineOut(int first, int end) const {
  const K5_RECT reach = StyleReach();
  const int margin = TextInset().x;
  if (reach.left <= margin && reach.right <= margin) return 0;
  const UITypes::FONT_SET_INFO* fs = GetFontSetInfo();
  IUIRenderer& r = GetUIRenderer();
  int x = 0;
  for (int i = first; i < end; ++i) x += ItemWidth(*m_vecItems[i]) + m_nCharSpace;
  // A blank or a line break after the last letter draws nothing.
  for (int i = end - 1; i >= first; --i) {
    const tagTextItem& item = *m_vecItems[i];
    x -= ItemWidth(item) + m_nCharSpace;
    if (item.isWindow) return 0;
    if (IsBlank(i) || IsLineBreak(i)) continue;
    const char* face = item.att && !item.att->fontName.empty() ? item.att->fontName.c_str() : fs->szGUIFont;
    const int size = item.att ? item.att->size : m_attDefault.size;
    // The letter is drawn within its run of like items (RebuildVisible),
    // blanks after it included, and a run's letters can reach a pixel or two
    // past the sum of its items' widths: the run is measured as it is drawn.
    const auto joins = [&item](const tagTextItem& other) {
      return !other.isWindow && other.link == item.link && (item.link || other.att == item.att);
    };
    int start = i;
    int runX = x;
    while (start > first && joins(*m_vecItems[start - 1])) {
      --start;
      runX -= ItemWidth(*m_vecItems[start]) + m_nCharSpace;
    }
    std::string run;
    for (int k = start; k < end && (k <= i || joins(*m_vecItems[k])); ++k) run += m_vecItems[k]->text;
    const K5_RECT ink = r.CalcuTextInk(run.c_str(), face, size, fs->bAlpha);
    if (ink.right <= ink.left) return 0;
    // Any line whose first letter sticks out on the left moves the text in
    // by as much (ReadOnlyNudge), this line with it.
    const bool out = margin + runX + ink.right + reach.right + std::max(0, reach.left - margin) > GetWidth();
    return out ? x + ItemWidth(item) : 0;
  }
  return 0;
}

K5_RECT CCtrlEdit::StyleReach() const {
  if (!m_bUseFontSet) return {0, 0, 0, 0};
  const UITypes::FONT_SET_INFO* fs = GetFontSetInfo();
  return TextStyleReach(fs->nTextStyle, fs->dwSecondColor, {fs->nShadowX, fs->nShadowY});
}

int CCtrlEdit::TextBoxHeight() const { return m_bMultiLine ? GetHeight() - 2 * TextInset().y : GetHeight(); }

K5_POS CCtrlEdit::TextInset() const {
  if (m_bReadOnly && !GetBgAni()) return {0, 0};
  const int height = GetHeight();
  // At least the rim of the interface's frames (4 pixels) and one more for
  // a first letter's hook that hangs left of where its line starts.
  const int margin = std::max(5, std::min(8, height / 5));
  // Read-only lines laid out for their box keep its height: a rim above or
  // below a line leaves its letters readable, one beside it does not.
  if (m_bMultiLine) return {margin, m_bReadOnly ? 0 : margin};
  const int line = m_vecLine.empty() ? m_attDefault.size : m_vecLine.front().height;
  return {margin, std::max(0, (height - line) / 2)};
}

K5_POS CCtrlEdit::ReadOnlyNudge(const K5_POS& inset, const K5_POS& view) const {
  if (!m_bReadOnly || !m_bUseFontSet) return {0, 0};
  const UITypes::FONT_SET_INFO* fs = GetFontSetInfo();
  const K5_RECT reach = StyleReach();
  if (!reach.left && !reach.top && !reach.right && !reach.bottom) return {0, 0};
  // The letters of the runs shown, in content coordinates: measured once
  // each time the runs are made, not on every frame.
  if (!m_bVisibleInkMade) {
    IUIRenderer& r = GetUIRenderer();
    m_rcVisibleInk = {0, 0, 0, 0};
    for (const tagVisibleItem& run : m_vecVisible) {
      const char* face = run.att && !run.att->fontName.empty() ? run.att->fontName.c_str() : fs->szGUIFont;
      const int size = run.att ? run.att->size : m_attDefault.size;
      const K5_RECT ink = r.CalcuTextInk(run.text.c_str(), face, size, fs->bAlpha);
      const int x = run.rect.left;
      const int y = run.rect.top;
      m_rcVisibleInk = JoinInk(m_rcVisibleInk, {ink.left + x, ink.top + y, ink.right + x, ink.bottom + y});
    }
    m_bVisibleInkMade = true;
  }
  K5_RECT block = m_rcVisibleInk;
  if (block.right > block.left && block.bottom > block.top) {
    const int dx = inset.x - view.x;
    const int dy = inset.y - view.y;
    block = {block.left + dx, block.top + dy, block.right + dx, block.bottom + dy};
  }
  K5_POS move = KeepStyleInside(block, 0, 0, GetWidth(), GetHeight(), reach);
  // Text scrolled, or longer than the box, shows its lines where the
  // scrolling puts them. One line never scrolls up or down: it keeps its
  // outline inside the box wherever the box has room for it, even where
  // the line with the space below it is taller.
  if (view.x != 0) move.x = 0;
  if (view.y != 0 || (m_bMultiLine && m_nContentHeight > TextBoxHeight())) move.y = 0;
  return move;
}

void CCtrlEdit::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT&,
                                  const K5_POS& view) {
  const K5_POS inset = TextInset();
  K5_RECT band = {m_rcVisBand.left - view.x + inset.x, m_rcVisBand.top - view.y + inset.y,
                  m_rcVisBand.right - view.x + inset.x, m_rcVisBand.bottom - view.y + inset.y};
  // The margins stay clear of text scrolled sideways. A line not scrolled
  // may reach into the left margin: a first letter can hang left of where
  // its line starts (the hook of a "J"). The outline beside a line's last
  // letter lies in the right margin's inner pixels, clear of the rim.
  if (inset.x > 0) {
    band.left = view.x > 0 ? std::max(band.left, inset.x) : 0;
    band.right = std::min(band.right, GetWidth() - inset.x) + std::min(StyleReach().right, inset.x);
  }
  // The outline above a line's capitals and below its descenders lies a
  // pixel past the lines' band: the band reaches it, within the box and the
  // margins' inner pixel of a field that wraps.
  const K5_RECT reach = StyleReach();
  band.top = std::max(0, band.top - reach.top);
  band.bottom = std::min(GetHeight(), band.bottom + reach.bottom);
  if (m_bMultiLine && inset.y > 0) {
    band.top = std::max(band.top, inset.y - std::min(reach.top, inset.y));
    band.bottom = std::min(band.bottom, GetHeight() - inset.y + std::min(reach.bottom, inset.y));
  }
  K5_RECT cut;
  if (!RectIntersect(band, clip, cut)) return;
  IUIRenderer& r = GetUIRenderer();
  r.BeginClip({cut.left + screenOrigin.x, cut.top + screenOrigin.y, cut.right + screenOrigin.x,
               cut.bottom + screenOrigin.y});
  const UITypes::FONT_SET_INFO* fs = GetFontSetInfo();
  const K5_POS nudge = ReadOnlyNudge(inset, view);
  const int ox = screenOrigin.x - view.x + inset.x + nudge.x;
  const int oy = screenOrigin.y - view.y + inset.y + nudge.y;
  for (const tagVisibleItem& run : m_vecVisible) {
    const K5_RECT& s = run.selRect;
    if (s.right > s.left && s.bottom > s.top) {
      r.ShowBlock(s.left + ox - 2, s.top + oy - 2, s.right + ox + 2, s.bottom + oy + 2, m_dwSelBgColor);
    }
    const std::string text = m_bPassword ? PasswordStars().substr(0, static_cast<size_t>(std::min(run.count, kMaxStars)))
                                         : run.text;
    unsigned colour = run.att ? run.att->colour : m_attDefault.colour;
    if (run.link) colour = run.link->clicked ? run.link->clickedColour : run.link->colour;
    const int x = run.rect.left + ox;
    const int y = run.rect.top + oy;
    if (m_bUseFontSet) {
      const char* face = run.att && !run.att->fontName.empty() ? run.att->fontName.c_str() : fs->szGUIFont;
      const int size = run.att ? run.att->size : m_attDefault.size;
      r.ShowStringEx(x, y, colour, text.c_str(), face, size, fs->bAlpha, fs->nTextStyle, fs->dwSecondColor,
                     {fs->nShadowX, fs->nShadowY});
    } else {
      r.ShowStringEx(x, y, colour, text.c_str(), nullptr, 0, false, 0, 0xFF000000, {0, 0});
    }
    if (run.link) {
      const int underline = run.rect.bottom + oy + 3;
      r.ShowLine(x, underline, run.rect.right + ox, underline, colour | 0xFF000000);
    }
  }
  if (!m_bReadOnly && m_bFocus) {
    const uint32_t now = TimeGetTime();
    if (now - m_dwCaretTime > kCaretBlinkMs) {
      m_bCaretOn = !m_bCaretOn;
      m_dwCaretTime = now;
    }
    if (m_bCaretOn) {
      const int x = m_ptCaret.x + ox;
      const int y = m_ptCaret.y + oy;
      r.ShowBlock(x, y, x + 2, y + m_nCaretHeight, kCaretColour);
    }
  }
  r.EndClip();
}

void CCtrlEdit::DoCreated() {
  const UITypes::FONT_SET_INFO* fs = GetFontSetInfo();
  m_attDefault.fontName = fs->szGUIFont;
  m_attDefault.size = fs->nFontSize;
  m_attDefault.colour = kCaptionColor;
  m_nCaretHeight = m_attDefault.size;
  ResetViewSize();
}

void CCtrlEdit::DoSized(const K5_RECT&) { ResetViewSize(); }

// ---------------------------------------------------------------------------
// Touch

int CCtrlEdit::GetCharIndexWithPoint(const K5_POS& p, K5_RECT& box, bool& pastLine) {
  box = {0, 0, 0, 0};
  pastLine = false;
  const int lines = GetLineCount();
  if (lines == 0) return -1;
  int l = lines - 1;
  for (int i = 0; i < lines; ++i) {
    if (m_vecLine[i].top + m_vecLine[i].height + m_nLineSpace >= p.y) {
      l = i;
      break;
    }
  }
  const tagLineAtt& line = m_vecLine[l];
  int x = 0;
  for (int i = line.first; i < line.end; ++i) {
    const int w = ItemWidth(*m_vecItems[i]) + m_nCharSpace;
    if (x + w >= p.x) {
      box = {x, line.top, x + w, line.top + line.height};
      return i - 1;
    }
    x += w;
  }
  pastLine = true;
  int last = line.end - 1;
  if (IsLineBreak(last) && last > line.first) --last;
  const int left = ItemLeft(line, last);
  box = {left, line.top, left + ItemWidth(*m_vecItems[last]) + m_nCharSpace, line.top + line.height};
  return IsLineBreak(last) ? last - 1 : last;
}

int CCtrlEdit::GetCharIndexWithCntPoint(const K5_POS& pt) {
  const K5_POS inset = TextInset();
  const K5_POS p = {pt.x + m_ptView.x - inset.x, pt.y + m_ptView.y - inset.y};
  K5_RECT box;
  bool pastLine = false;
  const int result = GetCharIndexWithPoint(p, box, pastLine);
  // Right of a line's text the caret stays on that line, after its last
  // character (before a closing line break).
  if (pastLine) return result;
  return box.left < p.x ? result + 1 : result;
}

void CCtrlEdit::MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  const std::weak_ptr<char> life = LifeToken();
  const K5_POS local = PointToCtrl(this, pt);
  const int index = GetCharIndexWithCntPoint(local);
  if (!m_bReadOnly) SetSel(index, index);
  if (const char* href = GetHref(index)) {
    if (*href) DispatchRef(enREFEVENT_LINKCLICKED, this, local, href);
    if (life.expired()) return;
  }
  CCtrlView::MouseClickedHandler(wnd, pt, data);
}
