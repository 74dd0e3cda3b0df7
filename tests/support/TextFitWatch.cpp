#include "TextFitWatch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>

#include "core/Action.h"
#include "engine/MyBitmap.h"
#include "platform/Paths.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/CtrlView.h"
#include "ui/FontSetInfo.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TString.h"
#include "ui/WndObject.h"

namespace testsupport {

namespace {

bool Holds(const K5_RECT& outer, const K5_RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Overlap(const K5_RECT& a, const K5_RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

K5_RECT Cross(const K5_RECT& a, const K5_RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool Within(const CWndObject* inner, const CWndObject* outer) {
  for (const CWndObject* w = inner; w; w = w->GetParent()) {
    if (w == outer) return true;
  }
  return false;
}

// True when later is painted after earlier: its branch comes later among
// the children of the window both lie in.
bool PaintedAfter(const CWndObject* later, const CWndObject* earlier) {
  std::vector<const CWndObject*> a, b;
  for (const CWndObject* w = later; w; w = w->GetParent()) a.insert(a.begin(), w);
  for (const CWndObject* w = earlier; w; w = w->GetParent()) b.insert(b.begin(), w);
  size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  if (n == 0 || n == a.size() || n == b.size()) return false;
  const auto& children = a[n - 1]->GetChildren();
  const auto at = [&children](const CWndObject* w) { return std::find(children.begin(), children.end(), w); };
  return at(a[n]) > at(b[n]);
}

// The window right below the root that wnd lies in.
CWndObject* TopOf(CWndObject* wnd) {
  CWndObject* top = wnd;
  for (CWndObject* w = wnd; w && !CWndObject::IsRoot(w); w = w->GetParent()) top = w;
  return top;
}

// The controls a text must keep clear of: what the player touches, and
// pictures (a mark or an icon drawn over the end of a line).
bool Touchable(const CWndObject* wnd) {
  switch (wnd->GetType()) {
    case enWNDTYPE_BUTTON:
    case enWNDTYPE_CHECKBOX:
    case enWNDTYPE_EDIT:
    case enWNDTYPE_SLIDER:
    case enWNDTYPE_COMBOBOX:
    case enWNDTYPE_IMAGE:
    case enWNDTYPE_PROGRESS:
      return true;
    default:
      return false;
  }
}

K5_RECT ScreenBox(CWndObject* wnd) {
  K5_POS at = {0, 0};
  ToScreen(wnd, at);
  return {at.x, at.y, at.x + wnd->GetWidth(), at.y + wnd->GetHeight()};
}

// What a text's style draws around its letters, in its second colour: the
// outline a pixel all round, the shadow or the extrusion towards its offset.
// A transparent second colour draws nothing.
K5_RECT Styled(const K5_RECT& ink, int style, uint32_t argb2, K5_POS offset) {
  const K5_RECT reach = TextStyleReach(style, argb2, offset);
  return {ink.left - reach.left, ink.top - reach.top, ink.right + reach.right, ink.bottom + reach.bottom};
}

// The border widths of each frame picture of the interface's pictures, from
// the ";nine=LEFT,TOP,RIGHT,BOTTOM" line of its section: the rim drawn
// round its face.
const std::map<std::string, K5_RECT>& PictureRims() {
  static const std::map<std::string, K5_RECT> rims = [] {
    std::map<std::string, K5_RECT> found;
    std::ifstream in(platform::BundleDir() + "/ani/ui.ani");
    const std::regex section(R"(^\[(.+)\]\s*$)");
    const std::regex nine(R"(^;nine=(\d+),(\d+),(\d+),(\d+)\s*$)");
    std::string line, name;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_match(line, m, section)) {
        name = m[1];
      } else if (std::regex_match(line, m, nine) && !name.empty()) {
        found[name] = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
      }
    }
    return found;
  }();
  return rims;
}

// How far in from each side of wnd the rim of the frame its own background
// draws reaches, but its innermost pixel, where the face begins: a
// nine-split picture's border, or the rim of a frame picture stretched to
// the window (a copy drawn at the window's size, "button@174x56", keeps the
// rim of "button"). Zero where the background draws no frame. A caption
// with a letter on the rim beside, above or below it reads as cut, as a
// cell's does.
K5_RECT OwnRim(CWndObject* wnd) {
  const char* name = wnd->GetBgAni();
  if (!name) return {0, 0, 0, 0};
  if (wnd->m_nBgMode == enBGMODE_NINESPLIT) {
    const int b = std::max(0, wnd->m_nBgBorder - 1);
    return {b, b, b, b};
  }
  if (wnd->m_nBgMode != enBGMODE_STRETCH && wnd->m_nBgMode != enBGMODE_NINESQUARE) return {0, 0, 0, 0};
  std::string picture = name;
  const size_t at = picture.find('@');
  const auto& rims = PictureRims();
  const auto it = rims.find(picture.substr(0, at));
  if (it == rims.end()) return {0, 0, 0, 0};
  K5_RECT rim = it->second;
  // A picture stretched whole scales its rim with it; a copy drawn at the
  // window's size and the nine-square keep theirs.
  if (wnd->m_nBgMode == enBGMODE_STRETCH && at == std::string::npos) {
    IUIImage* image = GetUIRenderer().GetUIImage(name);
    const K5_SIZE size = image ? image->GetSize(wnd->m_nBgFrame) : K5_SIZE{0, 0};
    if (size.width > 0 && size.height > 0) {
      rim = {rim.left * wnd->GetWidth() / size.width, rim.top * wnd->GetHeight() / size.height,
             rim.right * wnd->GetWidth() / size.width, rim.bottom * wnd->GetHeight() / size.height};
    }
  }
  const auto less = [](int v) { return std::max(0, v - 1); };
  return {less(rim.left), less(rim.top), less(rim.right), less(rim.bottom)};
}

// True where a frame picture is a copy made at its window's size
// ("hero_titlebar@225x39", a panel's strip): it draws its rim at the rim's
// own width, a line that the outline round a letter on it reads as cutting
// the letter.
bool RimDrawnAsLine(CWndObject* wnd) {
  const char* name = wnd->GetBgAni();
  return name && wnd->m_nBgMode == enBGMODE_STRETCH && std::strchr(name, '@') != nullptr;
}

// The part of a picture's visible box inside the rim of the frame its
// background draws at its own size: a nine-split picture's border but its
// innermost pixel, where the ground begins (a table cell's), or the rim of a
// copy of a frame picture made at the window's size (a panel's strip,
// "hero_titlebar@225x39"). A letter's stroke on the rim beside it reads as
// part of the rim ("10" as "1("), and one on the rim above or below it is
// cut by the rim's line (the top of an "L", the tail of a "y"). A picture
// stretched whole (a row's glow) draws no rim of a width to keep off.
K5_RECT InsideFrame(CWndObject* wnd, const K5_RECT& shown) {
  const bool kept = wnd->GetBgAni() && (wnd->m_nBgMode == enBGMODE_NINESPLIT || RimDrawnAsLine(wnd));
  const K5_RECT rim = kept ? OwnRim(wnd) : K5_RECT{0, 0, 0, 0};
  if (rim.left == 0 && rim.top == 0 && rim.right == 0 && rim.bottom == 0) return shown;
  const K5_RECT whole = ScreenBox(wnd);
  return Cross({whole.left + rim.left, whole.top + rim.top, whole.right - rim.right, whole.bottom - rim.bottom},
               shown);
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

// The whole caption of a one-line label, button, check box or picture that
// drew only the part of it that its box can show (a text the box cuts is
// named as the player would know it); the text drawn itself otherwise.
std::string WholeCaption(CWndObject* wnd, const char* text) {
  std::string caption;
  if (const auto* label = dynamic_cast<const CCtrlStatic*>(wnd); label && !label->m_bMultiLine) {
    caption = label->GetWindowText();
  } else if (const auto* button = dynamic_cast<const CCtrlButton*>(wnd)) {
    caption = button->GetWindowText();
  } else if (const auto* check = dynamic_cast<const CCtrlCheckBox*>(wnd); check && !check->m_bMultiLine) {
    caption = check->GetWindowText();
  } else if (const auto* picture = dynamic_cast<const CCtrlImageEx*>(wnd)) {
    caption = picture->m_pCaption;
  }
  return !caption.empty() && caption.find(text) != std::string::npos ? caption : text;
}

// True when wnd scrolls what it shows and the part of the text it cuts lies
// in the content it scrolls over: a list's row half in view at its bottom,
// the older chat lines above the newest, a strip of news moving through
// (sideways: a window once seen scrolled sideways), the end of what is typed
// into a field. A dialog's own frame scrolls nothing unless it has been
// scrolled; a text too wide for a frame that never scrolls sideways stays
// cut, as does the choice in the field of a combo box the player only picks
// from: the field shows the choice's end and nothing scrolls it back. A view
// that scrolls up and down by less than the text's height was meant to show
// all it holds (a table a few pixels too short): scrolling brings no other
// row into view, and the row at its edge stays cut. Nor does an edit the
// player only reads scroll for holding more than its box: what it shows from
// its start (a description, a tip) is laid out for the box, so a line the
// box cuts there is cut text; only one seen scrolled down (downward: the chat
// lines following the newest, and then dragged back) scrolls, and it too
// shows whole lines but while a finger drags it.
bool ScrolledAway(CWndObject* wnd, const K5_RECT& ink, const K5_RECT& frame, bool sideways, bool downward) {
  if (!dynamic_cast<CCtrlView*>(wnd)) return false;
  K5_RECT content;
  wnd->GetViewRect(content);
  const K5_POS view = wnd->GetViewPos();
  const bool dialog = dynamic_cast<CMyDialog*>(wnd) != nullptr;
  const auto* edit = dynamic_cast<CCtrlEdit*>(wnd);
  const bool shown = edit && edit->m_bReadOnly;
  const bool acrossOk = ink.left >= frame.left && ink.right <= frame.right;
  const bool downOk = ink.top >= frame.top && ink.bottom <= frame.bottom;
  const int beyond = dialog || (shown && !downward) ? 0 : content.bottom - content.top - wnd->GetHeight();
  const int range = std::max(beyond, std::abs(view.y));
  const bool scrollsDown = range > 0 && range >= ink.bottom - ink.top;
  const auto* combo = edit ? dynamic_cast<const CCtrlComboBox*>(wnd->GetParent()) : nullptr;
  const bool pickOnly = combo && combo->m_bComboReadOnly;
  const bool scrollsAcross = !pickOnly && (sideways || view.x != 0 || (edit && !edit->m_bReadOnly));
  // A wrapped text the player reads shows whole lines where it rests: a
  // line its top or bottom cuts (half a chat line under the tabs above the
  // page) is cut text; only while a finger drags it do lines pass its edges.
  if (shown && edit->IsMultiLine() && !edit->m_bDragging && !downOk) return false;
  if (acrossOk) return scrollsDown;
  return scrollsAcross && (downOk || scrollsDown);
}

}  // namespace

TextFitWatch::TextFitWatch(std::function<int()> frame) : m_frame(std::move(frame)) {}

std::string TextFitWatch::Line(const Finding& f) {
  return "frame " + std::to_string(f.frame) + ", " + f.where + ": \"" + f.text + "\" " + f.how;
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

int TextFitWatch::Space(const char* face, int size) {
  const auto key = std::make_pair(std::string(face ? face : ""), size);
  auto it = m_spaces.find(key);
  if (it == m_spaces.end()) it = m_spaces.emplace(key, m_inner.CalcuTextExtent(" ", face, size).width).first;
  return it->second;
}

K5_SIZE TextFitWatch::ShowStringEx(int x, int y, uint32_t argb, const char* text, const char* face, int size,
                                   bool antialias, int style, uint32_t argb2, K5_POS offset) {
  const K5_SIZE extent = m_inner.ShowStringEx(x, y, argb, text, face, size, antialias, style, argb2, offset);
  CWndObject* window = CWndObject::PaintingNow();
  if (window && text && *text) {
    const K5_RECT ink = Ink(text, face, size, antialias);
    if (ink.right > ink.left && ink.bottom > ink.top) {
      const K5_RECT at = {ink.left + x, ink.top + y, ink.right + x, ink.bottom + y};
      Check(window, text, at, Styled(at, style, argb2, offset), Space(face, size));
    }
  }
  return extent;
}

void TextFitWatch::Check(CWndObject* window, const char* text, const K5_RECT& ink, const K5_RECT& styled,
                         int space) {
  // A window on its way in or out (a slide, a fold) shows its controls cut
  // by its host for a moment: judged where it comes to rest.
  for (CWndObject* w = window; w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    const auto* dlg = dynamic_cast<const CMyDialog*>(w);
    if (dlg && IActionManager::IsRunningFor(dlg)) return;
  }
  for (CWndObject* w = window; w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    if (w->GetViewPos().x != 0) m_sideways.insert(w);
    if (w->GetViewPos().y != 0) m_downward.insert(w);
  }
  CheckNeighbours(window, text, ink, styled, space);
  // The outline or shadow round the letters is part of what the player
  // reads: one cut by the box's side leaves a letter's edge bare, one cut
  // above or below the top of a capital or the foot of a line.
  const K5_RECT& drawn = styled;
  const K5_RECT box = ScreenBox(window);
  const bool clipped = !m_clips.empty() && !Holds(m_clips.back(), drawn);
  if (!Holds(box, drawn)) {
    if (ScrolledAway(window, drawn, box, m_sideways.count(window) != 0, m_downward.count(window) != 0)) return;
    Note(window, text,
         "runs past its box: its letters and their outline cover " + RectText(drawn) + ", the box is " + RectText(box));
    return;
  }
  CheckOwnFrame(window, text, clipped ? Cross(ink, m_clips.back()) : ink, box);
  if (!clipped) return;
  // Whole in its box, cut by the clip: by a window it lies in, by a part its
  // window drew it into, or by the screen's edge alone.
  for (CWndObject* w = window->GetParent(); w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    const K5_RECT outer = ScreenBox(w);
    if (!Holds(outer, drawn)) {
      if (ScrolledAway(w, drawn, outer, m_sideways.count(w) != 0, m_downward.count(w) != 0)) return;
      Note(window, text, "is cut by " + NameOf(w) + ": its letters and their outline cover " + RectText(drawn) +
                             ", that window is " + RectText(outer));
      return;
    }
  }
  const K5_RECT screen = {0, 0, m_inner.GetScreenWidth(), m_inner.GetScreenHeight()};
  if (Holds(screen, drawn) && !ScrolledAway(window, drawn, m_clips.back(), m_sideways.count(window) != 0,
                                               m_downward.count(window) != 0)) {
    Note(window, text, "is cut by its clip: its letters and their outline cover " + RectText(drawn) +
                           ", the clip is " + RectText(m_clips.back()));
  }
}

void TextFitWatch::CheckOwnFrame(CWndObject* window, const char* text, const K5_RECT& seen, const K5_RECT& box) {
  if (seen.right <= seen.left || seen.bottom <= seen.top) return;
  const K5_RECT rim = OwnRim(window);
  const K5_RECT face = {box.left + rim.left, box.top + rim.top, box.right - rim.right, box.bottom - rim.bottom};
  if (Holds(face, seen)) return;
  Note(window, text, "lies on the rim of its own frame: its letters cover " + RectText(seen) +
                         ", the face inside the rim is " + RectText(face));
}

void TextFitWatch::CheckNeighbours(CWndObject* window, const char* text, const K5_RECT& ink,
                                  const K5_RECT& styled, int space) {
  // A table's cell draws only the first words of a caption too wide for it.
  if (const auto* label = dynamic_cast<const CCtrlStatic*>(window);
      label && !label->m_bMultiLine && label->FitsToWidth()) {
    const std::string caption = label->GetWindowText();
    if (caption != text && caption.rfind(text, 0) == 0) {
      Note(window, caption.c_str(), "is shortened to fit its box: it shows \"" + CTString::GB2UTF8(text) + "\"");
    }
  }
  // A new drawing of the screen begins where a window draws a text it drew
  // already, or a top-level window that drew before draws again after
  // another (frames a script's wait holds share one number).
  CWndObject* top = TopOf(window);
  const int frame = m_frame ? m_frame() : 0;
  const bool again = std::any_of(m_drawn.begin(), m_drawn.end(), [&](const Drawn& d) {
    return (d.window == window && d.text == text) || (d.top == top && top != m_lastTop);
  });
  if (frame != m_textsFrame || again) {
    m_textsFrame = frame;
    m_drawn.clear();
    m_touchables.clear();
  }
  m_lastTop = top;
  K5_RECT seen = Cross(ink, {0, 0, m_inner.GetScreenWidth(), m_inner.GetScreenHeight()});
  if (!m_clips.empty()) seen = Cross(seen, m_clips.back());
  if (seen.right <= seen.left || seen.bottom <= seen.top) return;
  // Another text of the window: overlapping, or on the same line with less
  // than a space of the smaller font between them (two words that close
  // read as one: "Points left0"), with what their style draws around their
  // letters (two outlines that touch join the words).
  K5_RECT looks = Cross(styled, {0, 0, m_inner.GetScreenWidth(), m_inner.GetScreenHeight()});
  if (!m_clips.empty()) looks = Cross(looks, m_clips.back());
  for (const Drawn& d : m_drawn) {
    if (d.top != top || d.window == window || Within(d.window, window) || Within(window, d.window)) continue;
    if (looks.top >= d.seen.bottom || d.seen.top >= looks.bottom) continue;
    const int gap = std::max(looks.left - d.seen.right, d.seen.left - looks.right);
    const int least = std::min(space, d.space);
    const std::string other = "\"" + CTString::GB2UTF8(d.text.c_str()) + "\" of " + NameOf(d.window);
    const std::string boxes = RectText(looks) + ", those " + RectText(d.seen);
    if (gap <= 0) {
      Note(window, text, "meets " + other + ": its letters and their outline cover " + boxes);
    } else if (gap < least) {
      Note(window, text, "stands " + std::to_string(gap) + " px from " + other + ", less than a space (" +
                             std::to_string(least) + " px): its letters and their outline cover " + boxes);
    }
  }
  m_drawn.push_back({window, top, looks, text, space});
  // A control of the window drawn over the text, a check box's mark in its
  // letters, or a picture the text runs onto the edge of (a text lying
  // wholly on a row's button is the row's).
  auto it = m_touchables.find(top);
  if (it == m_touchables.end()) {
    std::vector<std::pair<CWndObject*, K5_RECT>> found;
    std::vector<std::pair<CWndObject*, K5_RECT>> todo = {{top, ScreenBox(top)}};
    while (!todo.empty()) {
      const auto [wnd, shown] = todo.back();
      todo.pop_back();
      for (CWndObject* child : wnd->GetChildren()) {
        if (!child->IsVisible()) continue;
        const K5_RECT box = Cross(ScreenBox(child), shown);
        if (box.right <= box.left || box.bottom <= box.top) continue;
        if (Touchable(child)) found.push_back({child, box});
        todo.push_back({child, box});
      }
    }
    it = m_touchables.emplace(top, std::move(found)).first;
  }
  for (const auto& [control, box] : it->second) {
    if (Within(window, control) || Within(control, window) || !Overlap(seen, box)) continue;
    // A control drawn before the text and holding all of it is what the
    // text lies on (a row's button, a panel); one the text only runs onto
    // the edge of crosses its letters.
    const bool under = PaintedAfter(control, window) || control->GetType() == enWNDTYPE_CHECKBOX;
    if (!under && Holds(box, seen)) {
      // The outline round the letters on a rim drawn as a line reads as the
      // line cutting them; a cell's frame keeps the letters alone off its rim.
      const K5_RECT drawn = RimDrawnAsLine(control) ? Cross(looks, box) : seen;
      const K5_RECT inside = InsideFrame(control, box);
      if (Holds(inside, drawn)) continue;
      Note(window, text, "lies on the frame of " + NameOf(control) + ": its letters and their outline cover " +
                             RectText(drawn) + ", the frame's inside is " + RectText(inside));
      continue;
    }
    Note(window, text, "lies under " + NameOf(control) + ": its letters cover " + RectText(seen) +
                           ", that control is " + RectText(box));
  }
}

void TextFitWatch::Note(CWndObject* window, const char* text, const std::string& how) {
  const std::string where = NameOf(window);
  const std::string utf8 = CTString::GB2UTF8(WholeCaption(window, text).c_str());
  if (!m_seen.insert(where + "\n" + utf8).second) return;
  m_findings.push_back({m_frame ? m_frame() : 0, where, utf8, how});
}

}  // namespace testsupport
