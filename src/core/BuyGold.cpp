/*
 * Takes a batch of store transactions in the order given and passes each to a handler chosen by
 * its state; the handlers are virtual, so a subclass can do more than log.
 */
#include "core/BuyGold.h"

#include "engine/BaseFunc.h"

void BuyGold::paymentQueueUpdatedTransactions(const std::vector<platform::StoreTransaction>& transactions) {
  for (const platform::StoreTransaction& transaction : transactions) {
    switch (transaction.transactionState) {
      case platform::kTransactionPurchased:
        completeTransaction(transaction);
        break;
      case platform::kTransactionFailed:
        failedTransaction(transaction);
        break;
      // Any other state is skipped without a log line.
      default:
        break;
    }
  }
}

void BuyGold::completeTransaction(const platform::StoreTransaction& transaction) {
  LogMsg("store: purchase of %s completed (%s)", transaction.productIdentifier.c_str(),
         transaction.transactionIdentifier.c_str());
}

void BuyGold::failedTransaction(const platform::StoreTransaction& transaction) {
  LogMsg("store: purchase of %s failed: %s", transaction.productIdentifier.c_str(), transaction.error.c_str());
}
