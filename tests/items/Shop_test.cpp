// The shop and the purchase box against the scripted server: the main
// menu's button leads through the class list to the first page of twelve;
// tabs, sub-classes and page buttons ask for what they show and nothing at
// the ends; goods show their rebate price, marks and tips; the purchase box
// buys a chosen count, refuses none, and its result refreshes the money.
#include <gtest/gtest.h>

#include <json/json.h>

#include <climits>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BagTestSupport.h"
#include "SharedProcess.h"
#include "hud/DlgMainMenu.h"
#include "hud/HudText.h"
#include "items/Dlgpurchase.h"
#include "items/Dlgshop.h"

namespace shop_test {

using Asked = std::tuple<int, int, int>;  // tab, sub-class, page

// The ids are text except tab 3, whose id is a JSON number; the tab test relies on that odd one to
// see tab 0 asked for. The second class has five sub-classes and the list has six classes, both
// more than the shop has buttons for, so shortening either would empty those checks.
constexpr const char* kClasses =
    R"({"op":1202,"tabs":[{"id":"1","name":"Hot"},)"
    R"({"id":"2","name":"Speed-up","subTabs":[{"id":"21","name":"Build"},{"id":"22","name":"Recruit"},)"
    R"({"id":"23","name":"Heroes"},{"id":"24","name":"Manor"},{"id":"25","name":"Other"}]},)"
    R"({"id":3,"name":"Numbered"},{"id":"4","name":"Items"},{"id":"5","name":"Treasures"},)"
    R"({"id":"6","name":"Sixth"}]})";

// A rebate of 0 leaves "rebatePrice" out altogether, so such goods are shown at their plain price.
// An icon tag of 0 is still written, and means no mark.
inline Json::Value Goods(int id, int itemID, int price, int rebate = 0, int iconTag = 0) {
  Json::Value g;
  g["id"] = id;
  g["itemID"] = itemID;
  g["price"] = price;
  if (rebate != 0) g["rebatePrice"] = rebate;
  g["iconTag"] = iconTag;
  g["type"] = 1;
  g["enableGiftGold"] = 0;
  return g;
}
// The list starts as an explicit empty array, so a page without goods is sent as [] and not as
// null. "total" is the number of goods given here and is not worked out from max and "perpage".
inline Json::Value Page(int tab, int sub, int now, int max, const std::vector<Json::Value>& goods) {
  Json::Value reply;
  reply["op"] = 1204;
  reply["tabID"] = tab;
  reply["subTabID"] = sub;
  reply["pageInfo"]["max"] = max;
  reply["pageInfo"]["now"] = now;
  reply["pageInfo"]["perpage"] = 12;
  reply["pageInfo"]["total"] = static_cast<int>(goods.size());
  reply["goods"] = Json::Value(Json::arrayValue);
  for (const Json::Value& g : goods) reply["goods"].append(g);
  return reply;
}

// Each test starts with the shop on show and a fresh mark, and Requests() gives what came in since
// the last mark. Tests feed replies with OpenOn or Script, act on the buttons, then read the
// requests back through PagesAsked or Bodies.
class ShopTest : public bagtest::BagSuiteT<true> {
 protected:
  void SetUp() override {
    bagtest::BagSuiteT<true>::SetUp();
    shop = hudtest::Make<CDlgshop>(CDlgshop::IDD);
    ASSERT_NE(shop, nullptr);
    cells = &shop->m_grid;
    GetUI()->SetShow(shop->GetHandle(), true, true);
    Mark();
  }
  // The end marker goes out first, so the list is complete when it is read and an empty result
  // means that no page was asked for. The page size of 12 is checked here once for the tests that
  // use this helper.
  std::vector<Asked> PagesAsked() {
    EndOfRequests();
    std::vector<Asked> asked;
    for (const herotest::Request& r : Requests()) {
      if (r.op != 1203) continue;
      EXPECT_EQ(jsonget::Int(r.body, "perpage"), 12);
      asked.emplace_back(jsonget::Int(r.body, "tab"), jsonget::Int(r.body, "subTab"), jsonget::Int(r.body, "page"));
    }
    return asked;
  }
  // Returns the bodies in order of arrival, so a comparison with a list checks the number of
  // requests as well as their content.
  std::vector<Json::Value> Bodies(int op) {
    EndOfRequests();
    std::vector<Json::Value> out;
    for (const herotest::Request& r : Requests()) {
      if (r.op == op) out.push_back(r.body);
    }
    return out;
  }
  // Op 9 serves as an end marker: once the server has it, the requests sent before it have been
  // recorded too. Without it a test for "nothing was asked" could pass because a request was still
  // on its way.
  void EndOfRequests() {
    size_t before = 0;
    // Earlier markers since the last mark are still in the list, so the wait is for one more than
    // those. With one marker already there it waits for two; waiting for one would return at once.
    for (const herotest::Request& r : Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    ASSERT_TRUE(WaitRequests(9, before + 1));
  }
  // The class list makes the shop ask for the first tab's page by itself. The closing mark drops
  // that request, so a test counts what its own clicks cause.
  void OpenOn(int tab, int sub, int now, int max, const std::vector<Json::Value>& goods) {
    herotest::Reply(kClasses);
    herotest::Reply(Page(tab, sub, now, max, goods));
    Mark();
  }
  // Tests call this after a buy click to reach the box which that click has opened, as well as to
  // get one to fill by hand.
  CDlgpurchase* Box() { return hudtest::Make<CDlgpurchase>(CDlgpurchase::IDD); }
  template <typename T>
  static std::string Utf8(const T& label) {
    // Window texts are held in GB encoding while the resource strings are UTF-8, so a label needs
    // this step before the two are compared. Plain ASCII texts such as "1/2" are compared
    // directly.
    return CTString::GB2UTF8(label.GetWindowText());
  }
  // Draws one frame of the grid. The tip test does this after each step of the clock, before it
  // looks whether the tip is still there.
  void Paint() { cells->DoPaintForeground({0, 0}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0}); }

  CDlgshop* shop = nullptr;
  CDlgshopinside* cells = nullptr;
};

SHARES_A_PROCESS(ShopTest);

// Follows the whole chain: the menu click asks for the classes (1201), their arrival asks for page
// 1 of the first tab (1203), and that reply fills the grid.
TEST_F(ShopTest, TheMainMenuButtonLeadsThroughTheClassesToTwelveOfFifteenGoods) {
  // Both answers are scripted before the click, since the second request is sent as soon as the
  // first answer has been handled.
  Script(1201, std::string(R"([{"body":)") + kClasses + "}]");
  std::vector<Json::Value> fifteen;
  // The ids run from 300 to 314, so the twelfth goods has id 311, and the item ids repeat 1, 2, 3,
  // 4.
  for (int i = 0; i < 15; ++i) fifteen.push_back(Goods(300 + i, 1 + i % 4, 10 + i));
  Script(1203, "[{\"body\":" + bagtest::Text(Page(1, 0, 1, 2, fifteen)) + "}]");
  // The fixture has already shown the shop; hiding it lets the later check prove that the menu
  // button opens it.
  GetUI()->SetShow(shop->GetHandle(), false, false);
  auto* menu = hudtest::Make<CDlgMainMenu>(CDlgMainMenu::IDD);
  ASSERT_NE(menu, nullptr);
  menu->OnBtnshopClick();
  ASSERT_TRUE(WaitRequests(1201, 1));
  EXPECT_EQ(LastBody(1201), Json::Value(Json::objectValue));
  EXPECT_TRUE(shop->IsVisible());
  // The order matters: the page request exists only after the class list has been handled, so 1204
  // cannot be delivered first.
  ASSERT_TRUE(Deliver(1202));
  ASSERT_TRUE(Deliver(1204));
  EXPECT_EQ(PagesAsked(), (std::vector<Asked>{{1, 0, 1}}));
  EXPECT_EQ(shop->SelectedTab(), 0);
  EXPECT_EQ(shop->Classes().size(), 6u);  // the sixth has no button but is kept
  EXPECT_STREQ(shop->m_btnTab[4].GetWindowText(), "Treasures");
  EXPECT_STREQ(shop->m_stPage.GetWindowText(), "1/2");
  EXPECT_EQ(shop->Goods().size(), 15u);
  for (int k = 0; k < 12; ++k) EXPECT_TRUE(cells->IsCellShown(k)) << k;
  // BuyRecord counts from 1, so 12 is the goods at index 11, with id 300 + 11 = 311. TipRecord
  // gives nothing for the same number.
  ASSERT_NE(cells->BuyRecord(12), nullptr);
  EXPECT_EQ(cells->BuyRecord(12)->id, 311);
  EXPECT_EQ(cells->BuyRecord(13), nullptr);  // goods 13 to 15 cannot be bought
  EXPECT_EQ(cells->TipRecord(12), nullptr);
  EXPECT_EQ(Utf8(cells->m_stName[0]), getSysResManager()->GetIniString(7, 1, 1));
  EXPECT_TRUE(Shows(cells->m_imgIcon[0], kBagSpriteItem, getSysResManager()->GetShopItemIcon(1)));
}

// Two ids may share a picture if they also share a name; a shared picture under two names is the
// failure.
TEST_F(ShopTest, ItemsOfDifferentNamesNeverShareAPicture) {
  ISysResManager* res = getSysResManager();
  std::map<int, std::pair<int, std::string>> firstByFrame;  // frame -> the first item drawn with it
  int named = 0;
  for (int id = 0; id < 1000; ++id) {
    const int frame = res->GetShopItemIcon(id);
    const std::string name = res->GetIniString(7, id, 1);
    // Ids without a picture or without a name are gaps in the tables and are left out of the
    // comparison.
    if (frame < 0 || name.empty()) continue;
    ++named;
    // emplace leaves an existing entry alone and returns it, so a later item is compared with the
    // first one that used the frame, and the message can name both.
    auto first = firstByFrame.emplace(frame, std::make_pair(id, name)).first->second;
    EXPECT_EQ(first.second, name) << "items " << first.first << " and " << id << " share frame " << frame;
  }
  // Without this the test would pass on tables that failed to load, as the loop would then compare
  // nothing.
  EXPECT_GT(named, 0);
}

// The bag names the food crate by item id 0, which the item table left
// without a picture: its cell showed an empty frame.
TEST_F(ShopTest, TheFoodCrateHasAPictureOfItsOwn) {
  ISysResManager* res = getSysResManager();
  ASSERT_EQ(std::string(res->GetIniString(7, 0, 1)), "Food crate");
  const int frame = res->GetShopItemIcon(0);
  ASSERT_GE(frame, 0);
  // Unnamed ids are compared here too, which is stricter than the test above.
  for (int id = 1; id < 1000; ++id) EXPECT_NE(res->GetShopItemIcon(id), frame) << "item " << id;
}

// The first half checks the ids sent by tabs and sub-classes, the second that the next button
// keeps the tab and sub-class chosen last.
TEST_F(ShopTest, TabsAndSubClassesAskTheirIdsAndNextFollowsTheLastTab) {
  OpenOn(1, 0, 1, 1, {Goods(300, 1, 10)});
  shop->OnBtnSpeedUpClick();
  EXPECT_EQ(shop->SelectedTab(), 1);
  EXPECT_FALSE(cells->IsCellShown(0));  // empty until the reply
  // Five sub-classes: "all" and the first three; the last two have no button.
  for (int n = 0; n < 4; ++n) EXPECT_TRUE(shop->m_btnSub[n].IsVisible()) << n;
  EXPECT_EQ(Utf8(shop->m_btnSub[0]), getSysResManager()->GetIniString(57, 600, 66));
  EXPECT_STREQ(shop->m_btnSub[3].GetWindowText(), "Heroes");
  // Button 0 stands for "all" and asks for sub-class 0, so button 3 is the third sub-class, id 23.
  hudtest::Click(shop->m_btnSub[3]);
  hudtest::Click(shop->m_btnSub[0]);
  // A tab whose id is a JSON number, not a text, asks for tab 0; a class
  // without sub-classes hides the row.
  shop->OnBtnProduceClick();
  EXPECT_FALSE(shop->m_btnSub[0].IsVisible());
  EXPECT_EQ(PagesAsked(), (std::vector<Asked>{{2, 0, 1}, {2, 23, 1}, {2, 0, 1}, {0, 0, 1}}));

  shop->OnBtnSpeedUpClick();
  hudtest::Click(shop->m_btnSub[2]);
  // This reply puts the shop on page 1 of 3, so the next button has to ask for 1 + 1 = 2, still
  // under tab 2 and sub-class 22.
  herotest::Reply(Page(2, 22, 1, 3, {Goods(300, 1, 10)}));
  Mark();
  hudtest::Click(shop->m_btnNext);
  EXPECT_EQ(PagesAsked(), (std::vector<Asked>{{2, 22, 2}}));
  EXPECT_TRUE(cells->IsCellShown(0));  // the page stays on show until the reply
}

// A row gives the page state the server reports, the button pressed and the page expected in the
// request.
struct PageCase {
  const char* name;
  int now;
  int max;
  int button;  // 0 first, 1 previous, 2 next, 3 last
  int asked;   // the page asked for, 0 for none
};

// The rows cover both ends: first and previous ask nothing on page 1, next and last ask nothing on
// the last page. In "TwoOfFiveLast" the shop is on page 2 of 5 and button 3 must ask for page 5.
const PageCase kPageCases[] = {
    {"OneOfOneFirst", 1, 1, 0, 0},     {"OneOfOnePrevious", 1, 1, 1, 0},  {"OneOfOneNext", 1, 1, 2, 0},
    {"OneOfOneLast", 1, 1, 3, 0},      {"ThreeOfThreeNext", 3, 3, 2, 0},  {"ThreeOfThreeLast", 3, 3, 3, 0},
    {"OneOfThreeFirst", 1, 3, 0, 0},   {"OneOfThreePrevious", 1, 3, 1, 0}, {"ThreeOfThreeFirst", 3, 3, 0, 1},
    {"TwoOfThreePrevious", 2, 3, 1, 1}, {"OneOfThreeNext", 1, 3, 2, 2},    {"TwoOfFiveLast", 2, 5, 3, 5},
};

class ShopPageTest : public ShopTest, public ::testing::WithParamInterface<PageCase> {};

SHARES_A_PROCESS(ShopPageTest);

// The tab and sub-class are chosen by clicks, so the expected request carries ids the shop took
// from the class list.
TEST_P(ShopPageTest, APageButtonAsksTheSameTabAndSubClassOrNothingAtTheEnd) {
  const PageCase& c = GetParam();
  OpenOn(2, 21, c.now, c.max, {Goods(300, 1, 10)});
  shop->OnBtnSpeedUpClick();
  hudtest::Click(shop->m_btnSub[1]);
  // The tab click empties the grid, so the page is sent again to set the page state for the chosen
  // sub-class. The mark then drops the requests made by the two clicks.
  herotest::Reply(Page(2, 21, c.now, c.max, {Goods(300, 1, 10)}));
  Mark();
  // The order must match the numbers in PageCase::button.
  CMyUIButton* buttons[] = {&shop->m_btnFirstPage, &shop->m_btnPrevious, &shop->m_btnNext, &shop->m_btnLastPage};
  hudtest::Click(*buttons[c.button]);
  // With 0 the expected list is empty, so a needless request fails the case as well.
  const std::vector<Asked> want = c.asked ? std::vector<Asked>{{2, 21, c.asked}} : std::vector<Asked>{};
  EXPECT_EQ(PagesAsked(), want);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Pages, ShopPageTest, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

// Reads the marks and prices of four goods in the grid, then follows the first one into the
// purchase box and out to the server.
TEST_F(ShopTest, GoodsShowTheRebatePriceTheirMarksAndPassItToThePurchaseBox) {
  Json::Value noId = Goods(0, 2, 40, 0, 99);
  noId.removeMember("id");
  noId["price"] = "40";  // not an integer: read as 0
  // The tags cover no mark (0), a real one (2, which shows frame 1), one past the sprite (99) and
  // INT_MIN, from which not even 1 can be taken without overflow.
  OpenOn(1, 0, 1, 1, {Goods(300, 1, 100, 80, 0), Goods(301, 3, 100, 0, 2), noId, Goods(302, 3, 100, 0, INT_MIN)});
  ISysResManager* res = getSysResManager();
  EXPECT_EQ(Utf8(cells->m_stPrice[0]), FillNumbers(res->GetIniString(57, 600, 52), {80}));
  EXPECT_EQ(Utf8(cells->m_stPrice[1]), FillNumbers(res->GetIniString(57, 600, 52), {100}));
  EXPECT_FALSE(cells->m_imgMark[0].IsVisible());
  EXPECT_TRUE(cells->m_imgMark[1].IsVisible());
  EXPECT_TRUE(Shows(cells->m_imgMark[1], CDlgshopinside::kSpriteMark, 1));
  EXPECT_TRUE(cells->m_imgMark[2].IsVisible());  // beyond the sprite: an empty mark
  EXPECT_EQ(cells->m_imgMark[2].m_pImage, nullptr);
  EXPECT_TRUE(cells->m_imgMark[3].IsVisible());  // the lowest tag: an empty mark too
  EXPECT_EQ(cells->m_imgMark[3].m_pImage, nullptr);
  ASSERT_NE(cells->BuyRecord(3), nullptr);
  // A missing id is read as -1, and the price sent as the text "40" as 0. BuyRecord counts from 1,
  // so this is the third goods.
  EXPECT_EQ(cells->BuyRecord(3)->id, -1);
  EXPECT_EQ(cells->BuyRecord(3)->price, 0);

  hudtest::Click(cells->m_btnBuy[0]);
  CDlgpurchase* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsVisible());
  EXPECT_EQ(box->Goods().price, 80);
  // Opened from the shop, the box has no speed-up chooser to reload after a purchase.
  EXPECT_EQ(box->ChooserRefresh(), 0);
  EXPECT_EQ(Utf8(box->m_stPrice), FillNumbers(res->GetIniString(57, 600, 52), {80}));
  EXPECT_EQ(Utf8(box->m_stName), res->GetIniString(7, 1, 1));
  // The count starts at 1, so two clicks give 3 and a total of 3 * 80 = 240, worked out from the
  // rebate price.
  hudtest::Click(box->m_btnIncrease);
  hudtest::Click(box->m_btnIncrease);
  EXPECT_STREQ(box->m_stCount.GetWindowText(), "3");
  EXPECT_STREQ(box->m_stTotal.GetWindowText(), "240");
  hudtest::Click(box->m_btnSure);
  EXPECT_EQ(Bodies(1205), (std::vector<Json::Value>{herotest::Parse(R"({"id":300,"num":3,"type":0})")}));
  EXPECT_TRUE(box->IsVisible());  // until the result
}

TEST_F(ShopTest, ACountOfNoneIsRefusedAndALargeCountShowsItsWholeTotal) {
  CDlgpurchase* box = Box();
  ASSERT_NE(box, nullptr);
  s_buy_res goods;
  goods.itemID = 2;
  goods.id = 77;
  // The price fits an int but twice the price does not: 4000000000 is above 2147483647, so the
  // total needs a wider type.
  goods.price = 2000000000;
  goods.name = "Builder's tools";
  GetUI()->SetParam(box->GetHandle(), CDlgpurchase::kCodeGoods, &goods);
  GetUI()->SetShow(box->GetHandle(), true, true);
  hudtest::Click(box->m_btnIncrease);
  EXPECT_STREQ(box->m_stTotal.GetWindowText(), "4000000000");
  // The count goes from 2 to 1 to 0, and the third click leaves it at 0.
  hudtest::Click(box->m_btnDecrease);
  hudtest::Click(box->m_btnDecrease);
  hudtest::Click(box->m_btnDecrease);
  EXPECT_STREQ(box->m_stCount.GetWindowText(), "0");
  EXPECT_STREQ(box->m_stTotal.GetWindowText(), "0");
  hudtest::Click(box->m_btnSure);
  EXPECT_EQ(Bodies(1205), std::vector<Json::Value>{});
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back(), getSysResManager()->GetIniString(57, 600, 53));
  EXPECT_TRUE(box->IsVisible());
}

// The first purchase succeeds and closes the box; the second gets a result that lacks its count.
TEST_F(ShopTest, APurchaseResultShowsItsTextRefreshesTheMoneyAndHidesTheBox) {
  Script(1205, R"([{"body":{"op":1206,"num":3}}])");
  OpenOn(1, 0, 1, 1, {Goods(300, 1, 100)});
  hudtest::Click(cells->m_btnBuy[0]);
  CDlgpurchase* box = Box();
  ASSERT_NE(box, nullptr);
  // Nothing but a result of the purchase is taken.
  herotest::Reply(R"({"op":1402,"num":3})");
  EXPECT_TRUE(box->IsVisible());
  hudtest::Click(box->m_btnSure);
  ASSERT_TRUE(Deliver(1206));
  EXPECT_FALSE(box->IsVisible());
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back(), getSysResManager()->GetIniString(57, 600, 98));
  // The box and the shop each ask for the own user record.
  EXPECT_EQ(Bodies(201).size(), 2u);

  // A result without "num" leaves the box open.
  hudtest::Click(cells->m_btnBuy[0]);
  // Drops the requests of the first purchase, so the count below covers only what the second
  // result causes.
  Mark();
  herotest::Reply(R"({"op":1206})");
  EXPECT_TRUE(box->IsVisible());
  EXPECT_EQ(Bodies(1305).size(), 0u);  // no speed-up chooser to tell
}

TEST_F(ShopTest, ServerErrorsAreShownAndTheTipFollowsTheFinger) {
  // Op 104 is the general result and "c_op" names the request it answers, here the purchase. The
  // shop shows the server's own text.
  herotest::Reply(R"({"op":104,"ret":3,"c_op":1205,"errstr":"Not enough gold."})");
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back(), "Not enough gold.");

  OpenOn(1, 0, 1, 1, {Goods(300, 1, 100), Goods(301, 3, 50)});
  CDlgChatTip& tip = cells->Tip();
  // The events are passed in directly, so that press and release come apart and the clock can be
  // moved between them.
  cells->RefWndPro(enREFEVENT_MOUSEDOWN, &cells->m_imgIcon[0], {0, 0}, nullptr);
  EXPECT_TRUE(tip.IsVisible());
  EXPECT_EQ(Utf8(tip.NameLine()), getSysResManager()->GetIniString(7, 1, 1));
  cells->RefWndPro(enREFEVENT_MOUSEUP, &cells->m_imgIcon[0], {0, 0}, nullptr);
  // The tip outlives the release: it is still there after 1500 ms and, in the second round, gone
  // after 2100 ms.
  platform::ClockAdvanceMs(1500);
  Paint();
  EXPECT_TRUE(tip.IsVisible());
  // Another icon before the tip has gone replaces it at once.
  cells->RefWndPro(enREFEVENT_MOUSEDOWN, &cells->m_imgIcon[1], {0, 0}, nullptr);
  EXPECT_EQ(Utf8(tip.NameLine()), getSysResManager()->GetIniString(7, 3, 1));
  cells->RefWndPro(enREFEVENT_MOUSEUP, &cells->m_imgIcon[1], {0, 0}, nullptr);
  platform::ClockAdvanceMs(2100);
  Paint();
  EXPECT_FALSE(tip.IsVisible());

  // Closing hides the tip with the shop.
  cells->RefWndPro(enREFEVENT_MOUSEDOWN, &cells->m_imgIcon[0], {0, 0}, nullptr);
  hudtest::Click(shop->m_btnClose);
  EXPECT_FALSE(tip.IsVisible());
  EXPECT_FALSE(shop->IsVisible());
}

}  // namespace shop_test
