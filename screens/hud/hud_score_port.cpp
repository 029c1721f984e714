/*
 * Forwards each score call to the HUD manager that UIScreenManager holds at that moment. The
 * manager is looked up anew on each call and not kept here; a call made while there is none is
 * dropped, not queued.
 */
#include "screens/hud/hud_score_port.h"

#include "screens/hud/hud_manager.h"
#include "screens/hud/limbo_indicator.h"
#include "screens/navigation/ui_screen_manager.h"

namespace shamble {

namespace {
HUDManager* Hud() {
  return UIScreenManager::hudManager.get();
}
}  // namespace

void HudScorePort::UpdateCoin(int coins) {
  if (HUDManager* h = Hud()) h->UpdateCoin(coins);
}
void HudScorePort::UpdateScore(int score) {
  if (HUDManager* h = Hud()) h->UpdateScore(score);
}
void HudScorePort::AddScore(int points) {
  if (HUDManager* h = Hud()) h->AddScore(points);
}
void HudScorePort::TriggerHighScoreHype() {
  if (HUDManager* h = Hud()) h->TriggerHighScoreHype();
}

void HudScorePort::Limbo(int points) {
  HUDManager* h = Hud();
  if (LimboIndicator* limbo = h ? h->limboIndicator.get() : nullptr) limbo->Limbo(points);
}

}  // namespace shamble
