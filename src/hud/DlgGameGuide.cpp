/*
 * Fills a passive guide box on request: a caller sends a code with a pointer, and the box swaps
 * its portrait or one of its two texts. The pointer is a frame number for the picture and a string
 * for the texts.
 */
#include "hud/DlgGameGuide.h"

#include <cstdint>

#include "core/SysResManager.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgGameGuide, CDlgGameGuide::IDD);

namespace {
constexpr unsigned kPortraitAtlas = 6;
}

void CDlgGameGuide::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_PICTURE, m_imgPicture);
  DDX_Control(data, IDC_ST_TEXT1, m_stText1);
  DDX_Control(data, IDC_ST_TEXT2, m_stText2);
  DDX_Control(data, IDC_IMG_DECOR, m_imgDecor);
}

void CDlgGameGuide::SetParam(int code, void* data) {
  if (code == PARAM_PICTURE) {
    IImageObj* image = nullptr;
    tagRECT rect{};
    const int frame = static_cast<int>(reinterpret_cast<intptr_t>(data));
    if (getSysResManager()->getSpriteAtlasFrame(kPortraitAtlas, frame, image, rect)) {
      m_imgPicture.SetImage(image, rect, true);
    }
  } else if (code == PARAM_TEXT1 || code == PARAM_TEXT2) {
    CCtrlStatic& text = code == PARAM_TEXT1 ? m_stText1 : m_stText2;
    // A null pointer clears the text.
    text.SetWindowTextWithUTF8(data ? static_cast<const char*>(data) : "");
  }
}
