#pragma once
// Logs the game's network client in to a running scripted server.
#include <json/json.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "ScriptedServer.h"
#include "core/NetDataCenter.h"
#include "platform/JsonGet.h"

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

// For tests that share one logged-in connection: leaves nothing of an
// earlier test in flight. Sends a request of markerOp (which the server's
// script must leave unanswered) and waits until the server has read it, so
// that every reply to an earlier request has gone out; has the server push
// the marker's answer (the shared result naming it, which ends its wait)
// behind them and drops everything the client queued up to it, or hands
// each to deliver; and counts the server's events so far as matched. False
// when either end does not come within 10 seconds.
inline bool SettleConnection(ScriptedServer& server, int markerOp,
                             const std::function<void(const Json::Value&)>& deliver = nullptr) {
  static int settles = 0;
  const std::string settle = std::to_string(++settles);
  if (getNetDataCenter()->SendOP(markerOp, ("{\"settle\":" + settle + "}").c_str()) != 1) return false;
  const auto isMarker = [&](const Json::Value& body) { return jsonget::String(body, "settle") == settle; };
  const bool read = server.WaitFor(
      [&](const Json::Value& e) {
        if (jsonget::String(e, "event") != "frame" || jsonget::Int(e, "op") != markerOp) return false;
        const std::string text = jsonget::ToString(jsonget::Element(jsonget::Member(e, "fields"), 0));
        Json::Value body;
        return jsonget::Parse(text.data(), text.size(), body) && isMarker(body);
      },
      10000);
  const std::string push = R"({"cmd":"send","mode":"plain","body":{"op":104,"ret":0,"c_op":)" +
                           std::to_string(markerOp) + R"(,"settle":)" + settle + "}}";
  if (!read || !server.Command(push)) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    Json::Value v;
    if (!NetCenter().read_FrontNetData(v)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    NetCenter().remove_FrontNetData();
    if (jsonget::Int(v, "op") == 104 && jsonget::Int(v, "c_op") == markerOp && isMarker(v)) {
      server.MatchAll();
      return true;
    }
    if (deliver) deliver(v);
  }
  return false;
}

}  // namespace testsupport
