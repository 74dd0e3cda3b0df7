/*
 * Sets up loose files, zpd packages and WDF packages, then reads them through the one Zy file
 * interface that hides which of them serves a name. ZyPackagesInit must come first, then the list
 * in ini/package.ini is opened, and only then are names looked up. The tests check the order of
 * search, reads at block boundaries, handles that outlive their package, and names that try to
 * leave the data folders. The last tests go through the Common and DataFile functions and through
 * a damaged package.
 */
#include "engine/ZyFileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "PackageFixtures.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/BaseFunc.h"
#include "engine/DataFile.h"
#include "engine/WdfWriter.h"

namespace zyfilesystem_test {

using pkgtest::kMiB2;
using pkgtest::Noise;

class ZyFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = testsupport::AppDir();
    docs = testsupport::DocDir();
    SetLogFolderPath(docs);
    ZyPackagesInit(app.c_str());
  }

  // Writes "ini/package.ini" and opens its packages as the game does.
  void OpenList(const std::string& list) {
    // A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(testsupport::WriteFile(app + "/ini/package.ini", list));
    ZyPackagesOpenList(app.c_str());
  }

  void MakeWdf(const std::string& file, const std::vector<std::pair<std::string, std::string>>& files) {
    std::string package;
    ASSERT_TRUE(WdfBuild(files, package, nullptr));
    ASSERT_TRUE(testsupport::WriteFile(app + "/" + file, package));
  }

  // Returns the content, or the error code in angle brackets such as "<3>" for a missing file, so
  // one string comparison covers both outcomes.
  std::string Dump(const char* name, int* code = nullptr) {
    unsigned char* data = nullptr;
    uint32_t size = 0;
    const int rc = ZyFDump(name, data, size);
    if (code) *code = rc;
    if (rc != 0) return "<" + std::to_string(rc) + ">";
    // The bytes are copied before ZyFUndump gives the buffer back.
    std::string out(reinterpret_cast<char*>(data), size);
    ZyFUndump(data);
    return out;
  }

  // Opens, reads n bytes and closes; after the close the handle is gone.
  std::string ReadThrough(const char* name, size_t n) {
    ZyHandle handle = nullptr;
    if (ZyFOpen(name, handle) != 0) return "<open failed>";
    std::string out(n, '\0');
    const int got = ZYFRead(out.data(), 1, n, handle);
    EXPECT_EQ(ZyFClose(handle), 0);
    // A second close is recognised and answered with 11, for loose and packaged files alike.
    EXPECT_EQ(ZyFClose(handle), 11);
    return got == static_cast<int>(n) ? out : "<read failed>";
  }

  std::string app;
  std::string docs;
};

TEST_F(ZyFileSystemTest, DocumentsCopyComesBeforeThePackage) {
  ASSERT_TRUE(pkgtest::MakePackage("game", {{"data/ani/ui.ani", "packaged"}}));
  OpenList("game.zpd\n");
  ASSERT_TRUE(testsupport::WriteFile(docs + "/data/ani/ui.ani", "loose"));

  EXPECT_EQ(ReadThrough("Data\\Ani\\UI.ani", 5), "loose");
  EXPECT_EQ(Dump("DATA/ANI/UI.ANI"), "loose");
  EXPECT_TRUE(DataFile_UnpackSearch("data/ani/ui.ani"));
  // The loose copy wins when reading, yet a check limited to packages still sees the one it hides.
  EXPECT_EQ(ZyFCheck("data/ani/ui.ani", FILETYPE_PACKAGE), 1);

  // Deleting the loose copy is enough to bring the packaged one back; nothing has to be reopened,
  // so the search must look at the disk again.
  ASSERT_EQ(std::remove((docs + "/data/ani/ui.ani").c_str()), 0);
  EXPECT_EQ(Dump("data/ani/ui.ani"), "packaged");
  EXPECT_FALSE(DataFile_UnpackSearch("data/ani/ui.ani"));
  EXPECT_EQ(ZyFCheck("data/ani/ui.ani", FILETYPE_ANY), 1);
  EXPECT_EQ(ZyFCheck("data/ani/ui.ani", FILETYPE_LOOSE), 0);
  EXPECT_EQ(ZyFCheck("data/ani/none.ani", FILETYPE_ANY), 0);
  // A file type that is none of the known ones finds nothing, even for a name that exists.
  EXPECT_EQ(ZyFCheck("data/ani/ui.ani", 7), 0);
  EXPECT_EQ(Dump("data/ani/none.ani"), "<3>");
  EXPECT_EQ(Dump(""), "<1>");
  ZyHandle handle = nullptr;
  EXPECT_EQ(ZyFOpen(nullptr, handle), 1);
}

// The same reads through a packaged file and a loose one.
class ZyFileReadTest : public ZyFileSystemTest, public ::testing::WithParamInterface<bool> {};

SHARES_A_PROCESS(ZyFileReadTest);

TEST_P(ZyFileReadTest, PositionedReads) {
  // Three MiB fill one block of 2 MiB and a second of 1 MiB, so the packaged variant has a
  // boundary to cross and blocks of unequal size.
  const std::string bytes = Noise(3 * 1024 * 1024, 3);
  if (GetParam()) {
    ASSERT_TRUE(testsupport::WriteFile(docs + "/big.bin", bytes));
    OpenList("");
  } else {
    ASSERT_TRUE(pkgtest::MakePackage("game", {{"big.bin", bytes}}));
    OpenList("game\n");
  }
  ZyHandle handle = nullptr;
  ASSERT_EQ(ZyFOpen("big.bin", handle), 0);
  const long length = static_cast<long>(bytes.size());
  EXPECT_EQ(ZyFGetLen(handle), length);

  // The last, smaller block first, then the first two: the block a
  // packaged handle keeps grows to hold the larger one.
  std::string buffer(16, '\0');
  ASSERT_EQ(ZyFSeek(handle, -4, ZYSEEK_END), 1);
  EXPECT_EQ(ZYFRead(buffer.data(), 1, 4, handle), 4);
  EXPECT_EQ(buffer.substr(0, 4), bytes.substr(bytes.size() - 4));
  // Across the boundary of the first two blocks.
  ASSERT_EQ(ZyFSeek(handle, 2097150, ZYSEEK_SET), 1);
  // The first block ends at 2097152, so 2 bytes come from it and 8 from the second, leaving the
  // position at 2097160.
  EXPECT_EQ(ZYFRead(buffer.data(), 1, 10, handle), 10);
  EXPECT_EQ(buffer.substr(0, 10), bytes.substr(2097150, 10));
  EXPECT_EQ(ZyFTell(handle), 2097160);
  // Items: 12 bytes read as 3 items of 4.
  EXPECT_EQ(ZYFRead(buffer.data(), 4, 3, handle), 3);
  EXPECT_EQ(buffer.substr(0, 12), bytes.substr(2097160, 12));
  // A zero item size gives 0 items and must not end in a division by zero when bytes are turned
  // into items.
  EXPECT_EQ(ZYFRead(buffer.data(), 0, 3, handle), 0);
  // From the start of the second block, cached or not.
  ASSERT_EQ(ZyFSeek(handle, kMiB2, ZYSEEK_SET), 1);
  EXPECT_EQ(ZYFRead(buffer.data(), 1, 4, handle), 4);
  EXPECT_EQ(buffer.substr(0, 4), bytes.substr(kMiB2, 4));

  // More than the whole file: refused without reading.
  std::string whole(bytes.size() + 1, '\0');
  ASSERT_EQ(ZyFSeek(handle, 0, ZYSEEK_SET), 1);
  // One byte more than the file's length is refused for both kinds, and the position does not
  // move.
  EXPECT_EQ(ZYFRead(whole.data(), 1, whole.size(), handle), -1);
  EXPECT_EQ(ZyFTell(handle), 0);
  // The whole file in one read.
  EXPECT_EQ(ZYFRead(whole.data(), 1, bytes.size(), handle), length);
  EXPECT_EQ(whole.substr(0, bytes.size()), bytes);

  ASSERT_EQ(ZyFSeek(handle, -5, ZYSEEK_END), 1);
  buffer.assign(16, '\0');
  if (!GetParam()) {
    // A packaged read that runs past the end copies what is there, then fails.
    EXPECT_EQ(ZYFRead(buffer.data(), 1, 10, handle), -1);
    EXPECT_EQ(buffer.substr(0, 5), bytes.substr(bytes.size() - 5));
    EXPECT_EQ(ZyFTell(handle), length);
    // A seek beyond the end is allowed; from there on no seek is.
    EXPECT_EQ(ZyFSeek(handle, 10, ZYSEEK_CUR), 1);
    EXPECT_EQ(ZYFRead(buffer.data(), 1, 1, handle), -1);
    // Even a return to the start is refused once the position lies past the end, so such a handle
    // has to be closed and the file opened again.
    EXPECT_EQ(ZyFSeek(handle, 0, ZYSEEK_SET), 0);
  } else {
    // A loose file gives the 5 bytes that remain as a short count, where a packaged one reports
    // failure. Callers that compare the count with what they asked for handle both.
    EXPECT_EQ(ZYFRead(buffer.data(), 1, 10, handle), 5);
  }
  EXPECT_EQ(ZyFClose(handle), 0);
  EXPECT_EQ(ZyFTell(handle), -1);
  EXPECT_EQ(ZyFGetLen(handle), -1);
  // Seek reports failure as 0 because its success is 1; the other calls use -1.
  EXPECT_EQ(ZyFSeek(handle, 0, ZYSEEK_SET), 0);
  EXPECT_EQ(ZYFRead(buffer.data(), 1, 1, handle), -1);
}

INSTANTIATE_TEST_SUITE_P(PackagedOrLoose, ZyFileReadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Loose" : "Packaged";
                         });

TEST_F(ZyFileSystemTest, ListOpensBothKindsInOrder) {
  ASSERT_TRUE(pkgtest::MakePackage("art", {{"art/a.png", "from zpd"}}));
  ASSERT_TRUE(pkgtest::MakePackage("second", {{"art/a.png", "from second"}, {"art/b.png", "only second"}}));
  MakeWdf("art.wdf", {{"art/a.png", "from wdf"}, {"art/c.png", "only wdf"}});
  MakeWdf("main.wdf", {{"main", "whole-name package"}});
  const std::string tooLong(1500, 'x');
  // Blanks, tabs and line ends all separate entries, and the extension may be in either case. The
  // name that is too long is skipped and logged, and second.zpd after it must still open.
  OpenList("art.WDF\n  art.zpd\t" + tooLong + ".zpd second.zpd\nmain.wdf");

  // Three packages hold this name. The zpd wins over the WDF although the WDF is listed first, and
  // between the two zpd packages the earlier one wins.
  EXPECT_EQ(Dump("art/a.png"), "from zpd");
  EXPECT_EQ(Dump("art/b.png"), "only second");
  // No zpd has this file, so the search goes on to the WDF package named after its first folder.
  EXPECT_EQ(Dump("ART\\C.PNG"), "only wdf");
  // A name without a folder is looked for in the WDF package that bears the whole name.
  EXPECT_EQ(Dump("main"), "whole-name package");
  EXPECT_EQ(ZyFCheck("art/c.png", FILETYPE_PACKAGE), 1);
  EXPECT_EQ(ZyFCheck("art/c.png", FILETYPE_LOOSE), 0);

  EXPECT_EQ(ReadThrough("art/c.png", 8), "only wdf");

  const std::string log = pkgtest::TodaysLog();
  EXPECT_NE(log.find("skipped"), std::string::npos) << log;

  EXPECT_EQ(ResourceFolderPath(), app);
  EXPECT_EQ(DocumentsFolderPath(), app + "/../Documents");
}

TEST_F(ZyFileSystemTest, BundlePackagesAreFound) {
  // Uses the list already in the application folder, so OpenList, which would overwrite it, is not
  // called.
  ZyPackagesOpenList(app.c_str());
  EXPECT_EQ(Dump("Data/Sample/Hello.txt"), "A file read from the sample package.\n");
  EXPECT_EQ(Dump("sample/hello.txt"), "A file read from the sample WDF package.\n");
}

TEST_F(ZyFileSystemTest, MissingListLogsAndKeepsLooseFiles) {
  // The result is ignored because the list may already be absent.
  std::remove((app + "/ini/package.ini").c_str());
  ZyPackagesOpenList(app.c_str());
  EXPECT_NE(pkgtest::TodaysLog().find("open file ini/package.ini failed."), std::string::npos);
  ASSERT_TRUE(testsupport::WriteFile(docs + "/x.txt", "x"));
  EXPECT_EQ(Dump("x.txt"), "x");
}

TEST_F(ZyFileSystemTest, ClosingAPackageEndsItsHandles) {
  ASSERT_TRUE(pkgtest::MakePackage("game", {{"a.txt", "aaaa"}}));
  MakeWdf("ui.wdf", {{"ui/b.txt", "bbbb"}});
  OpenList("game ui.wdf");
  ZyHandle packed = nullptr;
  ZyHandle wdf = nullptr;
  ASSERT_EQ(ZyFOpen("a.txt", packed), 0);
  ASSERT_EQ(ZyFOpen("ui/b.txt", wdf), 0);

  EXPECT_EQ(ZyPackagesClose("game"), 0);
  EXPECT_EQ(ZyPackagesClose("ui.wdf"), 0);
  char buffer[4];
  // Both handles were opened before their packages were closed. Every call has to notice that the
  // package is gone and fail, and close gives 11 as it does for a handle closed before.
  for (ZyHandle handle : {packed, wdf}) {
    EXPECT_EQ(ZYFRead(buffer, 1, 4, handle), -1);
    EXPECT_EQ(ZyFTell(handle), -1);
    EXPECT_EQ(ZyFSeek(handle, 0, ZYSEEK_SET), 0);
    EXPECT_EQ(ZyFClose(handle), 11);
  }
  EXPECT_EQ(Dump("a.txt"), "<3>");
  EXPECT_EQ(Dump("ui/b.txt"), "<3>");

  // Closing everything drops the documents folder's entry too.
  ASSERT_TRUE(testsupport::WriteFile(docs + "/x.txt", "x"));
  EXPECT_EQ(Dump("x.txt"), "x");
  // A null name closes everything, so even the loose file that was just read is no longer found.
  EXPECT_EQ(ZyPackagesClose(nullptr), 0);
  EXPECT_EQ(Dump("x.txt"), "<3>");
}

TEST_F(ZyFileSystemTest, DataNamesCannotLeaveTheirFolders) {
  OpenList("");
  ASSERT_TRUE(testsupport::WriteFile(testsupport::RootDir() + "/secret.txt", "secret"));
  // This creates the ani folder, so the path below that enters it and climbs out again passes
  // through a folder that exists.
  ASSERT_TRUE(testsupport::WriteFile(docs + "/ani/ui.ani", "ui"));
  ZyHandle handle = nullptr;
  // Climbing out, climbing out from a subfolder, an absolute path and a backslash form all look
  // like a missing file, code 3.
  EXPECT_EQ(ZyFOpen("../secret.txt", handle), 3);
  EXPECT_EQ(ZyFOpen("ani/../../secret.txt", handle), 3);
  EXPECT_EQ(ZyFOpen((testsupport::RootDir() + "/secret.txt").c_str(), handle), 3);
  EXPECT_EQ(Dump("..\\secret.txt"), "<3>");
  EXPECT_EQ(ZyFCheck("../secret.txt", FILETYPE_LOOSE), 0);
  // A "." part stays inside the folder and is accepted, so the rule does not reject every name
  // with a dot segment.
  EXPECT_EQ(Dump("./ani/ui.ani"), "ui");
}

TEST_F(ZyFileSystemTest, ChunkedFileWalk) {
  std::string file;
  // A chunk is a tag of 4 bytes, a length of 4 bytes and the body; the length leaves out the 8
  // bytes of the header.
  auto chunk = [&file](const char* tag, const std::string& body) {
    file.append(tag, 4);
    const uint32_t length = static_cast<uint32_t>(body.size());
    file.append(reinterpret_cast<const char*>(&length), 4);
    file += body;
  };
  chunk("PHY ", "abcd");
  // The body is larger than a 2 MiB block, so skipping it moves the handle into another block,
  // where the MOTI chunk lies.
  chunk("JUNK", std::string(3 * 1024 * 1024, 'j'));
  chunk("MOTI", "xy");
  ASSERT_TRUE(pkgtest::MakePackage("game", {{"model/a.c3", file}}));
  OpenList("game");

  uint32_t length = 0;
  EXPECT_EQ(Common_OpenRes("model/missing.c3", length, 0), nullptr);
  ZyHandle handle = Common_OpenRes("model/a.c3", length, 0);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(length, file.size());
  std::string seen;
  // The walk ends when the position reaches the file's length, so each pass must consume its chunk
  // exactly.
  while (Common_GetSeek(handle) < static_cast<long>(length)) {
    ChunkHeader header{};
    ASSERT_EQ(Common_GetChunk(handle, &header), 8);
    seen += std::string(header.tag, 4) + ";";
    if (std::memcmp(header.tag, "MOTI", 4) == 0) {
      char body[2];
      ASSERT_EQ(Common_ReadRes(handle, body, 2), 2);
      EXPECT_EQ(std::string(body, 2), "xy");
    } else {
      // The position is just after the header, so moving on by the body length lands on the next
      // tag: for the first chunk 8 + 4 = 12.
      ASSERT_EQ(Common_SeekRes(handle, static_cast<long>(header.length), ZYSEEK_CUR), 1);
    }
  }
  EXPECT_EQ(seen, "PHY ;JUNK;MOTI;");
  EXPECT_EQ(Common_CloseRes(handle), 0);

  unsigned char* data = nullptr;
  uint32_t size = 0;
  ASSERT_TRUE(DataFile_Load("model/a.c3", data, size));
  EXPECT_EQ(size, file.size());
  DataFile_Free(data);
  // The caller's pointer is cleared as well, so it cannot be used by mistake after the free.
  EXPECT_EQ(data, nullptr);
}

TEST_F(ZyFileSystemTest, PackageErrorsPassThroughDump) {
  ASSERT_TRUE(pkgtest::MakePackage("game", {{"a.bin", Noise(1000, 1)}}));
  std::string data = testsupport::ReadFile(app + "/game.zpd");
  // One changed byte in the stored package is enough for Dump to give 9.
  data[40] ^= 0x5A;
  ASSERT_TRUE(testsupport::WriteFile(app + "/game.zpd", data));
  OpenList("game");
  EXPECT_EQ(Dump("a.bin"), "<9>");
  ZyHandle handle = nullptr;
  // Opening still succeeds; the damage comes out at the first read, which gives only -1 and not
  // the code. The handle must be closed all the same.
  ASSERT_EQ(ZyFOpen("a.bin", handle), 0);
  char buffer[8];
  EXPECT_EQ(ZYFRead(buffer, 1, 8, handle), -1);
  EXPECT_EQ(ZyFClose(handle), 0);
}

}  // namespace zyfilesystem_test
