#include <memory>
#include <set>

#include "platform/MainThreadQueue.h"
#include "platform/StoreService.h"

namespace platform {
namespace {

// No store is reachable: every request is answered, on the main thread,
// with no products, and no transaction is ever reported.
class OfflineStoreService : public StoreService {
 public:
  int StartProductsRequest(const std::vector<std::string>&, ProductsRequestDelegate* delegate) override {
    const int request = ++m_lastRequest;
    m_pending->insert(request);
    std::shared_ptr<std::set<int>> pending = m_pending;
    PostToMainThread([pending, request, delegate] {
      if (pending->erase(request) && delegate) delegate->productsRequestDidReceiveResponse(request, {});
    });
    return request;
  }
  void CancelProductsRequest(int request) override { m_pending->erase(request); }
  void AddTransactionObserver(PaymentTransactionObserver*) override {}
  void RemoveTransactionObserver(PaymentTransactionObserver*) override {}

 private:
  int m_lastRequest = 0;
  // Shared with the queued answers; touched on the main thread only.
  std::shared_ptr<std::set<int>> m_pending = std::make_shared<std::set<int>>();
};

StoreService* g_service = nullptr;

}  // namespace

StoreService& GetStoreService() {
  static OfflineStoreService offline;
  return g_service ? *g_service : offline;
}

void SetStoreService(StoreService* service) { g_service = service; }

}  // namespace platform
