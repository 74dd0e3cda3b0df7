/*
 * Polls a pipe and the registered sockets together. Each pass of Select copies the socket list,
 * lets every socket prepare its poll entry, waits, and passes the results back to the sockets,
 * which report to their owners. Wake writes to the pipe to cut the wait short.
 */
#include "platform/SocketHandler.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/TcpClientSocket.h"

namespace platform {

SocketHandler::SocketHandler() {
  int fds[2];
  // Non-blocking ends keep Wake from stalling on a full pipe and let the draining read stop once
  // it is empty.
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    m_wakeRead = fds[0];
    m_wakeWrite = fds[1];
  }
}

SocketHandler::~SocketHandler() {
  if (m_wakeRead >= 0) close(m_wakeRead);
  if (m_wakeWrite >= 0) close(m_wakeWrite);
}

void SocketHandler::Add(TcpClientSocket* socket) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (std::find(m_sockets.begin(), m_sockets.end(), socket) == m_sockets.end())
    m_sockets.push_back(socket);
}

void SocketHandler::Remove(TcpClientSocket* socket) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_sockets.erase(std::remove(m_sockets.begin(), m_sockets.end(), socket), m_sockets.end());
}

std::vector<TcpClientSocket*> SocketHandler::Snapshot() const {
  // The copy lets callbacks run with m_lock free, but the sockets in it must stay alive until the
  // pass ends.
  std::lock_guard<std::mutex> guard(m_lock);
  return m_sockets;
}

int SocketHandler::GetCount() const {
  int count = 0;
  for (TcpClientSocket* socket : Snapshot())
    if (socket->IsOpen()) ++count;
  return count;
}

void SocketHandler::Wake() {
  if (m_wakeWrite < 0) return;
  const char byte = 1;
  // A full pipe already holds a wake-up; nothing is lost.
  ssize_t ignored = write(m_wakeWrite, &byte, 1);
  (void)ignored;
}

int SocketHandler::Select(int timeoutMs) {
  const std::vector<TcpClientSocket*> sockets = Snapshot();
  std::vector<pollfd> fds(sockets.size() + 1);
  std::vector<uint64_t> generations(sockets.size());
  // Entry 0 is the pipe, so socket i sits at i + 1; poll skips a negative descriptor if the pipe
  // could not be made.
  fds[0].fd = m_wakeRead;
  fds[0].events = POLLIN;
  int busy = 0;
  for (size_t i = 0; i < sockets.size(); ++i) {
    // Settled connect tries and failed writes are reported before waiting.
    const unsigned early = sockets[i]->Prepare(fds[i + 1], generations[i]);
    if (early) {
      sockets[i]->Report(early, std::string());
      ++busy;
    }
  }
  // After early reports the poll only checks readiness without waiting, so the caller gets its
  // count promptly.
  const int rc = poll(fds.data(), fds.size(), busy ? 0 : timeoutMs);
  if (rc <= 0) return busy;
  if (fds[0].revents & POLLIN) {
    char drain[64];
    while (read(m_wakeRead, drain, sizeof(drain)) > 0) {
    }
  }
  std::string received;
  for (size_t i = 0; i < sockets.size(); ++i) {
    if (fds[i + 1].fd < 0 || !fds[i + 1].revents) continue;
    received.clear();
    const unsigned events = sockets[i]->Handle(fds[i + 1].revents, generations[i], received);
    if (events || !received.empty()) {
      sockets[i]->Report(events, received);
      ++busy;
    }
  }
  return busy;
}

}  // namespace platform
