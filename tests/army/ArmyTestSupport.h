#pragma once
// What the troop weaving tests share: the engine's drawing device (so the
// sprites have pictures), the scripted server of the hero screen's tests
// with the raw request texts it received, every alert shown, the manor
// scene of the bag's tests standing as the active scene, and hero list
// replies built from a few fields.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "../items/BagTestSupport.h"
#include "AlertRecord.h"
#include "army/ArmyTroop.h"
#include "ui/Caption.h"
#include "ui/CtrlSlider.h"
#include "ui/TString.h"

namespace armytest {

template <bool kServer>
class ArmySuiteT : public herotest::ServerSuiteT<kServer> {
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
    bagtest::Manor();
    // The login scene would fetch the server list on a thread of its own,
    // and its answer ends whatever request wait a test has started.
    CDlgServerInsideBg::s_startDownload = [] {};
    getGameApp();
    alerts = std::make_unique<testsupport::AlertRecord>();
    if (kServer) this->Mark();
  }
  void TearDown() override {
    alerts.reset();
    platform::ClockUseReal();
  }

  // The raw texts of the requests of op since the mark, once everything
  // sent has reached the server.
  std::vector<std::string> Bodies(int op) {
    this->Mark0();
    std::vector<std::string> out;
    const std::vector<Json::Value>& events = this->s_server->Events();
    for (size_t i = this->m_mark; i < events.size(); ++i) {
      const Json::Value& e = events[i];
      if (jsonget::String(e, "event") != "frame" || jsonget::Int(e, "op") != op) continue;
      out.push_back(jsonget::ToString(jsonget::Element(jsonget::Member(e, "fields"), 0)));
    }
    return out;
  }
  // Waits until everything sent so far has reached the server, keeping the
  // mark where it is.
  void Mark0() {
    size_t before = 0;
    for (const herotest::Request& r : this->Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(this->WaitRequests(9, before + 1));
  }
  // The ops sent since the mark, markers left out.
  std::vector<int> Ops() {
    Mark0();
    std::vector<int> ops;
    for (int op : this->RequestOps()) {
      if (op != 9) ops.push_back(op);
    }
    return ops;
  }

 public:
  static bool Shows(const CCtrlImage& image, int spriteId, int frame) {
    tagRECT want{0, 0, 0, 0};
    CMySprite* sprite = HeroSpriteOf(spriteId);
    if (!sprite || !sprite->GetFrameRect(frame, &want)) return false;
    return image.m_pImage && image.m_pImage == sprite->GetImageObj() && image.m_rcSrc.left == want.left &&
           image.m_rcSrc.top == want.top && image.m_rcSrc.right == want.right + 1 &&
           image.m_rcSrc.bottom == want.bottom + 1;
  }
  static std::string Text(CCtrlStatic& label) {
    const char* gb = label.GetWindowText();
    return CTString::GB2UTF8(gb ? gb : "");
  }

  static inline bool s_art = false;

  static std::string Gb(const char* utf8) { return Utf8ToGb18030(utf8); }

 protected:
  hudtest::Screen screen;
  std::unique_ptr<testsupport::AlertRecord> alerts;
};

// One hero of a hero list reply.
inline Json::Value Hero(int id, const std::string& name) {
  Json::Value hero;
  hero["id"] = id;
  hero["name"] = name;
  hero["icon"] = id % 8;
  hero["lv"] = 10 + id;
  hero["power"] = 100;
  hero["force"] = 50;
  hero["govern"] = 40;
  hero["intelligence"] = 30;
  hero["politics"] = 20;
  return hero;
}
inline Json::Value Troop(int id, int cityId, int soldierId, int soldierNum, int formationId) {
  Json::Value troop;
  troop["id"] = id;
  if (cityId != -1) troop["cityID"] = cityId;
  troop["soldierID"] = soldierId;
  troop["soldierNum"] = soldierNum;
  troop["soldierMax"] = 1000;
  troop["formationID"] = formationId;
  troop["status"] = 0;
  troop["forecastRound"] = 3;
  troop["carryMax"] = 500;
  troop["carrys"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < 4; ++i) troop["carrys"].append(10 * (i + 1));
  troop["attackStrategy"] = 1;
  troop["defendStrategy"] = 0;
  return troop;
}
inline Json::Value HeroList(const std::vector<Json::Value>& heroes) {
  Json::Value reply;
  reply["op"] = 402;
  reply["heroes"] = Json::Value(Json::arrayValue);
  for (const Json::Value& hero : heroes) reply["heroes"].append(hero);
  return reply;
}

}  // namespace armytest
