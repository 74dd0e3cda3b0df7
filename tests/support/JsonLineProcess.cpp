/*
 * Runs a process behind two pipes and turns its stdout into parsed JSON events. Spawn passes
 * SpawnWith a maker that launches the program; SpawnWith keeps our pipe ends and a pidfd, which
 * the destructor waits on and kills through. ReadEvents must be called for Events to grow, since
 * nothing reads in the background.
 */
#include "JsonLineProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/JsonGet.h"

extern char** environ;

namespace testsupport {
namespace {

int OpenPidfd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

}  // namespace

JsonLineProcess::~JsonLineProcess() {
  if (m_toChild >= 0) close(m_toChild);
  if (m_pid > 0) {
    // A moment to stop after its stdin closed, then it is ended.
    if (!AwaitEnd(2000)) {
      if (m_pidfd >= 0)
        syscall(SYS_pidfd_send_signal, m_pidfd, SIGKILL, nullptr, 0);
      else if (m_ownChild)
        kill(m_pid, SIGKILL);
      AwaitEnd(-1);
    }
    // Polling a pidfd does not reap, so an own child is still a zombie here. If AwaitEnd reaped it
    // by waitpid, it cleared m_ownChild, and the pid is not waited for twice.
    if (m_ownChild) waitpid(m_pid, nullptr, 0);
  }
  if (m_pidfd >= 0) close(m_pidfd);
  if (m_fromChild >= 0) close(m_fromChild);
}

bool JsonLineProcess::AwaitEnd(int timeoutMs) {
  if (m_pidfd >= 0) {
    pollfd p{m_pidfd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0;
  }
  // No pidfd (an old kernel, or a process gone before it was opened): an own
  // child is reaped here; another's is taken as ended.
  if (!m_ownChild) return true;
  if (timeoutMs < 0) {
    waitpid(m_pid, nullptr, 0);
    m_ownChild = false;  // reaped
    return true;
  }
  for (int waited = 0;; waited += 10) {
    // 0 means still running; the pid or an error both end the wait.
    if (waitpid(m_pid, nullptr, WNOHANG) != 0) {
      m_ownChild = false;  // reaped
      return true;
    }
    if (waited >= timeoutMs) return false;
    poll(nullptr, 0, 10);
  }
}

bool JsonLineProcess::SpawnWith(const Maker& maker) {
  int in[2], out[2];
  // Close-on-exec keeps our ends out of the child, which would otherwise hold its own stdin open
  // and never see it close. The copies dup2 makes on 0 and 1 lose the flag and survive.
  if (pipe2(in, O_CLOEXEC) != 0) return false;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  m_pid = maker(in[0], out[1], STDERR_FILENO);
  close(in[0]);
  close(out[1]);
  m_toChild = in[1];
  m_fromChild = out[0];
  if (m_pid > 0) m_pidfd = OpenPidfd(m_pid);
  return m_pid > 0;
}

bool JsonLineProcess::Spawn(std::vector<std::string> args) {
  if (args.empty()) return false;
  m_ownChild = true;
  return SpawnWith([&args](int in, int out, int) -> pid_t {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
  });
}

bool JsonLineProcess::WriteLine(const std::string& line) {
  const std::string text = line + "\n";
  return m_toChild >= 0 && write(m_toChild, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool JsonLineProcess::ReadEvents(int timeoutMs) {
  if (m_fromChild < 0) return false;
  pollfd entry{m_fromChild, POLLIN, 0};
  if (poll(&entry, 1, timeoutMs) <= 0) return false;
  char buffer[4096];
  const ssize_t n = read(m_fromChild, buffer, sizeof(buffer));
  if (n <= 0) return false;
  m_pending.append(buffer, static_cast<size_t>(n));
  size_t end;
  // One read may hold several lines or part of one: after {"a":1}, a newline and {"b", one event
  // is added and {"b" waits in m_pending. Lines that do not parse are dropped.
  while ((end = m_pending.find('\n')) != std::string::npos) {
    Json::Value event;
    if (jsonget::Parse(m_pending.data(), end, event)) m_events.push_back(event);
    m_pending.erase(0, end + 1);
  }
  // True means bytes came, perhaps without a complete event, so callers loop until the event they
  // want appears.
  return true;
}

}  // namespace testsupport
