// Reads arbitrary bytes as a CIniFile, writes the result and reads it again:
// the second reading must give exactly what the first held.
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzRoot.h"
#include "platform/CIniFile.h"

namespace {

// Sections and values are matched by position, so a change of order counts as a difference, as
// does a shifted line. The size checks come first and keep y[i] and its values[j] in range.
bool SameSections(const CIniFile& a, const CIniFile& b) {
  const auto& x = a.GetSections();
  const auto& y = b.GetSections();
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i].name != y[i].name || x[i].values.size() != y[i].values.size()) return false;
    for (size_t j = 0; j < x[i].values.size(); ++j) {
      const CIniFile::Value& v = x[i].values[j];
      const CIniFile::Value& w = y[i].values[j];
      if (v.key != w.key || v.value != w.value || v.line != w.line) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fuzzsupport::DocumentsDir();
  const std::string in = dir + "/fuzz_in.ini";
  const std::string out = dir + "/fuzz_out.ini";
  if (!fuzzsupport::WriteInput(in, data, size)) return 0;

  CIniFile ini;
  // Input the reader refuses just ends the run. Once it has been accepted, a failed lookup, write
  // or second reading traps.
  if (!ini.ReadFile(in)) return 0;
  for (const CIniFile::Section& s : ini.GetSections()) {
    for (const CIniFile::Value& v : s.values) {
      if (v.IsRawLine()) continue;
      // The lookup only has to find something under the name and key, not this very entry, so
      // repeated keys are no failure.
      if (ini.FindValue(s.name, v.key) == nullptr) __builtin_trap();
      ini.GetValueI(s.name, v.key);
      ini.GetValueF(s.name, v.key);
    }
  }
  // WriteFile takes no path of its own: the one set here sends the result to the file read back
  // below.
  ini.SetPath(out);
  if (!ini.WriteFile()) __builtin_trap();
  CIniFile again;
  if (!again.ReadFile(out) || !SameSections(ini, again)) __builtin_trap();
  return 0;
}
