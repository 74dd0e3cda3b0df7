/*
 * Checks how the sprite table turns numbered sections of an ini file into sprites. The fixture
 * writes small pictures and an animation file, each case writes its own table, and the manager
 * reads it when constructed or on LoadIniRes. Sprites are then fetched by section number, with
 * null for those that cannot be built.
 */
#include "core/SpriteManage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/ImageObj.h"
#include "engine/GameDataSet.h"
#include "ui/MySprite.h"

namespace spritemanage_test {

class SpriteTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string app = testsupport::AppDir();
    // The two pictures differ in size, so a sprite's image width tells which one it was built
    // from: 120 for the strip, 64 for the grid.
    ASSERT_TRUE(testsupport::WriteRgbaPng(app + "/data/t/strip.png", 120, 40, testsupport::SolidRgba(120, 40, 0xFF0000FFu)));
    ASSERT_TRUE(testsupport::WriteRgbaPng(app + "/data/t/grid.png", 64, 64, testsupport::SolidRgba(64, 64, 0x00FF00FFu)));
    ASSERT_TRUE(testsupport::WriteFile(app + "/ani/t.ani",
                                       "[glow]\nFrameAmount=2\nFrame0=data/t/strip.png\nFrame1=data/t/grid.png\n"));
    ASSERT_TRUE(testsupport::StartEngineDevice());
    GameDataSetQuery()->Init(app.c_str());
  }
  // A failed assertion here leaves only this helper, not the calling test. The table must be
  // written before the manager loads it.
  static void WriteTable(const std::string& text) {
    ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/sprite_res.ini", text));
  }
};

SHARES_A_PROCESS(SpriteTableTest);

TEST_F(SpriteTableTest, BuildsFromAnimationSectionsAndPicturesAndCaches) {
  WriteTable(
      "[sprite_count]\ncount=4\n"
      "[0000]\nname=glow\nani=./ani/t.ani\nfile=data/t/grid.png\nrow=1\ncol=3\nframes=3\n"
      "[0001]\nname=glow\nani=none\nfile=data/t/grid.png\ncontent=a note\nrow=2\ncol=2\nframes=4\n"
      "[0002]\nfile=data/t/missing.png\nrow=1\ncol=1\nframes=1\n"
      "[0003]\nname=nothing\nani=./ani/t.ani\nrow=1\ncol=1\nframes=1\n"
      "[0004]\nfile=data/t/grid.png\nrow=1\ncol=1\nframes=1\n");
  // The constructor loads the table by itself; no LoadIniRes call is needed.
  ICSpriteManage table;
  EXPECT_EQ(table.Descriptions().size(), 4u);  // 0004 lies beyond the count
  EXPECT_EQ(table.Descriptions().at(1).content, "a note");

  // The animation file's section wins over the file: frame 0 is the strip.
  CMySprite* fromAni = table.GetSpriteViaID(0);
  ASSERT_NE(fromAni, nullptr);
  EXPECT_EQ(fromAni->GetImgWidth(), 120);
  // A cell is the picture divided by the table's columns and rows: 120 / 3 = 40 wide here, and 64
  // / 2 = 32 high for the grid below.
  EXPECT_EQ(fromAni->GetSpriteWidth(), 40);
  EXPECT_EQ(fromAni->GetSpriteId(), 0);
  CMySprite* fromFile = table.GetSpriteViaID(1);
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->GetImgWidth(), 64);
  EXPECT_EQ(fromFile->GetSpriteHeight(), 32);
  EXPECT_EQ(fromFile->GetFrameCount(), 4);

  // The same pointers come back, so a second request builds no new sprite.
  EXPECT_EQ(table.GetSpriteViaID(0), fromAni);
  EXPECT_EQ(table.GetSpriteViaID(1), fromFile);
  EXPECT_EQ(table.GetSpriteViaID(2), nullptr);  // no picture
  EXPECT_EQ(table.GetSpriteViaID(3), nullptr);  // no such section
  EXPECT_EQ(table.GetSpriteViaID(4), nullptr);
  EXPECT_EQ(table.GetSpriteViaID(-1), nullptr);
}

TEST_F(SpriteTableTest, AMissingOrEmptyTableGivesNoSprites) {
  // An earlier test may have left a table behind, so it is removed before the manager is
  // constructed.
  std::remove((testsupport::AppDir() + "/ini/sprite_res.ini").c_str());
  ICSpriteManage none;
  EXPECT_TRUE(none.Descriptions().empty());
  EXPECT_EQ(none.GetSpriteViaID(0), nullptr);
  // Without a count the load fails, even though a usable section 0000 is there.
  WriteTable("[sprite_count]\n[0000]\nfile=data/t/grid.png\nrow=1\ncol=1\nframes=1\n");
  EXPECT_FALSE(none.LoadIniRes());
  WriteTable("[sprite_count]\ncount=1\n[0000]\nfile=data/t/grid.png\nrow=1\ncol=1\nframes=1\n");
  // The same object can load again after a failure, and then yields the sprite.
  EXPECT_TRUE(none.LoadIniRes());
  EXPECT_NE(none.GetSpriteViaID(0), nullptr);
  EXPECT_EQ(GetSpriteManage(), GetSpriteManage());
}

}  // namespace spritemanage_test
