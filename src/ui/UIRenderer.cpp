#include "ui/UIRenderer.h"

// Defined with the engine's drawing (EngineUIRenderer.cpp).
IUIRenderer& EngineUIRenderer();

namespace {
IUIRenderer* g_renderer = nullptr;
}

IUIRenderer& GetUIRenderer() { return g_renderer ? *g_renderer : EngineUIRenderer(); }

void SetUIRenderer(IUIRenderer* renderer) { g_renderer = renderer; }
