/*
 * Runs one blocking libcurl transfer and sorts its outcome into done, stopped or failed. The
 * callbacks share a Transfer on the caller's stack: body pieces pass through OnBody, which first
 * has Announce check the status, while OnProgress polls for cancellation. Both can only abort
 * through curl's return code, so the flags they leave in the Transfer tell the final checks why
 * the transfer ended.
 */
#include "platform/HttpDownload.h"

#include <curl/curl.h>

#include <memory>

#include "platform/HttpGlobal.h"

namespace platform {
namespace {

struct Transfer {
  CURL* curl = nullptr;
  const HttpDownloadHandler* handler = nullptr;
  bool announced = false;
  bool stopped = false;  // by a handler, not by curl
  long status = 0;
};

bool IsSuccess(long status) { return status >= 200 && status <= 299; }

// Tells the handler about the reply once its status and length are known:
// at its first body byte, or at the end for an empty body.
bool Announce(Transfer& t) {
  if (t.announced) return true;
  // Set before the status is judged, so onResponse runs at most once and the end of HttpDownload
  // can tell a refused status from no reply at all.
  t.announced = true;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &t.status);
  if (!IsSuccess(t.status)) return false;
  curl_off_t length = -1;
  if (curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
  if (t.handler->onResponse && !t.handler->onResponse(static_cast<int64_t>(length))) {
    t.stopped = true;
    return false;
  }
  return true;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  Transfer& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Returning 0 for a non-empty piece makes curl fail with a write error. An error page's body
  // thus never reaches onData.
  if (!Announce(t)) return 0;
  if (t.handler->onData && !t.handler->onData(data, n)) {
    t.stopped = true;
    return 0;
  }
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  Transfer& t = *static_cast<Transfer*>(user);
  if (HttpStopped() || (t.handler->cancelled && t.handler->cancelled())) {
    t.stopped = true;
    return 1;
  }
  return 0;
}

}  // namespace

HttpDownloadResult HttpDownload(const std::string& url, int timeoutMs, const HttpDownloadHandler& handler,
                                std::string* error) {
  HttpGlobalInit();
  if (HttpStopped()) return HttpDownloadResult::kStopped;
  std::string ignored;
  std::string& message = error ? *error : ignored;
  message.clear();
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    message = "cannot start a transfer";
    return HttpDownloadResult::kFailed;
  }
  CURL* c = curl.get();
  Transfer t;
  t.curl = c;
  t.handler = &handler;
  char curlError[CURL_ERROR_SIZE] = {0};
  // curl counts this limit in whole seconds, so round up: 1500 ms gives (1500 + 999) / 1000 = 2.
  // Zero would switch the idle limit off, hence at least 1.
  const long seconds = timeoutMs <= 0 ? 1L : static_cast<long>((timeoutMs + 999) / 1000);

  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  // Keeps curl from using signals for time-outs, which is unsafe with several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Vela");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
  // Idle time-out: less than a byte a second for that long ends the transfer.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, seconds);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  // curl calls the progress function only when this is 0.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);

  const CURLcode rc = curl_easy_perform(c);
  // Comes before the look at rc, since a handler's stop also surfaces as a curl error.
  if (t.stopped) return HttpDownloadResult::kStopped;
  // A reply without a body never entered OnBody, so it is announced here; onResponse can still
  // stop it.
  if (rc == CURLE_OK && !Announce(t)) {
    if (t.stopped) return HttpDownloadResult::kStopped;
  }
  // Also before rc: a 404 with a body ends in a write error, and the status is the more useful
  // message.
  if (t.announced && !IsSuccess(t.status)) {
    message = "HTTP status " + std::to_string(t.status);
    return HttpDownloadResult::kFailed;
  }
  if (rc != CURLE_OK) {
    message = curlError[0] ? curlError : curl_easy_strerror(rc);
    return HttpDownloadResult::kFailed;
  }
  return HttpDownloadResult::kDone;
}

}  // namespace platform
