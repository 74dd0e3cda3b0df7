/*
 * Passes the game connection's events and data on to the network center. Bytes read go into the
 * reassembler, which calls back OnGameMessage on this object with each complete body. Since it
 * keeps unfinished data between reads, it is reset on connecting, before the center hears of the
 * new state.
 */
#include "core/net/ClientSocket.h"

#include "core/INetDataCenter.h"
#include "core/net/NetLog.h"

namespace sockets {

// The center is kept by reference and must outlive the socket.
ClientSocket::ClientSocket(platform::SocketHandler& handler, const std::string& name,
                           INetDataCenter& center, size_t maxMessageBytes)
    : platform::TcpClientSocket(handler), m_name(name), m_center(center), m_reassembler(maxMessageBytes) {}

void ClientSocket::OnConnect() {
  // A new connection starts at a unit boundary.
  m_reassembler.Reset();
  NetLog("<#message#>:OnConnect() %s", m_name.c_str());
  m_center.SetNetState(1);
}

void ClientSocket::OnDisconnect() {
  NetLog("<#message#>:OnDisconnect() %s", m_name.c_str());
  m_center.SetNetState(2);
}

void ClientSocket::OnConnectTimeout() {
  NetLog("<#message#>:OnConnectTimeout() %s", m_name.c_str());
  m_center.SetNetState(3);
}

void ClientSocket::OnRawData(const char* data, size_t length) { m_reassembler.Feed(data, length, *this); }

void ClientSocket::OnGameMessage(const char* body, size_t length) {
  m_center.pushNetData(body, static_cast<int>(length));
}

}  // namespace sockets
