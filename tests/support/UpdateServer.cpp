/*
 * Starts a Python server script as a child process and learns from its JSON events what it does.
 * The ports and HttpHost have their real values only after Start has succeeded, since the child's
 * ready event supplies them.
 */
#include "UpdateServer.h"

#include <chrono>

#include "TestRoot.h"
#include "platform/JsonGet.h"

namespace testsupport {

bool UpdateServer::Start(const Json::Value& config) {
  const std::string configPath = RootDir() + "/update_server.json";
  if (!WriteFile(configPath, Json::FastWriter().write(config))) return false;
  if (!m_process.Spawn({Python(), SourceDir() + "/tests/server/update_server.py", "--config", configPath}))
    return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    m_process.ReadEvents(100);
    for (const Json::Value& e : m_process.Events()) {
      if (jsonget::String(e, "event") != "ready") continue;
      m_httpPort = jsonget::Int(e, "http_port");
      const Json::Value& ports = jsonget::Member(e, "ports");
      for (Json::ArrayIndex i = 0; ports.isArray() && i < ports.size(); ++i) m_ports.push_back(jsonget::ToInt(ports[i]));
      // The first ready event settles the result: without a positive HTTP port the start fails at
      // once, whatever time is left.
      return m_httpPort > 0;
    }
  }
  return false;
}

std::string UpdateServer::HttpHost() const { return "127.0.0.1:" + std::to_string(m_httpPort); }

std::vector<Json::Value> UpdateServer::EventsOf(const std::string& kind) {
  // Reads until ReadEvents returns false, so that events already waiting are in the list before it
  // is searched.
  while (m_process.ReadEvents(0)) {
  }
  std::vector<Json::Value> found;
  for (const Json::Value& e : m_process.Events())
    if (jsonget::String(e, "event") == kind) found.push_back(e);
  return found;
}

}  // namespace testsupport
