// The bundle's generated art loads as the engine reads it, and the snapshot
// tool draws it into a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/Ani.h"
#include "engine/IMyBitmap.h"

namespace sampleart_test {

SHARES_A_PROCESS(SampleArt);

TEST(SampleArt, EverySectionLoads) {
  ASSERT_TRUE(testsupport::StartEngineDevice());
  struct Section {
    const char* name;
    int frames, width, height;
  };
  for (const Section& s : {Section{"ball", 4, 32, 32}, Section{"icons", 4, 16, 16}, Section{"panel", 1, 64, 48},
                           Section{"button", 1, 48, 24}}) {
    CAni* ani = AniCreate("ani/sample.ani", s.name);
    ASSERT_NE(ani, nullptr) << s.name;
    EXPECT_EQ(ani->GetFrameAmount(), s.frames) << s.name;
    EXPECT_EQ(ani->GetSize(0).width, s.width) << s.name;
    EXPECT_EQ(ani->GetSize(0).height, s.height) << s.name;
    ani->Release();
  }
  // The button's mask follows its rounded corners.
  CAni* button = AniCreate("ani/sample.ani", "button");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->GetFrame(0)->IsTransparent({0, 0}));
  EXPECT_FALSE(button->GetFrame(0)->IsTransparent({24, 12}));
  button->Release();
}

TEST(SampleArt, SnapshotToolWritesTheScreen) {
  const std::string out = testsupport::DocDir() + "/snap.png";
  const std::string command = testsupport::BinaryDir() + "/snapshot --root " + testsupport::RootDir() +
                              " --size 480x320 --orientation 3 --out " + out + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string png = testsupport::ReadFile(out);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Width and height of the IHDR chunk: the landscape screen.
  auto be32 = [&](size_t at) {
    return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
           (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 480);
  EXPECT_EQ(be32(20), 320);
  EXPECT_NE(std::system((testsupport::BinaryDir() + "/snapshot --orientation 9 --out x 2> /dev/null").c_str()), 0);
}

// The battle mode draws the demo's own recorded battlefield, whose reply the
// server picks by the city asked for.
TEST(SampleArt, SnapshotToolDrawsTheDemosBattlefield) {
  const std::string out = testsupport::DocDir() + "/battle.png";
  const std::string command = testsupport::BinaryDir() + "/snapshot --root " + testsupport::RootDir() +
                              " --battle " + testsupport::SourceDir() + "/tests/server/demo/battle.json --out " + out +
                              " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(testsupport::ReadFile(out).substr(1, 3), "PNG");
}

}  // namespace sampleart_test
