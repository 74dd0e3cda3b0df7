#pragma once
// Language texts as the game shows them: a text by its id, and a text with
// numbers or names filled in.
#include <string>
#include <utility>
#include <vector>

// One value for FillFormat: an integer, a real number or a text.
struct TextArg {
  enum Kind { kInteger, kReal, kText };
  TextArg(int v) : kind(kInteger), integer(v) {}
  TextArg(long v) : kind(kInteger), integer(v) {}
  TextArg(long long v) : kind(kInteger), integer(v) {}
  TextArg(unsigned v) : kind(kInteger), integer(v) {}
  TextArg(double v) : kind(kReal), real(v) {}
  TextArg(const char* v) : kind(kText), text(v ? v : "") {}
  TextArg(std::string v) : kind(kText), text(std::move(v)) {}

  Kind kind;
  long long integer = 0;
  double real = 0.0;
  std::string text;
};

// The UTF-8 text of a language id; "" when the language has none.
const char* HudText(int id);
// The language text with each "%s" replaced by the next argument, in order.
// Language files are data: their other '%' signs stay as they stand and are
// never used as a format.
std::string FillTexts(const std::string& pattern, const std::vector<std::string>& args);
// The language text with each "%d" replaced by the next number, in order;
// placeholders beyond the numbers stay as they stand and numbers beyond the
// placeholders are dropped, so a text of the wrong shape never reaches a
// printf format.
std::string FillNumbers(const std::string& pattern, const std::vector<long long>& numbers);
// A language text that counts, with the count in place of its "%d": the
// text of oneId for a count of one ("1 round"), of manyId for any other
// ("0 rounds", "2 rounds").
std::string FillCount(int manyId, int oneId, long long count);
// A level as every list and panel marks it ("Lv.12").
std::string LevelMark(long long level);
// A language text written as a printf format, filled with values of known
// kinds. Each conversion %[flags][width][.precision][length]C, C one of
// d i u x X f e g s, takes the next value, formatted as printf would; "%%"
// is a percent sign. Values are checked against their conversion: a number
// goes into a number conversion (an integer into a real one and back,
// converted) or into %s as its digits; a text only into %s, and a text met
// by a number conversion leaves that conversion as it stands. As with
// FillNumbers, conversions beyond the values, and anything else after a
// '%', stay as they stand, values beyond the conversions are dropped, and
// the text itself never reaches printf; so does a width or precision of
// more than two digits.
std::string FillFormat(const std::string& pattern, const std::vector<TextArg>& args);
