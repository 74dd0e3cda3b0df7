// The battle's header bars on the headless screen: the share bar drawn in
// its two colours and within its box however narrow the layout makes it, a
// troop without a nation, expanding and collapsing with the troops kept as
// copies and the share passed on expand only.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "BattleFixtures.h"
#include "EngineDevice.h"
#include "../hud/HudTestSupport.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "battle/DlgBattlefieldHead.h"
#include "battle/DlgBattlefieldHead1.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "ui/UI.h"

namespace headerbars_test {

namespace bf = battlefixtures;

// The share bar's pictures: yellow and blue, 300 x 24 with a dark edge row
// above and below.
constexpr uint32_t kYellow = 0xE8C040;
constexpr uint32_t kBlue = 0x3070E0;
constexpr int kBarRows = 22;

bf_troops Troop(int nation, const wchar_t* hero, int soldiers) {
  bf_troops t;
  t.nationID = nation;
  t.troopID = 100 + nation;
  t.level = 20 + nation;
  t.soldierNum = soldiers;
  t.attrs[4] = 60 + nation;
  t.res[3] = 900 + nation;
  std::wcsncpy(t.heroName, hero, bf_troops::kNameChars - 1);
  return t;
}

class HeaderBarsTest : public ::testing::Test {
 protected:
  HeaderBarsTest() : info(164), exit(166) {}
  void SetUp() override {
    ASSERT_TRUE(screen.started);
    bf::SetUpGame(false);
    collapsed = hudtest::Make<CDlgbattlefield_head1>(CDlgbattlefield_head1::IDD);
    expanded = hudtest::Make<CDlgbattlefield_head>(CDlgbattlefield_head::IDD);
    ASSERT_NE(collapsed, nullptr);
    ASSERT_NE(expanded, nullptr);
  }
  void TearDown() override { g_BattleTopDlg = 0; }
  // The header bar drawn alone.
  testsupport::Frame Draw() {
    testsupport::BeginFrame();
    GetUI()->Render(expanded->GetHandle());
    return testsupport::PresentFrame();
  }

  battletest::BattleScreen screen;
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> info;
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> exit;
  CDlgbattlefield_head1* collapsed = nullptr;
  CDlgbattlefield_head* expanded = nullptr;
};

TEST_F(HeaderBarsTest, TheShareBarDrawsTheAttackersTenthsInYellowAndTheRestInBlue) {
  GetUI()->SetShow(expanded->GetHandle(), true, true);
  ASSERT_EQ(expanded->Unit(), 30);
  struct Case {
    int share;
    int yellow;
    int blue;
  };
  for (const Case c : {Case{7, 7, 3}, Case{0, 0, 10}, Case{10, 10, 0}, Case{5, 5, 5}}) {
    expanded->SetParam(CDlgbattlefield_head1::kCodeShare, reinterpret_cast<void*>(static_cast<intptr_t>(c.share)));
    const testsupport::Frame f = Draw();
    EXPECT_EQ(f.Count(kYellow), c.yellow * 30 * kBarRows) << c.share;
    EXPECT_EQ(f.Count(kBlue), c.blue * 30 * kBarRows) << c.share;
    if (c.yellow > 0 && c.blue > 0) {
      EXPECT_EQ(f.BoxOf(kYellow).right, f.BoxOf(kBlue).left) << c.share;
    }
  }
}

TEST_F(HeaderBarsTest, TheShareBarFillsItsBoxWhereTheLayoutNarrowsIt) {
  GetUI()->SetShow(expanded->GetHandle(), true, true);
  // The small screen's layout gives the box less than half the pictures'
  // width.
  K5_RECT box = expanded->m_imgShare.GetClientRect();
  box.right = box.left + 140;
  expanded->m_imgShare.SetClientRect(box);
  const K5_RECT onScreen = CWndObject::RectToScreen(expanded->m_imgShare.GetParent(), box);
  expanded->SetParam(CDlgbattlefield_head1::kCodeShare, reinterpret_cast<void*>(static_cast<intptr_t>(7)));
  const testsupport::Frame f = Draw();
  EXPECT_EQ(f.BoxOf(kYellow).left, onScreen.left);
  EXPECT_EQ(f.BoxOf(kYellow).right, onScreen.left + 7 * 14);
  EXPECT_EQ(f.BoxOf(kBlue).left, onScreen.left + 7 * 14);
  EXPECT_EQ(f.BoxOf(kBlue).right, onScreen.right);
}

TEST_F(HeaderBarsTest, ATroopWithoutANationShowsNpcAndNoFlag) {
  getIMultLangController()->SetCurLangID(get_VerLanguageType());  // the side's word is the language's
  bf_troops npc = Troop(0, L"Old Sun", 300);
  bf_troops east = Troop(2, L"Blade Han", 900);
  expanded->SetParam(CDlgbattlefield_head1::kCodeActor, &npc);
  expanded->SetParam(CDlgbattlefield_head1::kCodeTarget, &east);
  EXPECT_STREQ(expanded->m_stNation[0].GetWindowText(), "NPC");
  EXPECT_FALSE(expanded->m_imgFlag[0].IsVisible());
  EXPECT_STREQ(expanded->m_stNation[1].GetWindowText(), "East");
  EXPECT_TRUE(expanded->m_imgFlag[1].IsVisible());
  EXPECT_STREQ(expanded->m_stName[0].GetWindowText(), "Old Sun");
  EXPECT_STREQ(expanded->m_stSoldiers[1].GetWindowText(), "900");
  EXPECT_STREQ(expanded->m_stAttr[1].GetWindowText(), "62");
  EXPECT_STREQ(expanded->m_stRes[1].GetWindowText(), "902");
  // A new step empties the columns and switches the buffs off.
  expanded->SetParam(CDlgbattlefield_head1::kCodeNewStep, nullptr);
  EXPECT_STREQ(expanded->m_stName[1].GetWindowText(), "--");
  EXPECT_STREQ(expanded->m_stNation[0].GetWindowText(), "");
  EXPECT_EQ(expanded->BuffFrame(1), 2);
  EXPECT_EQ(expanded->BuffFrame(6), 3);
  // A null record changes nothing.
  expanded->SetParam(CDlgbattlefield_head1::kCodeActor, nullptr);
  EXPECT_STREQ(expanded->m_stName[0].GetWindowText(), "--");
}

TEST_F(HeaderBarsTest, ExpandingPassesTheTroopsAndTheShareCollapsingOnlyTheTroops) {
  getIMultLangController()->SetCurLangID(get_VerLanguageType());  // the level mark is the language's
  GetUI()->SetShow(collapsed->GetHandle(), true, true);
  g_BattleTopDlg = collapsed->GetHandle();
  bf_troops own = Troop(1, L"Lady Wen", 1200);
  bf_troops east = Troop(2, L"Blade Han", 900);
  collapsed->SetParam(CDlgbattlefield_head1::kCodeActor, &own);
  collapsed->SetParam(CDlgbattlefield_head1::kCodeTarget, &east);
  collapsed->SetParam(CDlgbattlefield_head1::kCodeShare, reinterpret_cast<void*>(7));
  EXPECT_STREQ(collapsed->m_stActorLevel.GetWindowText(), "Lv.21");
  EXPECT_STREQ(collapsed->m_stTargetName.GetWindowText(), "Blade Han");
  // The bar keeps its own copies: the record's troops may go.
  own = Troop(3, L"Someone Else", 1);

  collapsed->OnBtndownbtnClick();
  EXPECT_EQ(g_BattleTopDlg, expanded->GetHandle());
  EXPECT_TRUE(GetUI()->IsDlgVisible(CDlgbattlefield_head::IDD));
  EXPECT_EQ(expanded->Left(), 7);
  EXPECT_STREQ(expanded->m_stName[0].GetWindowText(), "Lady Wen");
  EXPECT_STREQ(expanded->m_stName[1].GetWindowText(), "Blade Han");

  expanded->SetParam(CDlgbattlefield_head1::kCodeShare, reinterpret_cast<void*>(3));
  expanded->OnBtnupClick();
  EXPECT_EQ(g_BattleTopDlg, collapsed->GetHandle());
  EXPECT_STREQ(collapsed->m_stActorName.GetWindowText(), "Lady Wen");
  EXPECT_STREQ(collapsed->m_stTargetLevel.GetWindowText(), "Lv.22");
  // The collapsed bar keeps the share it last received.
  EXPECT_EQ(collapsed->Share(), 7);
}

}  // namespace headerbars_test
