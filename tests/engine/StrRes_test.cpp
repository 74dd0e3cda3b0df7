/*
 * Checks the string table CStrRes, which answers an id from three sources: a packed binary table,
 * a text ini file and texts set at run time. Tables are built in memory, written under the
 * documents folder and loaded by InitBinDB through a path relative to the working folder, so SetUp
 * has to change directory first. The packed bytes are stored rotated, and reader and writer must
 * agree on the amount, which comes from the client settings. Refusals are checked by the return
 * value and, where one is expected, the log line.
 */
#include "engine/StrRes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "PackageFixtures.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/BaseFunc.h"
#include "engine/LeBytes.h"
#include "engine/StrResWriter.h"
#include "engine/ZyFileSystem.h"
#include "platform/ClientSettings.h"

namespace strres_test {

class StrResTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogFolderPath(testsupport::DocDir());
    // The packed table is read from the working folder.
    ASSERT_EQ(chdir(testsupport::DocDir().c_str()), 0);
  }
  // A failed ASSERT here returns from this helper only; the calling test carries on.
  void WriteTable(const std::string& bytes) {
    ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/ini/strres.dat", bytes));
  }

  CStrRes strings;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class StrResFreshTest : public StrResTest {};

SHARES_A_PROCESS(StrResTest);

// An unknown id yields "SE:" and the id as an unsigned decimal, up to 4294967295. Setting a null
// text leaves the earlier one in place.
TEST_F(StrResFreshTest, MissingIdsAndRunTimeTexts) {
  EXPECT_STREQ(strings.GetStr(10426), "SE:10426");
  EXPECT_STREQ(strings.GetStr(4294967295u), "SE:4294967295");
  strings.SetStr(5, "x");
  strings.SetStr(5, nullptr);
  EXPECT_STREQ(strings.GetStr(5), "x");
  EXPECT_FALSE(strings.InitBinDB());  // no file
  strings.Destroy();
  EXPECT_STREQ(strings.GetStr(5), "SE:5");
}

// Id 1 has both texts, and the packed one wins though the other was set first. Id 2 shows that an
// empty text counts as found and does not become "SE:2".
TEST_F(StrResTest, PackedTableAnswersFirst) {
  WriteTable(StrResBuild({{1, "one"}, {2, ""}, {70000, "\xC4\xE3\xBA\xC3"}}, StrResRotation()));
  strings.SetStr(1, "from text");
  strings.SetStr(3, "three");
  ASSERT_TRUE(strings.InitBinDB());
  EXPECT_STREQ(strings.GetStr(1), "one");
  EXPECT_STREQ(strings.GetStr(2), "");
  EXPECT_STREQ(strings.GetStr(70000), "\xC4\xE3\xBA\xC3");
  EXPECT_STREQ(strings.GetStr(3), "three");
  EXPECT_STREQ(strings.GetStr(4), "SE:4");
}

// The table built with 3 is refused once the settings say 5, because its identifier no longer
// reads correctly after the wrong rotation is undone.
TEST_F(StrResTest, RotationComesFromTheSettings) {
  const std::string table = StrResBuild({{1, "one"}}, 3);
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/client.ini", "[engine]\nStrResRotation=5\n"));
  GetClientSettings().Reload();
  WriteTable(table);
  EXPECT_FALSE(strings.InitBinDB());
  EXPECT_NE(pkgtest::TodaysLog().find("Invalid Ident: ini/strres.dat"), std::string::npos);
  WriteTable(StrResBuild({{1, "one"}}, 5));
  EXPECT_TRUE(strings.InitBinDB());
  EXPECT_STREQ(strings.GetStr(1), "one");
}

// Tables damaged after the rotation is undone, then stored rotated again.
struct BadTable {
  const char* what;
  void (*damage)(std::string& plain);
  // Expected result of InitBinDB. True together with a log line means that one item was rejected
  // and the rest of the table still loaded.
  bool loads;
  const char* logLine;  // null: nothing logged
};

// The edits rely on the plain layout: identifier at byte 0, item count at 4, first item's id at 8
// and its text offset at 12. The zero-item case passes the length 8 explicitly, since the literal
// would otherwise end at its first NUL.
const BadTable kBadTables[] = {
    {"zero items", [](std::string& t) { t = std::string("BDSR\0\0\0\0", 8); }, false, nullptr},
    {"no count", [](std::string& t) { t = "BDSR"; }, false, "Invalid Item Count: ini/strres.dat"},
    {"items past the end", [](std::string& t) { PutLe32(reinterpret_cast<uint8_t*>(&t[4]), 4); }, false,
     "Invalid Item Count: ini/strres.dat"},
    {"item count overflowing", [](std::string& t) { PutLe32(reinterpret_cast<uint8_t*>(&t[4]), 0xFFFFFFFF); }, false,
     "Invalid Item Count: ini/strres.dat"},
    {"text offset outside", [](std::string& t) { PutLe32(reinterpret_cast<uint8_t*>(&t[12]), 1 << 30); }, true,
     "Invalid Item Offset: 1 in ini/strres.dat"},
    {"text offset inside the items", [](std::string& t) { PutLe32(reinterpret_cast<uint8_t*>(&t[12]), 4); }, true,
     "Invalid Item Offset: 1 in ini/strres.dat"},
    {"last text unterminated", [](std::string& t) { t.pop_back(); }, true, nullptr},
};

void PrintTo(const BadTable& t, std::ostream* os) { *os << t.what; }

class StrResBadTableTest : public StrResTest, public ::testing::WithParamInterface<BadTable> {};

SHARES_A_PROCESS(StrResBadTableTest);

TEST_P(StrResBadTableTest, RefusedOrReadSafely) {
  std::string plain = StrResBuild({{1, "one"}, {2, "two"}}, 0);
  GetParam().damage(plain);
  std::string stored = plain;
  // Rotating left by 8 - r and then by r makes a full turn of 8 bits, so the reader gets the
  // damaged bytes back exactly.
  for (char& c : stored) c = static_cast<char>(RotateByteLeft(static_cast<uint8_t>(c), 8 - StrResRotation()));
  WriteTable(stored);
  EXPECT_EQ(strings.InitBinDB(), GetParam().loads);
  if (GetParam().loads) {
    // Item 2 must survive damage to item 1's offset, and also the loss of its own closing NUL.
    EXPECT_STREQ(strings.GetStr(2), "two");
  }
  if (GetParam().logLine) {
    EXPECT_NE(pkgtest::TodaysLog().find(GetParam().logLine), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, StrResBadTableTest, ::testing::ValuesIn(kBadTables), pkgtest::WhatName<BadTable>);

TEST_F(StrResTest, TextFileFromDocumentsThenBundle) {
  ZyPackagesOpenList(testsupport::AppDir().c_str());
  EXPECT_FALSE(strings.InitTextIni());
  EXPECT_NE(pkgtest::TodaysLog().find("Error! Can't open file:" + testsupport::AppDir() + "/ini/StrRes.ini!"),
            std::string::npos);

  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/StrRes.ini", "7=bundle\n"));
  ASSERT_TRUE(strings.InitTextIni());
  EXPECT_STREQ(strings.GetStr(7), "bundle");

  const std::string longText(3000, 'l');
  // The first equals sign splits a line, so 5 gets "a=b". Lines without one are passed over, a
  // carriage return stays in the text, and the last line needs no newline.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/ini/StrRes.ini",
                                     ";5=x\n5=a=b\n\nno equals\n6=crlf\r\n8=" + longText + "\n9=last"));
  ASSERT_TRUE(strings.InitTextIni());
  EXPECT_STREQ(strings.GetStr(5), "a=b");
  EXPECT_STREQ(strings.GetStr(6), "crlf\r");
  EXPECT_EQ(strings.GetStr(8), longText);
  EXPECT_STREQ(strings.GetStr(9), "last");
  EXPECT_STREQ(strings.GetStr(7), "bundle");  // from the earlier read
}

}  // namespace strres_test
