// The zombie's contacts, placed on the beach and met through the physics step (or handed to the
// zombie directly where the geometry is the point): obstacles, walls, limbo obstacles, bullets of both
// sides, blasts, humans, own and enemy zombies, pickups and castles, and a line frozen in its death.
#include <functional>

#include "engine/core/layer_mask.h"
#include "engine/physics/collider.h"
#include "line/body/zombie.h"
#include "line/line/line_bullet.h"
#include "line/line/line_limbo.h"
#include "line/line/line_pickup.h"
#include "line/line/line_sand_castle.h"
#include "tests/line/line_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// A bullet of either side, for the contacts.
class TestBullet : public LineBullet {
 public:
  void SetHuman(bool h) { humanBullet = h; }
  void SetShooter(GameObject* g) { owner = g; }
};

class ZombieContacts : public LineTest {
 protected:
  Zombie* head = nullptr;
  std::vector<std::string> deathTypes;
  std::vector<std::pair<std::string, int>> stats;

  void SetUp() override {
    LineTest::SetUp();
    deathTypes.clear();
    stats.clear();
    lineDoubles.analytics.fn.SetDeathType = [this](const std::string& tag) { deathTypes.push_back(tag); };
    lineDoubles.stats.fn.IncrementIntStat = [this](const char* stat, int n) { stats.emplace_back(stat, n); };
  }

  void WalkingLine(int n) { head = WalkDown(n); }

  // A trigger box with a tag and a layer.
  static GameObject* Place(const char* tag, const char* layer, Vector3 pos, Vector3 size = {1, 1, 0.2f}) {
    GameObject* g = GameObject::Create(std::string("Placed") + tag);
    g->setTag(tag);
    g->setLayer(engine::LayerMask::NameToLayer(layer));
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    g->transform().setPosition(pos);
    return g;
  }
  // A bullet with its "BulletLimbo" trigger on a child, as the weapons build it.
  static GameObject* PlaceBullet(Vector3 pos, bool human, GameObject* shooter = nullptr) {
    GameObject* b = Place("Bullet", "Default", pos, {0.2f, 0.2f, 0.2f});
    auto* bullet = b->AddComponent<TestBullet>();
    bullet->SetHuman(human);
    bullet->SetShooter(shooter);
    GameObject* limbo = Place("BulletLimbo", "Default", pos, {0.2f, 0.2f, 0.2f});
    limbo->SetParent(b, true);
    return b;
  }
  static engine::Collider& ColliderOf(GameObject* g) { return *g->GetComponent<engine::Collider>(); }
  engine::Collider& BodyOf(Zombie* z) { return *z->GetHumanoid()->bodyCollider; }
  Vector3 Ahead(float d) const { return head->transform().position() + Vector3(0, 0.5f, -d); }
  Vector3 At(Zombie* z) const { return z->transform().position() + Vector3(0, 0.5f, 0); }
  bool Dying() const { return line->TempPause(); }
};

// What meets the head, with and without a shield.
TEST_F(ZombieContacts, WhatTheHeadRunsInto) {
  enum Outcome { Dies, Stops, WalksOn };
  struct Case {
    const char* tag;
    const char* layer;
    bool shield;
    Outcome outcome;
  };
  const Case cases[] = {
      {"DeathZone", "DeathZone", false, Dies},   {"DeathZone", "DeathZone", true, Stops},
      {"Wall", "Default", false, Dies},          {"Wall", "Default", true, Dies},
      {"BombExplosion", "Default", false, Dies}, {"BombExplosion", "Default", true, WalksOn},
      {"Limbo", "DeathZone", false, Dies},       {"Limbo", "DeathZone", true, Stops},
      {"Floor", "Floor", false, WalksOn},        {"Untagged", "Default", false, WalksOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.shield ? " shielded" : ""));
    SetUp();
    WalkingLine(4);
    if (c.shield) line->EnableShield(nullptr);
    Place(c.tag, c.layer, Ahead(1.0f));
    Steps(15);
    EXPECT_EQ(Dying(), c.outcome == Dies);
    if (c.outcome != Dies) {
      EXPECT_EQ(line->IsMoving(), c.outcome == WalksOn);
    }
    EXPECT_EQ(line->GetQueueSize(), 4);
    if (c.outcome == Dies) {
      EXPECT_EQ(deathTypes, std::vector<std::string>{c.tag});
    }
    if (c.outcome == Stops) {
      EXPECT_GT(head->transform().position().z, Ahead(1.0f).z + 0.3f);  // pushed back
    }
    TearDown();
  }
}

// A shielded head meeting a limbo bar (not dancing) and an obstacle in the same step stops once: one
// step back, whichever contact comes first.
TEST_F(ZombieContacts, AShieldedHeadMeetingABarAndAnObstacleInOneStepStepsBackOnce) {
  Vector3 at[3];
  for (int order = 0; order < 3; ++order) {
    SCOPED_TRACE(order);
    SetUp();
    WalkingLine(3);
    line->EnableShield(nullptr);
    Steps(20);
    // Far from the line: only the contacts handed to the head below reach it.
    GameObject* bar = Place("Limbo", "Default", {40, 0.5f, 40});
    bar->AddComponent<LineLimbo>()->limboType = LimboType::LimboBar;
    GameObject* block = Place("DeathZone", "DeathZone", {44, 0.5f, 40});
    if (order == 0) {
      head->CheckTriggerCollision(ColliderOf(bar));
      head->CheckTriggerCollision(ColliderOf(block));
    } else if (order == 1) {
      head->CheckTriggerCollision(ColliderOf(block));
      head->CheckTriggerCollision(ColliderOf(bar));
    } else {
      head->CheckTriggerCollision(ColliderOf(block));  // the obstacle alone
    }
    EXPECT_FALSE(line->IsMoving());
    EXPECT_FALSE(Dying());
    at[order] = head->transform().position();
    TearDown();
  }
  EXPECT_EQ(at[0], at[2]);
  EXPECT_EQ(at[1], at[2]);
}

TEST_F(ZombieContacts, AShieldedHeadStillInTheObstacleDiesWhenTheShieldEnds) {
  WalkingLine(3);
  line->EnableShield(nullptr);
  Place("DeathZone", "DeathZone", Ahead(0.0f), {1, 1, 3.0f});
  Steps(10);
  ASSERT_FALSE(line->IsMoving());
  ASSERT_FALSE(Dying());
  Steps(500);  // the 10 s shield runs out
  EXPECT_TRUE(Dying());
  EXPECT_EQ(deathTypes, std::vector<std::string>{"DeathZone"});
}

TEST_F(ZombieContacts, AnObstacleGoneWithoutItsContactEndingKillsNobodyLater) {
  WalkingLine(3);
  line->EnableShield(nullptr);
  GameObject* block = Place("DeathZone", "DeathZone", Ahead(0.0f), {1, 1, 3.0f});
  Steps(10);
  engine::Object::Destroy(block);  // a map section taken away: no exit is raised
  Steps(500);
  EXPECT_FALSE(Dying());
}

// The head counts the obstacles it is held against and empties the count when it is switched off;
// the exit of such a contact may still come afterwards (its object stayed active, or the obstacle
// went first). Whatever the order, nothing is counted twice nor taken away twice, and the count
// follows the contacts that are really there.
TEST_F(ZombieContacts, TheHeldObstaclesCountSurvivesAnExitAfterTheHeadsOwnReset) {
  struct Case {
    const char* what;
    std::function<void(Zombie*, GameObject*)> off, on;
  };
  const Case cases[] = {
      {"the head's zombie disabled and enabled", [](Zombie* z, GameObject*) { z->setEnabled(false); },
       [](Zombie* z, GameObject*) { z->setEnabled(true); }},
      {"the obstacle switched off and on, the head reset meanwhile",
       [](Zombie* z, GameObject* block) {
         block->GetComponent<engine::Collider>()->setEnabled(false);
         z->setEnabled(false);  // the reset before the exit comes
         z->setEnabled(true);
       },
       [](Zombie*, GameObject* block) { block->GetComponent<engine::Collider>()->setEnabled(true); }},
      {"the obstacle deactivated and activated", [](Zombie*, GameObject* block) { block->SetActive(false); },
       [](Zombie*, GameObject* block) { block->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    WalkingLine(3);
    line->EnableShield(nullptr);
    GameObject* block = Place("DeathZone", "DeathZone", Ahead(0.0f), {1, 1, 3.0f});
    Steps(10);
    ASSERT_FALSE(line->IsMoving());
    EXPECT_EQ(head->DeathZoneContacts(), 1);
    c.off(head, block);
    for (int i = 0; i < 5; ++i) {
      Steps(1);
      EXPECT_GE(head->DeathZoneContacts(), 0);
      EXPECT_LE(head->DeathZoneContacts(), 1);
    }
    c.on(head, block);
    Steps(5);
    EXPECT_LE(head->DeathZoneContacts(), 1);  // never the same obstacle twice
    EXPECT_FALSE(Dying());
    TearDown();
  }
}

TEST_F(ZombieContacts, ObstaclesMatterOnlyToTheHeadWhileWallsBlastsAndBulletsKillAFollower) {
  struct Case {
    const char* tag;
    bool follower2Dies;
  };
  for (Case c :
       {Case{"DeathZone", false}, Case{"Limbo", false}, Case{"Wall", true}, Case{"BombExplosion", true}}) {
    SCOPED_TRACE(c.tag);
    SetUp();
    WalkingLine(5);
    Zombie* hit = line->GetZombieAt(2);
    Place(c.tag, "DeathZone", At(hit));
    Steps(1);
    EXPECT_FALSE(Dying());
    EXPECT_EQ(hit->gameObject()->activeSelf(), !c.follower2Dies);
    // The zombies behind a dead follower walk on as an enemy line.
    EXPECT_EQ(line->GetQueueSize(), c.follower2Dies ? 2 : 5);
    EXPECT_EQ(Enemy(1)->enabled(), c.follower2Dies);
    TearDown();
  }
}

TEST_F(ZombieContacts, BulletsOfEitherSideSparingOnlyTheLineThatFiredThem) {
  enum Shooter { Nobody, OwnLine, OtherLine };
  struct Case {
    bool human;
    Shooter shooter;
    bool shield, dancing;
    bool dies, bulletGone;
    int dodges;
  };
  const Case cases[] = {
      {true, Nobody, false, false, true, true, 0},       // a human's bullet kills
      {true, Nobody, true, false, false, true, 0},       // the shield holds, the bullet is spent
      {true, Nobody, false, true, false, false, 1},      // it passes over the dance: a dodge
      {false, OwnLine, false, false, false, false, 0},   // a zombie's bullet passes through its own line
      {false, OwnLine, false, true, false, false, 0},    // and is no dodge there
      {false, OtherLine, false, false, true, true, 0},   // another line's zombie's bullet kills
      {false, OtherLine, false, true, false, false, 1},  // and is a dodge under the dance
      {false, Nobody, false, false, true, true, 0},      // as does a zombie's bullet of no known shooter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.human << c.shooter << c.shield << c.dancing);
    SetUp();
    WalkingLine(3);
    GameObject* shooter = nullptr;
    if (c.shooter == OwnLine) shooter = line->GetZombieAt(2)->gameObject();
    if (c.shooter == OtherLine) {
      ZombieLine* enemy = EnemyLine(1, {30, 0, 10}, 2);  // far away: only its bullet comes near
      shooter = enemy->GetZombieAt(1)->gameObject();
    }
    if (c.shield) line->EnableShield(nullptr);
    if (c.dancing) line->Limbo();
    GameObject* bullet = PlaceBullet(Ahead(0.3f), c.human, shooter);
    Steps(1);
    EXPECT_EQ(Dying(), c.dies);
    EXPECT_EQ(!bullet->activeSelf(), c.bulletGone);
    int dodges = 0;
    for (auto& s : stats) dodges += s.first == std::string("STAT_DODGE_BULLETS_WITH_LIMBO") ? s.second : 0;
    EXPECT_EQ(dodges, c.dodges);
    EXPECT_EQ(player->limbos.size(), static_cast<std::size_t>(c.dodges));
    if (c.dodges) {
      EXPECT_EQ(player->limbos[0], LimboType::Bullet);
    }
    TearDown();
  }
}

TEST_F(ZombieContacts, ADancingHeadIsScoredForALimboObstacleOnceInAFewTenths) {
  WalkingLine(3);
  line->Limbo();
  GameObject* bar = Place("Limbo", "DeathZone", Ahead(1.4f), {1, 1, 3.2f});
  bar->AddComponent<LineLimbo>()->limboType = LimboType::LimboBar;
  Steps(1);
  ASSERT_EQ(player->limbos, std::vector<LimboType>{LimboType::LimboBar});
  EXPECT_EQ(player->selfies, 1);
  // Touched again within 0.3 s: ignored; later: scored again.
  bar->SetActive(false);
  Steps(1);
  bar->SetActive(true);
  Steps(1);
  EXPECT_EQ(player->limbos.size(), 1u);
  Steps(14);
  bar->SetActive(false);
  Steps(1);
  bar->SetActive(true);
  Steps(1);
  EXPECT_EQ(player->limbos.size(), 2u);
  EXPECT_FALSE(Dying());
  EXPECT_TRUE(line->IsMoving());
}

TEST_F(ZombieContacts, AShieldedDancerNextToASecondObstacleIsNotScored) {
  WalkingLine(3);
  line->EnableShield(nullptr);
  line->Limbo();
  Place("Untagged", "DeathZone", head->transform().position(), {0.2f, 0.2f, 0.2f});
  GameObject* bar = Place("Limbo", "DeathZone", Ahead(0.4f), {1, 1, 1});
  bar->AddComponent<LineLimbo>()->limboType = LimboType::VolleyballNet;
  Steps(1);
  EXPECT_TRUE(player->limbos.empty());
  EXPECT_FALSE(Dying());
}

TEST_F(ZombieContacts, AnyZombieOfAWalkingLineBitesAndTheHeadsFirstOfAKindTakesASelfie) {
  WalkingLine(3);
  Humanoid* bystander = Body(Characters::Civilian, At(line->GetZombieAt(2)) - Vector3(0, 0.5f, 0));
  Steps(1);
  EXPECT_EQ(line->GetQueueSize(), 4);
  EXPECT_FALSE(bystander->bIsHuman);
  EXPECT_EQ(player->selfies, 0);
  Humanoid* shark = Body(Characters::Shark, Ahead(0.3f) - Vector3(0, 0.5f, 0));
  Steps(1);
  EXPECT_EQ(line->GetZombieAt(1), shark->zombie.get());
  EXPECT_EQ(player->selfies, 1);
  Humanoid* second = Body(Characters::Shark, Ahead(0.3f) - Vector3(0, 0.5f, 0));
  Steps(1);
  EXPECT_FALSE(second->bIsHuman);
  EXPECT_EQ(player->selfies, 1);  // a Shark stands in the line already
  // A standing line bites nobody.
  line->StopMoving();
  Humanoid* spared = Body(Characters::Civilian, head->transform().position());
  Steps(2);
  EXPECT_TRUE(spared->bIsHuman);
}

TEST_F(ZombieContacts, TheHeadCrashesIntoItsOwnLineOnlyOnceBothAreSettled) {
  struct Case {
    int stepsFirst;
    bool shield;
    bool dies;
    bool godMode = false;
  };
  for (Case c :
       {Case{0, false, false}, Case{60, false, true}, Case{60, true, false}, Case{60, false, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.stepsFirst << c.shield << c.godMode);
    SetUp();
    WalkingLine(5);  // 0.6 s in the line: everyone still within the 1 s of joining
    Steps(c.stepsFirst);
    if (c.shield) line->EnableShield(nullptr);
    line->SetGodMode(c.godMode);
    Zombie* tail = line->GetZombieAt(4);
    tail->ForceZombiePos(head->transform().position() + Vector3(0, 0, -0.5f));
    tail->CheckTriggerCollision(BodyOf(head));  // a follower never reacts
    EXPECT_FALSE(Dying());
    head->CheckTriggerCollision(BodyOf(tail));
    EXPECT_EQ(Dying(), c.dies);
    TearDown();
  }
}

TEST_F(ZombieContacts, AZombieBehindTheHeadIsOutsideItsSweep) {
  WalkingLine(5);
  Steps(60);
  Zombie* tail = line->GetZombieAt(4);
  tail->ForceZombiePos(head->transform().position() + Vector3(0, 0, 1.2f));
  head->CheckTriggerCollision(BodyOf(tail));
  EXPECT_FALSE(Dying());
}

TEST_F(ZombieContacts, ThePlayersLineTakesAnEnemyZombieAtItsTailAndNeverTheOtherWayRound) {
  WalkingLine(2);
  ZombieLine* el = EnemyLine(1, {20, 0, 20}, 3);
  Zombie* middle = el->GetZombieAt(1);
  Zombie* rear = el->GetZombieAt(2);
  // The enemy's zombie touching the player's head takes nothing.
  middle->ForceZombiePos(head->transform().position() + Vector3(0, 0, -0.4f));
  middle->CheckTriggerCollision(BodyOf(head));
  EXPECT_EQ(line->GetQueueSize(), 2);
  EXPECT_EQ(el->GetQueueSize(), 3);
  // The player's head touching it takes it over; the enemy line is split behind it.
  head->CheckTriggerCollision(BodyOf(middle));
  ASSERT_EQ(line->GetQueueSize(), 3);
  EXPECT_EQ(line->GetZombieAt(2), middle);
  EXPECT_EQ(middle->GetLine(), line);
  EXPECT_EQ(middle->gameObject()->layer(), engine::LayerMask::NameToLayer("PlayerFollower"));
  EXPECT_EQ(el->GetQueueSize(), 1);
  EXPECT_EQ(rear->GetLine(), Enemy(2)->MyLine.get());
  EXPECT_FALSE(Dying());
}

TEST_F(ZombieContacts, OnlyThePlayersLineGrabsPickups) {
  WalkingLine(3);
  auto placeCoin = [&](Vector3 at) {
    GameObject* coin = Place("Pickup", "Pickup", at, {0.4f, 0.4f, 0.4f});
    coin->AddComponent<LinePickup>()->MyType = PickupType::Coin;
    return coin;
  };
  GameObject* coin = placeCoin(At(line->GetZombieAt(2)));
  Steps(1);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(player->coinGrabs, 1);
  // During a dance or its cool-down the coins count toward the limbo statistic.
  player->coinsPerGrab = 2;
  line->Limbo();
  Steps(32);  // the dance (3 units at 5 u/s) is over, its cool-down (0.8 s) is not
  ASSERT_FALSE(head->IsLimboing());
  placeCoin(Ahead(0.3f));
  Steps(1);
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0], (std::pair<std::string, int>{"STAT_COLLECT_COINS_WHILE_LIMBO", 2}));
  // A power-up starts.
  GameObject* magnet = placeCoin(Ahead(0.3f));
  magnet->GetComponent<LinePickup>()->MyType = PickupType::Magnet;
  Steps(1);
  EXPECT_GT(line->PowerupTimer(PickupType::Magnet), 9.9f);
  EXPECT_EQ(player->powerups, std::vector<LinePickup*>{magnet->GetComponent<LinePickup>()});
  // An enemy zombie leaves pickups where they are.
  Humanoid* eh = EnemyLine(1, {20, 0, 20}, 1)->GetHeadZombie()->GetHumanoid();
  GameObject* left = placeCoin({20, 0.5f, 20});
  eh->zombie->CheckTriggerCollision(ColliderOf(left));
  EXPECT_TRUE(left->activeSelf());
}

TEST_F(ZombieContacts, EveryLineSmashesCastlesAndOnlyThePlayersIsPaid) {
  WalkingLine(2);
  auto placeCastle = [&](Vector3 at) {
    GameObject* g = Place("SandCastle", "Default", at, {0.6f, 0.6f, 0.6f});
    return g->AddComponent<LineSandCastle>();
  };
  std::vector<int> presented;
  lineDoubles.hud.fn.CoinPresentation = [&](int amount, const Vector3&) { presented.push_back(amount); };
  player->castleCoins = 3;
  LineSandCastle* castle = placeCastle(Ahead(0.3f));
  Steps(1);
  EXPECT_EQ(presented, std::vector<int>{3});  // the coins shown are the castle's 3
  EXPECT_EQ(castle->curState, LineSandCastle::State::destroyed);
  EXPECT_EQ(player->castleSmashes, 1);
  EXPECT_EQ(player->coinGrabs, 1);  // the coin hook runs once more for the castle
  head->CheckTriggerCollision(*castle->GetComponent<engine::Collider>());  // a ruin is not smashed again
  EXPECT_EQ(player->castleSmashes, 1);
  player->castleCoins = 0;
  placeCastle(Ahead(0.3f));
  Steps(1);
  EXPECT_EQ(player->castleSmashes, 2);
  EXPECT_EQ(player->coinGrabs, 1);  // no coins, no extra hook
  EXPECT_EQ(presented.size(), 1u);  // and nothing shown
  Humanoid* eh = EnemyLine(1, {20, 0, 20}, 1)->GetHeadZombie()->GetHumanoid();
  LineSandCastle* theirs = placeCastle({20, 0.5f, 20});
  eh->zombie->CheckTriggerCollision(*theirs->GetComponent<engine::Collider>());
  EXPECT_EQ(theirs->curState, LineSandCastle::State::destroyed);
  EXPECT_EQ(player->castleSmashes, 2);
}

TEST_F(ZombieContacts, ALineFrozenInThePlayersDeathTouchesNothingMore) {
  WalkingLine(5);
  line->GameOver(true);
  Zombie* follower = line->GetZombieAt(2);
  Humanoid* human = Body(Characters::Civilian, follower->transform().position());
  follower->CheckTriggerCollision(*human->bodyCollider);
  GameObject* coin = Place("Pickup", "Pickup", At(follower), {0.4f, 0.4f, 0.4f});
  coin->AddComponent<LinePickup>();
  follower->CheckTriggerCollision(ColliderOf(coin));
  follower->CheckTriggerCollision(ColliderOf(Place("Wall", "Default", At(follower))));
  follower->TryHitZombie();
  head->CheckTriggerCollision(ColliderOf(Place("DeathZone", "DeathZone", Ahead(0.2f))));
  EXPECT_TRUE(human->bIsHuman);
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(player->coinGrabs, 0);
  EXPECT_EQ(line->GetQueueSize(), 5);
  EXPECT_EQ(mngr->NumUsedControllers(), 1);  // no split
  EXPECT_EQ(tutorialDeaths, 1);
  EXPECT_TRUE(deathTypes.empty());
}

TEST_F(ZombieContacts, ABatHitsTheHeadOrAFollowerUnlessShielded) {
  WalkingLine(4);
  line->EnableShield(nullptr);
  line->GetZombieAt(3)->TryHitZombie();
  head->TryHitZombie();
  EXPECT_EQ(line->GetQueueSize(), 4);
  EXPECT_FALSE(Dying());
  line->StopPowerups();
  line->GetZombieAt(3)->TryHitZombie();
  EXPECT_EQ(line->GetQueueSize(), 3);
  head->TryHitZombie();
  EXPECT_TRUE(Dying());
}

TEST_F(ZombieContacts, GodModeSparesTheLineButStillSpendsTheBullet) {
  WalkingLine(3);
  line->SetGodMode(true);
  GameObject* bullet = PlaceBullet(Ahead(0.3f), true);
  Place("Wall", "Default", Ahead(1.0f));
  Steps(15);
  EXPECT_FALSE(Dying());
  EXPECT_FALSE(bullet->activeSelf());
  EXPECT_EQ(line->GetQueueSize(), 3);
  head->TryHitZombie();  // a bat
  EXPECT_FALSE(Dying());
}

}  // namespace
}  // namespace shamble::line_test
