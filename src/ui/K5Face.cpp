// The toolkit's drawing helpers: UI images in their four modes, image
// objects, single and multi-line text, outlines, the click sound and the
// screen size. Every image and text is clipped to the window's visible part.
#include <algorithm>
#include <string>
#include <vector>

#include "core/ImageObj.h"
#include "core/SoundController.h"
#include "ui/FontSetInfo.h"
#include "ui/TextLayout.h"
#include "ui/TextSplit.h"
#include "ui/UIRenderer.h"
#include "ui/UIServices.h"
#include "ui/WndObject.h"

namespace {

const char* const kClickSound = "sound/click.wav";

int Width(const K5_RECT& r) { return r.right - r.left; }
int Height(const K5_RECT& r) { return r.bottom - r.top; }

K5_RECT WholeWindow(const K5_RECT& rect) { return {0, 0, Width(rect), Height(rect)}; }

// Sets the clip for a target rectangle in the window; false when nothing of
// it is visible.
bool BeginCut(const K5_RECT& target, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
              const K5_POS& org) {
  K5_RECT cut;
  if (!CWndObject::GetCutRect(target, clip, rect, org, cut)) return false;
  GetUIRenderer().BeginClip({cut.left + pos.x, cut.top + pos.y, cut.right + pos.x, cut.bottom + pos.y});
  return true;
}

IUIImage* FindImage(const char* name) {
  if (!name || !*name) return nullptr;
  return GetUIRenderer().GetUIImage(name);
}

// The alignment offset of a span inside an extent; the middle rounds up,
// and the vertical middle sits two pixels higher.
int AlignOffset(int align, int extent, int span, bool vertical) {
  const int d = extent - span;
  if (align == 1) {
    const int half = static_cast<int>(d * 0.5) + (d % 2 != 0 ? 1 : 0);
    return vertical ? half - 2 : half;
  }
  if (align == 2) return d;
  return 0;
}

struct TextFont {
  const char* face = nullptr;
  int size = 0;
  bool alpha = false;
  int style = 0;
  uint32_t argb2 = 0xFF000000;
  K5_POS offset = {0, 0};
};

TextFont ChooseFont(bool useFontSet, int size) {
  TextFont f;
  if (!useFontSet) return f;
  const UITypes::FONT_SET_INFO* fs = GetFontSetInfo();
  f.face = fs->szGUIFont;
  f.size = size;
  f.alpha = fs->bAlpha;
  f.style = fs->nTextStyle;
  f.argb2 = fs->dwSecondColor;
  f.offset = {fs->nShadowX, fs->nShadowY};
  return f;
}

K5_RECT Reach(const TextFont& f) { return TextStyleReach(f.style, f.argb2, f.offset); }

bool Reaches(const K5_RECT& reach) { return reach.left || reach.top || reach.right || reach.bottom; }

void ShowText(int x, int y, unsigned colour, const char* text, const TextFont& f) {
  GetUIRenderer().ShowStringEx(x, y, colour, text, f.face, f.size, f.alpha, f.style, f.argb2, f.offset);
}

}  // namespace

void CWndObject::DrawImgFix(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                            const K5_RECT& rect, const K5_POS& org) {
  DrawImgFixEx(name, frame, pos, clip, rect, org, WholeWindow(rect));
}

void CWndObject::DrawImgFixEx(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                              const K5_RECT& rect, const K5_POS& org, const K5_RECT& dst) {
  IUIImage* image = FindImage(name);
  if (!image) return;
  const K5_SIZE size = image->GetSize(frame);
  const K5_RECT target = {dst.left, dst.top, dst.left + size.width, dst.top + size.height};
  if (!BeginCut(target, pos, clip, rect, org)) return;
  image->Show(frame, dst.left + pos.x, dst.top + pos.y);
  GetUIRenderer().EndClip();
}

void CWndObject::DrawImgStretch(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                                const K5_RECT& rect, const K5_POS& org) {
  DrawImgStretchEx(name, frame, pos, clip, rect, org, WholeWindow(rect));
}

void CWndObject::DrawImgStretchEx(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                                  const K5_RECT& rect, const K5_POS& org, const K5_RECT& dst) {
  IUIImage* image = FindImage(name);
  if (!image) return;
  if (!BeginCut(dst, pos, clip, rect, org)) return;
  const K5_SIZE size = image->GetSize(frame);
  image->ShowEx(frame, dst.left + pos.x, dst.top + pos.y, {0, 0, size.width, size.height}, Width(dst), Height(dst));
  GetUIRenderer().EndClip();
}

void CWndObject::DrawImgPlat(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                             const K5_RECT& rect, const K5_POS& org) {
  DrawImgPlatEx(name, frame, pos, clip, rect, org, WholeWindow(rect));
}

void CWndObject::DrawImgPlatEx(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                               const K5_RECT& rect, const K5_POS& org, const K5_RECT& dst) {
  IUIImage* image = FindImage(name);
  if (!image) return;
  const K5_SIZE size = image->GetSize(frame);
  DrawImgPlatEx2(image, frame, {0, 0, size.width, size.height}, pos, org, dst, clip, rect);
}

void CWndObject::DrawImgPlatEx2(IUIImage* image, int frame, const K5_RECT& src, const K5_POS& pos,
                                const K5_POS& org, const K5_RECT& dst, const K5_RECT& clip, const K5_RECT& rect) {
  if (!image) return;
  const int tw = Width(src);
  const int th = Height(src);
  if (tw <= 0 || th <= 0) return;
  if (!BeginCut(dst, pos, clip, rect, org)) return;
  // A part whose texels repeat along its rows (down its columns) shows the
  // same drawn once across (down) the whole of dst: a dialog's edges and
  // middle of one colour take a draw each instead of hundreds of tiles.
  const int w = image->RepeatsAlong(frame, src, true) ? Width(dst) : tw;
  const int h = image->RepeatsAlong(frame, src, false) ? Height(dst) : th;
  const int columns = Width(dst) / w + (Width(dst) % w ? 1 : 0);
  const int rows = Height(dst) / h + (Height(dst) % h ? 1 : 0);
  const int x0 = dst.left + pos.x;
  const int y0 = dst.top + pos.y;
  // The last row and column are cut by the clip, never scaled.
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      image->ShowEx(frame, x0 + column * w, y0 + row * h, src, w, h);
    }
  }
  GetUIRenderer().EndClip();
}

void CWndObject::DrawImgNineSplitSquare(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                                        const K5_RECT& rect, const K5_POS& org, int border) {
  DrawImgNineSplitSquareEx(name, frame, pos, clip, rect, org, WholeWindow(rect), border);
}

void CWndObject::DrawImgNineSplitSquareEx(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                                          const K5_RECT& rect, const K5_POS& org, const K5_RECT& dst, int border) {
  IUIImage* image = FindImage(name);
  if (!image) return;
  const K5_SIZE size = image->GetSize(frame);
  const int iw = size.width, ih = size.height, b = border;
  const int l = dst.left, t = dst.top, r = dst.right, bm = dst.bottom;

  // Edges and centre are tiled, each under its own part of the clip.
  struct Part {
    K5_RECT src;
    K5_RECT dst;
  };
  const Part tiled[] = {
      {{b, 0, iw - b, b}, {l + b, t, r - b, t + b}},
      {{0, b, b, ih - b}, {l, t + b, l + b, bm - b}},
      {{b, b, iw - b, ih - b}, {l + b, t + b, r - b, bm - b}},
      {{iw - b, b, iw, ih - b}, {r - b, t + b, r, bm - b}},
      {{b, ih - b, iw - b, ih}, {l + b, bm - b, r - b, bm}},
  };
  for (const Part& part : tiled) DrawImgPlatEx2(image, frame, part.src, pos, org, part.dst, clip, rect);

  // The corners once at natural size; in a window smaller than two borders
  // they overlap.
  if (!BeginCut(dst, pos, clip, rect, org)) return;
  const Part corners[] = {
      {{0, 0, b, b}, {l, t, 0, 0}},
      {{iw - b, 0, iw, b}, {r - b, t, 0, 0}},
      {{iw - b, ih - b, iw, ih}, {r - b, bm - b, 0, 0}},
      {{0, ih - b, b, ih}, {l, bm - b, 0, 0}},
  };
  for (const Part& corner : corners) {
    image->ShowEx(frame, corner.dst.left + pos.x, corner.dst.top + pos.y, corner.src, b, b);
  }
  GetUIRenderer().EndClip();
}

void CWndObject::DrawImgNineSquare(const char* name, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                                   const K5_POS& org) {
  DrawImgNineSquareEx(name, pos, clip, rect, org, WholeWindow(rect));
}

void CWndObject::DrawImgNineSquareEx(const char* name, const K5_POS& pos, const K5_RECT& clip,
                                     const K5_RECT& rect, const K5_POS& org, const K5_RECT& dst) {
  DrawImgNineSplitSquareEx(name, 0, pos, clip, rect, org, dst, 5);
}

void CWndObject::DrawImgWithImageInterface(IImageObj* image, const tagRECT& src, const K5_POS& pos,
                                           const K5_RECT& clip, const K5_RECT& rect, const K5_POS& org,
                                           bool stretch) {
  DrawImgWithImageInterfaceEx(image, src, pos, clip, rect, org, WholeWindow(rect), stretch);
}

void CWndObject::DrawImgWithImageInterfaceEx(IImageObj* image, const tagRECT& src, const K5_POS& pos,
                                             const K5_RECT& clip, const K5_RECT& rect, const K5_POS& org,
                                             const K5_RECT& dst, bool stretch) {
  if (!image) return;
  const int sw = src.right - src.left;
  const int sh = src.bottom - src.top;
  // A stretched picture fills the destination; an unstretched one is cut
  // to its own size.
  const int w = stretch ? Width(dst) : sw;
  const int h = stretch ? Height(dst) : sh;
  K5_RECT target;
  if (!RectIntersect({dst.left, dst.top, dst.left + w, dst.top + h}, dst, target)) return;
  if (!BeginCut(target, pos, clip, rect, org)) return;
  tagRECT part = src;
  image->ShowEx(dst.left + pos.x, dst.top + pos.y, &part, static_cast<unsigned>(w), static_cast<unsigned>(h), 0, 0,
                0);
  GetUIRenderer().EndClip();
}

void CWndObject::DrawText(const char* text, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                          const K5_POS& org, int vAlign, int hAlign, int x, int y, bool useFontSet, unsigned colour,
                          int size, int textWidth, bool underline, bool, CTextLayout* layout) {
  if (!text) return;
  const K5_RECT window = WholeWindow(rect);
  if (!BeginCut(window, pos, clip, rect, org)) return;
  const int lineHeight = size + (underline ? 2 : 0);
  const TextFont font = ChooseFont(useFontSet, size);
  CTextLayout once;
  CTextLayout& laid = layout ? *layout : once;
  laid.For(text, font.face, font.size, font.alpha);
  // Where the text starts in the box.
  int left = AlignOffset(hAlign, Width(rect), textWidth, false) + x;
  int top = AlignOffset(vAlign, Height(rect), lineHeight, true) + y;
  // An outline round letters set against a side of the box would be cut.
  const K5_RECT reach = Reach(font);
  if (Reaches(reach)) {
    const K5_POS move = KeepStyleInside(laid.Ink(), left, top, Width(rect), Height(rect), reach);
    left += move.x;
    top += move.y;
  }
  // The clip cuts away what lies past the box: the characters that cannot
  // reach into it are not drawn at all, those that can reach in only in
  // part are drawn whole for the clip to cut.
  const int letter = std::max(1, font.size > 0 ? font.size : GetUIRenderer().GetFontSize());
  const int margin = 2 * letter;
  const K5_RECT reachable = {-left - margin, -top - margin, Width(rect) - left + margin, Height(rect) - top + margin};
  const std::string& whole = laid.Text();
  for (const TextPiece& piece : laid.Pieces(reachable)) {
    const int px = pos.x + left + piece.at.x;
    const int py = pos.y + top + piece.at.y;
    if (piece.from == 0 && piece.to == whole.size()) {
      ShowText(px, py, colour, whole.c_str(), font);
    } else {
      ShowText(px, py, colour, whole.substr(piece.from, piece.to - piece.from).c_str(), font);
    }
  }
  const int x0 = pos.x + left;
  const int y0 = pos.y + top;
  if (underline) GetUIRenderer().ShowLine(x0, y0 + lineHeight, x0 + textWidth, y0 + lineHeight, colour | 0xFF000000);
  GetUIRenderer().EndClip();
}

void CWndObject::DrawMuliText(const char* text, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                              const K5_POS& org, int vAlign, int hAlign, int x, int y, bool useFontSet,
                              unsigned colour, int size, bool indent, CTextLayout* layout) {
  if (!text) return;
  IUIRenderer& r = GetUIRenderer();
  const char* face = GetFontSetInfo()->szGUIFont;
  const TextFont font = ChooseFont(useFontSet, size);
  const K5_RECT reach = Reach(font);
  const int available = Width(rect) - (indent ? x : 0);
  CTextLayout once;
  CTextLayout& laid = layout ? *layout : once;
  laid.For(text, face, size, font.alpha);
  const TextBlock& block = laid.Block(available, reach, [&] {
    TextBlock made;
    std::vector<std::string>& lines = made.lines;
    // The letters of the lines, measured from where the block starts.
    const auto inkOf = [&] {
      K5_RECT joined = {0, 0, 0, 0};
      for (size_t n = 0; n < lines.size(); ++n) {
        K5_RECT ink = r.CalcuTextInk(lines[n].c_str(), font.face, font.size, font.alpha);
        ink.top += static_cast<int>(n) * size;
        ink.bottom += static_cast<int>(n) * size;
        joined = JoinInk(joined, ink);
      }
      return joined;
    };
    // The splitter starts a wrapped line with the blank it broke at; drawn,
    // that blank would set the line a letter in from the ones above it. A
    // blank after a line feed is the writer's own and stays.
    const auto split = [&](int room) {
      lines.clear();
      SplitText2MLine(laid.Text().c_str(), face, size, room, &lines, r.GetVersionInfo(), ' ', true, false);
      for (size_t n = 1; n < lines.size(); ++n) {
        const std::string& before = lines[n - 1];
        if (!before.empty() && before.back() != '\n' && !lines[n].empty() && lines[n].front() == ' ') {
          lines[n].erase(0, 1);
        }
      }
    };
    split(available);
    made.ink = Reaches(reach) ? inkOf() : K5_RECT{0, 0, 0, 0};
    // Lines whose letters fill the width leave no room for the outline
    // beside them (the block moves in by what sticks out on the left): they
    // break earlier, a pixel at a time by as much as it would stick out.
    const auto over = [&] {
      if (made.ink.right <= made.ink.left) return 0;
      return made.ink.right + reach.right - std::min(0, made.ink.left - reach.left) - available;
    };
    for (int room = available, tries = 0; over() > 0 && room - over() > 0 && tries < 4; ++tries) {
      room -= over();
      split(room);
      made.ink = inkOf();
    }
    for (const std::string& line : lines) made.width = std::max(made.width, r.CalcuTextExtent(line.c_str(), face, size).width);
    return made;
  });
  const std::vector<std::string>& lines = block.lines;
  if (lines.empty()) return;

  const int blockWidth = std::min(block.width, Width(rect));
  const int blockHeight = std::min(static_cast<int>(lines.size()) * size, Height(rect));

  if (!BeginCut(WholeWindow(rect), pos, clip, rect, org)) return;
  int x0 = pos.x + AlignOffset(hAlign, Width(rect), blockWidth, false) + x;
  int y0 = pos.y + AlignOffset(vAlign, Height(rect), blockHeight, true) + y;
  if (Reaches(reach)) {
    const K5_POS move = KeepStyleInside(block.ink, x0 - pos.x, y0 - pos.y, Width(rect), Height(rect), reach);
    x0 += move.x;
    y0 += move.y;
  }
  // Lines that lie above or below the box by more than a letter can reach
  // show nothing: only those that can reach into it are drawn.
  for (size_t n = 0; n < lines.size(); ++n) {
    const int lineTop = y0 + static_cast<int>(n) * size;
    if (lineTop + 2 * size < pos.y || lineTop - 2 * size > pos.y + Height(rect)) continue;
    ShowText(x0, lineTop, colour, lines[n].c_str(), font);
  }
  r.EndClip();
}

void CWndObject::GetImageSize(const char* name, int frame, int& w, int& h) {
  w = h = 0;
  if (IUIImage* image = FindImage(name)) {
    const K5_SIZE size = image->GetSize(frame);
    w = size.width;
    h = size.height;
  }
}

void CWndObject::GetStringWidth(const char* text, int size, int& w, int& h, const char* font) {
  if (!text) {
    w = 0;
    h = size;
    return;
  }
  const K5_SIZE extent = GetUIRenderer().CalcuTextExtent(text, font ? font : GetFontSetInfo()->szGUIFont, size);
  w = extent.width;
  h = extent.height;
}

void CWndObject::ShowRect(int left, int top, int right, int bottom, unsigned colour) {
  GetUIRenderer().ShowRect(left, top, right, bottom, colour);
}

void CWndObject::PlayClickSound() { getSoundCtroller()->playSound(kClickSound); }

int CWndObject::GetScreenWidth() {
  const UIServices& services = GetUIServices();
  return services.screenWidth ? services.screenWidth() : GetUIRenderer().GetScreenWidth();
}

int CWndObject::GetScreenHeight() {
  const UIServices& services = GetUIServices();
  return services.screenHeight ? services.screenHeight() : GetUIRenderer().GetScreenHeight();
}
