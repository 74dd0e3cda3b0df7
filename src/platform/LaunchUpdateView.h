#pragma once
// The launch view's side of the resource updater: the download tip label,
// the alerts on a failed or timed-out check, and the way on into the game.
// The application shell's launch view controller owns one and hands it to
// the updater as its delegate.
#include <functional>
#include <string>

#include "platform/DownloadManagerDelegate.h"

namespace platform {

class LaunchUpdateView : public DownloadManagerDelegate {
 public:
  // The alerts' words, in the player's language.
  struct Texts {
    std::string timedOut;  // the check took too long
    std::string failed;    // the check or the download failed
    std::string button;    // the alerts' one button
  };

  // enterGame is what the launch view does to leave (it posts "EnterGame").
  LaunchUpdateView(std::function<void()> enterGame, Texts texts);

  // The check took too long: unless a download runs, tells the player.
  void checkTimeOut();
  // Leaves the launch view for the game.
  void exitView();

  void downloadManagerCheckUpdateFailed(DownloadManager*) override;
  void downloadManagerDataDownloadStart(DownloadManager*) override;
  void downloadManagerDataDownProgress(DownloadManager*, int64_t currentSize, int64_t totalSize) override;
  void downloadManagerDataDownloadFailed(DownloadManager*, const std::string& message) override;
  void downloadManagerDataDownloadAllFinished(DownloadManager*) override;

  bool isUpdating() const { return m_updating; }
  // The download tip label's text: "<current> KB / <total> KB".
  const std::string& downloadTip() const { return m_downloadTip; }

 private:
  void alertCheckFailed();

  std::function<void()> m_enterGame;
  Texts m_texts;
  bool m_updating = false;
  std::string m_downloadTip;
};

}  // namespace platform
