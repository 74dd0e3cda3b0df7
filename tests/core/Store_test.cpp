/*
 * Drives the gold store window against a scripted product service, then checks price formatting
 * and the routing of purchase transactions. The fixture installs the fake service before each
 * test; viewDidLoad sends it a request, and the fake queues its answer. Nothing arrives until
 * RunMainThreadTasks runs that queue, so a test can look at the loading state, close the window or
 * destroy it in between. Transactions take another path: Report calls the observers directly, with
 * no queue.
 */
#include "core/Store.h"

#include <gtest/gtest.h>

#include <set>

#include "RecordingUIRenderer.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/BuyGold.h"
#include "platform/MainThreadQueue.h"
#include "ui/TString.h"
#include "ui/WndApp.h"

namespace store_test {

using namespace testsupport;
using platform::StoreProduct;
using platform::StoreTransaction;

// A store that knows some products: it answers with those among the
// identifiers asked for, on the main thread, and can report transactions.
class FakeStoreService : public platform::StoreService {
 public:
  int StartProductsRequest(const std::vector<std::string>& identifiers,
                           platform::ProductsRequestDelegate* delegate) override {
    asked = identifiers;
    const int request = ++last;
    std::vector<StoreProduct> answer;
    // Walking the known products in the outer loop keeps their order in the answer, whatever order
    // was asked for.
    for (const StoreProduct& p : known)
      for (const std::string& id : identifiers)
        if (p.productIdentifier == id) answer.push_back(p);
    // Queued, not called here, so that the caller holds the request number before the delegate
    // hears of it. The answer is copied into the task because the local vector is gone by then.
    platform::PostToMainThread([this, request, delegate, answer] {
      // Cancellation is checked at delivery, so a request cancelled while its answer waits never
      // touches the delegate, which may be destroyed by then.
      if (!cancelled.count(request)) delegate->productsRequestDidReceiveResponse(request, answer);
    });
    return request;
  }
  void CancelProductsRequest(int request) override { cancelled.insert(request); }
  void AddTransactionObserver(platform::PaymentTransactionObserver* o) override { observers.insert(o); }
  void RemoveTransactionObserver(platform::PaymentTransactionObserver* o) override { observers.erase(o); }
  void Report(const std::vector<StoreTransaction>& transactions) {
    // An observer must not remove itself during this call: erasing it would invalidate the
    // iterator the loop stands on.
    for (auto* o : observers) o->paymentQueueUpdatedTransactions(transactions);
  }

  std::vector<StoreProduct> known;
  std::vector<std::string> asked;
  std::set<int> cancelled;
  std::set<platform::PaymentTransactionObserver*> observers;
  int last = 0;
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* image : {"panel", "button", "cell"}) m_renderer.AddImage(image, {{16, 16}});
    // The store asks for small, medium and large. Medium is unknown here and the last product is
    // not asked for, so two rows result.
    m_fake.known = {{"com.vela.gold.small", "Gold 100", 0.99, "en_US"},
                    {"com.vela.gold.large", "金币 5000", 1234.5, "zh_CN"},
                    {"com.other.thing", "Not listed", 5, "en_US"}};
    platform::SetStoreService(&m_fake);
  }
  void TearDown() override { platform::SetStoreService(nullptr); }

  std::string Cell(Store& store, int row, int col) {
    // The table hands out GB text, while the expected strings are UTF-8.
    const char* gb = store.tableView().GetItemText(row, col);
    return gb ? CTString::GB2UTF8(gb) : std::string("<none>");
  }

  static void Tap(CWndObject* wnd) {
    // A null window ends Tap alone; the calling test goes on.
    ASSERT_NE(wnd, nullptr);
    const K5_POS p = CWndObject::PointToScreen(wnd, {4, 4});
    CWndApp::GetApp()->MouseDown(0, p, nullptr);
    CWndApp::GetApp()->MouseUp(2, p, nullptr);
  }

  RecordingUIRenderer m_renderer;
  FakeStoreService m_fake;
};

SHARES_A_PROCESS(StoreTest);

TEST_F(StoreTest, ListsOneRowPerProductWithItsPriceAndCancelCloses) {
  Store store;
  store.viewDidLoad();
  EXPECT_EQ(m_fake.asked, (std::vector<std::string>{"com.vela.gold.small", "com.vela.gold.medium",
                                                     "com.vela.gold.large"}));
  EXPECT_TRUE(store.loadingView().IsVisible());
  EXPECT_EQ(store.tableView().GetRowCount(), 0);

  platform::RunMainThreadTasks();
  ASSERT_EQ(store.tableView().GetRowCount(), 2);
  EXPECT_FALSE(store.loadingView().IsVisible());
  EXPECT_EQ(Cell(store, 0, 0), "Gold 100");
  EXPECT_EQ(Cell(store, 0, 1), "$0.99");
  EXPECT_EQ(Cell(store, 1, 0), "金币 5000");
  EXPECT_EQ(Cell(store, 1, 1), "¥1,234.50");

  // Rows cannot be selected.
  Tap(store.tableView().GetColObj(0, 0));
  EXPECT_EQ(store.tableView().GetSelRow(), -1);

  Tap(&store.cancelButton());
  EXPECT_FALSE(store.isShown());
  EXPECT_TRUE(CWndApp::GetApp()->GetRootWnd().GetChildren().empty());
}

TEST_F(StoreTest, AnAnswerAfterTheWindowClosedIsDropped) {
  {
    Store store;
    store.viewDidLoad();
    store.dismiss();
  }
  {
    Store store;
    store.viewDidLoad();
  }  // destroyed with its request waiting
  platform::RunMainThreadTasks();  // neither answer reaches a dead store
  // Request 1 was cancelled by dismiss, request 2 by the destructor.
  EXPECT_EQ(m_fake.cancelled, (std::set<int>{1, 2}));
}

TEST_F(StoreTest, TheOfflineStoreAnswersWithNoProducts) {
  platform::SetStoreService(nullptr);
  Store store;
  store.viewDidLoad();
  platform::RunMainThreadTasks();
  EXPECT_EQ(store.tableView().GetRowCount(), 0);
  EXPECT_FALSE(store.loadingView().IsVisible());
}

SHARES_A_PROCESS(CurrencyFormatTest);

TEST(CurrencyFormatTest, PricesAreWrittenForTheirLocale) {
  // The locale decides grouping, decimals and the place of the symbol: yen has no decimals, de_DE
  // puts the euro last, and the unknown xx_YY gets two decimals and no symbol.
  const std::tuple<double, const char*, const char*> cases[] = {
      {0.99, "en_US", "$0.99"},        {1234567.5, "en_US", "$1,234,567.50"}, {4.99, "en_GB", "£4.99"},
      {1234.5, "de_DE", "1.234,50 €"}, {1234.5, "fr_FR", "1 234,50 €"},      {120, "ja_JP", "￥120"},
      {6, "zh_CN@currency=CNY", "¥6.00"}, {3, "xx_YY", "3.00"},               {-2.5, "en_US", "-$2.50"},
  };
  for (const auto& [price, locale, expected] : cases) EXPECT_EQ(platform::FormatCurrency(price, locale), expected) << locale;
}

class RecordingBuyGold : public BuyGold {
 public:
  std::vector<std::string> log;

 protected:
  void completeTransaction(const StoreTransaction& t) override {
    log.push_back("complete " + t.productIdentifier);
    BuyGold::completeTransaction(t);
  }
  void failedTransaction(const StoreTransaction& t) override {
    log.push_back("failed " + t.productIdentifier);
    BuyGold::failedTransaction(t);
  }
};

TEST_F(StoreTest, PurchasedAndFailedTransactionsReachTheirHandlers) {
  RecordingBuyGold observer;
  m_fake.AddTransactionObserver(&observer);
  m_fake.Report({{"t1", "gold.a", platform::kTransactionPurchasing, ""},
                 {"t2", "gold.b", platform::kTransactionPurchased, ""},
                 {"t3", "gold.c", platform::kTransactionFailed, "declined"},
                 {"t4", "gold.d", platform::kTransactionRestored, ""},
                 {"t5", "gold.e", 9, ""}});
  // Purchasing, restored and the unknown state 9 reach neither handler.
  EXPECT_EQ(observer.log, (std::vector<std::string>{"complete gold.b", "failed gold.c"}));
}

}  // namespace store_test
