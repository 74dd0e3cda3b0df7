#include "ui/FontSetInfo.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/UIRenderer.h"
#include "ui/UITextTools.h"

namespace {

const char* const szFontSet = "ini/FontSetting.ini";
const char* const szFont = "ini/font.ini";

void CopyFace(char (&dst)[256], const std::string& face) {
  const size_t n = std::min(face.size(), sizeof dst - 1);
  std::memcpy(dst, face.data(), n);
  dst[n] = '\0';
}

// Reads one whole line, however long; false at the end of the file.
bool ReadLine(FILE* f, std::string& line) {
  line.clear();
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, f)) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') return true;
  }
  return !line.empty();
}

void ReadFontSetting(FILE* f, UITypes::FONT_SET_INFO& info) {
  std::string line;
  while (ReadLine(f, line)) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::replace(line.begin(), line.end(), '\\', '/');
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    const char* v = value.c_str();
    if (strcasecmp(key.c_str(), "GUIFontShadow") == 0) {
      info.bGUIShadow = std::atoi(v) == 1;
      if (info.bGUIShadow) info.nTextStyle = 1;
    } else if (strcasecmp(key.c_str(), "GUIFontShadowColor") == 0) {
      info.dwSecondColor = static_cast<uint32_t>(std::strtoul(v, nullptr, 16));
    } else if (strcasecmp(key.c_str(), "ChatFont") == 0) {
      CopyFace(info.szChatFont, value);
    } else if (strcasecmp(key.c_str(), "ChatFontSize") == 0) {
      info.nFontSize = std::atoi(v);
      if (info.nFontSize == 0) info.nFontSize = 16;
    } else if (strcasecmp(key.c_str(), "ChatFontShadowColor") == 0) {
      info.dwChatShadowColor = static_cast<uint32_t>(std::strtoul(v, nullptr, 16));
    } else if (strcasecmp(key.c_str(), "Antialias") == 0) {
      info.bAlpha = std::atoi(v) == 1;
    } else if (strcasecmp(key.c_str(), "GUIFont") == 0) {
      CopyFace(info.szGUIFont, value);
    }
  }
}

// "ini/font.ini": the face name, a blank and the size.
void ReadFontIni(FILE* f, UITypes::FONT_SET_INFO& info) {
  char head[125] = {};
  const size_t n = std::fread(head, 1, 124, f);
  head[n] = '\0';
  char face[256] = {};
  int size = 0;
  if (std::sscanf(head, "%255s %d", face, &size) >= 1) CopyFace(info.szGUIFont, face);
  info.nFontSize = size;
}

}  // namespace

UITypes::FONT_SET_INFO* GetFontSetInfo() {
  static UITypes::FONT_SET_INFO s_fontSetInfo;
  static bool s_bLoad = false;
  if (!s_bLoad) {
    s_bLoad = true;
    if (!s_fontSetInfo.szGUIFont[0] && !s_fontSetInfo.szChatFont[0]) {
      if (FILE* f = CQfopen(szFontSet, "rb")) {
        ReadFontSetting(f, s_fontSetInfo);
        std::fclose(f);
      } else if (FILE* g = CQfopen(szFont, "rb")) {
        ReadFontIni(g, s_fontSetInfo);
        std::fclose(g);
      } else {
        const char* name = GetUIRenderer().GetDefaultFontName();
        CopyFace(s_fontSetInfo.szGUIFont, name ? name : "");
      }
    }
    if (!s_fontSetInfo.szChatFont[0]) CopyFace(s_fontSetInfo.szChatFont, s_fontSetInfo.szGUIFont);
  }
  s_fontSetInfo.nTextStyle = 2;
  s_fontSetInfo.dwSecondColor = 0xFF000000;
  s_fontSetInfo.nShadowX = 1;
  s_fontSetInfo.nShadowY = 1;
  return &s_fontSetInfo;
}
