/*
 * Checks the packet cipher against fixed vectors, then for round trips and for its dependence on
 * key and table. Encrypt and Decrypt work in place and keep the length, so tests copy the plain
 * bytes before each run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SharedProcess.h"
#include "core/net/PacketCipher.h"

namespace packetcipher_test {

// Takes two digits per byte; an odd digit at the end is ignored.
std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

struct KnownAnswer {
  const char* name;
  const char* plainHex;
  uint32_t key;
  const char* cipherHex;
};

// Worked by hand from the byte rules, and the long one from the scripted
// server's own implementation.
const KnownAnswer kAnswers[] = {
    {"Empty", "", 0, ""},
    {"OddLength", "000000", 0x04030201, "030043"},  // the lone last byte is only shifted
    {"TwoPairs", "10203040", 0, "3323f7c6"},
    {"Reply", "7b226f70223a3230312c226e616d65223a22e78ea9e5aeb6222c226e223a31323334357d20", 0xDEADBEEF,
     "d85406b4e770015a0c46d7ba154bc650e853f8d1c7da09df1f45d5b9e977fea306b5c9bf63"},
};

class CipherKnownAnswer : public ::testing::TestWithParam<KnownAnswer> {};

SHARES_A_PROCESS(CipherKnownAnswer);

TEST_P(CipherKnownAnswer, EnciphersAndDeciphers) {
  const CPacketCipher cipher("ABCDEFGHIJKLMNOPQ");
  const std::vector<uint8_t> plain = FromHex(GetParam().plainHex);
  const std::vector<uint8_t> expected = FromHex(GetParam().cipherHex);
  std::vector<uint8_t> data = plain;
  // Decrypting the buffer that Encrypt has just filled tests both directions against the same
  // vector. The empty vector also runs both with length 0.
  cipher.Encrypt(data.data(), data.size(), GetParam().key);
  EXPECT_EQ(expected, data);
  cipher.Decrypt(data.data(), data.size(), GetParam().key);
  EXPECT_EQ(plain, data);
}

void PrintTo(const KnownAnswer& answer, std::ostream* out) { *out << answer.name; }

INSTANTIATE_TEST_SUITE_P(Vectors, CipherKnownAnswer, ::testing::ValuesIn(kAnswers),
                         [](const ::testing::TestParamInfo<KnownAnswer>& info) { return std::string(info.param.name); });

SHARES_A_PROCESS(PacketCipher);

TEST(PacketCipher, RoundTripsEveryLengthAndDependsOnKeyAndTable) {
  const CPacketCipher cipher("Kv7RpX2mQ9tLw4ZsN");
  // Both tables are 17 bytes long, which makes index 16 the last one.
  const CPacketCipher other("Kv7RpX2mQ9tLw4ZsM");  // only byte 16 differs
  // Covers odd and even lengths, and 70 goes past four times the 17 bytes of the table.
  for (size_t length = 1; length <= 70; ++length) {
    std::vector<uint8_t> plain(length);
    for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 5);
    std::vector<uint8_t> a = plain, b = plain, c = plain;
    cipher.Encrypt(a.data(), length, 0x12345678);
    // The key differs from the first only in its lowest bit.
    cipher.Encrypt(b.data(), length, 0x12345679);
    other.Encrypt(c.data(), length, 0x12345678);
    EXPECT_NE(plain, a) << length;
    // The lowest key byte reaches every pair; the table byte 16 only data
    // from index 16 on.
    if (length >= 2) {
      EXPECT_NE(a, b) << length;
    }
    if (length >= 17) {
      EXPECT_NE(a, c) << length;
    }
    cipher.Decrypt(a.data(), length, 0x12345678);
    EXPECT_EQ(plain, a) << length;
  }
}

TEST(PacketCipher, ShortTableIsPaddedWithZeros) {
  const CPacketCipher padded("AB");
  // The explicit length is needed, since a plain literal would end at the first zero and give the
  // same short table.
  const CPacketCipher explicitZeros(std::string("AB\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 17));
  // 33 bytes reach well beyond index 1, so the padded part of the table is really used.
  std::vector<uint8_t> a(33, 0x5A), b(33, 0x5A);
  padded.Encrypt(a.data(), a.size(), 7);
  explicitZeros.Encrypt(b.data(), b.size(), 7);
  EXPECT_EQ(a, b);
}

}  // namespace packetcipher_test
