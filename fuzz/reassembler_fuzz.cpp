// Feeds arbitrary bytes to the stream reassembler in reads of varying size:
// the messages must be the same as with the whole stream in one read, and
// none may exceed the limit.
#include <cstdint>
#include <string>
#include <vector>

#include "core/net/StreamReassembler.h"

namespace {

struct Collector : IGameMessageSink {
  std::vector<std::string> messages;
  void OnGameMessage(const char* body, size_t length) override { messages.emplace_back(body, length); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // Byte 0 picks the limit, byte 1 the read sizes.
  const size_t limit = 16 + static_cast<size_t>(data[0]) * 64;
  const size_t step = 1 + data[1] % 17;
  const char* stream = reinterpret_cast<const char*>(data + 2);
  const size_t length = size - 2;

  CStreamReassembler whole(limit);
  Collector once;
  whole.Feed(stream, length, once);

  CStreamReassembler pieces(limit);
  Collector split;
  size_t pos = 0;
  for (size_t read = step; pos < length; read = read * 3 % 23 + 1) {
    const size_t n = read < length - pos ? read : length - pos;
    pieces.Feed(stream + pos, n, split);
    pos += n;
  }
  if (once.messages != split.messages) __builtin_trap();
  for (const std::string& message : once.messages)
    if (message.empty() || message.size() > limit) __builtin_trap();
  return 0;
}
