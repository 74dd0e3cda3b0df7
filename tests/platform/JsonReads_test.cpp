// The check that no conversion of a received JSON value can throw: it names
// file and line of each one no guard proves, and the program's sources hold
// none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRoot.h"

namespace json_reads_test {

// The script's error output is joined to its normal output, so a crash of the script shows up in
// the text the tests compare.
testsupport::CommandOutcome Check(const std::string& folder) {
  return testsupport::RunCommand(testsupport::Python() + " " + testsupport::SourceDir() +
                                 "/tests/support/json_reads.py " + folder + " 2>&1");
}

struct Planted {
  const char* name;
  const char* code;  // the body of a function that has `const Json::Value& v`
  std::vector<std::string> findings;  // "line: expression" of each, in order
};

// GoogleTest finds this by argument lookup and shows the case's name in place of the struct's raw
// bytes.
void PrintTo(const Planted& c, std::ostream* os) { *os << c.name; }

class JsonReadsPlanted : public ::testing::TestWithParam<Planted> {};

TEST_P(JsonReadsPlanted, TheCheckNamesEachUnprovenConversion) {
  const Planted& c = GetParam();
  const std::string folder = testsupport::DocDir() + "/planted";
  // Line 2 of the file is the first line of the body.
  ASSERT_TRUE(testsupport::WriteFile(folder + "/area/Planted.cpp",
                                     std::string("void Read(const Json::Value& v, int& x, std::string& s) {\n") +
                                         c.code + "\n}\n"));
  const testsupport::CommandOutcome got = Check(folder);
  // The whole output is compared, so an extra, missing or reordered finding fails the case. Three
  // findings give three lines and then "3 conversions can throw: ..."; none gives an empty output
  // and status 0.
  std::string expected;
  for (const std::string& finding : c.findings) expected += "area/Planted.cpp:" + finding + " with no guard that proves it\n";
  if (!c.findings.empty()) {
    expected += std::to_string(c.findings.size()) + " conversions can throw: read them through jsonget, or guard them\n";
  }
  EXPECT_EQ(got.said, expected);
  EXPECT_EQ(got.status, c.findings.empty() ? 0 : 1);
}

// The rows with findings hold guards that prove nothing: isIntegral also accepts 4000000000, on
// which asInt throws, and a check inside a closed block says nothing about the code after it. The
// rows without findings hold what the script must accept, such as !v.isInt() || v.asInt() != 3,
// where the right side runs only for an int. Lines count from the function's signature, so the
// body's first line is 2.
const Planted kPlanted[] = {
    {"bare", "x = v[\"id\"].asInt();", {"2: v[\"id\"].asInt()"}},
    {"a wider check", "if (v.isIntegral()) x = v.asInt();", {"2: v.asInt()"}},
    {"another value's check", "const Json::Value& w = v[0];\nif (w.isInt()) x = v.asInt();", {"3: v.asInt()"}},
    {"a check that fails", "if (!v.isInt()) x = v.asInt();", {"2: v.asInt()"}},
    {"text of a number", "if (v.isInt()) s = v.asString();", {"2: v.asString()"}},
    {"pointer", "const Json::Value* p = &v;\nx = p->asUInt();", {"3: p->asUInt()"}},
    {"each of the kinds", "bool b = v.asBool();\ndouble d = v.asDouble();\nlong long l = v.asInt64();",
     {"2: v.asBool()", "3: v.asDouble()", "4: v.asInt64()"}},
    {"after a block that checked", "if (v.isInt()) {\n  x = 1;\n}\nx = v.asInt();", {"5: v.asInt()"}},
    {"an if that does not leave", "if (!v.isInt()) x = 0;\nx = v.asInt();", {"3: v.asInt()"}},
    {"in a comment or a text", "// v.asInt()\ns = \"v.asInt()\";", {}},
    {"same statement", "x = v.isInt() ? v.asInt() : 0;\nif (v.isString() && v.asString() == \"a\") x = 1;",
     {}},
    {"negated before or", "if (!v.isInt() || v.asInt() != 3) return;", {}},
    {"guarding block", "if (v.isString()) {\n  x = 2;\n  s = v.asString();\n}", {}},
    {"leaving early", "if (!v.isInt()) return;\nx = 1;\nswitch (v.asInt()) {\n  case 1: x = v.asInt();\n}",
     {}},
    {"a braced list in the statement", "if (v.isInt()) {\n  Fill({v.asInt()});\n}", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, JsonReadsPlanted, ::testing::ValuesIn(kPlanted));

// The same script runs over the real sources; a failure prints its findings, each with file and
// line.
TEST(JsonReads, TheProgramConvertsNoValueItHasNotChecked) {
  const testsupport::CommandOutcome got = Check(testsupport::SourceDir() + "/src");
  EXPECT_EQ(got.status, 0) << got.said;
  EXPECT_EQ(got.said, "");
}

}  // namespace json_reads_test
