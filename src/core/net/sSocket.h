#pragma once
// The HTTP requests made before the game connection: a passport by account
// (type 1), a passport by platform id (type 2) and the server list (type
// 3). Their JSON results go into the network client's received-packet queue
// like server replies.
#include <initializer_list>
#include <string>

#include "platform/HttpPostSocket.h"

class INetDataCenter;

namespace sockets {

class sSocket : public platform::HttpPostSocket {
 public:
  enum { kPassportByAccount = 1, kPassportByPlatformId = 2, kServerList = 3 };

  sSocket(const std::string& url, int type, INetDataCenter& center);

  // Copies the passport id taken from the reply; true when the reply
  // granted one (PassportIdGranted).
  bool GetPassPortID(std::string& out) const;
  // A server list request: whether a list (a JSON object) was handed on.
  bool DeliveredList() const { return m_bDeliveredList; }

 protected:
  void OnData(const char* data, size_t length) override;

 private:
  std::string m_strResult;
  bool m_bDeliveredList = false;
  int m_nType;
  INetDataCenter& m_center;
};

// Runs one request with the fields given (name, value, name, value ...),
// using the [net] time-out and size limit. True when the reply went to
// OnData.
bool RunHttpRequest(sSocket& socket, std::initializer_list<const char*> fields);

}  // namespace sockets
