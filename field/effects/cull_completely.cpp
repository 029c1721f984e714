#include "field/effects/cull_completely.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace shamble {

CullCompletely::~CullCompletely() {
  if (frameId_) engine::Engine::frameBegin().Remove(frameId_);
}

void CullCompletely::OnEnable() {
  Schedule(engine::AnimatorCullingMode::CullCompletely);
}

void CullCompletely::OnDisable() {
  Schedule(engine::AnimatorCullingMode::CullUpdateTransforms);
}

void CullCompletely::Schedule(engine::AnimatorCullingMode mode) {
  pendingMode_ = mode;
  due_ = engine::Time::time() + kDelay;
  // The wait goes on while the object is switched off, so it runs from the frame start, not from a
  // sequence of this component.
  if (!frameId_) frameId_ = engine::Engine::frameBegin().Add([this] { Tick(); }, this);
}

void CullCompletely::Tick() {
  if (due_ < 0.0 || engine::Time::time() < due_) return;
  due_ = -1.0;
  if (animator) animator->cullingMode = pendingMode_;
}

}  // namespace shamble
