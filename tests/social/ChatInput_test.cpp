// The chat input: op 10 frames of each channel row as the server records
// them, private prefixes, the length limit, the channel change after a
// private line, links published by other windows, typed markup reaching the
// server neutralised, the keyboard moving the chat, and the codes other
// windows pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "SharedProcess.h"
#include "hud/ChatColor.h"
#include "hud/ChatHtml.h"
#include "hud/ChatPublish.h"
#include "social/ChatGuard.h"
#include "ui/TString.h"

namespace chat_input_test {

using Frames = std::vector<std::vector<std::string>>;
using chattest::Text;

// The screen is declared before the dialogs, so it is constructed first and destroyed last. Both
// exist before SetUp marks where the test's own frames start.
class ChatInputTest : public chattest::ServerSuite {
 protected:
  // Replaces whatever the field held, so a text left from an earlier step does not mix with the
  // new one.
  void Type(const std::string& utf8) { chat.bar->m_editMessage.SetWindowTextWithUTF8(utf8.c_str()); }
  // Goes through the handler of the send button, so row, prefix and length are checked as for a
  // tap.
  void Send(const std::string& utf8) {
    Type(utf8);
    chat.bar->OnBtnsendClick();
  }
  hudtest::Screen screen;
  chattest::ChatDialogs chat;
};

// A frame's fields are the channel, the text and the receiver. The first text is sent without
// choosing a row and goes out as world, channel 2. The nation and corps channels carry the own ids
// that ChatDialogs sets: 107 for nation 7 and 10025 for corps 25.
TEST_F(ChatInputTest, EachRowSendsItsChannelAndAPrivatePrefixSwitchesToPrivate) {
  Send("hello");
  chat.bar->SelectRow(CDlgChat::kRowNation);
  Send("to the nation");
  chat.bar->SelectRow(CDlgChat::kRowCorps);
  Send("to the corps");
  chat.bar->SelectRow(CDlgChat::kRowWorld);
  // Sent from the world row: the "/name " prefix alone makes it private. The spaces around the
  // line are dropped, and the name moves from the text into the receiver field.
  Send("  /Bram hi there  ");
  const Frames expected = {{"2", "hello", ""},
                           {"107", "to the nation", ""},
                           {"10025", "to the corps", ""},
                           {"3", "hi there", "Bram"}};
  EXPECT_EQ(ChatFrames(4), expected);
  EXPECT_EQ(chat.bar->GetSelectedRow(), CDlgChat::kRowPrivate);
  EXPECT_EQ(chat.bar->GetRememberedText(), "/Bram ");
  EXPECT_EQ(Text(chat.bar->m_editMessage), "/Bram ");
  // The name is kept in GB18030, so it is converted before the comparison.
  EXPECT_EQ(chattest::Utf8(chat.bar->GetLastPrivateName()), "Bram");
  // The prefix stays for the next message to the same player.
  chat.bar->m_editMessage.ReplaceWithUTF8("again", kCaptionColor, 0, nullptr);
  chat.bar->OnBtnsendClick();
  // ChatFrames collects from the test's mark every time, so the list still holds the four earlier
  // frames and the new one is the last.
  EXPECT_EQ(ChatFrames(5).back(), (std::vector<std::string>{"3", "again", "Bram"}));
}

TEST_F(ChatInputTest, NothingTypedReachesStandardOutput) {
  ::testing::internal::CaptureStdout();
  Send("a secret plan");
  Send("/Bram meet at noon");
  const std::string printed = ::testing::internal::GetCapturedStdout();
  // Shows that both lines really went out; otherwise the searches below would pass without proving
  // anything.
  EXPECT_EQ(ChatFrames(2).size(), 2u);
  EXPECT_EQ(printed.find("secret plan"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("meet at noon"), std::string::npos) << printed;
}

TEST_F(ChatInputTest, IncompletePrivateTextsAndOverlongTextsSendNothingAndStay) {
  // The texts lack, in turn, everything, the space and message, the message, the name, and the
  // slash. A refused text must stay in the field unchanged so the player can complete it.
  chat.bar->SelectRow(CDlgChat::kRowPrivate);
  // Each says how to name the receiver.
  for (const char* text : {"", "/Bram", "/Bram   ", "/   ", "Bram hi"}) {
    // Cleared on each pass, so an alert left by the previous text cannot satisfy the check.
    g_UsrAlertMsg.clear();
    Send(text);
    EXPECT_EQ(Text(chat.bar->m_editMessage), text);
    EXPECT_EQ(chattest::Alert(), "Write /name and a space before a private message.") << text;
  }
  chat.bar->SelectRow(CDlgChat::kRowWorld);
  g_UsrAlertMsg.clear();
  // One character over the limit of 50. The text of exactly 50 further down is sent and empties
  // the field.
  Send(std::string(51, 'x'));
  EXPECT_EQ(chattest::Alert(), "The text may hold at most 50 characters.");
  EXPECT_EQ(Text(chat.bar->m_editMessage), std::string(51, 'x'));
  Send(std::string(50, 'y'));
  EXPECT_EQ(Text(chat.bar->m_editMessage), "");
  // Only the last text went out.
  EXPECT_EQ(ChatFrames(1), (Frames{{"2", std::string(50, 'y'), ""}}));
  // Typing past the limit says so too.
  g_UsrAlertMsg.clear();
  // The event is raised by hand, as the edit would when a key is refused. The field is empty here,
  // so the alert comes from the event and not from a check of the text.
  chat.bar->RefWndPro(enREFEVENT_BEYONDMAXLEN, &chat.bar->m_editMessage, {0, 0}, nullptr);
  EXPECT_EQ(chattest::Alert(), "The text may hold at most 50 characters.");
}

// The private row remembers the last receiver. A plain draft gets that prefix when the row is
// chosen, while a draft that already names a receiver keeps its own: "/Dana own" does not become
// "/Cole /Dana own".
TEST_F(ChatInputTest, ChoosingPrivateAfterAPrivateLinePutsThePrefixBeforeThePlainText) {
  chat.bar->SelectRow(CDlgChat::kRowPrivate);
  Send("/Cole first");
  chat.bar->SelectRow(CDlgChat::kRowWorld);
  Type("plain");
  chat.bar->SelectRow(CDlgChat::kRowPrivate);
  EXPECT_EQ(Text(chat.bar->m_editMessage), "/Cole plain");
  chat.bar->SelectRow(CDlgChat::kRowWorld);
  Type("/Dana own");
  chat.bar->SelectRow(CDlgChat::kRowPrivate);
  EXPECT_EQ(Text(chat.bar->m_editMessage), "/Dana own");
}

// Follows published links the whole way: into the edit, out in the frame, back through the parser,
// and onto the world page as an echo from the server.
TEST_F(ChatInputTest, LinksPublishedByAnotherWindowArriveAsLinkMarkup) {
  LinkPublishWithUTF8("Bram", "event:player-12", GetColorWithIndex(5));
  InfoPublishWithUTF8(" is here", kChatDefaultColour, false);
  Json::Value item;
  item["itemID"] = 1;
  item["num"] = 2;
  // Holds an apostrophe, a tag, and a colour opener and closer, which would break the link's
  // attribute or the colour run around it if they were written as they are.
  item["note"] = "O'Neil's <b>[3#crate#]";
  PublishDirectWithJson(item);
  chat.bar->OnBtnsendClick();
  const Frames frames = ChatFrames(1);
  ASSERT_EQ(frames.size(), 1u);
  const std::string& sent = frames[0][1];
  // Finding the text at position 0 means that the message starts with it. The item's link comes
  // after it and is checked separately.
  EXPECT_EQ(sent.rfind("[5#<a href='event:player-12'>Bram</a>#] is here", 0), 0u) << sent;

  // The item's record reaches a reader intact, and its tooltip shows.
  CChatHtml parse;
  parse.ParseWithUTF8(sent, kChatDefaultColour);
  std::string target;
  for (const structObj& run : parse.GetObjs()) {
    if (run.link && run.href && run.href->rfind("event:item-", 0) == 0) target = *run.href;
  }
  ChatLinkTarget link;
  ASSERT_TRUE(ParseChatLinkTarget(target, link)) << sent;
  Json::Value back;
  ASSERT_TRUE(jsonget::Parse(link.itemJson.data(), link.itemJson.size(), back)) << link.itemJson;
  // Comparing whole values shows that the escapes used on the way decode to the very text of the
  // note.
  EXPECT_EQ(back, item);
  Json::Value echo;
  echo["op"] = 11;
  echo["type"] = 2;
  echo["id"] = 42;
  echo["name"] = "Bram";
  echo["msg"] = sent;
  GetUI()->newNetPackage(&echo);
  // The three links are the speaker's name, the published player and the item.
  EXPECT_EQ(chattest::Links(chat.Page(CDlgChatView::kPageWorld)).size(), 3u);
  chat.view->ShowTipLogic("Food crate", target);
  EXPECT_TRUE(chat.view->m_tip.IsVisible());
}

// The name becomes the end of the test's name, typed is what goes into the field, and sent is the
// exact text expected in the frame.
struct TypedCase {
  const char* name;
  const char* typed;
  const char* sent;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

// ChatInputTest already derives from testing::Test, so the parameter comes from
// WithParamInterface, which adds no second Test base.
class TypedMarkupTest : public ChatInputTest, public ::testing::WithParamInterface<TypedCase> {};

SHARES_A_PROCESS(TypedMarkupTest);

// Checks both directions: the frame holds the neutralised text, and the same text echoed by the
// server shows what was typed.
TEST_P(TypedMarkupTest, ReachesTheServerNeutralisedAndReadsBackAsTheSameText) {
  const TypedCase& c = GetParam();
  Send(c.typed);
  const Frames frames = ChatFrames(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][1], c.sent);
  CChatHtml parse;
  parse.ParseWithUTF8(frames[0][1], kChatDefaultColour);
  // No run may be a link or have a colour of its own, or some typed markup would have taken
  // effect.
  for (const structObj& run : parse.GetObjs()) {
    EXPECT_FALSE(run.link);
    EXPECT_EQ(run.colour, kChatDefaultColour);
  }
  // Back from the server, the line shows what was typed, character for
  // character, and nothing of it is a link.
  chat.Page(CDlgChatView::kPageWorld).Clear();
  Json::Value echo;
  echo["op"] = 11;
  echo["type"] = 2;
  echo["id"] = 42;
  echo["name"] = "Bram";
  echo["msg"] = frames[0][1];
  GetUI()->newNetPackage(&echo);
  const std::string page = Text(chat.Page(CDlgChatView::kPageWorld));
  EXPECT_NE(page.find(std::string("Bram:") + c.typed + "\n"), std::string::npos) << page;
  // The one link left is the speaker's name, made from the name and id of the echo.
  EXPECT_EQ(chattest::Links(chat.Page(CDlgChatView::kPageWorld)), std::vector<std::string>{"Bram@event:player-42"});
}

// "[12" is escaped even without its "#", since text that follows could complete the opener. In
// "[x] #1" neither sign can open or close a run, so both stay. A typed "&" becomes "&amp;", so a
// typed "&lt;" reads back as those four characters and not as "<".
const TypedCase kTyped[] = {
    {"Link", "<a href='event:player-1'>x</a>", "&lt;a href='event:player-1'&gt;x&lt;/a&gt;"},
    {"Colour", "[1#red#] ok", "&#91;1#red&#35;] ok"},
    {"Closer", "a#]b", "a&#35;]b"},
    {"Break", "one<br>two", "one&lt;br&gt;two"},
    {"Bold", "Hello <b>all</b>", "Hello &lt;b&gt;all&lt;/b&gt;"},
    {"OpenerAtTheEnd", "[12", "&#91;12"},
    {"Harmless", "[x] #1 a>b", "[x] #1 a&gt;b"},
    {"TypedReferences", "&lt; &amp; &#91; & b&c", "&amp;lt; &amp;amp; &amp;#91; &amp; b&amp;c"},
};
// Names the tests after the cases. googletest wants such names unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, TypedMarkupTest, ::testing::ValuesIn(kTyped),
                         [](const auto& info) { return std::string(info.param.name); });

// The point passed with the keyboard event carries its width and height. A height of 300 on the
// 768 high screen puts the bar's bottom at 468, and the two other dialogs move by the same
// distance.
TEST_F(ChatInputTest, TheKeyboardMovesTheChatUpAndBackAndReturnSends) {
  const int barTop = chat.bar->GetClientRect().top;
  const int viewTop = chat.view->GetClientRect().top;
  const int popTop = chat.pop->GetClientRect().top;
  // No on-screen keyboard: nothing moves.
  chat.bar->RefWndPro(enREFEVENT_KEYBOARDSHOWED, &chat.bar->m_editMessage, {1024, 0}, nullptr);
  EXPECT_EQ(chat.bar->GetClientRect().top, barTop);
  chat.bar->RefWndPro(enREFEVENT_KEYBOARDSHOWED, &chat.bar->m_editMessage, {1024, 300}, nullptr);
  EXPECT_EQ(chat.bar->GetClientRect().bottom, 768 - 300);
  // Negative, as the bar moves up; GetKeyboardShift reports the same distance as a positive
  // number.
  const int dy = chat.bar->GetClientRect().top - barTop;
  EXPECT_LT(dy, 0);
  EXPECT_EQ(chat.view->GetClientRect().top, viewTop + dy);
  EXPECT_EQ(chat.pop->GetClientRect().top, popTop + dy);
  EXPECT_EQ(chat.bar->GetKeyboardShift(), -dy);

  Type("by return");
  // Return sends the text but does not lower the chat; only the hidden event does that.
  chat.bar->RefWndPro(enREFEVENT_ENTERKEY, &chat.bar->m_editMessage, {10, 0}, nullptr);
  EXPECT_EQ(ChatFrames(1), (Frames{{"2", "by return", ""}}));
  EXPECT_EQ(chat.bar->GetClientRect().top, barTop + dy);  // still up until the keyboard goes

  chat.bar->RefWndPro(enREFEVENT_KEYBOARDHIDDEN, &chat.bar->m_editMessage, {0, 0}, nullptr);
  EXPECT_EQ(chat.bar->GetClientRect().top, barTop);
  EXPECT_EQ(chat.view->GetClientRect().top, viewTop);
  EXPECT_EQ(chat.pop->GetClientRect().top, popTop);
  EXPECT_EQ(chat.bar->GetKeyboardShift(), 0);
}

// The second argument is a number carried in a pointer. Passing kCodeShow itself only shows the
// bar and keeps row and draft, while 1 chooses the nation row and 3 the private row.
TEST_F(ChatInputTest, OtherWindowsChooseTheRowAndShowTheBar) {
  Type("draft");
  GetUI()->SetShow(chat.bar->GetHandle(), false, false);
  chat.bar->SetParam(CDlgChat::kCodeShow, reinterpret_cast<void*>(CDlgChat::kCodeShow));
  EXPECT_TRUE(chat.bar->IsVisible());
  EXPECT_EQ(chat.bar->GetSelectedRow(), CDlgChat::kRowWorld);
  EXPECT_EQ(Text(chat.bar->m_editMessage), "draft");
  chat.bar->SetParam(CDlgChat::kCodeShow, reinterpret_cast<void*>(1));
  EXPECT_EQ(chat.bar->GetSelectedRow(), CDlgChat::kRowNation);
  chat.bar->SetParam(CDlgChat::kCodeShow, reinterpret_cast<void*>(3));
  EXPECT_EQ(chat.bar->GetSelectedRow(), CDlgChat::kRowPrivate);
  // No private line has been sent in this test, so there is no prefix to put in, and the draft is
  // gone.
  EXPECT_EQ(Text(chat.bar->m_editMessage), "");
  // The private prefix a window publishes with remember stays after sending.
  InfoPublishWithUTF8("/Bram ", kChatDefaultColour, true);
  chat.bar->m_editMessage.ReplaceWithUTF8("hi", kChatDefaultColour, 0, nullptr);
  chat.bar->OnBtnsendClick();
  EXPECT_EQ(ChatFrames(1), (Frames{{"3", "hi", "Bram"}}));
  // The field is not empty after sending: the remembered prefix is back, ready for the next
  // message.
  EXPECT_EQ(Text(chat.bar->m_editMessage), "/Bram ");
}

}  // namespace chat_input_test
