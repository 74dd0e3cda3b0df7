/*
 * Builds small packages with WdfBuild, writes them to the application folder and reads them back
 * through the wdf functions. The checks cover name hashing, the choice of package by a file's
 * first folder, positioned reads, and refusal of damaged packages. The fixture sets the
 * application folder before each of its tests, since packages are opened by names relative to it.
 * Tests of damage alter the bytes that Write returned and store them under the same name before
 * opening.
 */
#include "engine/WdfPackage.h"

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/LeBytes.h"
#include "engine/WdfFile.h"
#include "engine/WdfWriter.h"
#include "engine/ZyFileName.h"

namespace wdfpackage_test {

class WdfTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAppFolderPath(testsupport::AppDir().c_str()); }

  // Returns the stored bytes so that a test can patch them and write the file again. The checks
  // are EXPECT because gtest's ASSERT macros need a function returning void.
  std::string Write(const std::string& file, const std::vector<std::pair<std::string, std::string>>& files) {
    std::string package;
    EXPECT_TRUE(WdfBuild(files, package, nullptr));
    EXPECT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/" + file, package));
    return package;
  }
};

SHARES_A_PROCESS(WdfHashTest);

TEST(WdfHashTest, KnownValuesAndNormalisation) {
  // Fixed values pin the hash itself; the comparisons below would also pass with a different
  // algorithm.
  EXPECT_EQ(wdf::My_String2Id("abc"), 0x10E668B5u);
  EXPECT_EQ(wdf::My_String2Id(""), 0x514FF88Fu);
  EXPECT_EQ(wdf::My_FileName2Id("UI\\Main.png"), wdf::My_FileName2Id("ui/main.png"));
  // Case and separators are folded, but a trailing space is kept and changes the id.
  EXPECT_NE(wdf::My_FileName2Id("ui/main.png"), wdf::My_FileName2Id("ui/main.pnG "));
  EXPECT_EQ(wdf::GetPackName("UI/Main.png"), "ui");
  // Without a folder the whole name takes the place of the package name.
  EXPECT_EQ(wdf::GetPackNameId("main.png"), wdf::My_String2Id("main.png"));
  EXPECT_EQ(wdf::GetPackNameId("/x"), 0u);

  // Names filling the whole hash area stay inside it and still differ.
  for (size_t length : {251, 252, 253, 254, 255}) {
    // The two names differ in their last byte alone, so equal ids would mean that this byte was
    // not hashed.
    const std::string a(length, 'a');
    std::string b = a;
    b[length - 1] = 'b';
    EXPECT_NE(wdf::My_String2Id(a.c_str()), wdf::My_String2Id(b.c_str())) << length;
  }
  // Only the first 255 bytes count.
  EXPECT_EQ(wdf::My_String2Id(std::string(300, 'a').c_str()), wdf::My_String2Id(std::string(255, 'a').c_str()));
}

TEST_F(WdfTest, FilesAreFoundThroughTheirFirstFolder) {
  Write("ui.wdf", {{"ui/main.png", "main picture"}, {"UI\\Sub\\Deep.TXT", "deep"}});
  Write("main.png.wdf", {{"main.png", "no folder"}});
  ASSERT_EQ(wdf::ZyPackagesOpen("UI.WDF"), 0);
  ASSERT_EQ(wdf::ZyPackagesOpen("ui.wdf"), 0);  // already listed
  ASSERT_EQ(wdf::ZyPackagesOpen("main.png.wdf"), 0);
  ASSERT_NE(wdf::GetZyPackage("ui"), nullptr);

  unsigned char* data = nullptr;
  uint32_t size = 0;
  // Each successful dump hands over a buffer that goes back through ZyFUndump before the pointer
  // is used again.
  ASSERT_EQ(wdf::ZyFDump("Ui\\Main.png", data, size), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "main picture");
  wdf::ZyFUndump(data);
  ASSERT_EQ(wdf::ZyFDump("ui/sub/deep.txt", data, size), 0);
  wdf::ZyFUndump(data);
  // "main.png" has no folder: only a package named "main.png" serves it.
  ASSERT_EQ(wdf::ZyFDump("main.png", data, size), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "no folder");
  wdf::ZyFUndump(data);
  // No open package is called "other", while "ui" is open but lacks none.png; both cases give 3.
  EXPECT_EQ(wdf::ZyFDump("other/main.png", data, size), 3);
  EXPECT_EQ(wdf::ZyFDump("ui/none.png", data, size), 3);
  // At 256 bytes the name is one over the limit, which gives 1 and not the 3 of a missing file.
  EXPECT_EQ(wdf::ZyFDump(std::string(256, 'u').c_str(), data, size), 1);
  // The second argument selects the place searched: 2 finds the packaged file, 1 finds nothing
  // until the loose copy is written below.
  EXPECT_EQ(wdf::ZyFCheck("ui/main.png", 2), 1);
  EXPECT_EQ(wdf::ZyFCheck("ui/main.png", 1), 0);

  // A loose copy in the application folder comes first.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ui/main.png", "loose"));
  EXPECT_EQ(wdf::ZyFCheck("UI/Main.png", 1), 1);
  ASSERT_EQ(wdf::ZyFDump("ui/main.png", data, size), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "loose");
  wdf::ZyFUndump(data);

  EXPECT_EQ(wdf::ZyPackagesClose("ui.wdf"), 0);
  EXPECT_EQ(wdf::GetZyPackage("ui"), nullptr);
  EXPECT_NE(wdf::GetZyPackage("main.png"), nullptr);
}

TEST_F(WdfTest, ReadsStayInsideTheFile) {
  Write("ui.wdf", {{"ui/a.bin", "0123456789abcdef"}, {"ui/b.bin", "next"}});
  ASSERT_EQ(wdf::ZyPackagesOpen("ui.wdf"), 0);
  void* handle = nullptr;
  ASSERT_EQ(wdf::ZyFOpen("ui/a.bin", handle), 0);
  EXPECT_EQ(wdf::ZyFGetLen(handle), 16);
  char buffer[16] = {};
  ASSERT_EQ(wdf::ZyFSeek(handle, -5, SEEK_END), 1);
  // The position is 16 - 5 = 11, so 10 bytes would run to 21. The read is refused whole and the
  // position stays at 11, which lets the next read of 5 end exactly at 16.
  EXPECT_EQ(wdf::ZYFRead(buffer, 1, 10, handle), -1);
  EXPECT_EQ(wdf::ZyFTell(handle), 11);
  EXPECT_EQ(wdf::ZYFRead(buffer, 1, 5, handle), 5);
  EXPECT_EQ(std::string(buffer, 5), "bcdef");
  ASSERT_EQ(wdf::ZyFSeek(handle, 2, SEEK_SET), 1);
  // The result counts items, not bytes: 3 items of 2 bytes are the 6 characters from position 2.
  EXPECT_EQ(wdf::ZYFRead(buffer, 2, 3, handle), 3);
  EXPECT_EQ(std::string(buffer, 6), "234567");
  EXPECT_EQ(wdf::ZyFClose(handle), 0);
  EXPECT_EQ(wdf::ZyFClose(handle), 1);
  EXPECT_EQ(wdf::ZyFTell(handle), -1);
}

struct BadWdf {
  const char* what;
  void (*damage)(std::string&);
};

void PrintTo(const BadWdf& b, std::ostream* os) { *os << b.what; }

class WdfBadPackageTest : public WdfTest, public ::testing::WithParamInterface<BadWdf> {};

// The count sits at byte 4 and the table offset at byte 8, so cutting the package to 8 bytes
// removes the offset.
const BadWdf kBadPackages[] = {
    {"short head", [](std::string& p) { p.resize(8); }},
    {"table offset past the end", [](std::string& p) { PutLe32(reinterpret_cast<uint8_t*>(&p[8]), 1000); }},
    {"count larger than the file holds",
     [](std::string& p) { PutLe32(reinterpret_cast<uint8_t*>(&p[4]), 0x10000000); }},
    {"count overflowing 32 bits", [](std::string& p) { PutLe32(reinterpret_cast<uint8_t*>(&p[4]), 0xFFFFFFFF); }},
};

SHARES_A_PROCESS(WdfBadPackageTest);

TEST_P(WdfBadPackageTest, RefusedWithShortRead) {
  std::string package = Write("ui.wdf", {{"ui/a.bin", "abc"}});
  GetParam().damage(package);
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ui.wdf", package));
  wdf::CZyPackage reader;
  EXPECT_EQ(reader.Open("ui.wdf", 0), 5);
  // After a failed open the reader must behave as empty and not search a half-read table.
  EXPECT_EQ(reader.CheckFile("ui/a.bin", nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, WdfBadPackageTest, ::testing::ValuesIn(kBadPackages), pkgtest::WhatName<BadWdf>);

TEST_F(WdfTest, EntryPointingPastTheEndIsAShortRead) {
  std::string package = Write("ui.wdf", {{"ui/a.bin", "abc"}});
  // With a single file the table's only entry ends the package, which puts its offset word 12
  // bytes before the end.
  PutLe32(reinterpret_cast<uint8_t*>(&package[package.size() - 12]), 5000);  // the entry's offset
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ui.wdf", package));
  wdf::CZyPackage reader;
  // Opening does not check where entries point, so the bad offset shows up only in Load.
  ASSERT_EQ(reader.Open("ui.wdf", 0), 0);
  char buffer[3];
  uint32_t length = 3;
  EXPECT_EQ(reader.Load("ui/a.bin", buffer, length), 5);
  // The stored length is 3. Asking for 4 gives 2 instead of 5, so the length is compared before
  // the data is read.
  length = 4;
  EXPECT_EQ(reader.Load("ui/a.bin", buffer, length), 2);
  EXPECT_EQ(reader.Open("missing.wdf", 0), 4);
  EXPECT_EQ(reader.Open("../ui.wdf", 0), 1);
}

SHARES_A_PROCESS(WdfWriterTest);

TEST(WdfWriterTest, RefusesNamesThatCannotBeStored) {
  std::string package;
  std::string error;
  // Both names fold to the same text and so to one id, under which a lookup could not tell them
  // apart.
  EXPECT_FALSE(WdfBuild({{"a", "1"}, {"A", "2"}}, package, &error));
  EXPECT_NE(error.find("hash alike"), std::string::npos);
  EXPECT_FALSE(WdfBuild({{std::string(256, 'n'), "1"}}, package, &error));
}

}  // namespace wdfpackage_test
