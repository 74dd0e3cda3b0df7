/*
 * Keeps texts under 32-bit ids in two maps: one points into a single heap block taken from the
 * packed table, the other owns strings read from the ini file or given to SetStr. Loading the
 * packed table undoes the byte rotation, checks ident and count, then builds the pointers. GetStr
 * asks the packed map first, so a packed text hides a SetStr text of the same id.
 */
#include "engine/StrRes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/BaseFunc.h"
#include "engine/LeBytes.h"
#include "engine/ZyFileSystem.h"
#include "platform/ClientSettings.h"

char CStrRes::s_szError[256];

// The mask keeps the amount within 0 to 7, so a setting of 9 acts as 1.
int StrResRotation() { return static_cast<int>(GetClientSettings().GetInt("engine", "StrResRotation") & 7); }

bool CStrRes::InitBinDB() {
  const char* name = "ini/strres.dat";
  FILE* f = std::fopen(name, "rb");
  if (!f) return false;
  std::string stored;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) stored.append(chunk, got);
  const bool complete = !std::ferror(f);
  std::fclose(f);
  if (!complete) {
    LogMsg("Can not read whole file data from %s", name);
    return false;
  }
  return InitBinDBFrom(stored, name);
}

bool CStrRes::InitBinDBFrom(const std::string& stored, const char* name) {
  std::vector<uint8_t> bytes(stored.begin(), stored.end());
  const int rotation = StrResRotation();
  for (uint8_t& b : bytes) b = RotateByteLeft(b, rotation);

  if (bytes.size() < 4 || std::memcmp(bytes.data(), kStrResIdent, 4) != 0) {
    LogMsg("Invalid Ident: %s", name);
    return false;
  }
  const uint64_t count = bytes.size() >= 8 ? GetLe32(&bytes[4]) : 0;
  if (bytes.size() >= 8 && count == 0) return false;
  // The header takes one 8-byte step and each item another, so three items end at byte 32. The sum
  // is done in 64 bits because a count near 2^32 would wrap in 32 and pass the size check.
  const uint64_t tableEnd = 8 * (count + 1);
  if (bytes.size() < 8 || tableEnd > bytes.size()) {
    LogMsg("Invalid Item Count: %s", name);
    return false;
  }
  // The texts, with a terminator after the last so none runs off the block.
  const size_t blockSize = bytes.size() - tableEnd;
  std::unique_ptr<char[]> block(new (std::nothrow) char[blockSize + 1]);
  if (!block) {
    LogMsg("Fail to allocate %d bytes mem for [%s]", static_cast<int>(blockSize), name);
    return false;
  }
  std::memcpy(block.get(), bytes.data() + tableEnd, blockSize);
  block[blockSize] = '\0';

  m_binTexts.clear();
  for (uint64_t i = 0; i < count; ++i) {
    const uint32_t id = GetLe32(&bytes[8 + 8 * i]);
    const uint32_t offset = GetLe32(&bytes[12 + 8 * i]);
    // Offsets count from the start of the file: with three items, offset 32 is the block's first
    // byte. A bad item is skipped and the rest still load.
    if (offset < tableEnd || offset >= bytes.size()) {
      LogMsg("Invalid Item Offset: %u in %s", id, name);
      continue;
    }
    m_binTexts[id] = block.get() + (offset - tableEnd);
  }
  // Moving the pointer leaves the characters where they are, so the map's pointers stay good. The
  // former block is freed here, which ends texts GetStr gave out from it.
  m_block = std::move(block);
  m_binLoaded = true;
  return true;
}

bool CStrRes::InitTextIni() {
  std::string path = DocumentsFolderPath() + "/ini/StrRes.ini";
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) {
    path = ResourceFolderPath() + "/ini/StrRes.ini";
    f = std::fopen(path.c_str(), "r");
  }
  if (!f) {
    LogMsg("Error! Can't open file:%s!", path.c_str());
    return false;
  }
  std::string line;
  int c;
  // Splits at the first '=', so "12=a=b" stores "a=b" under 12. Lines without '=' and lines
  // starting with ';' are dropped.
  auto take = [this](std::string& text) {
    if (!text.empty() && text[0] != ';') {
      const size_t eq = text.find('=');
      if (eq != std::string::npos) {
        const uint32_t id = static_cast<uint32_t>(std::strtoll(text.substr(0, eq).c_str(), nullptr, 10));
        m_texts[id] = text.substr(eq + 1);
      }
    }
    text.clear();
  };
  while ((c = std::fgetc(f)) != EOF) {
    if (c == '\n') take(line);
    else line.push_back(static_cast<char>(c));
  }
  // The last line may lack a line end and would otherwise be lost.
  take(line);
  std::fclose(f);
  return true;
}

const char* CStrRes::GetStr(uint32_t id) {
  if (m_binLoaded) {
    auto it = m_binTexts.find(id);
    if (it != m_binTexts.end()) return it->second;
  }
  auto it = m_texts.find(id);
  if (it != m_texts.end()) return it->second.c_str();
  std::snprintf(s_szError, sizeof s_szError, "SE:%u", id);
  return s_szError;
}

void CStrRes::SetStr(uint32_t id, const char* text) {
  if (text) m_texts[id] = text;
}

void CStrRes::Destroy() {
  m_binTexts.clear();
  m_texts.clear();
  m_block.reset();
  m_binLoaded = false;
}
