#pragma once
// What the bag's tests share: the engine's drawing device (so the sprites
// have pictures), the bag made through the dialog manager with its grid,
// page replies built from a few fields, the shared message box, every alert
// shown, and a manor scene that records the codes it is passed. The
// scripted server of the hero screen's tests serves them too.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "../heroes/HeroTestSupport.h"
#include "EngineDevice.h"
#include "RecordingParamDialog.h"
#include "Scenes.h"
#include "ScopedDialogBuilder.h"
#include "TestRoot.h"
#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "engine/GameDataSet.h"
#include "heroes/HeroRecord.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/DlgSysMessageBox.h"
#include "items/Dlgbag.h"
#include "platform/Clock.h"
#include "ui/MySprite.h"

namespace bagtest {

// The active scene, the manor: records the codes it is passed.
class ManorScene : public ISceneController {
 public:
  bool initScene(int, bool) override { return true; }
  IGameMapObj* GetGameMapObj() override { return nullptr; }
  int getSceneID() override { return 2; }
  int Process(TOUCH_EVENT_INFO*) override { return 1; }
  int Render() override { return 1; }
  int newNetPackage(void*) override { return 0; }
  int SetParam(int code, void* value) override {
    codes.emplace_back(code, value != nullptr);
    return 1;
  }
  void setActive() override {}
  void LeaveActive() override {}
  bool getActive() override { return true; }
  std::vector<std::pair<int, bool>> codes;
};

// Registered before the game object is made, so that it stands in for the
// game's own manor scene; the director keeps it.
inline ManorScene& Manor() {
  static ManorScene* const scene = testsupport::AddScene<ManorScene>();
  return *scene;
}
inline ManorScene& ActiveManor() {
  CSystemDirector::setActiveScene(2);
  return Manor();
}

// One item record of a page reply.
inline Json::Value Item(int id, int itemID, int num, int useTarget) {
  Json::Value item;
  item["id"] = id;
  item["itemID"] = itemID;
  item["isBind"] = 0;
  item["num"] = num;
  item["useTarget"] = useTarget;
  return item;
}
inline Json::Value Equipment(int id, int itemID, int color, int strength) {
  Json::Value item = Item(id, itemID, 1, 0);
  item["equipment"]["color"] = color;
  item["equipment"]["strength"] = strength;
  item["equipment"]["effectsBase"].append("Attack +12");
  item["equipment"]["effects"].append("Critical +3%");
  return item;
}
// A page reply holding the items.
inline Json::Value Page(int tab, int subTab, int now, int max, const std::vector<Json::Value>& items) {
  Json::Value reply;
  reply["op"] = 1304;
  reply["tabID"] = tab;
  reply["subTabID"] = subTab;
  reply["pageInfo"]["max"] = max;
  reply["pageInfo"]["now"] = now;
  reply["pageInfo"]["perpage"] = 12;
  reply["pageInfo"]["total"] = static_cast<int>(items.size());
  reply["items"] = Json::Value(Json::arrayValue);
  for (const Json::Value& item : items) reply["items"].append(item);
  return reply;
}
inline std::string Text(const Json::Value& v) {
  std::string text = Json::FastWriter().write(v);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The class list the tests start from: five classes, the second and third
// with sub-classes.
constexpr const char* kClasses =
    R"({"op":1302,"tabs":[{"id":"1","name":"Speed-up"},)"
    R"({"id":"2","name":"Produce","subTabs":[{"id":"21","name":"Food"},{"id":"22","name":"Wood"}]},)"
    R"({"id":"3","name":"Equipment","subTabs":[{"id":"31","name":"Weapons"},{"id":"32","name":"Armour"}]},)"
    R"({"id":"4","name":"Items"},{"id":"5","name":"Treasures"}]})";

template <bool kServer>
class BagSuiteT : public herotest::ServerSuiteT<kServer> {
 protected:
  static void SetUpTestSuite() {
    herotest::ServerSuiteT<kServer>::SetUpTestSuite();
    s_art = testsupport::StartEngineDevice();
    if (s_art) GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  }
  void SetUp() override {
    herotest::ServerSuiteT<kServer>::SetUp();
    ASSERT_TRUE(s_art);
    platform::ClockUseManual(1000, 0);
    // The first alert would make the game object, whose login scene hides
    // the dialogs shown before it: make it now.
    Manor();
    // The login scene would fetch the server list on a thread of its own, and
    // its answer ends whatever request wait a test has started.
    CDlgServerInsideBg::s_startDownload = [] {};
    getGameApp();
    SetUsrAlertRecord(&alerts);
    bag = hudtest::Make<CDlgbag>(CDlgbag::IDD);
    ASSERT_NE(bag, nullptr);
    grid = &bag->m_grid;
    GetUI()->SetShow(bag->GetHandle(), true, true);
    bag->SetParam(CDlgbag::kCodeOpen, HeroParam(1));
  }
  void TearDown() override {
    SetUsrAlertRecord(nullptr);
    platform::ClockUseReal();
  }

  // Hands queued replies to the dialogs until a result of op c_op has gone.
  bool DeliverResult(int cop) {
    for (int i = 0; i < 20; ++i) {
      Json::Value v;
      if (!this->WaitQueued(v)) return false;
      GetUI()->newNetPackage(&v);
      if (jsonget::Int(v, "op") == 104 && jsonget::Int(v, "c_op") == cop) return true;
    }
    return false;
  }
  bool WaitQueued(Json::Value& v) {
    for (int i = 0; i < 5000; ++i) {
      if (testsupport::NetCenter().read_FrontNetData(v)) {
        testsupport::NetCenter().remove_FrontNetData();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // The shared message box and an answer to it.
  static CDlgSysMessageBox* Box() {
    const int handle = GetUI()->CreateDialog(CDlgSysMessageBox::IDD, 0);
    return dynamic_cast<CDlgSysMessageBox*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  }
  static bool Shows(const CCtrlImage& image, int spriteId, int frame) {
    tagRECT want{0, 0, 0, 0};
    CMySprite* sprite = HeroSpriteOf(spriteId);
    if (!sprite || !sprite->GetFrameRect(frame, &want)) return false;
    return image.m_pImage && image.m_pImage == sprite->GetImageObj() && image.m_rcSrc.left == want.left &&
           image.m_rcSrc.top == want.top && image.m_rcSrc.right == want.right + 1 &&
           image.m_rcSrc.bottom == want.bottom + 1;
  }

  static inline bool s_art = false;
  hudtest::Screen screen;
  std::vector<std::string> alerts;
  CDlgbag* bag = nullptr;
  CDlgbaginside* grid = nullptr;
};

}  // namespace bagtest
