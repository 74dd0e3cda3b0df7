/*
 * Builds table packs in memory, writes them to disk and reads them back through the one
 * CGameDBPack instance. Tables are found by a hash of their name, so two names that hash alike
 * cannot both be kept. Damaged packs are made by cutting or patching the bytes of a good one;
 * refusals show in the return value and, for many cases, in the log or OpenFault() as well. The
 * instance outlives a single test, so the fixture closes it after each one.
 */
#include "engine/GameDBPack.h"

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/BaseFunc.h"
#include "engine/GameDBPackWriter.h"
#include "engine/LeBytes.h"

namespace gamedbpack_test {

SHARES_A_PROCESS(GameDBCryptTest);

TEST(GameDBCryptTest, PublishedHashesAndRoundTrip) {
  // The published format's table keys hash their names with type 3 (index
  // offset 0x300): these check the crypt table and the hash together.
  EXPECT_EQ(DecryptName("(hash table)", 0x300), 0xC3AF3770u);
  EXPECT_EQ(DecryptName("(block table)", 0x300), 0xEC83B3A3u);
  // Letter case must not change the hash, or a table packed as 3DObj.dbc could not be asked for as
  // 3dobj.dbc.
  EXPECT_EQ(DecryptName("ini/3dobj.dbc", 0), DecryptName("INI/3DObj.DBC", 0));
  // Bytes above 0x7F index the table as unsigned values and are not case-folded.
  EXPECT_NE(DecryptName("\xC4\xE3", 0), DecryptName("\xE4\xE3", 0));

  uint32_t words[kGameDBEntryWords];
  for (uint32_t i = 0; i < kGameDBEntryWords; ++i) words[i] = i * 0x01010101u;
  EncryptData(words, kGameDBEntryWords, 0x1234ABCD);
  // Both calls work in place on one array, so without this check a pair of functions that did
  // nothing would pass the round trip.
  EXPECT_NE(words[3], 3 * 0x01010101u);
  DecryptData(words, kGameDBEntryWords, 0x1234ABCD);
  for (uint32_t i = 0; i < kGameDBEntryWords; ++i) EXPECT_EQ(words[i], i * 0x01010101u);
}

class GameDBPackTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLogFolderPath(testsupport::DocDir()); }
  void TearDown() override { CGameDBPack::Instance().Close(); }

  // Encrypts with GameDBPackKey(), the key the tests below also use to patch a directory entry by
  // hand.
  std::string Pack(const std::vector<std::pair<std::string, std::string>>& tables) {
    std::string pack;
    EXPECT_TRUE(GameDBPackBuild(tables, GameDBPackKey(), pack, nullptr));
    return pack;
  }
  // Replaces the pack on disk, then opens it by its folder; UpdateAndOpen finds ini/k5.wdb below
  // that folder itself.
  bool OpenWith(const std::string& pack) {
    EXPECT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/ini/k5.wdb", pack));
    return CGameDBPack::Instance().UpdateAndOpen(testsupport::DocDir().c_str());
  }
};

SHARES_A_PROCESS(GameDBPackTest);

TEST_F(GameDBPackTest, TablesReadBackByName) {
  ASSERT_TRUE(OpenWith(Pack({{"ini/3DObj.dbc", "mesh table"}, {"ini/sound.dbc", "sounds"}, {"ini/empty.dbc", ""}})));
  CGameDBPack& pack = CGameDBPack::Instance();
  // The empty table has an entry of its own and counts like the others.
  EXPECT_EQ(pack.EntryCount(), 3u);
  EXPECT_EQ(pack.GetDBFileLenth("ini/3dobj.dbc"), 10u);
  EXPECT_EQ(pack.GetDBFileLenth("INI/3DOBJ.DBC"), 10u);
  char buffer[16] = "untouched";
  // The size passed must match the table: 11 is refused for a table of 10 bytes although it is
  // larger, and the buffer is left as it was.
  EXPECT_FALSE(pack.LoadDBFile("ini/3dobj.dbc", buffer, 11));
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_NE(pkgtest::TodaysLog().find("Error! Need [10] bytes buffer to load ini/3dobj.dbc"), std::string::npos);
  ASSERT_TRUE(pack.LoadDBFile("ini/3dobj.dbc", buffer, 10));
  EXPECT_EQ(std::string(buffer, 10), "mesh table");
  ASSERT_TRUE(pack.LoadDBFile("ini/sound.dbc", buffer, 6));
  EXPECT_EQ(std::string(buffer, 6), "sounds");

  // Missing tables: only the ones the engine cannot do without are reported.
  EXPECT_EQ(pack.GetDBFileLenth("ini/3dscene.dbc"), 0u);
  // Both missing tables give length 0; only the log tells them apart.
  EXPECT_EQ(pack.GetDBFileLenth("ini/material.dbc"), 0u);
  const std::string log = pkgtest::TodaysLog();
  EXPECT_EQ(log.find("3dscene"), std::string::npos);
  EXPECT_NE(log.find("Error! Can not find ini/material.dbc in k5.wdb"), std::string::npos);

  pack.Close();
  EXPECT_EQ(pack.GetDBFileLenth("ini/3dobj.dbc"), 0u);
  EXPECT_FALSE(pack.LoadDBFile("ini/3dobj.dbc", buffer, 10));
  EXPECT_NE(pkgtest::TodaysLog().find("IF_NOT(m_pK5WDBFile)"), std::string::npos);
}

TEST_F(GameDBPackTest, BadPacksAreRefused) {
  CGameDBPack& pack = CGameDBPack::Instance();
  EXPECT_FALSE(pack.UpdateAndOpen((testsupport::DocDir() + "/none").c_str()));
  EXPECT_NE(pkgtest::TodaysLog().find("Fail to open ini/k5.wdb!"), std::string::npos);
  EXPECT_EQ(pack.OpenFault(), "missing or unreadable");

  std::string good = Pack({{"ini/a.dbc", "aaaa"}, {"ini/b.dbc", "bbbb"}});
  std::string wrongId = good;
  // The pack begins with its file ID, so changing byte 0 is enough to spoil it.
  wrongId[0] = 'X';
  EXPECT_FALSE(OpenWith(wrongId));
  EXPECT_NE(pkgtest::TodaysLog().find("Invalid k5.wdb FileID!"), std::string::npos);
  EXPECT_EQ(pack.GetDBFileLenth("ini/a.dbc"), 0u);  // closed
  // What is wrong is said, for the line that names the pack.
  EXPECT_EQ(pack.OpenFault(), "damaged (its head is no table pack's)");
  EXPECT_FALSE(OpenWith(""));
  EXPECT_EQ(pack.OpenFault(), "empty");
  EXPECT_FALSE(OpenWith(good.substr(0, 3)));
  EXPECT_EQ(pack.OpenFault(), "cut short (no whole head)");

  // A cut-short head is logged and read as far as it goes: here no entries.
  EXPECT_TRUE(OpenWith(good.substr(0, 10)));
  // Ten bytes hold the ID but end inside the directory offset at byte 8, before the entry count at
  // byte 12.
  EXPECT_NE(pkgtest::TodaysLog().find("IF_NOT(std::fread(head, 1, sizeof head, m_pK5WDBFile) == sizeof head)"),
            std::string::npos);
  EXPECT_EQ(pack.EntryCount(), 0u);

  EXPECT_FALSE(OpenWith(good.substr(0, good.size() - 1)));
  // Entries are numbered from 0: the missing last byte belongs to the second of two, so entry 1 is
  // the one reported.
  EXPECT_NE(pkgtest::TodaysLog().find("Fail to read 1 FileEntry, total 2 in k5.wdb!"), std::string::npos);
  EXPECT_EQ(pack.OpenFault(), "cut short or damaged (its table directory runs past its end)");

  std::string hugeCount = good;
  // Byte 12 holds the entry count; a count far beyond what the file can hold must make the open
  // fail.
  PutLe32(reinterpret_cast<uint8_t*>(&hugeCount[12]), 0xFFFFFFFF);
  EXPECT_FALSE(OpenWith(hugeCount));

  std::string offsetPastEnd = good;
  // Byte 8 holds the offset of the directory, here moved far past the end of the file.
  PutLe32(reinterpret_cast<uint8_t*>(&offsetPastEnd[8]), 0x7FFFFFF0);
  EXPECT_FALSE(OpenWith(offsetPastEnd));

  // A table whose entry points past the end fails to load, with its log line.
  std::string tablePastEnd = Pack({{"ini/a.dbc", "aaaa"}});
  uint32_t words[kGameDBEntryWords];
  // The directory is the last thing in the pack, so with one table its entry is the final
  // kGameDBEntryWords words.
  uint8_t* entry = reinterpret_cast<uint8_t*>(&tablePastEnd[tablePastEnd.size() - sizeof words]);
  for (size_t w = 0; w < kGameDBEntryWords; ++w) words[w] = GetLe32(entry + 4 * w);
  // The entry is stored encrypted, so it has to be decrypted, changed and encrypted again with the
  // same key; a direct patch would garble it.
  DecryptData(words, kGameDBEntryWords, GameDBPackKey());
  words[1] = 5000;
  EncryptData(words, kGameDBEntryWords, GameDBPackKey());
  for (size_t w = 0; w < kGameDBEntryWords; ++w) PutLe32(entry + 4 * w, words[w]);
  // Opening reads only the directory and still succeeds; the bad position shows when the table
  // itself is loaded.
  ASSERT_TRUE(OpenWith(tablePastEnd));
  char buffer[4];
  EXPECT_FALSE(pack.LoadDBFile("ini/a.dbc", buffer, 4));
  EXPECT_NE(pkgtest::TodaysLog().find("Fail to read [4] length with [ini/a.dbc]"), std::string::npos);
}

TEST_F(GameDBPackTest, SameHashTwiceKeepsOneEntryAndSaysSo) {
  std::string pack = Pack({{"ini/a.dbc", "first"}});
  // The directory's one entry, given twice.
  pack += pack.substr(pack.size() - kGameDBEntryWords * 4);
  // The count must grow with the directory, or the copy would not be read. The copied bytes
  // decrypt to the same hash because each entry is decrypted from the same key, whatever its
  // place.
  PutLe32(reinterpret_cast<uint8_t*>(&pack[12]), 2);
  ASSERT_TRUE(OpenWith(pack));
  EXPECT_EQ(CGameDBPack::Instance().EntryCount(), 1u);
  EXPECT_NE(pkgtest::TodaysLog().find("IF_NOT(m_mapPackFileEntries.size() == dwFileEntryCount)"), std::string::npos);
}

SHARES_A_PROCESS(GameDBPackWriterTest);

TEST(GameDBPackWriterTest, RefusesNamesThatHashAlike) {
  std::string pack;
  std::string error;
  // The names differ only in case, so they share a hash and a reader could keep just one of them;
  // the writer refuses the pair.
  EXPECT_FALSE(GameDBPackBuild({{"ini/a.dbc", "1"}, {"INI/A.DBC", "2"}}, 1, pack, &error));
  EXPECT_NE(error.find("hash alike"), std::string::npos);
}

}  // namespace gamedbpack_test
