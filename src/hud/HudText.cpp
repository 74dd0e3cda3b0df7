#include "hud/HudText.h"

#include "core/MultLangController.h"

const char* HudText(int id) { return getIMultLangController()->get_SysResStringByID(id); }

std::string FillTexts(const std::string& pattern, const std::vector<std::string>& args) {
  std::string text;
  size_t from = 0;
  for (const std::string& arg : args) {
    const size_t at = pattern.find("%s", from);
    if (at == std::string::npos) break;
    text.append(pattern, from, at - from);
    text += arg;
    from = at + 2;
  }
  text.append(pattern, from, std::string::npos);
  return text;
}
