// A game killed with SIGKILL in the middle of a purchase: after the store charged it and before the
// grant, and after the grant's save before the consume. The game runs in a child process (this test
// program again, running only the child case) over the parent's data and store folders; the parent
// then starts the game anew and counts the coins.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "tests/services/purchasing_fixture.h"

namespace shamble {
namespace {

using test_support::PurchasingTest;

constexpr const char* kKillAt = "SHAMBLE_TEST_KILL_AT";
constexpr const char* kDataDir = "SHAMBLE_TEST_KILL_DATA";

// Runs the child case in a new process and reports whether SIGKILL ended it.
bool RunKilledChild(const std::string& where, const std::string& dataDir, const std::string& storeDir) {
  // Everything the child needs is made before the fork: it only execs.
  std::vector<std::string> env = {std::string(kKillAt) + "=" + where, std::string(kDataDir) + "=" + dataDir,
                                  "SHAMBLE_STORE_DIR=" + storeDir};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const char* args[] = {"/proc/self/exe", "--gtest_filter=PurchaseKillChild.*", nullptr};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execve(args[0], const_cast<char* const*>(args), envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The child: buys a coin pack and kills itself at the chosen moment.
TEST(PurchaseKillChild, BuyAndDie) {
  const char* where = std::getenv(kKillAt);
  if (!where) GTEST_SKIP() << "only run by PurchaseKillTest";
  engine::Engine::Reset();
  engine::Paths::SetDataDir(std::getenv(kDataDir));
  engine::BillingPlugin::SetStoreDir("");  // SHAMBLE_STORE_DIR
  const std::string at = where;
  PurchasingManager* billing = PurchasingManager::Instance();
  // Subscribed before the client: runs after the charge, before the grant.
  billing->OnTransactionPurchased.Add([at](auto&, auto&, auto&, auto&) {
    if (at == "before-grant") ::raise(SIGKILL);
  });
  engine::BillingPlugin::getInstance()->SetCallObserver([at](const std::string& call) {
    if (at == "before-consume" && call.rfind("consumeProduct(", 0) == 0) ::raise(SIGKILL);
  });
  SaveManager::Instance();
  PurchasingClient* client = PurchasingClient::Instance();
  client->CheckforProductUpdates();
  engine::Engine::RunFrames(10);
  client->InitiatePurchase(client->GetProductItem("CoinsSmall"));
  engine::Engine::RunFrames(10);
  ADD_FAILURE() << "still alive";
}

class PurchaseKillTest : public PurchasingTest {};

TEST_F(PurchaseKillTest, KilledBeforeTheGrantOrBeforeTheConsumeTheCoinsComeOnce) {
  if (std::getenv(kKillAt)) GTEST_SKIP();
  for (const char* where : {"before-grant", "before-consume"}) {
    SCOPED_TRACE(where);
    std::filesystem::remove_all(StoreDir());
    std::filesystem::create_directories(StoreDir());
    std::filesystem::remove(SaveManager::SavePath());
    engine::Engine::Reset();
    ASSERT_TRUE(RunKilledChild(where, data.string(), StoreDir()));
    auto owned = engine::BillingPlugin::ReadPurchases();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_FALSE(owned[0].consumed);
    Restart();
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Granted(), std::vector<std::string>{owned[0].transactionId});
    EXPECT_TRUE(engine::BillingPlugin::ReadPurchases()[0].consumed);
    Restart();
    EXPECT_EQ(Coins(), 1000);
  }
}

}  // namespace
}  // namespace shamble
