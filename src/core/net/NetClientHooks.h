#pragma once
// What the network client asks of the game around it: the loading overlay
// of a pending request, the lock screen of a lost connection, the ping
// timer and the cache of manor details. The game object installs its own
// set at start-up; until then the default set runs the timer on the system
// event controller, keeps manor details in the global game state and does
// nothing else.
#include <json/json.h>

class INetClientHooks {
 public:
  virtual ~INetClientHooks() = default;

  // Main thread. A repeating timer calling fn(id, data); its id, or -1.
  virtual int SetTimer(int (*fn)(int, void*), int intervalMs, void* data);
  virtual void KillTimer(int id);

  // Main thread: a request went out and waits for its reply.
  virtual void StartLoading(int timeoutMs) { (void)timeoutMs; }
  // Any thread (the receive thread, an HTTP worker): a reply arrived.
  virtual void EndLoading() {}
  // Any thread: 1 connection lost, 2 connection attempt timed out.
  virtual void LockScreen(int kind) { (void)kind; }
  // Main thread, before the reply is handed on: the last manor detail (op
  // 704) of a manor id.
  virtual void StoreManorDetail(unsigned id, const Json::Value& reply);
};

// Null restores the default set. The set must outlive the network client.
void SetNetClientHooks(INetClientHooks* hooks);
INetClientHooks& GetNetClientHooks();
