/*
 * Holds the renderer the toolkit draws through; while none is set, callers share one that draws
 * nothing, which is logged once.
 */
#include "ui/UIRenderer.h"

#include "engine/BaseFunc.h"

namespace {

IUIRenderer* g_renderer = nullptr;

}  // namespace

IUIRenderer& GetUIRenderer() {
  if (g_renderer) return *g_renderer;
  static bool s_logged = false;
  if (!s_logged) {
    s_logged = true;
    LogMsg("UI: no renderer installed; windows are not drawn");
  }
  static CNullUIRenderer none;
  return none;
}

void SetUIRenderer(IUIRenderer* renderer) { g_renderer = renderer; }
