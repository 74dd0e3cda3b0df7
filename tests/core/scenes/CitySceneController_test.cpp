/*
 * Enters city scenes on fake screens, touches their buildings and checks which dialogs open and
 * with which parameters. SetUp writes the pictures, starts the engine and registers a recording
 * dialog for each id in kDialogs before a scene exists. A city is entered by selecting it,
 * fetching the scene's map and calling SetParam, in that order, and the selection needs a world
 * map layer that is alive at that time. The last fixture adds a login to a scripted server to
 * check the detail request and its reply.
 */
#include "SharedProcess.h"
#include "core/scenes/CitySceneController.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "RecordingNetHooks.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "ScriptedLogin.h"
#include "TestRoot.h"
#include "core/GlobalData.h"
#include "core/ImageObj.h"
#include "core/NetDataCenter.h"
#include "core/SysResManager.h"
#include "core/scenes/MapCitysObj.h"
#include "engine/GameDataSet.h"
#include "platform/ClientSettings.h"
#include "ui/ConstructorCtrl.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

namespace cityscenecontroller_test {

using ParamDlg = testsupport::RecordingParamDialog;

// SetUp fills m_dialogs in this order and Dlg relies on the two having the same indexes, so a new
// id belongs here rather than in a separate registration.
const int kDialogs[] = {155, 156, 158, 160, 133, 130, 377, 131, 378};

// Building pictures of the phone set 40 x 30, of the tablet set 60 x 50;
// captions as large as their building.
void WriteCityArt() {
  for (int n = 1; n <= 31; ++n) {
    const bool tablet = n > 20;
    const int w = tablet ? 60 : 40, h = tablet ? 50 : 30;
    char name[64];
    // The plain and the selected picture have the same size, so pressing a building does not
    // change the area it covers.
    for (const char* pattern : {"/data/city/%02d.png", "/data/city/%02d_sel.png"}) {
      std::snprintf(name, sizeof name, pattern, n);
      // A failed ASSERT returns from this function only; the test is marked as failed but SetUp
      // goes on.
      ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + name, w, h,
                                            testsupport::SolidRgba(w, h, 0x808080FFu)));
    }
  }
  for (const char* caption : {"wall", "mountain", "college", "palace", "annbar", "watchhouse", "arena", "cabaret",
                              "bazaar", "dak", "sm"}) {
    const std::string base = testsupport::AppDir() + "/data/city/city_" + caption;
    ASSERT_TRUE(testsupport::WriteRgbaPng(base + ".png", 40, 30, testsupport::SolidRgba(40, 30, 0xFFFFFFFFu)));
    ASSERT_TRUE(testsupport::WriteRgbaPng(base + "_ipad.png", 60, 50, testsupport::SolidRgba(60, 50, 0xFFFFFFFFu)));
  }
}

std::string Layout() {
  std::string text;
  for (int id : kDialogs) text += "[0-" + std::to_string(id) + "]\nx=0\ny=0\nw=10\nh=10\n";
  return text;
}

class CitySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteCityArt();
    ASSERT_TRUE(testsupport::StartEngineDevice());
    GameDataSetQuery()->Init(testsupport::AppDir().c_str());
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(Layout().c_str());
    for (int id : kDialogs) m_dialogs.push_back(std::make_unique<testsupport::ScopedTestDialog<ParamDlg>>(id));
    // The player's nation holds city 500; city 501 is another nation's.
    std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
    table.assign(2, CITY_ITEM());
    table[0].iCityID = 500;
    table[0].iNationID = 3;
    table[1].iCityID = 501;
    table[1].iNationID = 4;
    // Replaces the whole map, so ids left by another test in the same process cannot be found.
    Vela_GLOBAL_DATA::s_mapCitys = {{500, 0}, {501, 1}};
    // Matches row 0 and not row 1, which makes city 500 the player's own and 501 foreign.
    Vela_GLOBAL_DATA::s_CurUser.iNationID = 3;
  }

  // The result is null for an id outside kDialogs and can be null for a dialog that has not been
  // built, so tests check it before use.
  ParamDlg* Dlg(int id) {
    for (size_t i = 0; i < sizeof kDialogs / sizeof kDialogs[0]; ++i)
      if (kDialogs[i] == id) return m_dialogs[i]->Get();
    return nullptr;
  }
  bool Visible(int id) { return GetUI()->isVisible(GetUI()->CreateDialog(id, 0)); }
  // The place among the top-level windows, back to front.
  int ZOrder(int id) {
    // A larger index is nearer the front. A window that is not found gives the child count, which
    // is higher than any real place, so check visibility as well.
    const std::vector<CWndObject*>& windows = CWndApp::GetApp()->GetRootWnd().GetChildren();
    CWndObject* dlg = static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(id, 0));
    return static_cast<int>(std::find(windows.begin(), windows.end(), dlg) - windows.begin());
  }
  void Enter(CCitySceneController& scene, int cityIndex) {
    Select_City(cityIndex);
    // The result is dropped: the call is made for what it sets up in the scene before SetParam
    // enters the city.
    scene.GetGameMapObj();
    scene.SetParam(0, nullptr);
  }
  void Touch(CCitySceneController& scene, int state, CMyPos at) {
    TOUCH_EVENT_INFO event;
    event.iTouchCount = 1;
    event.iState = state;
    // Both positions are the same, so the event reports no movement and only the place touched
    // decides what happens.
    event.vecTouchPos.push_back(TOUCHPOS_INFO{at, at});
    scene.Process(&event);
  }

  std::vector<std::unique_ptr<testsupport::ScopedTestDialog<ParamDlg>>> m_dialogs;
};

// The world map's city layer on a map of its own, so a city can be selected.
struct SelectionLayer {
  SelectionLayer() {
    CMySize size{1000, 1000};
    map.reset(CreateGameMap(size, ""));
    layer = std::make_unique<CMapCitysObj>(map.get());
  }
  // Declared before the layer, which holds a bare pointer to it, so the layer is destroyed first.
  std::unique_ptr<IGameMapObj> map;
  std::unique_ptr<CMapCitysObj> layer;
};

SHARES_A_PROCESS(CitySceneTest);

TEST_F(CitySceneTest, TheScreenWidthPicksThePictureSet) {
  const std::vector<std::pair<int, int>> screens{{480, 40}, {1024, 60}};
  for (const auto& s : screens) {
    // Screen and scene are made anew for each width, as the scene picks its picture set from the
    // screen: 40-pixel buildings at 480 and 60-pixel ones at 1024.
    testsupport::FakeSystemObj screen(s.first, 768);
    CCitySceneController scene;
    ASSERT_NE(scene.GetGameMapObj(), nullptr);
    ASSERT_EQ(scene.Buildings().size(), 11u);
    ASSERT_NE(scene.Buildings()[0].pBuilding, nullptr);
    EXPECT_EQ(scene.Buildings()[0].pBuilding->GetWidth(), s.second) << s.first;
    EXPECT_EQ(scene.Buildings()[7].iBuildingX, s.first == 1024 ? 195 : 71);
  }
}

TEST_F(CitySceneTest, PressSlideOffAndReleaseRules) {
  testsupport::FakeSystemObj screen(480, 320);
  SelectionLayer world;
  CCitySceneController scene;
  Enter(scene, 0);
  ASSERT_EQ(scene.CityID(), 500);
  ASSERT_TRUE(scene.IsOwnCity());
  // The first point is on building 0, the second on no building and the third on the caption of
  // building 0, outside the pressed picture's own spot.
  const CMyPos wall{337, 85}, off{5, 300}, wallCaption{272, 70};

  // Pressed, slid off, back on and lifted: nothing opens.
  Touch(scene, TOUCH_BEGAN, wall);
  EXPECT_EQ(scene.PressedBuilding(), 0);
  Touch(scene, TOUCH_MOVED, off);
  EXPECT_EQ(scene.PressedBuilding(), -1);
  // Sliding off ends the press for the rest of this touch; coming back does not renew it, so the
  // lift below has nothing to open.
  Touch(scene, TOUCH_MOVED, wall);
  Touch(scene, TOUCH_ENDED, wall);
  // The dialog may never have been built at this point, and that counts as not opened too.
  EXPECT_TRUE(Dlg(133) == nullptr || Dlg(133)->params.empty());

  // The caption of an unpressed building takes the press; lifting inside opens the wall.
  Touch(scene, TOUCH_BEGAN, wallCaption);
  EXPECT_EQ(scene.PressedBuilding(), 0);
  Touch(scene, TOUCH_MOVED, wall);
  EXPECT_EQ(scene.PressedBuilding(), 0);
  Touch(scene, TOUCH_ENDED, wall);
  EXPECT_EQ(scene.PressedBuilding(), -1);
  ASSERT_NE(Dlg(133), nullptr);
  // A single pair shows that the dialog was told the city's id once, not again on the move or on a
  // later pass.
  EXPECT_EQ(Dlg(133)->params, (std::vector<std::pair<int, int>>{{0, 500}}));
  EXPECT_TRUE(Visible(133));
  // Every pass shows the information float and the top bar and hides 156 and 160.
  EXPECT_TRUE(Visible(158));
  EXPECT_TRUE(Visible(155));
  EXPECT_FALSE(Visible(156));
  EXPECT_FALSE(Visible(160));
  // The wall stays in front of the top bar however often the passes show it.
  for (int i = 0; i < 3; ++i) scene.Process(nullptr);
  EXPECT_GT(ZOrder(133), ZOrder(155));

  // Another nation's city opens nothing.
  Dlg(133)->params.clear();
  Enter(scene, 1);
  EXPECT_FALSE(scene.IsOwnCity());
  Touch(scene, TOUCH_BEGAN, wall);
  Touch(scene, TOUCH_ENDED, wall);
  EXPECT_TRUE(Dlg(133)->params.empty());
}

TEST_F(CitySceneTest, TheRefreshTypeChoosesTavernAndSupermarketDialogs) {
  testsupport::FakeSystemObj screen(480, 320);
  SelectionLayer world;
  CCitySceneController scene;
  Enter(scene, 0);
  struct Case {
    bool refreshType;
    CMyPos at;
    int dialog;
  };
  // The same two spots appear with both flag values, so only the flag can explain the different
  // dialogs. 377 comes first, which lets the check at the end see that later ones replaced it.
  const Case cases[] = {{false, {75, 210}, 377}, {false, {390, 150}, 378}, {true, {75, 210}, 130}, {true, {390, 150}, 131}};
  for (const Case& c : cases) {
    // Set between touches without entering the city again, so the flag has to be read when the
    // building is opened.
    Vela_GLOBAL_DATA::s_CurUser.bRefreshType = c.refreshType;
    Touch(scene, TOUCH_BEGAN, c.at);
    Touch(scene, TOUCH_ENDED, c.at);
    ASSERT_NE(Dlg(c.dialog), nullptr) << c.dialog;
    EXPECT_EQ(Dlg(c.dialog)->params, (std::vector<std::pair<int, int>>{{0, 500}})) << c.dialog;
    EXPECT_TRUE(Visible(c.dialog));
  }
  // The building dialog opened before is hidden by the next one.
  EXPECT_FALSE(Visible(377));
}

class CityDetailTest : public CitySceneTest {
 protected:
  CityDetailTest() : m_hooks(false) {}
  void SetUp() override {
    CitySceneTest::SetUp();
    // The server must be running before the login connects to it.
    ASSERT_TRUE(m_server.Start("{}"));
    ASSERT_TRUE(testsupport::LogInToScriptedServer(m_server));
  }
  // The connection is shut down here, while m_server still exists; members are destroyed only
  // after TearDown.
  void TearDown() override { Center().Shutdown(); }
  CNetDataCenter& Center() { return *static_cast<CNetDataCenter*>(getNetDataCenter()); }

  testsupport::RecordingNetHooks m_hooks;
  testsupport::ScriptedServer m_server;
};

SHARES_A_PROCESS(CityDetailTest);

TEST_F(CityDetailTest, EnteringAsksForTheSelectedCityAndTheReplyGoesToTheFloat) {
  testsupport::FakeSystemObj screen(480, 320);
  SelectionLayer world;
  CCitySceneController scene;
  Enter(scene, 1);
  Json::Value frame;
  // The request travels over a real connection, so the test waits for frame 601 instead of reading
  // it at once.
  ASSERT_TRUE(m_server.WaitForEvent("frame", 601, 10000, &frame));
  EXPECT_EQ(frame["fields"][0].asString(), R"({"op":601,"cityID":501})");
  // Only the latest pair is compared, as the float may have received others before it.
  EXPECT_EQ(Dlg(158)->params.back(), std::make_pair(1, 501));
  EXPECT_EQ(Dlg(155)->params.back(), std::make_pair(1, 501));

  Json::Value reply;
  reply["op"] = 602;
  reply["transitBuff"] = 1;
  reply["buffEndTime"] = 12345;
  // The reply is handed straight to the scene, not sent by the server, so its effects can be
  // checked on the next line.
  scene.newNetPackage(&reply);
  EXPECT_TRUE(g_bTransitBuff);
  EXPECT_EQ(g_iTransitBuffEndTime, 12345);
  EXPECT_EQ(Dlg(158)->params.back().first, 602);
  // A second reply with 0 must clear the flag, which shows that it follows each reply and does not
  // stay set after the first.
  reply["transitBuff"] = 0;
  scene.newNetPackage(&reply);
  EXPECT_FALSE(g_bTransitBuff);
}

}  // namespace cityscenecontroller_test
