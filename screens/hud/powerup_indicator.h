// A power-up badge of the HUD: one per active power-up kind, under the HUD's badge holder. A radial
// fill drains with the power-up's time; the badge plays the power-up's grab sound and then its loop,
// and a power-up that interrupts the music plays its loop in the music's place and hands the music
// back where the loop got to. The HUD finds the badge of a kind, renews it when the line picks the
// same kind up again and stops it when the power-up ends; a stopped badge plays "Done", hides 0.417 s
// later and waits under the holder for the next grab.
#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio.h"
#include "engine/ui/image.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class Countdown;
class LinePickup;

class PowerupIndicator : public engine::Component {
 public:
  // One kind's look: the sprite put on the fill and the icon's template.
  struct PowerupData {
    shamble::PickupType type = shamble::PickupType::None;
    std::string backing;
    std::string iconTemplate;
  };
  // Seconds between "Done" and the badge hiding.
  static constexpr float kRetireSeconds = 0.417f;

  // --- authored ---
  engine::Ref<Countdown> countdown;  // one is added at the first Init when not set
  engine::Ref<engine::GameObject> icon;
  engine::Ref<engine::Image> filling;
  engine::Ref<engine::AudioSource> audioSource;  // one is added at the first Init when not set
  engine::Ref<engine::Animator> animator;        // takes "Done"
  std::vector<PowerupData> powerupData;

  // Keeps the pickup and restarts the time at `seconds`; a badge already running keeps its icon and
  // sounds. A fresh one shows the icon of the pickup's own kind and starts the grab sound.
  void Init(LinePickup* pickup, float seconds);
  // Hands the music back if the loop had taken it, plays the end sound and retires the badge.
  void Stop();
  // The kind it shows: None once its time is out, before its first Init and once stopped.
  shamble::PickupType PickupType() const;
  // Stopped and waiting to be hidden, or hidden and ready for another kind.
  bool retired() const { return state_ == State::Retiring || state_ == State::Idle; }
  // Hidden (or never used): the HUD may take it for the next grab.
  bool waiting() const { return state_ == State::Idle; }
  // The grab sound is still playing (the music is not yet handed over).
  bool inStartSound() const { return sequence_ == Sequence::Start; }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Idle, Running, Retiring };
  enum class Sequence { None, Start, Loop };
  void ShowIcon(shamble::PickupType kind);
  void StartSequence();
  void StartLoop();
  void Unsubscribe();
  void OnMusicSwitch(bool on);

  State state_ = State::Idle;
  Sequence sequence_ = Sequence::None;
  shamble::PickupType kind_ = shamble::PickupType::None;
  engine::Ref<LinePickup> pickup_;
  engine::AudioClipPtr grab_, active_, end_;
  bool interuptMusic_ = false;
  bool tookMusic_ = false;
  float startLeft_ = 0.0f;
  float retireLeft_ = 0.0f;
  engine::Ref<engine::GameObject> iconObj_;
  shamble::PickupType iconKind_ = shamble::PickupType::None;
  engine::Event<bool>::Id musicSwitchId_ = 0;
};

}  // namespace shamble
