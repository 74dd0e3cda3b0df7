#include "ui/Caption.h"

#include <cstring>
#include <vector>

#include "ui/FontSetInfo.h"
#include "ui/UITextTools.h"
#include "ui/WndObject.h"

void SetCaption(std::string& caption, int& textWidth, int& fontSize, const char* gb18030) {
  caption.clear();
  textWidth = 0;
  if (!gb18030) return;
  caption = gb18030;
  if (fontSize == 0) fontSize = GetFontSetInfo()->nFontSize;
  int height = 0;
  CWndObject::GetStringWidth(caption.c_str(), fontSize, textWidth, height);
}

std::string Utf8ToGb18030(const char* utf8) {
  const int length = static_cast<int>(std::strlen(utf8));
  std::vector<char> buffer(static_cast<size_t>(length) * 3 + 3);
  Code_Convert("UTF-8", "GB18030", utf8, length, buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}
