#include "platform/HttpPostSocket.h"

#include <curl/curl.h>

#include <memory>

#include "platform/HttpGlobal.h"

namespace platform {
namespace {

struct Body {
  std::string data;
  size_t limit = 0;
};

size_t Gather(char* data, size_t size, size_t count, void* user) {
  Body* body = static_cast<Body*>(user);
  const size_t n = size * count;
  if (body->data.size() + n > body->limit) return 0;  // curl then ends the transfer with an error
  body->data.append(data, n);
  return n;
}

// Ends the transfer when the program is ending.
int StopWhenEnding(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return HttpStopped() ? 1 : 0; }

std::string Escape(CURL* curl, const std::string& text) {
  char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

}  // namespace

HttpPostSocket::HttpPostSocket(const std::string& url) : m_url(url) {}

void HttpPostSocket::AddField(const std::string& name, const std::string& value) {
  m_fields.emplace_back(name, value);
}

bool HttpPostSocket::Open() {
  HttpGlobalInit();
  if (HttpStopped()) return false;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return false;
  CURL* c = curl.get();

  std::string form;
  for (const auto& field : m_fields) {
    if (!form.empty()) form += '&';
    form += Escape(c, field.first) + '=' + Escape(c, field.second);
  }
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Accept: text/html, text/plain, */*;q=0.01");
  headers = curl_slist_append(headers, "Connection: close");
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headerList(headers, curl_slist_free_all);

  Body body;
  body.limit = m_maxBody;
  curl_easy_setopt(c, CURLOPT_URL, m_url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Vela");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, form.c_str());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, m_timeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, m_timeoutMs);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Gather);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, StopWhenEnding);

  if (curl_easy_perform(c) != CURLE_OK) return false;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return false;
  OnData(body.data.c_str(), body.data.size());
  return true;
}

}  // namespace platform
