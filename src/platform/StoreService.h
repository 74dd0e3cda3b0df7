#pragma once
// The platform store: what the store views ask of an in-app purchase
// service. A products request for a set of identifiers is answered later,
// on the main thread, with the products the store knows; a payment queue
// reports transactions and their states to its observers. This system has
// no store to talk to: the service in use answers every request with no
// products and never reports a transaction. Tests put a double in its
// place.
#include <string>
#include <vector>

namespace platform {

struct StoreProduct {
  std::string productIdentifier;
  std::string localizedTitle;  // UTF-8
  double price = 0.0;
  std::string priceLocale;  // such as "en_US"
};

enum StoreTransactionState {
  kTransactionPurchasing = 0,
  kTransactionPurchased = 1,
  kTransactionFailed = 2,
  kTransactionRestored = 3,
};

struct StoreTransaction {
  std::string transactionIdentifier;
  std::string productIdentifier;
  int transactionState = kTransactionPurchasing;
  std::string error;  // for a failed one
};

class ProductsRequestDelegate {
 public:
  virtual ~ProductsRequestDelegate() = default;
  virtual void productsRequestDidReceiveResponse(int request, const std::vector<StoreProduct>& products) = 0;
};

class PaymentTransactionObserver {
 public:
  virtual ~PaymentTransactionObserver() = default;
  virtual void paymentQueueUpdatedTransactions(const std::vector<StoreTransaction>& transactions) = 0;
};

class StoreService {
 public:
  virtual ~StoreService() = default;
  // Starts a request and returns its number (above 0); the delegate hears
  // the answer on the main thread unless the request is cancelled first.
  virtual int StartProductsRequest(const std::vector<std::string>& identifiers, ProductsRequestDelegate* delegate) = 0;
  virtual void CancelProductsRequest(int request) = 0;
  virtual void AddTransactionObserver(PaymentTransactionObserver* observer) = 0;
  virtual void RemoveTransactionObserver(PaymentTransactionObserver* observer) = 0;
};

// The service in use: the offline one unless a test set another.
StoreService& GetStoreService();
// Puts a service in place (not owned); null brings the offline one back.
void SetStoreService(StoreService* service);

// A price as currency for its locale ("$1.99" for "en_US", "1,99 €" for
// "de_DE"); a locale it does not know gets the number with two decimals.
std::string FormatCurrency(double price, const std::string& locale);

}  // namespace platform
