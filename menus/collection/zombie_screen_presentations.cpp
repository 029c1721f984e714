// The detail panel's presentations, all on real time: bar fills, done marks with their splash and
// sound, the unlock, the character animation, the star slam, the locked controls shrinking, the party
// points and mission rows popping in, and the confetti.
#include <cmath>

#include "engine/core/time.h"
#include "engine/presentation/particles.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports.h"
#include "line/ports.h"
#include "menus/collection/character_information.h"
#include "menus/collection/zombie_collection_screen.h"
#include "menus/collection/zombie_screen_data_events.h"
#include "progression/characters/character_lifetime_flow_data_object.h"

namespace shamble {

namespace {

// Stopping before playing makes a burst that is still running begin again. Inactive children are
// searched too, and a null object is ignored, so callers can pass the result of FindChild
// directly.
void Restart(engine::GameObject* g) {
  if (!g) return;
  for (auto* ps : g->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->Stop(false);
    ps->Play(false);
  }
}

}  // namespace

// Fills the bar in 0.2 s of real time, the share covered being the elapsed seconds times 5. From 0
// to 100, the width is 50 at 0.1 s after startTime, and from 0.2 s on it is set to exactly
// targetWidth. A target at or below startWidth is set on the first pass, without animation.
engine::Sequence ZombieScreenDataEvents::AnimateProgressbar(engine::Ref<engine::RectTransform> fill,
                                                            float startWidth, float targetWidth,
                                                            double startTime) {
  for (;;) {
    if (!foundationPorts().screens->IsTutorialCompleted()) co_await engine::WaitRealSeconds(1.0);
    co_await engine::EndOfFrame();
    // Resolved again after each wait, because the bar may have been destroyed in the meantime.
    engine::RectTransform* r = fill.get();
    if (!r) co_return;
    const float w = startWidth + (targetWidth - startWidth) *
                                     static_cast<float>(engine::Time::realtimeSinceStartup() - startTime) *
                                     5.0f;
    if (w < targetWidth) {
      r->sizeDelta = engine::Vector2{w, r->sizeDelta.y()};
      continue;
    }
    r->sizeDelta = engine::Vector2{targetWidth, r->sizeDelta.y()};
    co_return;
  }
}

// AnimateDone takes its list by value, so clearing the queue here leaves the running sequence its
// marks and lets the next batch start empty.
void ZombieScreenDataEvents::StartDoneMarks() {
  StartSequence(AnimateDone(queuedMarks_));
  queuedMarks_.clear();
}

// Shows the marks together, shakes them, and lets one mark lead on to CheckForUnlockOrUpgrade, so
// that a batch makes that check once however many marks it holds.
engine::Sequence ZombieScreenDataEvents::AnimateDone(std::vector<engine::Ref<engine::GameObject>> marks) {
  if (!foundationPorts().screens->IsTutorialCompleted()) co_await engine::WaitRealSeconds(1.0);
  co_await engine::WaitRealSeconds(0.2);
  // No wait lies between the loop that sets this and the one that compares it, so a plain pointer
  // is enough. It stays null when none of the marks exists any more.
  engine::GameObject* last = nullptr;
  for (auto& ref : marks)
    if (engine::GameObject* mark = ref.get()) {
      mark->SetActive(true);
      Restart(mark->FindChild("DoneSplash"));
      if (missionCompleteClip)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(missionCompleteClip);
      last = mark;
    }
  // A shake of the scale, fading out over 0.2 s (strength 1, 10 swings).
  for (auto& ref : marks)
    if (engine::GameObject* mark = ref.get()) {
      auto shake =
          engine::Tween::Value(mark, 0, 1, 0.2f, [m = engine::Ref<engine::GameObject>(mark)](float t) {
            if (engine::GameObject* g = m.get()) {
              // The swing shrinks with t: at t = 0.025 the sine is 1 and the scale about 1.24,
              // while at t = 1 the factor (1 - t) is 0 and the scale is back at 1.
              const float s = 1.0f + (1.0f - t) * 0.25f * std::sin(t * 20.0f * 3.14159265f);
              g->transform().setLocalScale({s, s, s});
            }
          }).setIgnoreTimeScale(true);
      // The shakes have equal length, so the last mark's end stands for the whole batch. Both
      // references are checked again because the panel or the mark may be gone by then.
      if (mark == last)
        shake.setOnComplete(
            [self = engine::Ref<ZombieScreenDataEvents>(this), m = engine::Ref<engine::GameObject>(mark)] {
              if (engine::GameObject* g = m.get()) g->transform().setLocalScale({1, 1, 1});
              if (ZombieScreenDataEvents* s = self.get()) s->CheckForUnlockOrUpgrade();
            });
    }
  // With no mark left there is no tween to report its end, so the check is made directly and the
  // presentation still moves on.
  if (!last) CheckForUnlockOrUpgrade();
  co_await engine::WaitRealSeconds(1.0);
  linePorts().tutorial->TutorialEvent("Post Done");
}

void ZombieScreenDataEvents::StartUnlockPresentation() {
  engine::GameObject* bar = unlockProgressBar.get();
  // Without a selected character the bar fills completely. Otherwise the progress scales the bar's
  // own width: 0.5 on a bar 300 wide gives a target of 150.
  const float p = selectedCharacterInfo ? selectedCharacterInfo->GetUnlockProgress() : 1.0f;
  if (engine::GameObject* mask = bar ? engine::UiLookup::Find(bar, "Mask") : nullptr) {
    auto* r = bar->GetComponent<engine::RectTransform>();
    StartSequence(AnimateProgressbar(mask->GetComponent<engine::RectTransform>(), 0,
                                     (r ? r->rectWidth() : 0) * p, engine::Time::realtimeSinceStartup()));
  }
  // Marks still queued from before are dropped, so that the unlock shows its own mark alone.
  queuedMarks_.clear();
  if (engine::GameObject* done = bar ? bar->FindChild("Done_Image") : nullptr) queuedMarks_.push_back(done);
  StartDoneMarks();
  // Set in time although the marks are already started: AnimateDone waits at least 0.2 s before
  // anything can reach CheckForUnlockOrUpgrade, which reads and resets this flag.
  isUnlocking = true;
}

// Decides what follows the done marks. An unlock or a level gained goes on to the character
// animation and leaves the presentation flag as it is; otherwise the flag is cleared and the
// mission update is announced.
void ZombieScreenDataEvents::CheckForUnlockOrUpgrade() {
  CharacterInformation* info = char_info.get();
  ZombieCollectionScreen* screen = Screen();
  const bool inQueue = info && screen && screen->IsInPresentationMode(info->CharacterID());
  // Evaluated before isUnlocking is looked at, so the upgrade check also runs during an unlock.
  const bool levelled = selectedCharacterInfo && selectedCharacterInfo->CheckUpgradeStatus(true);
  if (levelled || isUnlocking) {
    // The animation plays just when the screen is presenting this very character; in the other
    // case the unlock is still marked as handled below.
    if (inQueue) StartSequence(CharacterAnimations());
    isUnlocking = false;
    return;
  }
  if (screen) screen->SetPresentationFlag(false);
  EventManager::TriggerEvent("CharacterMissionUpdated");
  isUnlocking = false;
}

void ZombieScreenDataEvents::DisplayAnimation() {
  StartSequence(CharacterAnimations());
}

engine::Sequence ZombieScreenDataEvents::CharacterAnimations() {
  co_await engine::WaitRealSeconds(0.5);
  // Read after the wait, so the character is the one the panel holds now, not the one it held when
  // the sequence was started.
  CharacterInformation* info = char_info.get();
  if (!info) co_return;
  if (info->Status() == ZombieStatus::AVAILABLE || info->Status() == ZombieStatus::NOT_PURCHASED) {
    // The character's enum name is the prefix of the event, so a listener can answer for one
    // character alone.
    EventManager::TriggerEvent(info->EnumName() + "DisplayCharacterAnimation");
    if (engine::GameObject* pack = starterPackContainer.get()) pack->SetActive(false);
  }
}

// Starts a chain in which each step's completion begins the next: the star grows to double size in
// 0.3 s, settles in 0.2 s, the locked controls shrink in 0.3 s, and the party points follow. That
// is 0.8 s in all.
void ZombieScreenDataEvents::SlamStars() {
  CharacterInformation* info = char_info.get();
  if (!info) return;
  const int level = info->CharacterLevel();
  // A negative level has no star to slam: the stars are hidden, their empty frames stay visible,
  // and the chain goes straight to the locked controls.
  if (level < 0) {
    ScaleDownLockedControls();
    for (auto& ref : levelStars)
      if (engine::GameObject* star = ref.get()) {
        if (engine::GameObject* frame = star->parent()) frame->SetActive(true);
        star->SetActive(false);
      }
    return;
  }
  // The level is the index of its star, so level 0 slams the first one. A level beyond the list,
  // or a star that is gone, skips the slam but keeps the chain going.
  engine::GameObject* star = level < static_cast<int>(levelStars.size()) ? levelStars[level].get() : nullptr;
  if (!star) {
    ScaleDownLockedControls();
    return;
  }
  star->SetActive(true);
  if (engine::GameObject* frame = star->parent())
    if (engine::GameObject* burst = frame->FindChild("StarBurst")) {
      burst->SetActive(true);
      Restart(burst);
    }
  engine::Tween::Scale(star, {2, 2, 2}, 0.3f)
      .setEase(engine::Ease::BackOut)
      .setIgnoreTimeScale(true)
      .setOnComplete(
          [self = engine::Ref<ZombieScreenDataEvents>(this), s = engine::Ref<engine::GameObject>(star)] {
            engine::GameObject* g = s.get();
            if (!g) return;
            engine::Tween::Scale(g, {1, 1, 1}, 0.2f)
                .setEase(engine::Ease::BackOut)
                .setIgnoreTimeScale(true)
                .setOnComplete([self] {
                  if (ZombieScreenDataEvents* p = self.get()) p->ScaleDownLockedControls();
                });
          });
}

void ZombieScreenDataEvents::ScaleDownLockedControls() {
  engine::GameObject* locked = unlockContainer.get();
  // With nothing to shrink, the step that normally waits for the tween is taken at once.
  if (!locked) {
    SetPartyPoints(true);
    return;
  }
  engine::Tween::Scale(locked, {0, 0, 0}, 0.3f)
      .setEase(engine::Ease::SineIn)
      .setIgnoreTimeScale(true)
      .setOnComplete([self = engine::Ref<ZombieScreenDataEvents>(this)] {
        if (ZombieScreenDataEvents* p = self.get()) p->SetPartyPoints(true);
      });
}

// Brings in the mission rows: 0.1 s of delay, 0.3 s of growth, then the 0.2 s delay of
// ShowNewMissions, so CharacterUpgradeEnded comes after about 0.6 s.
engine::Sequence ZombieScreenDataEvents::AnimateMissions() {
  co_await engine::WaitRealSeconds(0.1);
  CharacterInformation* info = char_info.get();
  if (info && info->CharacterLevel() <= 0) {
    if (engine::GameObject* g = unlockContainer.get()) g->SetActive(false);
    if (engine::GameObject* g = starterPackContainer.get()) g->SetActive(false);
  }
  // ScaleDownLockedControls leaves this container at scale 0; without the reset it would stay
  // invisible the next time it is switched on.
  if (engine::GameObject* g = unlockContainer.get()) g->transform().setLocalScale({1, 1, 1});
  engine::GameObject* rows = upgradeContainer.get();
  // Without rows to grow, the closing step is started directly, so the end event is still sent.
  if (!rows) {
    StartSequence(ShowNewMissions());
    co_return;
  }
  rows->transform().setLocalScale({0, 0, 0});
  engine::Tween::Scale(rows, {1, 1, 1}, 0.3f)
      .setEase(engine::Ease::BackOut)
      .setIgnoreTimeScale(true)
      .setOnComplete([self = engine::Ref<ZombieScreenDataEvents>(this)] {
        if (ZombieScreenDataEvents* p = self.get()) p->StartSequence(p->ShowNewMissions());
      });
}

engine::Sequence ZombieScreenDataEvents::ShowNewMissions() {
  co_await engine::WaitRealSeconds(0.2);
  // Full scale is set outright, so both containers end at their proper size whatever a tween left
  // behind.
  if (engine::GameObject* g = partyPointContainer.get()) g->transform().setLocalScale({1, 1, 1});
  if (engine::GameObject* g = upgradeContainer.get()) g->transform().setLocalScale({1, 1, 1});
  EventManager::TriggerEvent("CharacterUpgradeEnded");
}

void ZombieScreenDataEvents::PlayConfetti() {
  StartSequence(Confetti());
}

engine::Sequence ZombieScreenDataEvents::Confetti() {
  co_await engine::WaitRealSeconds(0.5);
  for (auto& ref : confettiParticles)
    if (engine::GameObject* c = ref.get()) {
      c->SetActive(true);
      for (engine::GameObject* ch : c->children()) Restart(ch);
    }
  // Raised after the bursts have started, since Update would otherwise find nothing playing and
  // switch the objects off again.
  isConfettiActive = true;
}

// Hides each confetti object once no particle system on its direct children is playing, and stops
// checking when none remains shown. Systems nested deeper do not keep an object visible.
void ZombieScreenDataEvents::Update() {
  if (!isConfettiActive) return;
  bool anyShown = false;
  for (auto& ref : confettiParticles) {
    engine::GameObject* c = ref.get();
    if (!c || !c->activeSelf()) continue;
    bool playing = false;
    for (int i = 0; i < c->childCount(); ++i)
      if (auto* ps = c->GetChild(i)->GetComponent<engine::ParticleSystem>(); ps && ps->isPlaying())
        playing = true;
    if (playing)
      anyShown = true;
    else
      c->SetActive(false);
  }
  if (!anyShown) isConfettiActive = false;
}

void ZombieScreenDataEvents::DisablePresentationFlag() {
  if (ZombieCollectionScreen* screen = Screen()) screen->SetPresentationFlag(false);
}

}  // namespace shamble
