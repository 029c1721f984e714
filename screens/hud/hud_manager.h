// The in-run HUD panel's component: the run's score and coins, the line's party points per tile
// (larger, brighter and shakier as they grow, a "Blam" when they rise, an "Ouch" when they fall, and a
// shielded look while the line carries a shield), one badge per active power-up, the new-best
// celebration, and the way into the pause panel. The score keeper and the player's controller push
// values in; it reads nothing itself but the line it is handed.
#pragma once
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/presentation/animator.h"
#include "engine/ui/label.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class BrainButton;
class LimboIndicator;
class LinePickup;
class PauseScreen;
class PickupDataObject;
class PowerupIndicator;
class Shake;
class Throb;
class ValueRoller;
class WaveIndicator;
class WaveTransition;
class ZombieLine;

class HUDManager : public engine::Component {
 public:
  // One end of the multiplier's look: the party points at which the top look is reached (only the
  // top end's counts), the font size, the material's "_FaceTexLerp" and the shake's strength.
  struct FontBoundry {
    int value = 0;
    float size = 0.0f;
    float lerp = 0.0f;
    float shakeStrength = 0.0f;
  };

  // --- authored ---
  engine::Ref<ValueRoller> score;
  engine::Ref<ValueRoller> multiplier;
  FontBoundry min, max;
  engine::Ref<engine::Animator> blamAnimator, ouchAnimator;
  // The multiplier's texts in the normal and the shielded look (material names).
  std::string lerpMaterial, brainMaterial;
  engine::Ref<ValueRoller> coins;
  // Trigger "Wub" on each coin while it shows.
  engine::Ref<engine::Animator> coinIcon;
  engine::Ref<Throb> throb;
  engine::Ref<engine::GameObject> powerupHolder;
  // The badge's template (a PowerupIndicator at its root); a plain badge when none is registered.
  std::string powerupIndicatorTemplate;
  // The power-up tables and the shield's score multiplier; the shipped record when not set.
  const PickupDataObject* pickupVars = nullptr;
  // The pause panel the HUD's pause opens (with the best score); none while the HUD has no pause panel.
  engine::Ref<PauseScreen> pauseScreen;
  engine::Ref<engine::Animator> highScoreHypeAnimator;
  engine::Ref<engine::TextLabel> highScoreHypeLabel;
  // The limbo pop-up, the wave meter, the banner between waves and the brain button.
  engine::Ref<LimboIndicator> limboIndicator;
  engine::Ref<WaveIndicator> waveIndicator;
  engine::Ref<WaveTransition> waveTransition;
  engine::Ref<BrainButton> brainButton;

  // --- the score keeper ---
  // The score shows `value` at once.
  void UpdateScore(int value);
  // The score shows at once its target plus `points`.
  void AddScore(int points);
  // The coins roll to `value`; the coin icon wubs when it shows.
  void UpdateCoin(int value);
  // Once the shown score passes the run's score of now, the celebration plays.
  void TriggerHighScoreHype();

  // --- the player's controller ---
  void SetPowerup(LinePickup* pickup, ZombieLine* line);
  void RemovePowerup(shamble::PickupType type);
  // The badges run their own time: nothing to do.
  void UpdatePowerupTimer(float) {}
  void UpdateZombieCount(ZombieLine* line) { UpdatePartyPoints(line); }
  void UpdatePartyPoints(ZombieLine* line);
  // The same from the line's figures: its length, its party points per tile and its score
  // multiplier (the shield's while shielded, else 1).
  void ShowPartyPoints(int lineSize, int points, float lineMultiplier);

  // --- the screen manager ---
  // The pause panel with the best score; one log line the first time there is none.
  void Pause();

  // The run starts again: score and coins 0 at once, the multiplier plain at 0.
  void OnRestart();

  // The active challenge reached its target during the run: the challenge banner is queued.
  void ShowChallengeComplete();

  // The badge of a kind under the holder, or nullptr.
  PowerupIndicator* FindIndicator(shamble::PickupType type) const;
  // Whether the multiplier wears the shielded look.
  bool shieldedLook() const { return shieldedLook_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The celebration's label follows the shown score unless the celebration rests.
  void Update() override;

 private:
  const PickupDataObject& Pickups() const;
  void SetShieldedLook(bool on);
  static void SetMaterialBelow(engine::GameObject& g, const std::string& material);
  bool shieldedLook_ = false;
  // The roller whose threshold runs this manager's high-score celebration.
  engine::Ref<ValueRoller> hypeArmedOn_;
  engine::Event<>::Id restartId_ = 0;
  engine::Event<>::Id achievedId_ = 0;
};

}  // namespace shamble
