#include "TextFitWatch.h"

#include <fstream>

#include "core/Action.h"
#include "engine/MyBitmap.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlView.h"
#include "ui/MyDialog.h"
#include "ui/TString.h"
#include "ui/WndObject.h"

namespace testsupport {

namespace {

bool Holds(const K5_RECT& outer, const K5_RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

K5_RECT ScreenBox(CWndObject* wnd) {
  K5_POS at = {0, 0};
  ToScreen(wnd, at);
  return {at.x, at.y, at.x + wnd->GetWidth(), at.y + wnd->GetHeight()};
}

std::string RectText(const K5_RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// "dialog D control C.C2": the nearest dialog and the ids of the windows
// from below it down to wnd; "dialog D" for the dialog itself.
std::string NameOf(CWndObject* wnd) {
  std::string path;
  for (CWndObject* w = wnd; w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    if (auto* dlg = dynamic_cast<CMyDialog*>(w)) {
      std::string name = "dialog " + std::to_string(dlg->GetTemplateID());
      return path.empty() ? name : name + " control " + path;
    }
    path = path.empty() ? std::to_string(w->GetTemplateID()) : std::to_string(w->GetTemplateID()) + "." + path;
  }
  return "a window of no dialog";
}

// True when wnd scrolls what it shows and the part of the text it cuts lies
// in the content it scrolls over: a list's row half in view at its bottom,
// the older chat lines above the newest, a strip of news moving through
// (sideways: a window once seen scrolled sideways), the end of what is typed
// into a field. A dialog's own frame scrolls nothing unless it has been
// scrolled; a text too wide for a frame that never scrolls sideways stays
// cut.
bool ScrolledAway(CWndObject* wnd, const K5_RECT& ink, const K5_RECT& frame, bool sideways) {
  if (!dynamic_cast<CCtrlView*>(wnd)) return false;
  K5_RECT content;
  wnd->GetViewRect(content);
  const K5_POS view = wnd->GetViewPos();
  const bool dialog = dynamic_cast<CMyDialog*>(wnd) != nullptr;
  const auto* edit = dynamic_cast<CCtrlEdit*>(wnd);
  const bool acrossOk = ink.left >= frame.left && ink.right <= frame.right;
  const bool downOk = ink.top >= frame.top && ink.bottom <= frame.bottom;
  const bool scrollsDown = view.y != 0 || (!dialog && content.bottom - content.top > wnd->GetHeight());
  const bool scrollsAcross = sideways || view.x != 0 || (edit && !edit->m_bReadOnly);
  if (acrossOk) return scrollsDown;
  return scrollsAcross && (downOk || scrollsDown);
}

}  // namespace

TextFitWatch::TextFitWatch(std::function<int()> frame) : m_inner(GetUIRenderer()), m_frame(std::move(frame)) {
  SetUIRenderer(this);
}

TextFitWatch::~TextFitWatch() { SetUIRenderer(&m_inner); }

std::string TextFitWatch::Line(const Finding& f) {
  return "frame " + std::to_string(f.frame) + ", " + f.where + ": \"" + f.text + "\" " + f.how;
}

std::string TextFitWatch::Key(const std::string& area, const std::string& screen, const Finding& f) {
  std::string text;
  for (size_t i = 0; i < f.text.size(); ++i) {
    const bool digit = f.text[i] >= '0' && f.text[i] <= '9';
    if (!digit) {
      text += f.text[i];
    } else if (i == 0 || f.text[i - 1] < '0' || f.text[i - 1] > '9') {
      text += '#';
    }
  }
  return area + " " + screen + " | " + f.where + " | " + text;
}

std::set<std::string> TextFitWatch::ReadKeys(const std::string& path) {
  std::set<std::string> keys;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') keys.insert(line);
  }
  return keys;
}

void TextFitWatch::BeginClip(const K5_RECT& screenRect) {
  m_clips.push_back(screenRect);
  m_inner.BeginClip(screenRect);
}

void TextFitWatch::EndClip() {
  if (!m_clips.empty()) m_clips.pop_back();
  m_inner.EndClip();
}

K5_RECT TextFitWatch::Ink(const char* text, const char* face, int size, bool antialias) {
  const auto key = std::make_tuple(std::string(text), std::string(face ? face : ""), size, antialias);
  auto it = m_inks.find(key);
  if (it == m_inks.end()) it = m_inks.emplace(key, CMyBitmap::CalcuTextInk(text, face, size, antialias)).first;
  return it->second;
}

K5_SIZE TextFitWatch::ShowStringEx(int x, int y, uint32_t argb, const char* text, const char* face, int size,
                                   bool antialias, int style, uint32_t argb2, K5_POS offset) {
  const K5_SIZE extent = m_inner.ShowStringEx(x, y, argb, text, face, size, antialias, style, argb2, offset);
  CWndObject* window = CWndObject::PaintingNow();
  if (window && text && *text) {
    const K5_RECT ink = Ink(text, face, size, antialias);
    if (ink.right > ink.left && ink.bottom > ink.top) {
      Check(window, text, {ink.left + x, ink.top + y, ink.right + x, ink.bottom + y});
    }
  }
  return extent;
}

void TextFitWatch::Check(CWndObject* window, const char* text, const K5_RECT& ink) {
  // A window on its way in or out (a slide, a fold) shows its controls cut
  // by its host for a moment: judged where it comes to rest.
  for (CWndObject* w = window; w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    const auto* dlg = dynamic_cast<const CMyDialog*>(w);
    if (dlg && IActionManager::IsRunningFor(dlg)) return;
  }
  for (CWndObject* w = window; w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    if (w->GetViewPos().x != 0) m_sideways.insert(w);
  }
  const K5_RECT box = ScreenBox(window);
  const bool clipped = !m_clips.empty() && !Holds(m_clips.back(), ink);
  if (!Holds(box, ink)) {
    if (ScrolledAway(window, ink, box, m_sideways.count(window) != 0)) return;
    Note(window, text, "runs past its box: its letters cover " + RectText(ink) + ", the box is " + RectText(box));
    return;
  }
  if (!clipped) return;
  // Whole in its box, cut by the clip: by a window it lies in, by a part its
  // window drew it into, or by the screen's edge alone.
  for (CWndObject* w = window->GetParent(); w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    const K5_RECT outer = ScreenBox(w);
    if (!Holds(outer, ink)) {
      if (ScrolledAway(w, ink, outer, m_sideways.count(w) != 0)) return;
      Note(window, text, "is cut by " + NameOf(w) + ": its letters cover " + RectText(ink) + ", that window is " +
                             RectText(outer));
      return;
    }
  }
  const K5_RECT screen = {0, 0, m_inner.GetScreenWidth(), m_inner.GetScreenHeight()};
  if (Holds(screen, ink) && !ScrolledAway(window, ink, m_clips.back(), m_sideways.count(window) != 0)) {
    Note(window, text, "is cut by its clip: its letters cover " + RectText(ink) + ", the clip is " +
                           RectText(m_clips.back()));
  }
}

void TextFitWatch::Note(CWndObject* window, const char* text, const std::string& how) {
  const std::string where = NameOf(window);
  const std::string utf8 = CTString::GB2UTF8(text);
  if (!m_seen.insert(where + "\n" + utf8).second) return;
  m_findings.push_back({m_frame ? m_frame() : 0, where, utf8, how});
}

}  // namespace testsupport
