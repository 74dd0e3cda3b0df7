// Plays arbitrary bytes as a script of edits on a rich text control: text
// in any bytes, selections, deletions, links, inline windows, touches,
// scrolling, resizing and painting, in any order. Whatever the script, no
// index may leave the items, lines or runs.
#include <cstdint>
#include <string>

#include "ByteScript.h"
#include "FuzzRoot.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlImage.h"
#include "ui/UIRenderer.h"

namespace {

// Measures one byte 6 pixels wide, a character of two or more 12, so that
// lines really wrap; draws nothing.
class FixedWidthRenderer : public CNullUIRenderer {
 public:
  // The width depends only on the byte count: one byte gives 6, a three-byte character 12, and
  // null text counts as empty and gives 0. A size of zero or less falls back to a height of 12.
  K5_SIZE CalcuTextExtent(const char* text, const char*, int size) override {
    const int n = static_cast<int>(std::string(text ? text : "").size());
    return {n > 1 ? 12 : 6 * n, size > 0 ? size : 12};
  }
  int GetFontSize() override { return 12; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::DocumentsDir();
  // Static because SetUIRenderer is given its address, which must stay valid after this call
  // returns.
  static FixedWidthRenderer renderer;
  SetUIRenderer(&renderer);
  fuzzsupport::ByteScript script(data, size);
  // The low four bits are switches and the next two the character spacing: 0x35 gives a
  // multi-line, read-only control with spacing 3.
  const int flags = script.Byte();

  // Declared before the edit control, so that the parent is destroyed after its child.
  CCtrlDlg dlg;
  dlg.Create({0, 0, 400, 300}, 0, nullptr);
  CCtrlEdit edit;
  edit.m_bMultiLine = (flags & 1) != 0;
  edit.m_bPassword = (flags & 2) != 0;
  edit.m_bReadOnly = (flags & 4) != 0;
  edit.m_bSpecialText = (flags & 8) != 0;
  edit.m_nCharSpace = (flags >> 4) & 3;
  const int width = 10 + script.Byte();
  edit.Create({5, 5, 5 + width, 5 + 40}, 0, &dlg);

  // One byte picks each step and the step reads its own operands. With % 12, only the value 11
  // reaches the default case, the one that paints.
  while (script.More()) {
    switch (script.Byte() % 12) {
      case 0: {
        const std::string text = script.Text(23);
        const bool plain = script.Byte() & 1;
        edit.Replace(text.c_str(), plain ? kCaptionColor : 0x123456u, plain ? 0 : 16, nullptr, script.Byte() & 1);
        break;
      }
      case 1: {
        // Read in a statement of its own to keep the script's order plain. The range admits
        // negative indices, ones past the end, and a first above the last.
        const int first = script.Index(-8, 48);
        edit.SetSel(first, script.Index(-8, 48));
        break;
      }
      case 2: {
        const int first = script.Index(-8, 48);
        edit.DeleteChar(first, script.Index(-8, 48));
        edit.RebuildLine(0);
        break;
      }
      case 3: {
        const int first = script.Index(-8, 48);
        edit.SetLinkAtt(first, script.Index(-8, 48), "href", 0xFF0000, 0x00FF00);
        break;
      }
      case 4: {
        auto* icon = new CCtrlImage;
        // A braced list is evaluated left to right, so the first byte sets the width and the
        // second the height, each 4 to 33.
        icon->SetClientRect({0, 0, 4 + script.Byte() % 30, 4 + script.Byte() % 30});
        // Nothing here frees the icon; after this call it is left to the control.
        edit.ReplaceWithObj(icon, true);
        break;
      }
      case 5: {
        // Doubling lets x run to 510, well past the widest control's right edge at 270, so touches
        // also land outside.
        const int x = script.Byte() * 2;
        const int y = script.Byte();
        edit.MouseClickedHandler(&edit, {x, y}, nullptr);
        break;
      }
      case 6: {
        const std::string text = script.Text(23);
        edit.SetSpecialWindowText(text.c_str());
        break;
      }
      case 7: edit.Clear(); break;
      case 8: {
        const int w = 1 + script.Byte();
        edit.SetClientRect({5, 5, 5 + w, 5 + 1 + script.Byte() % 80});
        break;
      }
      case 9: {
        char buf[8];
        const int index = script.Index(-8, 48);
        // The length passed is 1 to 8, never more than buf holds.
        edit.GetLinkText(index, buf, 1 + script.Byte() % 8);
        edit.GetHref(index);
        edit.GetLineWithCharIndex(index);
        edit.GetLineCharIndex(index);
        break;
      }
      case 10: {
        // Offsets start at -64, so the view is also scrolled to before the origin.
        const int x = script.Byte() - 64;
        edit.SetViewPos({x, script.Byte() - 64});
        break;
      }
      default: {
        const std::string text = script.Text(23);
        edit.ReplaceLink(text.c_str(), "link", 0xFF, 0xFF00, 0, nullptr);
        edit.SetFocus(true);
        dlg.Paint({0, 0}, {0, 0, 1024, 768});
        break;
      }
    }
  }
  return 0;
}
