// The troop weaving editor against the scripted server: the troop request
// by weave mode, the weave and the dismissal exactly as sent, carried
// amounts that stop the weave, the results and whom they reach, and the
// editor's slider and page arithmetic as one table of cases.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "ArmyTestSupport.h"
#include "SharedProcess.h"
#include "army/Dlgarmyweavebg.h"
#include "hud/HudText.h"

namespace weaveeditor_test {

using Params = std::vector<std::pair<int, int>>;

// A troop holding 300 soldiers of type 3, 500 more on hand, two formations,
// tactics set, resources on hand.
constexpr const char* kTroop = R"({"op":406,"formations":[1,2],
  "soldiers":[{"id":3,"num":500,"appetite":1.5,"capacity":2}],
  "holdSoldier":{"id":3,"num":300,"appetite":1.5,"capacity":2},"soldierMax":1000,"resource":[100,200,300,400],
  "attackPolicy":1,"defensePolicy":0,"attackTactics":5,"defenseTactics":2,
  "attackOrder":[4,3,2,1],"defenseOrder":[1,2,3,4]})";

// Openers hand their codes to the frame, and the weave button is the frame's too; the fields,
// sliders and slots that the tests read belong to the editor inside it. Most tests open the frame
// with Open, play the server's answer with herotest::Reply, and then look at the editor or at the
// requests sent.
class WeaveEditorTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    frame = hudtest::Make<CDlgarmyweavebg>(CDlgarmyweavebg::IDD);
    ASSERT_NE(frame, nullptr);
    editor = &frame->m_dlgEditor;
  }
  // Hidden before the base fixture is taken down, because the tests of a suite share one process
  // and the next one starts its own opening.
  void TearDown() override {
    GetUI()->SetShow(frame->GetHandle(), false, false);
    armytest::ArmySuiteT<true>::TearDown();
  }
  // Hero, manor, formation and troop go in before the mode, since the request made on opening
  // carries the hero and the manor along with a type taken from the mode. Each opening sends one
  // request 405. The troop id comes from code 10 here, as kTroop carries none.
  void Open(int mode, int manor = 77, int hero = 7, int troop = 55, int formation = 2) {
    IUI* ui = GetUI();
    ui->SetParam(frame->GetHandle(), 2, HeroParam(hero));
    ui->SetParam(frame->GetHandle(), 3, HeroParam(manor));
    ui->SetParam(frame->GetHandle(), 9, HeroParam(formation));
    ui->SetParam(frame->GetHandle(), 10, HeroParam(troop));
    ui->SetParam(frame->GetHandle(), 4, HeroParam(mode));
    ui->SetShow(frame->GetHandle(), true, true);
  }
  void Type(CCtrlEdit& edit, const char* text) { edit.SetWindowText(text); }
  // The four amounts stand in the order of the request's resource array, crop last. Nothing checks
  // them here; the weave button does that.
  void TypeCarried(const char* a, const char* b, const char* c, const char* d) {
    const char* texts[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) Type(editor->m_editRes[i], texts[i]);
  }

  CDlgarmyweavebg* frame = nullptr;
  CDlgarmyweave* editor = nullptr;
};

// A weave mode and the type its troop request has to carry.
struct TypeCase {
  int mode;
  int type;
};

class TroopRequestTest : public WeaveEditorTest, public ::testing::WithParamInterface<TypeCase> {};

SHARES_A_PROCESS(TroopRequestTest);

// Opening sends the first request and code 405 the second. Both must have the same body, so asking
// again keeps the hero, the manor and the type. The tactics dialog passes this code after a
// success in hero mode.
TEST_P(TroopRequestTest, AsksForTheTroopWithTheTypeOfItsMode) {
  Open(GetParam().mode);
  GetUI()->SetParam(frame->GetHandle(), 405, HeroParam(1));
  const std::string body = "{\"id\":7,\"manorID\":77,\"type\":" + std::to_string(GetParam().type) + "}";
  EXPECT_EQ(Bodies(405), (std::vector<std::string>{body, body}));
}

// Modes 1 to 3 share type 0; from mode 4 on the type is the mode less 3, so mode 7 gives 4.
INSTANTIATE_TEST_SUITE_P(Modes, TroopRequestTest,
                         ::testing::Values(TypeCase{1, 0}, TypeCase{2, 0}, TypeCase{3, 0}, TypeCase{4, 1},
                                           TypeCase{5, 2}, TypeCase{6, 3}, TypeCase{7, 4}));

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class WeaveEditorFreshTest : public WeaveEditorTest {};

SHARES_A_PROCESS(WeaveEditorTest);

// Hero 6 stands first in the list so that the editor has to find hero 7 by its id. Manor -1
// together with a list under code 0 is what spares the request; the list has to be there before
// the mode is set.
TEST_F(WeaveEditorTest, FromTheHeroScreenWithoutAManorTheHeroListFillsItAndNothingIsAsked) {
  Json::Value hero = armytest::Hero(7, "Ada");
  hero["troop"] = armytest::Troop(55, 5, 3, 300, 2);
  hero["formations"] = herotest::Parse("[1,2,5]");
  const Json::Value list = armytest::HeroList({armytest::Hero(6, "Bo"), hero});
  GetUI()->SetParam(frame->GetHandle(), 2, HeroParam(7));
  GetUI()->SetParam(frame->GetHandle(), 3, HeroParam(-1));
  GetUI()->SetParam(frame->GetHandle(), 0, const_cast<Json::Value*>(&list));
  GetUI()->SetParam(frame->GetHandle(), 4, HeroParam(kWeaveHero));
  EXPECT_EQ(Ops(), std::vector<int>{});
  // No code 10 was passed, so the troop id can only come from the hero's troop in the list.
  EXPECT_EQ(editor->TroopId(), 55);
  EXPECT_EQ(Text(editor->m_stName), getSysResManager()->GetIniString(5, 3, 1));
  EXPECT_TRUE(Shows(editor->m_imgSoldierSlot[0], kSpriteSoldier, 3));
  EXPECT_TRUE(editor->SlotChecked(1));
  EXPECT_EQ(Text(editor->m_stSlotCount[0]), "300");
  // Slots follow the position in the formations list [1,2,5], not the id: formation 5 fills the
  // third slot. The selected one is the troop's own, 2.
  EXPECT_TRUE(Shows(editor->m_imgFormationSlot[2], kSpriteFormation, 5));
  EXPECT_TRUE(Shows(editor->m_imgFormation, kSpriteFormation, 2));
  EXPECT_EQ(editor->m_editSoldiers.GetText(), "300");
  EXPECT_EQ(editor->m_editRes[3].GetText(), "40");
  EXPECT_EQ(Text(editor->m_stForecast), "3 rounds");
}

// The most soldiers a hero may lead comes with the hero list alone: the
// weaving list's rows open the editor without one, and then neither an
// empty row nor the number of the hero opened before may stand there.
TEST_F(WeaveEditorTest, TheMostAHeroMayLeadShowsOnlyWhereTheHeroListGaveIt) {
  // The first opening gives hero 7 a maximum from the list. The second, for hero 8 without a list,
  // checks that this number does not linger in the same editor.
  Json::Value hero = armytest::Hero(7, "Ada");
  hero["troop"] = armytest::Troop(55, 5, 3, 300, 2);
  const Json::Value list = armytest::HeroList({hero});
  GetUI()->SetParam(frame->GetHandle(), 2, HeroParam(7));
  GetUI()->SetParam(frame->GetHandle(), 3, HeroParam(-1));
  GetUI()->SetParam(frame->GetHandle(), 0, const_cast<Json::Value*>(&list));
  GetUI()->SetParam(frame->GetHandle(), 4, HeroParam(kWeaveHero));
  EXPECT_EQ(Text(editor->m_stHeroMax), "1000");
  EXPECT_TRUE(editor->m_stHeroMax.IsVisible());
  EXPECT_TRUE(editor->HeroMaxCaption().IsVisible());

  Open(kWeaveCity, 77, 8);
  herotest::Reply(kTroop);
  EXPECT_EQ(Text(editor->m_stHeroMax), "");
  EXPECT_FALSE(editor->m_stHeroMax.IsVisible());
  EXPECT_FALSE(editor->HeroMaxCaption().IsVisible());
  // The maximum in the troop reply is a separate field and still shows, so the blank above is not
  // the mark of a reply that went unread.
  EXPECT_EQ(Text(editor->m_stMax), "1000");
}

TEST_F(WeaveEditorTest, AWeaveIsSentPieceByPieceInItsOrder) {
  Open(kWeaveCity);
  herotest::Reply(kTroop);
  // Mark leaves the request made on opening out of what Ops and Bodies return, so that only what
  // the click sends is compared.
  Mark();
  TypeCarried("10", "20", "30", "40");
  frame->OnBtnwevasClick();
  // Soldiers, formation and tactics were not touched and come back as the reply and the opener
  // gave them; only the carried amounts were typed. They add up to 100, within the capacity of
  // 600, and each is within its stock. The whole body is one string, so the order of its keys is
  // checked as well.
  EXPECT_EQ(Bodies(407), (std::vector<std::string>{
                             "{\"id\":7,\"type\":0,\"manorID\":77,\"soldierID\":3,\"soldierNum\":300,"
                             "\"resource\":[10,20,30,40],\"formation\":2,\"defensePolicy\":0,"
                             "\"defenseOrder\":[1,2,3,4],\"defenseTactics\":2,\"attackPolicy\":1,"
                             "\"attackOrder\":[4,3,2,1],\"attackTactics\":5}"}));
}

// Each case breaks one rule: a negative amount, 201 of a resource with 200 on hand though the load
// would fit, and 100 + 200 + 300 + 1 = 601 against a capacity of 600 though each amount is in
// stock.
class BadCarriedTest : public WeaveEditorTest,
                       public ::testing::WithParamInterface<std::vector<const char*>> {};

SHARES_A_PROCESS(BadCarriedTest);

TEST_P(BadCarriedTest, ShowsTheAlertAndSendsNothing) {
  Open(kWeaveCity);
  herotest::Reply(kTroop);
  Mark();
  const std::vector<const char*>& t = GetParam();
  TypeCarried(t[0], t[1], t[2], t[3]);
  frame->OnBtnwevasClick();
  // The alert has to stop the weave itself: a request sent beside it would fail here.
  EXPECT_EQ(Ops(), std::vector<int>{});
  ASSERT_FALSE(alerts->texts.empty());
  EXPECT_EQ(alerts->texts.back(), getSysResManager()->GetIniString(14, 34, 1));
}

// Capacity 300 x 2 = 600; on hand 100, 200, 300, 400.
INSTANTIATE_TEST_SUITE_P(Amounts, BadCarriedTest,
                         ::testing::Values(std::vector<const char*>{"-1", "0", "0", "0"},
                                           std::vector<const char*>{"0", "201", "0", "0"},
                                           std::vector<const char*>{"100", "200", "300", "1"}));

// A count of 0 turns the weave button into a dismissal, request 903 instead of 407. Its type is 0
// even in modes 4 and 7, whose troop requests carry 1 and 4.
TEST_F(WeaveEditorTest, ACountOfNoneDismissesTheTroopInEveryModeAndNothingWithoutATroop) {
  for (int mode : {1, 2, 4, 7}) {
    Open(mode);
    herotest::Reply(kTroop);
    Type(editor->m_editSoldiers, "0");
    TypeCarried("0", "0", "0", "0");
    frame->OnBtnwevasClick();
  }
  // Troop id -1 means there is no troop to dismiss, so this fifth opening adds no body to the four
  // expected below.
  Open(kWeaveCity, 77, 7, -1);
  herotest::Reply(kTroop);
  Type(editor->m_editSoldiers, "0");
  frame->OnBtnwevasClick();
  const std::string body = "{\"troopID\":55,\"type\":0}";
  EXPECT_EQ(Bodies(903), (std::vector<std::string>{body, body, body, body}));
  EXPECT_EQ(Bodies(407), std::vector<std::string>{});
}

TEST_F(WeaveEditorTest, ResultsReachTheListTheHeroScreenTheSceneAndTheKingsCommand) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> list{CDlgarmyweave::kDlgList};
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> heroes{CDlgarmyweave::kDlgHeroScreen};
  bagtest::ManorScene& manor = bagtest::ActiveManor();
  // The manor scene outlives a single test in the shared process, so codes left by an earlier one
  // are dropped first.
  manor.codes.clear();
  // Keeps only the reload code 401 among what the troop list was handed. Before anything has
  // reached the list there is no dialog yet, and the result is empty.
  const auto listed = [&] {
    Params p = list.Get() ? list.Get()->params : Params{};
    Params reloads;
    for (const auto& c : p) {
      if (c.first == 401) reloads.push_back(c);
    }
    return reloads;
  };

  // A weave by the king's command asks for 1173, with an empty body, on top of reloading the list.
  // The manor scene hears nothing of it.
  Open(kWeaveKing, 1);
  herotest::Reply(R"({"op":104,"ret":0,"c_op":407})");
  EXPECT_EQ(Ops(), (std::vector<int>{405, 1173}));
  EXPECT_EQ(Bodies(1173), (std::vector<std::string>{""}));
  EXPECT_FALSE(frame->IsVisible());
  EXPECT_EQ(alerts->texts.back(), getSysResManager()->GetIniString(57, 600, 32));
  EXPECT_EQ(listed(), (Params{{401, 1}}));
  EXPECT_TRUE(manor.codes.empty());

  Open(kWeaveHero);
  herotest::Reply(R"({"op":104,"ret":0,"c_op":407})");
  ASSERT_NE(heroes.Get(), nullptr);
  // In hero mode the reload goes to the hero screen instead of the list. The recorder adds up over
  // the whole test, so the single entry for the list is still the one from the king's command.
  EXPECT_EQ(heroes.Get()->params, (Params{{401, 1}}));
  EXPECT_EQ(listed(), (Params{{401, 1}}));  // the list is left alone in mode 2
  herotest::Reply(R"({"op":104,"ret":0,"c_op":903})");
  EXPECT_EQ(listed(), (Params{{401, 1}}));

  Open(kWeaveCity);
  // On success the editor shows its own text: the server's "Gone" must not appear, unlike the text
  // of a refusal further down.
  herotest::Reply(R"({"op":104,"ret":0,"c_op":903,"errstr":"Gone"})");
  EXPECT_EQ(alerts->texts.back(), getSysResManager()->GetIniString(57, 600, 77));
  EXPECT_EQ(listed(), (Params{{401, 1}, {401, 1}}));
  // A dismissal in city mode also tells the manor scene, with code 703; the list now has its
  // second reload.
  EXPECT_EQ(manor.codes, (std::vector<std::pair<int, bool>>{{703, true}}));

  // A refusal is shown and changes nothing.
  GetUI()->SetShow(frame->GetHandle(), true, true);
  // The frame was shown again just before, so its staying visible is due to the refusal. The list
  // still counts the two earlier reloads, and the alert is the server's own text.
  herotest::Reply(R"({"op":104,"ret":3,"c_op":407,"errstr":"Not now"})");
  EXPECT_EQ(alerts->texts.back(), "Not now");
  EXPECT_TRUE(frame->IsVisible());
  EXPECT_EQ(listed().size(), 2u);
}

// Checks the other end of the opening that the tactics tests imitate: the codes, their order, and
// the reply that is handed over last.
TEST_F(WeaveEditorFreshTest, TheTacticsButtonOpensTheTacticsWithTheTroop) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> tactics{CDlgarmyweave::kDlgTactics};
  Open(kWeaveTower);
  herotest::Reply(kTroop);
  hudtest::Click(editor->m_btnTactics);
  ASSERT_NE(tactics.Get(), nullptr);
  EXPECT_TRUE(tactics.Get()->IsVisible());
  Params p = tactics.Get()->params;
  ASSERT_EQ(p.size(), 6u);
  // The recorder keeps each parameter as a number, and for the reply that is an address which
  // differs from run to run. It is only checked to be set, then replaced by 1 so that the whole
  // list can be compared at once.
  EXPECT_NE(p[5].second, 0);  // the kept reply
  p[5].second = 1;
  EXPECT_EQ(p, (Params{{0, 7}, {1, kWeaveTower}, {2, 0}, {3, 1}, {5, 0}, {4, 1}}));
}

// The editor's arithmetic: a mode, a troop reply, then checks.
struct EdgeCase {
  // Becomes the test's name through the generator at the end of each instantiation, so it must be
  // unique within its suite and made of letters, digits and underscores.
  const char* name;
  int mode;
  int formation;  // to preselect
  // Only a pointer is held, so the text has to live until the test runs: a literal, or a string at
  // namespace scope such as kFourteen.
  const char* reply;
  // A plain function pointer, so the lambdas can capture nothing; the fixture and the editor are
  // passed in instead.
  void (*check)(WeaveEditorTest& t, CDlgarmyweave& e);
};

// The helpers are public because the checks are lambdas outside the class. A check that needs
// Weave or Pass casts its WeaveEditorTest back to this type, which holds because both suites that
// run the cases derive from it.
class EditorEdgeTest : public WeaveEditorTest, public ::testing::WithParamInterface<EdgeCase> {
 public:
  // Marks first, so the result holds just the weaves sent by this one click; an empty result means
  // the weave was stopped.
  std::vector<std::string> Weave() {
    Mark();
    frame->OnBtnwevasClick();
    return Bodies(407);
  }
  // Slots are numbered from 1, as in SlotChecked and OnSoldierSlot, while the array of labels
  // starts at 0.
  static std::string Slot(CDlgarmyweave& e, int slot) { return Text(e.m_stSlotCount[slot - 1]); }
  // Builds the expected text from the resource string for several rounds. The singular has a
  // wording of its own, so the case with one round compares literal text.
  static std::string Forecast(int rounds) {
    return FillNumbers(getSysResManager()->GetIniString(57, 600, 33), {rounds});
  }
  // A code the frame passes on, as an opener passes it.
  void Pass(int code, int value) { GetUI()->SetParam(frame->GetHandle(), code, HeroParam(value)); }
};

// A case whose reply leaves what an earlier one chose standing needs an
// editor no earlier test has filled: it runs in a process of its own.
class EditorFreshEdgeTest : public EditorEdgeTest {};

SHARES_A_PROCESS(EditorEdgeTest);

TEST_P(EditorEdgeTest, Holds) {
  Open(GetParam().mode, 77, 7, 55, GetParam().formation);
  herotest::Reply(GetParam().reply);
  GetParam().check(*this, *editor);
}
// The same steps as above, repeated because a TEST_P belongs to one fixture. This suite is not
// declared as sharing a process.
TEST_P(EditorFreshEdgeTest, Holds) {
  Open(GetParam().mode, 77, 7, 55, GetParam().formation);
  herotest::Reply(GetParam().reply);
  GetParam().check(*this, *editor);
}

// Type i has 10 x i soldiers on hand, which tells the types apart by count. Type 10 is also held
// with 5 soldiers, so its slot must read 100 + 5 = 105.
std::string FourteenTypes() {
  std::string soldiers;
  for (int i = 1; i <= 14; ++i) {
    soldiers += (i > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(i) + ",\"num\":" +
                std::to_string(10 * i) + ",\"capacity\":1,\"appetite\":1}";
  }
  return "{\"op\":406,\"soldiers\":[" + soldiers +
         "],\"holdSoldier\":{\"id\":10,\"num\":5,\"capacity\":1},\"soldierMax\":1000,\"resource\":[0,0,0,0]}";
}
// At namespace scope because the case below keeps only the pointer from c_str(), which must stay
// valid until the test runs.
const std::string kFourteen = FourteenTypes();

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorEdgeTest,
    ::testing::Values(
        EdgeCase{"HeldTypeShowsItsSoldiersOnHandPlusHeld", kWeaveCity, 2, kTroop,
                 [](WeaveEditorTest&, CDlgarmyweave& e) {
                   // 500 on hand and 300 held make 800. The slider may go that far, as the troop's
                   // maximum of 1000 is higher, but it starts at the 300 held, and these give the
                   // capacity of 300 x 2 = 600.
                   EXPECT_EQ(EditorEdgeTest::Slot(e, 1), "800");
                   EXPECT_EQ(e.m_sliderSoldiers.GetValue(), 300);
                   EXPECT_EQ(e.m_sliderSoldiers.m_nMax, 800);
                   EXPECT_EQ(e.SoldierCount(), 300);
                   EXPECT_EQ(e.Available().res[3], 400);
                   EXPECT_EQ(e.CapacityTotal(), 600);
                 }},
        EdgeCase{"ASecondTypeAboveTheMaximumIsCappedAndEmptiesTheLoad", kWeaveCity, 2,
                 R"({"op":406,"soldiers":[{"id":3,"num":500,"capacity":2},{"id":4,"num":1200,"capacity":1}],
                    "holdSoldier":{"id":3,"num":300,"capacity":2,"carrys":[5,5,5,5]},"soldierMax":1000,
                    "resource":[100,100,100,100]})",
                 [](WeaveEditorTest&, CDlgarmyweave& e) {
                   EXPECT_EQ(e.Carried().res[0], 5);
                   // Type 4 has 1200 on hand, cut to the maximum of 1000; at capacity 1 that is a
                   // load of 1000. The 5 of each resource carried with type 3 are dropped,
                   // although they would fit.
                   e.OnSoldierSlot(2);
                   EXPECT_EQ(e.m_sliderSoldiers.GetValue(), 1000);
                   EXPECT_EQ(e.m_sliderSoldiers.m_nMax, 1000);
                   EXPECT_EQ(e.Carried().res[0], 0);
                   EXPECT_EQ(e.m_editRes[0].GetText(), "0");
                   EXPECT_EQ(e.CapacityTotal(), 1000);
                 }},
        EdgeCase{"TheCropSliderTakesOnlyTheRoomLeft", kWeaveCity, 2,
                 R"({"op":406,"soldiers":[{"id":3,"num":100,"capacity":2.5,"appetite":1}],"soldierMax":1000,
                    "resource":[1000,1000,1000,1000]})",
                 [](WeaveEditorTest&, CDlgarmyweave& e) {
                   // No type is held, so all 100 soldiers on hand are taken: 100 x 2.5 = 250. The
                   // wood slider then uses 200 of it, and the 90 asked of crop are cut to the 50
                   // left.
                   EXPECT_EQ(e.CapacityTotal(), 250);
                   e.m_sliderRes[0].UserDragTo(200);
                   e.m_sliderRes[3].UserDragTo(90);
                   EXPECT_EQ(e.Carried().res[0], 200);
                   EXPECT_EQ(e.Carried().res[3], 50);
                   EXPECT_EQ(e.m_editRes[3].GetText(), "50");
                   EXPECT_EQ(WeaveEditorTest::Text(e.m_stLoad), "250/250");
                   // Full already: another amount finds no room, never a negative one.
                   e.m_sliderRes[1].UserDragTo(500);
                   EXPECT_EQ(e.Carried().res[1], 0);
                 }},
        EdgeCase{"TheForecastCountsRounds", kWeaveCity, 2,
                 R"({"op":406,"soldiers":[{"id":3,"num":100,"capacity":10,"appetite":1.5}],"soldierMax":1000,
                    "resource":[0,0,0,1000]})",
                 [](WeaveEditorTest&, CDlgarmyweave& e) {
                   e.m_sliderRes[3].UserDragTo(600);
                   // 100 soldiers eat 1.5 each, 150 a round, so 600 crop last 4 rounds.
                   EXPECT_EQ(e.ForecastRounds(), 4);
                   EXPECT_EQ(WeaveEditorTest::Text(e.m_stForecast), EditorEdgeTest::Forecast(4));
                 }},
        EdgeCase{"OneRoundIsSaidInTheSingular", kWeaveCity, 2,
                 R"({"op":406,"soldiers":[{"id":3,"num":100,"capacity":10,"appetite":1.5}],"soldierMax":1000,
                    "resource":[0,0,0,1000]})",
                 [](WeaveEditorTest&, CDlgarmyweave& e) {
                   e.m_sliderRes[3].UserDragTo(150);
                   EXPECT_EQ(e.ForecastRounds(), 1);
                   EXPECT_EQ(WeaveEditorTest::Text(e.m_stForecast), "Crop for 1 round");
                   // 50 crop do not feed the 150 of one round; part of a round counts as none, and
                   // none is said in the plural.
                   e.m_sliderRes[3].UserDragTo(50);
                   EXPECT_EQ(e.ForecastRounds(), 0);
                   EXPECT_EQ(WeaveEditorTest::Text(e.m_stForecast), "Crop for 0 rounds");
                 }},
        EdgeCase{"ANoneTypedIntoTheCountMakesNoForecast", kWeaveCity, 2,
                 R"({"op":406,"soldiers":[{"id":3,"num":100,"capacity":10,"appetite":1.5}],"soldierMax":1000,
                    "resource":[0,0,0,1000]})",
                 [](WeaveEditorTest&, CDlgarmyweave& e) {
                   e.m_sliderRes[3].UserDragTo(300);
                   EXPECT_EQ(e.ForecastRounds(), 2);
                   e.m_editSoldiers.SetWindowText("0");
                   // With 100 soldiers these 600 crop would last 4 rounds; with a typed count of 0
                   // there is nobody to divide by, so the forecast of 2 made from 300 crop stays.
                   e.m_sliderRes[3].UserDragTo(600);
                   EXPECT_EQ(e.ForecastRounds(), 2);
                   EXPECT_EQ(WeaveEditorTest::Text(e.m_stForecast), EditorEdgeTest::Forecast(2));
                 }},
        EdgeCase{"FourteenTypesOpenOnThePageOfTheHeldOne", kWeaveCity, 2, kFourteen.c_str(),
                 [](WeaveEditorTest&, CDlgarmyweave& e) {
                   // Six types fit on a page, so 14 need three. The held type 10 has index 9,
                   // counted from 0, which is slot 4 of page 2.
                   EXPECT_EQ(e.Page().current, 2);
                   EXPECT_EQ(e.Page().pages, 3);
                   EXPECT_EQ(e.SelectedSoldier(), 9);
                   EXPECT_TRUE(e.SlotChecked(4));
                   EXPECT_EQ(EditorEdgeTest::Slot(e, 4), "105");  // 100 on hand and 5 held
                   EXPECT_EQ(e.m_btnPrevious.GetStatus(), enSTATUS_NORMAL);
                   e.OnBtnPreviousClick();
                   EXPECT_EQ(e.Page().current, 1);
                   // Turning the page keeps the slot, not the type: slot 4 of page 1 is index 3.
                   // The first page disables the button for going back.
                   EXPECT_EQ(e.SelectedSoldier(), 3);
                   EXPECT_TRUE(e.SlotChecked(4));
                   EXPECT_FALSE(e.SlotChecked(1));
                   EXPECT_EQ(e.m_btnPrevious.GetStatus(), enSTATUS_DISABLED);
                   // Page 3 holds two types: the remembered slot 4 has none, slot 1 is taken.
                   e.OnBtnNextClick();
                   e.OnBtnNextClick();
                   EXPECT_EQ(e.Page().current, 3);
                   // Page 3 begins at index 12, which is type 13; hence the name with 13 below.
                   EXPECT_EQ(e.SelectedSoldier(), 12);
                   EXPECT_TRUE(e.SlotChecked(1));
                   EXPECT_EQ(WeaveEditorTest::Text(e.m_stName), getSysResManager()->GetIniString(5, 13, 1));
                   EXPECT_EQ(e.m_btnNext.GetStatus(), enSTATUS_DISABLED);
                 }},
        EdgeCase{"ASeventhFormationIsPreselectedUnseenAndSent", kWeaveCity, 7,
                 R"({"op":406,"formations":[1,2,3,4,5,6,7,8],"soldiers":[{"id":3,"num":10,"capacity":1}],
                    "soldierMax":1000,"resource":[0,0,0,0]})",
                 [](WeaveEditorTest& t, CDlgarmyweave& e) {
                   // Formation 7 sits at index 6, one past the six slots, so no slot is ticked,
                   // yet the weave must still send it rather than fall back to a visible one.
                   EXPECT_EQ(e.SelectedFormation(), 6);
                   for (int slot = 1; slot <= 6; ++slot) EXPECT_FALSE(e.FormationChecked(slot)) << slot;
                   const std::vector<std::string> sent = static_cast<EditorEdgeTest&>(t).Weave();
                   ASSERT_EQ(sent.size(), 1u);
                   EXPECT_NE(sent[0].find("\"formation\":7,"), std::string::npos) << sent[0];
                   e.OnFormationSlot(2);
                   EXPECT_TRUE(e.FormationChecked(2));
                   EXPECT_EQ(e.SelectedFormation(), 1);
                 }},
        // The hero screen hands no forecast: neither a count of 0 nor the
        // forecast of the troop opened before stands there.
        EdgeCase{"TheHeroScreenHandsNoForecast", kWeaveHero, 2, kTroop,
                 [](WeaveEditorTest&, CDlgarmyweave& e) { EXPECT_EQ(WeaveEditorTest::Text(e.m_stForecast), "--"); }},
        EdgeCase{"TheWeavingListHandsItsForecast", kWeaveCity, 2, kTroop,
                 [](WeaveEditorTest& t, CDlgarmyweave& e) {
                   // Code 5 hands over the list's own count. kTroop has no carried crop, so the 3
                   // shown cannot have been worked out from the load.
                   static_cast<EditorEdgeTest&>(t).Pass(5, 3);
                   herotest::Reply(kTroop);
                   EXPECT_EQ(WeaveEditorTest::Text(e.m_stForecast), EditorEdgeTest::Forecast(3));
                   // The next hero of the hero screen has none.
                   static_cast<EditorEdgeTest&>(t).Pass(2, 8);
                   static_cast<EditorEdgeTest&>(t).Pass(4, kWeaveHero);
                   herotest::Reply(kTroop);
                   EXPECT_EQ(WeaveEditorTest::Text(e.m_stForecast), "--");
                 }},
        EdgeCase{"TowerShowsNoForecast", kWeaveTower, 2, kTroop,
                 [](WeaveEditorTest&, CDlgarmyweave& e) { EXPECT_EQ(WeaveEditorTest::Text(e.m_stForecast), "--"); }},
        EdgeCase{"LadderShowsNoForecast", kWeaveLadder, 2, kTroop,
                 [](WeaveEditorTest&, CDlgarmyweave& e) { EXPECT_EQ(WeaveEditorTest::Text(e.m_stForecast), "--"); }},
        EdgeCase{"ChargeShowsNoForecast", kWeaveCharge, 2, kTroop,
                 [](WeaveEditorTest&, CDlgarmyweave& e) { EXPECT_EQ(WeaveEditorTest::Text(e.m_stForecast), "--"); }},
        EdgeCase{"TheKingsCommandLocksTheLoadAndCarriesAFullCrop", kWeaveKing, 2,
                 R"({"op":406,"soldiers":[{"id":3,"num":200,"capacity":1.5,"appetite":1}],"soldierMax":1000,
                    "resource":[50,50,50,5000]})",
                 [](WeaveEditorTest& t, CDlgarmyweave& e) {
                   // 200 soldiers x 1.5 carry 300, so the 5000 crop on hand are shown as 300 and
                   // loaded in full. The other three resources stay at 0 although 50 of each are
                   // there.
                   EXPECT_EQ(WeaveEditorTest::Text(e.m_stAvail[3]), "300");
                   EXPECT_EQ(e.m_editRes[3].GetText(), "300");
                   EXPECT_EQ(WeaveEditorTest::Text(e.m_stLoad), "300/300");
                   EXPECT_EQ(e.m_sliderRes[3].GetValue(), 300);
                   EXPECT_EQ(e.m_sliderSoldiers.GetValue(), 200);
                   for (int i = 0; i < 4; ++i) {
                     EXPECT_EQ(e.m_sliderRes[i].GetStatus(), enSTATUS_DISABLED);
                     EXPECT_TRUE(e.m_editRes[i].IsReadOnly());
                   }
                   // A drag on a locked slider must change nothing, or the request below would
                   // carry 40 of the first resource.
                   e.m_sliderRes[0].UserDragTo(40);
                   EXPECT_EQ(e.Carried().res[0], 0);
                   const std::vector<std::string> sent = static_cast<EditorEdgeTest&>(t).Weave();
                   ASSERT_EQ(sent.size(), 1u);
                   EXPECT_NE(sent[0].find("\"type\":4,"), std::string::npos) << sent[0];
                   EXPECT_NE(sent[0].find("\"resource\":[0,0,0,300]"), std::string::npos) << sent[0];
                 }},
        EdgeCase{"MissingKeysOfATypeNeverTakeTheEntryBefore", kWeaveCity, 2,
                 R"({"op":406,"soldiers":[{"id":3,"num":50,"capacity":4,"appetite":2},{"id":5,"num":60}],
                    "soldierMax":100,"resource":[0,0,0,0]})",
                 [](WeaveEditorTest&, CDlgarmyweave& e) {
                   // The second type names neither capacity nor appetite. Both must read 0, not
                   // the 4 and 2 of the type before it, which leaves its 60 soldiers unable to
                   // carry anything.
                   ASSERT_EQ(e.Soldiers().size(), 2u);
                   EXPECT_EQ(e.Soldiers()[1].capacity, 0.0);
                   EXPECT_EQ(e.Soldiers()[1].appetite, 0.0);
                   e.OnSoldierSlot(2);
                   EXPECT_EQ(e.CapacityTotal(), 0);
                 }}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorFreshEdgeTest,
    ::testing::Values(
        EdgeCase{"NoSoldierListSendsTheHeldType", kWeaveCity, 2,
                 R"({"op":406,"holdSoldier":{"id":4,"num":20},"soldierMax":100,"resource":[0,0,0,0]})",
                 [](WeaveEditorTest& t, CDlgarmyweave& e) {
                   // Without a soldier list there is no index to select, yet the weave still sends
                   // the held type 4 and its 20 soldiers.
                   EXPECT_EQ(e.SelectedSoldier(), -1);
                   // Holds only in an editor that no earlier reply has given a picture, which is
                   // why this case stands in the fresh suite.
                   EXPECT_EQ(e.m_imgSoldierSlot[0].m_pImage, nullptr);
                   const std::vector<std::string> sent = static_cast<EditorEdgeTest&>(t).Weave();
                   ASSERT_EQ(sent.size(), 1u);
                   EXPECT_NE(sent[0].find("\"soldierID\":4,\"soldierNum\":20,"), std::string::npos) << sent[0];
                 }}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace weaveeditor_test
