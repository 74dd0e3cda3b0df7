// The cover check over a run of the program: a window shown over the login
// scene, and one of the scene's own dialogs raised over it on purpose; two
// of the scene's own dialogs side by side, and one laid over the other; a
// notice over one of them, and apart.
#include "CoverCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestRoot.h"
#include "app/AppShell.h"
#include "core/FrontWindow.h"
#include "core/GameApp.h"
#include "core/ScreenUserMsg.h"
#include "ui/MyDialog.h"
#include "ui/UI.h"

namespace covercheck_test {

constexpr int kSampleDialog = 1001;  // the toolkit's sample dialog, centred
constexpr int kLoginBox = 134;       // the login scene's own account box
constexpr int kSettingsTip = 334;    // the login scene's own settings button, top right

class CoverCheckRun : public ::testing::TestWithParam<bool> {};

// The program launched with the sample dialog shown over the login scene,
// to run three frames.
std::unique_ptr<app::CAppShell> SampleShell() {
  app::AppOptions options;
  options.root = testsupport::RootDir();
  options.headless = true;
  options.frames = 3;
  options.dialogId = kSampleDialog;
  auto shell = std::make_unique<app::CAppShell>(options);
  std::string error;
  if (!shell->Launch(error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  return shell;
}

TEST_P(CoverCheckRun, NamesTheSceneDialogRaisedOverTheWindowInFront) {
  const bool raised = GetParam();
  const std::unique_ptr<app::CAppShell> launched = SampleShell();
  ASSERT_NE(launched, nullptr);
  app::CAppShell& shell = *launched;
  if (raised) {
    // Pinned: raised the usual way, a scene's own dialog stays behind the
    // window the player opened.
    const int box = GetUI()->CreateDialog(kLoginBox, 0);
    ASSERT_NE(box, 0);
    GetUI()->SetShow(box, true, true);
    static_cast<CUI*>(GetUI())->GetDlg(box)->BindToTop(true);
  }
  testsupport::CoverCheck cover([&shell] { return shell.Frame(); });
  ASSERT_EQ(shell.Run(), 0);
  EXPECT_GT(cover.FramesChecked(), 0);
  if (!raised) {
    EXPECT_EQ(cover.Untolerated({}), "");
    return;
  }
  ASSERT_FALSE(cover.Findings().empty());
  const testsupport::CoverFinding& first = cover.Findings().front();
  EXPECT_NE(first.key.find("front 1001 "), std::string::npos) << first.key;
  EXPECT_NE(first.key.find(" under window 134"), std::string::npos) << first.key;
  EXPECT_NE(first.cover.find("dialog 134"), std::string::npos) << first.cover;
  const std::string line = testsupport::CoverCheck::Describe(first);
  EXPECT_NE(line.find("is covered by dialog 134"), std::string::npos) << line;
  // Named, a finding is tolerated; anything else still fails.
  std::vector<std::string> all;
  for (const testsupport::CoverFinding& f : cover.Findings()) all.push_back(f.key);
  EXPECT_EQ(cover.Untolerated(all), "");
  all.pop_back();
  EXPECT_NE(cover.Untolerated(all), "");
}

INSTANTIATE_TEST_SUITE_P(CoverCheck, CoverCheckRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Raised") : std::string("Alone");
                         });

// An alert over the window in front, as the probe hears a frame of it: one
// that answers what the player did may lie over the window's texts and
// pictures, never over a control a tap works on, nor over anything of a
// window opened after it came up; a notice over none of its controls.
struct AlertCase {
  const char* name;
  bool answer;
  bool overTap;  // over a control a tap works on, else over a text or picture
  bool finding;
  bool later = false;  // the window was opened after the alert came up
};

class CoverCheckAlert : public ::testing::TestWithParam<AlertCase> {};

TEST_P(CoverCheckAlert, AnAnswerMayLieOverTheWindowsTextsOnly) {
  const AlertCase& c = GetParam();
  const std::unique_ptr<app::CAppShell> launched = SampleShell();
  ASSERT_NE(launched, nullptr);
  app::CAppShell& shell = *launched;
  ASSERT_EQ(shell.Run(), 0);
  CMyDialog* front = PlayerWindowInFront();
  ASSERT_NE(front, nullptr);
  K5_RECT target{};
  bool found = false;
  ForEachControl(front, [&](CWndObject* control, const K5_RECT& box) {
    if (!found && TakesTaps(control) == c.overTap) {
      target = box;
      found = true;
    }
  });
  ASSERT_TRUE(found) << "the sample dialog has no such control";
  if (c.later) front->SetVisible(false);
  if (c.answer) {
    ShowUsrAlertMsg_UTF8("The mail was sent.");
  } else {
    ShowUsrNoticeMsg_UTF8("Cities under attack: City 102");
  }
  if (c.later) {
    getGameApp()->render();  // the alert's first frame, with no window shown
    front->SetVisible(true);
  }
  testsupport::CoverCheck cover([&shell] { return shell.Frame(); });
  cover.Layer("scene", nullptr);
  cover.Layer("window", static_cast<CWndObject*>(front));
  cover.Layer("alert", nullptr);
  cover.Drawn(target);
  cover.Layer("end", nullptr);
  ShowUsrAlertMsg(L"");
  EXPECT_EQ(cover.Untolerated({}).empty(), !c.finding) << cover.Untolerated({});
  if (c.finding) EXPECT_NE(cover.Findings().front().key.find(" under the alert"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(CoverCheck, CoverCheckAlert,
                         ::testing::Values(AlertCase{"AnswerOverText", true, false, false},
                                           AlertCase{"AnswerOverButton", true, true, true},
                                           AlertCase{"AnswerOverTextOfALaterWindow", true, false, true, true},
                                           AlertCase{"NoticeOverText", false, false, true},
                                           AlertCase{"NoticeOverButton", false, true, true}),
                         [](const ::testing::TestParamInfo<AlertCase>& info) { return std::string(info.param.name); });

// The scene's own panels, with no window the player opened: the settings
// button in its corner, or moved onto the middle of the account box, drawn
// after it; or a notice, which the game draws after every dialog, over one
// of the box's controls or apart from them all (fed to the check as a
// frame's layers: the login scene itself shows no notices).
enum class Over { kSettingsTip, kNotice };

struct PanelCase {
  const char* name;
  Over over;
  bool overlapping;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

bool Meets(const UITypes::RECT& a, const UITypes::RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

CMyDialog* Shown(int templateId) {
  for (CMyDialog* dlg : ShownWindows()) {
    if (dlg->GetTemplateID() == templateId) return dlg;
  }
  return nullptr;
}

// A frame that draws the dialog and then the notice over the pixels given.
void NoticeFrame(testsupport::CoverCheck& cover, CMyDialog* dlg, const K5_RECT& notice) {
  cover.Layer("scene", nullptr);
  cover.Layer("window", static_cast<CWndObject*>(dlg));
  cover.Layer("notices", nullptr);
  cover.Drawn(notice);
  cover.Layer("end", nullptr);
}

class CoverCheckPanels : public ::testing::TestWithParam<PanelCase> {
 protected:
  void TearDown() override { CScreenUserMsg::GetInstance()->Reset(); }
};

TEST_P(CoverCheckPanels, NamesAScenePanelLaidOverAnother) {
  const PanelCase& c = GetParam();
  app::AppOptions options;
  options.root = testsupport::RootDir();
  options.headless = true;
  options.frames = 3;
  app::CAppShell shell(options);
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  IUI* ui = GetUI();
  const int box = ui->CreateDialog(kLoginBox, 0);
  const int tip = ui->CreateDialog(kSettingsTip, 0);
  ASSERT_NE(box, 0);
  ASSERT_NE(tip, 0);
  ui->SetShow(box, true, true);
  ui->SetShow(tip, true, true);
  UITypes::RECT boxRect{};
  UITypes::RECT tipRect{};
  ASSERT_TRUE(ui->GetClientRect(box, boxRect));
  ASSERT_TRUE(ui->GetClientRect(tip, tipRect));
  if (c.over == Over::kSettingsTip && c.overlapping) {
    ui->MoveDlg(tip, (boxRect.left + boxRect.right - (tipRect.right - tipRect.left)) / 2,
                (boxRect.top + boxRect.bottom - (tipRect.bottom - tipRect.top)) / 2);
  } else {
    ASSERT_FALSE(Meets(tipRect, boxRect))
        << "the settings button lies apart from the account box where it is laid out";
  }
  testsupport::CoverCheck cover([&shell] { return shell.Frame(); });
  ASSERT_EQ(shell.Run(), 0);
  if (c.over == Over::kNotice) {
    CMyDialog* account = Shown(kLoginBox);
    ASSERT_NE(account, nullptr);
    const std::vector<K5_RECT> controls = ControlBoxes(account);
    ASSERT_FALSE(controls.empty());
    CScreenUserMsg::GetInstance()->AddScreenMsg("The bazaar opens at noon.", 0xFFFFFFFFu);
    ASSERT_TRUE(CScreenUserMsg::GetInstance()->GetScreenMsg());
    // Apart: a notice in the screen's top-left corner, left of the box.
    const K5_RECT corner = {0, 0, 4, 4};
    ASSERT_FALSE(Meets(UITypes::RECT{corner.left, corner.top, corner.right, corner.bottom}, boxRect));
    NoticeFrame(cover, account, c.overlapping ? controls.front() : corner);
  }
  if (!c.overlapping) {
    EXPECT_EQ(cover.Untolerated({}), "");
    return;
  }
  ASSERT_FALSE(cover.Findings().empty());
  const testsupport::CoverFinding& first = cover.Findings().front();
  EXPECT_EQ(first.key.rfind("panel 134 control ", 0), 0u) << first.key;
  EXPECT_NE(first.front.find("dialog 134"), std::string::npos) << first.front;
  if (c.over == Over::kNotice) {
    EXPECT_NE(first.key.find(" under the notices"), std::string::npos) << first.key;
    EXPECT_EQ(first.cover, "the notices \"The bazaar opens at noon.\"");
    return;
  }
  EXPECT_NE(first.key.find(" under window 334"), std::string::npos) << first.key;
  // The cover names the control that drew there: the settings button.
  EXPECT_NE(first.cover.find("dialog 334 (CDlgSysSetTip) control 1001 (button"), std::string::npos) << first.cover;
}

INSTANTIATE_TEST_SUITE_P(CoverCheck, CoverCheckPanels,
                         ::testing::Values(PanelCase{"Apart", Over::kSettingsTip, false},
                                           PanelCase{"Overlapping", Over::kSettingsTip, true},
                                           PanelCase{"NoticeApart", Over::kNotice, false},
                                           PanelCase{"NoticeOverlapping", Over::kNotice, true}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// The figures a scene's map draws for the player, apart from the account box
// or under its middle, as the probe hears them over a frame of the login
// scene.
struct FigureCase {
  const char* name;
  bool underTheBox;
};

class CoverCheckFigures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(CoverCheckFigures, NamesTheScenePanelDrawnOverTheMapsFigures) {
  app::AppOptions options;
  options.root = testsupport::RootDir();
  options.headless = true;
  options.frames = 1;
  app::CAppShell shell(options);
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  ASSERT_EQ(shell.Run(), 0);
  IUI* ui = GetUI();
  const int box = ui->CreateDialog(kLoginBox, 0);
  ASSERT_NE(box, 0);
  ui->SetShow(box, true, true);
  UITypes::RECT boxRect{};
  ASSERT_TRUE(ui->GetClientRect(box, boxRect));
  const int midX = (boxRect.left + boxRect.right) / 2;
  const int midY = (boxRect.top + boxRect.bottom) / 2;
  const K5_RECT figure = GetParam().underTheBox ? K5_RECT{midX - 10, midY - 10, midX + 10, midY + 10}
                                                : K5_RECT{boxRect.right + 4, boxRect.top, boxRect.right + 24, boxRect.top + 20};
  testsupport::CoverCheck cover([] { return 7; });
  cover.Layer("scene", nullptr);
  cover.Layer("scene figures", nullptr);
  cover.Drawn(figure);
  cover.Layer("scene figures end", nullptr);
  cover.Layer("window", static_cast<CUI*>(ui)->GetDlg(box));
  cover.Drawn(K5_RECT{boxRect.left, boxRect.top, boxRect.right, boxRect.bottom});
  cover.Layer("end", nullptr);
  if (!GetParam().underTheBox) {
    EXPECT_EQ(cover.Untolerated({}), "");
    return;
  }
  ASSERT_EQ(cover.Findings().size(), 1u) << cover.Untolerated({});
  const testsupport::CoverFinding& f = cover.Findings().front();
  EXPECT_EQ(f.key, "figures under window 134");
  EXPECT_EQ(f.frame, 7);
  EXPECT_NE(f.cover.find("dialog 134"), std::string::npos) << f.cover;
}

INSTANTIATE_TEST_SUITE_P(CoverCheck, CoverCheckFigures,
                         ::testing::Values(FigureCase{"Apart", false}, FigureCase{"UnderTheBox", true}),
                         [](const ::testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

}  // namespace covercheck_test
