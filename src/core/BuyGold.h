#pragma once
// Watches the platform store's payment queue for purchases of game
// currency: a purchased transaction goes to completeTransaction, a failed
// one to failedTransaction, others are left alone. Both only log: no
// purchase reaches the game server, and nothing in the game creates this
// observer.
#include <vector>

#include "platform/StoreService.h"

class BuyGold : public platform::PaymentTransactionObserver {
 public:
  void paymentQueueUpdatedTransactions(const std::vector<platform::StoreTransaction>& transactions) override;

 protected:
  virtual void completeTransaction(const platform::StoreTransaction& transaction);
  virtual void failedTransaction(const platform::StoreTransaction& transaction);
};
