#pragma once
// What the login road's dialog tests share: a 1024x768 screen without
// drawing, the dialogs of the registry made through the dialog manager, and
// a stand-in dialog that records the SetParam calls it receives.
#include <string>
#include <utility>
#include <vector>

#include "FakeSystemObj.h"
#include "RecordingUIRenderer.h"
#include "ScopedDialogBuilder.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

namespace hudtest {

struct Screen {
  Screen() : system(1024, 768) {
    renderer.screenWidth = 1024;
    renderer.screenHeight = 768;
    getIMultLangController()->SetCurLangID(get_VerLanguageType());
  }
  testsupport::RecordingUIRenderer renderer;
  testsupport::FakeSystemObj system;
};

// The registered dialog of that id, created (once) through the manager.
template <typename T>
T* Make(int dialogId, int parentHandle = 0) {
  const int handle = GetUI()->CreateDialog(dialogId, parentHandle);
  return dynamic_cast<T*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
}

// Records SetParam codes with the text the pointer carries (when asked).
class RecordingDlg : public CMyDialog {
 public:
  void SetParam(int code, void* data) override {
    calls.emplace_back(code, textParams && data ? std::string(static_cast<const char*>(data)) : std::string());
  }
  std::vector<std::pair<int, std::string>> calls;
  bool textParams = true;
};

inline void Click(CWndObject& wnd) { wnd.m_OnClick(); }

}  // namespace hudtest
