// Half a second after it is enabled, lets its animator stop entirely while unseen; half a second after
// it is disabled, back to animating unseen without moving the bones.
#pragma once
#include "engine/core/event.h"
#include "engine/presentation/animator.h"

namespace shamble {

class CullCompletely : public engine::Component {
 public:
  static constexpr double kDelay = 0.5;  // seconds of game time

  engine::Ref<engine::Animator> animator;

  ~CullCompletely() override;

 protected:
  // Enabled on an active object: the full cull, half a second later.
  void OnEnable() override;
  // Disabled or deactivated: the lighter cull, half a second later (also while switched off).
  void OnDisable() override;

 private:
  void Schedule(engine::AnimatorCullingMode mode);
  void Tick();

  engine::AnimatorCullingMode pendingMode_ = engine::AnimatorCullingMode::AlwaysAnimate;
  double due_ = -1.0;
  engine::Event<>::Id frameId_ = 0;
};

}  // namespace shamble
