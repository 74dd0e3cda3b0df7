// The one check an id given as text passes before it is pasted into a
// request: an optional minus and 1 to 10 digits within the 32-bit range.
#include <gtest/gtest.h>

#include <string>

#include "SharedProcess.h"
#include "ui/RVLog.h"

namespace decimalid_test {

struct IdCase {
  std::string text;
  bool pasted;
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DecimalId : public ::testing::TestWithParam<IdCase> {};

SHARES_A_PROCESS(DecimalId);

TEST_P(DecimalId, OnlyDecimalIntegersOfThirtyTwoBitsPass) {
  EXPECT_EQ(CRVLog::IsDecimalId(GetParam().text, "test id"), GetParam().pasted);
}

const IdCase kIds[] = {
    {"0", true},
    {"42", true},
    {"-42", true},
    {"0042", true},
    {"2147483647", true},
    {"-2147483648", true},
    {"2147483648", false},
    {"-2147483649", false},
    {"9999999999", false},
    {"12345678901", false},  // 11 digits
    {"", false},
    {"-", false},
    {"+5", false},
    {" 5", false},
    {"5 ", false},
    {"1.0", false},
    {"0x1F", false},
    {"1,\"x\":2", false},
    {std::string("1\0", 2), false},
};

INSTANTIATE_TEST_SUITE_P(Table, DecimalId, ::testing::ValuesIn(kIds));

}  // namespace decimalid_test
