/*
 * Collects suite names in one process-wide set, filled by the macro's static initialisers, and
 * answers lookups from it.
 */
#include "SharedProcess.h"

#include <set>

namespace testsupport {
namespace {

std::set<std::string>& Marked() {
  // Built on first use, since those initialisers may run before this file's own.
  static std::set<std::string> suites;
  return suites;
}

}  // namespace

bool MarkSuiteShared(const char* suite) { return Marked().insert(suite).second; }

std::string SharedSuites() {
  std::string lines;
  for (const std::string& suite : Marked()) lines += suite + "\n";
  return lines;
}

bool SuiteIsShared(const std::string& suite) {
  const size_t slash = suite.rfind('/');
  return Marked().count(slash == std::string::npos ? suite : suite.substr(slash + 1)) > 0;
}

}  // namespace testsupport
