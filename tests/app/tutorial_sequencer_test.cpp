// The tutorial sequencer in the assembled game, on small tutorial sets of the tests' own: start-up,
// the gates, the reports and their dispatch by step kind, restarts on death, the transition with its
// analytics, the cancels, and the mended orderings.
#include "field/ports.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports.h"
#include "progression/challenges/achievement_manager.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/stats/stats_manager.h"
#include "services/ports.h"
#include "tests/app/tutorial_fixture.h"

namespace shamble {
namespace {

using test_support::TutorialGame;

// Three tutorials: collect two then an event; a message then a guided wait; a dialog wait.
constexpr const char* kSet = R"({
  "tutorials": [
    {"name": "First", "handleEvents": ["No Revive"], "steps": [
      {"kind": "CollectZombie", "zombiesToCollect": 2, "delay": false},
      {"kind": "WaitForEvent", "eventName": "Player Death"}]},
    {"name": "Second", "steps": [
      {"kind": "SendUIMessage", "buttonPath": "Probe", "messageName": "Count", "delay": false},
      {"kind": "WaitForEvent", "eventName": "Guided Movement", "delay": false},
      {"kind": "OneTime"}],
     "postTutorialEvents": [{"buttonPath": "Probe", "messageName": "Count"}]},
    {"name": "Third", "steps": [{"kind": "WaitForDialog", "delay": false}]}
  ],
  "tutorialChallenge": "Second"
})";

class TutorialSequencer : public TutorialGame {};

TEST_F(TutorialSequencer, StartUpFreshCancelsWithCoinsAndRestartsAHigherIndexAtItsFirstStep) {
  // Fresh: the authored first run at its first step.
  EXPECT_TRUE(manager->OnTutorial(0));
  ASSERT_NE(manager->CurrentStep(), nullptr);
  EXPECT_TRUE(manager->WaitingForEvent("Intro"));

  // "Coins" 50 at index 0: cancelled; the Civilian moves to LEVEL_2; no progress event.
  Save()->SetSaveData("Coins", 50);
  Use(kSet, 0);
  EXPECT_EQ(Index(), -1);
  EXPECT_TRUE(manager->IsTutorialCompleted());
  EXPECT_EQ(Save()->GetListFieldSaveData("Civilian", 1, 0), static_cast<int>(ZombieUpgradeLevel::LEVEL_2));
  for (const auto& e : Events()) EXPECT_NE(e["event"], "Tutorial Progress");

  // Index 2 with coins: no cancel, tutorial 2 from its first step.
  Use(kSet, 2);
  EXPECT_EQ(Index(), 2);
  EXPECT_EQ(StepIndex(), 0);
  EXPECT_TRUE(overlay->screenUp) << "the dialog wait holds the overlay up";
}

TEST_F(TutorialSequencer, TheGatesFollowTheSavedIndex) {
  Use(kSet, 1);
  EXPECT_TRUE(manager->PassedTutorial("First"));
  EXPECT_FALSE(manager->PassedTutorial("Second"));
  EXPECT_FALSE(manager->PassedTutorial("NotInTheList"));
  EXPECT_TRUE(manager->PassedTutorial(""));
  EXPECT_TRUE(manager->OnTutorial("Second"));
  EXPECT_TRUE(manager->OnTutorial(""));
  EXPECT_TRUE(manager->OnTutorial(1));
  EXPECT_FALSE(manager->IsTutorialCompleted());
  // Through the ports the other floors ask.
  EXPECT_FALSE(fieldPorts().screens->PassedTutorial("Second"));
  EXPECT_FALSE(foundationPorts().screens->OnFirstTutorial());
  Save()->SetSaveData("TutorialIndex", -1);
  EXPECT_TRUE(manager->PassedTutorial("NotInTheList"));
  EXPECT_FALSE(manager->OnTutorial(""));
  EXPECT_TRUE(foundationPorts().screens->IsTutorialCompleted());
  // A saved index past the list counts as all done, told once.
  engine::LogCapture log;
  Save()->SetSaveData("TutorialIndex", 7);
  EXPECT_TRUE(manager->IsTutorialCompleted());
  EXPECT_TRUE(manager->PassedTutorial("Third"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(TutorialSequencer, CollectingAdvancesADeathRestartsAndTheTransitionSendsProgress) {
  Use(kSet, 0);
  Save()->SetSaveData("TutorialMatchesPlayed", 3);
  manager->ZombieCollected();
  manager->DialogOpen();  // another kind: dropped
  EXPECT_EQ(StepIndex(), 0);
  manager->PlayerDeath();  // restarts: the count starts again
  manager->ZombieCollected();
  EXPECT_EQ(StepIndex(), 0);
  manager->ZombieCollected();
  EXPECT_EQ(StepIndex(), 1);
  // "No Revive" is taken over by the tutorial whatever its step; the step stays.
  Frames(1);
  EXPECT_TRUE(manager->Event("No Revive"));
  EXPECT_EQ(StepIndex(), 1);
  EXPECT_FALSE(manager->Event("Intro"));
  // The last step ends: one frame later the progress, the next index and its first step.
  EXPECT_TRUE(manager->Event("Player Death"));
  EXPECT_EQ(Index(), 0);
  EXPECT_TRUE(manager->stepFlag());
  Frames(1);
  EXPECT_EQ(Index(), 1);
  EXPECT_FALSE(manager->stepFlag());
  const auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].dump(),
            R"({"event":"Tutorial Progress","parameters":{"Tutorial Step":0,"Matches Played":3}})");
  // The second tutorial's message step passed at once.
  EXPECT_EQ(probe->messages, 1);
  EXPECT_EQ(StepIndex(), 1);
}

TEST_F(TutorialSequencer, ADeathDuringAGuidedWaitRestartsOnceAndTheLastTutorialEndsWithItsMessages) {
  Use(kSet, 1);
  EXPECT_EQ(probe->messages, 1);
  ASSERT_TRUE(manager->WaitingForEvent("Guided Movement"));
  // The restart's one-time step passes and the guided wait starts again in the same call: once.
  manager->PlayerDeath();
  EXPECT_EQ(probe->messages, 2);
  EXPECT_TRUE(manager->WaitingForEvent("Guided Movement"));
  EXPECT_TRUE(manager->Event("Guided Movement"));
  Frames(3);
  EXPECT_EQ(Index(), 2);
  EXPECT_EQ(probe->messages, 3) << "the post-tutorial message";
  // The dialog wait: the first of "DialogOpen" / "CloseDialog", later ones ignored.
  EventManager::TriggerEvent("CloseDialog");
  EXPECT_FALSE(overlay->screenUp);
  Frames(2);
  EXPECT_EQ(Index(), -1);
  EXPECT_TRUE(manager->IsTutorialCompleted());
  EXPECT_EQ(Events().back()["parameters"]["Tutorial Step"], 2);
}

TEST_F(TutorialSequencer, APurchaseCancelsOnlyWhileATutorialRuns) {
  Use(kSet, 1);
  servicesPorts().tutorial->MadePurchase();
  EXPECT_EQ(Index(), -1);
  EXPECT_EQ(Save()->GetListFieldSaveData("Civilian", 1, 0), static_cast<int>(ZombieUpgradeLevel::LEVEL_2));
  // The challenges make the brain-pickup challenge the active one.
  ASSERT_NE(AchievementManager::Current(), nullptr);
  ASSERT_NE(AchievementManager::Current()->CurrentChallenge(), nullptr);
  EXPECT_STREQ(AchievementManager::Current()->CurrentChallenge()->IdName(), "PICKUP_SHIELDS");
  EXPECT_EQ(Save()->GetStringSaveData("CurrentActiveChallengeID", ""), "PICKUP_SHIELDS");
  // Done: a later purchase or restore leaves the Civilian's level alone.
  Save()->SetListFieldSaveData("Civilian", 1, static_cast<int>(ZombieUpgradeLevel::LEVEL_1));
  if (StatsManager* stats = StatsManager::Current())
    if (auto* civilian = stats->ExtraInfo(Characters::Civilian))
      civilian->ForceUpgradeLevel(ZombieUpgradeLevel::LEVEL_1);
  engine::LogCapture log;
  servicesPorts().tutorial->MadePurchase();
  EXPECT_EQ(Save()->GetListFieldSaveData("Civilian", 1, 0), static_cast<int>(ZombieUpgradeLevel::LEVEL_1));
  EXPECT_FALSE(log.Contains("cancelled"));
}

TEST_F(TutorialSequencer, ReportsDuringADelayedStartWaitForItAndAStaleStartStartsNothing) {
  Use(R"({"tutorials": [{"name": "T", "steps": [
      {"kind": "WaitForEvent", "eventName": "Go", "delay": false},
      {"kind": "CollectZombie", "zombiesToCollect": 2},
      {"kind": "WaitForEvent", "eventName": "End", "delay": false}]}]})");
  manager->Event("Go");
  // The collect step starts next frame; two bites in between count once it has started.
  EXPECT_TRUE(manager->stepFlag());
  manager->ZombieCollected();
  manager->ZombieCollected();
  EXPECT_EQ(StepIndex(), 1);
  Frames(1);
  EXPECT_FALSE(manager->stepFlag());
  EXPECT_TRUE(manager->WaitingForEvent("End")) << "both bites counted after the start";
  // A cancel during a delayed start: nothing starts later.
  Use(R"({"tutorials": [{"name": "T", "steps": [
      {"kind": "WaitForEvent", "eventName": "Go", "delay": false},
      {"kind": "SendUIMessage", "buttonPath": "Probe", "messageName": "Count"}]}]})");
  manager->Event("Go");
  manager->CancelTutorial();
  Frames(3);
  EXPECT_EQ(probe->messages, 0);
}

TEST_F(TutorialSequencer, DuringAStepChangeTheOverlayTakesEveryTouch) {
  Use(R"({"tutorials": [{"name": "T", "steps": [
      {"kind": "WaitForEvent", "eventName": "Go", "delay": false},
      {"kind": "WaitForEvent", "eventName": "End"}]}]})");
  const engine::Vector2 middle{540, 960};
  EXPECT_NE(engine::EventSystem::RaycastTop(middle), overlay);
  manager->Event("Go");
  EXPECT_TRUE(overlay->stepFlag);
  EXPECT_EQ(engine::EventSystem::RaycastTop(middle), overlay);
  Frames(1);
  EXPECT_FALSE(overlay->stepFlag);
  EXPECT_NE(engine::EventSystem::RaycastTop(middle), overlay);
}

TEST_F(TutorialSequencer, AMalformedRecordTurnsTheTutorialsOffWithEveryGateOpen) {
  struct Case {
    const char* record;
    const char* fault;
  };
  const Case cases[] = {
      {R"([])", "must be an object"},
      {R"({"tutorials": 3})", "\"tutorials\""},
      {R"({"tutorials": [{"name": "A", "steps": [{"kind": "Dance"}]}]})", "unknown step kind"},
      {R"({"tutorials": [{"name": "A", "steps": [{"kind": "CollectZombie", "zombiesToCollect": -1}]}]})",
       "zombiesToCollect"},
      {R"({"tutorials": [{"name": "A", "steps": [{"kind": "ShowPopup"}]}]})", "at least one page"},
      {R"({"tutorials": [{"name": "A", "steps": [{"kind": "WaitForEvent", "eventName": 5}]}]})", "eventName"},
      {R"({"tutorials": [{"name": "A", "steps": []}, {"name": "A", "steps": []}]})", "taken"},
      {R"({"tutorials": [{"steps": []}]})", "name"},
      {R"({"tutorials": [{"name": "A", "steps": [], "stepz": 1}]})", "unknown field"},
      {R"({"tutorials": [{"name": "A", "steps": [{"kind": "OneTime", "delay": "yes"}]}]})", "delay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    TutorialRecords records;
    std::string error;
    EXPECT_FALSE(TutorialRecords::Read(nlohmann::ordered_json::parse(c.record), records, error));
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    EXPECT_TRUE(records.tutorials.empty());
  }
  engine::LogCapture log;
  Save()->SetSaveData("TutorialIndex", 0);
  manager->TurnOff("tutorials.json: broken");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the tutorials are off"));
  EXPECT_TRUE(manager->IsTutorialCompleted());
  EXPECT_TRUE(manager->PassedTutorial("FirstMatch"));
  EXPECT_FALSE(manager->OnTutorial(0));
  EXPECT_FALSE(manager->Event("Intro"));
}

}  // namespace
}  // namespace shamble
