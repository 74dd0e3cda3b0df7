/*
 * Writes the server's addresses into client.ini and reloads the settings before the network client
 * is initialised, then fetches a passport and opens the game connection. The server must be
 * started first, since its ports make up the addresses.
 */
#include "ScriptedClient.h"

#include <chrono>
#include <thread>

#include "TestRoot.h"
#include "core/NetDataCenter.h"
#include "platform/ClientSettings.h"

namespace testsupport {

bool UseScriptedServer(const ScriptedServer& server, const std::string& extraNet) {
  const std::string base = server.HttpBase();
  if (!WriteFile(DocDir() + "/client.ini", "[net]\nPassportUrl=" + base + "\nPassportUrlEdition0=" + base +
                                               "\nPlatformPassportUrl=" + base + "\nServerListUrl=" + base + "\n" +
                                               extraNet)) {
    return false;
  }
  GetClientSettings().Reload();
  getNetDataCenter()->InitNetSokcet();
  return true;
}

bool LoginToScriptedServer(const ScriptedServer& server) {
  auto* center = static_cast<CNetDataCenter*>(getNetDataCenter());
  if (center->GetPassPortId(1, "player", "secret") != 1) return false;
  if (center->Login("127.0.0.1", server.GamePort(), "scripted") != 1) return false;
  // 2000 polls of 5 ms make the ten seconds. Login returning 1 is not yet a connection, so the
  // state after the loop decides.
  for (int i = 0; i < 2000 && !center->IsConnected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return center->IsConnected();
}

}  // namespace testsupport
