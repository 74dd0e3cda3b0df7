/*
 * Gets game servers from one long-lived helper process, reached over a Unix socket whose path
 * travels in the environment. The runner calls OfferServerZygote before its tests fork;
 * ForkGameServer then connects, starts the helper if the connection fails, and sends the arguments
 * as JSON with three descriptors attached. The answer is the new server's process id as text.
 * WithdrawServerZygote ends the offer by removing the folder and both variables.
 */
#include "ServerZygote.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <json/json.h>

#include "TestRoot.h"

extern char** environ;

namespace testsupport {
namespace {

constexpr char kSocketVariable[] = "K5_TEST_SERVER_ZYGOTE";
constexpr char kRunnerVariable[] = "K5_TEST_RUNNER_PID";
// An interpreter on a machine busy with parallel builds can take tens of
// seconds to start; only one that never comes up waits this long.
constexpr int kStartMs = 120000;
constexpr int kAnswerMs = 30000;

std::string g_offeredFolder;
// Forked tests inherit both values; comparing this with getpid() keeps a child from removing the
// folder the others still use.
pid_t g_offeredBy = -1;

int Connect(const std::string& path) {
  // SOCK_SEQPACKET keeps message boundaries, so one send is one request and one recv one answer,
  // with no length or end mark.
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies the terminator as well; this relies on OfferServerZygote having turned down a path that
  // does not fit.
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Reads from fd until a whole line came or the time is up.
bool AwaitLine(int fd, int timeoutMs) {
  std::string text;
  while (text.find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    // The time limit holds for each poll, so a line that comes in pieces may take longer in all.
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    text.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// Starts the zygote on the offered socket and waits until it listens. It
// outlives the test that started it and ends with the runner.
bool StartZygote(const std::string& socketPath) {
  const char* runner = std::getenv(kRunnerVariable);
  if (!runner) return false;
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return false;
  std::vector<std::string> args = {Python(), SourceDir() + "/tests/server/server_zygote.py", "--socket", socketPath,
                                   "--runner-pid", runner};
  // These pointers lead into the strings of args, which must not change before the spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The copy on stdout loses the close-on-exec flag, so it stays open in the zygote while the
  // pipe's original ends close.
  posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
  // Nothing else of the test (its sockets, files) goes with it.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Without this the pipe would never report its end, and a zygote that died early would cost the
  // full kStartMs.
  close(ready[1]);
  const bool up = rc == 0 && AwaitLine(ready[0], kStartMs);
  close(ready[0]);
  return up;
}

// The kernel gives the receiver duplicates of the descriptors, so the caller still owns its own
// and closes them itself.
bool SendRequest(int fd, const std::string& message, const int (&fds)[3]) {
  iovec data{const_cast<char*>(message.data()), message.size()};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof fds)] = {};
  msghdr header{};
  header.msg_iov = &data;
  header.msg_iovlen = 1;
  header.msg_control = control;
  header.msg_controllen = sizeof control;
  cmsghdr* rights = CMSG_FIRSTHDR(&header);
  rights->cmsg_level = SOL_SOCKET;
  rights->cmsg_type = SCM_RIGHTS;
  // The length leaves out the padding that CMSG_SPACE counts: with a 16-byte header and three
  // 4-byte descriptors, 28 against 32.
  rights->cmsg_len = CMSG_LEN(sizeof fds);
  std::memcpy(CMSG_DATA(rights), fds, sizeof fds);
  // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that would end the
  // test.
  return sendmsg(fd, &header, MSG_NOSIGNAL) == static_cast<ssize_t>(message.size());
}

}  // namespace

void OfferServerZygote() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/k5run.XXXXXX";
  if (!mkdtemp(pattern.data())) return;
  const std::string path = pattern + "/zygote.sock";
  // The terminator needs a byte too: where sun_path holds 108, the longest path is 107 characters.
  if (path.size() >= sizeof(sockaddr_un::sun_path)) {
    std::filesystem::remove(pattern);
    return;
  }
  g_offeredFolder = pattern;
  g_offeredBy = getpid();
  setenv(kSocketVariable, path.c_str(), 1);
  setenv(kRunnerVariable, std::to_string(getpid()).c_str(), 1);
}

void WithdrawServerZygote() {
  if (g_offeredFolder.empty() || getpid() != g_offeredBy) return;
  std::error_code ec;
  std::filesystem::remove_all(g_offeredFolder, ec);
  g_offeredFolder.clear();
  unsetenv(kSocketVariable);
  unsetenv(kRunnerVariable);
}

bool ServerZygoteOffered() {
  const char* path = std::getenv(kSocketVariable);
  return path && *path && std::getenv(kRunnerVariable);
}

pid_t ForkGameServer(const std::vector<std::string>& serverArgs, int in, int out, int err) {
  const std::string path = std::getenv(kSocketVariable);
  int fd = Connect(path);
  if (fd < 0 && StartZygote(path)) fd = Connect(path);
  if (fd < 0) {
    std::fprintf(stderr, "scripted server: the server zygote on %s cannot be reached\n", path.c_str());
    return -1;
  }
  Json::Value list(Json::arrayValue);
  for (const std::string& a : serverArgs) list.append(a);
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  const int fds[3] = {in, out, err};
  pid_t pid = -1;
  if (SendRequest(fd, Json::writeString(writer, list), fds)) {
    pollfd p{fd, POLLIN, 0};
    char answer[32] = {};
    // One byte stays zero to end the text. Text that is no number gives 0, which counts as failure
    // below.
    if (poll(&p, 1, kAnswerMs) > 0 && recv(fd, answer, sizeof answer - 1, 0) > 0) pid = std::atoi(answer);
  }
  close(fd);
  if (pid <= 0) {
    std::fprintf(stderr, "scripted server: the server zygote on %s started no server\n", path.c_str());
    return -1;
  }
  return pid;
}

}  // namespace testsupport
