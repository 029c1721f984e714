// The score keeper behind the other floors' calls: the line's scoring, the start-up's coin balance
// and the map layout's score record.
#include "progression/score/score_keeper_port.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/http.h"
#include "foundation/save/save_manager.h"
#include "line/body/humanoid.h"
#include "progression/progression_field_port.h"
#include "progression/progression_foundation_port.h"
#include "progression/score/score_manager.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

// The port is built without a score keeper, and a test that needs one calls MakeKeeper(). The save
// is real, in a temporary folder, so game over can be checked by what it stores.
class ScoreKeeperPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    // Requests fail at once, so no test depends on a network.
    engine::Http::SetTransport([](const std::string&, const engine::HttpOptions&) {
      engine::HttpResponse r;
      r.error = true;
      return r;
    });
    // The keeper's run figures are static and outlive the engine's objects, so they are cleared
    // both here and in TearDown.
    ScoreManager::ResetStatics();
    save = SaveManager::Instance();
    engine::Engine::Frame(1.0 / 60);
    record.smashSandcastle = 40;
    record.sandcastleCoinWorth = 5;
    // A chance of 100 makes the castle's coin draw certain, which the paying castle test relies
    // on.
    record.sandcastleCoinChance = 100;
    record.layout = {"FirstMatch", 3, 9, 900};
    record.valid = true;
    head = engine::GameObject::Create("Head")->AddComponent<Humanoid>();
  }
  void TearDown() override {
    engine::Engine::Reset();
    ScoreManager::ResetStatics();
    engine::Http::ResetTransport();
  }
  // The keeper points at the fixture's record, not at a copy, so a later change such as
  // record.valid = false takes effect at once.
  ScoreManager* MakeKeeper() {
    auto* s = engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    s->scoreInfo = &record;
    return s;
  }

  engine::test_support::TempDataDir dir{"shamble-score-port"};
  SaveManager* save = nullptr;
  ScoreDataObject record;
  Humanoid* head = nullptr;
  ScoreKeeperPort port;
};

// Every call has to be harmless with no keeper in the scene: results are 0 or false, and the
// layout is null.
TEST_F(ScoreKeeperPortTest, WithoutAScoreKeeperNothingScoresAndNoCoinIsGranted) {
  port.ResetScore();
  port.IncreaseWalkScore(5, 5);
  EXPECT_EQ(port.GetCurScore(), 0);
  EXPECT_FALSE(port.ShouldCastleGrantCoin());
  EXPECT_EQ(port.SmashedSandCastle(nullptr, head, 1, true), 0);
  EXPECT_EQ(port.PlayerGrabCoin(head), 0);
  port.ScoreGameOver();
  EXPECT_EQ(ProgressionFieldPort().ScoreInfo(), nullptr);
}

TEST_F(ScoreKeeperPortTest, APayingCastleAndTheLinesExtraCoinHookGrantTheWorthAndOneMore) {
  MakeKeeper();
  port.ResetScore();
  ASSERT_TRUE(port.ShouldCastleGrantCoin());
  // The line's order for a paying castle: the castle, then its coin hook once more.
  EXPECT_EQ(port.SmashedSandCastle(nullptr, head, 2, true), 5);
  // The castle grants its worth of 5 and the hook one ordinary coin, 6 for the run. Points come
  // from the castle alone: 40 times 2 is 80.
  EXPECT_EQ(port.PlayerGrabCoin(head), 1);
  EXPECT_EQ(ScoreManager::CoinsThisRun(), 6);
  EXPECT_EQ(port.GetCurScore(), 80);
  port.SetCongaLineSize(4);
  port.ScoreGameOver();
  EXPECT_EQ(save->GetIntSaveData("Coins", 0), 6);
  EXPECT_EQ(save->GetIntSaveData("HighLineSize", 0), 4);
}

TEST_F(ScoreKeeperPortTest, TheMapReadsTheRecordsLayoutAndKeepsItsOwnForAMalformedRecord) {
  MakeKeeper();
  ProgressionFieldPort field;
  const ScoreLayoutInfo* layout = field.ScoreInfo();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->randomizeAfterThis, "FirstMatch");
  EXPECT_EQ(layout->MinAmountEasyMatches, 3);
  EXPECT_EQ(layout->MaxAmountEasyMatches, 9);
  EXPECT_EQ(layout->EasyModeHighScoreThreshold, 900);
  // The layout fields are still filled in, but an invalid record gives null, not a partly usable
  // layout.
  record.valid = false;
  EXPECT_EQ(field.ScoreInfo(), nullptr);
}

// Balance and doubler are static figures, so start-up can load them before any keeper exists.
TEST_F(ScoreKeeperPortTest, StartUpReadsTheBalanceAndTheDoubler) {
  save->SetSaveData("Coins", 321);
  save->SetBoolSaveData("CoinDoubler", true);
  ProgressionFoundationPort start;
  start.LoadCoinAmount();
  start.RefreshCoinDoubleInfo();
  EXPECT_EQ(ScoreManager::GetCoinAmount(), 321);
  EXPECT_TRUE(ScoreManager::CoinDoublerEnabled());
}

}  // namespace
}  // namespace shamble
