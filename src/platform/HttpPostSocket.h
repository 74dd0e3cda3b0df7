#pragma once
// One HTTP POST exchange with a form body (application/x-www-form-urlencoded,
// every name and value percent-encoded). The whole reply body is gathered
// and handed to OnData once, and only for a 2xx reply; an overall time-out
// ends a request that never answers.
#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class HttpPostSocket {
 public:
  explicit HttpPostSocket(const std::string& url);
  virtual ~HttpPostSocket() = default;
  HttpPostSocket(const HttpPostSocket&) = delete;
  HttpPostSocket& operator=(const HttpPostSocket&) = delete;

  void AddField(const std::string& name, const std::string& value);
  void SetTimeoutMs(long milliseconds) { m_timeoutMs = milliseconds; }
  // A longer reply body fails the request.
  void SetMaxBodyBytes(size_t bytes) { m_maxBody = bytes; }
  // Once the flag is true the exchange ends at its next progress check, as
  // it does when the program ends; the flag must outlive Open.
  void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }

  // Runs the exchange to its end on the calling thread. True when a 2xx
  // reply arrived and its body went to OnData.
  bool Open();

  const std::string& Url() const { return m_url; }

 protected:
  virtual void OnData(const char* data, size_t length) = 0;

 private:
  std::string m_url;
  std::vector<std::pair<std::string, std::string>> m_fields;
  long m_timeoutMs = 15000;
  size_t m_maxBody = 1 << 20;
  const std::atomic<bool>* m_stop = nullptr;
};

// True when a form sent to the address would cross the network readable on
// the way: an address that is not https:// and whose host is not this
// computer's loopback (127.0.0.0/8, ::1, "localhost"). An address that
// cannot be read counts as such.
bool IsPlainRemoteAddress(const std::string& url);

}  // namespace platform
