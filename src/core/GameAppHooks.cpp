#include "core/GameAppHooks.h"

namespace {

IGameAppHooks g_defaultHooks;
IGameAppHooks* g_hooks = &g_defaultHooks;

}  // namespace

void SetGameAppHooks(IGameAppHooks* hooks) { g_hooks = hooks ? hooks : &g_defaultHooks; }

IGameAppHooks& GetGameAppHooks() { return *g_hooks; }
