#pragma once
// The threads of a test process that are the test's own. The GL driver
// keeps worker threads of its own from the first context to the end of the
// process (the software rasteriser's pool, as many as LP_NUM_THREADS asks,
// a setting a user may have): they are started by the driver's code, which
// the program loads while it runs, and belong to no test. Every other
// thread is the test's, whoever started it, so a thread a test leaves
// running is still found.
#include <string>

namespace testsupport {

// Notes the code the program started with; a thread started by code loaded
// later (the GL driver, which EGL opens for the first context) is the
// driver's. Called first thing in main.
void NoteStartingCode();

// Every thread of the process.
int ThreadCount();
// The threads of the process that are not the driver's.
int OwnThreadCount();
// Their names, besides the calling thread's, for a message.
std::string OwnThreadNames();

}  // namespace testsupport
