#pragma once
// The desktop's requests to end the program: Ctrl-C in its terminal
// (SIGINT) and a logout or shutdown (SIGTERM). The shell ends on them as it
// does when its window is closed, and exits with 128 + the signal, so that a
// script can tell an interrupted run from a finished one. A second such
// signal ends the program at once, for an end that hangs.
namespace platform {

// Installs the handlers. Once, on the main thread, before any other thread
// starts.
void CatchEndSignals();
// The signal that asked the program to end; 0 while none has.
int EndSignal();

}  // namespace platform
