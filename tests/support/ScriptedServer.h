#pragma once
// Runs the scripted game server (tests/server/game_server.py) as a child
// process on free loopback ports. Every frame and HTTP request it receives
// comes back as an event; commands steer it while it runs. The server stops
// when this object goes (its stdin closes) or after its lifetime.
#include <json/json.h>
#include <zlib.h>

#include "JsonLineProcess.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// What the server's events show of a password in place of the password
// (their "userpass_crc32"): the CRC-32 of its UTF-8 text.
inline Json::UInt PasswordMark(const std::string& password) {
  return static_cast<Json::UInt>(
      crc32(0L, reinterpret_cast<const Bytef*>(password.data()), static_cast<uInt>(password.size())));
}

// The demo's script files in the order scripts/run lays them: the base
// script, each game area's file in name order, the newcomer's.
std::vector<std::string> DemoScriptFiles();

class ScriptedServer {
 public:
  ScriptedServer() = default;
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // Starts the server with a script (a JSON text) and the test root's
  // settings files; false when it is not ready within 30 seconds. The
  // server stops by itself after lifetimeS seconds.
  bool Start(const std::string& script = "{}", int lifetimeS = 60);
  // The same with script files, merged in order (as the demo run lays each
  // game area's replies over the base script). A quiet server writes no
  // event after its ready line: a long run nobody reads would fill the pipe.
  bool StartWithFiles(const std::vector<std::string>& scriptFiles, int lifetimeS = 60, bool quiet = false);

  int GamePort() const { return m_gamePort; }
  int HttpPort() const { return m_httpPort; }
  std::string HttpBase() const;
  // Points the client's service addresses (the [net] keys of the test
  // root's Documents/client.ini) at this server, with extra lines of that
  // section after them, and reloads the client's settings.
  bool PointClientHere(const std::string& extraNetLines = "");

  // Sends one control command and waits until the server has carried it
  // out.
  bool Command(const std::string& json);

  // Waits for the earliest event not matched before that satisfies match;
  // false when none arrives within timeoutMs.
  bool WaitFor(const std::function<bool(const Json::Value&)>& match, int timeoutMs, Json::Value* found = nullptr);
  // Waits for the next event of that kind ("frame" events also by op; -1
  // matches any op).
  bool WaitForEvent(const std::string& kind, int op, int timeoutMs, Json::Value* found = nullptr);

  // Counts every event so far as matched: a wait looks only at later ones.
  void MatchAll();

  // Every event so far (reads what is waiting first).
  const std::vector<Json::Value>& Events();

 private:
  JsonLineProcess m_process;
  std::vector<bool> m_used;  // events a wait has matched already
  int m_gamePort = 0;
  int m_httpPort = 0;
};

}  // namespace testsupport
