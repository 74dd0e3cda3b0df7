/*
 * Checks the way from a received body to a JSON object: the payload is deciphered, inflated if its
 * flags ask for it, cut at the first zero byte and parsed. Body and Compress build such input in
 * reverse order, and each case names the status expected at the step where decoding stops.
 * ParseGameText is also tested alone, for text that arrives plain.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "SharedProcess.h"
#include "core/net/PacketCipher.h"
#include "core/net/PacketDecoder.h"

namespace packetdecoder_test {

const CPacketCipher kCipher("Kv7RpX2mQ9tLw4ZsN");
constexpr uint32_t kKey = 0x2468ACE0;

std::string Compress(const std::string& text) {
  // compressBound gives the worst-case size; compress then writes the real one into the same
  // variable, and the buffer is cut to it.
  uLongf size = compressBound(text.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
  out.resize(size);
  return out;
}

// The payload is taken by value because it is enciphered in place. The flags byte goes in front
// afterwards and stays plain.
std::string Body(uint8_t flags, std::string payload, uint32_t key = kKey) {
  kCipher.Encrypt(reinterpret_cast<uint8_t*>(&payload[0]), payload.size(), key);
  return std::string(1, static_cast<char>(flags)) + payload;
}

struct Case {
  const char* name;
  std::string body;
  DecodeStatus status;
  int op;  // of the decoded object; of a body that does not inflate, the op its log names
};

std::vector<Case> Cases() {
  const std::string reply = R"({"op":202,"nickname":"\u73a9\u5bb6"})";
  // The two bodies beyond the limit differ in where "op" stands: before the 2,000 fillers it lies
  // in the part that was inflated and is reported as 302, after them it is not reached and -1 is
  // reported.
  return {
      {"plain", Body(0x00, reply), DecodeStatus::kOk, 202},
      {"compressed", Body(0x01, Compress(reply)), DecodeStatus::kOk, 202},
      {"fragmented counts as compressed", Body(0x02, Compress(reply)), DecodeStatus::kOk, 202},
      {"text ends at its zero byte", Body(0x00, reply + std::string("\0garbage{", 9)), DecodeStatus::kOk, 202},
      {"comments allowed", Body(0x00, "/* note */ {\"op\":5} // end"), DecodeStatus::kOk, 5},
      {"inflates beyond the limit", Body(0x01, Compress("{\"op\" : 302,\"pad\":\"" + std::string(2000, 'x') + "\"}")),
       DecodeStatus::kInflateFailed, 302},
      {"beyond the limit before its op", Body(0x01, Compress("{\"pad\":\"" + std::string(2000, 'x') + "\",\"op\":7}")),
       DecodeStatus::kInflateFailed, -1},
      {"corrupt stream", Body(0x01, Compress(reply).substr(0, 10) + "broken"), DecodeStatus::kInflateFailed, -1},
      {"flagged but not compressed", Body(0x01, reply), DecodeStatus::kInflateFailed, -1},
      {"not JSON", Body(0x00, "{\"op\":"), DecodeStatus::kNotJson, 0},
      {"empty payload", Body(0x00, ""), DecodeStatus::kNotJson, 0},
      {"wrong key", Body(0x00, reply, kKey + 1), DecodeStatus::kNotJson, 0},
      {"array at the top", Body(0x00, "[1,2]"), DecodeStatus::kNotObject, 0},
      {"number at the top", Body(0x01, Compress("42")), DecodeStatus::kNotObject, 0},
  };
}

SHARES_A_PROCESS(PacketDecoder);

TEST(PacketDecoder, DecodesOrRefusesEachKindOfBody) {
  // One decoder serves all cases, so anything left over from a refused body would show in the
  // next. A body may inflate to about 1,000 bytes here.
  CPacketDecoder decoder(kCipher, 1000);
  // Copied per round, since Decode gets a writable pointer into the body.
  for (Case c : Cases()) {
    Json::Value out;
    EXPECT_EQ(c.status, decoder.Decode(&c.body[0], c.body.size(), kKey, out)) << c.name;
    if (c.status == DecodeStatus::kOk) {
      EXPECT_EQ(c.op, out["op"].asInt()) << c.name;
    } else {
      if (c.status == DecodeStatus::kInflateFailed) {
        EXPECT_EQ(c.op, decoder.DroppedOp()) << c.name;
      }
      // A refused body leaves no half-filled object behind.
      EXPECT_TRUE(out.isNull()) << c.name;
    }
  }
}

TEST(PacketDecoder, ReportsTheInflateResult) {
  CPacketDecoder decoder(kCipher, 1000);
  std::string body = Body(0x01, "not zlib at all");
  Json::Value out;
  int result = 0;
  decoder.Decode(&body[0], body.size(), kKey, out, &result);
  EXPECT_NE(Z_OK, result);
}

TEST(PacketDecoder, PlainTextResultsEndAtTheirZeroByte) {
  Json::Value out;
  // The object takes 19 bytes, followed by a zero and a stray brace, 21 in all. Parsing beyond the
  // zero would meet the brace.
  const std::string text("{\"passportId\":\"ab\"}\0{", 21);
  ASSERT_EQ(DecodeStatus::kOk, ParseGameText(text.data(), text.size(), out));
  EXPECT_EQ("ab", out["passportId"].asString());
  // A bare string is valid JSON but no object, which is told apart from text that does not parse.
  EXPECT_EQ(DecodeStatus::kNotObject, ParseGameText("\"text\"", 6, out));
  EXPECT_EQ(DecodeStatus::kNotJson, ParseGameText("", 0, out));
}

}  // namespace packetdecoder_test
