// The cover check over a run of the program: a window shown over the login
// scene, and one of the scene's own dialogs raised over it on purpose; two
// of the scene's own dialogs side by side, and one laid over the other.
#include "CoverCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "TestRoot.h"
#include "app/AppShell.h"
#include "ui/MyDialog.h"
#include "ui/UI.h"

namespace covercheck_test {

constexpr int kSampleDialog = 1001;  // the toolkit's sample dialog, centred
constexpr int kLoginBox = 134;       // the login scene's own account box
constexpr int kSettingsTip = 334;    // the login scene's own settings button, top right

class CoverCheckRun : public ::testing::TestWithParam<bool> {};

TEST_P(CoverCheckRun, NamesTheSceneDialogRaisedOverTheWindowInFront) {
  const bool raised = GetParam();
  app::AppOptions options;
  options.root = testsupport::RootDir();
  options.headless = true;
  options.frames = 3;
  options.dialogId = kSampleDialog;
  app::CAppShell shell(options);
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  if (raised) {
    const int box = GetUI()->CreateDialog(kLoginBox, 0);
    ASSERT_NE(box, 0);
    GetUI()->SetShow(box, true, true);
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

// The scene's own panels, with no window the player opened: the settings
// button in its corner, or moved onto the middle of the account box, drawn
// after it.
struct PanelCase {
  const char* name;
  bool overlapping;
};

class CoverCheckPanels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(CoverCheckPanels, NamesAScenePanelLaidOverAnother) {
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
  if (GetParam().overlapping) {
    ui->MoveDlg(tip, (boxRect.left + boxRect.right - (tipRect.right - tipRect.left)) / 2,
                (boxRect.top + boxRect.bottom - (tipRect.bottom - tipRect.top)) / 2);
  } else {
    ASSERT_FALSE(tipRect.left < boxRect.right && boxRect.left < tipRect.right && tipRect.top < boxRect.bottom &&
                 boxRect.top < tipRect.bottom)
        << "the settings button lies apart from the account box where it is laid out";
  }
  testsupport::CoverCheck cover([&shell] { return shell.Frame(); });
  ASSERT_EQ(shell.Run(), 0);
  if (!GetParam().overlapping) {
    EXPECT_EQ(cover.Untolerated({}), "");
    return;
  }
  ASSERT_FALSE(cover.Findings().empty());
  const testsupport::CoverFinding& first = cover.Findings().front();
  EXPECT_EQ(first.key.rfind("panel 134 control ", 0), 0u) << first.key;
  EXPECT_NE(first.key.find(" under window 334"), std::string::npos) << first.key;
  EXPECT_NE(first.front.find("dialog 134"), std::string::npos) << first.front;
  // The cover names the control that drew there: the settings button.
  EXPECT_NE(first.cover.find("dialog 334 (CDlgSysSetTip) control 1001 (button"), std::string::npos) << first.cover;
}

INSTANTIATE_TEST_SUITE_P(CoverCheck, CoverCheckPanels,
                         ::testing::Values(PanelCase{"Apart", false}, PanelCase{"Overlapping", true}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

}  // namespace covercheck_test
