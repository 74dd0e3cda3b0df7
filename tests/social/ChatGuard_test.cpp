// The guards between other players' text and the chat markup: the link
// target shapes accepted, the neutralising writer per GB18030 character,
// item records inside targets, strict UTF-8, the body cut and the name
// table.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "SharedProcess.h"
#include "TestRoot.h"

#include "hud/ChatColor.h"
#include "hud/ChatHtml.h"
#include "social/ChatGuard.h"
#include "social/UserIDMgr.h"
#include "ui/CtrlEdit.h"

namespace chat_guard_test {

// For an item record, and for a refused target, the id is 0. The id is compared only when the
// target is accepted, so the 0 of a refused case is there just to fill the field.
struct TargetCase {
  std::string target;
  int kind;  // enCHATLINK_NONE: refused
  int id;
};

// A failing case names its target, control bytes escaped.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.target); }

class LinkTargetTest : public ::testing::TestWithParam<TargetCase> {};

SHARES_A_PROCESS(LinkTargetTest);

// The return value and the kind must agree: a refused target also leaves the kind at
// enCHATLINK_NONE, so a caller that looks only at the kind still sees no link.
TEST_P(LinkTargetTest, OnlyThisClientsShapesAreLinks) {
  const TargetCase& c = GetParam();
  ChatLinkTarget out;
  const bool ok = ParseChatLinkTarget(c.target, out);
  EXPECT_EQ(ok, c.kind != enCHATLINK_NONE) << c.target;
  if (!ok) {
    EXPECT_EQ(out.kind, enCHATLINK_NONE);
    return;
  }
  EXPECT_EQ(out.kind, c.kind);
  EXPECT_EQ(out.id, c.id);
}

// The accepted cases show that the word after "event:" matches in either case, that leading zeros
// are allowed ("0012" is 12) and that INT_MAX is the largest id; one more is refused. Only items
// may carry a record in braces. Spaces or a line feed may follow a record but not a number. The
// record with 2041 letters is 2049 bytes long from brace to brace and is refused although its form
// is right. Targets with a zero byte are built with an explicit length, as the literal would
// otherwise stop at that byte.
INSTANTIATE_TEST_SUITE_P(
    Targets, LinkTargetTest,
    ::testing::Values(TargetCase{"event:player-1", enCHATLINK_PLAYER, 1},
                      TargetCase{"event:HERO-2147483647", enCHATLINK_HERO, INT_MAX},
                      TargetCase{"event:City-0012", enCHATLINK_CITY, 12},
                      TargetCase{"event:corps-9", enCHATLINK_CORPS, 9}, TargetCase{"event:item-3", enCHATLINK_ITEM, 3},
                      TargetCase{"event:item-{\"itemID\":3}  ", enCHATLINK_ITEM, 0},
                      TargetCase{"event:item-{}", enCHATLINK_ITEM, 0},
                      TargetCase{"event:player-2147483648", enCHATLINK_NONE, 0},
                      TargetCase{"event:player-12345678901", enCHATLINK_NONE, 0},
                      TargetCase{"event:player-0", enCHATLINK_NONE, 0},
                      TargetCase{"event:player--1", enCHATLINK_NONE, 0},
                      TargetCase{"event:player-1 ", enCHATLINK_NONE, 0},
                      TargetCase{"event:player-", enCHATLINK_NONE, 0}, TargetCase{"event:", enCHATLINK_NONE, 0},
                      TargetCase{"event:c", enCHATLINK_NONE, 0}, TargetCase{"", enCHATLINK_NONE, 0},
                      TargetCase{" event:player-1", enCHATLINK_NONE, 0},
                      TargetCase{"xevent:player-1", enCHATLINK_NONE, 0},
                      TargetCase{"event:players-1", enCHATLINK_NONE, 0},
                      TargetCase{"event:hero-{\"a\":1}", enCHATLINK_NONE, 0},
                      TargetCase{"event:item-{\"a\":1", enCHATLINK_NONE, 0},
                      TargetCase{"event:item-{\"a\":\"" + std::string(2041, 'x') + "\"}", enCHATLINK_NONE, 0},
                      // The record this client writes ends in a line feed.
                      TargetCase{"event:item-{\"a\":\"x\"}\n", enCHATLINK_ITEM, 0},
                      // Control bytes inside the record: a zero byte would cut
                      // the target short in the markup.
                      TargetCase{std::string("event:item-{\"a\":\"x\0y\"}", 22), enCHATLINK_NONE, 0},
                      TargetCase{"event:item-{\"a\":\"x\x01y\"}", enCHATLINK_NONE, 0},
                      TargetCase{"event:item-{\"a\":\"x\ny\"}", enCHATLINK_NONE, 0},
                      TargetCase{"event:item-{\t\"a\":1}", enCHATLINK_NONE, 0},
                      TargetCase{"event:item-{\"a\":\"\x1f\"}", enCHATLINK_NONE, 0},
                      TargetCase{"event:item-{\"a\":\"\x7f\"}", enCHATLINK_NONE, 0},
                      TargetCase{std::string("event:player-1\0", 15), enCHATLINK_NONE, 0},
                      TargetCase{std::string("event:\0item-1", 14), enCHATLINK_NONE, 0}));

SHARES_A_PROCESS(ChatGuardTest);

// Two ways of neutralising are covered: NeutraliseChatText swaps the dangerous character for its
// full-width form, while the writer for an edit's runs uses character references.
TEST(ChatGuardTest, TheWriterNeutralisesPerCharacterAndKeepsRealRunsAndLinks) {
  // 0xB05B: a GB18030 character whose trail byte is "[", followed by
  // digits and "#": no opener, left alone.
  EXPECT_EQ(NeutraliseChatText("\xB0[12#x"), "\xB0[12#x");
  // An opener is "[", digits and "#". Only the bracket changes, to the full-width one (A3 DB). The
  // expected literal is split because the hex escape would otherwise take in the digits 1 and 2.
  EXPECT_EQ(NeutraliseChatText("[12#x"), "\xA3\xDB" "12#x");
  // The first "]" is the trail byte of the character B0 5D and stays. The "#" before the second
  // one would close a colour run, so it becomes full-width (A3 A3).
  EXPECT_EQ(NeutraliseChatText("\xB0]#]"), "\xB0]\xA3\xA3]");

  const std::string table = testsupport::DocDir() + "/chatcolor_guard.ini";
  // Entries 3 and 5 hold the colours used for the runs below, so the writer can turn 0x00FF00 into
  // "[3#" and 0xFFCC00 into "[5#".
  testsupport::WriteFile(table, "[colorindex]\nmax_index=5\n0=0xd2c2b2\n3=0x00ff00\n5=0xffcc00\nspecialindex=5\n");
  LoadChatColorIndex(table.c_str());
  CCtrlEdit edit;
  edit.Replace("<b>", 0x00FF00, 0, nullptr, 0);
  edit.ReplaceLink("Ny", "event:player-4", 0xFFCC00, 0xFFCC00, 0, nullptr);
  // This target is not one of the accepted shapes, so the run keeps its colour and text but gets
  // no anchor.
  edit.ReplaceLink("Fo", "javascript:x", 0xFFCC00, 0xFFCC00, 0, nullptr);
  edit.Replace("[7", kChatDefaultColour, 0, nullptr, 0);
  std::string out;
  GenSafeFormatStrWithEdit(edit, out);
  // Runs in a colour of the table are wrapped as "[n#...#]", and the run in the default colour has
  // no wrapper. The typed "<b>" and "[7" come out as references, so they cannot be taken for the
  // markup the writer adds itself.
  EXPECT_EQ(out, "[3#&lt;b&gt;#][5#<a href='event:player-4'>Ny</a>#][5#Fo#]&#91;7");
}

// A target stands between single quotes in the markup, so an apostrophe in an item's text would
// end the attribute early.
TEST(ChatGuardTest, ItemRecordsInTargetsCannotEndTheirAttribute) {
  EXPECT_EQ(EscapeChatLinkTarget("event:item-{\"n\":\"it's <[1#>\",\"a\":[1]}"),
            "event:item-{\"n\":\"it\\u0027s \\u003c\\u005b1\\u0023\\u003e\",\"a\":[1]}");
  EXPECT_EQ(EscapeChatLinkTarget("event:player-1"), "event:player-1");
  // An escaped quote inside a string does not end it.
  EXPECT_EQ(EscapeChatLinkTarget("event:item-{\"n\":\"a\\\"'\"}"), "event:item-{\"n\":\"a\\\"\\u0027\"}");
}

// The refused sequences are overlong forms (C0 AF, E0 80 AF), a surrogate (ED A0 80), a value just
// past U+10FFFF (F4 90 80 80), a character missing its last byte, and a GB18030 character, which
// starts with a continuation byte. F4 8F BF BF is U+10FFFF itself and must pass.
TEST(ChatGuardTest, Utf8IsStrictAndLongBodiesAreCutAtACharacter) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {{"plain", true},         {"\xE4\xB8\x96", true},     {"\xF4\x8F\xBF\xBF", true},
               {"\xC0\xAF", false},     {"\xE0\x80\xAF", false},    {"\xED\xA0\x80", false},
               {"\xF4\x90\x80\x80", false}, {"\xE4\xB8", false},   {"\xB0\xA1", false}};
  for (const auto& c : cases) EXPECT_EQ(IsTextUTF8(c.text, std::strlen(c.text)), c.ok) << c.text;

  // One byte is left below the limit, but the next character needs three. Cutting at kChatBodyMax
  // would split it, so the cut falls before it and the result is one byte short of the limit.
  std::string body(kChatBodyMax - 1, 'a');
  body += "\xE4\xB8\x96tail";
  const std::string cut = CutChatBody(body);
  EXPECT_EQ(cut.size(), kChatBodyMax - 1);
  EXPECT_EQ(CutChatBody("short"), "short");
}

// Setting a name again replaces its id. The lookup is case-sensitive, and an unknown name gives 0.
TEST(ChatGuardTest, TheNameTableKeepsTheLatestIdAndKnowsNoOtherName) {
  CUserIDMgr* table = CUserIDMgr::GetInstance();
  EXPECT_EQ(table, CUserIDMgr::GetInstance());
  table->SetUserInfo("Bram", 3);
  table->SetUserInfo("Bram", 4);
  EXPECT_EQ(table->GetUserIDByName("Bram"), 4);
  EXPECT_EQ(table->GetUserIDByName("bram"), 0);
}

}  // namespace chat_guard_test
