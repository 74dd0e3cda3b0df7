/*
 * Reacts to a download manager's callbacks during the launch update and passes control to the game
 * through m_enterGame. Both success and failure end in exitView, failure by way of an alert;
 * m_updating keeps the time-out quiet while data is arriving.
 */
#include "platform/LaunchUpdateView.h"

#include <cstdio>
#include <utility>

#include "platform/Alert.h"

namespace platform {

LaunchUpdateView::LaunchUpdateView(std::function<void()> enterGame, Texts texts)
    : m_enterGame(std::move(enterGame)), m_texts(std::move(texts)) {}

void LaunchUpdateView::checkTimeOut() {
  if (m_updating) return;
  ShowAlert(m_texts.timedOut, m_texts.button, nullptr);
}

void LaunchUpdateView::exitView() {
  if (m_enterGame) m_enterGame();
}

void LaunchUpdateView::alertCheckFailed() {
  // The callback holds this view's address, so the view must still exist when the alert runs it.
  ShowAlert(m_texts.failed, m_texts.button, [this] { exitView(); });
}

void LaunchUpdateView::downloadManagerCheckUpdateFailed(DownloadManager*) { alertCheckFailed(); }

void LaunchUpdateView::downloadManagerDataDownloadStart(DownloadManager*) { m_updating = true; }

void LaunchUpdateView::downloadManagerDataDownProgress(DownloadManager*, int64_t currentSize, int64_t totalSize) {
  char text[96];
  // Sizes arrive in bytes: 1536 of 2048 shows as "1.50 KB / 2.00 KB".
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
