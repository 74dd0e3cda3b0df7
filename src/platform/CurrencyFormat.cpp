#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/StoreService.h"

namespace platform {
namespace {

// How the price locales the store uses write money. The system has no
// locale data to ask (only the C locales are installed), so the few
// storefronts' conventions are held here.
struct CurrencyStyle {
  const char* locale;
  const char* symbol;
  bool symbolFirst;
  const char* group;    // thousands separator
  const char* decimal;  // decimal separator
  int fraction;         // digits after the separator
};

constexpr char kPound[] = "£";   // not a language text: a locale's currency sign
constexpr char kYuan[] = "¥";    // not a language text: a locale's currency sign
constexpr char kYen[] = "￥";    // not a language text: a locale's currency sign
constexpr char kEuro[] = " €";  // not a language text: a locale's currency sign

constexpr CurrencyStyle kStyles[] = {
    {"en_US", "$", true, ",", ".", 2},        {"en_GB", kPound, true, ",", ".", 2},
    {"en_AU", "$", true, ",", ".", 2},        {"en_CA", "$", true, ",", ".", 2},
    {"zh_CN", kYuan, true, ",", ".", 2},      {"zh_TW", "NT$", true, ",", ".", 2},
    {"zh_HK", "HK$", true, ",", ".", 2},      {"ja_JP", kYen, true, ",", ".", 0},
    {"de_DE", kEuro, false, ".", ",", 2},     {"fr_FR", kEuro, false, " ", ",", 2},
};

constexpr CurrencyStyle kPlain = {"", "", true, ",", ".", 2};

const CurrencyStyle& StyleOf(const std::string& locale) {
  // "en_US@currency=USD" and "en-US" name the same storefront.
  std::string key = locale.substr(0, locale.find('@'));
  for (char& c : key)
    if (c == '-') c = '_';
  for (const CurrencyStyle& style : kStyles)
    if (key == style.locale) return style;
  return kPlain;
}

}  // namespace

std::string FormatCurrency(double price, const std::string& locale) {
  const CurrencyStyle& style = StyleOf(locale);
  if (!std::isfinite(price)) price = 0.0;
  const bool negative = price < 0;
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.*f", style.fraction, std::fabs(price));
  std::string number(digits);
  const size_t point = number.find('.');
  std::string whole = number.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : number.substr(point + 1);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += style.group;
    grouped += whole[i];
  }
  std::string text = grouped;
  if (!fraction.empty()) text += style.decimal + fraction;
  text = style.symbolFirst ? style.symbol + text : text + style.symbol;
  return negative ? "-" + text : text;
}

}  // namespace platform
