#include "platform/NumberedSections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SharedProcess.h"

namespace numberedsections_test {

SHARES_A_PROCESS(NumberedSections);

// A table's numbered sections, read by the sections it holds: a count
// past them costs nothing, numbers left out are passed over, and names of
// another form are no entries.
TEST(NumberedSections, AreReadByWhatTheFileHolds) {
  struct Named {
    std::string name;
  };
  const std::vector<Named> sections = {{""},       {"total"},  {"00001"}, {"00047"}, {"47"},
                                       {"00003"},  {"000003"}, {"0001x"}, {"00003"}, {"99999999999"}};
  EXPECT_EQ(platform::NumberedSections(sections, "%05d", 1, 2147483647), (std::vector<int>{1, 3, 47}));
  EXPECT_EQ(platform::NumberedSections(sections, "%05d", 2, 46), (std::vector<int>{3}));
  EXPECT_EQ(platform::NumberedSections(sections, "%d", 0, 2147483647), (std::vector<int>{47}));
  const std::vector<Named> steps = {{"Step_0"}, {"Step_1"}, {"Step_3"}, {"step_2"}, {"Step_"}, {"Step_2x"}};
  EXPECT_EQ(platform::NumberedSections(steps, "Step_%d", 0, 2147483646), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(platform::HeldEntryCount(steps, 2147483647), 6);
  EXPECT_EQ(platform::HeldEntryCount(steps, 2), 2);
  EXPECT_EQ(platform::HeldEntryCount(steps, -1), 0);
}

}  // namespace numberedsections_test
