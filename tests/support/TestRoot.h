#pragma once
// Each test process runs against a fresh root of its own: <tmp>/App holds the
// built sample bundle (its files linked, not copied), <tmp>/Documents starts
// empty. Both are removed when the process ends.
#include <string>

namespace testsupport {

const std::string& RootDir();
std::string AppDir();        // <root>/App
std::string DocDir();        // <root>/Documents
std::string SourceDir();     // the project's source tree (fixtures)
std::string BinaryDir();     // the build folder (tools such as zpk)
std::string Python();        // the Python interpreter the build runs its steps with

// In a test runner, before its tests fork: reads the bundle's file list once,
// so that each test's root costs a link per file and no more.
void PrepareRoots();

// Removes the root when the tests end (the test programs' main installs it).
void InstallRootTearDown();

// Writes bytes to a new file that takes the place of any old one (never into
// the old one: under App it is a link to the build's bundle), creating its
// folders. Returns false on failure. Other helpers that write files do the
// same.
bool WriteFile(const std::string& path, const std::string& bytes);
// Enters a file a test planted under App in place of the bundle's (or
// removed, or replaced with a folder) in the bundle's file list as it now
// is, so that start-up takes it for the bundle's own and what was planted
// meets the checks of the code that reads it. The list is replaced, never
// written into. Returns false when the list cannot be written.
bool ListInBundle(const std::string& relative);
// Reads a whole file; an empty text when it cannot be read.
std::string ReadFile(const std::string& path);
// Everything logged so far to the day's log files of the documents folder.
std::string DayLogs();

// A shell command run to its end: its exit status (-1 when it did not exit)
// and what it wrote to standard output.
struct CommandOutcome {
  int status = -1;
  std::string said;
};
CommandOutcome RunCommand(const std::string& command);
// The road of a new account into the game that the walks of
// docs/screenshots/ include, as a path.
std::string NewcomerRoad();

}  // namespace testsupport
