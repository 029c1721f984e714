// The lines manager: who runs per frame and per fixed step, free controllers handed out, restart,
// and the power-up pools.
#include "line/control/zombie_lines_mngr.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/core/game_broadcasts.h"
#include "tests/line/line_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

class LinesManager : public LineTest {
 protected:
  // An enemy line of `n` zombies on controller i, entering at `pos`.
  void EnemyLine(int i, Vector3 pos, int n) {
    Humanoid* head = Body(Characters::Civilian, pos, false);
    Enemy(i)->InitializeActEnemyLine(head->zombie.get());
    for (int k = 1; k < n; ++k)
      Enemy(i)->MyLine->AddZombieToQueue(Body(Characters::Civilian, pos)->gameObject(), true);
  }
};

TEST_F(LinesManager, SettingTheLinesUpNamesTuningTheyCannotWorkWith) {
  auto j = DefaultTuning();
  j["initialSpeed"] = 0.0;
  Tune(j);
  engine::LogCapture log;
  ZombieLinesSetup setup;
  setup.zombieVars = &tuning;
  setup.roster = &roster;
  setup.Build();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "zombie_data: initialSpeed must be above 0"));
  // A slow character's head is the measure of the trail's reach: 60 zombies fit at speed 5, not at 0.5.
  j = DefaultTuning();
  j["maxCongaLineSize"] = 60;
  Tune(j);
  roster.characterVarsList[3].overrideZombieVars = true;
  roster.characterVarsList[3].initialSpeed = 0.5f;
  log.Clear();
  setup.Build();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "maxCongaLineSize 60 does not fit"));
}

TEST_F(LinesManager, FindsThePlayerAndStartsWithOnlyItInUse) {
  EXPECT_EQ(mngr->PlayerController(), player);
  EXPECT_EQ(mngr->NumUsedControllers(), 1);
  EXPECT_EQ(Enemy(1)->Manager(), mngr);
}

TEST_F(LinesManager, TimeScaleZeroRunsOnlyThePlayerWaitingForATutorialInput) {
  EnemyLine(1, {5, 0, 5}, 2);
  auto* enemyLine = Enemy(1)->MyLine.get();
  Steps(1);
  const int before = player->updates;
  engine::Time::setTimeScale(0);
  const Vector3 enemyAt = enemyLine->GetHeadZombie()->transform().position();
  Steps(3);
  EXPECT_EQ(player->updates, before);
  player->awaitsTutorial = true;
  Steps(3);
  EXPECT_EQ(player->updates, before + 3);
  EXPECT_EQ(enemyLine->GetHeadZombie()->transform().position().z, enemyAt.z);  // no fixed steps
  engine::Time::setTimeScale(1);
}

TEST_F(LinesManager, HandsOutTheFirstFreeControllerAndNoneWhenAllAreInUse) {
  EXPECT_EQ(mngr->GetAvailableController(false), Enemy(1));
  for (int i = 1; i <= 5; ++i) EnemyLine(i, {5.0f + i * 3, 0, 5}, 2);
  EXPECT_EQ(mngr->NumUsedControllers(), 6);
  inView = false;
  EXPECT_EQ(mngr->GetAvailableController(false), nullptr);  // never ends a line when not asked to
}

TEST_F(LinesManager, EndsTheFirstEnemyLineWhollyOutOfView) {
  for (int i = 1; i <= 5; ++i) EnemyLine(i, {5.0f + i * 3, 0, 5}, 3);
  // Line 1 has its tail in view; line 2 is wholly out of view.
  ZombieLine* first = Enemy(1)->MyLine.get();
  Zombie* firstTail = first->GetZombieAt(2);
  lineDoubles.spawning.fn.IsInCameraView = [&](const Vector3& p) {
    return p.x < 10.0f || p.x == firstTail->transform().position().x;
  };
  ZombieController* got = mngr->GetAvailableController(true);
  EXPECT_EQ(got, Enemy(2));
  EXPECT_EQ(Enemy(2)->MyLine->GetQueueSize(), 0);
  EXPECT_TRUE(got->enabled());
  EXPECT_EQ(first->GetQueueSize(), 3);
  lineDoubles.spawning.fn.IsInCameraView = [](const Vector3&) { return true; };
  // The ended line is empty (out of view) until its controller frees itself.
  EXPECT_EQ(mngr->GetAvailableController(true), Enemy(2));
  Enemy(2)->setEnabled(false);
  EXPECT_EQ(mngr->GetAvailableController(false), Enemy(2));
  Enemy(2)->InitializeActEnemyLine(Body(Characters::Civilian, {40, 0, 5}, false)->zombie.get());
  EXPECT_EQ(mngr->GetAvailableController(true), nullptr);
}

TEST_F(LinesManager, RestartDisablesEveryEnemyController) {
  EnemyLine(1, {5, 0, 5}, 2);
  EnemyLine(2, {9, 0, 5}, 2);
  GameBroadcasts::onRestartGame();
  EXPECT_EQ(mngr->NumUsedControllers(), 1);
  EXPECT_EQ(player->restarts, 1);
}

TEST_F(LinesManager, AnEmptyEnemyLineEndsAndItsControllerIsNotRunAgainWhenDisabled) {
  EnemyLine(1, {5, 0, 5}, 2);
  ZombieLine* el = Enemy(1)->MyLine.get();
  el->GameOver(true);
  EXPECT_EQ(el->GetQueueSize(), 0);
  Enemy(1)->setEnabled(false);
  Steps(2);
  EXPECT_EQ(mngr->NumUsedControllers(), 1);
}

TEST_F(LinesManager, PoolsGiveTheirFirstInactiveObject) {
  engine::GameObject* a = mngr->GetAvailableShield();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(mngr->GetAvailableShield(), a);  // not activated: the same object again
  for (int i = 0; i < mngr->ShieldsPool->childCount(); ++i) mngr->ShieldsPool->GetChild(i)->SetActive(true);
  EXPECT_EQ(player->GetAvailableShield(), nullptr);
}

TEST_F(LinesManager, CoinMagnetReachesActiveCoinsWithinTheRadius) {
  std::vector<engine::GameObject*> attracted;
  std::vector<float> speeds;
  lineDoubles.pickups.fn.AttractCoin = [&](engine::GameObject& coin, engine::GameObject&, float speed) {
    attracted.push_back(&coin);
    speeds.push_back(speed);
  };
  Zombie* head = StartPlayerLine({10, 0, 10});
  auto coin = [&](Vector3 p, bool active) {
    engine::GameObject* c = engine::GameObject::Create("Coin", mngr->CoinsContainer.get());
    c->transform().setPosition(p);
    c->SetActive(active);
    return c;
  };
  engine::GameObject* edge = coin({12, 0, 10}, true);
  coin({10, 0, 10}, false);
  coin({13, 0, 10}, true);
  EXPECT_TRUE(player->AttractNearbyCoins(head->gameObject(), 2.0f, 7.0f));
  EXPECT_EQ(attracted, (std::vector<engine::GameObject*>{edge}));
  EXPECT_EQ(speeds[0], 7.0f);
  attracted.clear();
  EXPECT_FALSE(player->AttractNearbyCoins(head->gameObject(), 0.5f, 7.0f));
  EXPECT_TRUE(attracted.empty());
}

TEST_F(LinesManager, TheMagnetFallsBackToTheLinesSpeedAndLetsGoOfActiveCoinsOnly) {
  std::vector<float> speeds;
  std::vector<engine::GameObject*> released;
  lineDoubles.pickups.fn.AttractCoin = [&](engine::GameObject&, engine::GameObject&, float speed) {
    speeds.push_back(speed);
  };
  lineDoubles.pickups.fn.StopAttractCoin = [&](engine::GameObject& coin, engine::GameObject&) {
    released.push_back(&coin);
  };
  Zombie* head = StartPlayerLine({10, 0, 10});
  engine::GameObject* active = engine::GameObject::Create("Coin", mngr->CoinsContainer.get());
  active->transform().setPosition({11, 0, 10});
  engine::GameObject* inactive = engine::GameObject::Create("Coin", mngr->CoinsContainer.get());
  inactive->transform().setPosition({11, 0, 10});
  inactive->SetActive(false);
  // A magnet without a speed of its own pulls at the line's speed; the controller uses the speed given.
  for (float asked : {0.0f, -1.0f}) EXPECT_TRUE(player->MyLine->DoMagnet(head->gameObject(), 2.0f, asked));
  EXPECT_TRUE(player->AttractNearbyCoins(head->gameObject(), 2.0f, 4.0f));
  EXPECT_EQ(speeds, (std::vector<float>{6.0f, 6.0f, 4.0f}));  // the line's magnet tier, then the given
  player->StopAttractingNearbyCoins();
  EXPECT_EQ(released, (std::vector<engine::GameObject*>{active}));
}

TEST_F(LinesManager, EveryMagnetLetsGoOfItsOwnCoinsHoweverManyHaveAttracted) {
  // Coins as the field's pickups behave: one attractor each, stopped only for that attractor.
  std::map<engine::GameObject*, engine::GameObject*> flyingTo;
  lineDoubles.pickups.fn.AttractCoin = [&](engine::GameObject& coin, engine::GameObject& to, float) {
    if (!flyingTo.count(&coin)) flyingTo[&coin] = &to;
  };
  lineDoubles.pickups.fn.StopAttractCoin = [&](engine::GameObject& coin, engine::GameObject& from) {
    if (auto it = flyingTo.find(&coin); it != flyingTo.end() && it->second == &from) flyingTo.erase(it);
  };
  StartPlayerLine({10, 0, 10});
  // Magnets far enough apart, each with a coin of its own.
  std::vector<engine::GameObject*> magnets, coins;
  auto draw = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const Vector3 at(2.0f * static_cast<float>(magnets.size()), 0, 30);
      magnets.push_back(engine::GameObject::Create("Magnet"));
      magnets.back()->transform().setPosition(at);
      coins.push_back(engine::GameObject::Create("Coin", mngr->CoinsContainer.get()));
      coins.back()->transform().setPosition(at);
      EXPECT_TRUE(player->AttractNearbyCoins(magnets.back(), 0.5f, 5.0f));
    }
  };
  draw(3);
  ASSERT_EQ(flyingTo.size(), 3u);
  // A stop for an object that drew no coin, and one for another magnet, leave the rest flying.
  engine::GameObject* bystander = engine::GameObject::Create("Bystander");
  player->StopMagnet(bystander);
  EXPECT_EQ(flyingTo.size(), 3u);
  player->StopMagnet(magnets[1]);
  EXPECT_EQ(flyingTo.size(), 2u);
  EXPECT_FALSE(flyingTo.count(coins[1]));
  // Drawn again after its stop, and stopped again.
  EXPECT_TRUE(player->AttractNearbyCoins(magnets[1], 0.5f, 5.0f));
  EXPECT_EQ(flyingTo[coins[1]], magnets[1]);
  player->StopMagnet(magnets[1]);
  EXPECT_FALSE(flyingTo.count(coins[1]));
  // More magnets than the manager keeps in mind: every one still lets go of its coin.
  draw(20);
  ASSERT_EQ(flyingTo.size(), 22u);
  for (std::size_t i = magnets.size(); i-- > 0;) player->StopMagnet(magnets[i]);
  EXPECT_TRUE(flyingTo.empty());
}

}  // namespace
}  // namespace shamble::line_test
