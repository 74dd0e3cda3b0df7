// The login scene's network line in the top left corner, over each window
// of the login road on both screens: the line keeps clear of the window's
// box, frame included, so that neither hides the other.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestRoot.h"
#include "app/AppShell.h"
#include "engine/DrawProbe.h"
#include "ui/UI.h"

namespace nettypeline_test {

// What the network line draws in a frame.
class NetTypeProbe : public IDrawProbe {
 public:
  NetTypeProbe() { SetDrawProbe(this); }
  // Runs also when a failed ASSERT_ returns early from the test, so the global probe pointer never
  // outlives this object.
  ~NetTypeProbe() override { SetDrawProbe(nullptr); }
  void Layer(const char* name, const void*) override {
    const std::string layer = name;
    // A new scene layer drops what was gathered before it, so after a run of several frames the
    // list holds only the rectangles drawn since the last one.
    if (layer == "scene") line.clear();
    // Any other layer's name turns gathering off again, so Drawn keeps only what follows "net
    // type".
    m_into = layer == "net type";
  }
  void Drawn(const K5_RECT& pixels) override {
    if (m_into) line.push_back(pixels);
  }
  std::vector<K5_RECT> line;

 private:
  bool m_into = false;
};

struct LineCase {
  const char* name;
  int dialog;
  int width;
  int height;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase; without it a failure would print the raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class NetTypeLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(NetTypeLine, KeepsClearOfTheLoginWindow) {
  const LineCase& c = GetParam();
  app::AppOptions options;
  options.root = testsupport::RootDir();
  options.headless = true;
  options.frames = 2;
  options.screenWidth = c.width;
  options.screenHeight = c.height;
  options.dialogId = c.dialog;
  app::CAppShell shell(options);
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  // Set after Launch, so only what Run draws is gathered; declared after the shell, so it is
  // unregistered before the shell is destroyed.
  NetTypeProbe probe;
  ASSERT_EQ(shell.Run(), 0);
  // With no rectangles the loop below would check nothing and the test would pass.
  ASSERT_FALSE(probe.line.empty()) << "no network line drawn";
  const int handle = GetUI()->CreateDialog(c.dialog, 0);
  UITypes::RECT box{};
  ASSERT_TRUE(GetUI()->GetClientRect(handle, box));
  for (const K5_RECT& r : probe.line) {
    // Two boxes meet only if they overlap on both axes. The comparisons are strict, so touching
    // edges count as clear: a line ending at right 200 beside a box with left 200 fails 200 < 200
    // and passes.
    EXPECT_FALSE(r.left < box.right && box.left < r.right && r.top < box.bottom && box.top < r.bottom)
        << "the network line at (" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom
        << ") meets window " << c.dialog << " at (" << box.left << "," << box.top << ")-(" << box.right << ","
        << box.bottom << ")";
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Login, NetTypeLine,
                         ::testing::Values(LineCase{"AccountLarge", 134, 1024, 768},
                                           LineCase{"AccountSmall", 134, 480, 320},
                                           LineCase{"ServersLarge", 258, 1024, 768},
                                           LineCase{"ServersSmall", 258, 480, 320},
                                           LineCase{"StatesLarge", 136, 1024, 768},
                                           LineCase{"StatesSmall", 136, 480, 320},
                                           LineCase{"RoleLarge", 135, 1024, 768},
                                           LineCase{"RoleSmall", 135, 480, 320}),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace nettypeline_test
