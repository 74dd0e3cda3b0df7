// The core lies below the screens: it names no header of the HUD, whose
// dialogs are built on it. What the core needs of them (a message box
// shown) reaches it through a hook the HUD sets as the program starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestRoot.h"

namespace corelayer_test {

TEST(CoreLayer, NamesNoHeaderOfTheHud) {
  const std::filesystem::path core = testsupport::SourceDir() + "/src/core";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(core)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      EXPECT_EQ(line.rfind("#include \"hud/", 0), std::string::npos)
          << entry.path().lexically_relative(testsupport::SourceDir()).string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 50) << "the core's sources are not where the check looks";
}

}  // namespace corelayer_test
