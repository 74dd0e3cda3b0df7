#pragma once
// Language texts as the login road's dialogs use them.
#include <string>
#include <vector>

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
