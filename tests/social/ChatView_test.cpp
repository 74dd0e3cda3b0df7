// The chat view: each channel's lines on exactly their pages with their
// labels, names and links, failures, the 20-line cut, the announcement
// strip and its scroll, links opening their windows, the item tooltip under
// a finger, received links that are not this client's shapes, and the
// expand button deciding whether the view shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "RecordingSound.h"
#include "Scenes.h"
#include "SharedProcess.h"
#include "core/GameScenes.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "hud/DlgMinMap.h"
#include "social/UserIDMgr.h"

namespace chat_view_test {

using chattest::Links;
using chattest::Reply;
using chattest::Text;
using chattest::Utf8;

// Bit i stands for page i, the way PagesHolding builds its mask, so the values have to follow the
// order of the view's pages. A world line expected on pages 0 and 1 is kAll | kWorld, which is 3.
enum { kAll = 1, kWorld = 2, kNation = 4, kCorps = 8, kPrivate = 16 };

// Sets bit i when page i's text contains needle, and returns 0 when no page does. The search is a
// plain substring match, so the needle must not also occur in a label or a name.
int PagesHolding(chattest::ChatDialogs& chat, const std::string& needle) {
  int mask = 0;
  for (int i = 0; i < CDlgChatView::kPages; ++i) {
    if (Text(chat.Page(i)).find(needle) != std::string::npos) mask |= 1 << i;
  }
  return mask;
}

// Counts the recorded engine calls that begin with "StartEffect"; rfind at position 0 is a prefix
// test, so the word further along in a call does not count.
int Effects(testsupport::RecordingSound& sound) {
  int n = 0;
  for (const std::string& call : sound.Engine().Calls()) n += call.rfind("StartEffect", 0) == 0 ? 1 : 0;
  return n;
}

// One message type and where its line belongs. The label is looked at only when pages is not 0, so
// cases that reach no page leave it empty.
struct RouteCase {
  const char* name;
  int type;
  int pages;
  const char* label;  // what precedes the message on its line
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class ChatRouteTest : public chattest::ServerSuite, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(ChatRouteTest, ALinePushedByTheServerReachesExactlyItsPages) {
  const RouteCase& c = GetParam();
  hudtest::Screen screen;
  testsupport::RecordingSound sound;
  chattest::ChatDialogs chat;
  ASSERT_NE(chat.view, nullptr);
  const std::string body = R"({"op":11,"type":)" + std::to_string(c.type) +
                           R"(,"msg":"hello there","id":42,"name":"Bram","toplayer":"Cole"})";
  ASSERT_TRUE(Push(body));
  // Equality of the whole mask also fails on a page that should not have the line, not just on a
  // missing one.
  EXPECT_EQ(PagesHolding(chat, "hello there"), c.pages);
  // Page 0 is enough for the label check because each non-zero mask in kRoutes includes kAll.
  if (c.pages) {
    // Label, message and line end are searched as one piece, so nothing may stand between them and
    // the message has to close its line.
    EXPECT_NE(Text(chat.Page(0)).find(std::string(c.label) + "hello there\n"), std::string::npos)
        << Text(chat.Page(0));
  }
  EXPECT_EQ(Text(chat.view->m_editStrip), c.type == 0 ? "hello there" : "");
  // Every line, and the unused types too, plays the chat sound once.
  EXPECT_EQ(Effects(sound), 1);
}

// The cases sit on the borders of the type ranges: 10 and 9999 both go to the nation and 10000 to
// the corps. A negative type also counts as nation, while 7, between the private types and 10,
// reaches no page.
const RouteCase kRoutes[] = {
    {"System", 1, kAll | kWorld | kNation | kCorps | kPrivate, "[System] "},
    {"World", 2, kAll | kWorld, "[World] Bram:"},
    {"Private3", 3, kAll | kPrivate, "[Private] Bram to Cole says:"},
    {"Private4", 4, kAll | kPrivate, "[Private] Bram to Cole says:"},
    {"NationLow", 10, kAll | kNation, "[Nation] Bram:"},
    {"NationHigh", 9999, kAll | kNation, "[Nation] Bram:"},
    {"Negative", -5, kAll | kNation, "[Nation] Bram:"},
    {"Corps", 10000, kAll | kCorps, "[Corps] Bram:"},
    {"Unused", 7, 0, ""},
    {"Strip", 0, 0, ""},
};
// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Types, ChatRouteTest, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// The members are built before SetUp runs and destroyed in reverse order after TearDown. The
// screen therefore exists before the dialogs and the chat, and the three link windows are
// registered before the chat is made.
class ChatViewTest : public ::testing::Test {
 protected:
  // From here time moves only through ClockAdvanceMs, which lets a test state the exact number of
  // scroll steps.
  void SetUp() override { platform::ClockUseManual(1000, 0); }
  // The clock setting is global and would otherwise reach the next test in a shared process.
  void TearDown() override { platform::ClockUseReal(); }

  hudtest::Screen screen;
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> m_player{CDlgChatView::kDlgPlayer};
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> m_hero{CDlgChatView::kDlgHero};
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> m_corps{CDlgChatView::kDlgCorps};
  chattest::ChatDialogs chat;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class ChatViewFreshTest : public ChatViewTest {};

SHARES_A_PROCESS(ChatViewTest);

TEST_F(ChatViewFreshTest, FailuresShowAsSystemLinesAndBrokenRepliesAreDropped) {
  // Code 2 has a sentence of its own; 77 on the next line has none and falls back to the general
  // one.
  Reply(R"({"op":11,"type":2,"ret":2,"msg":"x"})");
  Reply(R"({"op":11,"type":2,"ret":77})");
  const std::string all = Text(chat.Page(CDlgChatView::kPageAll));
  EXPECT_NE(all.find("[System] Sending failed: you cannot speak on this channel.\n"), std::string::npos) << all;
  EXPECT_NE(all.find("[System] Sending failed.\n"), std::string::npos);
  // World lines do not reach the private page, so equal texts show that a failed world message is
  // spread like a system line and not sent to its own channel.
  EXPECT_EQ(Text(chat.Page(CDlgChatView::kPagePrivate)), all);

  // No int type, no text message: nothing at all.
  Reply(R"({"op":11,"type":"2","msg":"a"})");
  Reply(R"({"op":11,"type":2,"msg":5})");
  Reply(R"({"op":11,"msg":"b"})");
  // The text taken before the three broken replies serves as the baseline, so even an empty line
  // added by one of them would fail here.
  EXPECT_EQ(Text(chat.Page(CDlgChatView::kPageAll)), all);
}

// Id 7 is the own player and 42 somebody else. The test needs its own process: it counts on no
// pending screen copies and on nation 1 being absent, which
// GroupNamesComeFromTheNationsAndOutOfRangeIdsAreUnknown adds to the global map.
TEST_F(ChatViewFreshTest, OwnLinesShowThePlainNameOthersALinkAndAScreenCopy) {
  Reply(R"({"op":11,"type":2,"msg":"mine","id":7,"name":"Ayla"})");
  EXPECT_NE(Text(chat.Page(CDlgChatView::kPageWorld)).find("[World] Ayla:mine"), std::string::npos);
  EXPECT_TRUE(Links(chat.Page(CDlgChatView::kPageWorld)).empty());
  EXPECT_EQ(CScreenUserMsg::GetInstance()->PendingCount(), 0u);

  Reply(R"({"op":11,"type":2,"msg":"yours","id":42,"name":"Bram","chatdata":"1"})");
  EXPECT_NE(Text(chat.Page(CDlgChatView::kPageWorld)).find("[World-Unknown] Bram:yours"), std::string::npos);
  EXPECT_EQ(Links(chat.Page(CDlgChatView::kPageWorld)), std::vector<std::string>{"Bram@event:player-42"});
  EXPECT_EQ(CScreenUserMsg::GetInstance()->PendingCount(), 1u);
  // The line's words take the world colour.
  const CCtrlEdit& world = chat.Page(CDlgChatView::kPageWorld);
  // Item 0 belongs to the page's first line, the player's own.
  EXPECT_EQ(world.GetItem(0)->att->colour, chat.view->SlotColour(1));
}

// A private line is labelled with its own channel on the page and on the
// screen's copy, which opened with an empty "[]" (drawn as one box).
TEST_F(ChatViewTest, APrivateLineCarriesThePrivateChannelsLabelOnThePageAndOnTheScreen) {
  // Copies queued by earlier tests of the shared process would otherwise come up before this line.
  CScreenUserMsg::GetInstance()->Reset();
  Reply(R"({"op":11,"type":3,"msg":"hi","id":42,"name":"Bram","toplayer":"Cole"})");
  EXPECT_NE(Text(chat.Page(CDlgChatView::kPagePrivate)).find("[Private] Bram to Cole says:hi\n"), std::string::npos);
  ASSERT_TRUE(CScreenUserMsg::GetInstance()->GetScreenMsg());
  ASSERT_EQ(CScreenUserMsg::GetInstance()->Current().lines.size(), 1u);
  // The screen's copy has the same words as the page line but no line end.
  EXPECT_EQ(CScreenUserMsg::GetInstance()->Current().lines[0], L"[Private] Bram to Cole says:hi");
  CScreenUserMsg::GetInstance()->Reset();
  // The pages go on to the next test of the process as they were.
  chat.Page(CDlgChatView::kPagePrivate).Clear();
  // A private line goes to the all page as well, so both need clearing.
  chat.Page(CDlgChatView::kPageAll).Clear();
}

TEST_F(ChatViewTest, GroupNamesComeFromTheNationsAndOutOfRangeIdsAreUnknown) {
  NATION_INFO north;
  north.iNationID = 1;
  north.strName = "North";
  // The map is global and keeps this entry for later tests in the process.
  Vela_GLOBAL_DATA::s_mapNation[1] = north;
  const struct {
    const char* chatdata;
    const char* label;
  } cases[] = {{"1", "[World-North] "}, {"99999999999", "[World-Unknown] "}, {"x1", "[World-Unknown] "},
               {"", "[World] "}};
  for (const auto& c : cases) {
    // The label is checked at the very start of the page, where the previous case's line would
    // still stand without this.
    chat.Page(CDlgChatView::kPageWorld).Clear();
    Reply(std::string(R"({"op":11,"type":2,"msg":"m","id":42,"name":"B","chatdata":")") + c.chatdata + "\"}");
    // "99999999999" does not fit a 32-bit int and "x1" is no number, so both count as an unknown
    // group; an empty chatdata gives no group part at all.
    EXPECT_EQ(Text(chat.Page(CDlgChatView::kPageWorld)).rfind(c.label, 0), 0u) << c.chatdata;
  }
}

// Each line links its sender first and then its target. The third line adds only Bram's link,
// because "aYLA" matches the own name with case ignored and stays plain text.
TEST_F(ChatViewTest, PrivateTargetsAreLinkedThroughTheNameTableUnlessTheyAreTheOwnPlayer) {
  CUserIDMgr::GetInstance()->SetUserInfo("Cole", 54);
  CUserIDMgr::GetInstance()->SetUserInfo("Cole", 55);  // renamed players: the latest id wins
  Reply(R"({"op":11,"type":3,"msg":"hi","id":42,"name":"Bram","toplayer":"Cole"})");
  // Dana is not in the name table, so her link carries id 0, a target that opens no window when
  // clicked.
  Reply(R"({"op":11,"type":3,"msg":"hey","id":42,"name":"Bram","toplayer":"Dana"})");
  Reply(R"({"op":11,"type":3,"msg":"yo","id":42,"name":"Bram","toplayer":"aYLA"})");
  const std::vector<std::string> expected = {"Bram@event:player-42", "Cole@event:player-55", "Bram@event:player-42",
                                             "Dana@event:player-0", "Bram@event:player-42"};
  EXPECT_EQ(Links(chat.Page(CDlgChatView::kPagePrivate)), expected);
  EXPECT_NE(Text(chat.Page(CDlgChatView::kPagePrivate)).find("Bram to aYLA says:yo"), std::string::npos);
  EXPECT_EQ(CUserIDMgr::GetInstance()->GetUserIDByName("Eve"), 0);
}

TEST_F(ChatViewTest, EachPageKeepsItsLastTwentyLinesCountingWrappedOnes) {
  // The own id keeps the lines free of links and screen copies, and with no name given each one
  // reads "[World] :line N".
  for (int i = 1; i <= 21; ++i) Reply(R"({"op":11,"type":2,"msg":"line )" + std::to_string(i) + R"(","id":7})");
  for (int page : {CDlgChatView::kPageAll, CDlgChatView::kPageWorld}) {
    const std::string text = Text(chat.Page(page));
    EXPECT_EQ(text.find("line 1\n"), std::string::npos);
    EXPECT_EQ(text.rfind("[World] :line 2\n", 0), 0u) << text;
    EXPECT_EQ(chat.Page(page).GetLineCount(), 20);
  }
  // A message that wraps takes two of the twenty lines.
  Reply(R"({"op":11,"type":2,"id":7,"msg":")" + std::string(120, 'w') + "\"}");
  const std::string text = Text(chat.Page(CDlgChatView::kPageWorld));
  EXPECT_EQ(text.find("line 3\n"), std::string::npos);
  EXPECT_EQ(text.find("line 4\n"), std::string::npos) << "a wrapped line counts twice";
  EXPECT_NE(text.find("line 5\n"), std::string::npos);
  EXPECT_EQ(chat.Page(CDlgChatView::kPageWorld).GetLineCount(), 20);
}

// A page shows whole lines, since the tabs stand right above it: following
// its newest line, and where a drag left it between two lines.
TEST_F(ChatViewTest, APageShowsOnlyWholeLinesAndItsNewestOne) {
  CCtrlEdit& page = chat.Page(CDlgChatView::kPageWorld);
  page.Clear();
  for (int i = 1; i <= 12; ++i) Reply(R"({"op":11,"type":2,"msg":"line )" + std::to_string(i) + R"(","id":7})");
  const struct {
    const char* name;
    int drag;  // pixels the view goes back towards the older lines
  } cases[] = {{"following", 0}, {"dragged_back", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each drag is relative to where the view stands. The first case leaves it following the
    // newest line, and the second goes 7 pixels back from there, so the order of the cases
    // matters.
    page.SetViewPos({0, page.GetViewPos().y - c.drag});
    const int top = page.GetViewPos().y;
    ASSERT_GT(top, 0) << "the lines fill more than the page";
    const std::vector<tagVisibleItem>& runs = page.GetVisibleItems();
    ASSERT_FALSE(runs.empty());
    for (const tagVisibleItem& run : runs) {
      // The run rectangles are in content coordinates, like the view position, so the visible band
      // reaches from top to top plus the page's height.
      EXPECT_GE(run.rect.top, top) << Utf8(run.text);
      EXPECT_LE(run.rect.bottom, top + page.GetHeight()) << Utf8(run.text);
    }
    std::string shown;
    for (const tagVisibleItem& run : runs) shown += Utf8(run.text);
    // Only the view that follows has to show the newest line; after the drag it may be cut off and
    // left out.
    if (c.drag == 0) EXPECT_NE(shown.find(":line 12"), std::string::npos) << shown;
  }
  page.Clear();
  chat.Page(CDlgChatView::kPageAll).Clear();
}

TEST_F(ChatViewFreshTest, PlayerLinesCannotBreakIntoAFakeSystemLine) {
  // Inside the raw string \n stays two characters and becomes a line break only when the JSON is
  // parsed. In a player's name or message both it and <br> turn into spaces, while the system line
  // below keeps its <br> as a break.
  Reply(R"({"op":11,"type":2,"id":42,"name":"B\nC","msg":"a\n[System] b<br>c"})");
  const std::string text = Text(chat.Page(CDlgChatView::kPageWorld));
  EXPECT_EQ(text, "[World] B C:a [System] b c\n");
  Reply(R"({"op":11,"type":1,"msg":"two<br>lines"})");
  EXPECT_NE(Text(chat.Page(CDlgChatView::kPageWorld)).find("[System] two\nlines\n"), std::string::npos);
}

// Every text drawn in the calls lies under a clip within box.
void DrawnWithin(const std::vector<std::string>& calls, const K5_RECT& box) {
  // Clips nest, so they are kept as a stack and a text is measured against the innermost one open
  // when it is drawn.
  std::vector<K5_RECT> clips;
  for (const std::string& call : calls) {
    K5_RECT c;
    // All four numbers must be read for a call to count as a clip; "endclip" fails at its first
    // letter and goes on to the next branch.
    if (std::sscanf(call.c_str(), "clip %d,%d,%d,%d", &c.left, &c.top, &c.right, &c.bottom) == 4) {
      clips.push_back(c);
    } else if (call == "endclip" && !clips.empty()) {
      clips.pop_back();
    } else if (call.rfind("text '", 0) == 0) {
      EXPECT_FALSE(clips.empty()) << call.substr(0, 60);
      // EXPECT_FALSE does not leave the function, and back() on an empty vector is undefined.
      if (clips.empty()) continue;
      const K5_RECT& k = clips.back();
      EXPECT_TRUE(k.left >= box.left && k.top >= box.top && k.right <= box.right && k.bottom <= box.bottom)
          << call.substr(0, 60);
    }
  }
}

// Another player's line and an announcement of 100,000 characters each:
// the page and the scrolling strip draw them inside their boxes, about what
// the boxes show, and a frame lays neither out again.
TEST_F(ChatViewFreshTest, AHundredThousandCharacterLineStaysInsideThePageAndTheStrip) {
  // The phrase has 14 characters, so the loop stops after 7143 copies, at 100,002 characters.
  std::string words;
  while (words.size() < 100000) words += "hold the ford ";
  Reply(R"({"op":11,"type":2,"id":42,"name":"Bram","msg":")" + words + "\"}");
  Reply(R"({"op":2302,"announcements":[{"content":")" + words + "\"}]})");
  CCtrlEdit& strip = chat.view->m_editStrip;
  // One pixel per 10 ms step moves the strip from -width to 400 - width, which is past 0 only
  // while the strip is narrower than 400 pixels.
  for (int step = 0; step < 400; ++step) {
    platform::ClockAdvanceMs(10);
    chat.view->ScrollAnnouncement();
  }
  ASSERT_GT(strip.GetViewPos().x, 0) << "the strip's text has come in";
  testsupport::RecordingUIRenderer& r = screen.renderer;
  for (CCtrlEdit* edit : {&chat.Page(CDlgChatView::kPageAll), &strip}) {
    SCOPED_TRACE(edit == &strip ? "strip" : "page");
    const K5_RECT box = CWndObject::RectToScreen(edit, {0, 0, edit->GetWidth(), edit->GetHeight()});
    const K5_POS origin = CWndObject::PointToScreen(edit->GetParent(), {0, 0});
    for (int frame = 0; frame < 3; ++frame) {
      r.Take();
      r.measured = r.drawn = 0;
      // The clip passed in is far larger than the screen, so any tighter clip in the recorded
      // calls comes from the edit itself.
      edit->Paint(origin, {-4096, -4096, 4096, 4096});
      DrawnWithin(r.Take(), box);
      EXPECT_GT(r.drawn, 0);
      EXPECT_LE(r.drawn, 2000) << "frame " << frame;
      // The first frame may still measure text; later ones have to reuse that layout.
      if (frame > 0) EXPECT_EQ(r.measured, 0) << "frame " << frame << " laid the text out again";
    }
  }
  chat.Page(CDlgChatView::kPageWorld).Clear();
  chat.Page(CDlgChatView::kPageAll).Clear();
}

TEST_F(ChatViewTest, AnnouncementsScrollOnePixelPerStepPauseUnderAFingerAndEndAfterThreeMinutes) {
  testsupport::RecordingSound sound;
  Reply(R"({"op":2302,"announcements":[{"content":"First"},{"content":""},{"content":"[5#Second#]"}]})");
  CCtrlEdit& strip = chat.view->m_editStrip;
  // The empty announcement adds nothing, not even a space, the markup around "Second" is removed,
  // and each text shown is followed by one space.
  EXPECT_EQ(Text(strip), "First Second ");
  EXPECT_EQ(strip.GetLineCount(), 1);
  EXPECT_EQ(Effects(sound), 1);
  ASSERT_TRUE(chat.view->IsAnnouncementActive());
  const int width = strip.GetWidth();
  // A view position of -width puts the start of the text at the strip's right edge, just out of
  // sight.
  EXPECT_EQ(chat.view->AnnouncementPos().x, -width);
  EXPECT_GT(chat.view->AnnouncementEnd(), 0);

  chat.view->ScrollAnnouncement();  // no time has passed
  EXPECT_EQ(chat.view->AnnouncementPos().x, -width);
  platform::ClockAdvanceMs(10);
  chat.view->ScrollAnnouncement();
  EXPECT_EQ(chat.view->AnnouncementPos().x, -width + 1);
  EXPECT_EQ(strip.GetViewPos().x, -width + 1);
  platform::ClockAdvanceMs(9);  // at most one step per 10 ms
  chat.view->ScrollAnnouncement();
  EXPECT_EQ(chat.view->AnnouncementPos().x, -width + 1);

  chat.view->RefWndPro(enREFEVENT_MOUSEENTER, &strip, {0, 0}, nullptr);
  platform::ClockAdvanceMs(50);
  chat.view->ScrollAnnouncement();
  EXPECT_EQ(chat.view->AnnouncementPos().x, -width + 1);
  chat.view->RefWndPro(enREFEVENT_MOUSELEAVE, &strip, {0, 0}, nullptr);
  // 50 ms have passed since the last step, yet the text moves one pixel and not five: time spent
  // paused is not made up.
  chat.view->ScrollAnnouncement();
  EXPECT_EQ(chat.view->AnnouncementPos().x, -width + 2);

  // At the end of its content the text starts again from the right.
  for (int x = -width + 2; x < chat.view->AnnouncementEnd(); ++x) {
    // Each pass moves one pixel, so the last one brings the position to AnnouncementEnd, where it
    // goes back to -width.
    platform::ClockAdvanceMs(10);
    chat.view->ScrollAnnouncement();
  }
  EXPECT_EQ(chat.view->AnnouncementPos().x, -width);

  platform::ClockAdvanceMs(180000);
  chat.view->ScrollAnnouncement();
  EXPECT_FALSE(chat.view->IsAnnouncementActive());
  EXPECT_EQ(Text(strip), "");

  // A type 0 line replaces the strip's text and leaves the scroll alone.
  Reply(R"({"op":11,"type":0,"msg":"Now [3#this#]"})");
  EXPECT_EQ(Text(strip), "Now this");
  EXPECT_FALSE(chat.view->IsAnnouncementActive());
}

TEST_F(ChatViewTest, LinksOpenTheirWindowsWithTheIdAndACityLinkMovesTheMap) {
  // The capital P shows that the link's kind is matched without regard to case.
  chat.view->OnLinkClicked(&chat.Page(0), "event:Player-12");
  chat.view->OnLinkClicked(&chat.Page(0), "event:hero-34");
  chat.view->OnLinkClicked(&chat.Page(0), "event:corps-56");
  ASSERT_NE(m_player.Get(), nullptr);
  ASSERT_NE(m_hero.Get(), nullptr);
  ASSERT_NE(m_corps.Get(), nullptr);
  using Params = std::vector<std::pair<int, int>>;
  EXPECT_EQ(m_player.Get()->params, (Params{{233, 12}}));
  EXPECT_EQ(m_hero.Get()->params, (Params{{233, 34}}));
  EXPECT_EQ(m_corps.Get()->params, (Params{{233, 56}}));
  EXPECT_TRUE(m_player.Get()->isVisible());

  // Links from the strip, item links and forged targets open nothing.
  for (const char* target : {"event:player-", "event:player-0", "event:player-x1", "event:player-12345678901",
                             "event:item-3", "player-12", "event:player-12 ", "event:mail-3"}) {
    // The targets have an empty, zero, non-numeric or overlong id, a trailing space, no "event:"
    // in front, or a kind that opens no window.
    chat.view->OnLinkClicked(&chat.Page(0), target);
  }
  chat.view->OnLinkClicked(&chat.view->m_editStrip, "event:player-99");
  chat.view->OnLinkClicked(&chat.Page(0), nullptr);
  EXPECT_EQ(m_player.Get()->params, (Params{{233, 12}}));

  // A city link goes to the world map's search by the city's name.
  CITY_ITEM city;
  city.iCityID = 101;
  city.strName = "Oakford";
  getSysResManager()->getCityInfo().push_back(city);
  // The map holds the city's index in the list, not the city, so the city has to be appended
  // first.
  Vela_GLOBAL_DATA::s_mapCitys[101] = static_cast<int>(getSysResManager()->getCityInfo().size() - 1);
  testsupport::ScopedTestDialog<CDlgMinMap> radar(CDlgMinMap::IDD);
  GetUI()->CreateDialog(CDlgMinMap::IDD, 0);
  testsupport::ScenesEnd scenesEnd;
  ASSERT_TRUE(testsupport::AddScene<CEmptySceneController>(SCENE_WORLDMAP));
  ASSERT_TRUE(testsupport::AddScene<CEmptySceneController>(SCENE_CITY));
  CSystemDirector::setActiveScene(SCENE_CITY);
  chat.view->OnLinkClicked(&chat.Page(0), "event:city-102");  // no such city: nothing moves
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_CITY);
  // Cleared so that an alert found below can only come from the click on the existing city.
  g_UsrAlertMsg.clear();
  chat.view->OnLinkClicked(&chat.Page(0), "event:city-101");
  EXPECT_TRUE(g_UsrAlertMsg.empty());
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_WORLDMAP);
}

// A screen point over the first character of needle on a page.
K5_POS PointOver(CCtrlEdit& page, const std::string& needle) {
  const std::string text = page.GetText();
  size_t at = text.find(needle);
  EXPECT_NE(at, std::string::npos) << needle;
  int index = 0;
  // Adds up the items' byte lengths until the needle's byte offset is reached, since an item is
  // one character but may take several bytes. In "[World] :x bait y" the needle "bait" starts at
  // byte 11, which is item 11.
  for (size_t bytes = 0; index < page.GetItemCount() && bytes < at; ++index) bytes += std::strlen(page.GetItem(index)->text);
  // Probe the page for a point whose character is that item.
  for (int y = 0; y < page.GetHeight(); y += 2) {
    for (int x = 0; x < page.GetWidth(); x += 2) {
      if (page.GetCharIndexWithCntPoint({x, y}) == index) return CWndObject::PointToScreen(&page, {x, y});
    }
  }
  ADD_FAILURE() << "no point over " << needle;
  return {0, 0};
}

TEST_F(ChatViewFreshTest, PressingAnItemLinkShowsItsTooltipUntilTheFingerLifts) {
  // The backslashes are JSON escapes; once parsed, the link's target holds {"itemID":1,"num":3}.
  const std::string item = R"(<a href='event:item-{\"itemID\":1,\"num\":3}'>Food crate</a>)";
  Reply(R"({"op":11,"type":2,"id":42,"name":"Bram","msg":"see )" + item + R"("})");
  CCtrlEdit& page = chat.Page(CDlgChatView::kPageAll);
  // The two links are the sender's name and the item.
  ASSERT_EQ(Links(page).size(), 2u) << Text(page);

  chat.view->RefWndPro(enREFEVENT_MOUSEDOWN, &page, PointOver(page, "Bram"), nullptr);
  EXPECT_FALSE(chat.view->m_tip.IsVisible());
  chat.view->RefWndPro(enREFEVENT_MOUSEDOWN, &page, PointOver(page, "crate"), nullptr);
  ASSERT_TRUE(chat.view->m_tip.IsVisible());
  EXPECT_EQ(chattest::Utf8(chat.view->m_tip.NameLine().GetWindowText()), "Food crate");
  EXPECT_EQ(Text(chat.view->m_tip.m_editBody).rfind("Count: 3\n", 0), 0u);

  // The finger lifts at 0,0, away from the link, and the tooltip still has to go.
  chat.view->RefWndPro(enREFEVENT_MOUSEUP, &page, {0, 0}, nullptr);
  EXPECT_FALSE(chat.view->m_tip.IsVisible());
  EXPECT_EQ(chat.view->m_tip.m_editBody.GetItemCount(), 0);
}

struct ForgedCase {
  const char* name;
  std::string href;
};
void PrintTo(const ForgedCase& c, std::ostream* os) { *os << c.name; }

class ForgedLinkTest : public ChatViewTest, public ::testing::WithParamInterface<ForgedCase> {};

TEST_P(ForgedLinkTest, ShowsAsPlainTextAndDoesNothingWhenTouched) {
  const ForgedCase& c = GetParam();
  // Built as a value and not as text because the item targets contain quotes that would need
  // escaping.
  Json::Value reply;
  reply["op"] = 11;
  reply["type"] = 2;
  // With the own id the sender's name is no link, so any link found on the page would be the bait.
  reply["id"] = 7;
  reply["msg"] = "x <a href='" + c.href + "'>bait</a> y";
  GetUI()->newNetPackage(&reply);
  CCtrlEdit& page = chat.Page(CDlgChatView::kPageAll);
  EXPECT_EQ(Text(page), "[World] :x bait y\n");
  EXPECT_TRUE(Links(page).empty());
  chat.view->RefWndPro(enREFEVENT_MOUSEDOWN, &page, PointOver(page, "bait"), nullptr);
  EXPECT_FALSE(chat.view->m_tip.IsVisible());
}

// "event:c" has a single character after the prefix. The oversized item is well-formed JSON
// refused for its length alone, and the unclosed one lacks its last brace.
const ForgedCase kForged[] = {
    {"Short", "event:"},
    {"NoKind", "event:-3"},
    {"SevenCharacters", "event:c"},
    {"NonNumeric", "event:player-12a"},
    {"OverlongId", "event:hero-99999999999"},
    {"Zero", "event:corps-0"},
    {"UnknownKind", "event:mail-4"},
    {"OversizedItem", "event:item-{\"itemID\":1,\"pad\":\"" + std::string(2100, 'p') + "\"}"},
    {"UnclosedItem", "event:item-{\"itemID\":1"},
};
INSTANTIATE_TEST_SUITE_P(Targets, ForgedLinkTest, ::testing::ValuesIn(kForged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatViewTest, OnlyTheExpandButtonDecidesWhetherTheViewShowsSaveForASceneChange) {
  const int viewHandle = chat.view->GetHandle();
  // The pop-up expanded the view once when it was wired.
  EXPECT_TRUE(chat.pop->GetChatViewStatus());
  EXPECT_TRUE(chat.view->IsVisible());
  // While the pop-up is expanded a request to hide the view has no effect; after the collapse
  // below, a request to show it has none either.
  GetUI()->SetShow(viewHandle, false, false);
  EXPECT_TRUE(chat.view->IsVisible());

  chat.pop->OnBtnexpandClick();
  EXPECT_FALSE(chat.view->IsVisible());
  GetUI()->SetShow(viewHandle, true, true);
  EXPECT_FALSE(chat.view->IsVisible());
  chat.pop->OnBtnexpandClick();
  EXPECT_TRUE(chat.view->IsVisible());

  // The scene change's close-all hides it; the pop-up stays expanded.
  GetUI()->closeAllDialog();
  EXPECT_FALSE(chat.view->IsVisible());
  EXPECT_TRUE(chat.pop->GetChatViewStatus());
  // The pop-up's status still says expanded, so this request is granted, unlike the one made while
  // it was collapsed.
  GetUI()->SetShow(viewHandle, true, false);
  EXPECT_TRUE(chat.view->IsVisible());
}

TEST_F(ChatViewTest, TheLockTogglesTransparencyAndTouchesBringTheExpandButtonBack) {
  EXPECT_TRUE(chat.view->IsTransparent());
  EXPECT_EQ(chat.view->GetBgAni(), nullptr);
  chat.bar->OnBtnLockClick();
  EXPECT_FALSE(chat.view->IsTransparent());
  EXPECT_STREQ(chat.view->GetBgAni(), "panel");
  EXPECT_STREQ(chat.view->m_imgDecor[0].GetBgAni(), "cell");
  chat.bar->OnBtnLockClick();
  EXPECT_EQ(chat.view->m_imgDecor[0].GetBgAni(), nullptr);

  chat.pop->SetVisible(false);
  // The event names a page as its source, so a touch on a child of the view is enough to bring the
  // hidden pop-up back.
  chat.view->RefWndPro(enREFEVENT_BINDTOFRONT, &chat.Page(0), {0, 0}, nullptr);
  EXPECT_TRUE(chat.pop->IsVisible());
  chat.view->OnBtnWorldClick();
  EXPECT_EQ(chat.view->GetVisibleEdit(), &chat.Page(CDlgChatView::kPageWorld));
}

}  // namespace chat_view_test
