/*
 * Passes the screens' two video requests to AdMediationManager, and for the revive first queues
 * what follows the close.
 */
#include "services/ads/video_screens_port.h"

#include "screens/navigation/ui_screen_manager.h"
#include "services/ads/ad_mediation_manager.h"
#include "services/ads/advertising.h"

namespace shamble {

namespace {
// The revive flow's entry in the close callbacks.
const int kSaveLifeOwner = 0;
}  // namespace

void VideoScreensPort::WatchVideoToSaveLife() {
  Advertising::AddOnAdClosed(&kSaveLifeOwner, [] {
    Advertising::RemoveOnAdClosed(&kSaveLifeOwner);
    UIScreenManager::OnSaveLifeAdClosed();
  });
  // Asked last, because a show can fail at once, and AdFailed must then find the callback in order
  // to drop it.
  AdMediationManager::ShowLifeSaverAd();
}

void VideoScreensPort::WatchVideoForCurrency(bool results) {
  AdMediationManager::ShowCurrencyRewardAd(results);
}

}  // namespace shamble
