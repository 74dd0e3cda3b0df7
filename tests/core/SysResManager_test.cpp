/*
 * Checks the lookups of the game's resource manager: scene records, ini tables, names built from
 * language strings, city and manor data, atlas frames and sprites. Most tests first write the ini
 * files, strings or pictures they need, then build a manager of their own and question it. The
 * files have to be in place before the first lookup, because a manager keeps what that lookup
 * found, even when it found nothing. Tests that rely on the bundled tables stand in the Fresh
 * suite, away from those that overwrite them.
 */
#include "core/SysResManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/GlobalData.h"
#include "core/ImageObj.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "engine/GameDataSet.h"
#include "ui/MySprite.h"

namespace sysresmanager_test {

// Selects a one-language list whose string file holds the given lines.
void UseLanguage(const std::string& lines) {
  // One language, Lang0, names t.txt as its string file. Both files are written before language 0
  // is selected. A failed write ends this helper alone, and the calling test goes on with whatever
  // strings there are.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/languagelst.ini",
                                     "[total]\nLanguageCount=1\n[Lang0]\nShowText=T\niniFileName=t.txt\n"));
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/t.txt", lines));
  getIMultLangController()->SetCurLangID(0);
}

CITY_ITEM City(int id, const char* name, int nation, int kind) {
  CITY_ITEM c;
  c.iCityID = id;
  c.strName = name;
  c.iNationID = nation;
  c.iKind = kind;
  return c;
}

// SysResManagerFresh: tests that need what no earlier test has touched, each in a
// process of its own; the others share one.
SHARES_A_PROCESS(SysResManager);

TEST(SysResManager, ScreenSizeIsExchangedBack) {
  testsupport::FakeSystemObj tablet(1024, 768);
  ISysResManager res;
  // The system object reports a 1024 x 768 screen with its sides exchanged, so the manager has to
  // exchange them again to give 1024 as the width.
  EXPECT_EQ(tablet.GetScreenWidth(), 768);
  EXPECT_EQ(res.getScreenWidth(), 1024);
  EXPECT_EQ(res.getScreenHeight(), 768);
}

TEST(SysResManager, SceneRecords) {
  ISysResManager res;
  // One record serves all the calls, so each call must replace what the last one left. The unknown
  // scene 99 shows it: the two login dialogs are gone afterwards.
  SCENE_BASEINFO info;
  res.getSceneInfo(SCENE_WORLDMAP, info);
  EXPECT_EQ(info.iMapID, 8184);
  EXPECT_EQ(info.mapSize.width, 5391);
  EXPECT_EQ(info.mapSize.height, 4992);
  EXPECT_EQ(info.strMapFile, "./ani/whole.ani");
  EXPECT_EQ(info.vecDialogs, (std::vector<int>{100, 102, 103, 104, 153, 151, 154}));
  res.getSceneInfo(SCENE_MANOR, info);
  EXPECT_EQ(info.iMapID, 8186);
  EXPECT_EQ(info.vecDialogs.back(), 314);
  res.getSceneInfo(SCENE_LOGIN, info);
  EXPECT_EQ(info.iMapID, -1);
  EXPECT_EQ(info.vecDialogs, (std::vector<int>{134, 334}));
  EXPECT_EQ(res.getSceneInfo(99, info), 1);
  EXPECT_EQ(info.iMapID, -1);
  EXPECT_TRUE(info.vecDialogs.empty());
}

TEST(SysResManagerFresh, BundleShopAndBuffTables) {
  ISysResManager res;
  EXPECT_EQ(res.GetShopItemIcon(1), 1);
  // An unknown item gives -1, not 0.
  EXPECT_EQ(res.GetShopItemIcon(424242), -1);
  sta_buff buff;
  ASSERT_TRUE(res.GetBuffValue(1, buff));
  EXPECT_EQ(buff.name, "Bumper Harvest");
  EXPECT_FALSE(res.GetBuffValue(0, buff));
}

TEST(SysResManager, TablesAreReadOnceAndSkipBadRows) {
  // Rows 0 and 1 carry the ids 0 and -2 and are skipped, as an id must be positive. Row 2 is found
  // under its id 5, not under its section number.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/buff.ini",
                                     "[buff]\ncount=3\n[0]\nid=0\nname=zero\n[1]\nid=-2\nname=neg\n"
                                     "[2]\nid=5\nname=five\ndesc=d\n"));
  ASSERT_EQ(std::remove((testsupport::AppDir() + "/ini/shop_items.ini").c_str()), 0);
  ISysResManager res;
  sta_buff buff;
  EXPECT_FALSE(res.GetBuffValue(0, buff));
  EXPECT_FALSE(res.GetBuffValue(-2, buff));
  ASSERT_TRUE(res.GetBuffValue(5, buff));
  EXPECT_EQ(buff.desc, "d");
  // This lookup meets the missing file and settles the table as empty for this manager.
  EXPECT_EQ(res.GetShopItemIcon(1), -1);
  // A missing table is not tried again.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/shop_items.ini",
                                     "[item_count]\ncount=1\n[1]\nid=1\nItemID=9\n"));
  // The row just written would give 9 if the file were read now.
  EXPECT_EQ(res.GetShopItemIcon(1), -1);
}

// A table's count is no promise of its rows: a count of 2147483647 once
// cost a loop turn per number (the atlases hung start-up and grew to 6 GB);
// the rows there are read, numbers left out passed over.
TEST(SysResManager, CountsPastTheRowsReadTheRowsThere) {
  // Buff sections count from 0, shop sections from 1. Sections 1 to 6 are left out here, yet row 7
  // must still be found.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/buff.ini",
                                     "[buff]\ncount=2147483647\n[0]\nid=4\nname=four\n[7]\nid=5\nname=five\n"));
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/shop_items.ini",
                                     "[item_count]\ncount=2147483647\n[1]\nid=1\nItemID=9\n[30]\nid=30\nItemID=8\n"));
  // Atlas sections are named by number, padded to five digits; longer numbers stand as they are.
  // That number is also the atlas id, and 2147483646 is the last one below the count.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/spriteatlas.ini",
                                     "[total]\ncount=2147483647\n"
                                     "[00001]\nframewidth=64\nframeheight=32\nframecount=8\nsrcfile=data/t/a.png\n"
                                     "[2147483646]\nframewidth=8\nframeheight=8\nframecount=2\n"
                                     "srcfile=data/t/a.png\n"));
  // The picture must exist, since an atlas whose picture cannot be made reports 0 frames.
  ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::DocDir() + "/data/t/a.png", 256, 64,
                                        testsupport::SolidRgba(256, 64, 0xFFFFFFFF)));
  ISysResManager res;
  sta_buff buff;
  EXPECT_TRUE(res.GetBuffValue(4, buff));
  EXPECT_TRUE(res.GetBuffValue(5, buff));
  EXPECT_EQ(res.GetShopItemIcon(1), 9);
  EXPECT_EQ(res.GetShopItemIcon(30), 8);
  ASSERT_TRUE(testsupport::StartEngineDevice());
  EXPECT_EQ(res.getSpriteAtlasFrameCount(1), 8);
  EXPECT_EQ(res.getSpriteAtlasFrameCount(2147483646), 2);
  EXPECT_EQ(res.getSpriteAtlasFrameCount(2), 0);
}

TEST(SysResManagerFresh, EquipColours) {
  // Each quality has its own group of strings: quality 1 reads 56000103 for the colour, 56000104
  // for the name and 56000105 for the number, while quality 2 takes its colour from 56000203.
  UseLanguage("56000103\t\t255,128,0\n56000104\t\tRare\n56000105\t\t3\n"
              "56000203\t\t255,128\n"
              "56000303\t\t1,2,3,4\n");
  ISysResManager res;
  s_equip_color colour;
  ASSERT_TRUE(res.GetEquipColor(colour, 1));
  // 255, 128 and 0 become the bytes FF, 80 and 00, red highest.
  EXPECT_EQ(colour.color, 0xFF8000);
  EXPECT_EQ(colour.colorText, "255,128,0");
  EXPECT_EQ(colour.qualityName, "Rare");
  EXPECT_EQ(colour.number, 3);
  EXPECT_FALSE(res.GetEquipColor(colour, 2));  // two numbers only
  ASSERT_TRUE(res.GetEquipColor(colour, 3));
  // The fourth number of "1,2,3,4" is ignored.
  EXPECT_EQ(colour.color, 0x010203);
  EXPECT_FALSE(res.GetEquipColor(colour, 4));  // no text
  EXPECT_FALSE(res.GetEquipColor(colour, 0));
  EXPECT_FALSE(res.GetEquipColor(colour, 6));
}

TEST(SysResManagerFresh, HeroStates) {
  // The string ids step by 100 a state: state 0 reads 55041001, state 5 reads 55041501.
  UseLanguage("55041001\t\tIdle\n55041501\t\tTraining\n");
  ISysResManager res;
  // The code is not the status itself: status 3 gives 5. A troop status of 2 or 4 overrides the
  // hero's own and gives 3 or 4, while troop status 1, or a troop that is no object, leaves the
  // hero's status to decide. A status written as a string is read as a number, and anything
  // unknown falls back to 0.
  const struct {
    const char* json;
    int code;
    const char* icon;
  } cases[] = {
      {"{}", 0, "general_noorganizeico"},
      {"{\"status\":1}", 1, "general_organizedico"},
      {"{\"status\":2}", 2, "general_bodilyharmico"},
      {"{\"status\":3}", 5, "general_practiceico"},
      {"{\"status\":\"4\"}", 5, "general_practiceico"},
      {"{\"status\":9}", 0, "general_noorganizeico"},
      {"{\"status\":1,\"troop\":{\"status\":2}}", 3, "general_gooutforbattleico"},
      {"{\"status\":3,\"troop\":{\"status\":4}}", 4, "general_fightico"},
      {"{\"status\":1,\"troop\":{\"status\":1}}", 1, "general_organizedico"},
      {"{\"status\":1,\"troop\":7}", 1, "general_organizedico"},
      {"[1,2]", 0, "general_noorganizeico"},
  };
  for (const auto& c : cases) {
    Json::Value hero;
    ASSERT_TRUE(Json::Reader().parse(c.json, hero)) << c.json;
    std::string icon;
    EXPECT_EQ(res.GetHeroState(hero, icon), c.code) << c.json;
    EXPECT_EQ(icon, c.icon) << c.json;
  }
  EXPECT_STREQ(res.GetHeroStateName(5), "Training");
  // Codes outside the known states take the name of state 0.
  EXPECT_STREQ(res.GetHeroStateName(7), "Idle");
  EXPECT_STREQ(res.GetHeroStateName(-1), "Idle");
}

TEST(SysResManagerFresh, CityNationAndManorNames) {
  // Kind 0 reads 19000103 and kind 2 reads 19000303, again 100 apart.
  UseLanguage("19000103\t\tVillage\n19000303\t\tCity\n");
  // The shared manager is used because the static city lookups further down take no manager and
  // must see the same table.
  ISysResManager& res = *getSysResManager();
  auto& cities = res.getCityInfo();
  cities = {City(10, "Ye", 1, 2), City(11, "Xu", 2, 0), City(10, "Ye again", 1, 2)};
  NATION_INFO wei;
  wei.iNationID = 1;
  wei.strName = "Wei";
  Vela_GLOBAL_DATA::s_mapNation[1] = wei;
  // Maps a city id to its index in the table above. City 12 points at index 7 although the table
  // holds three records, to try an index with nothing behind it.
  Vela_GLOBAL_DATA::s_mapCitys = {{10, 0}, {11, 1}, {12, 7}};

  EXPECT_EQ(res.GetCityName(10), "Ye again");  // the last record counts
  EXPECT_EQ(res.GetCityName(99), "");
  EXPECT_EQ(res.GetNationName(10), "Wei");
  EXPECT_EQ(res.GetNationName(11), "");  // nation unknown
  EXPECT_STREQ(res.GetCityKind(10), "City");
  // An unknown city is named as kind 0.
  EXPECT_STREQ(res.GetCityKind(99), "Village");

  EXPECT_EQ(CITY_ITEM::getCityIndexById(11), 1);
  EXPECT_EQ(CITY_ITEM::getCityIndexById(13), -1);
  ASSERT_NE(CITY_ITEM::getCityItemById(11), nullptr);
  EXPECT_EQ(CITY_ITEM::getCityItemById(11)->strName, "Xu");
  EXPECT_EQ(CITY_ITEM::getCityItemById(12), nullptr);  // index beyond the table
  EXPECT_EQ(getCityItemByIndex(-1), nullptr);
  EXPECT_EQ(getCityItemByIndex(3), nullptr);

  EXPECT_EQ(res.GetManorID(10), -1);  // no list yet
  Json::Value list;
  ASSERT_TRUE(Json::Reader().parse(
      R"({"manors":[{"id":5,"cityID":11,"name":"North"},{"id":6,"cityID":11,"name":"South"},"junk"]})", list));
  res.SetManors(list);
  // Two manors lie in city 11 and the first counts, unlike the city table, where the last record
  // does. The "junk" entry is passed over.
  EXPECT_EQ(res.GetManorID(11), 5);
  EXPECT_EQ(res.GetManorName(11), "North");
  EXPECT_EQ(res.GetManorID(10), -1);
  EXPECT_EQ(res.GetManorName(10), "");
  res.SetManors(Json::Value("not a list"));
  // A value that is no list still replaces the old one, so city 11 loses its manor.
  EXPECT_EQ(res.GetManorID(11), -1);
}

TEST(SysResManager, AtlasFrames) {
  ASSERT_TRUE(testsupport::StartEngineDevice());
  // Atlas 1 is sound. The others fail in one way each: 2 has a frame width of 0, 3 has frames of
  // 300 in a picture 256 wide, and 4 names a picture that does not exist.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/spriteatlas.ini",
                                     "[total]\ncount=4\n"
                                     "[00001]\nframewidth=64\nframeheight=32\nframecount=8\nsrcfile=data/t/a.png\n"
                                     "[00002]\nframewidth=0\nframeheight=32\nframecount=3\nsrcfile=data/t/a.png\n"
                                     "[00003]\nframewidth=300\nframeheight=32\nframecount=2\nsrcfile=data/t/a.png\n"
                                     "[00004]\nframewidth=8\nframeheight=8\nframecount=2\nsrcfile=data/t/none.png\n"));
  ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::DocDir() + "/data/t/a.png", 256, 64,
                                        testsupport::SolidRgba(256, 64, 0xFFFFFFFF)));
  ISysResManager res;
  IImageObj* image = nullptr;
  tagRECT rect{};
  EXPECT_EQ(res.getSpriteAtlasFrameCount(1), 8);
  ASSERT_TRUE(res.getSpriteAtlasFrame(1, 5, image, rect));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetWidth(), 256);
  // The picture is 256 wide with frames of 64, so four to a row. Frame 5 is column 5 % 4 = 1 and
  // row 5 / 4 = 1, which starts at 64, 32.
  EXPECT_EQ(rect.left, 64);
  EXPECT_EQ(rect.top, 32);
  EXPECT_EQ(rect.right, 128);
  EXPECT_EQ(rect.bottom, 64);
  // The grid holds 4 x 2 cells: a frame past it (a portrait number a reply
  // names, up to the type's limit) has no place in the picture.
  EXPECT_TRUE(res.getSpriteAtlasFrame(1, 7, image, rect));
  for (int past : {8, 1000, 2147483647}) EXPECT_FALSE(res.getSpriteAtlasFrame(1, past, image, rect)) << past;
  // A frame width of 0 or a picture narrower than one frame has no cells.
  EXPECT_FALSE(res.getSpriteAtlasFrame(2, 0, image, rect));
  // A refused frame also clears the image pointer, which still held atlas 1's picture from the
  // calls before.
  EXPECT_EQ(image, nullptr);
  EXPECT_FALSE(res.getSpriteAtlasFrame(3, 1, image, rect));
  // A picture that cannot be made reports no frames.
  EXPECT_EQ(res.getSpriteAtlasFrameCount(4), 0);
  EXPECT_FALSE(res.getSpriteAtlasFrame(4, 0, image, rect));
}

TEST(SysResManager, SpritesByKind) {
  ASSERT_TRUE(testsupport::StartEngineDevice());
  ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::DocDir() + "/data/t/s.png", 256, 128,
                                        testsupport::SolidRgba(256, 128, 0xFFFFFFFF)));
  const std::string section = "[walk]\nFrameAmount=1\nFrame0=data/t/s.png\n";
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ani/soldier/soldier.ani", section));
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ani/war.ani", section));
  GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  ISysResManager res;
  struct Case {
    int kind;
    const char* name;
    int width, height, frames;  // 0 width: no picture
  };
  // Both kinds cut the same 256 x 128 sheet: kind 1 into 32 x 32 cells, 8 x 4 = 32 frames, and
  // kind 2 into 128 x 128 cells, 2 frames. A missing section or an unknown kind still gives a
  // sprite, but one without a picture.
  for (const Case& c : {Case{1, "walk", 32, 32, 32}, Case{2, "walk", 128, 128, 2}, Case{1, "none", 0, 0, 0},
                        Case{3, "walk", 0, 0, 0}}) {
    // The caller owns the sprite it gets.
    std::unique_ptr<CMySprite> sprite(res.getSpr(c.kind, c.name));
    ASSERT_NE(sprite, nullptr) << c.kind;
    EXPECT_EQ(sprite->GetImageObj() != nullptr, c.width != 0) << c.kind << " " << c.name;
    if (c.width == 0) continue;
    EXPECT_EQ(sprite->GetSpriteWidth(), c.width) << c.kind;
    EXPECT_EQ(sprite->GetSpriteHeight(), c.height) << c.kind;
    EXPECT_EQ(sprite->GetFrames(), c.frames) << c.kind;
  }
}

TEST(SysResManagerFresh, BundleAtlasesLoad) {
  ASSERT_TRUE(testsupport::StartEngineDevice());
  ISysResManager res;
  IImageObj* image = nullptr;
  tagRECT rect{};
  EXPECT_EQ(res.getSpriteAtlasFrameCount(4), 8);  // the nation banners, one a flag index
  ASSERT_TRUE(res.getSpriteAtlasFrame(4, 3, image, rect));
  // Frame 3 starts at 3 x 64 = 192 in the first row.
  EXPECT_EQ(rect.left, 192);
  EXPECT_EQ(rect.bottom, 64);
  EXPECT_EQ(res.getSpriteAtlasFrameCount(7), 80);  // head pictures: the matching game deals 1-78
  ASSERT_TRUE(res.getSpriteAtlasFrame(7, 9, image, rect));  // 160 pixels square, eight a row
  // Frame 9 is column 9 % 8 = 1 and row 9 / 8 = 1, so it starts at 160, 160.
  EXPECT_EQ(rect.left, 160);
  EXPECT_EQ(rect.top, 160);
  EXPECT_EQ(rect.right, 320);
}

TEST(SysResManager, UnknownAtlas) {
  ISysResManager res;
  // A pointer that is not null and never followed, so that null afterwards proves the call cleared
  // it.
  IImageObj* image = reinterpret_cast<IImageObj*>(1);
  tagRECT rect{};
  EXPECT_EQ(res.getSpriteAtlasFrameCount(9999), 0);
  EXPECT_FALSE(res.getSpriteAtlasFrame(9999, 0, image, rect));
  EXPECT_EQ(image, nullptr);
}

}  // namespace sysresmanager_test
