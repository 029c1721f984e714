// The run's spawning schedule on a beach of real pooled humans: civilians by weight, the cap, the
// tutorial gate and its zombie, the living background and the initial humans, coins, power-ups and
// sand castles on their cooldowns, the resume after a continue, and the empty cases.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "field/acts/acts_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "tests/field/humans/humans_test_support.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/offline_http.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using engine::Engine;
using engine::GameObject;

constexpr double kFrame = 1.0 / 64.0;

class ActsSpawningTest : public humans_test::HumansTest {
 protected:
  test_support::ScopedFoundationDoubles foundationDoubles;
  void SetUp() override {
    HumansTest::SetUp();
    foundationDoubles.screens.fn.IsTutorialCompleted = [this] { return tutorialDone; };
    foundationDoubles.screens.fn.OnFirstTutorial = [this] { return firstTutorial; };
    fieldDoubles.screens.fn.PassedTutorial = [this](const std::string& step) {
      return passed.count(step) > 0;
    };
    // Nothing is in view: every point is a candidate.
    camera->transform().setPosition({1000, 60, 1000});
    for (auto& v : roster.characterVarsList) v.enabled = true;
    roster.initialHumansAmount = 6;
    for (int i = 0; i < 12; ++i)
      Point(4.0f + 3.0f * static_cast<float>(i), 5.0f + static_cast<float>(i % 4) * 7);
    for (int type : {SpawnPoint::Coin, SpawnPoint::Powerup, SpawnPoint::SandCastle})
      for (int i = 0; i < 4; ++i) TypedPoint(type, 6.0f + 9.0f * static_cast<float>(i), 30.0f);
    spawner->bActive = true;
    pickups.coinSpawnCooldown = 2.5f;
    pickups.sandCastlesSpawnCooldown = 15.0f;
    pickups.powerupSpawnCooldown = 10.0f;
    pickups.brainSpawnProbability = 30.0f;
    pickups.magnetSpawnProbability = 30.0f;
    data.spawnBrainsAfterThis = "Brains";
    data.unlockNewZombieAfterThisStep = "Unlock";
    data.tutorialZombieToUnlock = Characters::Yoga;
  }
  void TearDown() override { HumansTest::TearDown(); }

  SpawnPoint* TypedPoint(int type, float x, float z) {
    SpawnPoint* p = Point(x, z);
    p->m_Flags = type;
    return p;
  }
  static GameObject* PlainPool(const char* name, int n) {
    GameObject* pool = GameObject::Create(name);
    for (int i = 0; i < n; ++i) GameObject::Create(name, pool)->SetActive(false);
    return pool;
  }
  static int Active(GameObject* pool) {
    int n = 0;
    for (GameObject* c : pool->children()) n += c->activeSelf();
    return n;
  }
  static Act ActWith(std::vector<CivilianSpawns> groups, float cooldown = 1.0f, float threshold = 0) {
    Act a;
    a.civilianSpawns = std::move(groups);
    a.humanSpawnCooldown = cooldown;
    a.enterThreshold = threshold;
    return a;
  }

  // The manager wired the way the game scene wires it, then enabled.
  ActsManager* Make() {
    holder = GameObject::Create("Acts");
    holder->SetActive(false);
    mgr = holder->AddComponent<ActsManager>();
    mgr->actsInfo = &data;
    mgr->charactersInfo = &roster;
    mgr->pickupsInfo = &pickups;
    mgr->zombieInfo = &zombie;
    mgr->humanoidPools = pools;
    coins = PlainPool("Coins", 60);
    brains = PlainPool("Brains", 20);
    magnets = PlainPool("Magnets", 20);
    boomboxes = PlainPool("Boomboxes", 20);
    castles = PlainPool("Castles", 20);
    mgr->coinsPool = coins;
    mgr->brainPool = brains;
    mgr->magnetPool = magnets;
    mgr->boomboxPool = boomboxes;
    mgr->sandCastlesPool = castles;
    fieldDoubles.player.fn.IsPlayerHeadActive = [this] { return headActive; };
    fieldDoubles.player.fn.IsPlayerInputLocked = [this] { return inputLocked; };
    fieldDoubles.player.fn.PlayerPosition = [] { return engine::Vector3{24, 0, 10}; };
    fieldDoubles.progression.fn.HumansLeftToUnlock = [this](Characters c) {
      auto it = leftToUnlock.find(c);
      return it == leftToUnlock.end() ? 1000 : it->second;
    };
    fieldDoubles.services.fn.SpawnHuman = [this](Characters c) {
      spawned.push_back(c);
      spawnTimes.push_back(engine::Time::time());
    };
    holder->SetActive(true);
    return mgr;
  }
  int Spawned(Characters c) const {
    int n = 0;
    for (Characters s : spawned) n += s == c;
    return n;
  }
  static void Run(double seconds) { Engine::RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

  ActsDataObject data;
  PickupDataObject pickups;
  ZombieDataObject zombie;
  GameObject* holder = nullptr;
  ActsManager* mgr = nullptr;
  GameObject *coins = nullptr, *brains = nullptr, *magnets = nullptr, *boomboxes = nullptr,
             *castles = nullptr;
  bool tutorialDone = true, firstTutorial = false, headActive = true, inputLocked = false;
  std::set<std::string> passed;
  std::map<Characters, int> leftToUnlock;
  std::vector<Characters> spawned;
  std::vector<float> spawnTimes;
};

// Weights 40 and 40: a fifth of the rolls pick no group; the first group's two distinct kinds share
// its weight equally however often one is listed.
TEST_F(ActsSpawningTest, CiviliansComeByWeightOverManyRolls) {
  engine::Random::InitState(5);
  Pool(Characters::Grandma, 2);
  Pool(Characters::Yoga, 2);
  Pool(Characters::Pirate, 2);
  data.acts = {ActWith(
      {{{Characters::Grandma, Characters::Grandma, Characters::Yoga}, 40}, {{Characters::Pirate}, 40}})};
  Make();
  mgr->curPossibleCivilianSpawns = data.acts[0].civilianSpawns;
  constexpr int kRolls = 3000;
  int done = 0;
  for (int i = 0; i < kRolls; ++i) {
    done += mgr->SpawnNormalHuman();
    mgr->ClearHumans();
  }
  const double n = kRolls;
  EXPECT_NEAR(done / n, 0.8, 0.03);
  EXPECT_NEAR(Spawned(Characters::Grandma) / n, 0.2, 0.03);
  EXPECT_NEAR(Spawned(Characters::Yoga) / n, 0.2, 0.03);
  EXPECT_NEAR(Spawned(Characters::Pirate) / n, 0.4, 0.03);
  EXPECT_EQ(static_cast<int>(spawned.size()), done) << "every done attempt here placed a body";
}

// 20 civilians about: a 21st comes; with 21 the attempt counts as done and places nobody.
TEST_F(ActsSpawningTest, CapStopsAtTwentyOneAndCountsAsDone) {
  GameObject* pool = Pool(Characters::Civilian, 24);
  data.acts = {ActWith({{{Characters::Civilian}, 100}})};
  Make();
  mgr->curPossibleCivilianSpawns = data.acts[0].civilianSpawns;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(mgr->SpawnNormalHuman());
  ASSERT_EQ(registry->GetActiveHumansAmount(), 20);
  EXPECT_TRUE(mgr->SpawnNormalHuman());
  EXPECT_EQ(registry->GetActiveHumansAmount(), 21);
  EXPECT_TRUE(mgr->SpawnNormalHuman());
  EXPECT_EQ(Active(pool), 21);
  EXPECT_EQ(spawned.size(), 21u);
}

// During the tutorial a kind with 10 humans left to its unlock (the pool's active members counted)
// stays off the beach, at 11 it comes; civilians always; the tutorial's zombie only after its step.
TEST_F(ActsSpawningTest, TutorialGateKeepsKindsNearTheirUnlockAway) {
  tutorialDone = false;
  GameObject* grandmas = Pool(Characters::Grandma, 3);
  Pool(Characters::Civilian, 2);
  Pool(Characters::Yoga, 2);
  data.acts = {ActWith({{{Characters::Grandma}, 100}})};
  Make();
  const HumanoidPool grandmaPool{Characters::Grandma, grandmas};
  leftToUnlock[Characters::Grandma] = 10;
  EXPECT_FALSE(mgr->CanSpawnDuringTutorial(grandmaPool, true));
  mgr->curPossibleCivilianSpawns = data.acts[0].civilianSpawns;
  EXPECT_FALSE(mgr->SpawnNormalHuman()) << "no allowed pool: not done, tried again next frame";
  leftToUnlock[Characters::Grandma] = 12;
  EXPECT_TRUE(mgr->SpawnNormalHuman());
  EXPECT_EQ(Active(grandmas), 1);
  EXPECT_TRUE(mgr->CanSpawnDuringTutorial(grandmaPool, true)) << "12 left, one about: 11";
  leftToUnlock[Characters::Grandma] = 11;
  EXPECT_FALSE(mgr->CanSpawnDuringTutorial(grandmaPool, true)) << "11 left, one about: 10";
  leftToUnlock[Characters::Civilian] = 0;
  EXPECT_TRUE(mgr->CanSpawnDuringTutorial({Characters::Civilian, nullptr}, false));
  EXPECT_FALSE(mgr->CanSpawnDuringTutorial({Characters::Yoga, nullptr}, false));
  EXPECT_TRUE(mgr->CanSpawnDuringTutorial({Characters::Yoga, nullptr}, true));
  tutorialDone = true;
  leftToUnlock[Characters::Grandma] = 0;
  EXPECT_TRUE(mgr->SpawnNormalHuman()) << "once the tutorial is completed every pool is allowed";
}

// Once the unlock step is passed, about one attempt in two goes to the tutorial's zombie.
TEST_F(ActsSpawningTest, TutorialZombieComesAfterItsStep) {
  engine::Random::InitState(9);
  tutorialDone = false;
  Pool(Characters::Yoga, 2);
  Pool(Characters::Civilian, 2);
  data.acts = {ActWith({{{Characters::Civilian}, 100}})};
  Make();
  mgr->curPossibleCivilianSpawns = data.acts[0].civilianSpawns;
  for (int i = 0; i < 200; ++i) {
    mgr->SpawnNormalHuman();
    mgr->ClearHumans();
  }
  EXPECT_EQ(Spawned(Characters::Yoga), 0);
  passed.insert("Unlock");
  spawned.clear();
  for (int i = 0; i < 400; ++i) {
    mgr->SpawnNormalHuman();
    mgr->ClearHumans();
  }
  EXPECT_NEAR(Spawned(Characters::Yoga) / 400.0, 0.5, 0.08);
}

// The zombie of the cycle comes at its chance once the server time is known; an armed kind never
// comes that way, a disabled one makes the attempt not done.
TEST_F(ActsSpawningTest, ZombieOfTheCycleComesAtItsChance) {
  engine::test_support::TempDataDir dir("shamble-zotw");
  engine::test_support::OfflineHttp http(engine::test_support::OfflineHttp::DatedNoContent());
  Pool(Characters::Civilian, 2);
  Pool(Characters::Pirate, 2);
  Pool(Characters::Cop, 2);
  zombie.zotwSpawnChance = 100;
  data.acts = {ActWith({{{Characters::Civilian}, 100}})};
  Make();
  mgr->curPossibleCivilianSpawns = data.acts[0].civilianSpawns;
  SaveManager* save = SaveManager::Instance();
  ASSERT_NE(save, nullptr);
  save->ForceSetSaveData("ZombieCycle_CurrentZombie", static_cast<int>(Characters::Pirate));
  auto attempt = [this] {
    spawned.clear();
    const bool done = mgr->SpawnNormalHuman();
    mgr->ClearHumans();
    return std::make_pair(done, spawned.empty() ? Characters::Alien : spawned[0]);
  };
  EXPECT_EQ(attempt(), std::make_pair(true, Characters::Civilian)) << "no server answer yet";
  TimeManager* time = TimeManager::Instance();
  for (int i = 0; i < 200 && !time->HasReceivedServerTime(); ++i) Run(0.05);
  ASSERT_TRUE(time->HasReceivedServerTime());
  EXPECT_EQ(attempt(), std::make_pair(true, Characters::Pirate));
  save->ForceSetSaveData("ZombieCycle_CurrentZombie", static_cast<int>(Characters::Cop));
  EXPECT_EQ(attempt(), std::make_pair(true, Characters::Civilian)) << "armed kinds are skipped";
  save->ForceSetSaveData("ZombieCycle_CurrentZombie", -1);
  EXPECT_EQ(attempt(), std::make_pair(true, Characters::Civilian));
  save->ForceSetSaveData("ZombieCycle_CurrentZombie", 99);
  EXPECT_EQ(attempt(), std::make_pair(true, Characters::Civilian)) << "a value outside the roster";
  save->ForceSetSaveData("ZombieCycle_CurrentZombie", static_cast<int>(Characters::Pirate));
  roster.characterVarsList[static_cast<int>(Characters::Pirate)].enabled = false;
  EXPECT_EQ(attempt(), std::make_pair(false, Characters::Alien));
}

// Two simulated minutes: civilians a full cooldown apart, coins every 2.5 s, castles every 15 s,
// power-ups every 10 s with brains only once their tutorial step is passed; a locked input holds
// the civilians only; the player's death stops everything.
TEST_F(ActsSpawningTest, ScheduleOverSimulatedMinutes) {
  engine::Random::InitState(3);
  Pool(Characters::Civilian, 30);
  data.acts = {ActWith({{{Characters::Civilian}, 100}}, 4.0f)};
  Make();
  mgr->CreateLivingBackground();
  GameBroadcasts::onPlayerStartMoving();
  Run(120.05);
  EXPECT_EQ(Active(coins), 48);
  EXPECT_EQ(Active(castles), 8);
  EXPECT_EQ(Active(brains), 0) << "brains before their tutorial step";
  const int powerups = Active(magnets) + Active(boomboxes);
  EXPECT_GT(powerups, 4);
  EXPECT_LE(powerups, 12);
  ASSERT_GE(spawnTimes.size(), 20u);
  for (std::size_t i = 1; i < spawnTimes.size(); ++i)
    if (spawnTimes[i] - spawnTimes[0] > 2.0f) {  // the initial humans come 0.3 s apart at the start
      EXPECT_GE(spawnTimes[i] - spawnTimes[i - 1], 4.0f - 0.02f) << i;
    }

  passed.insert("Brains");
  Run(90.0);
  EXPECT_GT(Active(brains), 0);

  inputLocked = true;
  mgr->ClearHumans();
  for (GameObject* c : coins->children()) c->SetActive(false);
  const std::size_t before = spawned.size();
  const int coinsBefore = Active(coins);
  Run(20.0);
  EXPECT_EQ(spawned.size(), before) << "no civilian while the input is locked";
  EXPECT_GT(Active(coins), coinsBefore);
  inputLocked = false;
  Run(3.9);
  EXPECT_EQ(spawned.size(), before + 1) << "the held attempt goes through on the frame the lock ends";

  GameBroadcasts::onPlayerDeath();
  const int afterDeath = Active(coins) + Active(castles) + Active(magnets) + Active(boomboxes);
  const std::size_t civiliansAtDeath = spawned.size();
  Run(60.0);
  EXPECT_EQ(Active(coins) + Active(castles) + Active(magnets) + Active(boomboxes), afterDeath);
  EXPECT_EQ(spawned.size(), civiliansAtDeath);
}

// The living background: both sunbathers and two kinds of act 0's first group near the player, the
// player's cell marked; the initial humans then top up to initialHumansAmount 0.3 s apart.
TEST_F(ActsSpawningTest, LivingBackgroundAndInitialHumans) {
  for (Characters k : {Characters::SunbatherMale, Characters::SunbatherFemale, Characters::Civilian,
                       Characters::Grandma, Characters::Yoga})
    Pool(k, 4);
  data.acts = {ActWith({{{Characters::Civilian, Characters::Grandma, Characters::Yoga}, 100}}, 50.0f)};
  Make();
  fieldDoubles.acts.fn.InitialHumans = [this] { return mgr->SpawnInitialHumans(); };
  mgr->CreateLivingBackground();
  Run(0.2);
  EXPECT_EQ(mgr->CurHumans(), 4);
  EXPECT_EQ(registry->activeHumans.size(), 4u);
  EXPECT_EQ(MapManager::GetTile(24, 10), TileTypes::Zombie);
  std::set<Characters> kinds;
  for (HumanBehaviour* h : registry->activeHumans) kinds.insert(h->GetComponent<Humanoid>()->MyType);
  EXPECT_EQ(kinds.size(), 4u);
  EXPECT_TRUE(kinds.count(Characters::SunbatherMale) && kinds.count(Characters::SunbatherFemale));

  spawner->StartSpawning();
  EXPECT_EQ(spawned.size(), 1u) << "the first initial human at once";
  Run(0.2);
  EXPECT_EQ(spawned.size(), 1u);
  Run(0.2);
  EXPECT_EQ(spawned.size(), 2u);
  Run(1.0);
  EXPECT_EQ(spawned.size(), 2u) << "6 initial humans, 4 counted by the background";
}

TEST_F(ActsSpawningTest, FirstTutorialPlacesItsSunbathersOnly) {
  firstTutorial = true;
  tutorialDone = false;
  GameObject* male = Pool(Characters::SunbatherMale, 2);
  GameObject* female = Pool(Characters::SunbatherFemale, 2);
  GameObject* extra = Pool(Characters::SunbatherFemale, 2);
  Pool(Characters::Civilian, 4);
  data.acts = {ActWith({{{Characters::Civilian, Characters::Grandma}, 100}}, 50.0f)};
  Make();
  mgr->tutorialSunbatherSpawns = {{10, 0, 10}, {12, 0, 10}};
  mgr->CreateLivingBackground();
  Run(0.2);
  EXPECT_EQ(Active(male), 1);
  EXPECT_EQ(Active(female), 1);
  EXPECT_EQ(Active(extra), 0) << "more sunbather pools than spots: the extra places nobody";
  EXPECT_EQ(male->GetChild(0)->transform().position(), (engine::Vector3{10, 0, 10}));
  EXPECT_EQ(mgr->CurHumans(), 3) << "every sunbather pool counts, placed or not";
  EXPECT_EQ(registry->activeHumans.size(), 2u);
  fieldDoubles.acts.fn.InitialHumans = [this] { return mgr->SpawnInitialHumans(); };
  spawner->StartSpawning();
  Run(2.0);
  EXPECT_TRUE(spawned.empty()) << "no initial humans during the first tutorial";
}

// A continue after dying in act 2: the same act and its civilian groups, its countdown carried on,
// no armed burst owed again; the pickups and civilians come again.
TEST_F(ActsSpawningTest, ContinueResumesSpawningInTheSameActWithoutItsBursts) {
  Pool(Characters::Civilian, 30);
  Pool(Characters::Pirate, 30);
  data.acts = {
      ActWith({{{Characters::Civilian}, 100}}, 2.0f), ActWith({{{Characters::Civilian}, 100}}, 2.0f, 10),
      ActWith({{{Characters::Pirate}, 100}}, 2.0f, 10), ActWith({{{Characters::Civilian}, 100}}, 2.0f, 60)};
  data.acts[2].armedHumanSpawns = {{ArmedHumanType::Cop, 3, 8.0f}};
  Make();
  GameBroadcasts::onPlayerStartMoving();
  Run(25.0);
  ASSERT_EQ(mgr->GetCurAct(), 2);
  EXPECT_EQ(mgr->doneInitialArmedSpawn[ArmedHumanType::Cop].amount, 3) << "the act's burst is owed";
  mgr->doneInitialArmedSpawn[ArmedHumanType::Cop] = {true, 0};  // the burst went out
  const float timer = mgr->CurTimer();
  GameBroadcasts::onPlayerDeath();
  spawner->bActive = false;  // the spawner stops with the death as well
  mgr->ClearHumans();
  const int coinsAtDeath = Active(coins);
  Run(10.0);
  EXPECT_EQ(Active(coins), coinsAtDeath);

  spawned.clear();
  GameBroadcasts::onPlayerStartMoving();
  EXPECT_EQ(mgr->GetCurAct(), 2);
  EXPECT_NEAR(mgr->CurTimer(), timer, kFrame) << "the countdown carries on (the clock's first step counts)";
  EXPECT_EQ(mgr->doneInitialArmedSpawn[ArmedHumanType::Cop].amount, 0) << "no burst repeated";
  EXPECT_FLOAT_EQ(mgr->SpawnTimeOf(ArmedHumanType::Cop), 8.0f);
  ASSERT_EQ(mgr->curPossibleCivilianSpawns.size(), 1u);
  EXPECT_EQ(mgr->curPossibleCivilianSpawns[0].type, std::vector<Characters>{Characters::Pirate});
  Run(4.5);
  EXPECT_EQ(mgr->GetCurAct(), 2);
  EXPECT_GT(Active(coins), coinsAtDeath);
  ASSERT_FALSE(spawned.empty());
  for (Characters c : spawned) EXPECT_EQ(c, Characters::Pirate) << "act 2's civilians after the continue";
}

// No acts, one act, empty groups, groups of nothing but disabled or invalid kinds, no spawn points,
// no pickup record: nothing reads past a list, no draw loops for ever, and the run goes on.
TEST_F(ActsSpawningTest, EmptyCasesNeverHang) {
  Pool(Characters::Civilian, 4);
  Pool(Characters::SunbatherMale, 2);
  roster.characterVarsList[static_cast<int>(Characters::Grandma)].enabled = false;
  engine::LogCapture log;
  struct Case {
    const char* name;
    std::vector<Act> acts;
  };
  const std::vector<Case> cases = {
      {"no acts", {}},
      {"no groups", {ActWith({})}},
      {"empty group", {ActWith({{{}, 100}})}},
      {"disabled only", {ActWith({{{Characters::Grandma, Characters::Grandma}, 100}})}},
      {"invalid kind", {ActWith({{{static_cast<Characters>(77)}, 100}})}},
      {"weights of 0", {ActWith({{{Characters::Civilian}, 0}})}},
      {"two acts", {ActWith({{{Characters::Civilian}, 100}}), ActWith({}, 1.0f, 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data.acts = c.acts;
    Make();
    mgr->CreateLivingBackground();  // act 0's group cannot give two more kinds: it ends all the same
    EXPECT_LE(mgr->CurHumans(), 4);
    GameBroadcasts::onPlayerStartMoving();
    Run(8.0);
    const bool civilians = std::string(c.name) == "two acts";
    EXPECT_EQ(Spawned(Characters::Civilian) > 0, civilians);
    EXPECT_EQ(Spawned(Characters::Grandma), 0);
    GameBroadcasts::onPlayerDeath();
    GameBroadcasts::onRestartGame();
    mgr->ClearHumans();
    spawned.clear();
    holder->SetActive(false);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "living background has fewer kinds"));

  // No spawn point at all and no pickup record: attempts fail and nothing is placed.
  data.acts = {ActWith({{{Characters::Civilian}, 100}})};
  spawner->spawnPoints.clear();
  Make();
  mgr->pickupsInfo = nullptr;
  GameBroadcasts::onPlayerStartMoving();
  Run(5.0);
  EXPECT_TRUE(spawned.empty());
  EXPECT_EQ(Active(coins), 0);
  EXPECT_FALSE(mgr->SpawnNormalHuman() && !spawned.empty());
}

}  // namespace
}  // namespace shamble
