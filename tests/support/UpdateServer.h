#pragma once
// Runs tests/server/update_server.py (update responders and an HTTP file
// server) as a child process on free loopback ports. Its queries and HTTP
// requests come back as events. The server stops when this object goes.
#include <json/json.h>

#include <string>
#include <vector>

#include "JsonLineProcess.h"

namespace testsupport {

class UpdateServer {
 public:
  // config is the server's JSON configuration; false when it is not ready
  // within 30 seconds.
  bool Start(const Json::Value& config);

  int Port(size_t server) const { return server < m_ports.size() ? m_ports[server] : 0; }
  // "127.0.0.1:<http port>".
  std::string HttpHost() const;

  // The events of that kind so far ("query", "get").
  std::vector<Json::Value> EventsOf(const std::string& kind);

 private:
  JsonLineProcess m_process;
  std::vector<int> m_ports;
  int m_httpPort = 0;
};

}  // namespace testsupport
