#pragma once
// A child process that tells a test what happens to it with one JSON object
// per line on its stdout, and stops when its stdin closes: the test servers
// (tests/server/*.py) run this way.
#include <json/json.h>

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

class JsonLineProcess {
 public:
  JsonLineProcess() = default;
  // Closes the child's stdin, gives it a moment to stop, then insists.
  ~JsonLineProcess();
  JsonLineProcess(const JsonLineProcess&) = delete;
  JsonLineProcess& operator=(const JsonLineProcess&) = delete;

  // Starts args[0] (looked up in PATH) with the arguments.
  bool Spawn(std::vector<std::string> args);
  // Has the process made by another: maker gets the process's stdin, stdout
  // and stderr and returns its id (-1 on failure). It need not be a child of
  // this process.
  using Maker = std::function<pid_t(int in, int out, int err)>;
  bool SpawnWith(const Maker& maker);
  // Writes one line to the child's stdin.
  bool WriteLine(const std::string& line);
  // Waits at most timeoutMs for output and adds the complete lines to the
  // events; false when nothing came.
  bool ReadEvents(int timeoutMs);
  std::vector<Json::Value>& Events() { return m_events; }

 private:
  // Waits at most timeoutMs for the process to end; true when it did.
  bool AwaitEnd(int timeoutMs);

  pid_t m_pid = -1;
  int m_pidfd = -1;         // follows the process, child or not
  bool m_ownChild = false;  // reaped here
  int m_toChild = -1;
  int m_fromChild = -1;
  std::string m_pending;
  std::vector<Json::Value> m_events;
};

}  // namespace testsupport
