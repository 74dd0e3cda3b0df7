#include "ScriptedServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "TestRoot.h"
#include "platform/JsonGet.h"

extern char** environ;

namespace testsupport {
namespace {

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ScriptedServer::~ScriptedServer() {
  if (m_toServer >= 0) close(m_toServer);
  if (m_pid > 0) {
    // Closing its stdin stops the server; give it a moment, then insist.
    int status = 0;
    for (int i = 0; i < 200 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(m_pid, &status, WNOHANG) == 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, &status, 0);
    }
  }
  if (m_fromServer >= 0) close(m_fromServer);
}

bool ScriptedServer::Start(const std::string& script) {
  const std::string scriptPath = RootDir() + "/server_script.json";
  if (!WriteFile(scriptPath, script)) return false;
  std::vector<std::string> args = {"python3",
                                   SourceDir() + "/tests/server/game_server.py",
                                   "--settings",
                                   AppDir() + "/ini/client.ini",
                                   "--script",
                                   scriptPath,
                                   "--lifetime",
                                   "60"};
  const std::string override = DocDir() + "/client.ini";
  if (std::filesystem::exists(override)) {
    args.push_back("--settings");
    args.push_back(override);
  }
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  const int rc = posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  m_toServer = in[1];
  m_fromServer = out[0];
  if (rc != 0) {
    m_pid = -1;
    return false;
  }
  Json::Value ready;
  if (!WaitForEvent("ready", -1, 30000, &ready)) return false;
  m_gamePort = jsonget::Int(ready, "game_port");
  m_httpPort = jsonget::Int(ready, "http_port");
  return m_gamePort > 0 && m_httpPort > 0;
}

std::string ScriptedServer::HttpBase() const { return "http://127.0.0.1:" + std::to_string(m_httpPort); }

bool ScriptedServer::Command(const std::string& json) {
  const std::string line = json + "\n";
  if (write(m_toServer, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
  return WaitForEvent("done", -1, 10000);
}

bool ScriptedServer::ReadEvents(int timeoutMs) {
  pollfd entry{m_fromServer, POLLIN, 0};
  if (poll(&entry, 1, timeoutMs) <= 0) return false;
  char buffer[4096];
  const ssize_t n = read(m_fromServer, buffer, sizeof(buffer));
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

const std::vector<Json::Value>& ScriptedServer::Events() {
  while (ReadEvents(0)) {
  }
  return m_events;
}

bool ScriptedServer::WaitFor(const std::function<bool(const Json::Value&)>& match, int timeoutMs,
                             Json::Value* found) {
  const int64_t deadline = NowMs() + timeoutMs;
  for (;;) {
    m_used.resize(m_events.size(), false);
    for (size_t i = 0; i < m_events.size(); ++i) {
      if (!m_used[i] && match(m_events[i])) {
        if (found) *found = m_events[i];
        m_used[i] = true;
        return true;
      }
    }
    const int64_t left = deadline - NowMs();
    if (left <= 0) return false;
    ReadEvents(static_cast<int>(left));
  }
}

bool ScriptedServer::WaitForEvent(const std::string& kind, int op, int timeoutMs, Json::Value* found) {
  return WaitFor(
      [&](const Json::Value& e) {
        return jsonget::String(e, "event") == kind && (op < 0 || jsonget::Int(e, "op") == op);
      },
      timeoutMs, found);
}

}  // namespace testsupport
