/*
 * Spends a brain on a shield and keeps the button's count, fill and colour current. Activate
 * checks the stock and CanUseBrain, starts the cooldown, shields the line and writes the save;
 * Update pauses the cooldown while the line has a shield and feeds the icon's material. The saved
 * count is read afresh rather than cached, while shown_ and grey_ hold what the labels last got so
 * that unchanged values are not rewritten.
 */
#include "screens/hud/brain_button.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/time.h"
#include "foundation/save/save_manager.h"
#include "line/control/player_zombie_controller.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/widgets/countdown.h"

namespace shamble {

namespace {

const std::string kTime = "_time";
const std::string kFilling = "_filling";
const std::string kBrainBoost = "Brain";
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

SaveManager* Save() {
  return SaveManager::Instance();
}

int SavedBrains() {
  SaveManager* save = Save();
  return save ? save->GetIntSaveData(BrainButton::kBrainPowerupsKey, 0) : 0;
}

}  // namespace

BrainButton::BrainButton() {
  OnMessage("AddTutorialBrain", [this] { AddTutorialBrain(); });
}

ZombieLine* BrainButton::PlayerLine() {
  PlayerZombieController* player = UIScreenManager::playerZombie();
  return player ? player->MyLine.get() : nullptr;
}

int BrainButton::Available() const {
  // Added in 64 bits and then clamped, so a saved count at INT_MAX plus one granted brain stays at
  // INT_MAX instead of overflowing.
  const long long sum = static_cast<long long>(SavedBrains()) + additionalBrains;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

bool BrainButton::CanUseBrain() const {
  Countdown* cooldown = cooldownCountdown.get();
  // Update pauses the cooldown under a shield, so a paused one also refuses the press, even at
  // zero.
  if (cooldown && (cooldown->Timer() > 0.0f || cooldown->Paused())) return false;
  ZombieLine* line = PlayerLine();
  return line && !line->TempPause();
}

void BrainButton::Activate() {
  const int count = SavedBrains();
  if (static_cast<long long>(count) + additionalBrains <= 0 || !CanUseBrain()) return;
  if (Countdown* cooldown = cooldownCountdown.get()) cooldown->SetTimer(cooldownTime);
  if (ZombieLine* line = PlayerLine()) line->EnableShield(pickup.get());
  // A brain the tutorial granted goes first; the bought ones stay saved.
  SaveManager* save = Save();
  // With 3 saved and 1 granted, the first press writes 3 back unchanged and the second writes 2.
  if (additionalBrains > 0) {
    --additionalBrains;
    if (save) save->SetSaveData(kBrainPowerupsKey, count);
  } else if (save) {
    save->SetSaveData(kBrainPowerupsKey, count - 1);
  }
  if (save) save->SaveData();
  RefreshLabel();
  linePorts().analytics->UsedBoost(kBrainBoost);
}

void BrainButton::AddTutorialBrain() {
  if (additionalBrains < INT_MAX) ++additionalBrains;
  RefreshLabel();
}

void BrainButton::RefreshLabel() {
  engine::TextLabel* label = countLabel.get();
  const int n = Available();
  if (!label || n == shown_) return;
  shown_ = n;
  label->setNumberN0(n);
}

void BrainButton::Start() {
  engine::TextLabel* label = countLabel.get();
  engine::GameObject* first =
      label && label->gameObject()->childCount() > 0 ? label->gameObject()->GetChild(0) : nullptr;
  xLabel_ = engine::Ref<engine::TextLabel>(first ? first->GetComponent<engine::TextLabel>() : nullptr);
}

void BrainButton::OnEnable() {
  // No count of zero or more equals -1, so the refresh below writes the label again.
  shown_ = -1;
  RefreshLabel();
  if (Countdown* cooldown = cooldownCountdown.get()) cooldown->SetTimer(0.0f);
  time_ = 0.0f;
}

void BrainButton::Update() {
  ZombieLine* line = PlayerLine();
  const bool shielded = line && line->HasShield();
  Countdown* cooldown = cooldownCountdown.get();
  if (cooldown) cooldown->setPaused(shielded);
  // A shield counts as a full cooldown: n is 1 and the fill 0. Otherwise a Normalized of 0.25
  // gives a fill of 0.75, and without a countdown the fill is 1.
  const float n = shielded ? 1.0f : (cooldown ? cooldown->Normalized() : 0.0f);
  // Unscaled time keeps the material's clock running when the time scale is 0.
  time_ += engine::Time::unscaledDeltaTime();
  if (engine::Image* image = icon.get()) {
    image->SetMaterialFloat(kTime, time_);
    image->SetMaterialFloat(kFilling, 1.0f - n);
  }
  // The saved count may change under the button (a purchase, a test): the label follows it.
  RefreshLabel();
  const int grey = n != 0.0f ? 1 : 0;
  if (grey == grey_) return;
  grey_ = grey;
  const engine::Color& c = grey ? kGrey : kWhite;
  if (engine::TextLabel* label = countLabel.get()) label->setColor(c);
  if (engine::TextLabel* x = xLabel_.get()) x->setColor(c);
}

}  // namespace shamble
