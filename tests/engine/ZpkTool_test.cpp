// The zpk command line, as the bundle build and other scripts call it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "PackageFixtures.h"
#include "SharedProcess.h"
#include "TestRoot.h"

namespace zpktool_test {

// The status is the tool's exit code, or -1 if it did not exit normally; out is its standard
// output.
struct Run {
  int status;
  std::string out;
};

// The tool runs inside src, so relative names in args start there. The shell parses args as
// written, so callers quote their own paths. Each run overwrites both output files.
Run Zpk(const std::string& args) {
  const std::string root = testsupport::RootDir();
  const std::string command = "cd '" + root + "/src' && '" + testsupport::BinaryDir() + "/zpk' " + args + " > '" +
                              root + "/out.txt' 2> '" + root + "/err.txt'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testsupport::ReadFile(root + "/out.txt")};
}

SHARES_A_PROCESS(ZpkToolTest);

TEST(ZpkToolTest, CommandsAndExitCodes) {
  const std::string root = testsupport::RootDir();
  // One byte more than 2 MiB makes the file take two blocks, the 2 in the listing below.
  const std::string big = pkgtest::Noise(pkgtest::kMiB2 + 1, 9);
  ASSERT_TRUE(testsupport::WriteFile(root + "/src/data/ui/main.ani", "[main]\n"));
  ASSERT_TRUE(testsupport::WriteFile(root + "/src/data/big.bin", big));
  ASSERT_TRUE(testsupport::WriteFile(root + "/src/Loose.TXT", "loose"));
  const std::string base = "'" + root + "/pk/game'";
  ASSERT_EQ(std::system(("mkdir -p '" + root + "/pk'").c_str()), 0);

  EXPECT_EQ(Zpk("create " + base).status, 0);
  EXPECT_EQ(Zpk("add " + base + ".zpd data Loose.TXT").status, 0);
  EXPECT_EQ(Zpk("list " + base + ".zpi").out, "data/big.bin 2097153 2\ndata/ui/main.ani 7 1\nloose.txt 5 1\n");
  // Four backslashes in the source are two in the string, and the shell reduces them to one:
  // DATA\BIG.BIN.
  EXPECT_EQ(Zpk("extract " + base + " DATA\\\\BIG.BIN '" + root + "/big.out'").status, 0);
  EXPECT_EQ(testsupport::ReadFile(root + "/big.out"), big);

  EXPECT_EQ(Zpk("delete " + base + " data/big.bin").status, 0);
  EXPECT_EQ(Zpk("delete " + base + " data/big.bin").status, 3);
  EXPECT_EQ(Zpk("repack " + base).status, 0);
  EXPECT_EQ(Zpk("list " + base).out, "data/ui/main.ani 7 1\nloose.txt 5 1\n");
  EXPECT_EQ(Zpk("extract " + base + " loose.txt '" + root + "/loose.out'").status, 0);
  EXPECT_EQ(testsupport::ReadFile(root + "/loose.out"), "loose");

  // A missing source or package gives 4, a name not in the package 3, and an unknown command 1.
  EXPECT_EQ(Zpk("add " + base + " missing").status, 4);
  EXPECT_EQ(Zpk("list '" + root + "/pk/none'").status, 4);
  EXPECT_EQ(Zpk("extract " + base + " none '" + root + "/x'").status, 3);
  EXPECT_EQ(Zpk("frobnicate " + base).status, 1);
  // This is the error output of the last run alone, the unknown command.
  EXPECT_FALSE(testsupport::ReadFile(root + "/err.txt").empty());
}

}  // namespace zpktool_test
