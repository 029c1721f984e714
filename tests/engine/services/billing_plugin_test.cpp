/*
 * Runs the store plugin from set-up through product listing, purchase, consumption and restore,
 * and checks both what it answers and what it keeps on disk. Requests are answered through plain
 * function pointers on another thread; each of these writes a line of text into the current test's
 * Answers. A test makes a request, runs a few frames and then compares the lines with the
 * purchases read back from the store folder. A scripts.json in that same folder chooses the
 * outcomes, and set-up has to succeed before the other requests are heard.
 */
#include "engine/services/billing_plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_data_dir.h"

namespace engine {
namespace {

// What the store answered, copied during each callback (its texts die when it returns).
struct Answers {
  // The callbacks run on the store's threads, so they add to the lists under this lock.
  std::mutex m;
  std::vector<std::string> lines;
  std::vector<std::thread::id> threads;
  // For each purchase answered: what the store file held of it at that moment ("kept, unanswered",
  // "kept, answered" or "missing").
  std::vector<std::string> keptWhenAnswered;
  // Takes the lock itself. The mutex is not recursive, so a caller must not hold it, which is why
  // Purchased closes its own locked block before calling this.
  void Add(std::string line) {
    std::lock_guard g(m);
    lines.push_back(std::move(line));
    threads.push_back(std::this_thread::get_id());
  }
};
// The delegates are bare function pointers and carry no context, so they reach the running test's
// record through this pointer. It must be set before any answer can arrive.
Answers* answers = nullptr;
// Building a std::string from a null pointer is undefined, so null becomes a visible "(null)".
std::string T(const char* s) {
  return s ? s : "(null)";
}

void InitOk() {
  answers->Add("init");
}
void InitFailed(const char* m) {
  answers->Add("initFailed " + T(m));
}
// Gives one line with the count and an id=price pair for each product, such as "products 1
// some.id=$0.99".
void Products(const MarketProductInternal* r, int n) {
  std::string line = "products " + std::to_string(n);
  for (int i = 0; i < n; ++i)
    line.append(" ").append(T(r[i].ProductIdentifier)).append("=").append(T(r[i].LocalizedPrice));
  answers->Add(line);
}
void ProductsFailed() {
  answers->Add("productsFailed");
}
// Reads the purchases file from inside the callback, because the order is what matters: the charge
// must be on file before the game hears of it, and marked delivered only after the callback
// returns.
void Purchased(const char* p, const char* t, const char*, const char*) {
  std::string kept = "missing";
  for (const auto& o : BillingPlugin::ReadPurchases())
    if (o.transactionId == T(t)) kept = o.delivered ? "kept, answered" : "kept, unanswered";
  {
    std::lock_guard g(answers->m);
    answers->keptWhenAnswered.push_back(kept);
  }
  answers->Add("purchased " + T(p) + " " + T(t));
}
void Restored(const char* p, const char* t, const char*, const char*) {
  answers->Add("restored " + T(p) + " " + T(t));
}
// In these tests code 1 goes with a cancelled purchase, 4 with an id that is not listed, 6 with a
// scripted failure or a damaged store file, and 7 with a product already owned.
void Failed(const char* p, const char*, int code) {
  answers->Add("failed " + T(p) + " " + std::to_string(code));
}
void Finished() {
  answers->Add("finished");
}
void RestoreOk(int n) {
  answers->Add("restoreDone " + std::to_string(n));
}
void RestoreFailed(const char* m) {
  answers->Add("restoreFailed " + T(m));
}

// Gives each test its own store folder and its own record of answers. The plugin is a shared
// instance, so its folder and call list are set again for each test.
class BillingPluginTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    answers = &recorded;
    std::filesystem::create_directories(data.string() + "/store");
    BillingPlugin::SetStoreDir(data.string() + "/store");
    nSetDelegates(&InitOk, &InitFailed, &Products, &ProductsFailed, &Purchased, &Restored, &Failed, &Finished,
                  &RestoreOk, &RestoreFailed);
    store()->ClearCalls();
  }
  void TearDown() override {
    // The base class tears down first, while answers still points at the record, so an answer
    // arriving in the meantime does not meet a null pointer.
    EngineTest::TearDown();
    BillingPlugin::SetStoreDir("");
    answers = nullptr;
  }
  static BillingPlugin* store() { return BillingPlugin::getInstance(); }
  // The temporary stream is closed at the end of the statement, so the whole file is on disk
  // before the next request is made.
  void Scripts(const nlohmann::json& j) { std::ofstream(data.string() + "/store/scripts.json") << j.dump(); }
  // Set-up comes first because the store ignores product requests without it. Only the lines are
  // cleared at the end; the thread ids and the kept states remain.
  void SetUpStore() {
    store()->setupBilling(nullptr, "key", false);
    Engine::RunFrames(5);
    store()->requestProducts({"com.shamble.coins.small"}, {"com.shamble.coindoubler"});
    Engine::RunFrames(5);
    recorded.lines.clear();
  }
  std::vector<std::string> Lines() { return recorded.lines; }

  test_support::TempDataDir data{"shamble-billing"};
  Answers recorded;
};

TEST_F(BillingPluginTest, AnswersComeOnALaterFrameFromTheStoresOwnThread) {
  store()->setupBilling(nullptr, "key", false);
  EXPECT_TRUE(Lines().empty());
  Engine::RunFrames(5);
  // Three ids are asked for and two come back: the unknown one is left out without an error.
  store()->requestProducts({"com.shamble.coins.small", "unknown.id"}, {"com.shamble.coindoubler"});
  Engine::RunFrames(5);
  ASSERT_EQ(Lines(), (std::vector<std::string>{
                         "init", "products 2 com.shamble.coins.small=$0.99 com.shamble.coindoubler=$2.99"}));
  for (auto id : recorded.threads) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_EQ(store()->Calls().front(), "setupBilling");
}

TEST_F(BillingPluginTest, APurchaseIsKeptInTheStoreFileBeforeItsAnswerAndIsNotSoldTwice) {
  SetUpStore();
  store()->purchaseProduct("com.shamble.coindoubler");
  // Two frames are too few for the answer and the three after them are enough, which shows that it
  // does not come inside the call.
  Engine::RunFrames(2);
  EXPECT_TRUE(Lines().empty());  // a few frames after the request
  Engine::RunFrames(3);
  auto owned = BillingPlugin::ReadPurchases();
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(Lines(), std::vector<std::string>{"purchased com.shamble.coindoubler " + owned[0].transactionId});
  // While the game takes the answer the charge is on file and not yet answered, so a game killed
  // before it has the answer is sent it again at the next set-up (a non-consumable too); then answered.
  EXPECT_EQ(recorded.keptWhenAnswered, std::vector<std::string>{"kept, unanswered"});
  // True now, although the callback still saw it unanswered: the mark is set after the callback
  // returns.
  EXPECT_TRUE(owned[0].delivered);
  EXPECT_FALSE(owned[0].consumable);
  EXPECT_NE(owned[0].data.find("\"transactionId\":\"" + owned[0].transactionId + "\""), std::string::npos);
  EXPECT_FALSE(owned[0].signature.empty());

  store()->purchaseProduct("com.shamble.coindoubler");
  Engine::RunFrames(5);
  // A non-consumable already owned is refused with code 7, and no second entry is added to the
  // file.
  EXPECT_EQ(Lines().back(), "failed com.shamble.coindoubler 7");
  EXPECT_EQ(BillingPlugin::ReadPurchases().size(), 1u);
}

TEST_F(BillingPluginTest, ScriptsChooseEachOutcome) {
  SetUpStore();
  Scripts({{"purchases",
            {{"com.shamble.coins.small", "cancel"},
             {"com.shamble.coins.medium", "failure"},
             {"com.shamble.adremover", "silence"},
             {"com.shamble.coindoubler", "pending"}}}});
  // The last id has no scripted outcome and fails because the store does not list it. The silent
  // one gives neither an answer nor a charge.
  for (auto id : {"com.shamble.coins.small", "com.shamble.coins.medium", "com.shamble.adremover",
                  "com.shamble.coindoubler", "not.listed"})
    store()->purchaseProduct(id);
  Engine::RunFrames(10);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"failed com.shamble.coins.small 1",
                                               "failed com.shamble.coins.medium 6", "failed not.listed 4"}));
  // Pending: charged and kept, never answered.
  auto owned = BillingPlugin::ReadPurchases();
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(owned[0].productId, "com.shamble.coindoubler");
  EXPECT_FALSE(owned[0].delivered);
  // The pending purchase is not an answer still on its way: nothing is queued for it.
  EXPECT_EQ(store()->PendingAnswers(), 0);
}

TEST_F(BillingPluginTest, SetUpFailureAndProductFailureAreScripted) {
  Scripts({{"setup", "failure"}, {"setupError", "no store"}, {"products", "failure"}});
  store()->setupBilling(nullptr, "key", false);
  Engine::RunFrames(5);
  EXPECT_EQ(Lines(), std::vector<std::string>{"initFailed no store"});
  // Not set up: the store ignores requests.
  store()->requestProducts({"a"}, {});
  Engine::RunFrames(5);
  // Still only the set-up failure, so the product request was dropped and not answered with the
  // scripted product failure.
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(BillingPluginTest, ConsumeRestoreAndReDeliveryAtTheNextSetUp) {
  SetUpStore();
  // "purchase" sets one outcome for whatever is bought, where "purchases" in the test above
  // chooses by product id.
  Scripts({{"purchase", "pending"}});
  store()->purchaseProduct("com.shamble.coins.small");
  Engine::RunFrames(5);
  // An empty script brings back the default outcome, so the next purchase is answered normally.
  Scripts(nlohmann::json::object());
  store()->purchaseProduct("com.shamble.coindoubler");
  Engine::RunFrames(5);
  store()->restorePurchases();
  Engine::RunFrames(5);
  const auto owned = BillingPlugin::ReadPurchases();
  ASSERT_EQ(owned.size(), 2u);
  // owned[0] is the coin pack, charged but never announced, so the first line is about owned[1].
  // The restore then lists both in file order and ends with their count.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"purchased com.shamble.coindoubler " + owned[1].transactionId,
                                               "restored com.shamble.coins.small " + owned[0].transactionId,
                                               "restored com.shamble.coindoubler " + owned[1].transactionId,
                                               "restoreDone 2"}));
  // A restart: the unconsumed coin pack comes again; the delivered non-consumable does not.
  Engine::Reset();
  recorded.lines.clear();
  store()->setupBilling(nullptr, "key", false);
  Engine::RunFrames(5);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "init", "purchased com.shamble.coins.small " + owned[0].transactionId}));
  store()->consumeProduct("com.shamble.coins.small");
  Engine::RunFrames(5);
  EXPECT_EQ(Lines().back(), "finished");
  // Consuming marks the entry and does not remove it.
  EXPECT_TRUE(BillingPlugin::ReadPurchases()[0].consumed);
  // Consumed: it may be bought again.
  store()->purchaseProduct("com.shamble.coins.small");
  Engine::RunFrames(5);
  // The consumed pack, the doubler and the new pack: buying again adds an entry and does not reuse
  // the old one.
  EXPECT_EQ(BillingPlugin::ReadPurchases().size(), 3u);
}

TEST_F(BillingPluginTest, ADamagedStoreFileIsNeverOverwritten) {
  SetUpStore();
  // This is valid JSON with a number where the product id should be text. It is written after
  // set-up, so the purchase is the request that meets it.
  std::ofstream(data.string() + "/store/purchases.json") << "{\"purchases\": [ {\"productId\": 5} ]}";
  store()->purchaseProduct("com.shamble.coins.small");
  LogCapture log;
  Engine::RunFrames(5);
  // With a file it cannot read, the store refuses the sale and does not start a new list, which
  // would lose the earlier purchases.
  EXPECT_EQ(Lines(), std::vector<std::string>{"failed com.shamble.coins.small 6"});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "malformed purchase"));
  std::ifstream in(data.string() + "/store/purchases.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "{\"purchases\": [ {\"productId\": 5} ]}");
}

TEST_F(BillingPluginTest, TheStoreFolderDefaultsBesideTheDataFolder) {
  // An empty folder name drops the one chosen in SetUp, so the environment variable and then the
  // default decide.
  BillingPlugin::SetStoreDir("");
  Paths::SetDataDir(data.string() + "/data");
  ::unsetenv("SHAMBLE_STORE_DIR");
  // The default is a sibling of the data folder: a data folder X/data gives X/shamble-store.
  EXPECT_EQ(BillingPlugin::StoreDir(), data.string() + "/shamble-store");
  ::setenv("SHAMBLE_STORE_DIR", (data.string() + "/elsewhere").c_str(), 1);
  EXPECT_EQ(BillingPlugin::StoreDir(), data.string() + "/elsewhere");
  ::unsetenv("SHAMBLE_STORE_DIR");
}

}  // namespace
}  // namespace engine
