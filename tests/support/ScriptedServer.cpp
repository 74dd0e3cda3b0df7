/*
 * Starts the game server, directly or through the zygote, and reads its output as a growing list
 * of JSON events. Start puts its script in a file and leaves the rest to StartWithFiles, which
 * returns once the ready event has given the ports. Command and the other waits go through
 * WaitFor, which marks the event it hands out in m_used, index for index with the process's list,
 * so that one event answers one wait.
 */
#include "ScriptedServer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "ServerZygote.h"
#include "TestRoot.h"
#include "platform/ClientSettings.h"
#include "platform/JsonGet.h"

namespace testsupport {
namespace {

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

}  // namespace

std::vector<std::string> DemoScriptFiles() {
  const std::string dir = SourceDir() + "/tests/server/";
  std::vector<std::string> areas;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "demo")) {
    if (entry.path().extension() == ".json") areas.push_back(entry.path().string());
  }
  // A directory is listed in no fixed order; sorting keeps the merge order the same on every
  // machine.
  std::sort(areas.begin(), areas.end());
  std::vector<std::string> files = {dir + "demo.json"};
  files.insert(files.end(), areas.begin(), areas.end());
  files.push_back(dir + "newcomer.json");
  return files;
}

bool ScriptedServer::Start(const std::string& script, int lifetimeS) {
  const std::string scriptPath = RootDir() + "/server_script.json";
  if (!WriteFile(scriptPath, script)) return false;
  return StartWithFiles({scriptPath}, lifetimeS);
}

bool ScriptedServer::StartWithFiles(const std::vector<std::string>& scriptFiles, int lifetimeS, bool quiet) {
  std::vector<std::string> args = {"--settings", AppDir() + "/ini/client.ini", "--lifetime",
                                   std::to_string(lifetimeS)};
  if (quiet) args.push_back("--quiet");
  for (const std::string& file : scriptFiles) {
    args.push_back("--script");
    args.push_back(file);
  }
  // Looked for only now: a client.ini that PointClientHere writes after the start is not among
  // this server's settings.
  const std::string override = DocDir() + "/client.ini";
  if (std::filesystem::exists(override)) {
    args.push_back("--settings");
    args.push_back(override);
  }
  // Both ways take the same arguments; only the direct start needs the interpreter and the
  // program's path in front.
  const bool started =
      ServerZygoteOffered()
          ? m_process.SpawnWith([&args](int in, int out, int err) { return ForkGameServer(args, in, out, err); })
          : m_process.Spawn(Concat({Python(), SourceDir() + "/tests/server/game_server.py"}, args));
  if (!started) return false;
  // Only a server that never comes up waits this long; on a machine busy with
  // parallel builds the interpreter alone can take tens of seconds to start.
  Json::Value ready;
  if (!WaitForEvent("ready", -1, 120000, &ready)) return false;
  m_gamePort = jsonget::Int(ready, "game_port");
  m_httpPort = jsonget::Int(ready, "http_port");
  return m_gamePort > 0 && m_httpPort > 0;
}

std::string ScriptedServer::HttpBase() const { return "http://127.0.0.1:" + std::to_string(m_httpPort); }

bool ScriptedServer::PointClientHere(const std::string& extraNetLines) {
  const std::string base = HttpBase();
  const bool written = WriteFile(DocDir() + "/client.ini", "[net]\nPassportUrl=" + base + "\nPassportUrlEdition0=" + base +
                                                             "\nPlatformPassportUrl=" + base + "\nServerListUrl=" + base +
                                                             "\n" + extraNetLines);
  GetClientSettings().Reload();
  return written;
}

bool ScriptedServer::Command(const std::string& json) {
  // A quiet server writes no done event, so on one this returns false after the ten seconds.
  return m_process.WriteLine(json) && WaitForEvent("done", -1, 10000);
}

const std::vector<Json::Value>& ScriptedServer::Events() {
  while (m_process.ReadEvents(0)) {
  }
  return m_process.Events();
}

// Events() first reads what still waits in the pipe, so those events count as matched too.
void ScriptedServer::MatchAll() { m_used.assign(Events().size(), true); }

bool ScriptedServer::WaitFor(const std::function<bool(const Json::Value&)>& match, int timeoutMs,
                             Json::Value* found) {
  // One deadline covers the whole wait: with 10000 ms, an event that does not match after 4000 ms
  // leaves 6000, not a fresh 10000.
  const int64_t deadline = NowMs() + timeoutMs;
  for (;;) {
    const std::vector<Json::Value>& events = m_process.Events();
    // Earlier marks stay and new events start unmatched: three marks and two arrivals make five
    // entries, the last two false.
    m_used.resize(events.size(), false);
    for (size_t i = 0; i < events.size(); ++i) {
      if (!m_used[i] && match(events[i])) {
        if (found) *found = events[i];
        m_used[i] = true;
        return true;
      }
    }
    // Checked after the scan, so a timeout of 0 still looks once at the events already held.
    const int64_t left = deadline - NowMs();
    if (left <= 0) return false;
    m_process.ReadEvents(static_cast<int>(left));
  }
}

bool ScriptedServer::WaitForEvent(const std::string& kind, int op, int timeoutMs, Json::Value* found) {
  return WaitFor(
      [&](const Json::Value& e) {
        return jsonget::String(e, "event") == kind && (op < 0 || jsonget::Int(e, "op") == op);
      },
      timeoutMs, found);
}

}  // namespace testsupport
