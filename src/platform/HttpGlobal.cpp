#include "platform/HttpGlobal.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace platform {
namespace {

std::once_flag g_httpInitOnce;
std::atomic<bool> g_httpStopped{false};
std::atomic<bool> g_httpCleaned{false};

}  // namespace

void HttpGlobalInit() {
  std::call_once(g_httpInitOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void HttpStopAll() { g_httpStopped.store(true); }

bool HttpStopped() { return g_httpStopped.load(); }

void HttpGlobalCleanup() {
  if (g_httpCleaned.exchange(true)) return;
  HttpGlobalInit();  // balances the clean-up when nothing set it up yet
  curl_global_cleanup();
}

}  // namespace platform
