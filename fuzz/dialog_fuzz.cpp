// Plays arbitrary bytes as a script on two sliding dialogs with edits and a
// button, through the dialog manager and the text field: shows and hides in
// any order while slides run, modal boxes, touches, touches for one dialog,
// typing, the return key, turning the device, replies and scene switches.
// Whatever the script, no slide, keyboard or modal state may outlive what
// it belongs to.
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ByteScript.h"
#include "FuzzRoot.h"
#include "platform/Clock.h"
#include "platform/EditViewImpl.h"
#include "ui/ConstructorCtrl.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlEdit.h"
#include "ui/DlgRegistry.h"
#include "ui/KeyboardBridge.h"
#include "ui/MyDialog.h"
#include "ui/UI.h"
#include "ui/UIRenderer.h"

namespace {

// Must agree with the layout text: its sections name 990001 and kFirstId + 1, 990002.
constexpr int kFirstId = 990001;
constexpr int kDialogs = 2;

// A section's name is parent-child: "0-990001" places the dialog itself, "990001-1" its control 1.
// The numbers 1 to 3 are those DoDataExchange binds.
const char* const kLayout =
    "[0-990001]\nx=100\ny=100\nw=400\nh=300\n"
    "[990001-1]\nx=10\ny=10\nw=200\nh=30\n"
    "[990001-2]\nx=10\ny=250\nw=200\nh=30\nMulti=1\n"
    "[990001-3]\nx=300\ny=10\nw=80\nh=40\n"
    "[0-990002]\nlayertype=9\nw=300\nh=200\n"
    "[990002-1]\nx=20\ny=20\nw=200\nh=30\npwd=1\n"
    "[990002-2]\nx=20\ny=150\nw=200\nh=30\nreadOnly=1\n"
    "[990002-3]\nx=220\ny=150\nw=60\nh=40\n";

// Text sizes depend on the byte count alone: "abc" at size 0 measures 18 by 12, and null text
// counts as empty.
class Measuring : public CNullUIRenderer {
 public:
  K5_SIZE CalcuTextExtent(const char* text, const char*, int size) override {
    return {6 * static_cast<int>(std::string(text ? text : "").size()), size > 0 ? size : 12};
  }
  int GetFontSize() override { return 12; }
};

class FuzzDlg : public CMyDialog {
 public:
  explicit FuzzDlg(int slideDir) {
    m_bSlide = true;
    m_nSlideDir = slideDir;
    m_nSlideTime = 300;
  }
  void DoDataExchange(void* data) override {
    DDX_Control(data, 1, m_edit);
    DDX_Control(data, 2, m_lower);
    DDX_Control(data, 3, m_button);
  }
  // The click hides the very dialog that owns the button, so hiding also happens from inside event
  // handling.
  void BindEvent() override { m_button.m_OnClick.bind(this, &FuzzDlg::OnButtonClick); }
  void OnButtonClick() { SetShow(false); }

  CCtrlEdit m_edit;
  CCtrlEdit m_lower;
  CCtrlButton m_button;
};

// One dialog for this run only, entered in the registry for its length.
class RunBuilder : public CMyDialogBuilder {
 public:
  // The registry holds a bare pointer to this object, so the builder must stay where it is until
  // its destructor takes the entry out.
  RunBuilder(int id, int slideDir) : m_id(id), m_slideDir(slideDir) { get_DlgBuilderMap()[id] = this; }
  ~RunBuilder() override {
    // The entry goes before the dialog does, so nothing can look up this builder while its dialog
    // is being destroyed.
    get_DlgBuilderMap().erase(m_id);
    m_dlg.reset();
  }
  CMyDialog* CreateDialog(CMyDialog* parent) override {
    // The dialog is made on the first call; later calls return the same one and ignore their
    // parent. The builder keeps ownership.
    if (!m_dlg) {
      m_dlg = std::make_unique<FuzzDlg>(m_slideDir);
      m_dlg->Create(m_id, parent);
    }
    return m_dlg.get();
  }

 private:
  int m_id;
  int m_slideDir;
  std::unique_ptr<FuzzDlg> m_dlg;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::DocumentsDir();
  static Measuring renderer;
  SetUIRenderer(&renderer);
  // Being static, the layout is read once per process and shared by all later inputs.
  static const bool laidOut = [] {
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(kLayout);
    return true;
  }();
  (void)laidOut;
  // With the manual clock, time moves only where the script advances it, so slides don't depend on
  // how fast the run goes.
  platform::ClockUseManual(1000, 0);
  fuzzsupport::ByteScript script(data, size);

  // Declared outside the block below so that it outlives both dialogs.
  platform::EditViewImpl view(1024, 768);
  AttachTextField(&view);
  {
    // One byte gives both slide directions, each 0 to 4: 13 makes 13 % 5 = 3 for the first and 13
    // / 5 = 2 for the second.
    const int flags = script.Byte();
    RunBuilder first(kFirstId, flags % 5);
    RunBuilder second(kFirstId + 1, (flags / 5) % 5);
    IUI* ui = GetUI();
    int handles[kDialogs] = {ui->CreateDialog(kFirstId, 0), ui->CreateDialog(kFirstId + 1, 0)};
    auto handle = [&] { return handles[script.Byte() % kDialogs]; };

    while (script.More()) {
      switch (script.Byte() % 12) {
        case 0: {
          // Read into locals so that the handle's byte comes before the flags; C++ leaves the
          // order of call arguments open.
          const int h = handle();
          const int show = script.Byte();
          ui->SetShow(h, show & 1, show & 2);
          break;
        }
        // An even byte passes handle 0 and reads no more; an odd one takes a further byte to pick
        // the dialog.
        case 1: ui->ShowModalDlg(script.Byte() & 1 ? handle() : 0); break;
        case 2: {
          // Scaled to cover the view: x reaches 255 * 4 = 1020 of 1024 and y 255 * 3 = 765 of 768.
          const int x = script.Byte() * 4;
          const int y = script.Byte() * 3;
          ui->Process(1, x, y);
          ui->Process(2, script.Index(-64, 128), script.Index(-64, 128));
          ui->Process(3, x, y);
          break;
        }
        case 3: view.InsertText(script.Text(12)); break;
        case 4: view.DeleteBackward(); break;
        case 5: view.PressReturn(); break;
        case 6: view.SetKeyBoardOrg(script.Byte() & 1 ? 3 : 4); break;
        case 7: view.Pump(); break;
        case 8:
          // Moves time by 0 to 1020 ms first, so the actions run against the new time and may be
          // caught partway.
          platform::ClockAdvanceMs(script.Byte() * 4);
          IActionManager::ProcessAllActions();
          break;
        case 9: {
          const int h = handle();
          const int type = script.Index(0, 6);
          ui->Process(h, type, script.Byte() * 4, script.Byte() * 3);
          break;
        }
        case 10: {
          Json::Value reply;
          // The reply carries nothing but an op of 0 to 255, so handlers also meet missing fields.
          reply["op"] = script.Byte();
          ui->newNetPackage(&reply);
          ui->Render();
          break;
        }
        default: {
          std::vector<int> ids;
          // The scene gets either no dialog or one of the two, by dialog id and not by handle.
          if (script.Byte() & 1) ids.push_back(kFirstId + script.Byte() % kDialogs);
          ui->initSceneDialog(ids);
          break;
        }
      }
    }
    // The script may stop with a dialog still modal; this comes while both dialogs exist, since
    // the builders destroy them at the end of the block.
    ui->ShowModalDlg(0);
  }
  // The view is a local, so it is detached before it goes out of scope.
  AttachTextField(nullptr);
  // Both dialogs are gone by now: an action that still refers to one would touch freed memory
  // here.
  IActionManager::ProcessAllActions();
  platform::ClockUseReal();
  return 0;
}
