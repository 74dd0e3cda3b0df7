#pragma once
// The game connection's socket: every read goes through the reassembler, and
// each complete message body to the network client; connection events
// become its net states.
#include <cstddef>
#include <string>

#include "core/net/StreamReassembler.h"
#include "platform/TcpClientSocket.h"

class INetDataCenter;

namespace sockets {

class ClientSocket : public platform::TcpClientSocket, private IGameMessageSink {
 public:
  ClientSocket(platform::SocketHandler& handler, const std::string& name, INetDataCenter& center,
               size_t maxMessageBytes);

 protected:
  void OnConnect() override;
  void OnDisconnect() override;
  void OnConnectTimeout() override;
  void OnRawData(const char* data, size_t length) override;

 private:
  void OnGameMessage(const char* body, size_t length) override;

  std::string m_name;
  INetDataCenter& m_center;
  CStreamReassembler m_reassembler;
};

}  // namespace sockets
