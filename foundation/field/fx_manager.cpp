/*
 * Lends out effects from pools of ready-made objects, where an inactive child is a free one. Start
 * indexes the authored pools by name and makes this manager the one the static calls use. Those
 * calls look for a free child, and tracked effects also join ActiveFX, which Update thins out as
 * they finish and Restart empties. While no manager is registered, spawning does nothing and the
 * queries return null or 0.
 */
#include "foundation/field/fx_manager.h"

#include "engine/core/log.h"
#include "foundation/core/game_broadcasts.h"

namespace shamble {

FXManager* FXManager::instance_ = nullptr;

const std::vector<std::string>& FXManager::PoolNames() {
  static const std::vector<std::string> names = {
      "BombExplosion", "BulletHitWall", "CoinPickup",        "Crash",       "DustPoof",    "Entrance",
      "Knockout",      "MuzzleFlash",   "SandcastleDestroy", "Stun",        "Swing",       "Tombstone",
      "ZombieAttack",  "ZombieDeath",   "ZombieHand",        "ZombieParts", "ZombieSpawn",
  };
  return names;
}

void FXManager::Start() {
  instance_ = this;
  for (const FXPoolStruct& p : pools) {
    if (FXPools.count(p.poolName)) {
      engine::Log::Error("FX Error: Duplicate pool: " + p.poolName + " (the later entry is skipped)");
      continue;
    }
    FXPools[p.poolName] = p.poolContainer;
  }
  // At most every pooled effect plays at once: room for them all, so a spawn in play grows nothing.
  std::size_t pooled = 0;
  // The sum runs over the authored list, so the children of a skipped duplicate count too, which
  // only reserves spare room.
  for (const FXPoolStruct& p : pools)
    if (engine::GameObject* c = p.poolContainer.get()) pooled += static_cast<std::size_t>(c->childCount());
  ActiveFX.reserve(pooled);
  // The listener captures this manager, so its id is kept for OnDisable and OnDestroy to remove it
  // before the object is gone.
  restartListener_ = GameBroadcasts::onRestartGame.Add([this] { Restart(); }, this);
}

void FXManager::OnDisable() {
  // Only the current instance clears the pointer, so a manager whose place was taken by a later
  // Start leaves its successor registered.
  if (instance_ == this) instance_ = nullptr;
  if (restartListener_) GameBroadcasts::onRestartGame.Remove(restartListener_);
  // Zero means not listening, so an OnDestroy that follows does not remove the same id a second
  // time.
  restartListener_ = 0;
}

void FXManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
  if (restartListener_) GameBroadcasts::onRestartGame.Remove(restartListener_);
  restartListener_ = 0;
}

void FXManager::Update() {
  // Goes from the end because erasing shifts the later entries down: removing index 2 of 5 moves 3
  // and 4, which were already visited. A reference that has become null leaves the list like a
  // finished effect.
  for (int i = static_cast<int>(ActiveFX.size()) - 1; i >= 0; --i) {
    TrackedEffect* fx = ActiveFX[i].get();
    if (!fx || !fx->UpdateParticle()) ActiveFX.erase(ActiveFX.begin() + i);
  }
}

// Self-contained effects, and those taken through GetFX without addToActive, are not in the list,
// so a restart leaves them alone.
void FXManager::Restart() {
  for (int i = static_cast<int>(ActiveFX.size()) - 1; i >= 0; --i)
    if (TrackedEffect* fx = ActiveFX[i].get()) fx->gameObject()->SetActive(false);
  ActiveFX.clear();
}

engine::GameObject* FXManager::Container(std::string_view name) {
  auto it = FXPools.find(name);
  // A registered name whose container is null is treated like an unknown name.
  if (it == FXPools.end() || !it->second) {
    engine::Log::Error("FX Error: No pool for: " + std::string(name));
    return nullptr;
  }
  return it->second.get();
}

// Nothing is reserved here: the object counts as free until it is activated, so two calls in a row
// without activation return the same one.
engine::GameObject* FXManager::FindFree(std::string_view name) {
  engine::GameObject* container = Container(name);
  if (!container) return nullptr;
  // By index: a shot or a blast asks for an effect, and the child list is not copied for it.
  for (int i = 0; i < container->childCount(); ++i)
    if (engine::GameObject* child = container->GetChild(i); child && !child->activeSelf()) return child;
  return nullptr;  // every object is playing: the effect is dropped
}

TrackedEffect* FXManager::EffectOf(engine::GameObject* obj, std::string_view name) {
  auto* fx = obj->GetComponent<TrackedEffect>();
  if (!fx)
    engine::Log::Error("FX Error: " + obj->name() + " in pool " + std::string(name) +
                       " has no particle controller");
  return fx;
}

TrackedEffect* FXManager::Spawn(std::string_view name, const engine::Vector3& position) {
  engine::GameObject* obj = FindFree(name);
  if (!obj) return nullptr;
  TrackedEffect* fx = EffectOf(obj, name);
  if (!fx) return nullptr;
  fx->ActivateParticle(position);
  ActiveFX.emplace_back(fx);
  return fx;
}

void FXManager::SpawnFX(std::string_view name, const engine::Vector3& position) {
  if (instance_) instance_->Spawn(name, position);
}

void FXManager::SpawnFX(std::string_view name, const engine::Vector3& position,
                        const engine::Vector3& forward) {
  if (!instance_) return;
  // LookAt takes a point, not a direction, so the direction is added to the position: at (2, 0, 1)
  // with forward (0, 0, 1) the effect faces (2, 0, 2).
  if (TrackedEffect* fx = instance_->Spawn(name, position)) fx->transform().LookAt(position + forward);
}

void FXManager::SpawnFXWithText(std::string_view name, const engine::Vector3& position,
                                const std::string& text) {
  if (!instance_) return;
  if (TrackedEffect* fx = instance_->Spawn(name, position)) {
    if (auto* label = fx->GetComponent<EffectLabel>())
      label->SetLabelText(text);
    else
      engine::Log::Warning("FX Error: " + fx->gameObject()->name() + " in pool " + std::string(name) +
                           " has no label");
  }
}

void FXManager::SpawnSelfContainedFX(std::string_view name, const engine::Vector3& position,
                                     const engine::Vector3& forward) {
  if (!instance_) return;
  engine::GameObject* obj = instance_->FindFree(name);
  if (!obj) return;
  obj->transform().setPosition(position);
  obj->transform().LookAt(position + forward);
  // Activation comes last, so components that react to it already find the final position and
  // direction.
  obj->SetActive(true);
}

engine::GameObject* FXManager::GetFX(std::string_view name, bool addToActive) {
  if (!instance_) return nullptr;
  engine::GameObject* obj = instance_->FindFree(name);
  // An object without a TrackedEffect is still returned after the error is logged; it just stays
  // untracked.
  if (obj && addToActive)
    if (TrackedEffect* fx = instance_->EffectOf(obj, name)) instance_->ActiveFX.emplace_back(fx);
  return obj;
}

int FXManager::GetInactiveInPoolCount(std::string_view name) {
  if (!instance_) return 0;
  engine::GameObject* container = instance_->Container(name);
  if (!container) return 0;
  int n = 0;
  for (engine::GameObject* child : container->children())
    if (!child->activeSelf()) ++n;
  return n;
}

}  // namespace shamble
