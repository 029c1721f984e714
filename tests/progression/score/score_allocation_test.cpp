// Scoring allocates nothing once warmed up: walking, bites, power-ups, castles, limbos and coins (with
// the HUD's delayed coin refresh) counted while this program's allocation counter counts.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/http.h"
#include "foundation/save/save_manager.h"
#include "line/body/humanoid.h"
#include "progression/score/score_manager.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using engine::test_support::kPooledSequences;

class ScoreAllocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Http::SetTransport([](const std::string&, const engine::HttpOptions&) {
      engine::HttpResponse r;
      r.error = true;
      return r;
    });
    ScoreManager::ResetStatics();
    SaveManager::Instance();
    engine::Engine::Frame(1.0 / 60);
    record.eatHuman = 10;
    record.pickPowerup = 20;
    record.smashSandcastle = 30;
    record.limboPoints = 40;
    record.sandcastleCoinChance = 50;
    record.sandcastleCoinWorth = 5;
    record.valid = true;
    score = engine::GameObject::Create("Score")->AddComponent<ScoreManager>();
    score->scoreInfo = &record;
    score->limboClip = engine::AudioClip::Create("limbo", 0.5f);
    head = engine::GameObject::Create("Head")->AddComponent<Humanoid>();
    score->ResetScore();
  }
  void TearDown() override {
    engine::Engine::Reset();
    ScoreManager::ResetStatics();
    engine::Http::ResetTransport();
  }
  // Two seconds of a busy run: every kind of score each frame, a coin every few frames.
  void Play() {
    for (int frame = 0; frame < 120; ++frame) {
      score->IncreaseWalkScore(1, 3);
      score->AteHuman(head, 2);
      score->GrabbedPowerup(nullptr, 2);
      score->AddLimboScore(frame % 2 ? LimboType::LifeguardChair : LimboType::LimboBar, 2);
      if (frame % 5 == 0) score->PlayerGrabCoin(head);
      if (frame % 7 == 0) {
        // Drawn, but paid on a fixed pattern: both passes keep as many coin refreshes waiting.
        score->ShouldCastleGrantCoin();
        score->SmashedSandCastle(nullptr, head, 2, frame % 14 == 0);
      }
      engine::Engine::Frame(1.0 / 60);
    }
  }
  engine::test_support::TempDataDir dir{"shamble-score-alloc"};
  ScoreDataObject record;
  ScoreManager* score = nullptr;
  Humanoid* head = nullptr;
};

TEST_F(ScoreAllocationTest, AWarmRunScoresWithoutAllocating) {
  if (!kPooledSequences) GTEST_SKIP() << "sequences allocate in a sanitizer build";
  Play();
  engine::test_support::CountAllocations count;
  Play();
  EXPECT_EQ(count.count(), 0);
  EXPECT_GT(ScoreManager::CoinsThisRun(), 0);
}

}  // namespace
}  // namespace shamble
