/*
 * Draws one unfinished mission into skippableMission, shows a button on the row that carries it,
 * and turns a paid video into a finished mission. A roll comes first, row fills then compare their
 * missions with the draw, and the button's WatchAd leads through PostAd to OnSkipUpgrade. The
 * offer ends there or is reported when the panel is disabled. shown_ lasts across row refills so
 * that the report tells whether the button was seen.
 */
#include "menus/skip/skip_upgrade.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/services/random.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ports.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
#include "menus/collection/zombie_collection_screen.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/progression_records.h"
#include "screens/rewarded_video_port.h"
#include "services/analytics/analytics_manager.h"

namespace shamble {

// The match count is remembered even when no roll follows, so one count cannot roll twice. With a
// period of 5, going from 4 to 5 matches rolls, a second showing at 5 does not, and going from 4
// to 6 passes the multiple by. A forced roll skips these tests, but still needs a roster.
void SkipUpgradeOffer::RollForSkipUnlockable(bool force) {
  skippableMission.reset();
  shown_ = false;
  SaveManager* save = SaveManager::Instance();
  const int played = save ? save->GetIntSaveData("MatchesPlayed", 0) : 0;
  const int period = watchAdToSkipUpgradeFrequency;
  const bool roll = force || (foundationPorts().screens->IsTutorialCompleted() && prevMatchesPlayed >= 1 &&
                              played != prevMatchesPlayed && period > 0 && played % period == 0);
  prevMatchesPlayed = played;
  if (!roll) return;
  CharactersDataObject* roster = characterObject ? characterObject : CharactersDataObject::Load();
  if (!roster) return;
  std::vector<std::shared_ptr<CharacterMissionDataObject>> pool;
  for (const CharacterVars& vars : roster->CharacterVarsList()) {
    CharacterLifetimeFlowDataObject* life = ProgressionRecords::Get().Lifetime(vars.extraInfo);
    if (!life) continue;
    const ZombieUpgradeLevel level = life->UpgradeLevel();
    if (level != ZombieUpgradeLevel::LEVEL_1 && level != ZombieUpgradeLevel::LEVEL_2 &&
        level != ZombieUpgradeLevel::LEVEL_3)
      continue;
    if (const std::vector<MissionData>* missions = life->GetUpgradeConditions())
      for (const MissionData& m : *missions)
        if (m.mission && !m.mission->IsComplete()) pool.push_back(m.mission);
  }
  // Holding a shared pointer keeps the drawn mission alive for the comparison in FillMissionRow.
  // The index is valid because Range leaves out its upper bound.
  if (!pool.empty()) skippableMission = pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
}

void SkipUpgradeOffer::Awake() {
  MakeButton();
}

// A failed creation stores nothing, so a later call tries again. The new button starts hidden
// until a row claims it.
SkipUpgrade* SkipUpgradeOffer::MakeButton() {
  if (SkipUpgrade* b = skipUpgrade.get()) return b;
  engine::GameObject* made = nullptr;
  if (!skipUpgradeTemplate.empty() && engine::Templates::Exists(skipUpgradeTemplate))
    made = engine::Templates::Instantiate(skipUpgradeTemplate, gameObject());
  if (!made) {
    engine::Log::Warning("[SkipUpgrade] Missing skip button template \"" + skipUpgradeTemplate + "\"");
    return nullptr;
  }
  made->SetActive(false);
  auto* button = made->GetComponent<SkipUpgrade>();
  if (!button) button = made->AddComponent<SkipUpgrade>();
  skipUpgrade = button;
  return button;
}

// Missions are matched by address, not by content, and a null mission never matches, even with no
// offer up.
void SkipUpgradeOffer::FillMissionRow(engine::GameObject& row, int index,
                                      const CharacterMissionDataObject* mission) {
  if (!mission || mission != skippableMission.get() || !MakeButton()) return;
  engine::GameObject* obj = skipUpgrade->gameObject();
  if (obj->parent() != &row) {
    obj->SetParent(&row, false);
    if (auto* r = obj->GetComponent<engine::RectTransform>()) r->Stretch();
  }
  obj->SetActive(true);
  shown_ = true;
  skipUpgrade->skipIndex = index;
  if (engine::GameObject* mask = obj->FindChild("Mask"))
    if (auto* r = mask->GetComponent<engine::RectTransform>()) {
      auto* own = obj->GetComponent<engine::RectTransform>();
      const float width = own ? own->rectWidth() : 0.0f;
      // Only the width changes: a button 200 wide at progress 0.25 gives a mask of 50.
      r->sizeDelta = engine::Vector2{width * mission->GetMissionProgress(), r->sizeDelta.get().y};
    }
}

// Leaves shown_ alone, because a refill hides the button too and must not erase that it was seen.
void SkipUpgradeOffer::HideSkipButton() {
  if (SkipUpgrade* b = skipUpgrade.get()) b->gameObject()->SetActive(false);
}

void SkipUpgradeOffer::OnSkipUpgrade(int missionIndex) {
  // A second reward (a repeated press) or one after the visit ended finds no offer: nothing more.
  if (!skippableMission) {
    engine::Log::Warning("[SkipUpgrade] A skip video paid with no offer up: nothing is finished");
    return;
  }
  Report(true, true);
  // Cleared after the report and before the screen is called, so rows filled from there find no
  // offer and OnDisable does not report it again.
  skippableMission.reset();
  DropButton();
  if (ZombieCollectionScreen* screen = GetComponent<ZombieCollectionScreen>())
    screen->SkipUpgrade(missionIndex);
  else
    engine::Log::Warning("[SkipUpgrade] No collection screen to finish the mission");
}

void SkipUpgradeOffer::OnDisable() {
  if (skippableMission) Report(shown_, false);
  DropButton();
}

void SkipUpgradeOffer::Report(bool seen, bool watched) {
  AnalyticsManager::TrackEvent("Watch To Skip", "Triggered", true, "Seen", seen, "Watched", watched);
}

void SkipUpgradeOffer::DropButton() {
  // Kept hidden for the next offer: the interface holds the same objects from visit to visit.
  HideSkipButton();
  shown_ = false;
}

void SkipUpgrade::WatchAd() {
  // The reward may arrive after the button is destroyed; the reference then yields null and the
  // callback does nothing.
  engine::Ref<SkipUpgrade> self(this);
  rewardedVideoPort().ShowCoinMinerAd(AdZones::SKIP_UPGRADE, [self](int amount) {
    if (SkipUpgrade* s = self.get()) s->PostAd(amount);
  });
}

void SkipUpgrade::PostAd(int) {
  // Paid after the screen was left: the offer went with the visit.
  if (!gameObject()->activeInHierarchy()) {
    engine::Log::Warning("[SkipUpgrade] A skip video paid after its offer was gone: nothing is finished");
    return;
  }
  if (SkipUpgradeOffer* offer = gameObject()->GetComponentInParent<SkipUpgradeOffer>())
    offer->OnSkipUpgrade(skipIndex);
}

}  // namespace shamble
