// The ability tests' scene: the line tests' scene with effect pools, recorded statistics and a
// player's line whose head (or follower) carries the ability under test.
#pragma once
#include <map>
#include <string>

#include "foundation/field/fx_manager.h"
#include "foundation/field/tracked_effect.h"
#include "line/abilities/special_attributes_port.h"
#include "line/abilities/special_zombie_attribute.h"
#include "tests/line/line_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {

// A pooled effect that plays until the test switches its object off.
class TestEffect : public TrackedEffect {
 public:
  int plays = 0;
  void ActivateParticle(const engine::Vector3& position) override {
    transform().setPosition(position);
    gameObject()->SetActive(true);
    ++plays;
  }
  bool UpdateParticle() override { return gameObject()->activeSelf(); }
};

class AbilityTest : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    engine::GameObject* fx = engine::GameObject::Create("FXManager");
    auto* fxManager = fx->AddComponent<FXManager>();
    for (const std::string& name : FXManager::PoolNames()) {
      engine::GameObject* pool = engine::GameObject::Create(name + " Pool", fx);
      for (int i = 0; i < 2; ++i) {
        engine::GameObject* e = engine::GameObject::Create(name, pool);
        e->AddComponent<TestEffect>();
        e->SetActive(false);
      }
      fxManager->pools.push_back({name, pool});
    }
    lineDoubles.stats.fn.IncrementIntStat = [this](const char* stat, int n) { stats[stat] += n; };
    // The zombies' abilities as the game makes them.
    static SpecialAttributesPort gameAbilities;
    lineDoubles.abilities.base = &gameAbilities;
    Steps(1);  // the effect pools start
  }

  void Give(Characters kind, SpecialZombieTypes type) { roster.Vars(kind)->specialAttributes = {type}; }

  template <class T>
  static T* AbilityOf(Zombie* z) {
    for (const auto& a : z->SpecialAttributes())
      if (auto* t = dynamic_cast<T*>(a.get())) return t;
    return nullptr;
  }

  // The free (inactive) objects of an effect pool.
  static int FreeFX(const std::string& name) { return FXManager::GetInactiveInPoolCount(name); }

  // The player's line walking left from `at` (abilities act only while the line walks).
  Zombie* WalkingPlayerLine(engine::Vector3 at, Characters kind) {
    Zombie* head = StartPlayerLine(at, kind);
    player->nextDir = MoveDir::Left;
    return head;
  }

  std::map<std::string, int> stats;
};

}  // namespace shamble::line_test
