/*
 * Runs a badge through Idle, Running and Retiring. Init sets the countdown and, unless the badge
 * is already running, picks the icon and starts the grab sound. Update then counts that sound
 * down, switches to the loop, drains the fill and calls Stop when the time is out. Stop triggers
 * "Done" and leaves it to Update to deactivate the object after the retire time. An interrupting
 * power-up also listens to the sound switch from the start of its loop.
 */
#include "screens/hud/powerup_indicator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "field/pickups/pickup.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/save_manager.h"
#include "line/ports.h"
#include "screens/widgets/countdown.h"

namespace shamble {

namespace {

float LengthOf(const engine::AudioClipPtr& clip) {
  return clip ? clip->length() : 0.0f;
}

// A position inside the music's clip: a loop that ran longer than the music wraps round it.
float InsideMusic(float seconds) {
  AudioManager* audio = AudioManager::Instance();
  engine::AudioSource* music = audio ? audio->musicSource() : nullptr;
  const float length = music && music->clip() ? music->clip()->length() : 0.0f;
  // The negated tests also turn NaN into 0, and they keep a zero length away from fmod, which
  // would return NaN.
  if (!(seconds >= 0.0f) || !(length > 0.0f)) return 0.0f;
  // A loop time of 130 s in a 60 s clip gives 10 s.
  return std::fmod(seconds, length);
}

}  // namespace

shamble::PickupType PowerupIndicator::PickupType() const {
  if (state_ != State::Running) return shamble::PickupType::None;
  Countdown* c = countdown.get();
  if (!c || c->Normalized() == 0.0f) return shamble::PickupType::None;
  return kind_;
}

void PowerupIndicator::Init(LinePickup* pickup, float seconds) {
  if (!countdown) countdown = gameObject()->AddComponent<Countdown>();
  if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
  if (!enabled()) setEnabled(true);
  pickup_ = engine::Ref<LinePickup>(pickup);
  countdown->SetTimer(seconds);
  // Renewed while running: only the time starts again (the badge keeps its icon and its sound).
  if (state_ == State::Running) return;

  // Also reached from Retiring: leaving that state cancels the pending hide, because Update counts
  // retireLeft_ down only there.
  state_ = State::Running;
  // The pickup's own kind names the icon, whatever its length.
  kind_ = pickup ? linePorts().pickups->PickupKind(pickup) : shamble::PickupType::None;
  // A pickup that is not a Pickup brings just its grab sound: no loop, no end sound and no hold on
  // the music.
  auto* full = dynamic_cast<Pickup*>(pickup);
  grab_ = pickup ? pickup->GrabSound : nullptr;
  active_ = full ? full->ActiveSound : nullptr;
  end_ = full ? full->EndSound : nullptr;
  interuptMusic_ = full && full->interuptMusic;
  ShowIcon(kind_);
  StartSequence();
}

void PowerupIndicator::ShowIcon(shamble::PickupType kind) {
  const PowerupData* entry = nullptr;
  for (const PowerupData& d : powerupData)
    if (d.type == kind) {
      entry = &d;
      break;
    }
  // The icon object is hidden but kept with its kind, so a later grab of that kind can show it
  // again.
  if (!entry) {
    if (iconObj_) iconObj_->SetActive(false);
    engine::Log::Warning("[PowerupIndicator] No icon for power-up kind " +
                         std::to_string(static_cast<int>(kind)) + ": the badge shows none");
    return;
  }
  if (engine::Image* fill = filling.get()) fill->sprite = entry->backing;
  // A hidden badge kept its last icon: shown again for the same kind.
  if (iconObj_ && iconKind_ == kind) {
    iconObj_->SetActive(true);
    return;
  }
  if (iconObj_) engine::Object::Destroy(iconObj_.get());
  // Reference and kind are cleared before the template check, so a missing template cannot leave a
  // stale match for the next grab.
  iconObj_ = engine::Ref<engine::GameObject>();
  iconKind_ = shamble::PickupType::None;
  engine::GameObject* parent = icon ? icon.get() : gameObject();
  if (entry->iconTemplate.empty() || !engine::Templates::Exists(entry->iconTemplate)) {
    engine::Log::Warning("[PowerupIndicator] Missing icon template \"" + entry->iconTemplate +
                         "\": the badge shows none");
    return;
  }
  iconObj_ = engine::Ref<engine::GameObject>(engine::Templates::Instantiate(entry->iconTemplate, parent));
  iconKind_ = kind;
}

void PowerupIndicator::StartSequence() {
  Unsubscribe();
  tookMusic_ = false;
  engine::AudioSource* source = audioSource.get();
  sequence_ = Sequence::Start;
  // Without a grab clip the length is 0, so the next Update goes straight to the loop.
  startLeft_ = LengthOf(grab_);
  if (source) {
    source->Stop();
    source->setLoop(false);
    source->setClip(grab_);
    if (grab_) source->Play();
  }
}

void PowerupIndicator::StartLoop() {
  sequence_ = Sequence::Loop;
  engine::AudioSource* source = audioSource.get();
  float position = 0.0f;
  bool mute = false;
  if (interuptMusic_) {
    // The position returned here becomes the loop's start time below.
    if (AudioManager* audio = AudioManager::Instance()) position = audio->InteruptMusic();
    tookMusic_ = true;
    SaveManager* save = SaveManager::Instance();
    // The saved switch sets the mute now, and OnMusicSwitch follows later changes. Without a save
    // manager the loop starts unmuted.
    mute = save && !save->IsSoundOn();
    // Removing an earlier subscription first keeps the badge at one handler; a second Add would
    // overwrite the only id that can remove it.
    Unsubscribe();
    musicSwitchId_ = GameManager::onAudioChanged.Add([this](bool on) { OnMusicSwitch(on); }, this);
  }
  if (!source) return;
  source->setClip(active_);
  source->setLoop(true);
  source->setTime(position);
  source->setMute(mute);
  source->setIgnoreListenerVolume(interuptMusic_);
  source->setIgnoreListenerPause(interuptMusic_);
  if (active_) source->Play();
}

void PowerupIndicator::OnMusicSwitch(bool on) {
  if (engine::AudioSource* source = audioSource.get()) source->setMute(!on);
}

void PowerupIndicator::Unsubscribe() {
  if (musicSwitchId_) GameManager::onAudioChanged.Remove(musicSwitchId_);
  musicSwitchId_ = 0;
}

void PowerupIndicator::Stop() {
  // A second Stop, or one before the first Init, ends here, so the end sound and "Done" come once
  // per run.
  if (state_ != State::Running) return;
  // The music's resume point is taken from this source's time, so it has to be read before the
  // source is stopped further down.
  engine::AudioSource* source = audioSource.get();
  // Still in its grab sound: the music was never taken.
  if (sequence_ == Sequence::Loop && tookMusic_)
    if (AudioManager* audio = AudioManager::Instance())
      audio->ResumeMusic(InsideMusic(source ? source->time() : 0.0f));
  sequence_ = Sequence::None;
  tookMusic_ = false;
  if (source) {
    source->setIgnoreListenerVolume(false);
    source->setIgnoreListenerPause(false);
    source->Stop();
  }
  Unsubscribe();
  if (end_)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(end_);
  engine::Animator* a = animator ? animator.get() : gameObject()->GetComponent<engine::Animator>();
  if (a) a->SetTrigger("Done");
  state_ = State::Retiring;
  retireLeft_ = kRetireSeconds;
  pickup_ = engine::Ref<LinePickup>();
}

void PowerupIndicator::Update() {
  const float dt = engine::Time::deltaTime();
  if (state_ == State::Retiring) {
    retireLeft_ -= dt;
    if (retireLeft_ <= 1e-6f) {
      state_ = State::Idle;
      gameObject()->SetActive(false);
    }
    return;
  }
  if (state_ != State::Running) return;
  if (sequence_ == Sequence::Start) {
    startLeft_ -= dt;
    // The tolerance absorbs float rounding: a 0.5 s sound at 0.1 s a frame ends on the fifth
    // Update even if a tiny remainder is left.
    if (startLeft_ <= 1e-6f) StartLoop();
  }
  // A missing countdown counts as time out, so the badge stops in this Update.
  const float n = countdown ? countdown->Normalized() : 0.0f;
  if (engine::Image* fill = filling.get()) fill->setFillAmount(n);
  if (n <= 0.0f) Stop();
}

void PowerupIndicator::OnDisable() {
  Unsubscribe();
}

// The handler captures `this`, so it must not outlive the badge.
void PowerupIndicator::OnDestroy() {
  Unsubscribe();
}

}  // namespace shamble
