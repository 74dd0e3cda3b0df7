#include "core/SystemDirector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SceneController.h"

namespace systemdirector_test {

// A scene that writes "<id>:setActive" / "<id>:LeaveActive" into a shared log.
class FakeScene : public ISceneController {
 public:
  FakeScene(int id, std::vector<std::string>* log) : m_id(id), m_log(log) {}
  bool initScene(int, bool) override { return true; }
  IGameMapObj* GetGameMapObj() override { return nullptr; }
  int getSceneID() override { return m_id; }
  int Process(TOUCH_EVENT_INFO*) override { return 1; }
  int Render() override { return 1; }
  int newNetPackage(void*) override { return 0; }
  int SetParam(int, void*) override { return 0; }
  void setActive() override { m_log->push_back(std::to_string(m_id) + ":setActive"); }
  void LeaveActive() override { m_log->push_back(std::to_string(m_id) + ":LeaveActive"); }
  bool getActive() override { return false; }

 private:
  int m_id;
  std::vector<std::string>* m_log;
};

TEST(SystemDirector, RegistrationRefusals) {
  std::vector<std::string> log;
  FakeScene login(SCENE_LOGIN, &log);
  FakeScene otherLogin(SCENE_LOGIN, &log);
  EXPECT_TRUE(CSystemDirector::addScene(&login));
  EXPECT_FALSE(CSystemDirector::addScene(&login));       // same object
  EXPECT_FALSE(CSystemDirector::addScene(&otherLogin));  // same scene id
  EXPECT_FALSE(CSystemDirector::addScene(nullptr));
  EXPECT_EQ(CSystemDirector::getActiveScene(), nullptr);  // registering does not activate
  EXPECT_EQ(Get_GameMap(), nullptr);

  std::vector<std::unique_ptr<FakeScene>> more;
  int accepted = 1;
  for (int id = 100; id < 200; ++id) {
    more.emplace_back(new FakeScene(id, &log));
    if (CSystemDirector::addScene(more.back().get())) ++accepted;
  }
  EXPECT_EQ(accepted, CSystemDirector::kMaxScenes);
  EXPECT_TRUE(log.empty());
}

TEST(SystemDirector, SwitchingRules) {
  std::vector<std::string> log;
  FakeScene map(SCENE_WORLDMAP, &log);
  FakeScene login(SCENE_LOGIN, &log);
  CSystemDirector::addScene(&map);
  CSystemDirector::addScene(&login);

  EXPECT_TRUE(CSystemDirector::setActiveScene(SCENE_LOGIN));
  EXPECT_EQ(CSystemDirector::getActiveScene(), &login);
  EXPECT_FALSE(CSystemDirector::setActiveScene(SCENE_LOGIN));  // already active: nothing called
  EXPECT_TRUE(CSystemDirector::setActiveScene(SCENE_WORLDMAP));
  EXPECT_EQ(CSystemDirector::getActiveScene(), &map);
  // An unknown id: the active scene is told to leave but stays active.
  EXPECT_FALSE(CSystemDirector::setActiveScene(7));
  EXPECT_EQ(CSystemDirector::getActiveScene(), &map);
  EXPECT_EQ(log, (std::vector<std::string>{"6:setActive", "6:LeaveActive", "1:setActive", "1:LeaveActive"}));
}

}  // namespace systemdirector_test
