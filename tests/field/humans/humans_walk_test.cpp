// A headless walk: the beach laid out, 20 pooled civilians placed around the player, and a scripted
// line walking through them while a bat stuns, a boombox plays, a zombie's bullet and a bomb blast
// strike. Every human's panic, flight, tiredness, stun, dance and bite is logged, and after every
// shot, blast and bite no cell may stay marked Human without a living human on it.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "field/map/beach_builder.h"
#include "field/map/obstacles_manager.h"
#include "field/weapons/bullet.h"
#include "tests/field/humans/humans_test_support.h"
#include "tests/line/line_test_support.h"

namespace shamble::humans_test {
namespace {

using engine::Vector3;

// The log of the walk, one line per human event.
struct WalkLog {
  static inline std::map<std::string, std::vector<std::string>> perHuman;
  static inline std::set<HumanEvent> seen;
  static inline bool checkGrid = false;

  static void Sink(const HumanBehaviour& h, HumanEvent e, const Vector3& at) {
    static const char* kNames[] = {"panic start", "flight target", "tired",  "rested", "stunned", "stun over",
                                   "dance start", "dance end",     "bitten", "shot",   "blasted", "swing"};
    char line[160];
    std::snprintf(line, sizeof line, "%7.2f s  %-13s at (%.1f, %.1f)", engine::Time::time(),
                  kNames[static_cast<int>(e)], at.x, at.z);
    perHuman[h.gameObject()->name()].push_back(line);
    seen.insert(e);
    if (e == HumanEvent::Bitten || e == HumanEvent::Shot || e == HumanEvent::Blasted) checkGrid = true;
  }
};

// The line's bite as the zombie contact makes it: a human touching the head joins the line.
class Biter : public engine::Component {
 public:
  ZombieLine* line = nullptr;
  void OnTriggerEnter(engine::Collider& other) override {
    Humanoid* b = other.gameObject()->GetComponent<Humanoid>();
    if (!line || !b || !b->bIsHuman || !b->human || !b->human->enabled()) return;
    b->human->Kill();
    line->AddZombieToQueue(b->gameObject(), false);
  }
};

class HumansWalk : public HumansTest {};

TEST_F(HumansWalk, ALineWalksThroughTwentyCivilians) {
  ObstaclesManager* beach = BeachBuilder::Build(engine::GameObject::Create("Beach"));
  beach->forcedLayout = ObstaclesManager::LayoutMode::Easy;
  beach->SetUpMap();
  ASSERT_GT(spawner->spawnPoints.size(), 20u);

  // The zombie line, as the line tests build it, with the player's head in the middle of the beach.
  ZombieDataObject lineTuning = ZombieDataObject::FromJson(
      {{"initialSpeed", 4.0}, {"maxSpeed", 6.0}, {"partyPointsWhenLocked", 1}, {"maxCongaLineSize", 12}},
      "walk");
  ZombieLinesSetup setup;
  setup.zombieVars = &lineTuning;
  setup.roster = &roster;
  setup.makePlayerController = [](engine::GameObject& holder) -> ZombieController* {
    return holder.AddComponent<line_test::ScriptedController>();
  };
  ZombieLinesMngr* lines = setup.Build();
  auto* player = static_cast<line_test::ScriptedController*>(lines->zombieControllers[0].get());
  ZombieLine* line = player->MyLine.get();
  Steps(1);
  auto* headPool = engine::GameObject::Create("HeadPool");
  Humanoid* head = HumanoidTemplate::Build(Characters::Civilian, headPool, &roster, false);
  const Vector3 start{8, 0, 17};
  head->SetPlayerMainZombie(true);
  line->Initialize(head->zombie.get(), 0, false, false);
  line->Restart(true);
  head->transform().setPosition(start);
  head->zombie->InitializeOldPoints();
  player->nextPos = start;
  head->gameObject()->AddComponent<Biter>()->line = line;

  // Twenty civilians: the fifteen points nearest the player, then five more anywhere.
  engine::GameObject* civilians = Pool(Characters::Civilian, 20);
  std::vector<engine::Ref<engine::GameObject>> containers(20, engine::Ref<engine::GameObject>(civilians));
  spawner->StartSequence(spawner->SpawnNearPlayer({24, 0, 17}, containers, SpawnPoint::Human));
  Steps(20);
  while (registry->GetActiveHumansAmount() < 20)
    Place(civilians, spawner->GetRandomSpawnPoint(false)->transform().position());
  ASSERT_EQ(registry->GetActiveHumansAmount(), 20);

  WalkLog::perHuman.clear();
  WalkLog::seen.clear();
  HumanBehaviour::eventSink = WalkLog::Sink;

  // The script: a rectangle through the crowd, twice; a bat at 5 s, a boombox from 9 s to 12 s, a
  // zombie's bullet at 7 s and a bomb blast at 14 s.
  struct Leg {
    float until;
    MoveDir dir;
  };
  const Leg legs[] = {{6, MoveDir::Right},  {9, MoveDir::Up},  {15, MoveDir::Left}, {19, MoveDir::Down},
                      {25, MoveDir::Right}, {28, MoveDir::Up}, {34, MoveDir::Left}, {40, MoveDir::Down}};
  auto* bulletObj = engine::GameObject::Create("ZombieBullet");
  bulletObj->setTag("Bullet");
  bulletObj->AddComponent<engine::SphereCollider>()->radius = 0.25f;
  bulletObj->GetComponent<engine::SphereCollider>()->isTrigger = true;
  auto* bullet = bulletObj->AddComponent<Bullet>();
  bullet->logOutcomes = false;
  bulletObj->SetActive(false);
  auto* blast = engine::GameObject::Create("Blast");
  blast->setTag("BombExplosion");
  auto* blastCollider = blast->AddComponent<engine::SphereCollider>();
  blastCollider->isTrigger = true;
  blastCollider->radius = 1.0f;
  blast->SetActive(false);
  HumanSet dancing;
  int grids = 0;
  auto firstActing = [&]() -> HumanBehaviour* {
    for (HumanBehaviour* h : registry->activeHumans)
      if (h->gameObject()->activeInHierarchy()) return h;
    return nullptr;
  };
  const int frames = 40 * 50;
  for (int f = 0; f < frames; ++f) {
    const float t = static_cast<float>(f) * 0.02f;
    for (const Leg& leg : legs)
      if (t < leg.until) {
        player->nextDir = leg.dir;
        break;
      }
    const Vector3 at = head->transform().position();
    if (f == 5 * 50) registry->TryStunHumans(at, 36.0f, 2.0f);
    if (f >= 9 * 50 && f < 12 * 50 && f % 10 == 0)
      linePorts().humans->HumansDoBoombox(*head->gameObject(), at, 6.0f, true, dancing);
    if (f == 12 * 50) linePorts().humans->HumansStopBoombox(*head->gameObject());
    if (f == 7 * 50)
      if (HumanBehaviour* target = firstActing()) {
        const Vector3 p = target->transform().position() + Vector3{0, 0.5f, 0};
        bullet->ShootBullet(&head->transform(), p - Vector3{1.5f, 0, 0}, {1, 0, 0}, 10.0f, 1.0f, false);
      }
    if (f == 14 * 50)
      if (HumanBehaviour* target = firstActing()) {
        blast->transform().setPosition(target->transform().position());
        blast->SetActive(true);
      }
    if (f == 14 * 50 + 5) blast->SetActive(false);
    Steps(1);
    if (WalkLog::checkGrid) {
      WalkLog::checkGrid = false;
      ++grids;
      const auto ghosts = GhostHumanCells();
      EXPECT_TRUE(ghosts.empty()) << "frame " << f << ": " << ghosts.size() << " ghost cells, first "
                                  << ghosts[0];
    }
    // The registry holds exactly the living humans.
    int living = 0;
    for (auto* c : civilians->children())
      if (c->activeInHierarchy() && c->GetComponent<Humanoid>()->bIsHuman) ++living;
    ASSERT_EQ(registry->GetActiveHumansAmount(), living) << "frame " << f;
  }
  HumanBehaviour::eventSink = nullptr;

  std::printf("The walk, per human (%d grid checks):\n", grids);
  for (const auto& [name, entries] : WalkLog::perHuman) {
    std::printf("  %s\n", name.c_str());
    for (const auto& e : entries) std::printf("    %s\n", e.c_str());
  }
  for (HumanEvent e :
       {HumanEvent::PanicStart, HumanEvent::FlightTarget, HumanEvent::TiredOn, HumanEvent::TiredOff,
        HumanEvent::Stunned, HumanEvent::StunOver, HumanEvent::DanceStart, HumanEvent::DanceEnd,
        HumanEvent::Bitten, HumanEvent::Shot, HumanEvent::Blasted})
    EXPECT_TRUE(WalkLog::seen.count(e)) << "no event " << static_cast<int>(e) << " in the walk";
  EXPECT_GE(line->GetQueueSize(), 3);
  EXPECT_GT(grids, 2);
  EXPECT_TRUE(GhostHumanCells().empty());
}

}  // namespace
}  // namespace shamble::humans_test
