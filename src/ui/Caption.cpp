#include "ui/Caption.h"

#include <cstring>
#include <vector>

#include "ui/FontSetInfo.h"
#include "ui/TextFit.h"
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

namespace caption {
// The ellipsis ending a shortened caption, in GB18030.
// not a language text: one mark, the same in every language
constexpr char kEllipsis[] = "\xA1\xAD";
}  // namespace caption

std::string ShortenWithEllipsis(const std::string& text, int size, int width, int& textWidth) {
  const char* face = GetFontSetInfo()->szGUIFont;
  int ellipsis = 0;
  int height = 0;
  CWndObject::GetStringWidth(caption::kEllipsis, size, ellipsis, height);
  // The longest start that ends in a letter (blanks before the ellipsis
  // are dropped) and leaves room for the ellipsis after it.
  CTextPen pen(text, face, size);
  size_t kept = 0;
  while (pen.Step()) {
    if (pen.Extent() > width) {
      const std::string shown = text.substr(0, kept) + caption::kEllipsis;
      CWndObject::GetStringWidth(shown.c_str(), size, textWidth, height);
      return shown;
    }
    if (text[pen.Start()] != ' ' && std::max(pen.Widest(), pen.Pen() + ellipsis) <= width) kept = pen.End();
  }
  textWidth = pen.Extent();
  return text;
}

std::string Utf8ToGb18030(const char* utf8) {
  const int length = static_cast<int>(std::strlen(utf8));
  std::vector<char> buffer(static_cast<size_t>(length) * 3 + 3);
  Code_Convert("UTF-8", "GB18030", utf8, length, buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}
