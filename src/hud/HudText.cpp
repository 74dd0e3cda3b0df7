/*
 * Looks up interface texts by number and fills the "%s" or "%d" marks of a pattern. Both fill
 * functions share one left-to-right pass, so arguments must come in the order of their marks.
 */
#include "hud/HudText.h"

#include "core/MultLangController.h"

namespace {

// Replaces each mark in pattern by the next argument; the rest stays.
std::string FillPlaceholders(const std::string& pattern, const std::string& mark,
                             const std::vector<std::string>& args) {
  std::string text;
  size_t from = 0;
  for (const std::string& arg : args) {
    // The search runs on the pattern, never on the text built so far, so a nickname containing
    // "%s" is not filled again. Surplus arguments are dropped.
    const size_t at = pattern.find(mark, from);
    if (at == std::string::npos) break;
    text.append(pattern, from, at - from);
    text += arg;
    from = at + mark.size();
  }
  text.append(pattern, from, std::string::npos);
  return text;
}

}  // namespace

const char* HudText(int id) { return getIMultLangController()->get_SysResStringByID(id); }

std::string FillTexts(const std::string& pattern, const std::vector<std::string>& args) {
  return FillPlaceholders(pattern, "%s", args);
}

std::string FillNumbers(const std::string& pattern, const std::vector<long long>& numbers) {
  std::vector<std::string> args;
  args.reserve(numbers.size());
  for (long long number : numbers) args.push_back(std::to_string(number));
  return FillPlaceholders(pattern, "%d", args);
}
