/*
 * Reads the reply of one HTTP request according to its type and passes results to the data center.
 * RunHttpRequest sets the limits, adds the fields and opens the socket; OnData takes the body and
 * picks the reader. A server list is pushed from OnData at once, while a passport reply only fills
 * m_answer, m_strResult and m_strQueued and goes out when QueuePassportReply is called.
 */
#include "core/net/sSocket.h"

#include <cstring>

#include "core/INetDataCenter.h"
#include "core/net/PassportReply.h"
#include "platform/ClientSettings.h"
#include "platform/JsonGet.h"

namespace sockets {

sSocket::sSocket(const std::string& url, int type, INetDataCenter& center)
    : platform::HttpPostSocket(url), m_nType(type), m_center(center) {}

bool sSocket::GetPassPortID(std::string& out) const {
  out = m_strResult;
  return !m_strResult.empty();
}

void sSocket::QueuePassportReply() const {
  if (!m_strQueued.empty()) m_center.pushNetData(m_strQueued.c_str(), 0);
}

void sSocket::OnData(const char* data, size_t length) {
  // The body arrives whole; a zero byte ends the text, as on the game
  // connection.
  const void* zero = std::memchr(data, 0, length);
  if (zero) length = static_cast<size_t>(static_cast<const char*>(zero) - data);
  const std::string text(data, length);
  switch (m_nType) {
    case kPassportByAccount:
      ReadPassportByAccount(text);
      break;
    case kPassportByPlatformId:
      ReadPassportByPlatformId(text);
      break;
    case kServerList: {
      // Text around the object is cut away: in x{"a":1}y first is 1 and last is 7, so 7 bytes are
      // parsed.
      const size_t first = text.find('{');
      const size_t last = text.rfind('}');
      if (first == std::string::npos || last == std::string::npos || last < first) break;
      Json::Value value;
      if (!jsonget::Parse(text.data() + first, last - first + 1, value) || !value.isObject()) break;
      value["op"] = 999;
      const std::string styled = value.toStyledString();
      m_center.pushNetData(styled.c_str(), 0);
      m_bDeliveredList = true;
      break;
    }
    default:
      break;
  }
}

void sSocket::ReadPassportByAccount(const std::string& text) {
  // Set before parsing, so a refused or unreadable reply of three or more bytes is queued too.
  if (text.size() > 2) m_strQueued = text;
  Json::Value value;
  if (!jsonget::Parse(text.data(), text.size(), value) || !value.isObject() || value.empty()) {
    m_answer = kUnreadable;
  } else {
    m_answer = PassportIdGranted(value, "passportId", &m_strResult) ? kGranted : kRefused;
  }
}

void sSocket::ReadPassportByPlatformId(const std::string& text) {
  Json::Value value;
  // Holds for each early return below until a readable status or account replaces it.
  m_answer = kUnreadable;
  if (!jsonget::Parse(text.data(), text.size(), value) || !value.isArray()) return;
  const Json::Value& status = jsonget::Element(value, 0);
  if (!status.isIntegral()) return;
  if (jsonget::ToInt64(status) != 1) {
    m_answer = kRefused;
    return;
  }
  const Json::Value& account = jsonget::Element(value, 1);
  // Kept before the id is checked, so a refusal under status 1 still leaves a text to hand on.
  m_strQueued = account.toStyledString();
  if (PassportIdGranted(account, "user_id", &m_strResult)) {
    m_answer = kGranted;
  } else if (account.isObject() && !account.empty()) {
    m_answer = kRefused;
  }
}

long HttpTimeoutMs() {
  const long long timeout = GetClientSettings().GetInt("net", "HttpTimeoutMs");
  return timeout > 0 ? static_cast<long>(timeout) : 15000;
}

bool RunHttpRequest(sSocket& socket, std::initializer_list<const char*> fields) {
  std::vector<std::string> texts;
  // A null becomes an empty text; skipping it would shift the names and values after it.
  for (const char* field : fields) texts.push_back(field ? field : "");
  return RunHttpRequest(socket, texts);
}

bool RunHttpRequest(sSocket& socket, const std::vector<std::string>& fields, const std::atomic<bool>* stop) {
  const long long maxBytes = GetClientSettings().GetInt("net", "MaxMessageBytes");
  socket.SetTimeoutMs(HttpTimeoutMs());
  if (maxBytes > 0) socket.SetMaxBodyBytes(static_cast<size_t>(maxBytes));
  socket.SetStopFlag(stop);
  // Takes full pairs only: of five fields, two pairs are added and the fifth is left out.
  for (size_t i = 0; i + 1 < fields.size(); i += 2) socket.AddField(fields[i], fields[i + 1]);
  return socket.Open();
}

}  // namespace sockets
