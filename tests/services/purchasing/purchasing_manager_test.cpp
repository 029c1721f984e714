/*
 * Drives the purchasing manager against a simulated store and checks what reaches listeners,
 * requests and the store's call record. Store answers arrive through static callbacks or the
 * billing delegates, wait in a queue, and reach the manager's events when a frame runs, so the
 * tests send answers first, then step frames, then assert. Tests that compare store calls clear
 * the record after set-up, so that only the calls under test remain. One plain test covers title
 * trimming and needs no engine.
 */
#include "services/purchasing/purchasing_manager.h"

#include <gtest/gtest.h>

#include <thread>

#include "services/purchasing/billing_requests.h"
#include "tests/services/purchasing_fixture.h"

namespace shamble {
namespace {

using test_support::PurchasingTest;

class PurchasingManagerTest : public PurchasingTest {
 protected:
  // Creates the manager on first use and runs a few frames so the store's set-up answer has
  // arrived. Any script that changes that answer must be written before this call.
  PurchasingManager* SetUpManager() {
    PurchasingManager* m = PurchasingManager::Instance();
    Frames(5);
    return m;
  }
};

TEST(MarketProductTest, TitleTrim) {
  // The cut is at the first "(" and also takes the one character before it, normally a space:
  // "Coins(Big)" loses its "s". A title that starts with "(" stays whole. The character is a whole
  // one, not a byte, so the two-byte "é" in "é(x)" leaves nothing behind.
  const std::vector<std::pair<std::string, std::string>> cases = {{"500 Coins (Game)", "500 Coins"},
                                                                  {"Coins(Big)", "Coin"},
                                                                  {"Coins", "Coins"},
                                                                  {"(Coins)", "(Coins)"},
                                                                  {"", ""},
                                                                  {"Pièce(x)", "Pièc"},
                                                                  {"é(x)", ""},
                                                                  {"a (b) (c)", "a"}};
  for (const auto& [title, trimmed] : cases) EXPECT_EQ(MarketProduct::TrimTitle(title), trimmed) << title;
  EXPECT_EQ(MarketProduct("id", "t", "d", "$1", 1, "USD").ToString(), "id : $1");
}

TEST_F(PurchasingManagerTest, CallbacksFromOtherThreadsRunNextFrameInArrivalOrder) {
  PurchasingManager* m = SetUpManager();
  std::vector<int> seen;
  // The vector needs no lock, because handlers run inside Frames on the test's own thread.
  m->OnRestoreSucceeded.Add([&](int n) { seen.push_back(n); });
  // Four threads, each answering in its own order; one thread's answers keep their order.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      // The value carries its origin: 2007 is thread 2, answer 7. Dividing by 1000 gives the
      // thread back and the remainder gives its position.
      for (int i = 0; i < 250; ++i) PurchasingManager::RestoreSucceeded(t * 1000 + i);
    });
  for (auto& th : threads) th.join();
  EXPECT_TRUE(seen.empty());  // nothing runs off the main thread or before the frame
  Frames(1);
  ASSERT_EQ(seen.size(), 1000u);
  // Starts at -1 so that each thread's answer 0 passes the strict greater-than check, which also
  // catches duplicates.
  std::vector<int> last(4, -1);
  for (int v : seen) {
    EXPECT_GT(v % 1000, last[v / 1000]);
    last[v / 1000] = v % 1000;
  }
  EXPECT_EQ(PurchasingManager::PendingSteps(), 0u);
}

TEST_F(PurchasingManagerTest, AProductAnswerMergesIntoTheKnownListAndRaisesOnlyItsBatch) {
  PurchasingManager* m = SetUpManager();
  std::vector<std::vector<std::string>> batches;
  m->OnProductsReceived.Add([&](const std::vector<MarketProduct>& b) {
    // Each event opens its own inner list, so two answers merged into one event would show up as a
    // single batch.
    batches.emplace_back();
    for (const auto& p : b) batches.back().push_back(p.ProductIdentifier() + "=" + p.LocalizedPrice());
  });
  engine::MarketProductInternal first[] = {{"a", "A (S)", "", "$1", 1, "USD"},
                                           {"b", "B", "", "$2", 2, "USD"}};
  engine::MarketProductInternal second[] = {{"b", "B", "", "$3", 3, "USD"}};
  Store()->RunOnStoreThread([&](const engine::BillingDelegates& d) {
    d.HandleProductReceived(first, 2);
    d.HandleProductReceived(second, 1);
  });
  Frames(1);
  // Both answers came before the same frame yet stay two events, and the second holds just "b",
  // not the whole known list. In that list "b" is replaced, moving from $2 to $3, so the size
  // stays 2.
  EXPECT_EQ(batches, (std::vector<std::vector<std::string>>{{"a=$1", "b=$2"}, {"b=$3"}}));
  ASSERT_EQ(m->MarketProducts().size(), 2u);
  EXPECT_EQ(m->FindMarketProduct("b")->LocalizedPrice(), "$3");
  EXPECT_EQ(m->FindMarketProduct("a")->LocalizedTitle(), "A");
  EXPECT_EQ(m->FindMarketProduct("c"), nullptr);
}

TEST_F(PurchasingManagerTest, AfterASetUpFailureNothingReachesTheStoreButCloseBilling) {
  // Written before the manager exists, since creating it starts the set-up that reads this script.
  Scripts({{"setup", "failure"}, {"setupError", "no billing"}});
  engine::LogCapture log;
  PurchasingManager* m = SetUpManager();
  EXPECT_FALSE(m->BillingEnabled());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Initialization Failed: [Message: no billing]."));
  Store()->ClearCalls();
  m->RequestProducts({"a"}, {"b"});
  m->PurchaseProduct("a");
  m->RestorePurchases();
  EXPECT_FALSE(m->FinishTransaction("t", "a"));
  // A product update waits without end while billing is off.
  RequestProductsRequest request({"a"}, {});
  m->StartSequence(request.Send());
  Frames(30);
  EXPECT_EQ(request.CurrentState(), Request::State::Active);
  EXPECT_TRUE(Store()->Calls().empty());
  engine::Object::DestroyImmediate(m->gameObject());
  // Equality with a one-entry list also proves that the waiting request sent nothing.
  EXPECT_EQ(Store()->Calls(), std::vector<std::string>{"closeBilling"});
}

TEST_F(PurchasingManagerTest, ANonConsumableIsNeverConsumed) {
  PurchasingManager* m = SetUpManager();
  // The first list holds consumables and the second non-consumables; FinishTransaction depends on
  // this split to choose whether to consume.
  m->RequestProducts({"com.shamble.coins.small"}, {"com.shamble.coindoubler"});
  Store()->ClearCalls();
  EXPECT_FALSE(m->FinishTransaction("t1", "com.shamble.coindoubler"));
  EXPECT_TRUE(m->FinishTransaction("t2", "com.shamble.coins.small"));
  EXPECT_EQ(Store()->Calls(), std::vector<std::string>{"consumeProduct(com.shamble.coins.small)"});
}

TEST_F(PurchasingManagerTest, PurchasedAndRestoredTransactionsSendNothingToTheStoreThemselves) {
  PurchasingManager* m = SetUpManager();
  int purchased = 0, restored = 0;
  m->OnTransactionPurchased.Add([&](auto&, auto&, auto&, auto&) { ++purchased; });
  m->OnTransactionRestored.Add([&](auto&, auto&, auto&, auto&) { ++restored; });
  const auto o = engine::BillingPlugin::MakeSignedPurchase("com.shamble.coins.small", "SIM.1", 1);
  Store()->ClearCalls();
  Store()->RunOnStoreThread([&](const engine::BillingDelegates& d) {
    d.HandleTransactionPurchased(o.productId.c_str(), o.transactionId.c_str(), o.data.c_str(),
                                 o.signature.c_str());
    d.HandleTransactionRestored(o.productId.c_str(), o.transactionId.c_str(), o.data.c_str(),
                                o.signature.c_str());
  });
  Frames(1);
  EXPECT_EQ(purchased, 1);
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(Store()->Calls().empty());
}

TEST_F(PurchasingManagerTest, RequestsCompleteOnTheLibrarysFirstAnswer) {
  PurchasingManager* m = SetUpManager();
  // Two product requests at once: both complete with the same answer.
  RequestProductsRequest r1({"com.shamble.coins.small"}, {}), r2({"com.shamble.coins.small"}, {});
  m->StartSequence(r1.Send());
  m->StartSequence(r2.Send());
  // A second Send while Active ends at once without another store call.
  Store()->ClearCalls();
  m->StartSequence(r1.Send());
  EXPECT_TRUE(Store()->Calls().empty());
  Frames(10);
  EXPECT_EQ(r1.CurrentState(), Request::State::Success);
  EXPECT_EQ(r2.CurrentState(), Request::State::Success);
  EXPECT_EQ(r1.Products.size(), 1u);
  EXPECT_EQ(r2.Products.size(), 1u);
  // A purchase request completes on a success reported for another product (kept as the library has it).
  PurchaseProductRequest buy("com.shamble.coins.medium");
  // With the store silent, the success sent by hand below is the sole answer that can complete the
  // request.
  Scripts({{"purchase", "silence"}});
  m->StartSequence(buy.Send());
  const auto o = engine::BillingPlugin::MakeSignedPurchase("com.shamble.coins.small", "SIM.2", 1);
  Store()->RunOnStoreThread([&](const engine::BillingDelegates& d) {
    d.HandleTransactionPurchased(o.productId.c_str(), o.transactionId.c_str(), o.data.c_str(),
                                 o.signature.c_str());
  });
  Frames(2);
  EXPECT_EQ(buy.CurrentState(), Request::State::Success);
}

}  // namespace
}  // namespace shamble
