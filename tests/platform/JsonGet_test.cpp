/*
 * Feeds small JSON texts through jsonget::Parse and checks what the getters return. Most tests get
 * their object from ParseOrDie and read it by key. Two tests run tables of numbers, one of them
 * through jsonget::as::Int as well, and the others hold text and bool conversion, lookups in
 * values of the wrong kind, and the length given to Parse.
 */
#include "platform/JsonGet.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "SharedProcess.h"

namespace jsonget_test {

// A failed parse marks the test as failed but does not end it, since ASSERT_TRUE cannot be used in
// a function that returns a value. The caller goes on with what Parse left in v.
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
  // A fraction is cut toward zero (2.75 reads as 2) and blanks around a numeric text are passed
  // over. "12abc" reads as 0 here, while jsonget::as::Int reads 12 from the same text.
  const Case cases[] = {{"i", -7, -7.0},    {"r", 2, 2.75},     {"s", 42, 42.0},  {"neg", -3, -3.0},
                        {"bad", 0, 0.0},    {"t", 1, 1.0},      {"obj", 0, 0.0},  {"arr", 0, 0.0},
                        {"missing", 0, 0.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(jsonget::Int(v, c.key), c.asInt) << c.key;
    EXPECT_DOUBLE_EQ(jsonget::Double(v, c.key), c.asDouble) << c.key;
  }
  // 4000000000 is past INT_MAX but fits 32 unsigned bits; 99999999999 fits neither and is also a
  // quoted text, so Int64 has to convert it.
  EXPECT_EQ(jsonget::UInt(v, "u"), 4000000000u);
  EXPECT_EQ(jsonget::Int64(v, "big"), 99999999999LL);
}

// Every int reading of a number past the int range holds at its nearest
// end, the same for both families of getters: wrapping made 4294967295 read
// as -1 and 4294967296 as 0.
TEST(JsonGet, NumbersPastTheIntRangeHoldAtItsNearestEnd) {
  struct Case {
    const char* json;
    int asInt;
    int64_t asInt64;
  };
  // Int and Int64 each hold at their own end, so 4294967296 gives INT_MAX but is exact as an
  // Int64, and 9223372036854775808, one past INT64_MAX, holds in both. The quoted rows ask the
  // same of numeric texts.
  const Case cases[] = {
      {"2147483647", INT_MAX, 2147483647LL},
      {"2147483648", INT_MAX, 2147483648LL},
      {"4294967295", INT_MAX, 4294967295LL},
      {"4294967296", INT_MAX, 4294967296LL},
      {"-2147483648", INT_MIN, -2147483648LL},
      {"-2147483649", INT_MIN, -2147483649LL},
      {"-4294967296", INT_MIN, -4294967296LL},
      {"9223372036854775807", INT_MAX, INT64_MAX},
      {"9223372036854775808", INT_MAX, INT64_MAX},
      {"18446744073709551615", INT_MAX, INT64_MAX},
      {"-9223372036854775808", INT_MIN, INT64_MIN},
      {"1e308", INT_MAX, INT64_MAX},
      {"-1e308", INT_MIN, INT64_MIN},
      {"2147483647.5", INT_MAX, 2147483647LL},
      {"-2147483648.5", INT_MIN, -2147483648LL},
      {"0.5", 0, 0},
      {"-0.5", 0, 0},
      {"\"4294967295\"", INT_MAX, 4294967295LL},
      {"\"-2147483649\"", INT_MIN, -2147483649LL},
      {"\"99999999999999999999\"", INT_MAX, INT64_MAX},
      {"\"-99999999999999999999\"", INT_MIN, INT64_MIN},
  };
  for (const Case& c : cases) {
    // c.json is pasted in as it stands, so a row with its own quotes becomes a JSON text and the
    // others become numbers.
    const Json::Value v = ParseOrDie(std::string("{\"v\":") + c.json + "}");
    EXPECT_EQ(jsonget::Int(v, "v"), c.asInt) << c.json;
    EXPECT_EQ(jsonget::as::Int(v, "v"), c.asInt) << c.json;
    EXPECT_EQ(jsonget::Int64(v, "v"), c.asInt64) << c.json;
  }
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
  // Had the lookup of index 7 grown the one-element list, its size would be 8 in the check at the
  // end.
  EXPECT_TRUE(jsonget::Element(jsonget::Member(v, "list"), 7).isNull());
  EXPECT_TRUE(jsonget::Member(jsonget::Member(v, "n"), "x").isNull());
  EXPECT_TRUE(jsonget::Element(v, 0).isNull());
  EXPECT_EQ(v.size(), 2u);
  EXPECT_EQ(jsonget::Member(v, "list").size(), 1u);
}

TEST(JsonGet, ParseTakesAnExplicitLength) {
  const char text[] = "{\"a\":1}garbage";
  Json::Value v;
  // Seven characters are exactly {"a":1}, so the garbage behind them must not be read. Five end
  // after the colon, which leaves the object unfinished.
  EXPECT_TRUE(jsonget::Parse(text, 7, v));
  EXPECT_EQ(jsonget::Int(v, "a"), 1);
  EXPECT_FALSE(jsonget::Parse(text, 5, v));
  // v still held the object of the first call, so a failed Parse must also clear the old value.
  EXPECT_TRUE(v.isNull());
  EXPECT_FALSE(jsonget::Parse(nullptr, 0, v));
}

}  // namespace jsonget_test
