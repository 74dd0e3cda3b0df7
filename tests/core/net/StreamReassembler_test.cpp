/*
 * Checks that a byte stream cut at arbitrary places gives the same messages. A unit is a two-byte
 * length, a flags byte and a payload; fragments are gathered until the last one arrives and passed
 * on as one message under the first fragment's flags. Collector records what the reassembler
 * delivers, and FeedInReads splits a stream into reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SharedProcess.h"
#include "core/net/StreamReassembler.h"

namespace streamreassembler_test {

std::string Unit(uint8_t flags, const std::string& payload) {
  // The length counts the flags byte but not its own two bytes, high byte first.
  const size_t n = payload.size() + 1;
  return std::string{static_cast<char>(n >> 8), static_cast<char>(n & 0xFF), static_cast<char>(flags)} + payload;
}

struct Collector : IGameMessageSink {
  std::vector<std::string> messages;
  // Copies by length, because bodies may start with or contain zero bytes.
  void OnGameMessage(const char* body, size_t length) override { messages.emplace_back(body, length); }
};

// The cuts are ascending offsets into the stream, not read sizes; whatever follows the last cut is
// fed as a final read.
std::vector<std::string> FeedInReads(const std::string& stream, const std::vector<size_t>& cuts, size_t max = 200000) {
  CStreamReassembler reassembler(max);
  Collector sink;
  size_t start = 0;
  for (size_t cut : cuts) {
    reassembler.Feed(stream.data() + start, cut - start, sink);
    start = cut;
  }
  reassembler.Feed(stream.data() + start, stream.size() - start, sink);
  return sink.messages;
}

// A whole unit, a unit of length 0, a message in three fragments, a last
// fragment with nothing gathered, and a compressed whole unit.
const std::string kStream = Unit(0x00, "AAA") + std::string("\x00\x00", 2) + Unit(0x02, "p1") + Unit(0x02, "p2") +
                            Unit(0x04, "p3") + Unit(0x04, "x") + Unit(0x01, "zz");
// Seven units give three messages: the unit of length 0 and the lone last fragment "x" yield
// nothing, and the three fragments join behind a single flags byte.
const std::vector<std::string> kExpected = {std::string("\x00" "AAA", 4), "\x02p1p2p3", "\x01zz"};

SHARES_A_PROCESS(StreamReassembler);

TEST(StreamReassembler, SameMessagesWhereverTheReadsEnd) {
  EXPECT_EQ(kExpected, FeedInReads(kStream, {}));
  for (size_t i = 1; i < kStream.size(); ++i) {
    // Starting at j = i also covers a read of zero bytes in the middle of the stream.
    for (size_t j = i; j < kStream.size(); ++j) {
      ASSERT_EQ(kExpected, FeedInReads(kStream, {i, j})) << "reads end at " << i << " and " << j;
    }
  }
  std::vector<size_t> everyByte;
  for (size_t i = 1; i < kStream.size(); ++i) everyByte.push_back(i);
  EXPECT_EQ(kExpected, FeedInReads(kStream, everyByte));
}

TEST(StreamReassembler, UnitsWaitForTheirLastByte) {
  // Two whole units and the start of a third in one read.
  const std::string third = Unit(0x00, "third");
  const std::string stream = Unit(0x00, "one") + Unit(0x00, "two") + third;
  CStreamReassembler reassembler(1000);
  Collector sink;
  // Holds back "ird", so the third unit has its header and two payload bytes but must not be
  // delivered yet.
  reassembler.Feed(stream.data(), stream.size() - 3, sink);
  EXPECT_EQ((std::vector<std::string>{std::string("\0one", 4), std::string("\0two", 4)}), sink.messages);
  reassembler.Feed(stream.data() + stream.size() - 3, 3, sink);
  ASSERT_EQ(3u, sink.messages.size());
  EXPECT_EQ(std::string("\0third", 6), sink.messages[2]);

  // A unit whose payload starts like a unit header of its own length is
  // still taken as the continuation it is.
  const std::string tricky = Unit(0x00, std::string("\x00\x04", 2) + "abcd");
  // The bytes are 00 07 00 00 04 and "abcd"; the cut at 4 falls inside the look-alike length.
  // substr(2) drops the real length and keeps flags and payload.
  EXPECT_EQ((std::vector<std::string>{tricky.substr(2)}), FeedInReads(tricky, {4}));
}

TEST(StreamReassembler, BothFragmentFlagsCountAsMoreToFollow) {
  const std::string stream = Unit(0x06, "a") + Unit(0x04, "b");
  EXPECT_EQ((std::vector<std::string>{"\x06" "ab"}), FeedInReads(stream, {}));
}

TEST(StreamReassembler, OverlongMessagesAreDiscardedAndTheStreamGoesOn) {
  // Limit 8: flags byte and payloads of a gathered message.
  const std::string stream = Unit(0x02, "1234") + Unit(0x02, "5678") + Unit(0x02, "9") + Unit(0x04, "0") +
                             Unit(0x00, "123456789") + Unit(0x02, "ab") + Unit(0x04, "cd") + Unit(0x00, "ok");
  // "1234" with its flags byte makes 5, and "5678" raises that to 9, over the limit. The rest of
  // that message, up to its last fragment "0", is dropped too. The whole unit of 10 goes as well,
  // while "abcd" at 5 passes.
  const std::vector<std::string> expected = {"\x02" "abcd", std::string("\0ok", 3)};
  EXPECT_EQ(expected, FeedInReads(stream, {}, 8));
  // These cuts fall after a flags byte and twice right after a length, so discarding has to
  // survive the end of a read.
  EXPECT_EQ(expected, FeedInReads(stream, {3, 9, 20}, 8));
}

TEST(StreamReassembler, ResetForgetsPartialUnitsAndMessages) {
  CStreamReassembler reassembler(1000);
  Collector sink;
  // Leaves both kinds of state behind: a gathered fragment "old" and a unit that lacks its last
  // two bytes.
  const std::string partial = Unit(0x02, "old") + Unit(0x00, "cut");
  reassembler.Feed(partial.data(), partial.size() - 2, sink);
  reassembler.Reset();
  // Without the reset, "x" could complete the message begun by "old", or its bytes could fill up
  // the cut unit. After it, "x" is a last fragment with nothing gathered and is dropped.
  const std::string fresh = Unit(0x04, "x") + Unit(0x00, "new");
  reassembler.Feed(fresh.data(), fresh.size(), sink);
  EXPECT_EQ((std::vector<std::string>{std::string("\0new", 4)}), sink.messages);
}

}  // namespace streamreassembler_test
