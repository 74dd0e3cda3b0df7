#pragma once
// The resource updater: asks the configured update servers whether the
// installed resource version is current, downloads the update archive one
// of them names, installs it and asks again. All network work runs on one
// worker thread of the manager's own, joined when the manager goes; every
// delegate callback is delivered on the main thread (through
// platform::RunMainThreadTasks), never after the manager is destroyed.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// What the updater reports (DownloadManagerDelegate) is the platform's.
#include "platform/DownloadManagerDelegate.h"

// One update server of the client settings' [update] section.
struct ServerList {
  std::string name;
  std::string url;  // IPv4 address
  int iServerPort = 0;
  int iServerCount = 0;  // how many servers the settings name

  // ServerCount, then Server<i> and Port<i> for each i from 0.
  static std::vector<ServerList> FromSettings();
};

class DownloadManager {
 public:
  DownloadManager();
  // Cancels what runs, joins the worker and drops every callback not yet
  // delivered.
  ~DownloadManager();
  DownloadManager(const DownloadManager&) = delete;
  DownloadManager& operator=(const DownloadManager&) = delete;

  void setDelegate(DownloadManagerDelegate* delegate);
  // Folder an archive is unpacked into (default: the documents folder).
  void setDownDir(const std::string& dir);

  // Starts the version check on the worker; an update it finds is
  // downloaded, installed and checked again. False while the worker runs.
  bool checkIsUpdate();
  // Downloads the archive at url into the unpack folder's "temp2.zip" and
  // unpacks it there, without a check afterwards. False while the worker
  // runs.
  bool startDownload(const std::string& url);
  // Stops the download under way and deletes its partial file; nothing more
  // is reported.
  void cancelLoadAction();

  // The installed resource version: key Version of "ini/version.ini" in the
  // documents folder, else in the bundle.
  static std::string currentVersion();
  // Stores the version in the documents folder's "ini/version.ini".
  static bool changeVersion(const std::string& version);

  bool isChecking() const { return m_bCheckUpdateStatus; }
  bool isBusy() const;

 private:
  struct Shared;

  bool startWorker(void (DownloadManager::*body)(std::string), const std::string& arg);
  void checkThread(std::string unused);
  void downloadThread(std::string url);
  // Asks each server in order; the first answer above 0 counts.
  int checkUpdateUrl(const std::string& version);
  void startReceive(const std::string& url);
  // Downloads into fileName and installs into m_downDir; false after a
  // failure (already reported) or a cancel.
  bool start(const std::string& url);
  bool download(const std::string& url);

  // Delivers a callback on the main thread, unless the manager is gone or
  // the run it belongs to was cancelled by then.
  void post(std::function<void(DownloadManagerDelegate&, DownloadManager*)> call);
  void reportFailed(const std::string& message);

  std::shared_ptr<Shared> m_shared;
  std::thread m_worker;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_bCheckUpdateStatus{false};
  bool m_bNeedCheckUpdate = false;
  std::string m_downDir;
  std::vector<std::string> m_urlArry;
  std::string m_fileURL;
  std::string m_fileName;
  std::string m_title;
  int64_t m_totalFileSize = 0;
  int64_t m_currentSize = 0;
  uint64_t m_iDataLen = 0;
  uint64_t m_iDataReceived = 0;
};
