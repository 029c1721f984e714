/*
 * Forwards the play field's wave and brain calls to the widgets of the current HUD, looked up
 * afresh on each call. With no HUD or no such widget, the wave calls do nothing and the brain
 * question goes to the base class.
 */
#include "screens/hud/hud_field_port.h"

#include "screens/hud/brain_button.h"
#include "screens/hud/hud_manager.h"
#include "screens/hud/wave_indicator.h"
#include "screens/navigation/ui_screen_manager.h"

namespace shamble {

namespace {
HUDManager* Hud() {
  return UIScreenManager::hudManager.get();
}
}  // namespace

void HudFieldScreensPort::WaveIndicatorSetWave(int wave, float countdown, float elapsed) {
  HUDManager* h = Hud();
  if (WaveIndicator* w = h ? h->waveIndicator.get() : nullptr) w->SetWave(wave, countdown, elapsed);
}

void HudFieldScreensPort::HideWaveCountdown() {
  HUDManager* h = Hud();
  if (WaveIndicator* w = h ? h->waveIndicator.get() : nullptr) w->HideCountdown();
}

void HudFieldScreensPort::WaveTransitionSetWave(int wave) {
  HUDManager* h = Hud();
  WaveTransition* banner = h ? h->waveTransition.get() : nullptr;
  if (!banner) return;
  // The parent is activated first, so that the banner does not get its wave under a switched-off
  // parent.
  if (engine::GameObject* parent = banner->gameObject()->parent()) parent->SetActive(true);
  banner->SetWave(wave);
}

bool HudFieldScreensPort::CanUseBrain() {
  HUDManager* h = Hud();
  if (BrainButton* b = h ? h->brainButton.get() : nullptr) return b->CanUseBrain();
  return DefaultFieldScreensPort::CanUseBrain();
}

}  // namespace shamble
