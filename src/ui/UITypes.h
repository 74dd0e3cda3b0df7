#pragma once
// Small records shared by the toolkit's windows and its text helpers.
#include <cstdint>

namespace UITypes {

struct CPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The interface's font settings (see GetFontSetInfo).
struct FONT_SET_INFO {
  int nFontSize = 14;  // windows take it as their font size
  int nTextStyle = 0;  // RENDER_TEXT_STYLE passed to text drawing
  bool bAlpha = false;  // antialiased text
  bool bGUIShadow = false;
  char szChatFont[256] = {};
  char szGUIFont[256] = {};
  uint32_t dwChatShadowColor = 0;
  uint32_t dwSecondColor = 0;  // shadow or outline colour of interface text
  int nShadowX = 1;
  int nShadowY = 1;
};

}  // namespace UITypes
