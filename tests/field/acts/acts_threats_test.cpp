// The acts manager's threats on a beach with pooled bodies and spawn points out of view: armed bursts
// and cooldowns per kind, a burst that stops at its first failure, no burst again after a continue,
// enemy lines built from idle civilians of different pools, and air strikes dropped on the act's
// cooldown through the game scene's wiring, and an act change that does not cancel a threat already
// waited for.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/layer_mask.h"
#include "engine/services/random.h"
#include "field/acts/acts_manager.h"
#include "field/airstrike/air_strike_data_object.h"
#include "field/airstrike/air_strike_manager.h"
#include "field/airstrike/air_strike_manager_template.h"
#include "field/armed/threat_wiring.h"
#include "field/scene_ports.h"
#include "field/spawning/enemy_zombie_spawn_point.h"
#include "foundation/core/game_broadcasts.h"
#include "tests/field/armed/armed_test_support.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/foundation_port_doubles.h"

namespace shamble::armed_test {
namespace {

using engine::Vector3;

class ActsThreatsTest : public ArmedTest {
 protected:
  test_support::ScopedFoundationDoubles foundationDoubles;
  void SetUp() override {
    ArmedTest::SetUp();
    for (auto& v : roster.characterVarsList) v.enabled = true;
    // The camera looks far away: every spawn point is out of view.
    camera->transform().setPosition({500.0f, 60.0f, 500.0f});
    for (int i = 0; i < 6; ++i) Point(4.0f + 6.0f * static_cast<float>(i), 30.0f);
    // Act 1 begins after 1 s and lasts (act 2 only gives it its length).
    acts.acts.resize(3);
    acts.acts[1].enterThreshold = 1.0f;
    acts.acts[2].enterThreshold = 1000.0f;
  }
  void TearDown() override {
    ThreatLog().clear();
    ArmedTest::TearDown();
  }

  static std::vector<std::pair<float, Characters>>& ThreatLog() {
    static std::vector<std::pair<float, Characters>> log;
    return log;
  }

  ActsManager* MakeActs() {
    holder = engine::GameObject::Create("Acts");
    holder->SetActive(false);
    mgr = holder->AddComponent<ActsManager>();
    mgr->actsInfo = &acts;
    mgr->charactersInfo = &roster;
    mgr->humanoidPools = pools;
    fieldDoubles.player.fn.IsPlayerHeadActive = [] { return true; };
    foundationDoubles.screens.fn.IsTutorialCompleted = [] { return true; };
    fieldDoubles.services.fn.SpawnHuman = [](Characters k) {
      ThreatLog().push_back({engine::Time::time(), k});
    };
    mgr->playerController = player;
    holder->SetActive(true);
    Steps(1);
    return mgr;
  }
  // The game scene's acts and player line behind the field's ports, as app/wiring.cpp points them.
  void WireScene() {
    sceneActs.acts = mgr;
    scenePlayer.lines = lines;
    fieldDoubles.acts.base = &sceneActs;
    fieldDoubles.player.base = &scenePlayer;
  }
  SceneActsPort sceneActs;
  ScenePlayerLinePort scenePlayer;

  static void StartMoving() { GameBroadcasts::onPlayerStartMoving(); }
  static void Die() { GameBroadcasts::onPlayerDeath(); }
  static std::vector<float> SpawnTimes() {
    std::vector<float> t;
    for (auto& e : ThreatLog()) t.push_back(e.first);
    return t;
  }

  // An air-strike manager whose single pattern drops a row of five bombs.
  static AirStrikeManager* MakeStrikes(AirStrikeDataObject& info) {
    info.explosionLifetime = 0.5f;
    info.bombFallingSpeed = 10;
    info.bombStartingHeight = 5;
    info.bombPoolSize = 30;
    info.bombFallingSFX = {engine::AudioClip::Create("fall", 3)};
    info.bombExplodingSFX = {engine::AudioClip::Create("boom", 3)};
    AirStrikePattern p;
    p.missilePositions.assign(5, true);
    info.patterns = {p};
    auto* root = engine::GameObject::Create("AirStrikes");
    BuildAirStrikeManager(*root, info);
    return root->GetComponent<AirStrikeManager>();
  }
  static int ActiveBombs(const AirStrikeManager& strikes) {
    int n = 0;
    for (auto& b : strikes.Bombs) n += b->gameObject()->activeSelf();
    return n;
  }
  EnemyZombieSpawnPoint* EnemyEntry() {
    auto* entry = engine::GameObject::Create("Entry")->AddComponent<EnemyZombieSpawnPoint>();
    entry->spawnPoint = engine::GameObject::Create("S");
    entry->spawnPoint->transform().setPosition({-3, 0, 18});
    entry->entryPoint = engine::GameObject::Create("E");
    entry->entryPoint->transform().setPosition({1, 0, 18});
    mgr->enemyZombieSpawns = {entry};
    return entry;
  }

  ActsDataObject acts;
  engine::GameObject* holder = nullptr;
  ActsManager* mgr = nullptr;
};

// Each kind: a burst of three 0.3 s apart when its act begins, then one every 8 s.
TEST_F(ActsThreatsTest, BurstThenCooldownForEveryKind) {
  const std::pair<ArmedHumanType, Characters> kinds[] = {{ArmedHumanType::Cop, Characters::Cop},
                                                         {ArmedHumanType::Swat, Characters::Swat},
                                                         {ArmedHumanType::Navy, Characters::Navy},
                                                         {ArmedHumanType::Soldier, Characters::Soldier}};
  for (auto [type, kind] : kinds) {
    SCOPED_TRACE(CharacterName(kind));
    ThreatLog().clear();
    pools.clear();
    ArmedPool(kind, 6);
    acts.acts[1].armedHumanSpawns = {{type, 3, 8.0f}};
    MakeActs();
    StartMoving();
    Steps(static_cast<int>(18.5 * 50));
    const std::vector<float> t = SpawnTimes();
    ASSERT_EQ(t.size(), 5u);
    for (auto& e : ThreatLog()) EXPECT_EQ(e.second, kind);
    EXPECT_NEAR(t[1] - t[0], 0.3f, 0.03f);
    EXPECT_NEAR(t[2] - t[1], 0.3f, 0.03f);
    EXPECT_NEAR(t[3] - t[2], 8.3f, 0.05f);
    EXPECT_NEAR(t[4] - t[3], 8.0f, 0.05f);
    Die();
    holder->SetActive(false);
    for (const HumanoidPool& p : pools)
      for (auto* c : p.pool->children()) c->SetActive(false);
    engine::Object::Destroy(holder);
    Steps(1);
  }
}

// Only one idle cop: the second member fails, the third is not tried and the cooldown starts 0.3 s
// after the failure (so the single spawn comes 8.6 s after the first member, not 8.9 s).
TEST_F(ActsThreatsTest, ABurstStopsAtItsFirstFailure) {
  engine::GameObject* pool = ArmedPool(Characters::Cop, 1);
  acts.acts[1].armedHumanSpawns = {{ArmedHumanType::Cop, 3, 8.0f}};
  MakeActs();
  StartMoving();
  Steps(150);
  ASSERT_EQ(SpawnTimes().size(), 1u);
  pool->GetChild(0)->GetComponent<Humanoid>()->Disable();  // idle again for the single spawn
  Steps(9 * 50);
  const std::vector<float> t = SpawnTimes();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_NEAR(t[1] - t[0], 8.6f, 0.05f);
}

// After a continue the routine goes straight to its cooldown: the act's burst is not sent again.
TEST_F(ActsThreatsTest, AContinueDoesNotRepeatTheBurst) {
  ArmedPool(Characters::Swat, 8);
  acts.acts[1].armedHumanSpawns = {{ArmedHumanType::Swat, 3, 8.0f}};
  MakeActs();
  StartMoving();
  Steps(3 * 50);
  ASSERT_EQ(SpawnTimes().size(), 3u);
  Die();
  Steps(50);
  StartMoving();
  const float resumedAt = engine::Time::time();
  Steps(7 * 50);
  EXPECT_EQ(SpawnTimes().size(), 3u);
  Steps(2 * 50);
  const std::vector<float> t = SpawnTimes();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_NEAR(t[3] - resumedAt, 8.0f, 0.05f);
}

// An enemy line of 2 to 5 from idle civilians, at most one per pool, armed pools skipped, entering at
// the spawn point on the enemy layer; without an enemy spawn point nothing is built.
TEST_F(ActsThreatsTest, EnemyLinesFromIdleCivilians) {
  for (Characters k : {Characters::Civilian, Characters::Grandma, Characters::Grandpa,
                       Characters::TouristMale, Characters::TouristFemale, Characters::Sailor})
    Pool(k, 2);
  ArmedPool(Characters::Cop, 2);
  PlayerLine({24, 0, 17});
  acts.acts[1].spawnEnemyZombies = true;
  acts.acts[1].enemyZombieSpawnCooldown = 2.0f;
  MakeActs();
  // No entry point yet: the tries do nothing.
  StartMoving();
  Steps(4 * 50);
  EXPECT_EQ(lines->NumUsedControllers(), 1);
  EnemyEntry();
  ASSERT_TRUE(mgr->TrySpawnEnemyLine());
  ASSERT_EQ(lines->NumUsedControllers(), 2);
  ZombieController* enemy = nullptr;
  for (auto& c : lines->zombieControllers)
    if (c->enabled() && c.get() != player) enemy = c.get();
  ASSERT_NE(enemy, nullptr);
  ZombieLine* line = enemy->MyLine.get();
  ASSERT_GE(line->GetQueueSize(), 2);
  ASSERT_LE(line->GetQueueSize(), 5);
  std::set<Characters> kinds;
  const int aiLayer = engine::LayerMask::NameToLayer("AIZombie");
  for (int i = 0; i < line->GetQueueSize(); ++i) {
    Humanoid* b = line->GetZombieAt(i)->GetHumanoid();
    kinds.insert(b->MyType);
    EXPECT_FALSE(b->bIsHuman);
    EXPECT_EQ(b->gameObject()->layer(), aiLayer);
    EXPECT_NE(b->MyType, Characters::Cop);
  }
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(line->GetQueueSize()));
  EXPECT_GT(line->GetHeadZombie()->GetVel().x, 0.9f);  // heading for the entry point
}

class ActsThreatsSpareController : public ActsThreatsTest {
 protected:
  void SetUp() override {
    enemyControllers = 6;
    ActsThreatsTest::SetUp();
  }
};

// Five enemy lines alive: no sixth even with a free controller, until one ends. A single pool with
// an idle member gives a head alone.
TEST_F(ActsThreatsSpareController, AtMostFiveEnemyLinesAndAHeadAlone) {
  engine::GameObject* civilians = Pool(Characters::Civilian, 8);
  PlayerLine({24, 0, 17});
  MakeActs();
  auto* entry = engine::GameObject::Create("Entry")->AddComponent<EnemyZombieSpawnPoint>();
  entry->spawnPoint = engine::GameObject::Create("S");
  entry->entryPoint = engine::GameObject::Create("E");
  entry->entryPoint->transform().setPosition({0, 0, 4});
  mgr->enemyZombieSpawns = {entry};
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(mgr->TrySpawnEnemyLine()) << i;
  EXPECT_EQ(lines->NumUsedControllers(), 6);
  for (auto& c : lines->zombieControllers)
    if (c.get() != player && c->enabled()) EXPECT_EQ(c->MyLine->GetQueueSize(), 1);
  EXPECT_FALSE(mgr->TrySpawnEnemyLine());
  EXPECT_EQ(lines->NumUsedControllers(), 6);
  lines->zombieControllers[1]->setEnabled(false);
  EXPECT_TRUE(mgr->TrySpawnEnemyLine());
  (void)civilians;
}

// The line's length is drawn before its spawn point: with the generator's state fixed, the first
// draw gives the length and the second the entry (four entries, enough pools for any length).
TEST_F(ActsThreatsTest, AnEnemyLinesLengthIsDrawnBeforeItsSpawnPoint) {
  for (Characters k : {Characters::Civilian, Characters::Grandma, Characters::Grandpa,
                       Characters::TouristMale, Characters::TouristFemale, Characters::Sailor})
    Pool(k, 2);
  PlayerLine({24, 0, 17});
  MakeActs();
  std::vector<engine::Ref<EnemyZombieSpawnPoint>> entries;
  for (int i = 0; i < 4; ++i) {
    EnemyZombieSpawnPoint* e = EnemyEntry();
    e->spawnPoint->transform().setPosition({-3, 0, 10.0f + 4.0f * static_cast<float>(i)});
    entries.emplace_back(e);
  }
  mgr->enemyZombieSpawns = entries;
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    const int n = engine::Random::Range(2, 6);
    const int pick = engine::Random::Range(0, 4);
    engine::Random::InitState(seed);
    ASSERT_TRUE(mgr->TrySpawnEnemyLine());
    ZombieController* enemy = nullptr;
    for (auto& c : lines->zombieControllers)
      if (c->enabled() && c.get() != player) enemy = c.get();
    ASSERT_NE(enemy, nullptr);
    ZombieLine* line = enemy->MyLine.get();
    EXPECT_EQ(line->GetQueueSize(), n);
    EXPECT_FLOAT_EQ(line->GetHeadZombie()->transform().position().z,
                    entries[static_cast<std::size_t>(pick)]->spawnPoint->transform().position().z);
    // Free the controller and its bodies for the next draw.
    line->GameOver(false);
    ASSERT_EQ(line->GetQueueSize(), 0);
    for (const HumanoidPool& p : pools)
      for (auto* c : p.pool->children()) c->SetActive(false);
    enemy->setEnabled(false);
    Steps(1);
  }
}

// The game scene's wiring: the acts' air-strike routine drops a strike one cooldown after the act
// enables strikes, with the act's distances and the player's head through the lines manager.
TEST_F(ActsThreatsTest, AirStrikesOnTheActsCooldownThroughTheWiring) {
  Zombie* head = PlayerLine({24, 0, 17});
  head->SetVel({0, 0, 1});
  AirStrikeDataObject info;
  AirStrikeManager* strikes = MakeStrikes(info);
  acts.acts[1].dropAirStrikes = true;
  acts.acts[1].airStrikeCooldown = 3.0f;
  acts.acts[1].airStrikeDistMin = 4;
  acts.acts[1].airStrikeDistMax = 4;
  MakeActs();
  mgr->playerController.reset();
  ThreatWiring::Wire();
  WireScene();
  EXPECT_EQ(mgr->airStrikeMngr.get(), strikes);
  EXPECT_EQ(mgr->playerController.get(), player);
  EXPECT_EQ(fieldPorts().player->headZombie(), head->gameObject());
  StartMoving();
  Steps(3 * 50);  // act 1 begins after 1 s; the first strike 3 s later
  EXPECT_EQ(ActiveBombs(*strikes), 0);
  Steps(2 * 50);
  EXPECT_EQ(ActiveBombs(*strikes), 5);
  EXPECT_EQ(fieldPorts().acts->curWave(), mgr->GetCurWave());
  EXPECT_EQ(fieldPorts().acts->airStrikeDistMax(), 4);
  // The row lies ahead of the head (it walks along +z) at the act's distance.
  float minZ = 1e9f;
  for (auto& b : strikes->Bombs)
    if (b->gameObject()->activeSelf()) minZ = std::min(minZ, b->transform().position().z);
  EXPECT_GT(minZ, 17.0f);
}

// An act change during the wait does not cut it short: act 1 enables enemy lines and air strikes on a
// 3 s cooldown, act 2 (2 s later) switches both off; the line and the strike waited for still come,
// one cooldown after act 1 began, and nothing after them.
TEST_F(ActsThreatsTest, AnActChangeDoesNotCancelAThreatAlreadyWaitedFor) {
  for (Characters k : {Characters::Civilian, Characters::Grandma, Characters::Grandpa}) Pool(k, 2);
  Zombie* head = PlayerLine({24, 0, 17});
  head->SetVel({0, 0, 1});
  AirStrikeDataObject info;
  AirStrikeManager* strikes = MakeStrikes(info);
  acts.acts[1].spawnEnemyZombies = true;
  acts.acts[1].enemyZombieSpawnCooldown = 3.0f;
  acts.acts[1].dropAirStrikes = true;
  acts.acts[1].airStrikeCooldown = 3.0f;
  acts.acts[1].airStrikeDistMin = acts.acts[1].airStrikeDistMax = 4;
  acts.acts[2].enterThreshold = 2.0f;  // act 2 begins at 3 s, with no threats
  acts.acts[2].airStrikeDistMin = acts.acts[2].airStrikeDistMax = 4;
  MakeActs();
  EnemyEntry();
  mgr->playerController.reset();
  ThreatWiring::Wire();
  WireScene();
  ASSERT_EQ(mgr->airStrikeMngr.get(), strikes);
  StartMoving();
  Steps(static_cast<int>(3.5 * 50));
  ASSERT_EQ(mgr->CurrentAct(), &acts.acts[2]);
  EXPECT_EQ(lines->NumUsedControllers(), 1);
  EXPECT_EQ(ActiveBombs(*strikes), 0);
  Steps(50);  // 4.5 s: one cooldown after act 1 began
  EXPECT_EQ(lines->NumUsedControllers(), 2);
  EXPECT_EQ(ActiveBombs(*strikes), 5);
  int most = 0;
  for (int i = 0; i < 6 * 50; ++i) {
    Steps(1);
    most = std::max(most, lines->NumUsedControllers());
  }
  EXPECT_LE(most, 2);
  EXPECT_EQ(ActiveBombs(*strikes), 0);
}

}  // namespace
}  // namespace shamble::armed_test
