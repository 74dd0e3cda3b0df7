#pragma once
// Drives TCP client sockets with a poll loop: one pass (Select) waits for
// readiness, connects, reads and flushes, and runs the sockets' callbacks on
// the calling thread. Another thread may send or close meanwhile; Wake makes
// a waiting pass return at once.
#include <mutex>
#include <vector>

namespace platform {

class TcpClientSocket;

class SocketHandler {
 public:
  SocketHandler();
  ~SocketHandler();
  SocketHandler(const SocketHandler&) = delete;
  SocketHandler& operator=(const SocketHandler&) = delete;

  // The handler observes the socket from Add until Remove (the socket's
  // destructor removes it). Neither may run while another thread is inside
  // Select.
  void Add(TcpClientSocket* socket);
  void Remove(TcpClientSocket* socket);

  // Sockets that are connecting or connected.
  int GetCount() const;

  // One pass: waits at most timeoutMs for any socket (or a Wake), then
  // handles what is ready. Returns the number of sockets that had work.
  int Select(int timeoutMs);

  void Wake();

 private:
  std::vector<TcpClientSocket*> Snapshot() const;

  int m_wakeRead = -1;
  int m_wakeWrite = -1;
  mutable std::mutex m_lock;
  std::vector<TcpClientSocket*> m_sockets;
};

}  // namespace platform
