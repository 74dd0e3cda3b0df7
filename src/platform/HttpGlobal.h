#pragma once
// libcurl's process-wide state. Its set-up is not safe against other
// threads, and its clean-up tears down the TLS library under any transfer
// still running, so the program sets it up once on the main thread before
// any thread uses it, and cleans it up after every thread has been joined.
namespace platform {

// Idempotent. Transfers call it too, so a caller that never ran the
// program's start (a test) still works.
void HttpGlobalInit();
// Ends the transfers under way at their next progress check and refuses new
// ones: the program is ending and will join the threads that run them.
void HttpStopAll();
bool HttpStopped();
// After HttpStopAll and the join of every thread; nothing uses libcurl
// afterwards.
void HttpGlobalCleanup();

}  // namespace platform
