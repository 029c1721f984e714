#include "screens/hud/hud_manager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "foundation/core/game_manager.h"
#include "foundation/roster/pickup_data_object.h"
#include "line/control/player_zombie_controller.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"
#include "progression/challenges/achievement_manager.h"
#include "progression/score/score_manager.h"
#include "screens/hud/powerup_indicator.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/game_notifications.h"
#include "screens/run/pause_screen.h"
#include "screens/widgets/shake.h"
#include "screens/widgets/throb.h"
#include "screens/widgets/value_roller.h"

namespace shamble {

namespace {

const std::string kFaceTexLerp = "_FaceTexLerp";
const std::string kBrain = "Brain";

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// x × by truncated toward zero, held at the int range (a huge line or an odd multiplier must not
// overflow); not a number shows 0.
int Scaled(int x, float by) {
  const double v = static_cast<double>(x) * by;
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

engine::Animator* AnimatorOf(ValueRoller* roller) {
  return roller ? roller->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

const PickupDataObject& HUDManager::Pickups() const {
  if (pickupVars) return *pickupVars;
  static const PickupDataObject none;
  const PickupDataObject* shipped = PickupDataObject::Load();
  return shipped ? *shipped : none;
}

// --- the score keeper ---

void HUDManager::UpdateScore(int value) {
  if (ValueRoller* s = score.get()) s->setDisplayValue(value);
}

void HUDManager::AddScore(int points) {
  ValueRoller* s = score.get();
  if (!s) return;
  // In 64 bits and held at the int range: a score near the top must not wrap.
  const long long sum = static_cast<long long>(s->Value()) + points;
  s->setDisplayValue(static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)));
}

void HUDManager::UpdateCoin(int value) {
  if (ValueRoller* c = coins.get()) c->setValue(value);
  engine::Animator* icon = coinIcon.get();
  if (icon && icon->gameObject()->activeInHierarchy()) icon->SetTrigger("Wub");
}

void HUDManager::TriggerHighScoreHype() {
  ValueRoller* s = score.get();
  if (!s) return;
  // The action holds only this manager (kept in the function itself, no allocation); the manager
  // takes it back from its roller when it goes.
  s->SetTriggerEvent(
      ScoreManager::GetCurScore(),
      [this] {
        if (engine::Animator* a = highScoreHypeAnimator.get()) a->SetTrigger("Hype");
      },
      this);
  hypeArmedOn_ = s;
}

// --- the line's party points ---

void HUDManager::UpdatePartyPoints(ZombieLine* line) {
  if (!line) return;
  int points = 0;
  float lineMultiplier = 1.0f;
  line->CalculatePartyPointsPerTile(points, lineMultiplier);
  ShowPartyPoints(line->GetQueueSize(), points, lineMultiplier);
}

void HUDManager::ShowPartyPoints(int lineSize, int points, float lineMultiplier) {
  if (Throb* t = throb.get()) t->SetLineSize(lineSize);
  ValueRoller* roller = multiplier.get();
  if (!roller) return;
  const int before = roller->Value();
  const bool scaled = lineMultiplier != 1.0f;
  if (points == before && static_cast<bool>(roller->ValueManipulator()) == scaled) return;

  if (scaled) {
    const float by = Pickups().ShieldScoreMultiplier();
    roller->setValueManipulator([by](int x) { return Scaled(x, by); });
  } else if (roller->ValueManipulator()) {
    roller->setValueManipulator(nullptr);
  }
  roller->setDisplayValue(points);

  // A top end of 0 or less has nothing to divide by: the top look at once.
  const float t = max.value <= 0
                      ? 1.0f
                      : std::clamp(static_cast<float>(points) / static_cast<float>(max.value), 0.0f, 1.0f);
  if (engine::TextLabel* label = roller->label.get()) {
    label->setFontSize(Lerp(min.size, max.size, t));
    // On this label alone: other labels drawn with the same material keep theirs.
    label->SetMaterialFloat(kFaceTexLerp, Lerp(min.lerp, max.lerp, t));
  }
  if (Shake* shake = roller->GetComponent<Shake>())
    shake->strength = Lerp(min.shakeStrength, max.shakeStrength, t);

  if (points > before) {
    engine::Animator* blam = blamAnimator.get();
    if (blam && blam->currentStateName(0) == "Idle") blam->SetTrigger("Blam");
  } else if (points < before) {
    engine::Animator* ouch = ouchAnimator.get();
    if (ouch && ouch->currentStateName(0) == "Idle") {
      if (PlayerZombieController* player = UIScreenManager::playerZombie()) player->TryShakeCam();
      ouch->SetTrigger("Ouch");
    }
  }
}

// --- power-up badges ---

PowerupIndicator* HUDManager::FindIndicator(shamble::PickupType type) const {
  engine::GameObject* holder = powerupHolder.get();
  if (!holder || type == shamble::PickupType::None) return nullptr;
  for (int i = 0; i < holder->childCount(); ++i) {
    engine::GameObject* child = holder->GetChild(i);
    if (!child || !child->isPresent()) continue;
    auto* badge = child->GetComponent<PowerupIndicator>();
    if (badge && badge->PickupType() == type) return badge;
  }
  return nullptr;
}

void HUDManager::SetPowerup(LinePickup* pickup, ZombieLine* line) {
  if (!pickup) return;
  const shamble::PickupType kind = linePorts().pickups->PickupKind(pickup);
  // A pickup of no kind has no badge to show or renew.
  if (kind == shamble::PickupType::None) return;
  const PickupDataObject& vars = Pickups();
  float duration = 0.0f;
  if (line) switch (kind) {
      case shamble::PickupType::Magnet:
        duration = vars.MagnetTier(line->MagnetTier()).Timer;
        break;
      case shamble::PickupType::Shield:
        duration = vars.ShieldTier(line->ShieldTier()).Timer;
        break;
      case shamble::PickupType::Boombox:
        duration = vars.BoomboxTier(line->BoomboxTier()).Timer;
        break;
      default:
        break;
    }
  if (PowerupIndicator* badge = FindIndicator(kind)) {
    badge->Init(pickup, duration);
    return;
  }
  engine::GameObject* holder = powerupHolder.get();
  // A badge hidden after its power-up ended is taken again before a new one is made.
  PowerupIndicator* kept = nullptr;
  if (holder)
    for (int i = 0; i < holder->childCount() && !kept; ++i) {
      engine::GameObject* child = holder->GetChild(i);
      auto* badge = child && child->isPresent() ? child->GetComponent<PowerupIndicator>() : nullptr;
      if (badge && badge->waiting() && !child->activeSelf()) kept = badge;
    }
  if (kept) {
    kept->gameObject()->SetActive(true);
    kept->Init(pickup, duration);
  } else if (holder) {
    engine::GameObject* made = nullptr;
    if (!powerupIndicatorTemplate.empty() && engine::Templates::Exists(powerupIndicatorTemplate))
      made = engine::Templates::Instantiate(powerupIndicatorTemplate, holder);
    if (!made) made = engine::GameObject::Create("PowerupIndicator", holder);
    auto* badge = made->GetComponent<PowerupIndicator>();
    if (!badge) badge = made->AddComponent<PowerupIndicator>();
    badge->Init(pickup, duration);
  }
  // The first shield puts the multiplier in its shielded look; a renewed one found its badge above.
  if (kind == shamble::PickupType::Shield) SetShieldedLook(true);
}

void HUDManager::RemovePowerup(shamble::PickupType type) {
  if (PowerupIndicator* badge = FindIndicator(type)) badge->Stop();
  if (type == shamble::PickupType::Shield) SetShieldedLook(false);
}

void HUDManager::SetShieldedLook(bool on) {
  shieldedLook_ = on;
  if (Throb* t = throb.get()) t->setEnabled(!on);
  ValueRoller* roller = multiplier.get();
  if (engine::Animator* a = AnimatorOf(roller)) a->SetBool(kBrain, on);
  if (engine::Animator* a = blamAnimator.get()) a->SetBool(kBrain, on);
  if (!roller) return;
  const std::string& material = on ? brainMaterial : lerpMaterial;
  SetMaterialBelow(*roller->gameObject(), material);
}

// Every label of `g` and its descendants (inactive ones too), walked in place rather than listed.
void HUDManager::SetMaterialBelow(engine::GameObject& g, const std::string& material) {
  for (const auto& c : g.components())
    if (auto* text = dynamic_cast<engine::TextLabel*>(c.get()); text && !text->destroyPending())
      text->setMaterial(material);
  for (int i = 0; i < g.childCount(); ++i) SetMaterialBelow(*g.GetChild(i), material);
}

// --- pause, restart, frames ---

void HUDManager::Pause() {
  if (PauseScreen* panel = pauseScreen.get()) {
    panel->Show(ScoreManager::GetHighScore());
    return;
  }
  static bool told = false;
  if (!told) engine::Log::Info("[HUDManager] No pause panel in the HUD: the game is not paused");
  told = true;
}

void HUDManager::OnRestart() {
  if (ValueRoller* s = score.get()) s->setDisplayValue(0);
  if (ValueRoller* c = coins.get()) c->setDisplayValue(0);
  if (ValueRoller* m = multiplier.get()) {
    if (m->ValueManipulator()) m->setValueManipulator(nullptr);
    m->setDisplayValue(0);
  }
}

void HUDManager::ShowChallengeComplete() {
  GameNotifications::AddMessage(std::string{}, GameNotificationType::CHALLENGE);
}

void HUDManager::OnEnable() {
  // Once however often the panel shows; the restart handler stays while the panel is hidden, the
  // challenge notice only listens while the HUD shows.
  if (restartId_) GameManager::onRestartGame.Remove(restartId_);
  restartId_ = GameManager::onRestartGame.Add([this] { OnRestart(); }, this);
  if (achievedId_) AchievementManager::onAchieved.Remove(achievedId_);
  achievedId_ = AchievementManager::onAchieved.Add([this] { ShowChallengeComplete(); }, this);
}

void HUDManager::OnDisable() {
  if (achievedId_) AchievementManager::onAchieved.Remove(achievedId_);
  achievedId_ = 0;
}

void HUDManager::OnDestroy() {
  if (ValueRoller* s = hypeArmedOn_.get()) s->ClearTriggerEvent(this);
  hypeArmedOn_.reset();
  if (restartId_) GameManager::onRestartGame.Remove(restartId_);
  restartId_ = 0;
  if (achievedId_) AchievementManager::onAchieved.Remove(achievedId_);
  achievedId_ = 0;
}

void HUDManager::Update() {
  engine::Animator* hype = highScoreHypeAnimator.get();
  engine::TextLabel* label = highScoreHypeLabel.get();
  ValueRoller* s = score.get();
  if (!label || !s) return;
  if (hype && hype->currentStateName(0) == "IdleOn") return;
  label->setNumberN0(s->DisplayValue());
  if (engine::TextLabel* scoreLabel = s->label.get())
    if (label->fontSize() != scoreLabel->fontSize()) label->setFontSize(scoreLabel->fontSize());
}

}  // namespace shamble
