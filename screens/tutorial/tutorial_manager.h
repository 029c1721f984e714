// The tutorial sequencer: the ordered tutorials (assets/tutorials.json), the saved progress
// ("TutorialIndex": the running tutorial, or -1 once all are done; read from the save at every use)
// and the dispatch of what happens in the game to the current step. Features ask it whether a
// tutorial has been passed, is running, or whether all are done, and report to it: named events,
// eaten humans, the player's death, dialogs, closed popups, pressed highlights and purchases.
//
// Reports that arrive while it moves from one step to the next wait until the new step has started;
// a step started a frame late is started only if it is still the current one.
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/sequence.h"
#include "foundation/core/singleton.h"
#include "screens/tutorial/tutorial_steps.h"

namespace engine {
class GameObject;
}

namespace shamble {

struct Tutorial {
  // How the other features name it (their tutorial references).
  std::string name;
  std::vector<std::unique_ptr<TutorialStep>> steps;
  // Events this tutorial takes over while it runs, whatever its current step.
  std::vector<std::string> handleEvents;
  // Messages sent, in order, when it is completed.
  std::vector<SendUIMessage> postTutorialEvents;
  int stepIndex = -1;
  TutorialStep* Step() const {
    return stepIndex >= 0 && stepIndex < static_cast<int>(steps.size())
               ? steps[static_cast<std::size_t>(stepIndex)].get()
               : nullptr;
  }
};

// The authored tutorials; `error` names the first fault of a malformed record (then nothing is kept).
struct TutorialRecords {
  std::vector<Tutorial> tutorials;
  std::string tutorialChallenge, tutorialDailyLogin, tutorialStarterPacks, tutorialZOTD;
  static bool Read(const nlohmann::ordered_json& record, TutorialRecords& out, std::string& error);
};

class TutorialManager : public Singleton<TutorialManager> {
 public:
  static constexpr const char* TutorialIndexCode = "TutorialIndex";
  static constexpr int TutorialsDone = -1;

  std::vector<Tutorial> tutorials;
  std::string tutorialChallenge, tutorialDailyLogin, tutorialStarterPacks, tutorialZOTD;
  // Run once, and emptied, when the current step ends.
  std::vector<std::function<void()>> stepDoneAction;

  // Replaces the tutorials (tests; Init reads assets/tutorials.json). A malformed record turns the
  // tutorials off: every gate is open.
  void Configure(TutorialRecords records);
  void TurnOff(const std::string& why);
  bool enabled() const { return enabled_; }

  // --- gates ---
  // The running tutorial's index, or -1 (also for a saved index outside the list, or with the
  // tutorials off).
  int Index() const;
  Tutorial* RunningTutorial();
  const Tutorial* RunningTutorial() const;
  TutorialStep* CurrentStep() const;
  // An empty name is none (passed); a name not in the list is passed only once all are done.
  bool PassedTutorial(std::string_view name) const;
  bool IsTutorialCompleted() const { return Index() == TutorialsDone; }
  bool OnTutorial(int index) const;
  // With an empty name: whether any tutorial runs.
  bool OnTutorial(std::string_view name) const;
  bool OnStep(const TutorialStep* step) const;
  bool WaitingForEvent(std::string_view name) const;
  bool stepFlag() const { return stepFlag_; }

  // --- reports ---
  // Whether the running tutorial took the event over.
  bool Event(std::string_view name);
  void DialogOpen();
  void ClosePopup();
  void ZombieCollected();
  void PlayerDeath();
  // A highlight's removal, for the step that made it.
  void ButtonPressed(const void* owner);
  void SkipStep(const TutorialStep* step);

  // --- cancelling ---
  // A completed or restored purchase: ends a running tutorial.
  void MadePurchase();
  // Ends the tutorial when the trusted time has not been received.
  void CheckForInternet();
  void CancelTutorial();
  // The challenges' brain-pickup challenge becomes the active one.
  void SetTutorialChallenge();

  // After the save has loaded: a player with coins or a best score skips the tutorial; the running
  // tutorial starts at its first step.
  void OnSaveDataInitialize();

  // The element at an interface path under "NotchPosition", or none (an empty path is none).
  static engine::GameObject* FindElement(std::string_view path);

 protected:
  void Init() override;

 private:
  enum class Report { Event, DialogOpen, ClosePopup, ZombieCollected, PlayerDeath, ButtonPressed, SkipStep };
  struct Pending {
    Report report;
    std::string name;
    const void* ptr = nullptr;
  };
  bool Hold(Report report, std::string_view name = {}, const void* ptr = nullptr);
  void Drain();
  void Advance();
  void StartStep(Tutorial& t, TutorialStep& step);
  void Restart(Tutorial& t);
  void SetStepFlag(bool on);
  void Write(int index);
  engine::Sequence DelayedStart(Tutorial* t, TutorialStep* step);
  engine::Sequence Transition(Tutorial* t);

  bool enabled_ = true;
  bool advancing_ = false;
  bool stepFlag_ = false;
  std::vector<Pending> pending_;
  mutable int toldBadIndex_ = TutorialsDone;
};

}  // namespace shamble
