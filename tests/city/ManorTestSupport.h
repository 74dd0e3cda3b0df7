#pragma once
// What the manor building tests share: the world map with the manor's city
// selected and the manor scene entered, and the text of a request the
// scripted server received.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CityTestSupport.h"
#include "city/ManorSceneController.h"
#include "core/GameMapObj.h"
#include "core/scenes/MapCitysObj.h"
#include "platform/Clock.h"

namespace manortest {

// Cities 501 and 502 of nation 3, the player's, city 501 selected on the
// world map, on the test clock.
class ManorWorld {
 public:
  ManorWorld() {
    const platform::ClockReading now = platform::ClockNow();
    platform::ClockUseManual(now.seconds + 1000, 0);
    citytest::SetCities({{501, 3, false, true}, {502, 3, false, true}});
    Vela_GLOBAL_DATA::s_OwnerNationID = 3;
    CMySize size{5391, 4992};
    worldMap.reset(CreateGameMap(size, ""));
    cities = std::make_unique<CMapCitysObj>(worldMap.get());
    Select_City(0);
  }
  ~ManorWorld() {
    cities.reset();
    platform::ClockUseReal();
  }
  ManorWorld(const ManorWorld&) = delete;
  ManorWorld& operator=(const ManorWorld&) = delete;

  // The manor scene made active from the scene elsewhere, loaded; null when
  // it is not there.
  static CManorSceneController* EnterManorScene(int elsewhere) {
    CSystemDirector::setActiveScene(elsewhere);
    CSystemDirector::setActiveScene(SCENE_MANOR);
    auto* scene = dynamic_cast<CManorSceneController*>(CSystemDirector::getActiveScene());
    return scene && scene->GetGameMapObj() ? scene : nullptr;
  }

  std::unique_ptr<IGameMapObj> worldMap;
  std::unique_ptr<CMapCitysObj> cities;
};

// The text of the last request of op, once the server has received the
// next one not waited for before.
inline std::string LastSent(citytest::ServerLink& link, int op) {
  if (!link.Server().WaitForEvent("frame", op, 10000)) return "(no request " + std::to_string(op) + ")";
  const std::vector<std::string> texts = link.Texts(op);
  return texts.empty() ? "" : texts.back();
}

// A suite's state, made once: the dialog stand-ins (Doubles), the game
// object with its scenes and a scene to leave the manor for (a recording
// scene under that id), and the game connection to a scripted server.
// Without a scene to leave for (0), none is added.
template <typename Doubles>
struct ManorSuite {
  static void Start(const std::string& script, int elsewhere) {
    doubles = new Doubles;
    citytest::MakeGameApp();
    if (elsewhere != 0) {
      ASSERT_NE(citytest::SceneFor(elsewhere), nullptr);
    }
    link = new citytest::ServerLink;
    ASSERT_TRUE(link->Start(script));
  }
  static void Stop() {
    link->Stop();
    delete link;
    link = nullptr;
    delete doubles;
    doubles = nullptr;
  }
  static Doubles* doubles;
  static citytest::ServerLink* link;
};

template <typename Doubles>
Doubles* ManorSuite<Doubles>::doubles = nullptr;
template <typename Doubles>
citytest::ServerLink* ManorSuite<Doubles>::link = nullptr;

// A speed-up with this many seconds left: paid in gold at once, or the item
// chooser opened.
struct SpeedUpCase {
  const char* name;
  int remaining;
  bool gold;
};

inline std::vector<SpeedUpCase> SpeedUpCases() { return {{"S300", 300, true}, {"S301", 301, false}}; }
inline std::string SpeedUpName(const ::testing::TestParamInfo<SpeedUpCase>& info) { return info.param.name; }

// The item chooser's codes for speeding up one queue of the manor: reset,
// the manor, the queue, the request text, the speed-up items (list type 4).
inline void ExpectSpeedUpChooser(const std::vector<std::pair<int, int>>& p, int manor, int queue) {
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0], (std::pair<int, int>{0, 0}));
  EXPECT_EQ(p[1], (std::pair<int, int>{2, manor}));
  EXPECT_EQ(p[2], (std::pair<int, int>{6, queue}));
  EXPECT_EQ(p[3].first, 7);
  EXPECT_EQ(p[4], (std::pair<int, int>{1305, 4}));
}

}  // namespace manortest
