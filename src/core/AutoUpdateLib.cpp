/*
 * Each starter creates a manager, sets it up and sets its worker going, then passes ownership to
 * the caller; the alert texts are looked up separately by number in the language table.
 */
#include "core/AutoUpdateLib.h"

#include "core/MultLangController.h"

namespace auto_update_lib {

constexpr int kTextTimedOut = 57084020;
constexpr int kTextFailed = 57084021;
constexpr int kTextButton = 57000044;  // the message box's OK

}  // namespace auto_update_lib

std::unique_ptr<DownloadManager> AutoUpdateLib::AutoStartUpdate(DownloadManagerDelegate* delegate) {
  auto manager = std::make_unique<DownloadManager>();
  manager->setDelegate(delegate);
  manager->checkIsUpdate();
  return manager;
}

std::unique_ptr<DownloadManager> AutoUpdateLib::DownLoadPacket(DownloadManagerDelegate* delegate,
                                                               const std::string& downDir, const std::string& url) {
  auto manager = std::make_unique<DownloadManager>();
  manager->setDelegate(delegate);
  // Has to come before startDownload, since the manager ignores a new folder while its worker
  // runs.
  manager->setDownDir(downDir);
  manager->startDownload(url);
  return manager;
}

platform::LaunchUpdateView::Texts AutoUpdateLib::LaunchViewTexts() {
  namespace a = auto_update_lib;
  IMultLangController* lang = getIMultLangController();
  // The values are matched by position: timed out, failed, button.
  return {lang->get_SysResStringByID(a::kTextTimedOut), lang->get_SysResStringByID(a::kTextFailed),
          lang->get_SysResStringByID(a::kTextButton)};
}
