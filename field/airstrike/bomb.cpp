/*
 * Carries one pooled bomb through fall, blast and return to the pool. The manager calls InitBomb
 * and then UpdateBomb each frame; on impact Explode starts the blast, after which the bomb's own
 * Update counts it down through BlastStep. Ending the blast switches the object off, and OnDisable
 * settles the near miss and resets the state. The root object stays at the starting height
 * throughout, while the model alone falls.
 */
#include "field/airstrike/bomb.h"

#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/presentation/audio.h"
#include "engine/presentation/particles.h"
#include "engine/services/random.h"
#include "field/airstrike/air_strike_data_object.h"
#include "field/airstrike/air_strike_manager.h"
#include "field/ports.h"
#include "foundation/field/fx_manager.h"
#include "line/ports.h"

namespace shamble {

namespace {
const std::string kBombExplosionFX = "BombExplosion";

// The object or one of its parents is being destroyed (a scene unloading), or the game quits.
bool TornDown(const engine::GameObject& obj) {
  // Destruction may be pending on a parent and not on the bomb itself, so the whole chain is
  // walked.
  if (engine::Engine::isQuitting()) return true;
  for (const engine::GameObject* g = &obj; g; g = g->parent())
    if (g->destroyPending()) return true;
  return false;
}

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

// A random clip of the list, or nullptr for an empty list.
engine::AudioClipPtr RandomClip(const std::vector<engine::AudioClipPtr>& clips) {
  if (clips.empty()) return nullptr;
  // The range excludes its upper end, so the index runs from 0 to size - 1.
  return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void PlayOn(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
  if (!source || !clip) return;
  source->setClip(clip);
  source->Play();
}
}  // namespace

void Bomb::SetManager(AirStrikeManager* manager) {
  myMngr = manager;
}

// Once the manager is gone the player port is not asked, and the answer is nullptr.
engine::GameObject* Bomb::Head() const {
  AirStrikeManager* m = myMngr.get();
  return m ? fieldPorts().player->headZombie() : nullptr;
}

// Clears what an earlier use left behind, since bombs are reused.
void Bomb::InitBomb(const engine::Vector3& startingPos, float speed, bool playSound_) {
  if (floorLayer == -1) floorLayer = engine::LayerMask::GetMask("Floor");
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  bExploded = false;
  bWasNearMiss = false;
  blastFrame_ = -1;
  if (auto* t = myTrail.get()) t->Clear();
  if (myBomb) {
    myBomb->SetActive(true);
    // The last fall left the model near the ground, so it goes back to the root's position before
    // the root is placed.
    myBomb->transform().setLocalPosition({});
  }
  Show(explosionCollider, false);
  fallingSpeed = speed;
  transform().setPosition(startingPos);
  if (myShadow) {
    myShadow->SetActive(true);
    engine::RaycastHit hit;
    // The ray starts at the bomb's new position, so the root must be moved first. A floor hit at y
    // = 0.5 puts the shadow at 0.7; with no hit it lies at 0.2.
    const bool onFloor =
        engine::Physics::Raycast(transform().position(), engine::Vector3::down(), hit, 1000.0f, floorLayer);
    engine::Vector3 p = myShadow->transform().position();
    p.y = (onFloor ? hit.point.y : 0.0f) + kShadowLift;
    myShadow->transform().setPosition(p);
  }
  gameObject()->SetActive(true);
  const AirStrikeManager* m = myMngr.get();
  if (m && m->airStrikeInfo) PlayOn(audioSource.get(), RandomClip(m->airStrikeInfo->bombFallingSFX));
  playSound = playSound_;
}

void Bomb::UpdateBomb() {
  if (bExploded || !myBomb) return;
  engine::Transform& model = myBomb->transform();
  // At speed 20 a frame of 0.02 s lowers the model by 0.4.
  model.setPosition(model.position() + engine::Vector3::down() * (fallingSpeed * engine::Time::deltaTime()));
  if (model.position().y <= 0.0f) Explode();
}

void Bomb::Explode() {
  AirStrikeManager* m = myMngr.get();
  if (m) {
    linePorts().haptics->HapticImpact(HapticsImpactFeedback::Light);
    fieldPorts().player->TryShakeCam();
  }
  Show(myShadow, false);
  // The falling and exploding sounds share one source, so the fall is silenced even when no
  // explosion sound follows.
  if (auto* source = audioSource.get()) source->Stop();
  const engine::Vector3 bombPos = transform().position();
  // The root still has the cell's x and z; only the height is replaced by the ground's.
  const engine::Vector3 ground{bombPos.x, 0.0f, bombPos.z};
  if (explosionCollider) {
    explosionCollider->transform().setPosition(ground);
    explosionCollider->SetActive(true);
  }
  Show(myBomb, false);
  if (playSound && m && m->airStrikeInfo)
    PlayOn(audioSource.get(), RandomClip(m->airStrikeInfo->bombExplodingSFX));
  FXManager::SpawnFX(kBombExplosionFX, ground);
  if (myExplosionLoop) {
    myExplosionLoop->transform().setPosition(ground);
    myExplosionLoop->SetActive(true);
  }
  // The blast starts now and takes its first step at once.
  bExploded = true;
  blastTimer_ = m && m->airStrikeInfo ? m->airStrikeInfo->explosionLifetime : 0.0f;
  // UpdateBomb runs from the manager's Update, so this bomb's own Update may still come in the
  // same frame; the stored frame number stops a second step then.
  blastFrame_ = engine::Time::frameCount();
  // With a lifetime of 0 this switches the bomb off at once, so the blast state must be set before
  // the call.
  BlastStep();
}

// The timer is tested before it is reduced: a lifetime of 0.05 with 0.02 s frames leaves 0.03,
// 0.01 and -0.01, and the fourth step ends the blast.
void Bomb::BlastStep() {
  if (blastTimer_ <= 0.0f) {
    gameObject()->SetActive(false);
    return;
  }
  blastTimer_ -= engine::Time::deltaTime();
  if (bWasNearMiss) return;
  if (engine::GameObject* head = Head()) {
    const engine::Vector3 h = head->transform().position(), b = transform().position();
    const float dx = h.x - b.x, dz = h.z - b.z;
    // Height is ignored and the limit is inclusive: dx = 2, dz = 0 gives 4 and counts. The flag
    // latches, so a blast counts once at most, even if the head moves away.
    if (dx * dx + dz * dz <= kNearMissDistSqr) bWasNearMiss = true;
  }
}

void Bomb::Update() {
  if (!bExploded || engine::Time::frameCount() == blastFrame_) return;
  BlastStep();
}

void Bomb::OnDisable() {
  Show(explosionCollider, false);
  Show(myExplosionLoop, false);
  bExploded = false;
  blastFrame_ = -1;
  // A bomb taken down with its scene counts nothing: the player's line may be gone already.
  const bool teardown = TornDown(*gameObject());
  if (bWasNearMiss && !teardown) {
    engine::GameObject* head = Head();
    AirStrikeManager* m = myMngr.get();
    if (head && head->activeInHierarchy() && m) {
      linePorts().stats->IncrementIntStat("STAT_NEAR_MISSES_AIRSTRIKE", 1);
      const engine::Vector3 p = transform().position();
      char line[96];
      std::snprintf(line, sizeof line, "AirStrike: near miss at (%.0f, %.0f)", p.x, p.z);
      engine::Log::Info(line);
    }
  }
  bWasNearMiss = false;
}

}  // namespace shamble
