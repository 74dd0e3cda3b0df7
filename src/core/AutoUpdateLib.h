#pragma once
// Entry points of the resource updater. The game itself starts neither: the
// launch view enters the game at once. Whoever starts one keeps the manager
// it returns (destroying it stops the work and joins its thread) and runs
// platform::RunMainThreadTasks on the main thread so that the delegate hears
// of the progress.
#include <memory>
#include <string>

#include "core/DownloadManager.h"
#include "platform/LaunchUpdateView.h"

class AutoUpdateLib {
 public:
  // Checks the configured update servers and installs an update into the
  // documents folder, checking again afterwards.
  static std::unique_ptr<DownloadManager> AutoStartUpdate(DownloadManagerDelegate* delegate);
  // Downloads the archive at url and unpacks it into downDir.
  static std::unique_ptr<DownloadManager> DownLoadPacket(DownloadManagerDelegate* delegate,
                                                         const std::string& downDir, const std::string& url);
  // The launch view's alert texts from the current language.
  static platform::LaunchUpdateView::Texts LaunchViewTexts();
};
