#include "core/AutoUpdateLib.h"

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
  manager->setDownDir(downDir);
  manager->startDownload(url);
  return manager;
}
