// Effect pools for play-field tests: an FXManager whose named pools hold stand-in effects that record
// where they were shown, so a test can count flashes, hits and blasts.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/field/fx_manager.h"

namespace shamble::test_support {

class RecordingEffect : public TrackedEffect {
 public:
  // Every activation of any recording effect, in order: pool name and position.
  struct Shown {
    std::string pool;
    engine::Vector3 position;
  };
  static inline std::vector<Shown> shown;

  std::string pool;
  void ActivateParticle(const engine::Vector3& position) override {
    shown.push_back({pool, position});
    transform().setPosition(position);
    gameObject()->SetActive(true);
  }
  // Ends at the first update: the effect returns to its pool at once.
  bool UpdateParticle() override {
    gameObject()->SetActive(false);
    return false;
  }
};

// Builds the manager with `perPool` effects in each named pool and runs one frame so it starts.
inline FXManager* MakeEffectPools(const std::vector<std::string>& names, int perPool = 16) {
  RecordingEffect::shown.clear();
  auto* holder = engine::GameObject::Create("FXManager");
  auto* fx = holder->AddComponent<FXManager>();
  for (const std::string& name : names) {
    auto* container = engine::GameObject::Create(name + " Pool", holder);
    for (int i = 0; i < perPool; ++i) {
      auto* e = engine::GameObject::Create(name + std::to_string(i), container);
      e->AddComponent<RecordingEffect>()->pool = name;
      e->SetActive(false);
    }
    fx->pools.push_back({name, container});
  }
  engine::Engine::Frame(1.0 / 60.0);
  return fx;
}

inline std::vector<RecordingEffect::Shown> ShownIn(const std::string& pool) {
  std::vector<RecordingEffect::Shown> out;
  for (const auto& s : RecordingEffect::shown)
    if (s.pool == pool) out.push_back(s);
  return out;
}

}  // namespace shamble::test_support
