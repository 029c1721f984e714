// The simulated store's account: the purchases file in the store folder (read strictly, written in one
// step, never over a damaged one), the signing of purchase records with the simulator's test key, and
// new transaction ids. Used by the billing plug-in only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/billing_plugin.h"

namespace engine {

class BillingStoreAccount {
 public:
  // "<store folder>/purchases.json".
  static std::string Path();
  // The account's purchases. False when the file is there but damaged (logged): the store then sells
  // nothing and writes nothing, so the account is never overwritten. No file is an empty account.
  static bool Load(std::vector<BillingPlugin::OwnedPurchase>& out);
  static bool Store(const std::vector<BillingPlugin::OwnedPurchase>& purchases);
  // Marks the purchases with these transaction ids as answered.
  static void MarkDelivered(const std::vector<std::string>& transactionIds);
  // The Base64 RSA-SHA256 signature of `data` under the test key; "" when the key cannot be read.
  static std::string Sign(const std::string& data);
  // The id of the account's next sale: its number on the account (every sale stays in the file, so
  // it is never reused there) and a tail mixed from the product and the moment. The same account,
  // product and moment give the same id, so a replayed launch keeps the same store account.
  static std::string NewTransactionId(const std::vector<BillingPlugin::OwnedPurchase>& account,
                                      const std::string& productId, std::int64_t purchaseTimeMs);
};

}  // namespace engine
