#pragma once
// What the task and activity window tests share: one scripted server for a
// whole fixture with the client logged in to it, replies handed to every
// dialog as the frame loop does, the requests the server received, and
// what a rich edit shows of a text (its colour, its link).
#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EngineDevice.h"
#include "RecordingNetHooks.h"
#include "ScriptedLogin.h"
#include "ScriptedServer.h"
#include "TestRoot.h"
#include "core/NetDataCenter.h"
#include "engine/GameDataSet.h"
#include "platform/JsonGet.h"
#include "ui/CtrlEdit.h"
#include "ui/TString.h"
#include "ui/UI.h"

namespace hudtest {

// A request as the server received it: its op and its body ("" for none).
using Request = std::pair<int, std::string>;

inline Json::Value ParseJson(const std::string& text) {
  Json::Value value;
  EXPECT_TRUE(jsonget::Parse(text.data(), text.size(), value)) << text;
  return value;
}

// Pictures load: the engine's device on a headless view and its resource
// database on the test root's bundle.
inline bool StartPictures() {
  if (!testsupport::StartEngineDevice()) return false;
  GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  return true;
}

// The first item of the edit where a UTF-8 text stands, -1 when it does
// not (inline pictures count as items without text).
inline int ItemOfText(const CCtrlEdit& edit, const std::string& utf8) {
  const std::string wanted = CTString::UTF82GB(utf8.c_str());
  std::string text;
  std::vector<int> itemAt;
  for (int i = 0; i < edit.GetItemCount(); ++i) {
    const tagTextItem* item = edit.GetItem(i);
    if (item->isWindow) continue;
    for (const char* c = item->text; *c; ++c) {
      text += *c;
      itemAt.push_back(i);
    }
  }
  const size_t at = text.find(wanted);
  return at == std::string::npos || wanted.empty() ? -1 : itemAt[at];
}

// The colour the edit shows a text in; 0 when the text is not there.
inline unsigned ColourOfText(const CCtrlEdit& edit, const std::string& utf8) {
  const int i = ItemOfText(edit, utf8);
  return i < 0 || !edit.GetItem(i)->att ? 0 : edit.GetItem(i)->att->colour;
}

// The link target of a text in the edit; "" for none.
inline std::string LinkOfText(const CCtrlEdit& edit, const std::string& utf8) {
  const int i = ItemOfText(edit, utf8);
  const char* href = i < 0 ? nullptr : edit.GetHref(i);
  return href ? href : "";
}

// A reply handed to every created dialog.
inline void Inject(const std::string& json) {
  Json::Value reply = ParseJson(json);
  GetUI()->newNetPackage(&reply);
}

class ServerSuite : public ::testing::Test {
 protected:
  static constexpr int kWaitMs = 10000;
  static constexpr int kMarker = 9001;

  // The script's replies, and none to the marker request.
  static void StartServer(const std::string& script) {
    Json::Value merged = ParseJson(script);
    merged["replies"][std::to_string(kMarker)] = Json::Value(Json::arrayValue);
    s_hooks = std::make_unique<testsupport::RecordingNetHooks>(false);
    s_server = std::make_unique<testsupport::ScriptedServer>();
    ASSERT_TRUE(s_server->Start(Json::FastWriter().write(merged)));
    ASSERT_TRUE(testsupport::LogInToScriptedServer(*s_server));
  }
  static void StopServer() {
    testsupport::NetCenter().Shutdown();
    s_server.reset();
    s_hooks.reset();
  }

  // Each test starts with nothing of an earlier one in flight or unread.
  void SetUp() override {
    ASSERT_TRUE(s_server) << "the fixture's server did not start";
    ASSERT_TRUE(testsupport::SettleConnection(*s_server, kMarker));
  }

  static void DrainQueue() {
    Json::Value v;
    while (testsupport::NetCenter().read_FrontNetData(v)) testsupport::NetCenter().remove_FrontNetData();
  }

  // Hands queued replies to every dialog until one of that op has gone;
  // false when none comes in time.
  static bool Deliver(int op) {
    CNetDataCenter& net = testsupport::NetCenter();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
      Json::Value v;
      if (net.read_FrontNetData(v)) {
        net.remove_FrontNetData();
        GetUI()->newNetPackage(&v);
        if (jsonget::Int(v, "op") == op) return true;
        continue;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // The requests the server received since the last call (pings left out),
  // read up to a marker request sent now.
  static std::vector<Request> Requests() {
    getNetDataCenter()->SendOP(kMarker, "{}");
    std::vector<Request> requests;
    Json::Value frame;
    while (s_server->WaitForEvent("frame", -1, kWaitMs, &frame)) {
      const int op = jsonget::Int(frame, "op");
      if (op == kMarker) return requests;
      if (op == 1) continue;
      const Json::Value& fields = jsonget::Member(frame, "fields");
      requests.emplace_back(op, fields.isArray() && !fields.empty() ? jsonget::ToString(fields[0]) : "");
    }
    ADD_FAILURE() << "the marker never arrived";
    return requests;
  }

  static inline std::unique_ptr<testsupport::RecordingNetHooks> s_hooks;
  static inline std::unique_ptr<testsupport::ScriptedServer> s_server;
};

}  // namespace hudtest
