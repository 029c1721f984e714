/*
 * Keeps one process-wide table of port pointers and the fallback objects it starts with.
 * InstallScreensPorts fills the table and screensPorts hands it out by reference, so a later
 * installation shows through a reference taken earlier. Null members are replaced on the way in,
 * which lets callers use each pointer without a check.
 */
#include "screens/ports.h"

#include <map>

#include "engine/core/log.h"
#include "engine/ui/model_slot.h"
#include "foundation/roster/characters_data_object.h"
#include "screens/models/display_model.h"

namespace shamble {

namespace {

DefaultScreensBannersPort defaultBanners;
DefaultScreensGiveawayPort defaultGiveaway;
DefaultScreensSharingPort defaultSharing;
DefaultScreensAdsPort defaultAds;
DefaultScreensCardsPort defaultCards;
DefaultScreensServicesPort defaultServices;

ScreensPorts& Installed() {
  // The initialisers are positional, so their order has to follow the members of ScreensPorts.
  static ScreensPorts ports{&defaultBanners, &defaultGiveaway, &defaultSharing,
                            &defaultAds,     &defaultCards,    &defaultServices};
  return ports;
}

// Keyed by the owner's address with one callback each; an entry stays until its owner
// unsubscribes.
std::map<const void*, std::function<void()>>& AdClosedCallbacks() {
  static std::map<const void*, std::function<void()>> callbacks;
  return callbacks;
}

}  // namespace

void DefaultScreensBannersPort::QueueChallengeBanner() {
  engine::Log::Info("[GameNotifications] Challenge banner queued");
}
float DefaultScreensBannersPort::ActiveChallengeProgress() {
  return 0.0f;
}

void DefaultScreensGiveawayPort::RollGiveaway(bool forced) {
  engine::Log::Info(std::string("[Giveaway] Roll") + (forced ? " (forced)" : ""));
}

void DefaultScreensSharingPort::TakeScreenShot(int score, int highScore) {
  engine::Log::Info("[ShareScreenshot] Picture of the score " + std::to_string(score) + " (best " +
                    std::to_string(highScore) + ")");
}
engine::Sequence DefaultScreensSharingPort::WriteScreenshot() {
  // The co_return makes this a coroutine that ends without writing anything, so a caller waiting
  // on it can go on.
  co_return;
}
// Reports success and leaves the error text untouched.
bool DefaultScreensSharingPort::Share(const std::string& title, const std::string& description,
                                      std::string&) {
  engine::Log::Info("[ShareScreenshot] Share \"" + title + "\": " + description);
  return true;
}

void DefaultScreensAdsPort::SubscribeAdClosed(const void* owner, std::function<void()> onClosed) {
  AdClosedCallbacks()[owner] = std::move(onClosed);
}
void DefaultScreensAdsPort::UnsubscribeAdClosed(const void* owner) {
  AdClosedCallbacks().erase(owner);
}

engine::GameObject* DefaultScreensCardsPort::PoseOnMainScreen(engine::GameObject& holder,
                                                              Characters character) {
  engine::GameObject* model = DisplayModel::Make(character, holder, CharactersDataObject::Load(), "");
  if (model)
    if (auto* slot = holder.GetComponent<engine::ModelSlot>()) slot->Hold(model);
  return model;
}

const ScreensPorts& screensPorts() {
  return Installed();
}

// Replaces the whole table: passing only `ads` sets the other five back to their defaults. The
// pointers are stored without ownership, so a port has to live as long as it is installed.
void InstallScreensPorts(const ScreensPorts& p) {
  ScreensPorts& in = Installed();
  in.banners = p.banners ? p.banners : &defaultBanners;
  in.giveaway = p.giveaway ? p.giveaway : &defaultGiveaway;
  in.sharing = p.sharing ? p.sharing : &defaultSharing;
  in.ads = p.ads ? p.ads : &defaultAds;
  in.cards = p.cards ? p.cards : &defaultCards;
  in.services = p.services ? p.services : &defaultServices;
}

}  // namespace shamble
