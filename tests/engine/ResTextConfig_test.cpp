/*
 * Checks how CResTextConfig turns ini text into id sets by section, times between pairs of
 * actions, detail meshes and buffered motions. Three tests pass text straight to the Parse
 * methods; the last writes files under the documents folder and goes through the loading methods.
 * An entry that was not stored reads back as false, 0 or null.
 */
#include "engine/ResTextConfig.h"

#include <gtest/gtest.h>

#include "ResTestData.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/BaseFunc.h"

namespace restextconfig_test {

SHARES_A_PROCESS(ResTextConfigTest);

TEST(ResTextConfigTest, ImmediateSectionsCollectIdsAndSkipCommentWords) {
  CResTextConfig config;
  // Just the word starting with a semicolon is skipped, not the rest of its line, so 13 still
  // joins mesh. A line break does not close a section, so the final 5 belongs to the empty-named
  // one.
  config.ParseImmediate("7 [mesh] 12 ;x 13\n[texture]\t7 -9223372036854775808 abc 99999999999999999999 []\n5");
  EXPECT_TRUE(config.IsImmediate("mesh", 12));
  EXPECT_TRUE(config.IsImmediate("mesh", 13));
  EXPECT_FALSE(config.IsImmediate("mesh", 7));  // before any section
  EXPECT_TRUE(config.IsImmediate("texture", 7));
  EXPECT_TRUE(config.IsImmediate("texture", INT64_MIN));
  EXPECT_TRUE(config.IsImmediate("", 5));  // "[]" opens a section with an empty name
  EXPECT_FALSE(config.IsImmediate("effect", 7));
  EXPECT_FALSE(config.IsImmediate(nullptr, 7));

  config.ParseImmediate("[mesh] 1");  // a repeated section replaces the set
  EXPECT_FALSE(config.IsImmediate("mesh", 12));
  EXPECT_TRUE(config.IsImmediate("mesh", 1));
}

TEST(ResTextConfigTest, ActionTransitionsStoreNonZeroPairs) {
  CResTextConfig config;
  // Of section 3's three pairs only 4 with 250 is kept; the last has a time of 90 but target 0,
  // which reads back as 0.
  config.ParseActionTransition(
      "[3]\nCount=3\nTrans0=4\nTime0=250\nTrans1=5\nTime1=0\nTrans2=0\nTime2=90\n"
      "; words between sections are skipped\n[8]\nCount=1\nTrans0=3\nTime0=120\n",
      "ini/actiontransition.ini");
  EXPECT_EQ(config.GetActionTransitionTime(3, 4), 250u);
  EXPECT_EQ(config.GetActionTransitionTime(3, 5), 0u);  // a zero time is not stored
  EXPECT_EQ(config.GetActionTransitionTime(3, 0), 0u);
  EXPECT_EQ(config.GetActionTransitionTime(8, 3), 120u);
  EXPECT_EQ(config.GetActionTransitionTime(4, 3), 0u);
}

TEST(ResTextConfigTest, ABrokenSectionIsDroppedAndEndsTheReading) {
  SetLogFolderPath(testsupport::DocDir());
  CResTextConfig config;
  // Trans1=x costs section 2 its good first pair as well. Section 1 was already complete and
  // stays; section 4 is well formed but comes after the break.
  config.ParseActionTransition("[1]\nCount=1\nTrans0=2\nTime0=10\n[2]\nCount=2\nTrans0=3\nTime0=20\nTrans1=x\n"
                               "[4]\nCount=1\nTrans0=5\nTime0=30\n",
                               "ini/actiontransition.ini");
  EXPECT_EQ(config.GetActionTransitionTime(1, 2), 10u);
  EXPECT_EQ(config.GetActionTransitionTime(2, 3), 0u);
  EXPECT_EQ(config.GetActionTransitionTime(4, 5), 0u);
  EXPECT_NE(restest::EngineLog().find("error data: [2] of ini/actiontransition.ini"), std::string::npos);

  CResTextConfig huge;
  // The count promises far more pairs than the one given, so even that valid pair is not kept.
  huge.ParseActionTransition("[1]\nCount=2147483647\nTrans0=2\nTime0=10\n", "f");
  EXPECT_EQ(huge.GetActionTransitionTime(1, 2), 0u);
}

TEST(ResTextConfigTest, DetailMeshesAndBufferedMotionsReadFromTheResourceFolder) {
  const std::string folder = testsupport::DocDir() + "/res";
  // A line needs four numbers: 11 has three and is dropped, while 12 ignores the trailing word. A
  // bad line does not stop the reading here.
  testsupport::WriteFile(folder + "/ini/meshlod.ini", "10 1 2 3\nbad line\n11 4 5\n12 7 8 9 extra\n");
  testsupport::WriteFile(folder + "/ini/buffermotion.ini", "motion/a.mot\n  motion/b.mot\tmotion/c.mot");
  testsupport::WriteFile(folder + "/ini/immediate.ini", "[scene] 4");
  CResTextConfig config;
  config.CreateDetailMeshRes(folder);
  config.CreateMotionBufferInfo(folder);
  config.LoadImmediateIni(folder);
  config.CreateActionTransitionInfo(folder);  // absent: nothing
  ASSERT_NE(config.GetDetailMesh(10), nullptr);
  EXPECT_EQ(config.GetDetailMesh(10)->dwValue[2], 3u);
  EXPECT_EQ(config.GetDetailMesh(11), nullptr);
  EXPECT_EQ(config.GetDetailMesh(12)->dwValue[0], 7u);
  EXPECT_TRUE(config.IsBufferMotion("motion/b.mot"));
  EXPECT_TRUE(config.IsBufferMotion("motion/c.mot"));
  EXPECT_FALSE(config.IsBufferMotion("motion/d.mot"));
  EXPECT_TRUE(config.IsImmediate("scene", 4));

  config.DestroyImmediateIni();
  EXPECT_FALSE(config.IsImmediate("scene", 4));
}

}  // namespace restextconfig_test
