/*
 * Supplies the default hooks and the process-wide pointer to the set in use.
 */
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
INetClientHooks g_defaultNetHooks;
// Atomic because hooks are called from several threads. A swap does not wait for calls still
// running in the old set.
std::atomic<INetClientHooks*> g_netHooks{&g_defaultNetHooks};
}  // namespace

void SetNetClientHooks(INetClientHooks* hooks) { g_netHooks.store(hooks ? hooks : &g_defaultNetHooks); }

INetClientHooks& GetNetClientHooks() { return *g_netHooks.load(); }
