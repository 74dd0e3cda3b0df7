// The speed-up item chooser against the scripted server: each opener's
// codes make it ask for its kind and target its rows; a row's use goes
// through the item quantity box with the target of its kind, or is sent at
// once; buying goes through the purchase box, whose success reloads the
// chooser; a use result refreshes the opener's screens by the kind.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "BagTestSupport.h"
#include "SharedProcess.h"
#include "items/DlgItemUse2.h"
#include "items/DlgItemUse2ListInsideBG.h"
#include "items/DlgUsePropBg.h"
#include "items/Dlgpurchase.h"

namespace speed_up_chooser_test {

using Params = std::vector<std::pair<int, int>>;

// The three rows differ in what can be done with them: the first is held and on sale, the second
// is not held and has goods id 0, the third is held but has no goods id at all.
constexpr const char* kQuicks =
    R"({"op":1306,"type":%TYPE%,"quicks":[)"
    R"({"id":901,"itemID":41,"num":3,"goodsID":14,"price":25,"enableGiftGold":0},)"
    R"({"id":902,"itemID":2,"num":0,"goodsID":0,"price":10},)"
    R"({"id":903,"itemID":3,"num":2}]})";

// The reply has to carry the kind that the test opened the chooser with, so the marker is replaced
// for each call; type 12 gives "type":12.
inline std::string Quicks(int type) {
  std::string s = kQuicks;
  // The 6 is the length of the marker. If the marker were missing from the text, replace would
  // throw.
  s.replace(s.find("%TYPE%"), 6, std::to_string(type));
  return s;
}

// A window that reports itself visible while it slides away after a hide.
class SlidingDialog : public testsupport::RecordingParamDialog {
 public:
  // A hide is only counted and the visible flag stays set, so code that looks at the window after
  // hiding it still finds it visible.
  void SetShow(bool show) override {
    if (show) SetVisible(true);
    hides += show ? 0 : 1;
  }
  int hides = 0;
};

// Tests open the chooser with Open, feed it a list by a reply or a script, and then work on its
// rows. Sent reads the requests since the last mark.
class ChooserTest : public bagtest::BagSuiteT<true> {
 protected:
  void SetUp() override {
    bagtest::BagSuiteT<true>::SetUp();
    chooser = hudtest::Make<CDlgItemUse2>(CDlgItemUse2::IDD);
    ASSERT_NE(chooser, nullptr);
    Mark();
  }
  // Opens the chooser as an opener does: code 0, the target codes, the kind.
  void Open(const Params& codes, int type, const std::string* text = nullptr) {
    IUI* ui = GetUI();
    const int h = chooser->GetHandle();
    ui->SetParam(h, 0, nullptr);
    for (const auto& [code, value] : codes) ui->SetParam(h, code, HeroParam(value));
    // The address of the caller's text is passed on, so the caller has to keep the string alive;
    // the refresh test holds it in a local until its end.
    if (text) ui->SetParam(h, CDlgItemUse2::kCodeRefreshText, const_cast<char*>(text->c_str()));
    ui->SetParam(h, CDlgItemUse2::kCodeList, HeroParam(type));
    ui->SetShow(h, true, true);
  }
  // Sends op 9 as an end marker and waits until the server has one more of them than before. The
  // requests sent earlier are then recorded, so an empty result means that none was made.
  std::vector<Json::Value> Sent(int op) {
    size_t before = 0;
    for (const herotest::Request& r : Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(WaitRequests(9, before + 1));
    std::vector<Json::Value> out;
    for (const herotest::Request& r : Requests()) {
      if (r.op == op) out.push_back(r.body);
    }
    return out;
  }
  // Gives null when the cell is missing or of another class, so tests check the row count before
  // they use a row.
  CDlgItemUse2ListInsideBG* Row(int r) {
    return dynamic_cast<CDlgItemUse2ListInsideBG*>(chooser->m_list.GetColObj(r, 0));
  }

  CDlgItemUse2* chooser = nullptr;
};

// The kind and target are what the quantity box must receive, and the key is the field under which
// the target goes to the server.
struct OpenerCase {
  const char* name;
  Params codes;
  int type;
  int kind;      // 0 hero, 1 manor, 2 queue
  int target;
  const char* key;
};

// The first two rows set both a manor (code 2) and a queue (code 6), and the type decides between
// them: type 4 with {2, 5001} and {6, 77} must send queueID 77 and leave the manor out.
const OpenerCase kOpeners[] = {
    {"BuildingPanel", {{2, 5001}, {6, 77}}, 4, 2, 77, "queueID"},
    {"Recruiting", {{2, 5001}, {6, 78}}, 5, 2, 78, "queueID"},
    {"ManorBuffTwoAndThree", {{2, 5001}}, 1, 1, 5001, "manorID"},
    {"ManorBuffOne", {{2, 5002}}, 2, 1, 5002, "manorID"},
    {"HeroFirstAdd", {{1, 8}}, 6, 0, 8, "heroID"},
    {"HeroSecondAdd", {{1, 9}}, 10, 0, 9, "heroID"},
};

class ChooserOpenerTest : public ChooserTest, public ::testing::WithParamInterface<OpenerCase> {};

SHARES_A_PROCESS(ChooserOpenerTest);

// Follows one use from the opener's codes through the row and the quantity box to the request,
// once for each opener.
TEST_P(ChooserOpenerTest, AsksForTheKindAndItsRowsUseTheTargetThroughTheQuantityBox) {
  const OpenerCase& c = GetParam();
  // Both answers are scripted before Open, because opening the chooser already asks for the list.
  Script(1305, "[{\"body\":" + Quicks(c.type) + "}]");
  Script(1401, R"([{"body":{"op":1402,"info":"Used.","num":2}}])");
  Open(c.codes, c.type);
  EXPECT_EQ(Sent(1305), (std::vector<Json::Value>{herotest::Parse("{\"type\":" + std::to_string(c.type) + "}")}));
  ASSERT_TRUE(Deliver(1306));
  ASSERT_EQ(chooser->m_list.GetRowCount(), 3);
  EXPECT_EQ(chooser->Type(), c.type);
  EXPECT_EQ(Row(0)->m_stCount.GetWindowText(), std::string("3"));
  EXPECT_EQ(CTString::GB2UTF8(Row(0)->m_stName.GetWindowText()), getSysResManager()->GetIniString(7, 41, 1));

  hudtest::Click(Row(0)->m_btnUse);
  auto* box = hudtest::Make<CDlgUsePropBg>(CDlgUsePropBg::IDD);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsVisible());
  // For the building panel this reads 2, 901, 41, 1, 3, 14, 25, 77: the kind first, the row's id
  // and item, the held number 3, the goods id and price, and the target last.
  EXPECT_EQ(Row(0)->PassedToBox(), (std::vector<int>{c.kind, 901, 41, 1, 3, 14, 25, c.target}));
  // The box starts at one piece, so a single click makes the 2 expected in the request.
  hudtest::Click(box->m_btnPlus);
  hudtest::Click(box->m_btnConfirm);
  // Built by hand and not parsed from a text, since the name of the target field changes with the
  // case.
  Json::Value want;
  want["id"] = 901;
  want["args"]["num"] = 2;
  want["args"][c.key] = c.target;
  EXPECT_EQ(Sent(1401), std::vector<Json::Value>{want});
}

INSTANTIATE_TEST_SUITE_P(Openers, ChooserOpenerTest, ::testing::ValuesIn(kOpeners),
                         [](const ::testing::TestParamInfo<OpenerCase>& info) { return info.param.name; });

SHARES_A_PROCESS(ChooserTest);

// Type 12 is outside the manor and hero kinds, so using a row skips the quantity box.
TEST_F(ChooserTest, RowsDisableWhatCannotBeDoneAndAnotherKindUsesOnePieceAtOnce) {
  Open({{6, 40}}, 12);
  herotest::Reply(Quicks(12));
  ASSERT_EQ(chooser->m_list.GetRowCount(), 3);
  EXPECT_FALSE(Row(0)->m_btnUse.GetStatus() == enSTATUS_DISABLED);
  EXPECT_FALSE(Row(0)->m_btnBuy.GetStatus() == enSTATUS_DISABLED);
  EXPECT_TRUE(Row(1)->m_btnUse.GetStatus() == enSTATUS_DISABLED);  // none held
  EXPECT_TRUE(Row(1)->m_btnBuy.GetStatus() == enSTATUS_DISABLED);  // goods id 0
  EXPECT_TRUE(Row(2)->m_btnBuy.GetStatus() == enSTATUS_DISABLED);  // no goods id
  // Two pieces are held but just one is sent, with the queue set by code 6 as its target.
  hudtest::Click(Row(2)->m_btnUse);
  EXPECT_EQ(Sent(1401), (std::vector<Json::Value>{herotest::Parse(R"({"id":903,"args":{"num":1,"queueID":40}})")}));

  // The page buttons and GO do nothing; a reply without a list empties it.
  Mark();
  for (CMyUIButton* b : {&chooser->m_btnFirstPage, &chooser->m_btnLastPage, &chooser->m_btnPrevious,
                         &chooser->m_btnNext, &chooser->m_btnGo}) {
    hudtest::Click(*b);
  }
  EXPECT_EQ(RequestOps(), std::vector<int>{});
  // The row says which page this is, the one page there is.
  EXPECT_STREQ(chooser->m_stLabel2.GetWindowText(), "1/1");
  EXPECT_FALSE(chooser->m_editPage.IsVisible());
  // "quicks" is an object here and not an array; the chooser takes it as an empty list and drops
  // its old rows.
  herotest::Reply(R"({"op":1306,"type":4,"quicks":{}})");
  EXPECT_EQ(chooser->m_list.GetRowCount(), 0);
}

// The chooser hands its first row to the same purchase box that the shop uses, and the box reports
// back when the purchase succeeds.
TEST_F(ChooserTest, BuyingOpensThePurchaseBoxWhoseSuccessReloadsTheChooser) {
  Script(1205, R"([{"body":{"op":1206,"num":1}}])");
  Open({{2, 5001}, {6, 77}}, 4);
  herotest::Reply(Quicks(4));
  hudtest::Click(Row(0)->m_btnBuy);
  auto* box = hudtest::Make<CDlgpurchase>(CDlgpurchase::IDD);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsVisible());
  EXPECT_EQ(box->Goods().id, 14);
  EXPECT_EQ(box->Goods().itemID, 41);
  EXPECT_EQ(box->Goods().price, 25);
  // The list carries no icon tag, so the box gets -1.
  EXPECT_EQ(box->Goods().iconTag, -1);
  // This tells the box to reload the chooser after a success; opened from the shop it holds 0.
  EXPECT_EQ(box->ChooserRefresh(), 1);
  // Drops the list request made on opening, so the one 1305 found below is the reload.
  Mark();
  hudtest::Click(box->m_btnSure);
  ASSERT_TRUE(Deliver(1206));
  EXPECT_FALSE(box->IsVisible());
  EXPECT_EQ(Sent(1205), (std::vector<Json::Value>{herotest::Parse(R"({"id":14,"num":1,"type":0})")}));
  EXPECT_EQ(Sent(1305), (std::vector<Json::Value>{herotest::Parse(R"({"type":4})")}));
}

// The flags before asks801 set the scene; that one and those after it say which refreshes must
// follow.
struct RefreshCase {
  const char* name;
  int type;
  bool buildingShown;
  bool barracksShown;
  bool asks801;
  bool manorRefresh;
  bool heroRefresh;
};

// Types 1 to 5 refresh the manor, 6 to 11 the hero screen, and 12 neither. Request 801 is expected
// only where the building or the barracks window is on show: "BuildingShown" and "NeitherShown"
// share type 4 and differ in that alone.
const RefreshCase kRefreshes[] = {
    {"BuildingShown", 4, true, false, true, true, false},
    {"BarracksShown", 5, false, true, true, true, false},
    {"NeitherShown", 4, false, false, false, true, false},
    {"ManorBuff", 1, false, false, false, true, false},
    {"Hero", 6, false, false, false, false, true},
    {"HeroLastKind", 11, false, false, false, false, true},
    {"OtherKind", 12, false, false, false, false, false},
};

class ChooserRefreshTest : public ChooserTest, public ::testing::WithParamInterface<RefreshCase> {};

SHARES_A_PROCESS(ChooserRefreshTest);

TEST_P(ChooserRefreshTest, AUseResultRefreshesTheOpenersScreensByTheKind) {
  const RefreshCase& c = GetParam();
  testsupport::ScopedTestDialog<SlidingDialog> building(CDlgItemUse2::kDlgBuilding);
  testsupport::ScopedTestDialog<SlidingDialog> barracks(CDlgItemUse2::kDlgBarracks);
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> panel(CDlgItemUse2::kDlgManorPanel);
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> heroes(CDlgItemUse2::kDlgHeroScreen);
  IUI* ui = GetUI();
  // The two windows have to exist before their visibility is set below.
  ui->CreateDialog(CDlgItemUse2::kDlgBuilding, 0);
  ui->CreateDialog(CDlgItemUse2::kDlgBarracks, 0);
  building.Get()->SetVisible(c.buildingShown);
  barracks.Get()->SetVisible(c.barracksShown);
  ui->CreateDialog(CDlgItemUse2::kDlgManorPanel, 0);
  ui->CreateDialog(CDlgItemUse2::kDlgHeroScreen, 0);
  bagtest::ManorScene& manor = bagtest::ActiveManor();
  // The opener hands over this request as a text, and the chooser must send it unchanged once the
  // use has succeeded.
  const std::string refresh = R"({"op":801,"manorID":5001,"tileID":4})";
  Open({{2, 5001}, {6, 77}}, c.type, &refresh);
  herotest::Reply(Quicks(c.type));
  // The chooser is hidden: the result still alerts and reloads.
  ui->SetShow(chooser->GetHandle(), false, false);
  // Clears what opening the chooser left behind, so that only codes caused by the result are
  // compared.
  manor.codes.clear();
  Mark();
  herotest::Reply(R"({"op":1402,"info":"Used.","num":2})");
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back(), "Used.");
  EXPECT_EQ(Sent(1305).size(), 1u);
  const bool manorKind = c.type >= 1 && c.type <= 5;
  // Both windows are told to hide for a manor kind, whichever of them is on show and even if
  // neither is.
  EXPECT_EQ(building.Get()->hides, manorKind ? 1 : 0);
  EXPECT_EQ(barracks.Get()->hides, manorKind ? 1 : 0);
  EXPECT_EQ(Sent(801), c.asks801 ? std::vector<Json::Value>{herotest::Parse(refresh)} : std::vector<Json::Value>{});
  using Codes = std::vector<std::pair<int, bool>>;
  Codes reloads;  // the bag's own reloads (703) left out
  for (const auto& code : manor.codes) {
    if (code.first != 703) reloads.push_back(code);
  }
  EXPECT_EQ(reloads, c.manorRefresh ? Codes({{704, true}}) : Codes());
  // The manor panel gets code 2403 and the hero screen code 401, and a kind that belongs to one
  // must not reach the other.
  EXPECT_EQ(panel.Get()->params, c.manorRefresh ? Params({{2403, 1}}) : Params());
  EXPECT_EQ(heroes.Get()->params, c.heroRefresh ? Params({{401, 1}}) : Params());

  // Only the first result after a list refreshes the screens.
  EXPECT_EQ(chooser->Type(), 0);
  panel.Get()->params.clear();
  heroes.Get()->params.clear();
  herotest::Reply(R"({"op":1402,"num":1})");
  EXPECT_EQ(panel.Get()->params, Params{});
  EXPECT_EQ(heroes.Get()->params, Params{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChooserRefreshTest, ::testing::ValuesIn(kRefreshes),
                         [](const ::testing::TestParamInfo<RefreshCase>& info) { return info.param.name; });

// Checks the two ways a use can end without a reload: a refusal, and a result that carries no
// text.
TEST_F(ChooserTest, ARefusedUseClearsTheKindAndAResultWithoutInfoAsksNothing) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> heroes(CDlgItemUse2::kDlgHeroScreen);
  Open({{1, 8}}, 6);
  herotest::Reply(Quicks(6));
  // "c_op" 1401 marks this as the refusal of a use. It clears the kind, so a later result would
  // not refresh screens on behalf of a use that failed.
  herotest::Reply(R"({"op":104,"ret":7,"c_op":1401,"errstr":"No."})");
  EXPECT_EQ(chooser->Type(), 0);
  EXPECT_EQ(chooser->m_list.GetRowCount(), 3);  // the list stays
  // A new list sets the kind again, which the next result needs in order to reach the hero screen.
  herotest::Reply(Quicks(6));
  Mark();
  herotest::Reply(R"({"op":1402,"num":1})");
  EXPECT_EQ(Sent(1305).size(), 0u);
  // Without "info" the list is not asked for again, yet the hero screen is still refreshed. The
  // single entry also shows that the refusal before it sent nothing there.
  EXPECT_EQ(heroes.Get()->params, (Params{{401, 1}}));
}

}  // namespace speed_up_chooser_test
