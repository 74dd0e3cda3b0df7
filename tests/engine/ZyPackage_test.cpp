/*
 * Runs CZyPackage on real files: an index, game.zpi, and a data file, game.zpd, in one application
 * folder. Tests build a package, store its index, open it again and compare what Load and
 * ReadFileBlock give with the bytes that went in. Deletes leave holes in the data file, later adds
 * fill them, and Repack copies the remaining files into a new data file one call at a time. The
 * corruption table damages a fresh package byte by byte before Open. The last test covers the
 * record pool CMyBufferManage by itself.
 */
#include "engine/ZyPackage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>

#include "PackageFixtures.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/LeBytes.h"
#include "engine/ZyFileName.h"

namespace zypackage_test {

using pkgtest::kMiB2;
using pkgtest::LoadAll;
using pkgtest::Noise;

// Package names are resolved against the folder set with SetAppFolderPath, so "game" ends up at
// the paths Index() and Data() build. The fixture does not empty that folder: a test starts with
// Create or MakePackage.
class ZyPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testsupport::RootDir() + "/pk";
    mkdir(folder.c_str(), 0755);
    SetAppFolderPath(folder.c_str());
  }
  std::string Index() const { return folder + "/game.zpi"; }
  std::string Data() const { return folder + "/game.zpd"; }

  std::string folder;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class ZyPackageFreshTest : public ZyPackageTest {};

SHARES_A_PROCESS(ZyPackageTest);

// The sizes lie around the block limit: 2 MiB fills one block, one byte more needs a second, and
// an empty file has none. The count is the size divided by 2 MiB, rounded up.
TEST_F(ZyPackageTest, FilesOfEverySizeReadBackExactly) {
  struct Case {
    const char* name;
    size_t size;
    int blocks;
  };
  const Case cases[] = {
      {"empty.bin", 0, 0},           {"one.bin", 1, 1},          {"small.txt", 1000, 1},
      {"exact.bin", kMiB2, 1},       {"over.bin", kMiB2 + 1, 2}, {"big.bin", 2 * kMiB2 + 77, 3},
  };
  std::vector<std::pair<std::string, std::string>> files;
  uint32_t seed = 1;
  for (const Case& c : cases) files.emplace_back(c.name, Noise(c.size, seed++));
  ASSERT_TRUE(pkgtest::MakePackage("game", files));

  CZyPackage package;
  ASSERT_EQ(package.Open("game", ZY_OPEN_READ), ZY_OK);
  EXPECT_EQ(package.GetFileAmount(), 6);
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Starts at a size no case has, so the 0 expected for empty.bin must have been written by
    // CheckFile.
    uint32_t size = 12345;
    EXPECT_EQ(package.CheckFile(cases[i].name, &size), 1);
    EXPECT_EQ(size, cases[i].size);
    EXPECT_EQ(package.Files().at(cases[i].name)->blockCount, cases[i].blocks);
    EXPECT_EQ(LoadAll(package, cases[i].name), files[i].second);
  }
  // The second block of a file of 2 MiB + 1 byte holds that one byte.
  CUncompBlockInfo block;
  ASSERT_EQ(package.ReadFileBlock("over.bin", 1, block), ZY_OK);
  EXPECT_EQ(block.size, 1u);
  EXPECT_EQ(block.start, kMiB2);
  // files[4] is over.bin, in the order of cases; its last byte, at position 2 MiB, is the whole of
  // block 1.
  EXPECT_EQ(block.buffer[0], static_cast<uint8_t>(files[4].second.back()));
  EXPECT_EQ(package.ReadFileBlock("over.bin", 2, block), ZY_BLOCK_RANGE);
  EXPECT_EQ(package.ReadFileBlock("over.bin", -1, block), ZY_BLOCK_RANGE);
}

TEST_F(ZyPackageTest, NamesAreNormalisedAndBounded) {
  CZyPackage package;
  ASSERT_EQ(package.Create("game"), ZY_OK);
  // The source is opened as given (capitals and all); the name is stored
  // normalised.
  ASSERT_EQ(pkgtest::AddFiles(package, testsupport::RootDir() + "/src", {{"Data/UI/Main.ANI", "[ui]\n"}}), ZY_OK);
  EXPECT_EQ(package.Files().count("data/ui/main.ani"), 1u);
  EXPECT_EQ(LoadAll(package, "Data\\UI\\Main.ANI"), "[ui]\n");

  // 255 characters is the longest name accepted. The name of 256 is refused as bad, while the one
  // of 255 gets as far as the lookup and fails with ZY_NOT_FOUND.
  const std::string longName(256, 'a');
  const std::string maxName(255, 'a');
  uint32_t size = 0;
  char buffer[8];
  CUncompBlockInfo block;
  EXPECT_EQ(package.CheckFile(longName.c_str(), &size), 0);
  EXPECT_EQ(package.Load(longName.c_str(), buffer, size), ZY_BAD_NAME);
  EXPECT_EQ(package.ReadFileBlock(longName.c_str(), 0, block), ZY_BAD_NAME);
  EXPECT_EQ(package.GetBlockInfo(longName.c_str(), 0, block), ZY_BAD_NAME);
  EXPECT_EQ(package.DelFile(longName.c_str()), ZY_BAD_NAME);
  EXPECT_EQ(package.AddFile(longName.c_str()), ZY_BAD_NAME);
  // A refused name leaves the open package open: the Load below answers ZY_NOT_FOUND, where a
  // closed package answers ZY_NOT_OPEN.
  EXPECT_EQ(package.Open(longName.c_str(), ZY_OPEN_READ), ZY_BAD_NAME);
  EXPECT_EQ(package.Load(maxName.c_str(), buffer, size), ZY_NOT_FOUND);
  EXPECT_EQ(package.Load(nullptr, buffer, size), ZY_BAD_NAME);
  EXPECT_EQ(package.Open("game", 2), ZY_BAD_NAME);
  // A package name cannot leave the application folder.
  EXPECT_EQ(package.Open("../game", ZY_OPEN_READ), ZY_BAD_NAME);
}

TEST_F(ZyPackageTest, BlockLookupAndCapacity) {
  const std::string three = Noise(3 * 1024 * 1024, 7);
  ASSERT_TRUE(pkgtest::MakePackage("game", {{"three.bin", three}}));
  CZyPackage package;
  ASSERT_EQ(package.Open("game.zpd", ZY_OPEN_READ), ZY_OK);

  struct Case {
    uint32_t position;
    int result;
    int index;
    uint32_t start;
    uint32_t size;
  };
  // The 3 MiB file splits into 2 MiB and 1 MiB. A block answers for positions above its start up
  // to and including its end, and position 0 goes to the first block. So 3 MiB, the file's size,
  // is still found and one more is not.
  const Case cases[] = {
      {0, ZY_OK, 0, 0, kMiB2},
      {kMiB2, ZY_OK, 0, 0, kMiB2},  // a boundary answers the block that ends there
      {kMiB2 + 1, ZY_OK, 1, kMiB2, 1024 * 1024},
      {3 * 1024 * 1024, ZY_OK, 1, kMiB2, 1024 * 1024},
      {3 * 1024 * 1024 + 1, ZY_BEYOND, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    CUncompBlockInfo block;
    EXPECT_EQ(package.GetBlockInfo("three.bin", c.position, block), c.result);
    if (c.result != ZY_OK) continue;
    EXPECT_EQ(block.index, c.index);
    EXPECT_EQ(block.count, 2);
    EXPECT_EQ(block.start, c.start);
    EXPECT_EQ(block.size, c.size);
  }

  // One byte too small for the file. The fill of z shows that Load refuses before it writes part
  // of the file.
  std::string buffer(three.size() - 1, 'z');
  uint32_t size = static_cast<uint32_t>(buffer.size());
  EXPECT_EQ(package.Load("three.bin", buffer.data(), size), ZY_BEYOND);
  EXPECT_EQ(buffer, std::string(three.size() - 1, 'z'));

  CZyPackage closed;
  EXPECT_EQ(closed.Load("three.bin", buffer.data(), size), ZY_NOT_OPEN);
  EXPECT_EQ(closed.CheckFile("three.bin", nullptr), 0);
}

TEST_F(ZyPackageTest, DeleteLeavesHolesThatLaterAddsReuse) {
  CZyPackage package;
  ASSERT_EQ(package.Create("game"), ZY_OK);
  const std::string src = testsupport::RootDir() + "/src";
  ASSERT_EQ(pkgtest::AddFiles(package, src, {{"a.bin", Noise(5000, 1)}, {"b.bin", Noise(3000, 2)},
                                             {"c.bin", Noise(4000, 3)}}),
            ZY_OK);
  // Copies, not references: the entries are deleted below, and their old offsets are still needed
  // for comparison.
  const ZyBlockRecord a = package.Files().at("a.bin")->blocks[0];
  const ZyBlockRecord b = package.Files().at("b.bin")->blocks[0];
  EXPECT_EQ(package.DelFile("A.BIN"), ZY_OK);
  EXPECT_EQ(package.DelFile("b.bin"), ZY_OK);
  EXPECT_EQ(package.DelFile("b.bin"), ZY_NOT_FOUND);
  ASSERT_EQ(package.FreeBlocks().size(), 2u);

  // A 1000-byte file fits both holes: the smaller one (b's) is used from
  // its front and shrinks.
  ASSERT_EQ(pkgtest::AddFiles(package, src, {{"d.bin", Noise(1000, 4)}}), ZY_OK);
  const ZyBlockRecord d = package.Files().at("d.bin")->blocks[0];
  EXPECT_EQ(d.offset, b.offset);
  ASSERT_EQ(package.FreeBlocks().size(), 2u);
  EXPECT_EQ(package.FreeBlocks()[0].offset, a.offset);
  // For example, if b's hole began at 5100 with 3000 bytes and d took 1000, the rest would begin
  // at 6100 with 2000. The sizes are compressed ones.
  EXPECT_EQ(package.FreeBlocks()[1].offset, b.offset + d.compSize);
  EXPECT_EQ(package.FreeBlocks()[1].size, b.compSize - d.compSize);
  ASSERT_EQ(package.Close(), ZY_OK);

  // The stored index holds the hole list too, so the reopened package still knows both. Reading
  // c.bin shows that filling a hole overwrote nothing else.
  ASSERT_EQ(package.Open("game", ZY_OPEN_READ), ZY_OK);
  EXPECT_EQ(LoadAll(package, "c.bin"), Noise(4000, 3));
  EXPECT_EQ(LoadAll(package, "d.bin"), Noise(1000, 4));
  EXPECT_EQ(package.FreeBlocks().size(), 2u);
}

TEST_F(ZyPackageTest, FailedFolderAddKeepsWhatWasAddedAndTheOldEntry) {
  CZyPackage package;
  ASSERT_EQ(package.Create("game"), ZY_OK);
  const std::string src = testsupport::RootDir() + "/src";
  ASSERT_EQ(pkgtest::AddFiles(package, src, {{"dir/b.txt", "old b"}}), ZY_OK);
  ASSERT_EQ(package.UpdateIndex(), ZY_OK);
  // Folder walk in name order: a.txt and b.txt go in, then a name too long
  // to store ends the walk.
  testsupport::WriteFile(src + "/dir/a.txt", "a");
  testsupport::WriteFile(src + "/dir/b.txt", "new b");
  testsupport::WriteFile(src + "/dir/" + std::string(252, 'z'), "too long");
  // AddFile takes the path relative to the working directory and stores it as the name, so the
  // walk starts from src to give dir/a.txt and dir/b.txt. The long name comes to 4 + 252 = 256
  // characters, one over the limit.
  ASSERT_EQ(chdir(src.c_str()), 0);
  // Inside a folder walk the long name is reported as ZY_COMPRESS, not as the ZY_BAD_NAME that a
  // direct call gives.
  EXPECT_EQ(package.AddFile("dir"), ZY_COMPRESS);
  EXPECT_EQ(package.AddFile("missing"), ZY_CANNOT_OPEN);
  ASSERT_EQ(package.Close(), ZY_OK);  // modified: the index is written

  ASSERT_EQ(package.Open("game", ZY_OPEN_READ), ZY_OK);
  EXPECT_EQ(package.GetFileAmount(), 2);
  EXPECT_EQ(LoadAll(package, "dir/a.txt"), "a");
  EXPECT_EQ(LoadAll(package, "dir/b.txt"), "new b");
}

// Needs a folder without game.zpi, as the mkdir below fails on an existing one. Create and AddFile
// have not written the index by then; that is left to UpdateIndex and Close.
TEST_F(ZyPackageFreshTest, IndexIsReplacedWholeOrNotAtAll) {
  CZyPackage package;
  ASSERT_EQ(package.Create("game"), ZY_OK);
  ASSERT_EQ(pkgtest::AddFiles(package, testsupport::RootDir() + "/src", {{"a.txt", "a"}}), ZY_OK);
  // Nothing can be renamed over a folder: the write fails and says so.
  ASSERT_EQ(mkdir(Index().c_str(), 0755), 0);
  EXPECT_EQ(package.UpdateIndex(), ZY_CANNOT_WRITE);
  // The failed write leaves the package modified, so Close tries again and must report the failure
  // too.
  EXPECT_EQ(package.Close(), ZY_CANNOT_WRITE);
  struct stat st {};
  // The index is written as game.zpi.tmp and then renamed; a failed rename must not leave that
  // file behind.
  EXPECT_NE(stat((Index() + ".tmp").c_str(), &st), 0);
}

// Each Repack call that answers ZY_OK has copied one file. The call after the last copy switches
// to the new data file and answers ZY_REPACK_DONE, so five files take six calls.
TEST_F(ZyPackageTest, RepackCompactsAndReadsStayRightBetweenSteps) {
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < 6; ++i) files.emplace_back("f" + std::to_string(i), Noise(40000 + 1000 * i, i + 1));
  files.emplace_back("large", Noise(kMiB2 + 10, 99));
  ASSERT_TRUE(pkgtest::MakePackage("game", files));

  CZyPackage package;
  ASSERT_EQ(package.Open("game", ZY_OPEN_READWRITE), ZY_OK);
  ASSERT_EQ(package.DelFile("f1"), ZY_OK);
  ASSERT_EQ(package.DelFile("f3"), ZY_OK);
  ASSERT_EQ(package.UpdateIndex(), ZY_OK);
  // Summed before the repack, which empties the list; the data file must shrink by exactly this
  // much.
  uint64_t holes = 0;
  for (const CFreeBlockInfo& hole : package.FreeBlocks()) holes += hole.size;
  struct stat before {};
  ASSERT_EQ(stat(Data().c_str(), &before), 0);

  int progress = -1;
  std::string current;
  std::vector<std::string> copied;
  int rc;
  while ((rc = package.Repack(progress, &current)) == ZY_OK) {
    copied.push_back(current);
    // Every file still reads right from the old data file.
    for (const auto& [name, bytes] : files) {
      if (name == "f1" || name == "f3") continue;
      ASSERT_EQ(LoadAll(package, name), bytes) << name;
    }
  }
  ASSERT_EQ(rc, ZY_REPACK_DONE);
  EXPECT_EQ(progress, 100);
  EXPECT_EQ(copied, (std::vector<std::string>{"f0", "f2", "f4", "f5", "large"}));
  EXPECT_TRUE(package.FreeBlocks().empty());
  for (const auto& [name, bytes] : files) {
    if (name == "f1" || name == "f3") continue;
    EXPECT_EQ(LoadAll(package, name), bytes) << name;
  }
  ASSERT_EQ(package.Close(), ZY_OK);

  struct stat after {};
  ASSERT_EQ(stat(Data().c_str(), &after), 0);
  EXPECT_EQ(static_cast<uint64_t>(after.st_size), static_cast<uint64_t>(before.st_size) - holes);
  EXPECT_NE(stat((Data() + ".NEW").c_str(), &after), 0);
  CZyPackage reopened;
  ASSERT_EQ(reopened.Open("game", ZY_OPEN_READ), ZY_OK);
  EXPECT_EQ(LoadAll(reopened, "large"), files.back().second);
}

// Once a is deleted, the copying done so far no longer matches the package, so the next call
// begins again with the first file left, b.
TEST_F(ZyPackageTest, ChangeDuringRepackStartsItOver) {
  ASSERT_TRUE(pkgtest::MakePackage("game", {{"a", "aaaa"}, {"b", "bbbb"}, {"c", "cccc"}}));
  CZyPackage package;
  ASSERT_EQ(package.Open("game", ZY_OPEN_READWRITE), ZY_OK);
  int progress = 0;
  ASSERT_EQ(package.Repack(progress, nullptr), ZY_OK);
  ASSERT_EQ(package.DelFile("a"), ZY_OK);
  std::string current;
  ASSERT_EQ(package.Repack(progress, &current), ZY_OK);
  EXPECT_EQ(current, "b");
  while (package.Repack(progress, &current) == ZY_OK) {
  }
  EXPECT_EQ(LoadAll(package, "b"), "bbbb");
  EXPECT_EQ(LoadAll(package, "c"), "cccc");
  EXPECT_EQ(package.CheckFile("a", nullptr), 0);
}

TEST_F(ZyPackageTest, InterruptedRepackSwitchIsFinishedOnOpen) {
  ASSERT_TRUE(pkgtest::MakePackage("game", {{"a", Noise(3000, 1)}, {"b", Noise(3000, 2)}}));
  // Taken before the repack. Put back later beside the repacked index, it gives Open a pair of
  // files whose heads differ.
  const std::string oldData = testsupport::ReadFile(Data());
  {
    CZyPackage package;
    ASSERT_EQ(package.Open("game", ZY_OPEN_READWRITE), ZY_OK);
    ASSERT_EQ(package.DelFile("a"), ZY_OK);
    int progress = 0;
    while (package.Repack(progress, nullptr) == ZY_OK) {
    }
  }
  // As if the program stopped after the new index was in place but before
  // the new data file was moved over the old one.
  ASSERT_EQ(std::rename(Data().c_str(), (Data() + ".NEW").c_str()), 0);
  ASSERT_TRUE(testsupport::WriteFile(Data(), oldData));

  CZyPackage package;
  // Open finds the pending .NEW file, moves it into place and goes on; read mode is enough for
  // that.
  ASSERT_EQ(package.Open("game", ZY_OPEN_READ), ZY_OK);
  EXPECT_EQ(LoadAll(package, "b"), Noise(3000, 2));
  package.Close();

  // Without the pending file the mismatch is refused, never read.
  ASSERT_TRUE(testsupport::WriteFile(Data(), oldData));
  // The Open above used up the .NEW file, so nothing is left to finish the switch with.
  EXPECT_EQ(package.Open("game", ZY_OPEN_READ), ZY_HEAD_MISMATCH);
}

// Byte positions in the index of a package holding one file "a" of 100
// bytes: header (48), name length (1), "a" (1), block count (2), size (4),
// compressed total (4), then one block record (72 bytes in all).
constexpr size_t kCount = 36, kFreeCount = 44, kBlocks = 50, kSize = 52, kComp = 60, kUnc = 64, kOffset = 68;

// One kind of damage, done to the bytes in memory before they are written back. In rows whose open
// is not ZY_OK, load is a 0 that is not looked at.
struct Corruption {
  const char* what;
  std::function<void(std::string& index, std::string& data)> damage;
  int open;  // Open's answer
  int load;  // Load's answer when Open succeeded
};

void PrintTo(const Corruption& c, std::ostream* os) { *os << c.what; }

class ZyPackageCorruptTest : public ZyPackageTest, public ::testing::WithParamInterface<Corruption> {};

void Put32(std::string& s, size_t at, uint32_t v) { PutLe32(reinterpret_cast<uint8_t*>(&s[at]), v); }

// Open refuses what the index or the data head shows to be wrong; a block's compressed size,
// offset and contents are found out by Load. Some rows in numbers: 0x20000000 free records of 8
// bytes make 4 GiB, which wraps to 0 in 32 bits and would seem to fit; 0xFF above a count of 1
// gives 0xFF01, or -255 as a signed 16-bit value; a size of 2 MiB + 1 calls for two blocks where
// the record has one.
const Corruption kCorruptions[] = {
    {"good", [](std::string&, std::string&) {}, ZY_OK, ZY_OK},
    {"wrong magic", [](std::string& i, std::string&) { i[3] = 'X'; }, ZY_CANNOT_OPEN, 0},
    {"truncated header", [](std::string& i, std::string&) { i.resize(40); }, ZY_CANNOT_OPEN, 0},
    {"truncated record", [](std::string& i, std::string&) { i.resize(kOffset); }, ZY_CANNOT_OPEN, 0},
    {"more files than records", [](std::string& i, std::string&) { Put32(i, kCount, 2); }, ZY_CANNOT_OPEN, 0},
    {"free records past the end", [](std::string& i, std::string&) { Put32(i, kFreeCount, 0x20000000); },
     ZY_CANNOT_OPEN, 0},
    {"free record outside the data",
     [](std::string& i, std::string&) {
       Put32(i, kFreeCount, 1);
       // The free list follows the file records, so appended bytes become its first record once
       // the count is 1. The length 8 is needed because a C string would end at the first zero
       // byte.
       i += std::string("\x10\0\0\0\x00\x00\x10\x00", 8);
     },
     ZY_CANNOT_OPEN, 0},
    {"free record over the head",
     [](std::string& i, std::string&) {
       Put32(i, kFreeCount, 1);
       i += std::string("\x10\0\0\0\x04\0\0\0", 8);
     },
     ZY_CANNOT_OPEN, 0},
    {"block count over 1000",
     [](std::string& i, std::string&) {
       i[kBlocks] = static_cast<char>(0xE9);  // 1001
       i[kBlocks + 1] = 0x03;
     },
     ZY_CANNOT_OPEN, 0},
    {"negative block count", [](std::string& i, std::string&) { i[kBlocks + 1] = static_cast<char>(0xFF); },
     ZY_CANNOT_OPEN, 0},
    {"block count not the size's", [](std::string& i, std::string&) { Put32(i, kSize, kMiB2 + 1); }, ZY_CANNOT_OPEN,
     0},
    {"block size not the file's", [](std::string& i, std::string&) { Put32(i, kUnc, 99); }, ZY_CANNOT_OPEN, 0},
    {"empty name", [](std::string& i, std::string&) { i[48] = 0; }, ZY_CANNOT_OPEN, 0},
    {"data head differs", [](std::string&, std::string& d) { d[20] = 7; }, ZY_HEAD_MISMATCH, 0},
    {"data shorter than its head", [](std::string&, std::string& d) { d.resize(20); }, ZY_SHORT_READ, 0},
    {"block over the buffer", [](std::string& i, std::string&) { Put32(i, kComp, kZyCompBufferSize + 1); }, ZY_OK,
     ZY_COMPRESS},
    {"block offset past the data", [](std::string& i, std::string&) { Put32(i, kOffset, 1 << 20); }, ZY_OK,
     ZY_SHORT_READ},
    {"block offset into the head", [](std::string& i, std::string&) { Put32(i, kOffset, 0); }, ZY_OK, ZY_COMPRESS},
    {"garbled block", [](std::string&, std::string& d) { d[40] ^= 0x55; }, ZY_OK, ZY_COMPRESS},
};

SHARES_A_PROCESS(ZyPackageCorruptTest);

TEST_P(ZyPackageCorruptTest, RefusedWithItsCode) {
  ASSERT_TRUE(pkgtest::MakePackage("game", {{"a", Noise(100, 5)}}));
  std::string index = testsupport::ReadFile(Index());
  std::string data = testsupport::ReadFile(Data());
  // The offsets above hold for this layout alone: 48 + 1 + 1 + 2 + 4 + 4 + 12 = 72. A change of
  // format stops here instead of damaging the wrong bytes.
  ASSERT_EQ(index.size(), 72u);
  GetParam().damage(index, data);
  ASSERT_TRUE(testsupport::WriteFile(Index(), index));
  ASSERT_TRUE(testsupport::WriteFile(Data(), data));

  CZyPackage package;
  ASSERT_EQ(package.Open("game", ZY_OPEN_READ), GetParam().open);
  if (GetParam().open != ZY_OK) {
    EXPECT_EQ(package.CheckFile("a", nullptr), 0);  // a failed open leaves it closed
    return;
  }
  std::string buffer(100, '\0');
  uint32_t size = 100;
  EXPECT_EQ(package.Load("a", buffer.data(), size), GetParam().load);
  if (GetParam().load == ZY_OK) {
    EXPECT_EQ(buffer, Noise(100, 5));
  }
  CUncompBlockInfo block;
  EXPECT_EQ(package.ReadFileBlock("a", 0, block), GetParam().load);
  if (GetParam().load == ZY_COMPRESS) {
    // rfind from position 0 can match at the start alone, so this asks whether the message begins
    // with that text.
    EXPECT_EQ(package.LastError().rfind("uncompress file error, File=[a]", 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, ZyPackageCorruptTest, ::testing::ValuesIn(kCorruptions), pkgtest::WhatName<Corruption>);

SHARES_A_PROCESS(CMyBufferManageTest);

TEST(CMyBufferManageTest, HandsOutRunsFromChunks) {
  // Records of 12 bytes, 1000 to a chunk, with runs laid end to end: 10 records put the second run
  // 120 bytes on, and 989 is fewer than the 990 left, so it fits.
  CMyBufferManage pool(12, 1000);
  uint8_t* first = static_cast<uint8_t*>(pool.GetBuf(10));
  uint8_t* second = static_cast<uint8_t*>(pool.GetBuf(989));
  EXPECT_EQ(second, first + 120);
  // 1 record is left in the chunk: a run of 1 needs "fewer than left", so a
  // new chunk starts.
  uint8_t* third = static_cast<uint8_t*>(pool.GetBuf(1));
  EXPECT_NE(third, second + 989 * 12);
  // A run of 1000 fills a whole chunk and is granted; 1001 cannot lie in one chunk, so the answer
  // is null.
  EXPECT_NE(pool.GetBuf(1000), nullptr);
  EXPECT_EQ(pool.GetBuf(1001), nullptr);
}

}  // namespace zypackage_test
