#include "ui/UIRenderer.h"

#include "engine/BaseFunc.h"

namespace {

IUIRenderer* g_renderer = nullptr;

// In use until the game installs the engine's renderer: windows draw
// nothing and texts measure nothing, and one log line says so.
class NoRenderer : public IUIRenderer {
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
  bool IsDBCSLeadByte(const char*, int) override { return false; }
  int GetFontSize() override { return 0; }
  const char* GetDefaultFontName() override { return ""; }
  const char* GetVersionInfo() override { return ""; }
  int GetScreenWidth() override { return 1024; }
  int GetScreenHeight() override { return 768; }
};

}  // namespace

IUIRenderer& GetUIRenderer() {
  if (g_renderer) return *g_renderer;
  static bool s_logged = false;
  if (!s_logged) {
    s_logged = true;
    LogMsg("UI: no renderer installed; windows are not drawn");
  }
  static NoRenderer none;
  return none;
}

void SetUIRenderer(IUIRenderer* renderer) { g_renderer = renderer; }
