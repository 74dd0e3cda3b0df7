/*
 * Runs a TCP client connection that is closed, connecting or connected, shared between calling
 * threads and the polling thread through m_lock. Callers start a connect or queue output, then
 * wake the handler. Prepare settles connect tries and fills the poll entry, Handle acts on what
 * poll found, and Report turns the event bits they return into callbacks. Failures are only
 * flagged where they happen, so callbacks stay on the polling thread.
 */
#include "platform/TcpClientSocket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Clock.h"
#include "platform/SocketHandler.h"

namespace platform {
namespace {

int64_t NowMs() {
  const ClockReading now = ClockNow();
  return now.seconds * 1000 + now.microseconds / 1000;
}

struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family = AF_INET;
};

bool Resolve(const std::string& host, int port, Address& out) {
  if (port <= 0 || port > 65535) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) return false;
  std::memcpy(&out.storage, found->ai_addr, found->ai_addrlen);
  out.length = found->ai_addrlen;
  out.family = found->ai_family;
  freeaddrinfo(found);
  return true;
}

}  // namespace

TcpClientSocket::TcpClientSocket(SocketHandler& handler) : m_handler(handler) {}

TcpClientSocket::~TcpClientSocket() {
  Close();
  m_handler.Remove(this);
}

void TcpClientSocket::SetConnectTimeout(int seconds) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_connectTimeoutMs = seconds * 1000;
}

// The count includes the first try: 3 means one connect and at most two repeats. Anything below 1
// still allows one.
void TcpClientSocket::SetConnectionRetry(int tries) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_maxTries = tries < 1 ? 1 : tries;
}

bool TcpClientSocket::Open(const std::string& host, int port) {
  Address address;
  // Looked up before taking the lock, because getaddrinfo can block for long and would hold up
  // every thread that needs m_lock.
  const bool resolved = Resolve(host, port, address);
  {
    std::lock_guard<std::mutex> guard(m_lock);
    ResetLocked();
    if (!resolved) return false;
    m_address.assign(reinterpret_cast<const char*>(&address.storage), address.length);
    m_family = address.family;
    m_tries = 0;
    m_state = State::kConnecting;
    StartTry();
  }
  m_handler.Wake();
  return true;
}

bool TcpClientSocket::StartTry() {
  ++m_tries;
  m_tryFailed = false;
  m_connectedNow = false;
  m_deadlineMs = NowMs() + m_connectTimeoutMs;
  m_fd = socket(m_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  ++m_generation;
  if (m_fd < 0) {
    m_tryFailed = true;
    return false;
  }
  const int one = 1;
  setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  // EINPROGRESS and EINTR both leave the connect going on in the background; its outcome comes
  // through poll and Handle.
  const int rc = connect(m_fd, reinterpret_cast<const sockaddr*>(m_address.data()),
                         static_cast<socklen_t>(m_address.size()));
  if (rc == 0) {
    m_connectedNow = true;
  } else if (errno != EINPROGRESS && errno != EINTR) {
    m_tryFailed = true;
  }
  return !m_tryFailed;
}

// The new generation voids poll results for the old descriptor, whose number the system may give
// to the next socket.
void TcpClientSocket::CloseFd() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  ++m_generation;
}

bool TcpClientSocket::FlushLocked() {
  while (!m_out.empty()) {
    // A send may take only part: if 3000 of 5000 queued bytes go, the loop goes on with the other
    // 2000. MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising
    // SIGPIPE, which by default ends the process.
    const ssize_t n = send(m_fd, m_out.data(), m_out.size(), MSG_NOSIGNAL);
    if (n > 0) {
      m_out.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return true;
    } else {
      return false;
    }
  }
  return true;
}

bool TcpClientSocket::SendBuf(const char* data, size_t length) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_state == State::kClosed) return false;
    m_out.append(data, length);
    if (m_state == State::kConnected && !FlushLocked()) m_broken = true;
  }
  // Lets the handler report a failed write, or wait for room for the rest.
  m_handler.Wake();
  return true;
}

void TcpClientSocket::ResetLocked() {
  CloseFd();
  m_state = State::kClosed;
  m_out.clear();
  m_broken = false;
  m_connectedNow = false;
  m_tryFailed = false;
}

void TcpClientSocket::Close() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    ResetLocked();
  }
  m_handler.Wake();
}

bool TcpClientSocket::IsConnected() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_state == State::kConnected;
}

bool TcpClientSocket::IsOpen() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_state != State::kClosed;
}

unsigned TcpClientSocket::Prepare(pollfd& entry, uint64_t& generation) {
  std::lock_guard<std::mutex> guard(m_lock);
  unsigned events = kNone;
  entry.fd = -1;
  entry.events = 0;
  entry.revents = 0;
  if (m_state == State::kConnecting) {
    const int64_t now = NowMs();
    // One pass can use up several tries when StartTry fails at once; m_tries bounds the loop. With
    // 3 tries of 5000 ms and no answer, kTimedOut comes after about 15 seconds.
    while (m_state == State::kConnecting && !m_connectedNow && (m_tryFailed || now >= m_deadlineMs)) {
      CloseFd();
      if (m_tries < m_maxTries) {
        StartTry();
      } else {
        ResetLocked();
        events |= kTimedOut;
      }
    }
    if (m_connectedNow) {
      m_connectedNow = false;
      m_state = State::kConnected;
      events |= kConnected;
      if (!FlushLocked()) m_broken = true;
    }
  }
  if (m_state == State::kConnected && m_broken) {
    ResetLocked();
    events |= kDropped;
  }
  if (m_state != State::kClosed && m_fd >= 0) {
    entry.fd = m_fd;
    entry.events = POLLIN;
    // While connecting, POLLOUT marks the end of the connect. Once connected it is asked for only
    // with output waiting, as an idle socket is usually writable and poll would return at once.
    if (m_state == State::kConnecting || !m_out.empty()) entry.events |= POLLOUT;
    generation = m_generation;
  }
  return events;
}

unsigned TcpClientSocket::Handle(short revents, uint64_t generation, std::string& received) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (generation != m_generation || m_fd < 0) return kNone;  // closed or reopened meanwhile
  unsigned events = kNone;
  if (m_state == State::kConnecting) {
    if (revents & (POLLOUT | POLLERR | POLLHUP)) {
      int error = 0;
      socklen_t size = sizeof(error);
      if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
      if (error == 0 && !(revents & POLLERR)) {
        m_state = State::kConnected;
        events |= kConnected;
        if (!FlushLocked()) m_broken = true;
      } else {
        m_tryFailed = true;  // the next pass starts the next try
      }
    }
    return events;
  }
  if (m_state != State::kConnected) return events;
  if ((revents & POLLOUT) && !FlushLocked()) m_broken = true;
  if (revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[65536];
    // One read per pass; poll reports again whatever remains. A result of 0 means the peer has
    // closed. The string is written only when bytes came, so the caller must hand in an empty one.
    const ssize_t n = recv(m_fd, buffer, sizeof(buffer), 0);
    if (n > 0) {
      received.assign(buffer, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      m_broken = true;
    }
  }
  if (m_broken) {
    ResetLocked();
    events |= kDropped;
  }
  return events;
}

// Takes no lock, so a callback may call SendBuf or Close, which lock the non-recursive m_lock.
// Bytes read in the same pass arrive before OnDisconnect.
void TcpClientSocket::Report(unsigned events, const std::string& received) {
  if (events & kConnected) OnConnect();
  if (!received.empty()) OnRawData(received.data(), received.size());
  if (events & kDropped) OnDisconnect();
  if (events & kTimedOut) OnConnectTimeout();
}

}  // namespace platform
