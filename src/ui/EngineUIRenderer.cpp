// The toolkit's drawing on the engine: UI images are sections of
// "./ani/ui.ani" from the resource database, text and lines go through the
// engine's drawing facade.
#include "ui/EngineUIRenderer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/Ani.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
#include "engine/MyBitmapX.h"
#include "engine/Sprite.h"

namespace {

const char* const kUIAniFile = "./ani/ui.ani";
// Looked up on every draw and kept in the database's cache this long after
// the last use.
constexpr uint32_t kUIAniKeepMs = 30000;

// Presents one engine animation as a toolkit image. It holds nothing but the pointer and does not
// own the animation, so destroying the adapter leaves the CAni alone.
class EngineUIImage : public IUIImage {
 public:
  explicit EngineUIImage(CAni* ani) : m_ani(ani) {}
  K5_SIZE GetSize(int frame) override { return m_ani->GetSize(frame); }
  void Show(int frame, int x, int y) override { m_ani->Show(frame, x, y, 0, 0); }
  void ShowEx(int frame, int x, int y, const K5_RECT& src, int width, int height) override {
    m_ani->ShowEx(frame, x, y, &src, width, height, 0, 0);
  }
  bool RepeatsAlong(int frame, const K5_RECT& src, bool alongX) override {
    return MyBitmap_RepeatsAlong(m_ani->GetFrame(frame), src, alongX);
  }

 private:
  CAni* m_ani;
};

// Passes the toolkit's drawing calls on to the engine's static functions. Its own state is the
// adapter map and the two ShowBlocks buffers; clip and batch calls are not counted here, so
// callers must pair each begin with its end.
class EngineRenderer : public IUIRenderer {
 public:
  IUIImage* GetUIImage(const char* section) override {
    if (!section || !*section) return nullptr;
    // The database is asked on every call, before the map, so an adapter is handed out only for an
    // animation the database has just returned.
    CAni* ani = GameDataSetQuery()->GetDataAni(kUIAniFile, section, 1, kUIAniKeepMs);
    if (!ani) return nullptr;
    // The first request for an animation creates an empty slot, filled on the next line; later
    // ones get the same adapter. Slots are not erased, and since an adapter keeps only the
    // address, one still serves if the database later reuses that address for another animation.
    std::unique_ptr<EngineUIImage>& image = m_images[ani];
    if (!image) image = std::make_unique<EngineUIImage>(ani);
    return image.get();
  }
  void BeginClip(const K5_RECT& screenRect) override { CMyBitmap::BeginClip(screenRect); }
  void EndClip() override { CMyBitmap::EndClip(); }
  void ShowLine(int x1, int y1, int x2, int y2, uint32_t argb) override { CMyBitmap::ShowLine(x1, y1, x2, y2, argb); }
  void ShowRect(int left, int top, int right, int bottom, uint32_t argb) override {
    CMyBitmap::ShowRect(left, top, right, bottom, argb);
  }
  void ShowBlock(int left, int top, int right, int bottom, uint32_t argb) override {
    CMyBitmap::ShowBlock(left, top, right, bottom, argb);
  }
  void ShowBlocks(const UIBlock* blocks, size_t count) override {
    // One draw per colour, in the order each colour first appears.
    m_blockColours.clear();
    // Blocks coloured red, blue, red give the list red, blue and so two draws: the first and third
    // rectangles, then the second. Order is therefore kept only within a colour; where differently
    // coloured blocks overlap, the colour that appeared later ends up on top. A count of 0 draws
    // nothing.
    for (size_t i = 0; i < count; ++i) {
      if (std::find(m_blockColours.begin(), m_blockColours.end(), blocks[i].argb) == m_blockColours.end()) {
        m_blockColours.push_back(blocks[i].argb);
      }
    }
    // Walks all the blocks once per colour, so the cost grows with blocks times colours. Clearing
    // a vector keeps its capacity, which is what saves allocations in later frames.
    for (uint32_t colour : m_blockColours) {
      m_blockRects.clear();
      for (size_t i = 0; i < count; ++i) {
        if (blocks[i].argb == colour) m_blockRects.push_back(blocks[i].rect);
      }
      CMyBitmap::ShowBlocks(m_blockRects.data(), m_blockRects.size(), colour);
    }
  }
  void BeginSpriteBatch() override { Sprite_BatchBegin(); }
  void EndSpriteBatch() override { Sprite_BatchEnd(); }
  K5_SIZE ShowStringEx(int x, int y, uint32_t argb, const char* text, const char* face, int size, bool antialias,
                       int style, uint32_t argb2, K5_POS offset) override {
    return CMyBitmap::ShowStringEx(x, y, argb, text, face, size, antialias, style, argb2, offset);
  }
  K5_SIZE CalcuTextExtent(const char* text, const char* face, int size) override {
    return CMyBitmap::CalcuTextExtent(text, face, size, nullptr, 21);
  }
  K5_RECT CalcuTextInk(const char* text, const char* face, int size, bool antialias) override {
    return CMyBitmap::CalcuTextInk(text, face, size, antialias);
  }
  int GetFontSize() override { return CMyBitmap::GetFontSize(); }
  int GetFontDescent(const char* face, int size) override { return CMyBitmap::GetFontDescent(face, size); }
  const char* GetDefaultFontName() override { return CMyBitmap::GetDefaultFontName(); }
  const char* GetVersionInfo() override { return GameDataSetQuery()->GetVersionInfo(); }
  int GetScreenWidth() override { return CMyBitmap::GetScreenWidth(); }
  int GetScreenHeight() override { return CMyBitmap::GetScreenHeight(); }

 private:
  // One adapter per animation the database handed out; the animations stay
  // the database's.
  std::map<CAni*, std::unique_ptr<EngineUIImage>> m_images;
  // ShowBlocks' buffers, kept from frame to frame.
  std::vector<uint32_t> m_blockColours;
  // Shared by all ShowBlocks calls on this renderer, so two of them must not run at the same time.
  std::vector<K5_RECT> m_blockRects;
};

}  // namespace

IUIRenderer& EngineUIRenderer() {
  // Built on the first call and kept until the program exits. Construction touches neither the
  // device nor the database, so the reference can be taken early; drawing through it cannot.
  static EngineRenderer renderer;
  return renderer;
}
