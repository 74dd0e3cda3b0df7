#include "ui/Caption.h"

#include <cstring>
#include <vector>

#include "ui/FontSetInfo.h"
#include "ui/UIRenderer.h"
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
  int height = 0;
  CWndObject::GetStringWidth(text.c_str(), size, textWidth, height);
  if (textWidth <= width) return text;
  IUIRenderer& renderer = GetUIRenderer();
  std::string kept = text;
  std::string shown;
  do {
    const int last = static_cast<int>(kept.size()) - 1;
    const bool pair = last >= 1 && renderer.IsDBCSLeadByte(kept.c_str(), last - 1);
    kept.resize(static_cast<size_t>(pair ? last - 1 : last));
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    shown = kept + caption::kEllipsis;
    CWndObject::GetStringWidth(shown.c_str(), size, textWidth, height);
  } while (textWidth > width && !kept.empty());
  return shown;
}

std::string Utf8ToGb18030(const char* utf8) {
  const int length = static_cast<int>(std::strlen(utf8));
  std::vector<char> buffer(static_cast<size_t>(length) * 3 + 3);
  Code_Convert("UTF-8", "GB18030", utf8, length, buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}
