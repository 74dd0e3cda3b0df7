// The update server's reply and the names inside an update archive both come
// from outside: neither may crash the parser, and a name that passes the
// check may never lead out of the folder it is unpacked into.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/UpdateArchive.h"
#include "core/UpdateQuery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  std::string url;
  const int answer = ParseUpdateReply(text, size, &url);
  if (answer < kUpdateAnswerNone || answer > kUpdateAnswerFail) std::abort();
  if ((answer == kUpdateAnswerUpdate) != !url.empty()) std::abort();
  if (answer == kUpdateAnswerUpdate && url.compare(0, 7, "http://") != 0) std::abort();

  std::string name;
  if (NormalizeArchiveEntryName(std::string(text, size), &name)) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) std::abort();
    const std::string padded = "/" + name + "/";
    if (padded.find("/../") != std::string::npos || padded.find("/./") != std::string::npos) std::abort();
    if (padded.find("//") != std::string::npos && padded.substr(padded.size() - 2) != "//") std::abort();
    IsPlayerOwnFile(name);
  }
  return 0;
}
