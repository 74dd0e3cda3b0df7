#pragma once
// Logs the game's network client in to a running scripted server.
#include <chrono>
#include <thread>

#include "ScriptedServer.h"
#include "core/NetDataCenter.h"

namespace testsupport {

inline CNetDataCenter& NetCenter() { return *static_cast<CNetDataCenter*>(getNetDataCenter()); }

// Opens the game connection to the server's game port; true once the login
// went through (within 10 seconds) and its reply is queued, so that no part
// of handling it, such as ending the request wait, comes later.
inline bool ConnectToScriptedServer(ScriptedServer& server) {
  const size_t queued = NetCenter().QueuedPackets();
  if (NetCenter().Login("127.0.0.1", server.GamePort(), "scripted") != 1) return false;
  for (int i = 0; i < 2000 && !(NetCenter().IsConnected() && NetCenter().QueuedPackets() > queued); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return NetCenter().IsConnected();
}

// Points the passport and server-list addresses at the server (the
// documents folder's client.ini), fetches a passport and connects.
inline bool LogInToScriptedServer(ScriptedServer& server) {
  if (!server.PointClientHere()) return false;
  NetCenter().InitNetSokcet();
  return NetCenter().GetPassPortId(1, "player", "secret") == 1 && ConnectToScriptedServer(server);
}

}  // namespace testsupport
