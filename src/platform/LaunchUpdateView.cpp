#include "platform/LaunchUpdateView.h"

#include <cstdio>
#include <utility>

#include "platform/Alert.h"

namespace platform {
namespace {

constexpr const char* kOkButton = "确定";

}  // namespace

LaunchUpdateView::LaunchUpdateView(std::function<void()> enterGame) : m_enterGame(std::move(enterGame)) {}

void LaunchUpdateView::checkTimeOut() {
  if (m_updating) return;
  ShowAlert("检测新版本超时,可能你的网络连接有异常!", kOkButton, nullptr);
}

void LaunchUpdateView::exitView() {
  if (m_enterGame) m_enterGame();
}

void LaunchUpdateView::alertCheckFailed() {
  ShowAlert("检测新版本失败，请检查网络连接是否正常!", kOkButton, [this] { exitView(); });
}

void LaunchUpdateView::downloadManagerCheckUpdateFailed(DownloadManager*) { alertCheckFailed(); }

void LaunchUpdateView::downloadManagerDataDownloadStart(DownloadManager*) { m_updating = true; }

void LaunchUpdateView::downloadManagerDataDownProgress(DownloadManager*, int64_t currentSize, int64_t totalSize) {
  char text[96];
  std::snprintf(text, sizeof text, "%.2f KB / %.2f KB", static_cast<double>(currentSize) / 1024.0,
                static_cast<double>(totalSize) / 1024.0);
  m_downloadTip = text;
}

void LaunchUpdateView::downloadManagerDataDownloadFailed(DownloadManager*, const std::string&) {
  m_updating = false;
  alertCheckFailed();
}

void LaunchUpdateView::downloadManagerDataDownloadAllFinished(DownloadManager*) {
  m_updating = false;
  exitView();
}

}  // namespace platform
