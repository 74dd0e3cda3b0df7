/*
 * Runs the game data set on the sample bundle and on a small .ani file of the test's own. Init
 * loads the tables from the resource pack and comes before the lookups. Animation requests go
 * through a cache keyed by a hash of file and section, which also keeps entries for loads that
 * failed or still wait. Entries leave it through the timed sweep in Process, ReloadAniResource or
 * Reload. Counting lines in the log shows whether a load was tried again.
 */
#include "engine/GameDataSetX.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "EngineDevice.h"
#include "TestRoot.h"
#include "engine/Ani.h"
#include "engine/BaseFunc.h"
#include "engine/MyBitmap.h"
#include "platform/Clock.h"

namespace gamedataset_test {

// An .ani file of the test's own in the documents folder, whose sections
// are small pictures.
constexpr const char* kAni = "ani/dbtest.ani";

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Writes the .ani file and its one picture before each test and fetches the data set, but leaves
// Init to the test, since one of them needs it to fail.
class GameDataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogFolderPath(testsupport::DocDir());
    ASSERT_TRUE(testsupport::StartEngineDevice());
    const std::string doc = testsupport::DocDir();
    ASSERT_TRUE(testsupport::WriteRgbaPng(doc + "/data/dbtest/red.png", 8, 8, testsupport::SolidRgba(8, 8, 0xFF0000FF)));
    // "broken" is a proper section whose picture does not exist. "nope" and "red2", asked for
    // below, are not sections at all, so both ways of failing are covered.
    ASSERT_TRUE(testsupport::WriteFile(doc + "/" + kAni,
                                       "[red]\nFrameAmount=1\nFrame0=data/dbtest/red.png\n"
                                       "[twice]\nFrameAmount=2\nFrame0=data/dbtest/red.png\nFrame1=data/dbtest/red.png\n"
                                       "[broken]\nFrameAmount=1\nFrame0=data/dbtest/absent.png\n"));
    db = static_cast<CGameDataSetX*>(GameDataSetQuery());
  }
  // One test switches to a manual clock; left in place, it would stand still for whatever runs
  // next in the process.
  void TearDown() override { platform::ClockUseReal(); }

  CGameDataSetX* db = nullptr;
};

TEST_F(GameDataSetTest, StartsOnTheSampleBundle) {
  ASSERT_TRUE(db->Init(testsupport::AppDir().c_str()));
  EXPECT_TRUE(db->IsInitSuccessfully());
  EXPECT_EQ(db->GetEmotionIconInfoAmount(), 5);
  EXPECT_STREQ(db->GetEmotionIconInfo(0), "smile");
  // Five icons have the indexes 0 to 4, so 5 is the first one out of range.
  EXPECT_EQ(db->GetEmotionIconInfo(5), nullptr);
  EXPECT_STREQ(static_cast<const char*>(db->GetSound(1)), "sound/click.wav");
  EXPECT_NE(db->GetMaterial("metal"), nullptr);
  EXPECT_NE(db->Get3DSimpleObjInfo(1), nullptr);
  EXPECT_NE(db->GetRoleRartInfo("body", 1), nullptr);
  EXPECT_STREQ(db->Get3DMotionRes("body", 1), "motion/stand.mot");
  EXPECT_TRUE(db->IsDummyObj("Dummy01"));
  EXPECT_TRUE(db->IsImmediate("mesh", 1));
  EXPECT_EQ(db->GetActionTransitionTime(1, 2), 200u);
  EXPECT_STREQ(db->GetVersionInfo(), "SE:10426");
  // The 3-D layer has no loaders yet.
  EXPECT_EQ(db->Get3DObj(1, EXIGENCE_IMMEDIATE, 0), nullptr);
  EXPECT_EQ(db->Get3DTexture(1, EXIGENCE_IMMEDIATE, 0), nullptr);
}

TEST_F(GameDataSetTest, WithoutTheResourcePackNothingStartsAndNothingCrashes) {
  // Init has to fail without the pack, and the requests after it must return null instead of
  // touching tables that were not loaded.
  std::remove((testsupport::AppDir() + "/ini/k5.wdb").c_str());
  EXPECT_FALSE(db->Init(testsupport::AppDir().c_str()));
  EXPECT_FALSE(db->IsInitSuccessfully());
  EXPECT_EQ(db->GetDataAni(kAni, "red", EXIGENCE_IMMEDIATE, 1000), nullptr);
  EXPECT_EQ(db->GetDataAni(kAni, "red", EXIGENCE_IMMEDIATE, 1000), nullptr);
  const std::string log = testsupport::ReadTodaysLog();
  EXPECT_NE(log.find("ini/k5.wdb open failed! Game DB Pack Update Failed!"), std::string::npos);
  // Two requests were made, but the complaint is logged once.
  EXPECT_EQ(Occurrences(log, "GetDataAni(ani/dbtest.ani, red)"), 1u);
}

TEST_F(GameDataSetTest, AnimationsAreSharedByFileAndSection) {
  ASSERT_TRUE(db->Init(testsupport::AppDir().c_str()));
  CAni* red = db->GetDataAni(kAni, "red", EXIGENCE_IMMEDIATE, 1000);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->GetFrameAmount(), 1);
  // Exigence and keep time are not part of the key, so the same object comes back.
  EXPECT_EQ(db->GetDataAni(kAni, "red", EXIGENCE_QUEUED, 5000), red);
  CAni* twice = db->GetDataAni(kAni, "twice", EXIGENCE_IMMEDIATE, 1000);
  ASSERT_NE(twice, nullptr);
  EXPECT_NE(twice, red);
  EXPECT_EQ(twice->GetFrameAmount(), 2);

  // Names that hash alike share one entry: "ab" + "c" and "a" + "bc".
  EXPECT_EQ(TwoStr2ID("ab", "c"), TwoStr2ID("a", "bc"));
  // No such file exists: "ani/dbtest.anir" and "ed" join to the same text as "ani/dbtest.ani" and
  // "red", so the cached animation is found before any file is looked for.
  EXPECT_EQ(db->GetDataAni("ani/dbtest.anir", "ed", EXIGENCE_IMMEDIATE, 1000), red);

  const size_t entries = db->AniCacheSize();
  EXPECT_EQ(db->GetDataAni(kAni, "", EXIGENCE_IMMEDIATE, 1000), nullptr);
  EXPECT_EQ(db->GetDataAni(nullptr, "red", EXIGENCE_IMMEDIATE, 1000), nullptr);
  // Refused requests must not leave entries behind.
  EXPECT_EQ(db->AniCacheSize(), entries);
}

TEST_F(GameDataSetTest, AFailedLoadIsCachedAndNotRetried) {
  ASSERT_TRUE(db->Init(testsupport::AppDir().c_str()));
  EXPECT_EQ(db->GetDataAni(kAni, "nope", EXIGENCE_IMMEDIATE, 1000), nullptr);
  EXPECT_EQ(db->GetDataAni(kAni, "nope", EXIGENCE_IMMEDIATE, 1000), nullptr);
  EXPECT_EQ(db->GetDataAni(kAni, "broken", EXIGENCE_IMMEDIATE, 1000), nullptr);
  EXPECT_EQ(db->GetDataAni(kAni, "broken", EXIGENCE_IMMEDIATE, 1000), nullptr);
  const std::string log = testsupport::ReadTodaysLog();
  // Two requests and one line: the second was answered from the cached failure.
  EXPECT_EQ(Occurrences(log, "Error: CreateNewAni(ani/dbtest.ani, nope) failed."), 1u);
  EXPECT_EQ(Occurrences(log, "Error: CreateNewAni(ani/dbtest.ani, broken) failed."), 1u);

  // Dropping the entry lets the next request try again.
  const ANI_RES_DESC desc{kAni, "nope"};
  EXPECT_TRUE(db->ReloadAniResource(&desc));
  EXPECT_EQ(db->GetDataAni(kAni, "nope", EXIGENCE_IMMEDIATE, 1000), nullptr);
  // The count covers the whole log, so the earlier failure and the new attempt make 2.
  EXPECT_EQ(Occurrences(testsupport::ReadTodaysLog(), "Error: CreateNewAni(ani/dbtest.ani, nope) failed."), 2u);
  const ANI_RES_DESC missing{kAni, nullptr};
  // A description without a section names no entry to drop.
  EXPECT_FALSE(db->ReloadAniResource(&missing));
}

TEST_F(GameDataSetTest, ForcedImmediateLoadsAtOnceUnlessTheRequestInsistsOnQueueing) {
  ASSERT_TRUE(db->Init(testsupport::AppDir().c_str()));
  // The forced flag is on here without being set, so a plain queued request loads at once.
  EXPECT_NE(db->GetDataAni(kAni, "red", EXIGENCE_QUEUED, 1000), nullptr);
  EXPECT_EQ(db->GetDataAni(kAni, "twice", EXIGENCE_FORCE_QUEUED, 1000), nullptr);
  // The null above means "not yet": the entry is already there and waits for its load.
  EXPECT_TRUE(db->HasAniEntry(kAni, "twice"));
  // An urgent request for the waiting entry runs the queued load.
  CAni* twice = db->GetDataAni(kAni, "twice", EXIGENCE_IMMEDIATE, 1000);
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->GetFrameAmount(), 2);

  // Without the forced flag a queued request waits for an urgent one.
  db->ImmediateExigence(0);
  EXPECT_EQ(db->GetDataAni(kAni, "broken", EXIGENCE_QUEUED, 1000), nullptr);
  EXPECT_EQ(db->GetDataAni(kAni, "red2", EXIGENCE_QUEUED, 1000), nullptr);
  EXPECT_EQ(db->GetDataAni(kAni, "broken", EXIGENCE_IMMEDIATE, 1000), nullptr);
  // The flag belongs to the data set and the fixture does not reset it, so the test turns it back
  // on itself.
  db->ImmediateExigence(1);
}

TEST_F(GameDataSetTest, TheLifeCheckDropsAnimationsUnusedForTheirKeepTime) {
  // The manual clock goes in before Init, so that the times noted for entries and sweeps all come
  // from it.
  platform::ClockUseManual(1000, 0);
  ASSERT_TRUE(db->Init(testsupport::AppDir().c_str()));
  ASSERT_NE(db->GetDataAni(kAni, "red", EXIGENCE_IMMEDIATE, 1000), nullptr);
  ASSERT_NE(db->GetDataAni(kAni, "twice", EXIGENCE_IMMEDIATE, kKeepForever), nullptr);
  ASSERT_EQ(db->GetDataAni(kAni, "nope", EXIGENCE_IMMEDIATE, 40000), nullptr);
  db->Process();  // starts the period
  // At the sweep "red" has been idle for 30001 ms against a keep time of 1000 and goes; "nope" may
  // stay for 40000, although it holds only a failure.
  platform::ClockAdvanceMs(30001);
  db->Process();
  EXPECT_FALSE(db->HasAniEntry(kAni, "red"));
  EXPECT_TRUE(db->HasAniEntry(kAni, "twice"));
  EXPECT_TRUE(db->HasAniEntry(kAni, "nope"));

  // A use renews the entry; the next sweep waits for the period.
  ASSERT_NE(db->GetDataAni(kAni, "red", EXIGENCE_IMMEDIATE, 100), nullptr);
  platform::ClockAdvanceMs(20000);
  // Only 20000 ms have passed since the last sweep, less than the period, so "red" stays although
  // its 100 ms are long over.
  db->Process();
  EXPECT_TRUE(db->HasAniEntry(kAni, "red"));
  platform::ClockAdvanceMs(20000);
  db->Process();
  EXPECT_FALSE(db->HasAniEntry(kAni, "red"));
  // Idle for 30001 + 20000 + 20000 = 70001 ms, now beyond its 40000.
  EXPECT_FALSE(db->HasAniEntry(kAni, "nope"));
  EXPECT_TRUE(db->HasAniEntry(kAni, "twice"));

  // Unlike the sweep, this clears the entries kept forever as well.
  db->Reload(0, 0x010);
  EXPECT_EQ(db->AniCacheSize(), 0u);
}

TEST_F(GameDataSetTest, EmotionIconsWrapAroundTheIconCount) {
  ASSERT_TRUE(db->Init(testsupport::AppDir().c_str()));
  // The bundle has five icons, so 7 wraps to 7 % 5 = 2 and loads section ICON2.
  CAni* icon = db->GetIconAni(7);
  EXPECT_TRUE(db->HasAniEntry("ani/emotionico.ani", "ICON2"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetSize(0).width, 16);
  auto* icons = static_cast<IDataIcon*>(db->QueryInterface(0));
  ASSERT_NE(icons, nullptr);
  // Icon 2 asked for directly is the same cached animation that 7 led to.
  EXPECT_EQ(icons->GetIconAni(2), icon);
  EXPECT_EQ(db->QueryInterface(1), nullptr);
  // Text measuring stands an icon in for "#nn".
  ASSERT_TRUE(CMyBitmap::GameFontCreate());
  // "#07" wraps to icon 2 as well, and the width is that icon's 16 pixels, not the width of three
  // characters.
  EXPECT_EQ(CMyBitmap::CalcuTextExtent("#07", "fonts/simsun.ttc", 14, icons, 0).width, 16);
}

TEST_F(GameDataSetTest, LevelsOfDetailAndReloadsKeepTheTables) {
  ASSERT_TRUE(db->Init(testsupport::AppDir().c_str()));
  // A level out of range is refused and logged, and a valid one is accepted afterwards.
  EXPECT_FALSE(db->SetCurrentResLod(3, true));
  EXPECT_NE(testsupport::ReadTodaysLog().find("Set Invalid ResLodLevel: 3"), std::string::npos);
  EXPECT_TRUE(db->SetCurrentResLod(0, true));
  // Rebuilding the tables reads the pack again: nothing comes back empty.
  EXPECT_TRUE(db->Reload(0, 0x200 | 0x040 | 0x080 | 0x020 | 0x100 | 0x400));
  EXPECT_NE(db->Get3DSimpleObjInfo(1), nullptr);
  EXPECT_NE(db->GetMy3DEffectInfo("sample"), nullptr);
  EXPECT_NE(db->GetRoleRartInfo("body", 1), nullptr);
  EXPECT_NE(db->Tables().FindLodObj(1), nullptr);
  EXPECT_NE(testsupport::ReadTodaysLog().find("ClearAniFileSet()"), std::string::npos);
}

}  // namespace gamedataset_test
