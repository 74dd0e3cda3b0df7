#include "core/net/NetClientHooks.h"

#include <atomic>

#include "core/GlobalData.h"
#include "core/SysEvents.h"

int INetClientHooks::SetTimer(int (*fn)(int, void*), int intervalMs, void* data) {
  return getSysEvents()->setTimer(fn, intervalMs, data);
}

void INetClientHooks::KillTimer(int id) { getSysEvents()->killTimer(id); }

void INetClientHooks::StoreManorDetail(unsigned id, const Json::Value& reply) {
  Vela_GLOBAL_DATA::s_mapJson704[id] = reply;
}

namespace {
INetClientHooks g_defaultHooks;
std::atomic<INetClientHooks*> g_hooks{&g_defaultHooks};
}  // namespace

void SetNetClientHooks(INetClientHooks* hooks) { g_hooks.store(hooks ? hooks : &g_defaultHooks); }

INetClientHooks& GetNetClientHooks() { return *g_hooks.load(); }
