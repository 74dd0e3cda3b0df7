// The acting troop's name banner in the battle scene, with the scene's own
// windows of the layout (header bar, exit button, battle panel, chat and
// menu) on both screens, the header bar folded and expanded: over the
// banner's whole slide no window draws over what the banner draws, and the
// banner hides no troop's soldier count (the troop it names is brought to
// the middle of the screen, where the banner comes up).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../heroes/HeroTestSupport.h"
#include "BattleFixtures.h"
#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "battle/ArmyObj.h"
#include "battle/BattleSceneController.h"
#include "battle/CrossObj.h"
#include "battle/DlgBattlefieldHead.h"
#include "battle/DlgBattlefieldHead1.h"
#include "core/GameMapObj.h"
#include "core/GameScenes.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "engine/DrawProbe.h"
#include "engine/GameDataSet.h"
#include "ui/ConstructorCtrl.h"
#include "ui/EngineUIRenderer.h"
#include "ui/MyDialog.h"
#include "ui/UI.h"

namespace namebanner_test {

namespace bf = battlefixtures;

constexpr int kCity = 101;

// What the banner draws, and what each window draws after it.
class BannerProbe : public IDrawProbe {
 public:
  struct Drawing {
    int dialog;  // template id; 0 for the banner
    K5_RECT box;
  };
  BannerProbe() { SetDrawProbe(this); }
  ~BannerProbe() override { SetDrawProbe(nullptr); }
  void Layer(const char* name, const void* who) override {
    const std::string layer = name;
    m_owner = -1;
    if (layer == "name banner") m_owner = 0;
    if (layer == "scene figures") m_owner = -2;
    if (layer == "troop counts") m_owner = -3;
    if (layer == "window") m_owner = static_cast<CWndObject*>(const_cast<void*>(who))->GetTemplateID();
  }
  void Drawn(const K5_RECT& pixels) override {
    if (m_owner == 0) banner.push_back(pixels);
    if (m_owner == -2) lines.push_back(pixels);
    if (m_owner == -3) counts.push_back(pixels);
    if (m_owner > 0) windows.push_back({m_owner, pixels});
  }
  void Clear() {
    banner.clear();
    lines.clear();
    counts.clear();
    windows.clear();
  }
  std::vector<K5_RECT> banner;
  std::vector<K5_RECT> lines;   // the lines over the field: countdown, hint
  std::vector<K5_RECT> counts;  // the troops' soldier counts
  std::vector<Drawing> windows;

 private:
  int m_owner = -1;
};

std::string Box(const K5_RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

bool Meets(const K5_RECT& a, const K5_RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct LargeScreen {
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;
};
struct SmallScreen {
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 320;
};

template <typename Screen>
class NameBannerTest : public herotest::ServerSuite {
 protected:
  static constexpr int kWidth = Screen::kWidth;
  static constexpr int kHeight = Screen::kHeight;
  NameBannerTest() : system(kWidth, kHeight) {}
  void SetUp() override {
    herotest::ServerSuite::SetUp();
    platform::ClockUseManual(1000, 0);
    ASSERT_TRUE(testsupport::StartEngineDevice(kWidth, kHeight));
    ASSERT_TRUE(GameDataSetQuery()->Init(testsupport::AppDir().c_str()));
    SetUIRenderer(&EngineUIRenderer());  // the windows draw as the game's do
    getIMultLangController()->SetCurLangID(get_VerLanguageType());
    const std::string layout =
        testsupport::ReadFile(testsupport::AppDir() + (kWidth == 1024 ? "/ini/gui_hd.ini" : "/ini/gui.ini"));
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(layout.c_str());
    bf::SetUpGame(false);
    std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
    table.assign(1, CITY_ITEM());
    table[0].iCityID = kCity;
    table[0].iType = 1;
    Vela_GLOBAL_DATA::s_mapCitys = {{kCity, 0}};
    battle = testsupport::AddScene<CBattleSceneController>();
    CSystemDirector::setActiveScene(SCENE_BATTLE);
    for (int code : {0, 2}) battle->SetParam(code, reinterpret_cast<void*>(static_cast<intptr_t>(kCity)));
    Json::Value round = bf::Fixture("round_1002.json");
    round["now"] = bf::kStime;
    battle->newNetPackage(&round);
    GetUI()->newNetPackage(&round);
  }
  void TearDown() override {
    g_BattleTopDlg = 0;
    SetUIRenderer(nullptr);
    platform::ClockUseReal();
    herotest::ServerSuite::TearDown();
  }

  // The banner of the own troop over its whole slide, a frame each 100 ms
  // as the game draws it: the scene, then the windows.
  void ExpectTheBannerUncovered(const char* header) {
    CCrossObj* grid = battle->GetCrossObj();
    ASSERT_NE(grid, nullptr);
    grid->SetShowName(bf::kOwn);
    // The camera on the troop it names, as the follow box has it: the
    // troop's square in the middle of the screen.
    ASSERT_NE(grid->GetArmyObj(), nullptr);
    const ArmyInfo* own = grid->GetArmyObj()->GetArmyInfo(bf::kOwn);
    ASSERT_NE(own, nullptr);
    battle->GetGameMapObj()->SetViewPos(
        CMyPos{own->bgPos.x + CArmyObj::kSquare / 2, own->bgPos.y + CArmyObj::kSquare / 2}, false, true, false);
    BannerProbe probe;
    int frame = 0;
    for (; frame < 30; ++frame) {
      platform::ClockAdvanceMs(100);
      IActionManager::ProcessAllActions();
      if (!grid->IsNameShown()) break;
      probe.Clear();
      testsupport::BeginFrame();
      battle->Render();
      GetUI()->Render();
      testsupport::FinishFrame();
      ASSERT_FALSE(probe.banner.empty()) << header << ", frame " << frame;
      ASSERT_FALSE(probe.counts.empty()) << header << ", frame " << frame;
      for (const K5_RECT& b : probe.banner) {
        for (const K5_RECT& count : probe.counts) {
          if (!Meets(b, count)) continue;
          ADD_FAILURE() << header << ", frame " << frame << ": the banner at " << Box(b) << " hides a soldier count at "
                        << Box(count);
          return;
        }
        for (const BannerProbe::Drawing& w : probe.windows) {
          if (!Meets(b, w.box)) continue;
          ADD_FAILURE() << header << ", frame " << frame << ": the banner at " << Box(b) << " is under dialog "
                        << w.dialog << " at " << Box(w.box);
          return;
        }
      }
    }
    EXPECT_GT(frame, 10) << header << ": the banner shows for its two seconds";
    EXPECT_FALSE(grid->IsNameShown()) << header << ": the banner's slide ends";
  }

  // One frame as the game draws it: the lines over the field are drawn and
  // no window meets them.
  void ExpectTheLinesUncovered(const char* what) {
    BannerProbe probe;
    testsupport::BeginFrame();
    battle->Render();
    GetUI()->Render();
    testsupport::FinishFrame();
    ASSERT_FALSE(probe.lines.empty()) << what << ": not drawn";
    for (const K5_RECT& line : probe.lines) {
      for (const BannerProbe::Drawing& w : probe.windows) {
        if (Meets(line, w.box)) {
          ADD_FAILURE() << what << " at " << Box(line) << " is under dialog " << w.dialog << " at " << Box(w.box);
          return;
        }
      }
    }
  }

  testsupport::FakeSystemObj system;
  CBattleSceneController* battle = nullptr;
};

class ScreenName {
 public:
  template <typename Screen>
  static std::string GetName(int) {
    return std::to_string(Screen::kWidth) + "x" + std::to_string(Screen::kHeight);
  }
};
using Screens = ::testing::Types<LargeScreen, SmallScreen>;
TYPED_TEST_SUITE(NameBannerTest, Screens, ScreenName);

// The header folded, then expanded: the battle panel lies lower then.
TYPED_TEST(NameBannerTest, NoWindowOfTheSceneDrawsOverTheNameBanner) {
  this->ExpectTheBannerUncovered("header folded");
  auto* folded = hudtest::Make<CDlgbattlefield_head1>(CDlgbattlefield_head1::IDD);
  ASSERT_NE(folded, nullptr);
  folded->OnBtndownbtnClick();
  ASSERT_TRUE(GetUI()->IsDlgVisible(CDlgbattlefield_head::IDD));
  this->ExpectTheBannerUncovered("header expanded");
}

// The countdown runs from the round's last step to its end, drawn over the
// field the whole time; the resupply's hint with it. No window, the battle
// panel above all, cuts either.
TYPED_TEST(NameBannerTest, TheCountdownAndTheResupplyHintStandClearOfTheWindows) {
  CCrossObj* grid = this->battle->GetCrossObj();
  ASSERT_NE(grid, nullptr);
  bf::SetWorldTime(0);
  while (grid->CountdownLeft() == 0 && WORLD_TIME::GetCurrentWorldTime() < bf::kEtime) bf::Frame(*grid, 100);
  ASSERT_GT(grid->CountdownLeft(), 0);
  this->ExpectTheLinesUncovered("the countdown");
  grid->StartSupply();
  this->ExpectTheLinesUncovered("the countdown and the hint");
}

}  // namespace namebanner_test
