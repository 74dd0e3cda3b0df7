// Language files are plain text anyone can edit: reading one, filling
// placeholders and stripping colour markup must cope with any bytes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "core/MultLangController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::map<int, std::string> table;
  IMultLangController::ReadStringLines(in, table);
  for (auto& entry : table) {
    std::string text = entry.second;
    IMultLangController::TrimColorInfo(text);
    if (text.size() > entry.second.size()) __builtin_trap();
  }
  return 0;
}
