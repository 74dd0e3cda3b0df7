/*
 * Checks how a request frame is built: AddField appends length-prefixed texts to a body of at most
 * 1,024 bytes, then Seal writes the header and enciphers the body. Fields reverses this with the
 * same cipher table and key to show what arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SharedProcess.h"
#include "core/net/GameFrame.h"
#include "core/net/PacketCipher.h"

namespace gameframe_test {

const CPacketCipher kCipher("ABCDEFGHIJKLMNOPQ");

// The body's fields after deciphering, as the server reads them.
std::vector<std::string> Fields(const CGameFrame& frame, uint32_t key) {
  // Skips the four header bytes, which are not enciphered. The copy is deciphered in place, so the
  // frame itself stays as sent.
  std::string body(frame.Data() + 4, frame.BodyLength());
  kCipher.Decrypt(reinterpret_cast<uint8_t*>(&body[0]), body.size(), key);
  std::vector<std::string> fields;
  size_t pos = 0;
  while (pos + 2 <= body.size()) {
    const size_t n = (static_cast<uint8_t>(body[pos]) << 8) | static_cast<uint8_t>(body[pos + 1]);
    fields.push_back(body.substr(pos + 2, n));
    pos += 2 + n;
  }
  // Fails when bytes are left over or when a length prefix points past the end of the body.
  EXPECT_EQ(body.size(), pos);
  return fields;
}

SHARES_A_PROCESS(GameFrame);

TEST(GameFrame, EmptyRequestIsFourBytes) {
  CGameFrame frame;
  frame.Seal(201, kCipher, 99);
  ASSERT_EQ(4u, frame.Size());
  const std::string head(frame.Data(), 4);
  EXPECT_EQ(std::string("\x00\x02\x00\xC9", 4), head);  // length 2, op 201
}

TEST(GameFrame, HeaderIsPlainAndFieldsAreLengthPrefixed) {
  CGameFrame frame;
  ASSERT_TRUE(frame.AddField("10"));
  ASSERT_TRUE(frame.AddField(""));
  ASSERT_TRUE(frame.AddField("hello"));
  frame.Seal(0x1234, kCipher, 0xCAFE);
  // Each field costs two bytes more than its text: 2+2, 2+0 and 2+5 make 13. The length in the
  // header also counts the two op bytes but not itself, so it reads 15 in a frame of 17.
  const size_t body = 4 + 2 + 7;
  ASSERT_EQ(4 + body, frame.Size());
  EXPECT_EQ(static_cast<char>((body + 2) >> 8), frame.Data()[0]);
  EXPECT_EQ(static_cast<char>((body + 2) & 0xFF), frame.Data()[1]);
  EXPECT_EQ(0x12, frame.Data()[2]);
  EXPECT_EQ(0x34, frame.Data()[3]);
  EXPECT_EQ((std::vector<std::string>{"10", "", "hello"}), Fields(frame, 0xCAFE));
}

TEST(GameFrame, TextBeyondTheBodyIsRefusedWhole) {
  CGameFrame full;
  EXPECT_TRUE(full.AddField(std::string(1022, 'a').c_str()));  // 1,024 bytes: exactly full
  // Even an empty text needs two bytes for its length.
  EXPECT_FALSE(full.AddField(""));
  EXPECT_EQ(1024u, full.BodyLength());

  CGameFrame tooLong;
  EXPECT_FALSE(tooLong.AddField(std::string(1023, 'a').c_str()));
  EXPECT_EQ(0u, tooLong.BodyLength());
  EXPECT_FALSE(tooLong.AddField(std::string(70000, 'a').c_str()));  // beyond the 16-bit length too

  CGameFrame second;
  // Uses 1,002 bytes and leaves 22: a text of 21 needs 23 and is refused, one of 20 fits exactly.
  // The refusal must leave nothing behind for the next field.
  ASSERT_TRUE(second.AddField(std::string(1000, 'a').c_str()));
  EXPECT_FALSE(second.AddField(std::string(21, 'b').c_str()));
  EXPECT_TRUE(second.AddField(std::string(20, 'b').c_str()));
  second.Seal(10, kCipher, 1);
  EXPECT_EQ(std::string(20, 'b'), Fields(second, 1).back());
}

}  // namespace gameframe_test
