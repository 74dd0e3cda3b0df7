/*
 * Runs a version check or a plain download on one worker thread; both end in start, which fetches
 * an archive, unpacks it and deletes it. The check repeats this until a server answers that the
 * version is ready, or until a failure or cancel. The worker never calls the delegate itself: post
 * queues each report for the main thread, together with a shared state block that outlives the
 * manager. A cancel is a flag which the worker polls between steps and during the transfer.
 */
#include "core/DownloadManager.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "core/UpdateArchive.h"
#include "core/UpdateQuery.h"
#include "engine/BaseFunc.h"
#include "platform/CIniFile.h"
#include "platform/ClientSettings.h"
#include "platform/HttpDownload.h"
#include "platform/MainThreadQueue.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersionFile = "ini/version.ini";
constexpr const char* kVersionSection = "version";
constexpr const char* kVersionKey = "Version";
constexpr int kDownloadTimeoutMs = 3000;
constexpr int kMaxUpdateServers = 64;

// A file that is missing or cannot be read gives an empty version rather than an error.
std::string ReadVersion(const std::string& path) {
  CIniFile ini;
  if (!fs::exists(path) || !ini.ReadFile(path)) return std::string();
  return ini.GetValue(kVersionSection, kVersionKey);
}

}  // namespace

// Owned jointly by the manager and each queued callback, so a callback that is delivered late can
// test alive without touching a destroyed manager.
struct DownloadManager::Shared {
  std::atomic<DownloadManagerDelegate*> delegate{nullptr};
  std::atomic<bool> alive{true};
  std::atomic<unsigned> run{0};  // bumped by a cancel: callbacks of the run before it are dropped
};

std::vector<ServerList> ServerList::FromSettings() {
  ClientSettings& settings = GetClientSettings();
  long long count = settings.GetInt("update", "ServerCount");
  if (count < 0 || count > kMaxUpdateServers) {
    LogMsg("update: ServerCount %lld is out of range, at most %d servers are asked", count, kMaxUpdateServers);
    // A count of -2 becomes 0 and 100 becomes 64. With 0 the list is empty and the check ends as
    // failed.
    count = count < 0 ? 0 : kMaxUpdateServers;
  }
  std::vector<ServerList> servers;
  for (int i = 0; i < count; ++i) {
    const std::string index = std::to_string(i);
    if (!settings.Has("update", "Server" + index)) {
      LogMsg("update server %d: no address in the settings", i);
      // A gap does not end the list: with a count of 3 and no Server1, Server0 and Server2 are
      // returned, both with iServerCount 3.
      continue;
    }
    ServerList server;
    server.name = "Server" + index;
    server.url = settings.GetString("update", "Server" + index);
    server.iServerPort = static_cast<int>(settings.GetInt("update", "Port" + index));
    server.iServerCount = static_cast<int>(count);
    servers.push_back(server);
  }
  return servers;
}

DownloadManager::DownloadManager() : m_shared(std::make_shared<Shared>()), m_downDir(platform::DocumentsDir()) {}

DownloadManager::~DownloadManager() {
  // Callbacks already queued are disarmed first, then the worker is told to stop. The join must
  // finish before the members go, because the worker uses them, and destroying a joinable
  // std::thread ends the program.
  m_shared->alive = false;
  m_shared->delegate = nullptr;
  m_cancel = true;
  if (m_worker.joinable()) m_worker.join();
}

void DownloadManager::setDelegate(DownloadManagerDelegate* delegate) { m_shared->delegate = delegate; }

void DownloadManager::setDownDir(const std::string& dir) {
  // Ignored while the worker runs, because the worker reads m_downDir without a lock.
  if (!isBusy()) m_downDir = dir;
}

bool DownloadManager::isBusy() const { return m_running; }

bool DownloadManager::checkIsUpdate() { return startWorker(&DownloadManager::checkThread, std::string()); }

bool DownloadManager::startDownload(const std::string& url) {
  return startWorker(&DownloadManager::downloadThread, url);
}

bool DownloadManager::startWorker(void (DownloadManager::*body)(std::string), const std::string& arg) {
  if (m_running) return false;
  // A worker that has finished is still joinable, and assigning a new thread over a joinable one
  // would end the program.
  if (m_worker.joinable()) m_worker.join();
  m_cancel = false;
  // Set before the thread exists: isBusy is true from here on, and a very short run cannot have
  // its final false overwritten.
  m_running = true;
  m_worker = std::thread([this, body, arg] {
    (this->*body)(arg);
    m_running = false;
  });
  return true;
}

void DownloadManager::cancelLoadAction() {
  // The new run number drops reports already queued: one posted in run 0 no longer matches once
  // this makes it 1. The flag below stops the worker and keeps post from queueing more.
  ++m_shared->run;
  m_cancel = true;
}

void DownloadManager::post(std::function<void(DownloadManagerDelegate&, DownloadManager*)> call) {
  if (m_cancel) return;
  std::shared_ptr<Shared> shared = m_shared;
  const unsigned run = shared->run;
  DownloadManager* self = this;
  platform::PostToMainThread([shared, run, self, call = std::move(call)] {
    DownloadManagerDelegate* delegate = shared->delegate;
    // Tested at delivery, not when posting, since the delegate, the manager or the run may have
    // changed while the call waited in the queue.
    if (delegate && shared->alive && shared->run == run) call(*delegate, self);
  });
}

void DownloadManager::reportFailed(const std::string& message) {
  LogMsg("update: %s", message.c_str());
  post([message](DownloadManagerDelegate& d, DownloadManager* m) { d.downloadManagerDataDownloadFailed(m, message); });
}

std::string DownloadManager::currentVersion() {
  const std::string documents = platform::DocumentsDir() + "/" + kVersionFile;
  // The existence of the documents file alone decides: if it cannot be read, the version is empty
  // and the bundle's is not used.
  if (fs::exists(documents)) return ReadVersion(documents);
  return ReadVersion(platform::BundleDir() + "/" + kVersionFile);
}

bool DownloadManager::changeVersion(const std::string& version) {
  const std::string path = platform::DocumentsDir() + "/" + kVersionFile;
  CIniFile ini;
  ini.SetPath(path);
  if (!fs::exists(path)) {
    LogMsg("file not exist");
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
  } else if (!ini.ReadFile()) {
    // An existing file is read before the key is set, so its other entries are carried over; if
    // that fails, nothing is written.
    return false;
  }
  return ini.SetValue(kVersionSection, kVersionKey, version, true) && ini.WriteFile();
}

void DownloadManager::checkThread(std::string) {
  // The version before the last download: an update that leaves it as it
  // was and is offered again would only be downloaded over and over.
  std::string downloadedAt;
  bool afterDownload = false;
  while (!m_cancel) {
    m_bCheckUpdateStatus = true;
    m_urlArry.clear();
    m_iDataLen = 0;
    m_iDataReceived = 0;
    const std::string version = currentVersion();
    LogMsg("strVer=%s \n", version.c_str());
    const int answer = checkUpdateUrl(version);
    m_bCheckUpdateStatus = false;
    if (m_cancel || answer != kUpdateAnswerUpdate) return;
    // If the first round downloaded at version 5 and the second still reads 5 with another update
    // on offer, the check ends as failed. If it reads 6, the next download goes ahead.
    if (afterDownload && version == downloadedAt) {
      LogMsg("update: the server offers an update again for version %s", version.c_str());
      post([](DownloadManagerDelegate& d, DownloadManager* m) { d.downloadManagerCheckUpdateFailed(m); });
      return;
    }
    downloadedAt = version;
    afterDownload = true;
    // Keeps start from reporting that all is finished; in a check that report comes from the
    // server's ready answer in the next round.
    m_bNeedCheckUpdate = true;
    // checkUpdateUrl has stored one address for this answer, so front() exists. This call sets
    // m_fileName, which start needs.
    startReceive(m_urlArry.front());
    if (!start(m_urlArry.front())) return;
  }
}

int DownloadManager::checkUpdateUrl(const std::string& version) {
  int answer = kUpdateAnswerNone;
  std::string url;
  for (const ServerList& server : ServerList::FromSettings()) {
    answer = getUpdateUrl(server.url, server.iServerPort, version, &url, &m_cancel);
    if (m_cancel) return kUpdateAnswerNone;
    // An answer of kUpdateAnswerNone or lower moves on to the next server; if none does better,
    // the switch below reports a failed check.
    if (answer > kUpdateAnswerNone) break;
  }
  switch (answer) {
    case kUpdateAnswerUpdate:
      m_urlArry.push_back(url);
      break;
    case kUpdateAnswerReady:
      post([](DownloadManagerDelegate& d, DownloadManager* m) { d.downloadManagerDataDownloadAllFinished(m); });
      break;
    default:
      post([](DownloadManagerDelegate& d, DownloadManager* m) { d.downloadManagerCheckUpdateFailed(m); });
      break;
  }
  return answer;
}

void DownloadManager::startReceive(const std::string&) {
  m_title = "resource update";  // names the task in the log only
  // The bundle may be read-only; the archive waits in the documents folder.
  m_fileName = platform::DocumentsDir() + "/temp.zip";
}

void DownloadManager::downloadThread(std::string url) {
  // No check follows a plain download, so start itself reports that all is finished.
  m_bNeedCheckUpdate = false;
  m_title = "resource download";  // names the task in the log only
  m_fileName = m_downDir + "/temp2.zip";
  start(url);
}

bool DownloadManager::start(const std::string& url) {
  m_fileURL = url;
  LogMsg("update: %s %s", m_title.c_str(), url.c_str());
  std::error_code ec;
  fs::remove(m_fileName, ec);  // a stale partial file would corrupt the new archive
  if (!download(url)) {
    fs::remove(m_fileName, ec);
    return false;
  }
  // Copied for the callback, which runs later on the main thread. It reports the download, not the
  // installation: the archive may be unpacked and removed by the time the delegate hears of it.
  const std::string fileName = m_fileName;
  post([fileName](DownloadManagerDelegate& d, DownloadManager* m) { d.downloadManagerDataDownloadFinished(m, fileName); });
  // A reply without data creates no file; unpacking is then skipped and the run counts as
  // successful.
  if (fs::exists(m_fileName)) {
    const UpdateArchiveResult result = UnpackUpdateArchive(m_fileName, m_downDir);
    fs::remove(m_fileName, ec);
    if (!result.ok) {
      reportFailed(result.message);
      return false;
    }
  }
  if (!m_bNeedCheckUpdate)
    post([](DownloadManagerDelegate& d, DownloadManager* m) { d.downloadManagerDataDownloadAllFinished(m); });
  return !m_cancel;
}

bool DownloadManager::download(const std::string& url) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(nullptr, std::fclose);
  // The handlers only note what went wrong and stop the transfer by returning false; the one
  // report is made after HttpDownload has returned.
  bool invalid = false;
  bool writeFailed = false;
  platform::HttpDownloadHandler handler;
  handler.onResponse = [&](int64_t length) {
    m_currentSize = 0;
    m_totalFileSize = length;
    // A negative length is treated as a bad address, so no start is reported and no data accepted.
    if (length < 0) {
      invalid = true;
      return false;
    }
    m_iDataLen = static_cast<uint64_t>(length);
    post([](DownloadManagerDelegate& d, DownloadManager* m) { d.downloadManagerDataDownloadStart(m); });
    return true;
  };
  handler.onData = [&](const char* data, size_t size) {
    m_currentSize += static_cast<int64_t>(size);
    m_iDataReceived += size;
    // Copied because the worker goes on counting before the callback runs. For 1000 bytes arriving
    // as 400 and 600, the reports are 400 of 1000 and 1000 of 1000.
    const int64_t current = m_currentSize, total = m_totalFileSize;
    post([current, total](DownloadManagerDelegate& d, DownloadManager* m) {
      d.downloadManagerDataDownProgress(m, current, total);
    });
    // Opened at the first block of data. Append mode relies on start having removed any older file
    // of this name.
    if (!file) file.reset(std::fopen(m_fileName.c_str(), "ab+"));
    if (!file || std::fwrite(data, 1, size, file.get()) != size) {
      writeFailed = true;
      return false;
    }
    return true;
  };
  handler.cancelled = [this] { return m_cancel.load(); };

  std::string error;
  const platform::HttpDownloadResult result = platform::HttpDownload(url, kDownloadTimeoutMs, handler, &error);
  // Closing flushes buffered data, so a full disk may show only here. It must also happen before
  // start unpacks the file; release keeps the pointer from closing it twice.
  if (file && std::fclose(file.release()) != 0) writeFailed = true;
  // Tested before the errors, so that a transfer stopped by a cancel is not reported as a failure.
  if (m_cancel) return false;
  if (invalid) {
    reportFailed("Invalid URL [" + url + "]");
    return false;
  }
  if (writeFailed) {
    reportFailed("Write file failed!");
    return false;
  }
  if (result != platform::HttpDownloadResult::kDone) {
    reportFailed(error.empty() ? "Download failed [" + url + "]" : error + " [" + url + "]");
    return false;
  }
  return true;
}
