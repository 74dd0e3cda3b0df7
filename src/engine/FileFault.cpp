/*
 * Logs a file's first fault and hands it to the sink; one mutex guards both the sink and the set
 * of names already reported.
 */
#include "engine/FileFault.h"

#include <cctype>
#include <mutex>
#include <set>

#include "engine/BaseFunc.h"

namespace {

struct FaultRecord {
  std::mutex lock;
  FileFaultSink sink;
  std::set<std::string> reported;
};

FaultRecord& Record() {
  static FaultRecord record;
  return record;
}

// "./ani/whole.ani" and "ani/whole.ani" are one file.
std::string Plain(const std::string& file) { return file.rfind("./", 0) == 0 ? file.substr(2) : file; }

// The bundle's names are lower case on disk and asked for in any case.
std::string Key(const std::string& file) {
  std::string key = Plain(file);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

void ReportFileFault(const std::string& file, const std::string& what, FaultScope scope) {
  const std::string line = Plain(file) + ": " + what;
  // Copied under the lock but called after its release, so a sink that itself reports a fault does
  // not deadlock on the mutex.
  FileFaultSink sink;
  {
    FaultRecord& record = Record();
    std::lock_guard<std::mutex> hold(record.lock);
    // Only the name counts: after "ani/whole.ani", a different fault of "./Ani/Whole.ani" is
    // dropped too.
    if (!record.reported.insert(Key(file)).second) return;
    sink = record.sink;
  }
  LogMsg("%s", line.c_str());
  if (sink) sink(line, scope);
}

void SetFileFaultSink(FileFaultSink sink) {
  FaultRecord& record = Record();
  std::lock_guard<std::mutex> hold(record.lock);
  record.sink = std::move(sink);
  // Cleared under the same lock, so no report meets the new sink with the old names.
  record.reported.clear();
}
