#include "core/SystemDirector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scenes.h"
#include "SharedProcess.h"
#include "core/SceneController.h"

namespace systemdirector_test {

// A scene that writes "<id>:setActive", "<id>:LeaveActive" and, when it
// ends, "<id>:end" into a shared log.
class FakeScene : public ISceneController {
 public:
  FakeScene(int id, std::vector<std::string>* log) : m_id(id), m_log(log) {}
  ~FakeScene() override {
    // Ended by the director alone, and no longer among its scenes then.
    m_log->push_back(std::to_string(m_id) + ":end" +
                     (CSystemDirector::getActiveScene() == this ? " while active" : ""));
  }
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

SHARES_A_PROCESS(SystemDirector);

TEST(SystemDirector, RegistrationRefusals) {
  std::vector<std::string> log;
  testsupport::ScenesEnd scenesEnd;
  FakeScene* login = testsupport::AddScene<FakeScene>(SCENE_LOGIN, &log);
  ASSERT_NE(login, nullptr);
  // The same object again stays with its first owner.
  EXPECT_FALSE(CSystemDirector::addScene(std::unique_ptr<ISceneController>(login)));
  // Another of the same id is refused and ended at once.
  EXPECT_EQ(testsupport::AddScene<FakeScene>(SCENE_LOGIN, &log), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"6:end"}));
  EXPECT_FALSE(CSystemDirector::addScene(nullptr));
  EXPECT_EQ(CSystemDirector::getActiveScene(), nullptr);  // registering does not activate
  EXPECT_EQ(Get_GameMap(), nullptr);

  log.clear();
  int accepted = 1;
  for (int id = 100; id < 200; ++id) {
    if (testsupport::AddScene<FakeScene>(id, &log)) ++accepted;
  }
  EXPECT_EQ(accepted, CSystemDirector::kMaxScenes);
  EXPECT_EQ(log.size(), 100u - (CSystemDirector::kMaxScenes - 1));  // the refused ones ended
  EXPECT_TRUE(CSystemDirector::setActiveScene(SCENE_LOGIN));      // the first is whole
}

TEST(SystemDirector, SwitchingRules) {
  std::vector<std::string> log;
  testsupport::ScenesEnd scenesEnd;
  FakeScene* map = testsupport::AddScene<FakeScene>(SCENE_WORLDMAP, &log);
  FakeScene* login = testsupport::AddScene<FakeScene>(SCENE_LOGIN, &log);

  EXPECT_TRUE(CSystemDirector::setActiveScene(SCENE_LOGIN));
  EXPECT_EQ(CSystemDirector::getActiveScene(), login);
  EXPECT_FALSE(CSystemDirector::setActiveScene(SCENE_LOGIN));  // already active: nothing called
  EXPECT_TRUE(CSystemDirector::setActiveScene(SCENE_WORLDMAP));
  EXPECT_EQ(CSystemDirector::getActiveScene(), map);
  // An unknown id: the active scene is told to leave but stays active.
  EXPECT_FALSE(CSystemDirector::setActiveScene(7));
  EXPECT_EQ(CSystemDirector::getActiveScene(), map);
  EXPECT_EQ(log, (std::vector<std::string>{"6:setActive", "6:LeaveActive", "1:setActive", "1:LeaveActive"}));
}

TEST(SystemDirector, TheEndEndsEveryScene) {
  std::vector<std::string> log;
  testsupport::ScenesEnd scenesEnd;
  for (int id : {SCENE_LOGIN, SCENE_LOADING, SCENE_WORLDMAP}) ASSERT_NE(testsupport::AddScene<FakeScene>(id, &log), nullptr);
  ASSERT_TRUE(CSystemDirector::setActiveScene(SCENE_LOADING));
  log.clear();
  CSystemDirector::endScenes();
  // The last registered first, the active one told nothing more.
  EXPECT_EQ(log, (std::vector<std::string>{"1:end", "5:end", "6:end"}));
  EXPECT_EQ(CSystemDirector::getActiveScene(), nullptr);
  // The ids are free again.
  EXPECT_NE(testsupport::AddScene<FakeScene>(SCENE_LOGIN, &log), nullptr);
}

}  // namespace systemdirector_test
