// The watch-to-skip offer of the collection screen: every few matches one unfinished upgrade mission
// of an owned character is offered to be finished for a rewarded video. `SkipUpgradeOffer` sits on
// the selected-zombie panel and holds the offer for one visit of the screen; `SkipUpgrade` is the
// skip button laid over the offered mission's row.
#pragma once
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace shamble {

class CharacterMissionDataObject;
class CharactersDataObject;
class SkipUpgrade;

class SkipUpgradeOffer : public engine::Component {
 public:
  // --- authored ---
  int watchAdToSkipUpgradeFrequency = 5;
  // The skip button's template: a SkipUpgrade with a child "Mask" (its progress fill) and a button.
  std::string skipUpgradeTemplate = "SkipUpgradeButton";
  // The roster (the shipped one when not set).
  CharactersDataObject* characterObject = nullptr;

  // --- state ---
  std::shared_ptr<CharacterMissionDataObject> skippableMission;
  int prevMatchesPlayed = 0;
  // The skip button, made once from the template under this object and kept (hidden between offers).
  engine::Ref<SkipUpgrade> skipUpgrade;

  // When the panel is enabled (not forced): a new match count that is a multiple of the period,
  // after the tutorial and not at the first showing, picks one unfinished mission at random.
  void RollForSkipUnlockable(bool force);
  // The panel fills row `index` with `mission`: the offered one gets the button over its row, its
  // mask as wide as the mission's progress.
  void FillMissionRow(engine::GameObject& row, int index, const CharacterMissionDataObject* mission);
  // Every fill of the panel hides the button first.
  void HideSkipButton();
  // The video paid: the offer is used up and the collection screen on this object finishes the
  // selected character's mission `missionIndex` for free.
  void OnSkipUpgrade(int missionIndex);
  // The panel hides: the offer is reported (seen or not) and its button hidden.
  void OnDisable() override;
  void Awake() override;
  // The offer's button has shown during this visit.
  bool shown() const { return shown_; }

 private:
  void Report(bool seen, bool watched);
  void DropButton();
  SkipUpgrade* MakeButton();
  bool shown_ = false;
};

class SkipUpgrade : public engine::Component {
 public:
  int skipIndex = 0;
  // The button's press: the SKIP_UPGRADE video, paying into PostAd.
  void WatchAd();
  // The video's reward (its amount is not used): the offer among the parents finishes the mission.
  void PostAd(int amount);
};

}  // namespace shamble
