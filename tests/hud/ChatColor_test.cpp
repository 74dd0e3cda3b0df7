// The chat colour table: sparse and duplicate indices, colour texts in
// upper case or unreadable, a missing file, the kind indices and the
// bundle's own table.
#include <gtest/gtest.h>

#include <string>

#include "ChatTestSupport.h"
#include "SharedProcess.h"

namespace chatcolor_test {

namespace chat_color_test {

// Small colour tables are loaded into process-wide state and looked up both ways: index to colour,
// as text or as a number, and colour back to index. The table, the kind indices and b_ColorInit
// outlive a test, so each test starts by loading its own table or by clearing the flag.
SHARES_A_PROCESS(ChatColorTest);

// Entries 0, 2 and 5 remain: 02 does not replace 2, 6 lies above max_index and 3 has no value. An
// index that is left out gives the default colour.
TEST(ChatColorTest, ReadsOnlyTheIndicesTheFileDefinesUpToMaxIndex) {
  chattest::LoadTable(
      "[colorindex]\nmax_index=5\n0=0x000001\n2=0x000002\n02=0x0000ff\n5=0x000005\n6=0x000006\n3=\n");
  ASSERT_EQ(g_ColorIndex.size(), 3u);
  std::string text;
  MapColor(1, text);
  EXPECT_EQ(text, "0xd2c2b2");
  MapColor(5, text);
  EXPECT_EQ(text, "0x000005");
  EXPECT_EQ(GetColorWithIndex(2), 0x000002u);
  EXPECT_EQ(GetColorWithIndex(6), kChatDefaultColour);
  EXPECT_FALSE(GetColorIndexStr(0x000006, text));
}

// A failed lookup leaves the output string as it was. MapColor returns the text as the file spells
// it, while the reverse lookup takes a number and still matches 0xFFCC00.
TEST(ChatColorTest, ReverseLookupFindsTheSmallestIndexAndIgnoresLetterCase) {
  chattest::LoadTable(chattest::kTable);
  std::string index = "unchanged";
  EXPECT_FALSE(GetColorIndexStr(0x123456, index));
  EXPECT_EQ(index, "unchanged");
  ASSERT_TRUE(GetColorIndexStr(0x00ff00, index));
  EXPECT_EQ(index, "3");  // 9 has the same colour
  ASSERT_TRUE(GetColorIndexStr(0xffcc00, index));
  EXPECT_EQ(index, "5");
  std::string text;
  MapColor(5, text);
  EXPECT_EQ(text, "0xFFCC00");
  EXPECT_EQ(GetColorWithIndex(5), 0xffcc00u);
}

// Both entries read as 0, yet a lookup of 0 finds neither of them.
TEST(ChatColorTest, AnUnreadableColourIsZeroAndNeverFoundBack) {
  chattest::LoadTable("[colorindex]\nmax_index=2\n1=red\n2=0x\n");
  EXPECT_EQ(GetColorWithIndex(1), 0u);
  EXPECT_EQ(GetColorWithIndex(2), 0u);
  std::string index;
  EXPECT_FALSE(GetColorIndexStr(0, index));
}

TEST(ChatColorTest, KindIndicesAndTheHeroIndex) {
  chattest::LoadTable(chattest::kTable);
  // Kind 7 and kind -1 lie outside the known kinds and give index 0.
  const int expected[] = {7, 3, 9, 0, 401, 5, kHeroLinkColorIndex, 0};
  for (int kind = 0; kind <= 7; ++kind) EXPECT_EQ(GetTypeColorIndex(kind), expected[kind]) << kind;
  EXPECT_EQ(GetTypeColorIndex(-1), 0);
}

// max_index bounds the colour entries alone; specialindex in the same section is still read.
TEST(ChatColorTest, NegativeMaxIndexReadsNoColoursButTheKinds) {
  chattest::LoadTable("[colorindex]\nmax_index=-1\n0=0x000001\nspecialindex=4\n");
  EXPECT_TRUE(g_ColorIndex.empty());
  EXPECT_EQ(GetTypeColorIndex(enCHAT_KIND_SPECIAL), 4);
}

TEST(ChatColorTest, AMissingFileLeavesTheDefaultsAndIsNotReadAgain) {
  chattest::LoadTable(chattest::kTable);
  // The failed load must empty the table loaded just before and still set b_ColorInit, or the next
  // call would read the bundle's table.
  LoadChatColorIndex("ini/no_such_chatcolor.ini");
  EXPECT_TRUE(b_ColorInit);
  ReadChatColorIndex();  // read once: the bundle's table does not come in now
  EXPECT_TRUE(g_ColorIndex.empty());
  std::string text;
  MapColor(3, text);
  EXPECT_EQ(text, "0xd2c2b2");
  EXPECT_EQ(GetColorWithIndex(3), kChatDefaultColour);
  EXPECT_FALSE(GetColorIndexStr(kChatDefaultColour, text));
  for (int kind = 0; kind < enCHAT_KIND_HERO; ++kind) EXPECT_EQ(GetTypeColorIndex(kind), 0);
}

// The shipped table gives every kind of line and the hero links a colour.
TEST(ChatColorTest, TheBundleTableColoursEveryKind) {
  // Earlier loads in this process leave the flag set, and ReadChatColorIndex would then keep their
  // table.
  b_ColorInit = false;
  ReadChatColorIndex();
  for (int kind = enCHAT_KIND_SYSTEM; kind <= enCHAT_KIND_HERO; ++kind) {
    EXPECT_EQ(g_ColorIndex.count(GetTypeColorIndex(kind)), 1u) << kind;
  }
  std::string index;
  ASSERT_TRUE(GetColorIndexStr(kChatDefaultColour, index));
  EXPECT_EQ(index, "0");
}

}  // namespace chat_color_test

}  // namespace chatcolor_test
