#pragma once
// Watches every text the toolkit's windows draw while it is installed, and
// notes each one the player cannot read whole: a caption, cell, label or
// number whose pixels its window's box or clip cuts, or that runs past its
// window's edge. It sits between the toolkit and the renderer in use and
// forwards everything; it judges from geometry alone (the glyphs' own
// boxes against the window and its clip), never from pixels, so it works
// while the software driver skips texturing. A cut made by the screen's edge
// alone (a window sliding in) is not the text's fault and is not noted.
// Four faults that leave every text inside its own box are noted too: a
// label that draws only the first words of its caption to keep within its
// width (a table's cell), two texts of one window meeting (the end of one
// cell running into the next, the outlines drawn round their letters
// touching, or a gap between them on one line narrower than a space, which
// reads as one word), a text lying under one of its window's controls (a
// check box, a button, a field, a slider or a picture drawn over it), and a
// text on the rim beside it of the frame its own window draws (a long
// caption on a small button). A text lying on a picture drawn before it
// keeps its letters off the picture's rim, and where the picture is a copy
// made at its window's size (a panel's strip), whose rim is a line, the
// outline round its letters too.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "UIRendererLayer.h"

class CWndObject;

namespace testsupport {

class TextFitWatch : public UIRendererLayer {
 public:
  // Watches the renderer in use now (put back when the watch ends); frame
  // tells the frame a finding belongs to.
  explicit TextFitWatch(std::function<int()> frame);

  struct Finding {
    int frame;         // the first frame it was drawn so
    std::string where; // "dialog D control C", C the ids from the dialog down
    std::string text;  // UTF-8
    std::string how;   // "runs past its box", "is cut by ...", "is shortened ...", "meets ...", "stands N px from ...",
                       // "lies under ..."
  };
  // Each cut text once, in the order first seen.
  const std::vector<Finding>& Findings() const { return m_findings; }
  // "frame F, dialog D control C: "TEXT" runs past its box ...".
  static std::string Line(const Finding& f);

  void BeginClip(const K5_RECT& screenRect) override;
  void EndClip() override;
  K5_SIZE ShowStringEx(int x, int y, uint32_t argb, const char* text, const char* face, int size, bool antialias,
                       int style, uint32_t argb2, K5_POS offset) override;

 private:
  // The glyphs' box of a text drawn at (0, 0), measured once.
  K5_RECT Ink(const char* text, const char* face, int size, bool antialias);
  // The advance of a space in the font, as the toolkit measures text.
  int Space(const char* face, int size);
  // ink: the letters' box; styled: with what the text's style draws
  // around them; space: a space's advance in its font.
  void Check(CWndObject* window, const char* text, const K5_RECT& ink, const K5_RECT& styled, int space);
  // A text whole in its box whose visible letters (seen) lie on the rim
  // beside them of the frame its own window's background draws (a button's
  // caption on the rim of the button's picture).
  void CheckOwnFrame(CWndObject* window, const char* text, const K5_RECT& seen, const K5_RECT& box);
  // The faults of a text whole in its box: shortened, meeting another text
  // of its window or too close to it, under one of its window's controls.
  void CheckNeighbours(CWndObject* window, const char* text, const K5_RECT& ink, const K5_RECT& styled,
                       int space);
  void Note(CWndObject* window, const char* text, const std::string& how);

  std::function<int()> m_frame;
  std::vector<K5_RECT> m_clips;  // the clips begun and not ended, innermost last
  std::map<std::tuple<std::string, std::string, int, bool>, K5_RECT> m_inks;
  std::map<std::pair<std::string, int>, int> m_spaces;
  std::set<CWndObject*> m_sideways;  // windows seen scrolled sideways
  std::set<CWndObject*> m_downward;  // windows seen scrolled down
  // The texts drawn so far in this drawing of the screen (of the frame
  // m_textsFrame), each with the visible part of its letters (and of what
  // its style draws around them), the top-level window it belongs to and the
  // width of a space in its font;
  // m_lastTop drew the last one.
  struct Drawn {
    CWndObject* window;
    CWndObject* top;
    K5_RECT seen;
    std::string text;
    int space;  // a space's advance in its font
  };
  std::vector<Drawn> m_drawn;
  int m_textsFrame = -1;
  CWndObject* m_lastTop = nullptr;
  // Each top-level window's visible touchable controls in that drawing, with
  // the part of their box its windows leave in view.
  std::map<CWndObject*, std::vector<std::pair<CWndObject*, K5_RECT>>> m_touchables;
  std::set<std::string> m_seen;
  std::vector<Finding> m_findings;
};

}  // namespace testsupport
