#pragma once
// What the toolkit asks of the engine to draw and measure: UI images
// (sections of "./ani/ui.ani"), clipping, lines, text and the text metrics
// the line splitter needs. The program installs the engine's drawing at
// start-up; tests put a recording or fixed-width renderer in its place.
#include <cstddef>
#include <cstdint>

#include "engine/K5Types.h"

// One UI image section with its frames; frame numbers are taken modulo the
// frame count.
class IUIImage {
 public:
  virtual ~IUIImage() = default;
  virtual K5_SIZE GetSize(int frame) = 0;
  // Natural size with the top-left corner at (x, y).
  virtual void Show(int frame, int x, int y) = 0;
  // The src part of the frame scaled to width x height at (x, y).
  virtual void ShowEx(int frame, int x, int y, const K5_RECT& src, int width, int height) = 0;
  // True when the src part's texels repeat along x (alongX) or along y, so
  // that the part shows the same stretched that way as laid tile by tile.
  virtual bool RepeatsAlong(int frame, const K5_RECT& src, bool alongX) {
    (void)frame, (void)src, (void)alongX;
    return false;
  }
};

// One filled block of a batch.
struct UIBlock {
  K5_RECT rect;
  uint32_t argb;
};

class IUIRenderer {
 public:
  virtual ~IUIRenderer() = default;

  // A section of the UI animation file; null when it does not exist. The
  // image stays owned by the renderer.
  virtual IUIImage* GetUIImage(const char* section) = 0;

  // Clipping in landscape screen coordinates.
  virtual void BeginClip(const K5_RECT& screenRect) = 0;
  virtual void EndClip() = 0;

  virtual void ShowLine(int x1, int y1, int x2, int y2, uint32_t argb) = 0;
  virtual void ShowRect(int left, int top, int right, int bottom, uint32_t argb) = 0;
  // A filled block.
  virtual void ShowBlock(int left, int top, int right, int bottom, uint32_t argb) = 0;
  // Many blocks at once, as ShowBlock one after the other; a renderer may
  // draw them in fewer calls (blocks of one colour together).
  virtual void ShowBlocks(const UIBlock* blocks, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const K5_RECT& r = blocks[i].rect;
      ShowBlock(r.left, r.top, r.right, r.bottom, blocks[i].argb);
    }
  }
  // Between these two, pictures drawn one after another with one texture
  // may go to the screen in one draw.
  virtual void BeginSpriteBatch() {}
  virtual void EndSpriteBatch() {}

  // GB18030 text at (x, y); face null or empty means the default font.
  virtual K5_SIZE ShowStringEx(int x, int y, uint32_t argb, const char* text, const char* face, int size,
                               bool antialias, int style, uint32_t argb2, K5_POS offset) = 0;
  // Extent of a GB18030 text without emotion icons.
  virtual K5_SIZE CalcuTextExtent(const char* text, const char* face, int size) = 0;
  // The box of the pixels a GB18030 text's letters cover, drawn at (0, 0);
  // empty where the renderer cannot tell.
  virtual K5_RECT CalcuTextInk(const char* text, const char* face, int size, bool antialias) {
    (void)text, (void)face, (void)size, (void)antialias;
    return {0, 0, 0, 0};
  }
  virtual int GetFontSize() = 0;  // of the default font
  // Pixels below the baseline (size pixels under the text's top) that the
  // face's glyphs may reach: descenders ("y", "g").
  virtual int GetFontDescent(const char* face, int size) = 0;
  virtual const char* GetDefaultFontName() = 0;
  // The language of the bundle's texts ("English", "Chinese" ...).
  virtual const char* GetVersionInfo() = 0;

  // The landscape screen.
  virtual int GetScreenWidth() = 0;
  virtual int GetScreenHeight() = 0;
};

// Draws nothing and measures nothing: the renderer until the game installs
// the engine's, and a base for stand-ins that only need to measure.
class CNullUIRenderer : public IUIRenderer {
 public:
  IUIImage* GetUIImage(const char*) override { return nullptr; }
  void BeginClip(const K5_RECT&) override {}
  void EndClip() override {}
  void ShowLine(int, int, int, int, uint32_t) override {}
  void ShowRect(int, int, int, int, uint32_t) override {}
  void ShowBlock(int, int, int, int, uint32_t) override {}
  K5_SIZE ShowStringEx(int, int, uint32_t, const char*, const char*, int, bool, int, uint32_t, K5_POS) override {
    return {0, 0};
  }
  K5_SIZE CalcuTextExtent(const char*, const char*, int) override { return {0, 0}; }
  int GetFontSize() override { return 0; }
  int GetFontDescent(const char*, int) override { return 0; }
  const char* GetDefaultFontName() override { return ""; }
  const char* GetVersionInfo() override { return ""; }
  int GetScreenWidth() override { return 1024; }
  int GetScreenHeight() override { return 768; }
};

// The renderer in use: the one set last; before any is set, one that draws
// nothing.
IUIRenderer& GetUIRenderer();
// Null removes the renderer.
void SetUIRenderer(IUIRenderer* renderer);
