#include "platform/HttpPostSocket.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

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

// Ends the transfer when the program is ending or its owner stops it.
int StopWhenEnding(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* flag = static_cast<const std::atomic<bool>*>(stop);
  return HttpStopped() || (flag && flag->load()) ? 1 : 0;
}

std::string Escape(CURL* curl, const std::string& text) {
  char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

// One part of a parsed address; empty when it has none.
std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return std::string();
  std::string out = text;
  curl_free(text);
  return out;
}

bool IsLoopbackHost(std::string host) {
  if (strcasecmp(host.c_str(), "localhost") == 0) return true;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    in6_addr address6{};
    return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &address6) == 1 &&
           IN6_IS_ADDR_LOOPBACK(&address6);
  }
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

bool IsPlainRemoteAddress(const std::string& url) {
  // Read the way the transfer will read it, so that a user part or an odd
  // form of the host cannot make a remote address look local.
  std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return true;
  if (strcasecmp(UrlPart(parsed.get(), CURLUPART_SCHEME).c_str(), "https") == 0) return false;
  return !IsLoopbackHost(UrlPart(parsed.get(), CURLUPART_HOST));
}

HttpPostSocket::HttpPostSocket(const std::string& url) : m_url(url) {}

void HttpPostSocket::AddField(const std::string& name, const std::string& value) {
  m_fields.emplace_back(name, value);
}

bool HttpPostSocket::Open() {
  HttpGlobalInit();
  if (HttpStopped() || (m_stop && m_stop->load())) return false;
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
  // A passport form carries a password: an https service must prove who it
  // is. Redirects are not followed, so none can lead the form elsewhere.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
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
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(m_stop));

  if (curl_easy_perform(c) != CURLE_OK) return false;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return false;
  OnData(body.data.c_str(), body.data.size());
  return true;
}

}  // namespace platform
