// Reads arbitrary bytes as an IniFile; when they parse, deletes a key,
// writes the file back and reads it again: the written file must parse to
// exactly what was held.
#include <cstdint>
#include <string>

#include "FuzzRoot.h"
#include "ui/IniFile.h"

namespace {

bool SameKey(const IniFile::_KeyNode& a, const IniFile::_KeyNode& b) {
  return a.indent == b.indent && a.name == b.name && a.separator == b.separator &&
         a.value == b.value && a.postValue == b.postValue && a.comment == b.comment;
}

bool SameSections(const std::vector<IniFile::_SectNode>& x,
                  const std::vector<IniFile::_SectNode>& y) {
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    const IniFile::_SectNode& a = x[i];
    const IniFile::_SectNode& b = y[i];
    if (a.indent != b.indent || a.name != b.name || a.afterName != b.afterName ||
        a.comment != b.comment || a.keys.size() != b.keys.size())
      return false;
    for (size_t j = 0; j < a.keys.size(); ++j)
      if (!SameKey(a.keys[j], b.keys[j])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzsupport::DocumentsDir() + "/fuzz.ini";
  if (!fuzzsupport::WriteInput(path, data, size)) return 0;

  IniFile ini;
  if (!ini.Open(path.c_str(), true)) return 0;
  std::string text;
  int32_t number;
  for (const IniFile::_SectNode& s : ini.GetSections()) {
    for (const IniFile::_KeyNode& k : s.keys) {
      ini.ReadString(s.name.c_str(), k.name.c_str(), text);
      ini.ReadNum(s.name.c_str(), k.name.c_str(), &number, 10);
      ini.ReadNum(s.name.c_str(), k.name.c_str(), &number, 36);
    }
  }
  // Delete the first key there is, so that closing writes the file back.
  for (size_t i = 1; i < ini.GetSections().size(); ++i) {
    if (ini.GetSections()[i].keys.empty()) continue;
    std::string section = ini.GetSections()[i].name;
    std::string key = ini.GetSections()[i].keys[0].name;
    ini.Delete(section.c_str(), key.c_str());
    break;
  }
  const std::vector<IniFile::_SectNode> held = ini.GetSections();
  if (!ini.Close(false)) __builtin_trap();

  IniFile again;
  if (!again.Open(path.c_str(), true) || !SameSections(held, again.GetSections()))
    __builtin_trap();
  return 0;
}
