#pragma once
// One HTTP(S) download, run on the calling thread: the reply's length is
// announced once, then the body arrives in pieces. Only http and https are
// spoken (redirects too), and only a 2xx reply counts. The time-out covers
// the connect and any stretch without data, never the whole transfer, so a
// large archive over a slow line still completes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct HttpDownloadHandler {
  // The reply is a 2xx; length is -1 when it gives none. False stops.
  std::function<bool(int64_t length)> onResponse;
  // A piece of the body. False stops.
  std::function<bool(const char* data, size_t size)> onData;
  // Asked now and then; true stops the transfer.
  std::function<bool()> cancelled;
};

enum class HttpDownloadResult {
  kDone,     // the whole body was delivered
  kStopped,  // a handler stopped it or it was cancelled
  kFailed,   // connection, protocol or status failure; see the error text
};

HttpDownloadResult HttpDownload(const std::string& url, int timeoutMs, const HttpDownloadHandler& handler,
                                std::string* error);

}  // namespace platform
