/*
 * Checks that a text is a plausible web address, then passes it to xdg-open as a separate process.
 * A detached thread waits for that process so it does not remain a zombie.
 */
#include "platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

extern char** environ;

namespace platform {

bool IsWebAddress(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t hostAt = 0;
  if (lower.rfind("https://", 0) == 0) {
    hostAt = 8;
  } else if (lower.rfind("http://", 0) == 0) {
    hostAt = 7;
  } else {
    return false;
  }
  if (url.size() <= hostAt || url[hostAt] == '/') return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool OpenInBrowser(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  std::string program = "xdg-open";
  std::string address = url;
  char* argv[] = {&program[0], &address[0], nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // The opener returns at once; reap it without holding up the frames.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace platform
