// The readings of army, battle and item replies, held against one table:
// integers are JSON ints (an integral double is not), a text asked for an
// integer is its atoi, a number asked for a text is "", a numeric text asked
// for a double is its number; nothing throws and nothing grows the value.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "SharedProcess.h"
#include "platform/JsonGet.h"

namespace jsonas_test {

struct ReadingCase {
  const char* json;  // the value of the key "v"
  bool isInt;
  int asInt;
  double asDouble;
  const char* asText;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.json; }

class JsonAsReading : public ::testing::TestWithParam<ReadingCase> {};

SHARES_A_PROCESS(JsonAsReading);

TEST_P(JsonAsReading, OneValueReadEveryWay) {
  const ReadingCase& c = GetParam();
  Json::Value reply;
  const std::string text = std::string("{\"v\":") + c.json + "}";
  ASSERT_TRUE(jsonget::Parse(text.data(), text.size(), reply)) << text;
  const Json::Value before = reply;
  EXPECT_EQ(jsonget::as::IsInt(reply, "v"), c.isInt);
  EXPECT_EQ(jsonget::as::Int(reply, "v"), c.asInt);
  EXPECT_DOUBLE_EQ(jsonget::as::Double(reply, "v"), c.asDouble);
  EXPECT_EQ(jsonget::as::Text(reply, "v"), c.asText);
  // A key that is not there, also in a value that may be no object, reads
  // as nothing.
  EXPECT_FALSE(jsonget::as::IsInt(reply, "missing"));
  EXPECT_EQ(jsonget::as::Int(reply["v"], "absent"), 0);
  EXPECT_EQ(jsonget::as::Text(reply["v"], "absent"), "");
  EXPECT_EQ(reply, before);
}

const ReadingCase kReadings[] = {
    {"42", true, 42, 42.0, ""},
    {"-7", true, -7, -7.0, ""},
    {"4000000000", true, INT_MAX, 4000000000.0, ""},  // held within the int range
    {"12.0", false, 12, 12.0, ""},                       // integral, yet a double
    {"-2.75", false, -2, -2.75, ""},
    {"1e12", false, INT_MAX, 1e12, ""},
    {"\"12\"", false, 12, 12.0, "12"},
    {"\"12abc\"", false, 12, 12.0, "12abc"},
    {"\" -3\"", false, -3, -3.0, " -3"},
    {"\"abc\"", false, 0, 0.0, "abc"},
    {"\"\"", false, 0, 0.0, ""},
    {"\"2.5\"", false, 2, 2.5, "2.5"},
    {"\"99999999999\"", false, INT_MAX, 99999999999.0, "99999999999"},
    {"\"-99999999999\"", false, INT_MIN, -99999999999.0, "-99999999999"},
    {"\"nan\"", false, 0, 0.0, "nan"},
    {"true", false, 1, 1.0, ""},
    {"null", false, 0, 0.0, ""},
    {"[1]", false, 0, 0.0, ""},
    {"{\"v\":1}", false, 0, 0.0, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, JsonAsReading, ::testing::ValuesIn(kReadings));

}  // namespace jsonas_test
