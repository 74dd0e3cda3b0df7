/*
 * Wraps engine pictures and animations so that game code can draw them and ask their sizes without
 * holding engine types. Every call goes straight to the engine object, after narrowing alpha to a
 * byte and converting the source rectangle, and does nothing or returns zero when there is no
 * engine object. A picture loaded from a file belongs to its wrapper, while animations and the
 * single frames taken from them are only borrowed. Deleting a wrapper therefore frees a picture
 * only in the first case.
 */
#include "core/ImageObj.h"

#include "engine/Ani.h"
#include "engine/GameDataSet.h"
#include "engine/IMyBitmap.h"

namespace {

// Blend codes of source alpha and one minus source alpha.
const int kBlendSrcAlpha = 5;
const int kBlendInvSrcAlpha = 6;

// Copies a game rectangle into the engine's; null stays null.
const K5_RECT* ToEngine(const tagRECT* rect, K5_RECT& out) {
  // The result points into the caller's own rect, so that variable has to live until the engine
  // call returns. With a null source it stays unset and is not read.
  if (!rect) return nullptr;
  out = K5_RECT{rect->left, rect->top, rect->right, rect->bottom};
  return &out;
}

class CImageObj : public IImageObj {
 public:
  // An owned picture is released with the object; a borrowed one (a frame
  // of an animation) stays with its owner.
  CImageObj(IMyBitmap* picture, bool owned) : m_picture(picture), m_owned(owned) {}
  // Wrappers made by GetImageObj pass false for m_owned; releasing there would take a frame away
  // from an animation that still draws it.
  ~CImageObj() override {
    if (m_owned && m_picture) m_picture->Release();
  }
  // A copy of an owning wrapper would release the same picture a second time.
  CImageObj(const CImageObj&) = delete;
  CImageObj& operator=(const CImageObj&) = delete;

  void Show(int x, int y, int alpha, unsigned blendMode) override {
    // The cast keeps the low eight bits of alpha and does not clamp: 255 stays 255, but 256
    // becomes 0 and 300 becomes 44.
    if (m_picture) m_picture->Show(x, y, static_cast<uint8_t>(alpha), static_cast<int>(blendMode));
  }
  void ShowEx(int x, int y, tagRECT* source, unsigned width, unsigned height, int alpha, unsigned blendMode,
              int rotation) override {
    K5_RECT rect;
    if (m_picture)
      m_picture->ShowEx(x, y, ToEngine(source, rect), static_cast<int>(width), static_cast<int>(height),
                        static_cast<uint8_t>(alpha), static_cast<int>(blendMode), rotation);
  }
  void ShowBlendEx(int x, int y, tagRECT* source, unsigned width, unsigned height, int alpha,
                   int rotation) override {
    K5_RECT rect;
    if (m_picture)
      m_picture->ShowBlendEx(x, y, ToEngine(source, rect), static_cast<int>(width), static_cast<int>(height),
                             static_cast<uint8_t>(alpha), rotation, kBlendSrcAlpha, kBlendInvSrcAlpha);
  }
  void ShowToWorld(int x, int y) override {
    if (m_picture) m_picture->ShowLinear(x, y, 100, 200, nullptr, 0, 0, kBlendSrcAlpha, kBlendInvSrcAlpha);
  }
  void GetSize(int& width, int& height) override {
    // Both outputs keep the caller's values when there is no picture.
    if (!m_picture) return;
    width = m_picture->GetWidth();
    height = m_picture->GetHeight();
  }
  int GetSize() override { return m_picture ? m_picture->GetSize() : 0; }
  int GetWidth() override { return m_picture ? m_picture->GetWidth() : 0; }
  int GetHeight() override { return m_picture ? m_picture->GetHeight() : 0; }
  void SetColor(unsigned char alpha, unsigned char red, unsigned char green, unsigned char blue) override {
    if (m_picture) m_picture->SetColor(alpha, red, green, blue);
  }

 private:
  IMyBitmap* m_picture;
  bool m_owned;
};

class CAniObj : public IAniObj {
 public:
  CAniObj(const char* file, const char* section)
      : m_ani(GameDataSetQuery()->GetDataAni(file, section, 0, kKeepMs)) {}

  void Show(unsigned frame, int x, int y, int alpha, unsigned blendMode) override {
    if (m_ani) m_ani->Show(static_cast<int>(frame), x, y, static_cast<uint8_t>(alpha), static_cast<int>(blendMode));
  }
  void ShowEx(unsigned frame, int x, int y, tagRECT* source, unsigned width, unsigned height, int alpha,
              unsigned blendMode) override {
    K5_RECT rect;
    if (m_ani)
      m_ani->ShowEx(static_cast<int>(frame), x, y, ToEngine(source, rect), static_cast<int>(width),
                    static_cast<int>(height), static_cast<uint8_t>(alpha), static_cast<int>(blendMode));
  }
  void ShowOverlaid(unsigned frame, int x, int y, unsigned width, unsigned height, IAniObj* overlay) override {
    // The overlay is reached through the interface's GetPicture, which gives null for an overlay
    // that has no frame 0.
    if (m_ani)
      m_ani->ShowOverlaid(static_cast<int>(frame), x, y, static_cast<int>(width), static_cast<int>(height),
                          overlay ? overlay->GetPicture(0) : nullptr);
  }
  int GetFrameAmount() override { return m_ani ? m_ani->GetFrameAmount() : 0; }
  int GetSize() override { return m_ani ? m_ani->GetSize() : 0; }
  IImageObj* GetImageObj(unsigned frame) override {
    IMyBitmap* picture = GetPicture(frame);
    // The new wrapper holds a bare pointer to the frame and does not keep the animation alive.
    return picture ? new CImageObj(picture, false) : nullptr;
  }
  IMyBitmap* GetPicture(unsigned frame) override {
    // The engine wraps frame numbers; a frame beyond the animation is none.
    if (!m_ani || frame >= static_cast<unsigned>(m_ani->GetFrameAmount())) return nullptr;
    // The test above compares unsigned numbers, so -1 passed as a frame is huge and gives null.
    // With 4 frames, 0 to 3 are accepted and 4 is refused.
    return m_ani->GetFrame(static_cast<int>(frame));
  }
  void Release() override {}

 private:
  static const uint32_t kKeepMs = 5000;

  CAni* m_ani;  // the resource database's cache owns it; null when loading failed
};

}  // namespace

IImageObj* CreateImgObject(const char* file) {
  IMyBitmap* picture = MyBitmapCreate(file);
  return picture ? new CImageObj(picture, true) : nullptr;
}

IAniObj* CreateAniObject(const char* file, const char* section) { return new CAniObj(file, section); }
