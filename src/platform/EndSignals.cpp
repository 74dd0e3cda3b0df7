#include "platform/EndSignals.h"

#include <signal.h>

#include <atomic>

#include "platform/HttpGlobal.h"

namespace platform {
namespace {

std::atomic<int> g_endSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written in a signal handler");

// Does only what a handler may: lock-free stores and resetting the
// handlers.
void OnEndSignal(int number) {
  int none = 0;
  g_endSignal.compare_exchange_strong(none, number);
  // A transfer under way (a passport request holds the main thread until
  // it ends) stops at its next progress check.
  HttpStopAll();
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
}

}  // namespace

void CatchEndSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  // Calls interrupted on other threads go on; the main loop reads the flag.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int EndSignal() { return g_endSignal.load(); }

}  // namespace platform
