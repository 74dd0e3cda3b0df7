// The cover check over a run of the program: a window shown over the login
// scene, and one of the scene's own dialogs raised over it on purpose.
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

}  // namespace covercheck_test
