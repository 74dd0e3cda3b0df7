#pragma once
// A TCP client connection driven by a SocketHandler. Open starts a
// non-blocking connect; each try has a time-out and failed tries are
// repeated up to a count. Output sent before the connection stands is kept
// and written once it does. Callbacks run on the thread running the
// handler's Select, never inside the socket's own lock; Open, SendBuf and
// Close may be called from any thread.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

struct pollfd;

namespace platform {

class SocketHandler;

class TcpClientSocket {
 public:
  explicit TcpClientSocket(SocketHandler& handler);
  virtual ~TcpClientSocket();
  TcpClientSocket(const TcpClientSocket&) = delete;
  TcpClientSocket& operator=(const TcpClientSocket&) = delete;

  void SetConnectTimeout(int seconds);
  void SetConnectionRetry(int tries);

  // Closes any earlier connection and starts connecting. False when the
  // host cannot be resolved or no socket can be made; a refused or
  // unanswered connect is reported later through OnConnectTimeout.
  bool Open(const std::string& host, int port);
  // Queues bytes for the connection. False when the socket is not open.
  bool SendBuf(const char* data, size_t length);
  // Ends the connection without a callback; unsent output is dropped.
  void Close();

  bool IsConnected() const;
  bool IsOpen() const;  // connecting or connected

 protected:
  virtual void OnConnect() {}
  virtual void OnDisconnect() {}
  virtual void OnConnectTimeout() {}
  virtual void OnRawData(const char* /*data*/, size_t /*length*/) {}

 private:
  friend class SocketHandler;
  enum class State { kClosed, kConnecting, kConnected };
  enum Event : unsigned { kNone = 0, kConnected = 1, kTimedOut = 2, kDropped = 4 };

  // Handler side, on the Select thread. Prepare settles connect tries and
  // fills the poll entry (fd -1 when there is nothing to wait for); Handle
  // acts on the poll result and returns what to report.
  unsigned Prepare(pollfd& entry, uint64_t& generation);
  unsigned Handle(short revents, uint64_t generation, std::string& received);
  void Report(unsigned events, const std::string& received);

  bool StartTry();         // under m_lock
  void CloseFd();          // under m_lock
  void ResetLocked();      // under m_lock: closed, nothing pending
  bool FlushLocked();      // under m_lock; false on a write error

  SocketHandler& m_handler;
  mutable std::mutex m_lock;
  State m_state = State::kClosed;
  int m_fd = -1;
  uint64_t m_generation = 0;  // changes with every new fd, so stale poll results are ignored
  std::string m_address;  // the resolved socket address, kept for the retries
  int m_family = 0;
  int m_connectTimeoutMs = 5000;
  int m_maxTries = 3;
  int m_tries = 0;
  int64_t m_deadlineMs = 0;
  bool m_tryFailed = false;
  bool m_broken = false;        // a write failed; reported by the handler
  bool m_connectedNow = false;  // connected synchronously; reported by the handler
  std::string m_out;
};

}  // namespace platform
