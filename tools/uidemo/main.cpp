// uidemo: a window of the toolkit's controls to click: buttons, a check box,
// a tab control, a slider driving a progress bar and a scrolling list.
//   uidemo [--root DIR] [--headless] [--frames N] [--screenshot FILE]
// In a window it runs until closed; headless it draws the frames asked for
// (one by default) and can write the last one as a PNG.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
#include "platform/Clock.h"
#include "platform/GLView.h"
#include "platform/Paths.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlList.h"
#include "ui/CtrlProgress.h"
#include "ui/CtrlSlider.h"
#include "ui/CtrlStatic.h"
#include "ui/EngineUIRenderer.h"
#include "ui/TabCtrl.h"
#include "ui/WndApp.h"

namespace {

struct Options {
  std::string root;
  bool headless = false;
  int frames = 0;
  std::string screenshot;
};

constexpr int kFrameMs = 33;
constexpr int kOrientation = 3;  // landscape, as the game starts

// The demo's one dialog and its controls, laid out by hand.
class DemoDlg : public CCtrlDlg {
 public:
  void Build() {
    SetTemplateID(1);
    SetBgAni("panel", enBGMODE_NINESQUARE, 0);
    Create({0, 0, 760, 560}, 9, nullptr);

    Label(m_title, 2, {20, 12, 740, 40}, "UI toolkit demo: click, drag and scroll");
    Label(m_status, 3, {20, 520, 740, 548}, "Ready.");
    m_status.m_dwColor = 0xF0D060;

    Button(m_tab1, 10, {20, 50, 160, 82}, "Controls");
    Button(m_tab2, 11, {170, 50, 310, 82}, "List");
    for (CTabCtrlBtn* b : {&m_tab1, &m_tab2}) b->SetBgAni("tab", enBGMODE_STRETCH, 0);
    m_page1.SetTemplateID(20);
    m_page1.Create({20, 92, 740, 510}, 0, this);
    m_page2.SetTemplateID(21);
    m_page2.Create({20, 92, 740, 510}, 0, this);
    m_tabs.InsertItem(0, &m_page1, &m_tab1);
    m_tabs.InsertItem(1, &m_page2, &m_tab2);
    m_tabs.SetCurSel(0);

    Button(m_add, 30, {0, 10, 160, 50}, "Add row", &m_page1);
    Button(m_clear, 31, {180, 10, 340, 50}, "Clear rows", &m_page1);
    Button(m_toggle, 32, {360, 10, 520, 50}, "Disable next", &m_page1);
    Button(m_victim, 33, {540, 10, 700, 50}, "Click me", &m_page1);
    m_add.m_OnClick.bind([this] { AddRows(1); });
    m_clear.m_OnClick.bind([this] {
      m_list.ClearAllItems();
      Say("List cleared.");
    });
    m_toggle.m_OnClick.bind([this] {
      const bool disable = m_victim.GetStatus() != enSTATUS_DISABLED;
      m_victim.SetStatus(disable ? enSTATUS_DISABLED : enSTATUS_NORMAL);
      Say(disable ? "The last button is disabled." : "The last button is enabled.");
    });
    m_victim.m_OnClick.bind([this] { Say("Clicked."); });

    m_check.SetTemplateID(34);
    m_check.SetBgAni("check", enBGMODE_FIX, 0);
    m_check.m_nLeftOffset = 28;
    m_check.m_dwColorChecked = 0x60E080;
    m_check.Create({0, 80, 300, 100}, 0, &m_page1);
    m_check.SetWindowText("A check box");
    m_check.m_OnClick.bind([this] { Say(m_check.GetChecked() ? "Checked." : "Unchecked."); });

    m_slider.SetTemplateID(35);
    m_slider.SetBgAni("track", enBGMODE_STRETCH, 0);
    m_slider.Create({0, 140, 400, 164}, 0, &m_page1);
    m_slider.SetSliderAni("thumb");
    m_slider.m_bSliderStretch = true;
    m_slider.m_OnValueChanged.bind([this](unsigned, long value) {
      m_progress.SetPos(static_cast<int>(value));
      Say("Slider at " + std::to_string(value) + ".");
    });
    m_progress.SetTemplateID(36);
    m_progress.SetProgressAni("progress");
    m_progress.Create({0, 190, 400, 210}, 0, &m_page1);
    m_progress.SetBgAni("progress", enBGMODE_STRETCH, 0);
    m_progress.m_nBgFrame = 1;
    m_progress.m_nBorder = 2;
    m_progress.SetPos(0);

    m_list.SetTemplateID(40);
    m_list.Create({0, 0, 720, 410}, 0, &m_page2);
    const int widths[] = {80, 400, 220};
    m_list.SetColCount(3, widths, kRowHeight);
    m_list.SetContentAni("cell");
    m_list.SetSelBgAni("select");
    m_list.SetValBgFillType(enBGMODE_NINESPLIT, 4);
    // The selection's picture fills the row like the cells' (drawn at its
    // own 16 pixels it was a dark patch over the row's text).
    m_list.SetSelBgFillType(enBGMODE_NINESPLIT, 4);
    char c0[] = "#", c1[] = "Name", c2[] = "Value";
    char* titles[] = {c0, c1, c2};
    m_list.CreateTitle(titles, "tab", 0xFFFFFF);
    for (int col = 0; col < 3; ++col) m_list.SetValueHerAlign(col, col == 1 ? 0 : 1);
    m_list.GetDataView().SetSliderAni("bar");
    m_list.m_OnSelChange.bind([this] {
      const int row = m_list.GetSelRow();
      // Rows are counted from 1 on screen, as their "Row number" column.
      Say(row < 0 ? "Nothing selected." : "Row " + std::to_string(row + 1) + " selected.");
    });
    AddRows(30);
    Say("Ready.");
  }

  // The mouse wheel scrolls the list by whole rows, as a drag of the
  // finger would: up shows earlier rows.
  void Wheel(int steps) {
    if (steps != 0 && m_page2.IsVisible()) m_list.GetDataView().CaluViewPos(0, steps * kRowHeight, nullptr);
  }

 private:
  static constexpr int kRowHeight = 28;
  void Label(CCtrlStatic& label, int id, K5_RECT rect, const char* text) {
    label.SetTemplateID(id);
    label.Create(rect, 0, this);
    label.SetWindowText(text);
  }
  void Button(CCtrlButton& button, int id, K5_RECT rect, const char* text, CWndObject* parent = nullptr) {
    button.SetTemplateID(id);
    button.SetBgAni("button", enBGMODE_STRETCH, 0);
    button.Create(rect, 0, parent ? parent : this);
    button.SetWindowText(text);
  }
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) {
      const int row = m_list.InsertRow();
      m_list.SetColValue(row, 0, std::to_string(row + 1).c_str(), false);
      m_list.SetColValue(row, 1, ("Row number " + std::to_string(row + 1)).c_str(), false);
      m_list.SetColValue(row, 2, std::to_string((row * 37) % 100).c_str(), false);
    }
    Say(std::to_string(m_list.GetRowCount()) + " rows.");
  }
  void Say(const std::string& text) { m_status.SetWindowText(text.c_str()); }

  CCtrlStatic m_title, m_status;
  CTabCtrlBtn m_tab1, m_tab2;
  CTabCtrl m_tabs;
  CWndObject m_page1, m_page2;
  CCtrlButton m_add, m_clear, m_toggle, m_victim;
  CCtrlCheckBox m_check;
  CCtrlSlider m_slider;
  CCtrlProgress m_progress;
  CCtrlList m_list;
};

// Touches of the window, in landscape pixels, into the window application,
// the way the dialog manager hands them on.
void Dispatch(const platform::ViewTouch& t) {
  CWndApp* app = CWndApp::GetApp();
  const K5_POS pt = {t.x, t.y};
  if (!app->ChkMessageLoop(pt)) return;
  if (t.state == 0) app->MouseDown(0, pt, nullptr);
  if (t.state == 1) app->MouseMove(1, {t.x - t.prevX, t.y - t.prevY}, nullptr);
  if (t.state == 2) app->MouseUp(2, pt, nullptr);
}

int64_t NowMs() {
  const platform::ClockReading r = platform::ClockNow();
  return r.seconds * 1000 + r.microseconds / 1000;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--root" && hasValue) {
      o.root = argv[++i];
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames" && hasValue) {
      o.frames = std::atoi(argv[++i]);
      if (o.frames <= 0) return false;
    } else if (arg == "--screenshot" && hasValue) {
      o.screenshot = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: uidemo [--root DIR] [--headless] [--frames N] [--screenshot FILE]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  if (o.root.empty()) o.root = (fs::absolute(argv[0]).parent_path() / "bundle").string();
  if (o.headless && o.frames == 0) o.frames = 1;
  std::error_code ec;
  fs::create_directories(fs::path(o.root) / "Documents", ec);
  platform::SetRootDir(o.root);

  platform::GLViewConfig config;
  config.headless = o.headless;
  config.title = "UI toolkit demo";
  auto view = platform::CreateGLView(config);
  if (!view) return 1;
  if (!CMyBitmap::Init3DEx(view.get(), platform::BundleDir().c_str(), false)) {
    std::fprintf(stderr, "uidemo: the drawing device did not start\n");
    return 1;
  }
  CMyBitmap::GameCameraSetOrientation(kOrientation);
  if (!GameDataSetQuery()->Init(platform::BundleDir().c_str())) {
    std::fprintf(stderr, "uidemo: the resource database did not start; images will be missing\n");
  }
  // The default font, which controls without a face of their own use.
  if (!CMyBitmap::GameFontCreate()) std::fprintf(stderr, "uidemo: the default font did not start\n");
  SetUIRenderer(&EngineUIRenderer());

  DemoDlg dlg;
  dlg.Build();

  std::vector<platform::ViewTouch> touches;
  std::vector<platform::ViewText> text;
  int64_t next = NowMs();
  for (int frame = 0; o.frames == 0 || frame < o.frames; ++frame) {
    if (!view->PollInput(touches, text)) break;
    for (const platform::ViewTouch& t : touches) Dispatch(t);
    dlg.Wheel(view->WheelSteps());
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(true, true, 0xFF101418);
    CWndApp::GetApp()->Paint();
    CMyBitmap::End3D();
    // The screenshot keeps the last frame: until the window closes, every
    // frame may be the last.
    if (!o.screenshot.empty() && (o.frames == 0 || frame == o.frames - 1)) view->CaptureNextFrame();
    CMyBitmap::Flip();
    if (!o.headless) {
      next += kFrameMs;
      const int64_t wait = next - NowMs();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
      else next = NowMs();
    }
  }
  if (!o.screenshot.empty() && !view->SaveScreenshot(o.screenshot)) {
    std::fprintf(stderr, "uidemo: cannot write %s\n", o.screenshot.c_str());
    return 1;
  }
  return 0;
}
