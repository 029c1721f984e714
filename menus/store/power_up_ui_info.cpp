/*
 * Fills one store entry from its saved state and carries out its purchases. SetInformation must
 * come first: it stores the type and tier table, builds the icon, wires the button and ends in
 * RefreshInformation, which derives level, texts, price and bar and passes on to UpdateCost for
 * the button and price. A press pays, saves, starts the effects and schedules another refresh,
 * while Update clears finished effects. Animations and delays here run on real time, so they go on
 * when game time is paused.
 */
#include "menus/store/power_up_ui_info.h"

#include <algorithm>
#include <limits>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/presentation/animation.h"
#include "engine/presentation/particles.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/ports.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/animation_extensions.h"
#include "foundation/util/utility_functions.h"
#include "progression/economy/cashier.h"
#include "services/ports.h"

namespace shamble {

namespace {

const char* PickupName(PickupType t) {
  switch (t) {
    case PickupType::Coin:
      return "Coin";
    case PickupType::Magnet:
      return "Magnet";
    case PickupType::Shield:
      return "Shield";
    case PickupType::Boombox:
      return "Boombox";
    default:
      return "None";
  }
}

int Coins() {
  SaveManager* save = SaveManager::Instance();
  return save ? Currency::Read(*save, Currency::kCoins) : 0;
}

void Play(const AudioManager::Clip& clip) {
  if (!clip) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clip);
}

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* o = obj.get()) o->SetActive(on);
}

// The price label's look: the afford or cannot-afford font and material of every price label.
void PriceLabel(engine::TextLabel* label, int cost) {
  if (!label) return;
  label->setNumberN0(cost);
  const bool affordable = Cashier::CanAfford(cost, false, false);
  if (GameManager* hub = GameManager::Instance()) {
    label->setFontAsset(affordable ? hub->affordTextAsset : hub->cannotAffordTextAsset);
    label->setMaterial(affordable ? hub->affordTextMaterial : hub->cannotAffordTextMaterial);
  }
}

}  // namespace

// This listener lasts from Awake to OnDestroy, while the one for UpdateCurrency starts in
// SetInformation, once there is an entry whose price can be shown.
void PowerUpUIInfo::Awake() {
  EventManager::StartListening("BrainsBought", this, &PowerUpUIInfo::RefreshInformation);
}

void PowerUpUIInfo::OnDestroy() {
  if (EventManager::Quitting()) return;
  EventManager::StopListening("BrainsBought", this, &PowerUpUIInfo::RefreshInformation);
  // Stopped only if it was started: an entry destroyed before SetInformation never listened to
  // this event.
  if (listeningForCurrency_) EventManager::StopListening("UpdateCurrency", this, &PowerUpUIInfo::UpdateCost);
  listeningForCurrency_ = false;
}

void PowerUpUIInfo::OnEnable() {
  // The icon does not exist before SetInformation, which plays the animations itself after making
  // it; this covers later enablings.
  if (powerUp) PlayIconAnimations();
}

void PowerUpUIInfo::PlayIconAnimations() {
  engine::GameObject* icon = powerUp.get();
  if (!icon) return;
  for (engine::LegacyAnimation* a : icon->GetComponentsInChildren<engine::LegacyAnimation>(true))
    StartSequence(AnimationExtensions::Play(a, a->clip(), false,
                                            [] { engine::Log::Info("[PowerUpUIInfo] onComplete"); }));
}

// Prepares everything the closing refresh reads: type, table, noTable_ and the bar's mask. Setting
// the fields later would make the first refresh show the wrong type or leave the bar unfilled.
void PowerUpUIInfo::SetInformation(int index, const PowerUpData& data, const PickupDataObject* tiers) {
  powerUpVariables = tiers;
  index_in_scroll = index;
  pickUpType = data.type;
  isConsumable = data.isConsumable;
  powerup_scale = isConsumable ? 2.0f : 1.5f;
  // A missing table object and a table without rows for this type both count as 0 rows, which
  // UpdateCost shows as fully upgraded and the press handler ignores.
  const std::size_t rows = !tiers                             ? 0
                           : data.type == PickupType::Magnet  ? tiers->MagnetTiers().size()
                           : data.type == PickupType::Boombox ? tiers->BoomboxTiers().size()
                           : data.type == PickupType::Shield  ? tiers->ShieldTiers().size()
                                                              : 0;
  noTable_ = rows == 0;
  if (noTable_)
    engine::Log::Warning(std::string("[PowerUpUIInfo] the party favour ") + PickupName(data.type) +
                         " has no tier table: shown fully upgraded");
  if (engine::GameObject* container = iconContainer.get()) {
    if (!data.texture.empty() && engine::Templates::Exists(data.texture)) {
      powerUp = engine::Templates::Instantiate(data.texture, container);
      if (engine::GameObject* icon = powerUp.get()) {
        icon->transform().setLocalScale({powerup_scale, powerup_scale, powerup_scale});
        PlayIconAnimations();
        if (engine::GameObject* first = icon->childCount() > 0 ? icon->GetChild(0) : nullptr)
          for (engine::GameObject* child : first->children())
            if (auto* particles = child->GetComponent<engine::ParticleSystem>()) {
              // Particles on scaled time would stand still while the game is paused. Just the
              // direct children of the icon's first child are adjusted here, not deeper ones.
              particles->useUnscaledTime = true;
              child->transform().setLocalScale({1.5f, 1.5f, 1.5f});
            }
      }
    } else {
      engine::Log::Warning(std::string("[PowerUpUIInfo] no icon template \"") + data.texture + "\" for " +
                           PickupName(data.type));
    }
  }
  // Done after the icon is made, so that the icon's objects get the layer as well.
  UtilityFunctions::SetLayerRecursively(gameObject(), engine::LayerMask::NameToLayer("ZombieUI"));
  gameObject()->SetActive(true);
  selectClip_ = data.clip;
  if (ButtonEvent* button = costButton.get()) {
    // Clearing first keeps a repeated SetInformation from leaving two handlers, which would buy
    // twice with one press.
    button->onPress.Clear();
    button->onPress.Add([this] { OnUpgradeButtonClicked(); }, this);
  }
  if (engine::GameObject* bar = progressContainer.get())
    if (engine::GameObject* mask = engine::UiLookup::Find(bar, "Mask"))
      progress_mask = mask->GetComponent<engine::RectTransform>();
  // The flag keeps a second SetInformation from subscribing again and tells OnDestroy what to
  // undo.
  if (!listeningForCurrency_) {
    EventManager::StartListening("UpdateCurrency", this, &PowerUpUIInfo::UpdateCost);
    listeningForCurrency_ = true;
  }
  RefreshInformation();
}

// Also stores its answer in isUpgradable, which IsUpgradable returns without recomputing. Levels
// start at 1 and row 0 belongs to level 1, so with 4 rows level 3 can rise (3 < 4) and level 4
// cannot. Brains give false here, which is why callers test for Shield separately.
bool PowerUpUIInfo::CanUpgrade() {
  isUpgradable = false;
  if (powerUpVariables) {
    if (pickUpType == PickupType::Magnet)
      isUpgradable = currentUpgradeLevel < static_cast<int>(powerUpVariables->MagnetTiers().size());
    else if (pickUpType == PickupType::Boombox)
      isUpgradable = currentUpgradeLevel < static_cast<int>(powerUpVariables->BoomboxTiers().size());
  }
  return isUpgradable;
}

// Rebuilds the whole entry from the save, so it can be called at any time after SetInformation. It
// runs on BrainsBought and shortly after a purchase. Without a save manager the entry keeps what
// it shows.
void PowerUpUIInfo::RefreshInformation() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  std::string title, text;
  if (pickUpType == PickupType::Magnet || pickUpType == PickupType::Boombox) {
    const bool magnet = pickUpType == PickupType::Magnet;
    const std::string kind = magnet ? "MAGNET" : "BOOMBOX";
    const int tier = save->GetIntSaveData(
        magnet ? PickupDataObject::kMagnetTierKey : PickupDataObject::kBoomboxTierKey, 0);
    // An edited save with a negative tier shows level 1; one at the int's end shows fully upgraded.
    currentUpgradeLevel = std::clamp(tier, 0, std::numeric_limits<int>::max() - 1) + 1;
    const bool next = CanUpgrade();
    title = next ? TextLocalizer::GetLocalizedString("UPGRADE_" + kind + "_INCOMPLETE",
                                                     {std::to_string(currentUpgradeLevel)})
                 : TextLocalizer::GetLocalizedString("UPGRADE_" + kind + "_COMPLETE");
    text = TextLocalizer::GetLocalizedString("UPGRADE_" + kind + "_DESC");
    if (next) {
      // The level doubles as the index of the next row: saved tier 0 is level 1, and its upgrade
      // costs what row 1 says. CanUpgrade has just shown that the row exists. At the last level
      // costForUpgrade keeps its former value, and UpdateCost hides the price.
      const auto i = static_cast<std::size_t>(currentUpgradeLevel);
      costForUpgrade =
          magnet ? powerUpVariables->MagnetTiers()[i].cost : powerUpVariables->BoomboxTiers()[i].cost;
    }
    Show(progressContainer, true);
    engine::RectTransform* fill = progress_mask.get();
    // Level 3 on a bar of 6 segments picks index 2; level 9 is held to the last, index 5. With no
    // mask or no segments the result is -1 and the bar is left alone.
    const int segmentIndex = std::min(currentUpgradeLevel, fill ? fill->gameObject()->childCount() : 0) - 1;
    engine::GameObject* segment =
        fill && segmentIndex >= 0 ? fill->gameObject()->GetChild(segmentIndex) : nullptr;
    if (auto* rect = segment ? segment->GetComponent<engine::RectTransform>() : nullptr) {
      // Half the segment's width past its anchored position: 40 wide at x 100 gives 120, which is
      // the right edge when the pivot is centred.
      const float target = 0.5f * rect->rectSize().x + rect->anchoredPosition->x;
      startTime = engine::Time::realtimeSinceStartup();
      // The current width has to be read before the fill is set to its target below, or the
      // animation would have no distance to cover. Stopping the previous run keeps two sequences
      // from writing the same width.
      startWidth = FillWidth();
      bar_.Stop();
      bar_ = StartSequence(BarAnimation(target));
      // Puts the fill at its target at once; the sequence takes over at the end of the frame and
      // draws the growth from startWidth.
      SetFillWidth(target);
    } else if (fill) {
      engine::Log::Warning(std::string("[PowerUpUIInfo] the tier bar of ") + PickupName(pickUpType) +
                           " has no segment for level " + std::to_string(currentUpgradeLevel));
    }
  } else if (pickUpType == PickupType::Shield) {
    title = TextLocalizer::GetLocalizedString("BRAINS_LABEL");
    text = TextLocalizer::GetLocalizedString("BRAINS_DESCRIPTION");
    // With no shield row the price comes from a default ShieldPickup, so the field holds a defined
    // value although noTable_ keeps the button inert.
    costForUpgrade = powerUpVariables && !powerUpVariables->ShieldTiers().empty()
                         ? powerUpVariables->ShieldTiers()[0].costForOne
                         : ShieldPickup{}.costForOne;
    inventoryCount = Currency::Read(*save, Currency::kBrains);
    // Hides the count that pops up on a purchase; the refresh 0.2 seconds after buying a brain
    // ends the pop-up this way.
    Show(engine::Ref<engine::GameObject>(newInventoryCountText ? newInventoryCountText->gameObject()
                                                               : nullptr),
         false);
    Show(inventoryContainer, true);
    if (inventoryCountText) inventoryCountText->setText(std::to_string(inventoryCount));
  }
  // Must follow the level and price set above, since it tests the one and prints the other.
  UpdateCost();
  displayname = title;
  description_str = text;
  if (header) header->setText(title);
  if (description) description->setText(text);
}

// Chooses between two states: price shown with a live button, or the maxed sign with an inert one.
// noTable_ is tested first because a brain entry without rows would otherwise pass the Shield
// exception and offer a price.
void PowerUpUIInfo::UpdateCost() {
  ButtonEvent* button = costButton.get();
  if (noTable_ || (!CanUpgrade() && pickUpType != PickupType::Shield)) {
    if (button) button->interactable = false;
    Show(costContainer, false);
    Show(maxedContainer, true);
    return;
  }
  if (button) button->interactable = true;
  Show(costContainer, true);
  PriceLabel(costAmount.get(), costForUpgrade);
  Show(maxedContainer, false);
}

// Has a side effect despite being const: asked outside the tutorial, it clears a static flag that
// every entry shares. The brain branch of a press is its one caller.
bool PowerUpUIInfo::OnStoreTutorial() const {
  const bool on = foundationPorts().screens->OnTutorial(storeTutorial);
  // A new run of the store tutorial gives its brain again.
  if (!on) tutorialBrainTaken_ = false;
  return on;
}

// A press ends in one of three ways: bought, refused for lack of coins, or nothing. A fully
// upgraded entry does nothing, because refused stays false; so does a purchase that the till turns
// down after CanAfford agreed.
void PowerUpUIInfo::OnUpgradeButtonClicked() {
  SaveManager* save = SaveManager::Instance();
  if (!save || noTable_) return;
  ServicesAnalyticsPort& analytics = *servicesPorts().analytics;
  // Read before paying, so the balance in the analytics events is the one the player had at the
  // press.
  const int coins = Coins();
  const std::string type = PickupName(pickUpType);
  bool refused = false;
  if ((pickUpType == PickupType::Magnet || pickUpType == PickupType::Boombox) && CanUpgrade()) {
    if (Cashier::CanAfford(costForUpgrade, true, false)) {
      if (!Cashier::MakePurchase(costForUpgrade, "upgrades")) return;
      // Raises the level before the effects: going from 2 to 3 makes the segment below index 2,
      // the one just reached, and the analytics event reports level 3.
      OnUpgradeSuccessful();
      // The upgrade presentation.
      engine::Tween::Kill(powerUp.get());
      StartEffect(pickUpType == PickupType::Boombox ? boomboxParticle : magnetParticle, true);
      if (engine::RectTransform* fill = progress_mask.get()) {
        const int segment = currentUpgradeLevel - 1;
        if (segment >= 0 && segment < fill->gameObject()->childCount())
          if (engine::GameObject* effect =
                  engine::UiLookup::Find(fill->gameObject()->GetChild(segment), "BG/PartyFavourUpgrade"))
            if (engine::GameObject* first = effect->childCount() > 0 ? effect->GetChild(0) : nullptr)
              if (auto* particles = first->GetComponent<engine::ParticleSystem>()) {
                particles->Play();
                // Handing the particles to this list makes Update destroy their parent, the
                // PartyFavourUpgrade object, once they stop.
                activeParticleSystem.emplace_back(particles);
              }
      }
      PunchIcon(2.0f);
      // Texts and bar follow 0.2 seconds later, when the icon has reached the peak of its punch.
      StartSequence(RefreshAfter(0.2f));
      save->IncrementIntSaveData("UpgradesPurchased", 1);
      save->SaveData();
      analytics.TrackEvent("PowerUpUpgraded", {{"PowerUp", type},
                                               {"UpgradeLevel", std::to_string(currentUpgradeLevel)},
                                               {"CoinBalance", std::to_string(coins)}});
      Play(successfulPurchase);
      EventManager::TriggerEvent("CheckRatingsPossibility");
      return;
    }
    refused = true;
  } else if (pickUpType == PickupType::Shield) {
    const int cost = costForUpgrade;
    // One free brain in a run of the store tutorial; a second press there pays as usual.
    const bool free = OnStoreTutorial() && !tutorialBrainTaken_;
    // A free brain skips the affordability question altogether, so the till has no reason to show
    // its box to a tutorial player without coins.
    if (free || Cashier::CanAfford(cost, true, false)) {
      if (free) {
        tutorialBrainTaken_ = true;
        EventManager::TriggerEvent("UpdateCurrency");
      } else if (!Cashier::MakePurchase(cost, "brains")) {
        return;
      }
      save->IncrementIntSaveData("UpgradesPurchased", 1);
      Currency::Add(*save, Currency::kBrains, 1, "brains");
      save->SaveData();
      // The brain presentation.
      StartEffect(shieldParticle, false);
      inventoryCount = Currency::Read(*save, Currency::kBrains);
      if (engine::TextLabel* pop = newInventoryCountText.get()) {
        pop->setText(std::to_string(inventoryCount));
        engine::GameObject* obj = pop->gameObject();
        obj->SetActive(true);
        const float y = obj->transform().localPosition().y;
        // The count drops 50 units in 0.01 seconds and returns to y in 0.15, so it has settled by
        // about 0.16 seconds, before the refresh at 0.2 hides it. The reference covers an object
        // destroyed between the two moves.
        engine::Tween::MoveLocalAxis(obj, 1, y - 50.0f, 0.01f)
            .setIgnoreTimeScale(true)
            .setOnComplete([ref = engine::Ref<engine::GameObject>(obj), y] {
              if (engine::GameObject* o = ref.get())
                engine::Tween::MoveLocalAxis(o, 1, y, 0.15f).setIgnoreTimeScale(true);
            });
      }
      PunchIcon(3.0f);
      StartSequence(RefreshAfter(0.2f));
      analytics.TrackEvent(
          "BrainPowerupBought",
          {{"PowerUp", type}, {"PurchaseCount", "1"}, {"CoinBalance", std::to_string(coins)}});
      Play(successfulPurchase);
      EventManager::TriggerEvent("CheckRatingsPossibility");
      return;
    }
    refused = true;
  }
  // Reached without a refusal when there was nothing to buy; the player then stays where they are
  // in the store.
  if (!refused) return;
  // Not enough coins: the till has shown its box; the store goes to its coin packs.
  EventManager::TriggerEvent("ScrollToCoinsWithinStore");
  analytics.TrackEvent("NotEnoughCoinsTriggered", {{"PurchaseType", "PowerUp"},
                                                   {"PowerUp", type},
                                                   {"UpgradeLevel", std::to_string(currentUpgradeLevel)},
                                                   {"CoinBalance", std::to_string(coins)},
                                                   {"Cost", std::to_string(costForUpgrade)}});
  Play(unsuccessfulPurchase);
}

// Saves the level from before the increment, because a saved tier is the level less one: at level
// 1 it writes 1 and moves to level 2, and a refresh reads 1 + 1 = 2 again. Call it for a magnet or
// boombox entry alone, since every type but Magnet writes the boombox key.
void PowerUpUIInfo::OnUpgradeSuccessful() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  const char* key =
      pickUpType == PickupType::Magnet ? PickupDataObject::kMagnetTierKey : PickupDataObject::kBoomboxTierKey;
  save->ForceSetSaveData(key, currentUpgradeLevel);
  ++currentUpgradeLevel;
  save->SaveData();
}

// Adds a purchase effect beside the icon and registers its particles for clean-up in Update. The
// upgrades play each child, the brain just the first. A missing container or template means no
// effect, and the purchase itself is untouched.
void PowerUpUIInfo::StartEffect(const std::string& templateName, bool allChildren) {
  engine::GameObject* container = iconContainer.get();
  if (!container || templateName.empty() || !engine::Templates::Exists(templateName)) return;
  engine::GameObject* effect = engine::Templates::Instantiate(templateName, container);
  if (!effect) return;
  effect->SetAsFirstSibling();
  const int n = allChildren ? effect->childCount() : std::min(1, effect->childCount());
  for (int i = 0; i < n; ++i)
    if (auto* particles = effect->GetChild(i)->GetComponent<engine::ParticleSystem>()) {
      particles->Play();
      activeParticleSystem.emplace_back(particles);
    }
}

// Grows the icon to the given scale and back to the entry's own, 0.2 seconds each way. Returning
// to powerup_scale rather than to the scale found at the start keeps repeated presses from leaving
// the icon enlarged.
void PowerUpUIInfo::PunchIcon(float scale) {
  engine::GameObject* icon = powerUp.get();
  if (!icon) return;
  const float back = powerup_scale;
  engine::Tween::Scale(icon, {scale, scale, scale}, 0.2f)
      .setEase(engine::Ease::CircOut)
      .setIgnoreTimeScale(true)
      .setOnComplete([ref = engine::Ref<engine::GameObject>(icon), back] {
        if (engine::GameObject* o = ref.get())
          engine::Tween::Scale(o, {back, back, back}, 0.2f)
              .setEase(engine::Ease::CircIn)
              .setIgnoreTimeScale(true);
      });
}

engine::Sequence PowerUpUIInfo::RefreshAfter(float realSeconds) {
  co_await engine::WaitRealSeconds(realSeconds);
  RefreshInformation();
}

float PowerUpUIInfo::FillWidth() const {
  engine::RectTransform* fill = progress_mask.get();
  return fill ? fill->rectSize().x : 0.0f;
}

void PowerUpUIInfo::SetFillWidth(float w) {
  engine::RectTransform* fill = progress_mask.get();
  if (!fill) return;
  const engine::Vector2 size = fill->sizeDelta;
  // sizeDelta is not the width itself when the anchors are stretched, so the difference is added
  // instead. With sizeDelta -60, a real width of 140 and w = 100, the new sizeDelta is -100 and
  // the width comes out at 100.
  fill->sizeDelta = engine::Vector2{size.x + (w - fill->rectSize().x), size.y};
}

// Grows in a straight line with real time: from 40 to 120, after 0.25 seconds the width is 40 + 80
// * 0.25 * 1.2 = 64. A target at or below the starting width is taken at once, so the bar never
// shrinks gradually. The icon's animations play again when the bar arrives.
engine::Sequence PowerUpUIInfo::BarAnimation(float target) {
  for (;;) {
    co_await engine::EndOfFrame();
    const float w = startWidth + (target - startWidth) *
                                     static_cast<float>(engine::Time::realtimeSinceStartup() - startTime) *
                                     kBarGrowthPerSecond;
    if (w < target) {
      SetFillWidth(w);
      continue;
    }
    SetFillWidth(target);
    PlayIconAnimations();
    co_return;
  }
}

void PowerUpUIInfo::Update() {
  if (activeParticleSystem.empty()) return;
  // Runs backwards so that erasing an element moves just those already visited.
  for (std::size_t i = activeParticleSystem.size(); i-- > 0;) {
    engine::ParticleSystem* p = activeParticleSystem[i].get();
    if (p && !p->isStopped()) continue;
    // The parent is the whole effect, so the first of its particle systems to stop takes the
    // others along; their references then turn null and are dropped here too.
    if (p)
      if (engine::GameObject* parent = p->gameObject()->parent()) engine::Object::Destroy(parent);
    activeParticleSystem.erase(activeParticleSystem.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Returns 0 where there is no price for ten: for the upgraded types and for a missing or empty
// shield table.
int PowerUpUIInfo::CostForTen() const {
  if (pickUpType != PickupType::Shield || !powerUpVariables || powerUpVariables->ShieldTiers().empty())
    return 0;
  return powerUpVariables->ShieldTiers()[0].costForTen;
}

std::string PowerUpUIInfo::CurrentStat() const {
  if (!powerUpVariables) return "";
  float timer = 0;
  // Back from level to row: level 3 shows the time of row 2. Brains have no levels and use row 0.
  const int tier = currentUpgradeLevel - 1;
  if (pickUpType == PickupType::Magnet)
    timer = powerUpVariables->MagnetTier(tier).Timer;
  else if (pickUpType == PickupType::Boombox)
    timer = powerUpVariables->BoomboxTier(tier).Timer;
  else if (pickUpType == PickupType::Shield)
    timer = powerUpVariables->ShieldTier(0).Timer;
  // The cast cuts off the fraction, so 7.5 seconds reads as 7.
  return TextLocalizer::GetLocalizedString("SECONDS_LABEL", {std::to_string(static_cast<int>(timer))});
}

// Uses the level itself as the row, one past the row of CurrentStat. Brains have no next tier, so
// they repeat the current value, and a missing table gives the same empty text as there.
std::string PowerUpUIInfo::NextStat() const {
  if (!powerUpVariables || pickUpType == PickupType::Shield) return CurrentStat();
  const float timer = pickUpType == PickupType::Magnet
                          ? powerUpVariables->MagnetTier(currentUpgradeLevel).Timer
                          : powerUpVariables->BoomboxTier(currentUpgradeLevel).Timer;
  return TextLocalizer::GetLocalizedString("SECONDS_LABEL", {std::to_string(static_cast<int>(timer))});
}

std::string PowerUpUIInfo::LevelInfoText() const {
  if (pickUpType == PickupType::Shield) return TextLocalizer::GetLocalizedString("ONE_TIME_USE");
  return TextLocalizer::GetLocalizedString("POWERUP_LEVEL_INFO",
                                           {std::to_string(currentUpgradeLevel), CurrentStat()});
}

}  // namespace shamble
