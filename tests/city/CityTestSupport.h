#pragma once
// What the city and manor tests share: a 1024x768 screen, a scene that
// records what it is passed, a scripted server with the game connection,
// and the requests the server received.
#include <json/json.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FakeSystemObj.h"
#include "RecordingUIRenderer.h"
#include "Scenes.h"
#include "ScriptedLogin.h"
#include "ScriptedServer.h"
#include "core/GameApp.h"
#include "core/GameRecords.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/NetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "platform/JsonGet.h"
#include "core/SystemDirector.h"
#include "hud/DlgServerInsideBg.h"
#include "ui/UI.h"

namespace citytest {

struct Screen {
  Screen() : system(1024, 768) {
    renderer.screenWidth = 1024;
    renderer.screenHeight = 768;
    getIMultLangController()->SetCurLangID(get_VerLanguageType());
  }
  testsupport::RecordingUIRenderer renderer;
  testsupport::FakeSystemObj system;
};

// A scene standing in for one the city dialogs switch to.
class RecordingScene : public ISceneController {
 public:
  explicit RecordingScene(int id) : m_id(id) {}
  bool initScene(int, bool) override { return true; }
  IGameMapObj* GetGameMapObj() override { return nullptr; }
  int getSceneID() override { return m_id; }
  int Process(TOUCH_EVENT_INFO*) override { return 1; }
  int Render() override { return 1; }
  int newNetPackage(void*) override { return 0; }
  int SetParam(int code, void* param) override {
    params.emplace_back(code, static_cast<int>(reinterpret_cast<intptr_t>(param)));
    return 1;
  }
  void setActive() override { active = true; }
  void LeaveActive() override { active = false; }
  bool getActive() override { return active; }
  std::vector<std::pair<int, int>> params;
  bool active = false;

 private:
  int m_id;
};

inline Json::Value Parse(const std::string& text) {
  Json::Value v;
  jsonget::Parse(text.data(), text.size(), v);
  return v;
}

// The recording scene under the id, registered with the director the first
// time (before the game object's own under that id); the director keeps it
// to the end of the process.
inline RecordingScene* SceneFor(int id) {
  static std::map<int, RecordingScene*> scenes;
  RecordingScene*& scene = scenes[id];
  if (!scene) scene = testsupport::AddScene<RecordingScene>(id);
  return scene;
}

// The game object with its scenes, made before a test's first alert would
// make it (and its login scene would take over the screen). Scenes a test
// registered before keep their ids; the server list is not downloaded.
inline void MakeGameApp() {
  CDlgServerInsideBg::s_startDownload = [] {};
  getGameApp();
}

// Cities of the table: id, nation, at war, own manor.
struct CityRow {
  int id;
  int nation;
  bool war;
  bool manor;
};

// The game connection to a scripted server, shared by a fixture's tests.
class ServerLink {
 public:
  bool Start(const std::string& script);
  void Stop();
  // Hands queued replies on until one of op arrived (10 s at most).
  bool DeliverUntil(int op);
  // Reads every queued reply without handing it on.
  void Drain();
  // The JSON bodies of the requests of op the server received so far.
  std::vector<Json::Value> Bodies(int op);
  // Their texts as sent.
  std::vector<std::string> Texts(int op);
  // The ops of the requests received so far, in order.
  std::vector<int> Ops();
  testsupport::ScriptedServer& Server() { return m_server; }

 private:
  testsupport::ScriptedServer m_server;
};

inline void Deliver(const Json::Value& reply) {
  Json::Value copy = reply;
  if (ISceneController* scene = CSystemDirector::getActiveScene()) scene->newNetPackage(&copy);
  GetUI()->newNetPackage(&copy);
}

inline void SetCities(const std::vector<CityRow>& rows) {
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  table.assign(rows.size(), CITY_ITEM());
  Vela_GLOBAL_DATA::s_mapCitys.clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    table[i].iCityID = rows[i].id;
    table[i].iNationID = rows[i].nation;
    table[i].bFiring = rows[i].war;
    table[i].bHasManor = rows[i].manor;
    table[i].strName = "City " + std::to_string(rows[i].id);
    Vela_GLOBAL_DATA::s_mapCitys[rows[i].id] = static_cast<int>(i);
  }
}

inline bool ServerLink::Start(const std::string& script) {
  if (!m_server.Start(script)) return false;
  if (!testsupport::LogInToScriptedServer(m_server)) return false;
  Drain();
  return true;
}

inline void ServerLink::Stop() { testsupport::NetCenter().Shutdown(); }

inline void ServerLink::Drain() {
  Json::Value v;
  while (testsupport::NetCenter().read_FrontNetData(v)) testsupport::NetCenter().remove_FrontNetData();
}

inline bool ServerLink::DeliverUntil(int op) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    Json::Value v;
    if (testsupport::NetCenter().read_FrontNetData(v)) {
      testsupport::NetCenter().remove_FrontNetData();
      Deliver(v);
      if (jsonget::Int(v, "op") == op) return true;
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

inline std::vector<Json::Value> ServerLink::Bodies(int op) {
  std::vector<Json::Value> bodies;
  for (const Json::Value& e : m_server.Events()) {
    if (jsonget::String(e, "event") != "frame" || jsonget::Int(e, "op") != op) continue;
    const Json::Value& fields = jsonget::Member(e, "fields");
    const std::string text = fields.isArray() && fields.size() > 0 ? jsonget::ToString(fields[fields.size() - 1]) : "";
    bodies.push_back(text.empty() ? Json::Value() : Parse(text));
  }
  return bodies;
}

inline std::vector<std::string> ServerLink::Texts(int op) {
  std::vector<std::string> texts;
  for (const Json::Value& e : m_server.Events()) {
    if (jsonget::String(e, "event") != "frame" || jsonget::Int(e, "op") != op) continue;
    const Json::Value& fields = jsonget::Member(e, "fields");
    texts.push_back(fields.isArray() && fields.size() > 0 ? jsonget::ToString(fields[fields.size() - 1]) : "");
  }
  return texts;
}

inline std::vector<int> ServerLink::Ops() {
  std::vector<int> ops;
  for (const Json::Value& e : m_server.Events()) {
    if (jsonget::String(e, "event") == "frame") ops.push_back(jsonget::Int(e, "op"));
  }
  return ops;
}

}  // namespace citytest
