// Plays arbitrary bytes as a script on a combo box: rows added, removed,
// restored and deleted, row images and buttons restyled, texts set, and
// touches anywhere on the screen (the drop button, rows, delete buttons,
// OK and cancel), in any order. Whatever the script, no row index may
// leave the list and nothing removed may be lost or freed twice.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ByteScript.h"
#include "FuzzRoot.h"
#include "ui/CtrlComboBox.h"
#include "ui/UIRenderer.h"
#include "ui/WndApp.h"

namespace {

class FixedImage : public IUIImage {
 public:
  explicit FixedImage(int size) : m_size(size) {}
  K5_SIZE GetSize(int) override { return {m_size, m_size}; }
  void Show(int, int, int) override {}
  void ShowEx(int, int, int, const K5_RECT&, int, int) override {}

 private:
  int m_size;
};

// Every image is a square as wide as its name is long times four; texts
// measure 6 pixels a byte.
class FixedRenderer : public CNullUIRenderer {
 public:
  IUIImage* GetUIImage(const char* section) override {
    if (!section || !*section) return nullptr;
    const int size = 4 * static_cast<int>(std::string(section).size());
    return &m_images.emplace(size, FixedImage(size)).first->second;
  }
  K5_SIZE CalcuTextExtent(const char* text, const char*, int size) override {
    return {6 * static_cast<int>(std::string(text ? text : "").size()), size > 0 ? size : 12};
  }
  int GetFontSize() override { return 12; }

 private:
  std::map<int, FixedImage> m_images;
};

class Forget : public IRemoveItemNotify {
 public:
  void NotifyRemoveItem(std::vector<int> rows) override { m_rows = rows; }
  void Reset() override { m_rows.clear(); }

 private:
  std::vector<int> m_rows;
};

const char* const kImages[] = {"box", "delete", "ok", "x"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::DocumentsDir();
  static FixedRenderer renderer;
  SetUIRenderer(&renderer);
  fuzzsupport::ByteScript script(data, size);
  CWndApp* app = CWndApp::GetApp();

  CCtrlDlg dlg;
  dlg.Create({0, 0, 1024, 768}, 0, nullptr);
  CCtrlComboBox combo;
  combo.Create({100, 100, 300, 130}, 0, &dlg);
  Forget forget;
  combo.SetNotifyCtrl(&forget);
  CCtrlComboBoxList& list = combo.m_dropList;

  while (script.More()) {
    switch (script.Byte() % 12) {
      case 0: {
        const std::string text = script.Text(7);
        combo.Append(text.c_str());
        break;
      }
      case 1: list.RemoveItem(script.Index(-2, 24)); break;
      case 2: list.UndoRemove(); break;
      case 3: list.DeleteItem(script.Index(-2, 24)); break;
      case 4:
      case 5: {
        const int x = script.Byte() * 4;
        const int y = script.Byte() * 3;
        app->MouseDown(0, {x, y}, nullptr);
        app->MouseUp(2, {x, y}, nullptr);
        break;
      }
      case 6: {
        const std::string text = script.Text(7);
        combo.SetWindowText(text.c_str());
        list.SearchSelItem(text.c_str());
        break;
      }
      case 7: {
        const char* image = kImages[script.Byte() % 4];
        const int mode = script.Byte() % 4;
        if (script.Byte() & 1) {
          list.SetCheckBoxAni(image, mode);
        } else {
          list.SetDelItemBtnAni(image, mode);
        }
        break;
      }
      case 8:
        list.SetBtnType(script.Byte() % 4);
        list.m_bClickAndConfirm = script.Byte() & 1;
        break;
      case 9:
        list.SetItemHeight(script.Byte() % 64);
        combo.SetDropBtnWidth(script.Byte() % 64);
        combo.SetEnabled(script.Byte() % 4 != 0);
        break;
      case 10: {
        const char* image = kImages[script.Byte() % 4];
        const int mode = script.Byte() % 4;
        const int border = script.Byte() % 8;
        if (script.Byte() & 1) {
          list.SetConfirmBtnStyle(image, mode, border);
        } else {
          list.SetCancelBtnStyle(image, mode, border);
        }
        break;
      }
      default: {
        int row = 0, col = 0;
        combo.GetSelPos(row, col);
        if (script.Byte() & 1) list.ClearRemoveRows();
        app->Paint();
        break;
      }
    }
  }
  return 0;
}
