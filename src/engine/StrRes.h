#pragma once
// The engine's string table: 32-bit ids to texts, from the packed table
// "ini/strres.dat", the text file "ini/StrRes.ini", or set at run time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The packed table's ident, "BDSR" in file order.
constexpr char kStrResIdent[4] = {'B', 'D', 'S', 'R'};

// Bits each stored byte of "ini/strres.dat" is rotated left by when read:
// [engine] StrResRotation (0 to 7).
int StrResRotation();
inline uint8_t RotateByteLeft(uint8_t b, int bits) {
  bits &= 7;
  return static_cast<uint8_t>((b << bits) | (b >> ((8 - bits) & 7)));
}

class CStrRes {
 public:
  CStrRes() = default;
  ~CStrRes() = default;
  CStrRes(const CStrRes&) = delete;
  CStrRes& operator=(const CStrRes&) = delete;

  // Loads "ini/strres.dat" from the working folder; true when loaded.
  bool InitBinDB();
  // Loads the packed table from bytes as stored (rotated); name is the file
  // name the log lines give.
  bool InitBinDBFrom(const std::string& stored, const char* name);
  // Reads "ini/StrRes.ini" from the documents folder, else the resource
  // folder; true when read.
  bool InitTextIni();
  // The id's text, else "SE:<id>" (in one buffer shared by all calls).
  const char* GetStr(uint32_t id);
  void SetStr(uint32_t id, const char* text);
  void Destroy();

  bool IsBinLoaded() const { return m_binLoaded; }

 private:
  bool m_binLoaded = false;
  std::unique_ptr<char[]> m_block;
  std::map<uint32_t, const char*> m_binTexts;
  std::map<uint32_t, std::string> m_texts;

  static char s_szError[256];
};
