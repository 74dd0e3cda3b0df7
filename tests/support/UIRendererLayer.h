#pragma once
// A renderer laid over the one in use while it lives: it takes that one's
// place and hands every call on to it, so that a test's layer overrides only
// what it watches or changes. The one under it is put back at its end.
#include "ui/UIRenderer.h"

namespace testsupport {

class UIRendererLayer : public IUIRenderer {
 public:
  UIRendererLayer() : m_inner(GetUIRenderer()) { SetUIRenderer(this); }
  ~UIRendererLayer() override { SetUIRenderer(&m_inner); }
  UIRendererLayer(const UIRendererLayer&) = delete;
  UIRendererLayer& operator=(const UIRendererLayer&) = delete;

  IUIImage* GetUIImage(const char* section) override { return m_inner.GetUIImage(section); }
  void BeginClip(const K5_RECT& screenRect) override { m_inner.BeginClip(screenRect); }
  void EndClip() override { m_inner.EndClip(); }
  void ShowLine(int x1, int y1, int x2, int y2, uint32_t argb) override { m_inner.ShowLine(x1, y1, x2, y2, argb); }
  void ShowRect(int l, int t, int r, int b, uint32_t argb) override { m_inner.ShowRect(l, t, r, b, argb); }
  void ShowBlock(int l, int t, int r, int b, uint32_t argb) override { m_inner.ShowBlock(l, t, r, b, argb); }
  void ShowBlocks(const UIBlock* blocks, size_t count) override { m_inner.ShowBlocks(blocks, count); }
  void BeginSpriteBatch() override { m_inner.BeginSpriteBatch(); }
  void EndSpriteBatch() override { m_inner.EndSpriteBatch(); }
  K5_SIZE ShowStringEx(int x, int y, uint32_t argb, const char* text, const char* face, int size, bool antialias,
                       int style, uint32_t argb2, K5_POS offset) override {
    return m_inner.ShowStringEx(x, y, argb, text, face, size, antialias, style, argb2, offset);
  }
  K5_SIZE CalcuTextExtent(const char* text, const char* face, int size) override {
    return m_inner.CalcuTextExtent(text, face, size);
  }
  K5_RECT CalcuTextInk(const char* text, const char* face, int size, bool antialias) override {
    return m_inner.CalcuTextInk(text, face, size, antialias);
  }
  int GetFontSize() override { return m_inner.GetFontSize(); }
  int GetFontDescent(const char* face, int size) override { return m_inner.GetFontDescent(face, size); }
  const char* GetDefaultFontName() override { return m_inner.GetDefaultFontName(); }
  const char* GetVersionInfo() override { return m_inner.GetVersionInfo(); }
  int GetScreenWidth() override { return m_inner.GetScreenWidth(); }
  int GetScreenHeight() override { return m_inner.GetScreenHeight(); }

 protected:
  IUIRenderer& m_inner;
};

}  // namespace testsupport
