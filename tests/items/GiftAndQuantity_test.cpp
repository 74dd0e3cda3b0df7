// Gift packs and the item quantity box: what the grid passes the gift box,
// its pages of three, All and unseal; the quantity box's request for each
// kind of target, its range check and its stepping buttons.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "BagTestSupport.h"
#include "SharedProcess.h"
#include "items/DlgGift.h"
#include "items/DlgUsePropBg.h"

namespace gift_and_quantity_test {

// Fixture for the gift box, opened the way a player does it: the bag receives a page with one
// pack, and its use button hands that pack to the box. The tests then feed use replies, op 1402,
// and read the box's counts and pages.
class GiftTest : public bagtest::BagSuiteT<true> {
 protected:
  void SetUp() override {
    bagtest::BagSuiteT<true>::SetUp();
    // The pack has id 77 and item type 40, and 5 of them are held; the tests look for these
    // numbers in the box and in the requests.
    herotest::Reply(bagtest::Page(4, 0, 1, 1, {bagtest::Item(77, 40, 5, 4)}));
    grid->OnBtnuseClick(0);
    gift = hudtest::Make<CDlgGift>(CDlgGift::IDD);
    ASSERT_NE(gift, nullptr);
    // Marked last, so that requests made while setting up do not count in a test.
    Mark();
  }
  // A use reply whose "items" has count entries.
  static std::string Gave(int count, int left) {
    // Entry i has the number 10 * (i + 1), so a count on show tells which entry stands in a slot:
    // "x 30" is the third and "x 70" the seventh.
    Json::Value reply;
    reply["op"] = 1402;
    reply["num"] = left;
    reply["items"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
      Json::Value entry;
      entry["id"] = 1 + i;
      entry["num"] = 10 * (i + 1);
      entry["type"] = 1;
      reply["items"].append(entry);
    }
    return bagtest::Text(reply);
  }
  // Sends an extra op 9 behind the click and waits for it. Once the server has that one, the use
  // request sent before it has arrived too, and its body can be read. A test that calls this twice
  // must mark in between, or the wait would be met by the first op 9.
  Json::Value LastUse() {
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(WaitRequests(9, 1));
    return LastBody(1401);
  }
  CDlgGift* gift = nullptr;
};

SHARES_A_PROCESS(GiftTest);

TEST_F(GiftTest, TheGridOpensTheBoxWithThePackAndAllUnsealsEveryPack) {
  EXPECT_TRUE(gift->IsVisible());
  EXPECT_EQ(gift->Held(), 5);
  EXPECT_STREQ(gift->m_stHeld.GetWindowText(), "5");
  EXPECT_EQ(std::string(gift->m_stName.GetWindowText()), getSysResManager()->GetIniString(7, 40, 1));
  EXPECT_TRUE(Shows(gift->m_imgIcon, kBagSpriteItem, getSysResManager()->GetShopItemIcon(40)));
  hudtest::Click(gift->m_btnUnseal);
  EXPECT_EQ(LastUse(), herotest::Parse(R"({"id":77,"args":{"num":1,"manorID":0,"heroID":0}})"));
  // Starts the count anew, so that the second LastUse waits for its own op 9.
  Mark();
  hudtest::Click(gift->m_btnAll);
  EXPECT_STREQ(gift->m_editOpen.GetText().c_str(), "5");
  hudtest::Click(gift->m_btnUnseal);
  EXPECT_EQ(LastUse(), herotest::Parse(R"({"id":77,"args":{"num":5,"manorID":0,"heroID":0}})"));
  EXPECT_TRUE(gift->IsVisible());
}

// Seven entries at three a page fill two pages and leave one entry for the third. CurrentPage
// counts from 0 while the label counts from 1, so index 2 reads "3/3".
TEST_F(GiftTest, SevenEntriesMakeThreePagesOfThree) {
  herotest::Reply(Gave(7, 2));
  EXPECT_EQ(gift->Held(), 2);
  EXPECT_EQ(gift->OpenCount(), 1);
  EXPECT_EQ(gift->PageCount(), 3);
  EXPECT_STREQ(gift->m_stPage.GetWindowText(), "1/3");
  EXPECT_STREQ(gift->m_stEntryCount[2].GetWindowText(), "x 30");
  hudtest::Click(gift->m_btnLastPage);
  EXPECT_STREQ(gift->m_stPage.GetWindowText(), "3/3");
  EXPECT_STREQ(gift->m_editPage.GetText().c_str(), "3");
  // The last page holds only the seventh entry; the slot after it must lose its count and picture
  // from the page shown before.
  EXPECT_STREQ(gift->m_stEntryCount[0].GetWindowText(), "x 70");
  EXPECT_STREQ(gift->m_stEntryCount[1].GetWindowText(), "");
  EXPECT_EQ(gift->m_imgEntry[1].m_pImage, nullptr);
  // Next on the last page stays at index 2. The three taps on Previous then go 2, 1, 0 and stay at
  // 0.
  hudtest::Click(gift->m_btnNext);
  EXPECT_EQ(gift->CurrentPage(), 2);
  hudtest::Click(gift->m_btnPrevious);
  hudtest::Click(gift->m_btnPrevious);
  hudtest::Click(gift->m_btnPrevious);
  EXPECT_STREQ(gift->m_stPage.GetWindowText(), "1/3");
}

TEST_F(GiftTest, NoEntriesShowNoPagesAndNoPacksLeftOpensNone) {
  herotest::Reply(Gave(0, 0));
  EXPECT_EQ(gift->PageCount(), 0);
  EXPECT_STREQ(gift->m_stPage.GetWindowText(), "0/0");
  EXPECT_STREQ(gift->m_editPage.GetText().c_str(), "0");
  // The count to open follows what is left: 0 with no packs, against 1 when the other test leaves
  // 2.
  EXPECT_EQ(gift->OpenCount(), 0);
  // With no pages the last index is 0 - 1, so Next lands on -1 and the label still reads "0/0".
  // The first-page button goes to 0 regardless.
  hudtest::Click(gift->m_btnNext);
  EXPECT_EQ(gift->CurrentPage(), -1);
  EXPECT_STREQ(gift->m_stPage.GetWindowText(), "0/0");
  hudtest::Click(gift->m_btnFirstPage);
  EXPECT_EQ(gift->CurrentPage(), 0);
  // A reply without "items" keeps what the box held.
  herotest::Reply(Gave(4, 3));
  herotest::Reply(R"({"op":1402,"num":9})");
  EXPECT_EQ(gift->Held(), 3);
  EXPECT_EQ(gift->PageCount(), 2);
  // A hidden box takes no reply.
  hudtest::Click(gift->m_btnClose);
  // This would set 8 held and one page if the closed box still listened.
  herotest::Reply(Gave(1, 8));
  EXPECT_EQ(gift->Held(), 3);
}

TEST_F(GiftTest, EntriesTakeTheirIconsFromTheSpriteOfTheirKind) {
  // An id given as text reads as its number, so "3" finds the icon of shop item 3. Type 2 takes
  // the id itself as the picture, with no lookup. An id of true reads as 0, and since item 0 may
  // have no icon, the last check also accepts a negative lookup.
  herotest::Reply(R"({"op":1402,"num":1,"items":[)"
                  R"({"id":"3","num":1,"type":3},)"
                  R"({"id":4,"num":1,"type":2,"equipment":{"color":2}},)"
                  R"({"id":true,"num":2,"type":1}]})");
  EXPECT_TRUE(Shows(gift->m_imgEntry[0], kBagSpriteOther, getSysResManager()->GetShopItemIcon(3)));
  EXPECT_TRUE(Shows(gift->m_imgEntry[1], kBagSpriteEquip, 4));
  EXPECT_TRUE(Shows(gift->m_imgEntry[2], kBagSpriteItem, getSysResManager()->GetShopItemIcon(0)) ||
              getSysResManager()->GetShopItemIcon(0) < 0);
  EXPECT_STREQ(gift->m_stEntryCount[2].GetWindowText(), "x 2");
}

class QuantityTest : public bagtest::BagSuiteT<true> {
 protected:
  void SetUp() override {
    bagtest::BagSuiteT<true>::SetUp();
    box = hudtest::Make<CDlgUsePropBg>(CDlgUsePropBg::IDD);
    ASSERT_NE(box, nullptr);
    Mark();
  }
  void Open(int targetType, int maxCount, int iconFlag = 1, int itemID = 41) {
    // The box reads this list by position: the target kind, the item's id 300, its type, the icon
    // flag and the largest count come first, and the target's id 12 comes last. The order must
    // stay as it is.
    std::vector<int> values{targetType, 300, itemID, iconFlag, maxCount, 0, 0, 12};
    GetUI()->SetParam(box->GetHandle(), CDlgUsePropBg::kCodeData, &values);
    GetUI()->SetShow(box->GetHandle(), true, true);
  }
  std::vector<Json::Value> Uses() {
    // Counts the op 9 requests already recorded, so that the wait below is for the new one even
    // when a test calls this again without a mark. An empty result then means that nothing was
    // sent, not that it had not arrived yet.
    size_t before = 0;
    for (const herotest::Request& r : Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(WaitRequests(9, before + 1));
    std::vector<Json::Value> uses;
    for (const herotest::Request& r : Requests()) {
      if (r.op == 1401) uses.push_back(r.body);
    }
    return uses;
  }
  CDlgUsePropBg* box = nullptr;
};

struct TargetCase {
  int type;
  const char* body;  // null: nothing sent
};

class QuantityTargetTest : public QuantityTest, public ::testing::WithParamInterface<TargetCase> {};

SHARES_A_PROCESS(QuantityTargetTest);

TEST_P(QuantityTargetTest, ConfirmSendsTheBodyOfItsTarget) {
  Open(GetParam().type, 5);
  box->m_editCount.SetWindowText("3");
  hudtest::Click(box->m_btnConfirm);
  const std::vector<Json::Value> uses = Uses();
  if (GetParam().body) {
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0], herotest::Parse(GetParam().body));
  } else {
    EXPECT_TRUE(uses.empty());
  }
  // The box closes for an unknown target as well, though nothing was sent.
  EXPECT_FALSE(box->IsVisible());
}

// The target's id 12 goes out under a different key for each kind: heroID for 0, manorID for 1 and
// queueID for 2. Kinds 3 and -1 lie just outside and send nothing.
INSTANTIATE_TEST_SUITE_P(
    Targets, QuantityTargetTest,
    ::testing::Values(TargetCase{0, R"({"id":300,"args":{"num":3,"heroID":12}})"},
                      TargetCase{1, R"({"id":300,"args":{"num":3,"manorID":12}})"},
                      TargetCase{2, R"({"id":300,"args":{"num":3,"queueID":12}})"}, TargetCase{3, nullptr},
                      TargetCase{-1, nullptr}));

SHARES_A_PROCESS(QuantityTest);

TEST_F(QuantityTest, CountsOutsideTheRangeAreRefusedWithTheAlert) {
  Open(2, 5);
  // With a largest count of 5, 6 and 0 are the nearest refused values on either side, and "abc" is
  // refused like a number out of range.
  for (const char* typed : {"7", "0", "-2", "abc", "6"}) {
    // Emptied for each value, so that exactly one alert must come from this click.
    alerts.clear();
    box->m_editCount.SetWindowText(typed);
    hudtest::Click(box->m_btnConfirm);
    ASSERT_EQ(alerts.size(), 1u) << typed;
    EXPECT_EQ(alerts[0], std::string("Error: ") + getSysResManager()->GetIniString(58, 7, 51) + "[1 - 5]");
    EXPECT_TRUE(box->IsVisible());
  }
  EXPECT_TRUE(Uses().empty());
}

TEST_F(QuantityTest, TheButtonsKeepTheCountWithinOneAndTheLargest) {
  Open(0, 5);
  EXPECT_STREQ(box->m_editCount.GetText().c_str(), "1");
  hudtest::Click(box->m_btnDecrease);
  EXPECT_STREQ(box->m_editCount.GetText().c_str(), "1");
  box->m_editCount.SetWindowText("5");
  hudtest::Click(box->m_btnPlus);
  EXPECT_STREQ(box->m_editCount.GetText().c_str(), "5");
  // A typed count is not checked until a button is used. Plus on 9 gives 5 rather than 10, and
  // Decrease on -4 gives 1 rather than -5.
  box->m_editCount.SetWindowText("9");
  hudtest::Click(box->m_btnPlus);
  EXPECT_STREQ(box->m_editCount.GetText().c_str(), "5");
  box->m_editCount.SetWindowText("-4");
  hudtest::Click(box->m_btnDecrease);
  EXPECT_STREQ(box->m_editCount.GetText().c_str(), "1");
  // A short list of values changes nothing.
  std::vector<int> few{1, 2, 3};
  GetUI()->SetParam(box->GetHandle(), CDlgUsePropBg::kCodeData, &few);
  EXPECT_EQ(box->MaxCount(), 5);
  // Icon flag 1: the shop item's icon; 0: the item type id itself.
  EXPECT_TRUE(Shows(box->m_imgIcon, kBagSpriteItem, getSysResManager()->GetShopItemIcon(41)));
  EXPECT_EQ(std::string(box->m_stName.GetWindowText()), getSysResManager()->GetIniString(7, 41, 1));
  // Flag 0 with item type 5, so picture 5 is expected without a lookup in the shop table.
  Open(0, 5, 0, 5);
  EXPECT_TRUE(Shows(box->m_imgIcon, kBagSpriteItem, 5));
}

}  // namespace gift_and_quantity_test
