#include "platform/JsonGet.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"

namespace jsonget_test {

Json::Value ParseOrDie(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(jsonget::Parse(text.data(), text.size(), v)) << text;
  return v;
}

SHARES_A_PROCESS(JsonGet);

TEST(JsonGet, NumbersAndNumericTextsConvert) {
  const Json::Value v = ParseOrDie(
      R"({"i":-7,"u":4000000000,"r":2.75,"s":"42","neg":" -3 ","hex":"0x10","bad":"12abc",)"
      R"("t":true,"obj":{},"arr":[1],"big":"99999999999"})");
  struct Case {
    const char* key;
    int asInt;
    double asDouble;
  };
  const Case cases[] = {{"i", -7, -7.0},    {"r", 2, 2.75},     {"s", 42, 42.0},  {"neg", -3, -3.0},
                        {"bad", 0, 0.0},    {"t", 1, 1.0},      {"obj", 0, 0.0},  {"arr", 0, 0.0},
                        {"missing", 0, 0.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(jsonget::Int(v, c.key), c.asInt) << c.key;
    EXPECT_DOUBLE_EQ(jsonget::Double(v, c.key), c.asDouble) << c.key;
  }
  EXPECT_EQ(jsonget::UInt(v, "u"), 4000000000u);
  EXPECT_EQ(jsonget::Int64(v, "big"), 99999999999LL);
}

TEST(JsonGet, TextsAndBools) {
  const Json::Value v = ParseOrDie(R"({"name":"abc","n":12,"t":true,"z":"0","one":"1","nul":null})");
  EXPECT_EQ(jsonget::String(v, "name"), "abc");
  EXPECT_EQ(jsonget::String(v, "n"), "12");
  EXPECT_EQ(jsonget::String(v, "t"), "true");
  EXPECT_EQ(jsonget::String(v, "nul"), "");
  EXPECT_EQ(jsonget::String(v, "missing"), "");
  EXPECT_TRUE(jsonget::Bool(v, "t"));
  EXPECT_TRUE(jsonget::Bool(v, "one"));
  EXPECT_FALSE(jsonget::Bool(v, "z"));
  EXPECT_FALSE(jsonget::Bool(v, "missing"));
}

TEST(JsonGet, ReadingNeverGrowsTheValueOrThrows) {
  const Json::Value v = ParseOrDie(R"({"list":[{"id":5}],"n":3})");
  EXPECT_EQ(jsonget::Int(jsonget::Element(jsonget::Member(v, "list"), 0), "id"), 5);
  EXPECT_TRUE(jsonget::Element(jsonget::Member(v, "list"), 7).isNull());
  EXPECT_TRUE(jsonget::Member(jsonget::Member(v, "n"), "x").isNull());
  EXPECT_TRUE(jsonget::Element(v, 0).isNull());
  EXPECT_EQ(v.size(), 2u);
  EXPECT_EQ(jsonget::Member(v, "list").size(), 1u);
}

TEST(JsonGet, ParseTakesAnExplicitLength) {
  const char text[] = "{\"a\":1}garbage";
  Json::Value v;
  EXPECT_TRUE(jsonget::Parse(text, 7, v));
  EXPECT_EQ(jsonget::Int(v, "a"), 1);
  EXPECT_FALSE(jsonget::Parse(text, 5, v));
  EXPECT_TRUE(v.isNull());
  EXPECT_FALSE(jsonget::Parse(nullptr, 0, v));
}

}  // namespace jsonget_test
