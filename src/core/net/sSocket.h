#pragma once
// The HTTP requests made before the game connection: a passport by account
// (type 1), a passport by platform id (type 2) and the server list (type
// 3). Their JSON results go into the network client's received-packet queue
// like server replies: the server list as it arrives, a passport reply once
// its request is done (QueuePassportReply).
#include <atomic>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/HttpPostSocket.h"

class INetDataCenter;

namespace sockets {

class sSocket : public platform::HttpPostSocket {
 public:
  enum { kPassportByAccount = 1, kPassportByPlatformId = 2, kServerList = 3 };
  // What a passport reply said. A reply that says something other than a
  // passport (an error member, too short an id, a status other than 1) is
  // the service's refusal; one that says nothing a passport reply could
  // (an empty body, no JSON, an empty object, a list where an object
  // belongs) could not be read.
  enum PassportAnswer { kNoAnswer, kGranted, kRefused, kUnreadable };

  sSocket(const std::string& url, int type, INetDataCenter& center);

  // Copies the passport id taken from the reply; true when the reply
  // granted one (PassportIdGranted).
  bool GetPassPortID(std::string& out) const;
  PassportAnswer Answer() const { return m_answer; }
  // The passport reply as the queue takes it (a JSON text without "op"):
  // the body of a reply by account of more than 2 bytes, the account
  // object of a reply by platform id whose status is 1; empty otherwise.
  const std::string& QueuedText() const { return m_strQueued; }
  // Hands QueuedText, when there is one, to the network client's queue.
  void QueuePassportReply() const;
  // A server list request: whether a list (a JSON object) was handed on.
  bool DeliveredList() const { return m_bDeliveredList; }

 protected:
  void OnData(const char* data, size_t length) override;

 private:
  void ReadPassportByAccount(const std::string& text);
  void ReadPassportByPlatformId(const std::string& text);

  std::string m_strResult;
  std::string m_strQueued;
  PassportAnswer m_answer = kNoAnswer;
  bool m_bDeliveredList = false;
  int m_nType;
  INetDataCenter& m_center;
};

// The time-out of one request, from [net] HttpTimeoutMs (15 s when unset).
long HttpTimeoutMs();

// Runs one request with the fields given (name, value, name, value ...),
// using the [net] time-out and size limit; a stop flag that becomes true
// ends it at its next progress check. True when the reply went to OnData.
bool RunHttpRequest(sSocket& socket, std::initializer_list<const char*> fields);
bool RunHttpRequest(sSocket& socket, const std::vector<std::string>& fields, const std::atomic<bool>* stop = nullptr);

}  // namespace sockets
