#include "platform/LaunchUpdateView.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"

namespace launchupdateview_test {

SHARES_A_PROCESS(LaunchUpdateViewTest);

// Headless, an alert is logged and its button counts as pressed at once, so
// the ways into the game can be followed without a window.
TEST(LaunchUpdateViewTest, FailuresAlertAndGoOnIntoTheGame) {
  struct Case {
    const char* label;
    std::function<void(platform::LaunchUpdateView&)> event;
    int entered;
  };
  const Case cases[] = {
      {"check failed", [](auto& v) { v.downloadManagerCheckUpdateFailed(nullptr); }, 1},
      {"download failed", [](auto& v) { v.downloadManagerDataDownloadFailed(nullptr, "Invalid URL [x]"); }, 1},
      {"all finished", [](auto& v) { v.downloadManagerDataDownloadAllFinished(nullptr); }, 1},
      {"check timed out", [](auto& v) { v.checkTimeOut(); }, 0},  // only tells the player
  };
  for (const Case& c : cases) {
    int entered = 0;
    platform::LaunchUpdateView view([&] { ++entered; }, {"The check timed out.", "The check failed.", "OK"});
    c.event(view);
    EXPECT_EQ(entered, c.entered) << c.label;
  }
}

TEST(LaunchUpdateViewTest, TheTipShowsKilobytesAndAStartedDownloadSilencesTheTimeOut) {
  platform::LaunchUpdateView view(nullptr, {});
  EXPECT_FALSE(view.isUpdating());
  view.downloadManagerDataDownloadStart(nullptr);
  EXPECT_TRUE(view.isUpdating());
  view.checkTimeOut();  // no alert while a download runs (and no crash without a way on)
  view.downloadManagerDataDownProgress(nullptr, 1536, 3 * 1024 * 1024 + 5);
  EXPECT_EQ(view.downloadTip(), "1.50 KB / 3072.00 KB");
  view.downloadManagerDataDownProgress(nullptr, 0, 0);
  EXPECT_EQ(view.downloadTip(), "0.00 KB / 0.00 KB");
}

}  // namespace launchupdateview_test
