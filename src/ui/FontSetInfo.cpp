/*
 * Loads the interface's font settings into one static record and works out how far a text must
 * shift so that its outline or shadow is not clipped. The settings come from the first source that
 * answers: the setting file, the short font file or the renderer's default face name. A chat face
 * still empty after that takes the GUI face. For drawing, TextStyleReach gives the margin a style
 * needs, JoinInk gathers the letter boxes of several lines, and KeepStyleInside turns such a box
 * and margin into a move.
 */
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
  // Cuts the face to 255 bytes so that the terminator fits.
  const size_t n = std::min(face.size(), sizeof dst - 1);
  std::memcpy(dst, face.data(), n);
  dst[n] = '\0';
}

// Reads one whole line, however long; false at the end of the file.
bool ReadLine(FILE* f, std::string& line) {
  line.clear();
  char buffer[256];
  // A line of more than 255 characters arrives in several pieces, joined until one ends in a line
  // feed.
  while (std::fgets(buffer, sizeof buffer, f)) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') return true;
  }
  return !line.empty();
}

void ReadFontSetting(FILE* f, UITypes::FONT_SET_INFO& info) {
  std::string line;
  while (ReadLine(f, line)) {
    // The line feed goes first, because the carriage return of a CR LF ending stands before it.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::replace(line.begin(), line.end(), '\\', '/');
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Neither side of the "=" is trimmed: "ChatFont =x" gives the key "ChatFont " and matches
    // nothing.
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
      // atoi gives 0 for text that is no number, so such a size becomes 16 as well.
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
  // Reads at most 124 bytes, which leaves room for the terminator that sscanf needs.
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
  // Set on each call, not just the first, so a change made to these fields through the returned
  // pointer lasts until the next call.
  s_fontSetInfo.nTextStyle = 2;
  s_fontSetInfo.dwSecondColor = 0xFF000000;
  s_fontSetInfo.nShadowX = 1;
  s_fontSetInfo.nShadowY = 1;
  return &s_fontSetInfo;
}

K5_RECT TextStyleReach(int style, uint32_t argb2, K5_POS offset) {
  if ((argb2 >> 24) == 0) return {0, 0, 0, 0};
  switch (style) {
    case 2:
      return {1, 1, 1, 1};
    case 1:
    case 3:
      // The offset (1, -2) gives {0, 2, 1, 0}: two pixels above and one to the right.
      return {std::max(0, -offset.x), std::max(0, -offset.y), std::max(0, offset.x), std::max(0, offset.y)};
    default:
      return {0, 0, 0, 0};
  }
}

namespace {

// The move along one axis of what is drawn from start to end.
int Nudge(int start, int end, int extent, int before, int after) {
  // With extent 100, a span from -1 to 60 and a reach of 1 moves by min(1, 1, 40) = 1. A span past
  // both sides moves by 0.
  if (start < 0 && end <= extent) return std::min({-start, before, extent - end});
  if (end > extent && start >= 0) return -std::min({end - extent, after, start});
  return 0;
}

}  // namespace

K5_RECT JoinInk(const K5_RECT& block, const K5_RECT& ink) {
  // Without these tests an empty box at (0, 0) would stretch the union to the origin.
  if (ink.right <= ink.left || ink.bottom <= ink.top) return block;
  if (block.right <= block.left || block.bottom <= block.top) return ink;
  return {std::min(block.left, ink.left), std::min(block.top, ink.top), std::max(block.right, ink.right),
          std::max(block.bottom, ink.bottom)};
}

K5_POS KeepStyleInside(const K5_RECT& ink, int x, int y, int width, int height, const K5_RECT& reach) {
  if (ink.right <= ink.left || ink.bottom <= ink.top) return {0, 0};
  // Each axis gets the letters' span in window coordinates, widened by the reach on both sides.
  return {Nudge(x + ink.left - reach.left, x + ink.right + reach.right, width, reach.left, reach.right),
          Nudge(y + ink.top - reach.top, y + ink.bottom + reach.bottom, height, reach.top, reach.bottom)};
}
