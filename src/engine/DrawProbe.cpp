/*
 * Keeps the single current probe, which is neither owned nor deleted here.
 */
#include "engine/DrawProbe.h"

namespace {
IDrawProbe* g_probe = nullptr;
}

void SetDrawProbe(IDrawProbe* probe) { g_probe = probe; }

IDrawProbe* GetDrawProbe() { return g_probe; }
