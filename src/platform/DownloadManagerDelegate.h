#pragma once
// What the resource updater reports to the view that shows its progress.
// The platform's launch view implements it; the updater (in the core) calls
// it on the main thread. Every callback is optional.
#include <cstdint>
#include <string>

class DownloadManager;

class DownloadManagerDelegate {
 public:
  virtual ~DownloadManagerDelegate() = default;
  virtual void downloadManagerCheckUpdateFailed(DownloadManager*) {}
  virtual void downloadManagerDataDownloadStart(DownloadManager*) {}
  virtual void downloadManagerDataDownProgress(DownloadManager*, int64_t /*currentSize*/, int64_t /*totalSize*/) {}
  virtual void downloadManagerDataDownloadFailed(DownloadManager*, const std::string& /*message*/) {}
  virtual void downloadManagerDataDownloadFinished(DownloadManager*, const std::string& /*fileName*/) {}
  virtual void downloadManagerDataDownloadAllFinished(DownloadManager*) {}
};
