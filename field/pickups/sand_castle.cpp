/*
 * Takes a castle from intact through destroyed to sinking, with curState choosing what each frame
 * does. SmashCastle swaps the models and starts the dust; Update watches that dust, then lowers
 * the ruin and deactivates the object. OnDisable restores the intact look for the next use.
 */
#include "field/pickups/sand_castle.h"

#include "engine/core/time.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/field/fx_manager.h"
#include "foundation/field/tracked_effect.h"

namespace shamble {

void SandCastle::ShowIntact() {
  if (normalVersion) normalVersion->SetActive(true);
  if (destroyedVersion) destroyedVersion->SetActive(false);
}

void SandCastle::OnEnable() {
  curState = State::normal;
  ShowIntact();
}

void SandCastle::OnDisable() {
  curState = State::normal;
  ShowIntact();
  particleContainer.reset();
}

void SandCastle::SmashCastle() {
  curState = State::destroyed;
  if (normalVersion) normalVersion->SetActive(false);
  if (destroyedVersion) destroyedVersion->SetActive(true);
  const engine::Vector3 here = transform().position();
  particleContainer = FXManager::GetFX(kDestroyEffect, true);
  if (engine::GameObject* dust = particleContainer.get()) {
    if (auto* effect = dust->GetComponent<TrackedEffect>()) {
      effect->ActivateParticle(here);
    } else {
      dust->transform().setPosition(here);
      dust->SetActive(true);
    }
  }
  if (AudioManager::Initialized())
    if (auto* audio = AudioManager::Instance()) audio->Play(destroyClip, here, 1.0f, 1.0f);
}

void SandCastle::Update() {
  switch (curState) {
    case State::normal:
      break;
    case State::destroyed:
      // Missing dust counts as finished, so a castle that got no effect sinks instead of staying a
      // ruin.
      if (!particleContainer || !particleContainer->activeSelf()) curState = State::sinking;
      break;
    case State::sinking: {
      engine::Vector3 p = transform().position();
      p.y -= kSinkSpeed * engine::Time::deltaTime();
      transform().setPosition(p);
      // From height 0 this takes about half a second; the position stays sunk, so reuse must place
      // the castle again.
      if (p.y <= kSunkHeight) gameObject()->SetActive(false);
      break;
    }
  }
}

}  // namespace shamble
