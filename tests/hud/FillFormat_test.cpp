// Language texts used as printf formats: every conversion the game areas
// use, values checked against their conversion, and texts of the wrong
// shape that never reach printf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SharedProcess.h"
#include "hud/HudText.h"

namespace fillformat_test {

struct FormatCase {
  const char* pattern;
  std::vector<TextArg> args;
  const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.pattern; }

class FillFormatTable : public ::testing::TestWithParam<FormatCase> {};

SHARES_A_PROCESS(FillFormatTable);

TEST_P(FillFormatTable, WritesWhatPrintfWouldOrLeavesTheConversion) {
  EXPECT_EQ(FillFormat(GetParam().pattern, GetParam().args), GetParam().expected);
}

const FormatCase kFormats[] = {
    // The conversions, as printf writes them.
    {"%d soldiers", {120}, "120 soldiers"},
    {"%i|%+d|% d", {-5, 7, 7}, "-5|+7| 7"},
    {"[%5d][%-5d][%05d]", {42, 42, 42}, "[   42][42   ][00042]"},
    {"%02d:%02d:%02d", {1, 2, 3}, "01:02:03"},
    {"%u %x %X", {-1, 255, 255}, "4294967295 ff FF"},
    {"%.2f%%", {12.345}, "12.35%"},
    {"%8.1f|%e|%g", {3.14159, 1500.0, 0.5}, "     3.1|1.500000e+03|0.5"},
    {"%ld and %lld", {3, 4}, "3 and 4"},
    {"%s met %s", {"Ann", std::string("Bo")}, "Ann met Bo"},
    {"[%6s][%-6s][%.2s]", {"ab", "ab", "abcdef"}, "[    ab][ab    ][ab]"},
    // Texts and numbers mixed, in order.
    {"%s lost %d of %.1f%%", {"Guard", 30, 12.5}, "Guard lost 30 of 12.5%"},
    // Values checked against their conversion.
    {"%s", {17}, "17"},                     // a number into %s: its digits
    {"%d|%f", {2.9, 3}, "2|3.000000"},      // numbers convert between kinds
    {"%d", {1e300}, "9223372036854775807"}, // held within the range
    {"%d of %s", {"ten", "x"}, "%d of x"},  // a text never meets %d
    {"%.1f", {"1.5"}, "%.1f"},
    // Texts of the wrong shape.
    {"%d and %d", {1}, "1 and %d"},         // more conversions than values
    {"%d", {1, 2, 3}, "1"},                 // more values than conversions
    {"50%! then %d", {5}, "50%! then 5"},   // '%' before no conversion
    {"100% sure", {5}, "1005ure"},          // "% s" is a conversion, as in printf
    {"%n%p%c%*d", {1, 2}, "%n%p%c%*d"},     // conversions never written
    {"%1000d", {1}, "%1000d"},              // width beyond three digits
    {"%100d|", {1}, "%100d|"},
    {"%99d", {1}, "                                                                                                  1"},
    {"tail %", {}, "tail %"},
    // A precision never cuts a character of several bytes in two.
    {"%.4s", {"\xe4\xb8\x80\xe4\xba\x8c"}, "\xe4\xb8\x80"},
};

INSTANTIATE_TEST_SUITE_P(Table, FillFormatTable, ::testing::ValuesIn(kFormats));

}  // namespace fillformat_test
