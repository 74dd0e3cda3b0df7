#include "JsonLineProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/JsonGet.h"

extern char** environ;

namespace testsupport {

JsonLineProcess::~JsonLineProcess() {
  if (m_toChild >= 0) close(m_toChild);
  if (m_pid > 0) {
    int status = 0;
    for (int i = 0; i < 200 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(m_pid, &status, WNOHANG) == 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, &status, 0);
    }
  }
  if (m_fromChild >= 0) close(m_fromChild);
}

bool JsonLineProcess::Spawn(std::vector<std::string> args) {
  if (args.empty()) return false;
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return false;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  const int rc = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  m_toChild = in[1];
  m_fromChild = out[0];
  if (rc != 0) m_pid = -1;
  return rc == 0;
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
  while ((end = m_pending.find('\n')) != std::string::npos) {
    Json::Value event;
    if (jsonget::Parse(m_pending.data(), end, event)) m_events.push_back(event);
    m_pending.erase(0, end + 1);
  }
  return true;
}

}  // namespace testsupport
