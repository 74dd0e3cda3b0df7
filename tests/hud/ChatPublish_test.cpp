// Publishing into the chat input bar: every link kind with its framing
// texts, target and colour; the hero colour, an explicit colour index, item
// records; the remembered text; the published line written back as markup;
// nothing while the bar does not exist.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "hud/ChatPublish.h"
#include "hud/HudText.h"
#include "social/DlgChat.h"
#include "ui/Caption.h"

namespace chatpublish_test {

namespace chat_publish_test {

using chattest::DescribeEdit;
using chattest::Hex;

// Links and their framing texts take this colour, except for heroes and when the caller gives a
// colour index.
constexpr unsigned kSpecial = 0xffcc00;  // index 5 of the test table
constexpr unsigned kHero = 0xaa00aa;     // index 401

// Publishing finds its target through g_dlgChatInput, which is set while a CDlgChat exists; the
// tests then read the result from the bar's m_editMessage. A test may load another table after
// SetUp, because colours are looked up at the time of publishing.
class ChatPublishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chattest::LoadTable(chattest::kTable);
    chat = std::make_unique<CDlgChat>();
  }
  // The bar is destroyed here, while the screen member still exists.
  void TearDown() override { chat.reset(); }

  // The three runs of a framed link.
  static std::vector<std::string> Framed(int before, int after, unsigned colour, const std::string& href,
                                         const std::string& name) {
    const std::string c = Hex(colour) + " ";
    // HudText gives UTF-8 while the edit holds GB18030, so the framing texts are converted before
    // the comparison.
    return {c + Utf8ToGb18030(HudText(before)), c + "@" + href + " " + name, c + Utf8ToGb18030(HudText(after))};
  }

  hudtest::Screen screen;
  std::unique_ptr<CDlgChat> chat;
};

// One publish kind with the target, framing text ids and colour expected for it.
struct KindCase {
  const char* name;
  int kind;
  std::string href;
  int before;
  int after;
  unsigned colour;
};

class ChatPublishKindTest : public ChatPublishTest, public ::testing::WithParamInterface<KindCase> {};

SHARES_A_PROCESS(ChatPublishKindTest);

TEST_P(ChatPublishKindTest, PublishesAFramedLink) {
  const KindCase& c = GetParam();
  // The target is built from the kind and the id: a player with id 12 becomes event:player-12.
  PublishDirect(c.kind, "Name", 12);
  EXPECT_EQ(DescribeEdit(chat->m_editMessage), Framed(c.before, c.after, c.colour, c.href, "Name"));
}

// Both item kinds give the same event:item target, and items have framing texts of their own.
const KindCase kKinds[] = {
    {"Player", enPUBLISH_PLAYER, "event:player-12", 57040057, 57040058, kSpecial},
    {"Hero", enPUBLISH_HERO, "event:hero-12", 57040057, 57040058, kHero},
    {"City", enPUBLISH_CITY, "event:city-12", 57040057, 57040058, kSpecial},
    {"Item", enPUBLISH_ITEM, "event:item-12", 57040059, 57040060, kSpecial},
    {"ItemToo", enPUBLISH_ITEM2, "event:item-12", 57040059, 57040060, kSpecial},
    {"Corps", enPUBLISH_CORPS, "event:corps-12", 57040057, 57040058, kSpecial},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ChatPublishKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

SHARES_A_PROCESS(ChatPublishTest);

// The other tests take their expected framing from HudText too, so an id without a text has to be
// caught here.
TEST_F(ChatPublishTest, FramingTextsExistInTheLanguageFile) {
  for (int id = 57040057; id <= 57040060; ++id) EXPECT_STRNE(HudText(id), "") << id;
}

// An unknown kind must not leave framing texts without a link either, so the edit stays empty.
TEST_F(ChatPublishTest, OtherKindsPublishNothing) {
  PublishDirect(6, "Name", 12);
  PublishDirect(-1, "Name", 12);
  EXPECT_EQ(chat->m_editMessage.GetItemCount(), 0);
}

TEST_F(ChatPublishTest, HeroLinksTakeIndex401WhateverTheKindsSay) {
  // This table gives specialindex the colour 050505 and has no entry 401. The default colour in
  // the result therefore shows that the hero link asked for 401 and did not fall back to the
  // special colour.
  chattest::LoadTable(
      "[colorindex]\nmax_index=5\n1=0x010101\n5=0x050505\nsindex=1\nwindex=1\nrindex=1\naindex=1\npindex=1\n"
      "specialindex=5\n");
  PublishDirectWithUTF8(enPUBLISH_HERO, "Bo\xE7\xBA\xA2", 3);  // 红
  EXPECT_EQ(DescribeEdit(chat->m_editMessage),
            Framed(57040057, 57040058, kChatDefaultColour, "event:hero-3", "Bo\xBA\xEC"));
}

TEST_F(ChatPublishTest, AnExplicitColourIndexColoursLinkAndFraming) {
  // This overload takes the finished target and a colour index; 7 gives 112233 in place of the
  // special colour.
  PublishDirect(enPUBLISH_CITY, "Kor", "event:city-4", 7);
  EXPECT_EQ(DescribeEdit(chat->m_editMessage), Framed(57040057, 57040058, 0x112233, "event:city-4", "Kor"));
}

// A JSON record and the id of the text that names it; a record with an equipment member takes its
// name from a different text.
struct ItemCase {
  const char* name;
  const char* record;
  int nameText;
};

class ChatPublishItemTest : public ChatPublishTest, public ::testing::WithParamInterface<ItemCase> {};

SHARES_A_PROCESS(ChatPublishItemTest);

TEST_P(ChatPublishItemTest, TheWholeRecordIsTheTarget) {
  Json::Value record;
  Json::Reader().parse(GetParam().record, record);
  PublishDirectWithJson(record);
  // The target is the record as FastWriter prints it, including the newline it ends with. The
  // first case gives event:item- followed by {"itemID":1,"num":3} and that newline.
  const std::string href = "event:item-" + Json::FastWriter().write(record);
  ASSERT_EQ(href.back(), '\n');
  ASSERT_STRNE(HudText(GetParam().nameText), "");
  EXPECT_EQ(DescribeEdit(chat->m_editMessage),
            Framed(57040059, 57040060, kSpecial, href, Utf8ToGb18030(HudText(GetParam().nameText))));
}

const ItemCase kItems[] = {
    {"Item", R"({"itemID":1,"num":3})", 7000101},
    {"Equipment", R"({"itemID":1,"equipment":{"level":2}})", 11000103},
};

INSTANTIATE_TEST_SUITE_P(Records, ChatPublishItemTest, ::testing::ValuesIn(kItems),
                         [](const ::testing::TestParamInfo<ItemCase>& info) { return info.param.name; });

TEST_F(ChatPublishTest, ARecordWithoutItemIdPublishesNothing) {
  Json::Value record;
  record["num"] = 3;
  PublishDirectWithJson(record);
  // A JSON string is no object, and asking it for a member is an error in jsoncpp, so the type has
  // to be checked before itemID is looked for.
  PublishDirectWithJson(Json::Value("itemID"));
  EXPECT_EQ(chat->m_editMessage.GetItemCount(), 0);
}

// Both texts go into the edit one after the other. The second call, with false, must leave the
// remembered text and colour of the first in place.
TEST_F(ChatPublishTest, TextsAreRememberedOnlyWhenAsked) {
  InfoPublishWithUTF8("/Ann ", 0x112233, true);
  InfoPublishWithUTF8("hello", kSpecial, false);
  EXPECT_EQ(chat->GetRememberedText(), "/Ann ");
  EXPECT_EQ(chat->GetRememberedColour(), 0x112233u);
  EXPECT_EQ(chat->m_editMessage.GetText(), "/Ann hello");
}

// What the bar sends: the link in its colour's smallest index, the framing
// texts in the same colour around it.
TEST_F(ChatPublishTest, APublishedLinkTravelsAsColouredMarkup) {
  PublishDirect(enPUBLISH_PLAYER, "Ann", 7);
  std::string markup;
  CChatHtml parse;
  parse.GenFormatStrWithEdit(chat->m_editMessage, markup);
  const std::string before = Utf8ToGb18030(HudText(57040057));
  const std::string after = Utf8ToGb18030(HudText(57040058));
  // ffcc00 is written as index 5 for each of the three runs. The last one stays open because the
  // edit ends there, and parsing still gives the same three runs.
  EXPECT_EQ(markup, "[5#" + before + "#][5#<a href='event:player-7'>Ann</a>#][5#" + after);
  parse.Parse(markup, kChatDefaultColour);
  EXPECT_EQ(chattest::Describe(parse.GetObjs()),
            (std::vector<std::string>{"ffcc00 " + before, "ffcc00 @event:player-7 Ann", "ffcc00 " + after}));
}

TEST_F(ChatPublishTest, NothingIsPublishedWhileTheBarDoesNotExist) {
  EXPECT_EQ(g_dlgChatInput, chat.get());
  // Destroying the bar clears g_dlgChatInput, so each publish function below has to test it before
  // use. None of them may create a bar, as the last check shows.
  chat.reset();
  EXPECT_EQ(g_dlgChatInput, nullptr);
  PublishDirect(enPUBLISH_PLAYER, "Ann", 7);
  PublishDirectWithUTF8(enPUBLISH_HERO, "Bo", 1);
  Json::Value record;
  record["itemID"] = 1;
  PublishDirectWithJson(record);
  InfoPublishWithUTF8("x", kSpecial, true);
  LinkPublish("Ann", "event:player-1", kSpecial);
  LinkPublishWithUTF8("Ann", "event:player-1", kSpecial);
  EXPECT_EQ(g_dlgChatInput, nullptr);
}

}  // namespace chat_publish_test

}  // namespace chatpublish_test
