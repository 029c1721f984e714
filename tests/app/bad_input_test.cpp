// Bad input across launches, as a player's phone meets it: fresh `shamble` processes on one data
// folder and one store account (GameLaunches). The store's file holds forged purchases; the phone
// kills the game (SIGKILL) while a starter pack is on its way (charged by the store, not yet
// answered), and while a coin pack's grant is saved but its consume has not reached the store; the
// player replaces the save by an edited one, then puts the real one back. The refusals hold (each
// forged purchase is refused and logged at every start, the edited save is refused and left as it
// is), every purchase is granted exactly once, and "Coins" is the start plus the credits by source:
// the daily prize, the starter pack's and the coin pack's coins (nothing is spent).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/billing_plugin.h"
#include "engine/services/paths.h"
#include "foundation/save/save_manager.h"
#include "progression/score/score_manager.h"
#include "services/purchasing/purchasing_client.h"
#include "tests/app/game_boot.h"
#include "tests/app/game_launches.h"

namespace shamble {
namespace {

using engine::BillingPlugin;
using test_support::GameLaunches;
using test_support::Launch;

constexpr const char* kPack = "com.shamble.coins.small";
constexpr const char* kStarter = "com.shamble.starter1a";
constexpr int kStartCoins = 250;

// The coins a purchase of the catalogue item grants: its COINS rewards (the authored catalogue).
int CoinsOf(const std::string& productId) {
  std::ifstream in(std::string(SHAMBLE_ASSET_DIR) + "/purchasables.json");
  const nlohmann::json catalogue = nlohmann::json::parse(in);
  int coins = 0;
  for (const auto& item : catalogue.at("Items"))
    if (item.value("ProductID", "") == productId)
      for (const auto& reward : item.at("Rewards"))
        if (reward.at("Type") == 0) coins += reward.at("Quantity").get<int>();
  return coins;
}

// The daily login's first prize in coins.
int FirstDailyPrize() {
  std::ifstream in(std::string(SHAMBLE_ASSET_DIR) + "/daily_login.json");
  const nlohmann::json record = nlohmann::json::parse(in);
  const auto& first = record.at("dailyLoginPrizes").at(0);
  return first.at("prize") == "COINS" ? first.at("amount").get<int>() : 0;
}

class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrintToStderr(false);
    // The first session (past the tutorial, with coins) is written in-process.
    engine::Paths::SetDataDir(game.Data().string());
    test_support::BootPastTheTutorial(5.0);
    SaveManager::Instance()->SetSaveData("Coins", kStartCoins);
    ASSERT_TRUE(SaveManager::Instance()->SaveNow());
    test_support::ShutTheGame();
    ScoreManager::ResetStatics();
    engine::Paths::SetDataDir(game.root().string());
    std::filesystem::create_directories(game.Store());
    BillingPlugin::SetStoreDir(game.Store().string());
  }
  void TearDown() override {
    BillingPlugin::SetStoreDir("");
    engine::Paths::SetDataDir("");
    engine::Log::SetPrintToStderr(true);
  }

  // The store's outcomes for the next launches (none: the default script).
  void Scripts(const nlohmann::json& j) const {
    const auto path = game.Store() / BillingPlugin::kScriptsFile;
    if (j.empty())
      std::filesystem::remove(path);
    else
      std::ofstream(path, std::ios::trunc) << j.dump();
  }
  // The save on disk, decrypted here (without a launch, so it can be watched while one runs); null
  // when it does not read.
  nlohmann::json SaveOnDisk() const {
    std::string text, why;
    const auto key = SaveManager::ReadKeySetting();
    if (!key || !SaveManager::ReadSaveText((game.Data() / "save.json").string(), *key, text, why)) return {};
    return nlohmann::json::parse(text, nullptr, false);
  }
  int CoinsOnDisk() const {
    const nlohmann::json save = SaveOnDisk();
    return save.is_object() ? save.value("Coins", -1) : -1;
  }
  // The transactions the save on disk has granted.
  std::vector<std::string> Granted() const {
    const nlohmann::json save = SaveOnDisk();
    const char* key = PurchasingClient::kGrantedTransactionsKey;
    if (!save.is_object() || !save.contains(key) || !save[key].is_array()) return {};
    return save[key].get<std::vector<std::string>>();
  }
  // The store's purchases of the product, oldest first.
  static std::vector<BillingPlugin::OwnedPurchase> Purchases(const std::string& productId) {
    std::vector<BillingPlugin::OwnedPurchase> out;
    for (const auto& o : BillingPlugin::ReadPurchases())
      if (o.productId == productId) out.push_back(o);
    return out;
  }
  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Each forged purchase refused with its one error line, and nothing of it granted.
  void ExpectForgeriesRefused(const Launch& l) const {
    for (const char* tx : {"SIM.forged-signature", "SIM.forged-replay"}) {
      const std::string line = std::string("Transaction refused: [Identifier: ") + tx + "]";
      const auto at = l.out.find(line);
      EXPECT_NE(at, std::string::npos) << tx << "\n" << l.out;
      EXPECT_EQ(l.out.find(line, at + 1), std::string::npos) << tx << " refused once";
    }
  }
  static std::string CollectTap() {
    return "t=4 tap "
           "/UICanvas/NotchPosition/PopUpContainer/DailyLoginDialog(Clone)/Dialog_Box/Collect_Button\n";
  }
  // From the main screen to the store, and the coin pack's buy button.
  static std::string BuyPackTaps() {
    return "t=6 tap /UICanvas/NotchPosition/MainScreen/ZombiesButton\n"
           "t=8 tap /UICanvas/NotchPosition/Header/CoinsContainer/Total Coins Container/StoreButton\n"
           "t=10 tap "
           "/UICanvas/NotchPosition/PopUpContainer/Store(Clone)/Dialog_Box/ScrollView/Content/CoinsSmall/"
           "Image/cost_button\n";
  }
  // The arguments of the next launch, on the main screen for `seconds` with `taps` as its feed; each
  // launch comes ten minutes after the last, on the phone's clock and the time server's.
  std::string Args(double seconds, const std::string& taps) {
    game.SetDay(0, 600 * ++launches);
    std::ostringstream args;
    args << "--headless --seed 3 --seconds " << seconds;
    if (!taps.empty())
      args << " --input '" << game.Feed("feed-" + std::to_string(launches) + ".txt", taps) << "'";
    return args.str();
  }
  Launch Launched(const std::string& taps, double seconds = 8) { return game.Run(Args(seconds, taps)); }

  int launches = 0;
  GameLaunches game{"shamble-bad-input"};
};

TEST_F(BadInput, ForgedPurchasesKilledPurchasesAndAnEditedSaveGrantEachPurchaseOnceAndTheCoinsBalance) {
  const int packCoins = CoinsOf(kPack);
  const int starterCoins = CoinsOf(kStarter);
  const int prize = FirstDailyPrize();
  ASSERT_GT(packCoins, 0);
  ASSERT_GT(starterCoins, 0);

  // The store's file as a cheat left it: a coin vault whose record was edited after it was signed, and
  // a genuine coin pack's record and signature passed off as another transaction of the vault.
  auto edited =
      BillingPlugin::MakeSignedPurchase("com.shamble.coins.large", "SIM.forged-signature", 1799000000000);
  edited.data.replace(edited.data.find("1799000000000"), 13, "1799000000001");
  BillingPlugin::OwnedPurchase replay =
      BillingPlugin::MakeSignedPurchase(kPack, "SIM.replayed", 1799000000000);
  replay.productId = "com.shamble.coins.large";
  replay.transactionId = "SIM.forged-replay";
  for (auto* o : {&edited, &replay}) o->consumable = true;
  ASSERT_TRUE(BillingPlugin::WritePurchases({edited, replay}));

  // 1. A start with the forged purchases: both refused and logged; the daily prize collected.
  {
    const Launch l = Launched(CollectTap());
    ASSERT_EQ(l.exitCode, 0) << l.out;
    ExpectForgeriesRefused(l);
    EXPECT_EQ(CoinsOnDisk(), kStartCoins + prize);
    EXPECT_TRUE(Granted().empty());
  }

  // 2. The next start offers the first starter pack (coins, brains and a character; not consumed by
  // the store). The player buys it and the phone kills the game while the purchase is on its way:
  // the store has charged it (and keeps it) but has not answered yet.
  Scripts({{"purchases", {{kStarter, "pending"}}}});
  {
    bool killed = false;
    const Launch l = game.RunAndKill(
        Args(120,
             "t=6 tap /UICanvas/NotchPosition/PopUpContainer/StarterPackPopUp(Clone)/Dialog_Box/BuyButton\n"),
        [] { return !Purchases(kStarter).empty(); }, &killed);
    ASSERT_TRUE(killed) << l.out;
    ASSERT_EQ(Purchases(kStarter).size(), 1u);
    EXPECT_FALSE(l.Has("Transaction Purchased: [Identifier: " + Purchases(kStarter)[0].transactionId))
        << l.out;
    EXPECT_EQ(CoinsOnDisk(), kStartCoins + prize);
  }
  const std::string starter = Purchases(kStarter)[0].transactionId;
  Scripts({});

  // 3. The next start: the store sends the charged purchase; it is granted once.
  {
    const Launch l = Launched("");
    ASSERT_EQ(l.exitCode, 0) << l.out;
    ExpectForgeriesRefused(l);
    EXPECT_EQ(CoinsOnDisk(), kStartCoins + prize + starterCoins);
    EXPECT_EQ(Granted(), std::vector<std::string>{starter});
    EXPECT_EQ(SaveOnDisk().value("StarterPacksBought", nlohmann::json()), nlohmann::json::array({kStarter}));
  }

  // 4. A coin pack from the store; the phone kills the game once its grant is saved, before the store
  // has heard of the consume (which never reaches it in this start).
  Scripts({{"consume", "silence"}});
  {
    bool killed = false;
    const Launch l = game.RunAndKill(
        Args(120, BuyPackTaps()), [this] { return Granted().size() == 2; }, &killed);
    ASSERT_TRUE(killed) << l.out;
    EXPECT_EQ(CoinsOnDisk(), kStartCoins + prize + starterCoins + packCoins);
  }
  ASSERT_EQ(Purchases(kPack).size(), 1u);
  const std::string pack = Purchases(kPack)[0].transactionId;
  EXPECT_FALSE(Purchases(kPack)[0].consumed);
  Scripts({});

  // 5. The player has replaced the save by an edited one: it is refused and left as it is. The store
  // sends the unconsumed pack again; the game grants it for this start only (nothing can be saved),
  // so it does not consume it.
  const auto savePath = game.Data() / "save.json";
  const std::string realSave = Bytes(savePath);
  const std::string cheat = R"({"Coins": 999999, "TutorialIndex": -1})";
  std::ofstream(savePath, std::ios::trunc | std::ios::binary) << cheat;
  {
    const Launch l = Launched("");
    EXPECT_TRUE(l.Has("[SaveManager] The save file " + savePath.string() + " is damaged")) << l.out;
    EXPECT_TRUE(l.Has("purchase " + pack + " is not consumed and comes again at the next start")) << l.out;
    ExpectForgeriesRefused(l);
    EXPECT_EQ(Bytes(savePath), cheat);
    EXPECT_FALSE(Purchases(kPack)[0].consumed);
  }

  // 6. The real save back: the pack comes once more; granted before, it is only consumed now.
  std::ofstream(savePath, std::ios::trunc | std::ios::binary) << realSave;
  {
    const Launch l = Launched("");
    ASSERT_EQ(l.exitCode, 0) << l.out;
    EXPECT_TRUE(l.Has("Purchase " + pack + " was granted before: nothing more")) << l.out;
    ExpectForgeriesRefused(l);
  }
  const nlohmann::json save = game.Save();
  ASSERT_TRUE(save.is_object());
  // The start, the daily prize, the starter pack's and the coin pack's coins; nothing was spent.
  EXPECT_EQ(save.value("Coins", -1), kStartCoins + prize + starterCoins + packCoins);
  EXPECT_EQ(Granted(), (std::vector<std::string>{starter, pack}));
  // The pack consumed, the starter pack owned, the forgeries left as they were.
  for (const auto& o : BillingPlugin::ReadPurchases())
    EXPECT_EQ(o.consumed, o.productId == kPack) << o.transactionId;
}

}  // namespace
}  // namespace shamble
