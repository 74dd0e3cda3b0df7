/*
 * Asks one update server whether an update is ready and turns its text into an answer code and a
 * download address. getUpdateUrl connects in non-blocking mode so that the attempt can be timed,
 * goes back to blocking, then sends once and reads once, with WaitFor ahead of each step. What it
 * read goes to ParseUpdateReply, which needs no socket. Any failure on the way ends in
 * kUpdateAnswerNone with the address left empty.
 */
#include "core/UpdateQuery.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/BaseFunc.h"

namespace {

constexpr int kConnectWaitMs = 3000;
constexpr int kSendWaitMs = 1000;
constexpr int kReceiveWaitMs = 3000;
// The longest a raised stop flag can go unnoticed during a wait.
constexpr int kPollSliceMs = 100;

// Closes the descriptor on every return path; copying is deleted because two owners would close it
// twice.
class Socket {
 public:
  Socket() : m_fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (m_fd >= 0) close(m_fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return m_fd; }

 private:
  int m_fd;
};

// Waits for the events in slices so that stop is seen soon. True when one
// of them came.
bool WaitFor(int fd, short events, int timeoutMs, const std::atomic<bool>* stop) {
  // Time is counted in slices, not by a clock: 3000 ms makes at most 30 polls of 100 ms. A poll
  // broken off by a signal still uses up its slice, so the loop always ends.
  for (int left = timeoutMs; left > 0; left -= kPollSliceMs) {
    if (stop && *stop) return false;
    pollfd entry{fd, events, 0};
    const int rc = poll(&entry, 1, std::min(left, kPollSliceMs));
    // An error or hang-up also counts as ready, so that the call after the wait meets the real
    // outcome.
    if (rc > 0) return (entry.revents & (events | POLLERR | POLLHUP)) != 0;
    if (rc < 0 && errno != EINTR) return false;
  }
  return false;
}

bool SetBlocking(int fd, bool blocking) {
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  return fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

bool Connect(int fd, const std::string& address, int port, const std::atomic<bool>* stop) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  // inet_pton takes a dotted IPv4 address only and looks up no host names. A port cut short by the
  // cast above is turned away here, before the address is used.
  if (port <= 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return false;
  if (!SetBlocking(fd, false)) return false;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
    if (errno != EINPROGRESS) return false;
    if (!WaitFor(fd, POLLOUT, kConnectWaitMs, stop)) return false;
    // Writable only means the attempt is over; a refused connection wakes the poll as well.
    // SO_ERROR tells the two apart.
    int pending = 0;
    socklen_t len = sizeof pending;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &len) != 0 || pending != 0) return false;
  }
  return SetBlocking(fd, true);
}

}  // namespace

int ParseUpdateReply(const char* data, size_t size, std::string* url) {
  if (url) url->clear();
  if (!data) return kUpdateAnswerNone;
  std::string reply(data, std::min(size, kUpdateReplyMax));
  reply.resize(std::strlen(reply.c_str()));
  if (reply.find("UPDATE") != std::string::npos) {
    constexpr size_t kAddressStart = 7;  // "UPDATE" and the blank after it
    if (reply.size() <= kAddressStart) return kUpdateAnswerNone;
    std::replace(reply.begin(), reply.end(), ' ', '/');
    if (url) *url = "http://" + reply.substr(kAddressStart);
    return kUpdateAnswerUpdate;
  }
  if (reply.find("READY") != std::string::npos) return kUpdateAnswerReady;
  if (reply.find("FAIL") != std::string::npos) return kUpdateAnswerFail;
  return kUpdateAnswerNone;
}

int getUpdateUrl(const std::string& address, int port, const std::string& version, std::string* url,
                 const std::atomic<bool>* stop) {
  if (url) url->clear();
  Socket s;
  if (s.fd() < 0 || !Connect(s.fd(), address, port, stop)) {
    LogMsg("update server %s:%d: no connection", address.c_str(), port);
    return kUpdateAnswerNone;
  }
  if (!WaitFor(s.fd(), POLLOUT, kSendWaitMs, stop)) return kUpdateAnswerNone;
  // MSG_NOSIGNAL turns a connection closed by the server into an error return instead of a
  // SIGPIPE, which would end the process.
  if (send(s.fd(), version.data(), version.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(version.size()))
    return kUpdateAnswerNone;
  if (!WaitFor(s.fd(), POLLOUT, kSendWaitMs, stop)) return kUpdateAnswerNone;
  if (!WaitFor(s.fd(), POLLIN, kReceiveWaitMs, stop)) {
    LogMsg("update server %s:%d: no reply", address.c_str(), port);
    return kUpdateAnswerNone;
  }
  char reply[kUpdateReplyMax];
  const ssize_t n = recv(s.fd(), reply, sizeof reply, 0);
  // Zero means the server closed the connection without answering.
  if (n <= 0) return kUpdateAnswerNone;
  return ParseUpdateReply(reply, static_cast<size_t>(n), url);
}
