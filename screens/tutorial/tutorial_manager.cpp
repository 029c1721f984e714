/*
 * Runs the tutorials one step at a time, with the running tutorial kept as an index in the save. A
 * report from the game is compared with the current step and, if it fits, leads to Advance, which
 * ends that step and starts the next; past the last step, Transition writes the new index and
 * restarts at the following tutorial. While advancing_ is set, Hold queues reports and Drain
 * replays them later. OnSaveDataInitialize has to run before a step can be current, since
 * stepIndex begins at -1.
 */
#include "screens/tutorial/tutorial_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "progression/challenges/achievement_manager.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/stats/stats_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/ports.h"
#include "screens/tutorial/tutorial_screen.h"

namespace shamble {

namespace {

SaveManager* Save() {
  return SaveManager::Instance();
}

}  // namespace

void TutorialManager::Init() {
  Singleton<TutorialManager>::Init();
  pending_.reserve(8);
  const nlohmann::ordered_json* record = engine::Resources::Json("tutorials");
  if (!record) {
    TurnOff("assets/tutorials.json is missing or unreadable");
    return;
  }
  TutorialRecords records;
  std::string error;
  if (!TutorialRecords::Read(*record, records, error)) {
    TurnOff("tutorials.json: " + error);
    return;
  }
  Configure(std::move(records));
}

void TutorialManager::Configure(TutorialRecords records) {
  tutorials = std::move(records.tutorials);
  tutorialChallenge = std::move(records.tutorialChallenge);
  tutorialDailyLogin = std::move(records.tutorialDailyLogin);
  tutorialStarterPacks = std::move(records.tutorialStarterPacks);
  tutorialZOTD = std::move(records.tutorialZOTD);
  enabled_ = true;
  advancing_ = false;
  // Held reports can carry pointers to steps that the assignment above has destroyed, so they must
  // go before a Drain could use them.
  pending_.clear();
  stepDoneAction.clear();
}

void TutorialManager::TurnOff(const std::string& why) {
  engine::Log::Error("[TutorialManager] " + why + "; the tutorials are off");
  tutorials.clear();
  enabled_ = false;
  advancing_ = false;
  pending_.clear();
}

// --- gates ---

int TutorialManager::Index() const {
  if (!enabled_) return TutorialsDone;
  SaveManager* save = Save();
  if (!save) return TutorialsDone;
  const int index = save->GetIntSaveData(TutorialIndexCode, 0);
  if (index == TutorialsDone) return TutorialsDone;
  // With 5 tutorials the valid values are 0 to 4, so a saved 5 or -2 ends here and opens the
  // gates. The gates come through here at each query, so the warning is repeated only when the bad
  // value changes.
  if (index < 0 || index >= static_cast<int>(tutorials.size())) {
    if (toldBadIndex_ != index) {
      toldBadIndex_ = index;
      engine::Log::Warning("[TutorialManager] The saved \"TutorialIndex\" " + std::to_string(index) +
                           " is outside the " + std::to_string(tutorials.size()) +
                           " tutorials; every tutorial counts as done");
    }
    return TutorialsDone;
  }
  return index;
}

Tutorial* TutorialManager::RunningTutorial() {
  const int i = Index();
  return i == TutorialsDone ? nullptr : &tutorials[static_cast<std::size_t>(i)];
}

const Tutorial* TutorialManager::RunningTutorial() const {
  const int i = Index();
  return i == TutorialsDone ? nullptr : &tutorials[static_cast<std::size_t>(i)];
}

TutorialStep* TutorialManager::CurrentStep() const {
  const Tutorial* t = RunningTutorial();
  return t ? t->Step() : nullptr;
}

bool TutorialManager::PassedTutorial(std::string_view name) const {
  const int index = Index();
  if (index == TutorialsDone || name.empty()) return true;
  // Order in the list decides: with index 2, the tutorials at 0 and 1 are passed, and the one at 2
  // is still running and so is not.
  for (std::size_t i = 0; i < tutorials.size(); ++i)
    if (tutorials[i].name == name) return static_cast<int>(i) < index;
  return false;
}

bool TutorialManager::OnTutorial(int index) const {
  const int running = Index();
  return running != TutorialsDone && running == index;
}

bool TutorialManager::OnTutorial(std::string_view name) const {
  const Tutorial* t = RunningTutorial();
  return t && (name.empty() || t->name == name);
}

bool TutorialManager::OnStep(const TutorialStep* step) const {
  return step && CurrentStep() == step;
}

bool TutorialManager::WaitingForEvent(std::string_view name) const {
  const TutorialStep* s = CurrentStep();
  return s && s->kind() == StepKind::WaitForEvent &&
         static_cast<const WaitForEventStep*>(s)->eventName == name;
}

// --- reports ---

bool TutorialManager::Hold(Report report, std::string_view name, const void* ptr) {
  // True means the report was queued and the caller must return without acting on it. The name is
  // copied because the view may not outlive the call; the pointer is kept as it is.
  if (!advancing_) return false;
  pending_.push_back({report, std::string(name), ptr});
  return true;
}

void TutorialManager::Drain() {
  while (!advancing_ && !pending_.empty()) {
    // The entry is taken out before it is dispatched, because its handler may advance and reach a
    // nested Drain on the same queue. If the handler leaves advancing_ set, the loop stops and the
    // rest waits for the next started step.
    Pending p = std::move(pending_.front());
    pending_.erase(pending_.begin());
    switch (p.report) {
      case Report::Event:
        // The result is dropped here: whoever raised the event already got an answer when it was
        // queued.
        Event(p.name);
        break;
      case Report::DialogOpen:
        DialogOpen();
        break;
      case Report::ClosePopup:
        ClosePopup();
        break;
      case Report::ZombieCollected:
        ZombieCollected();
        break;
      case Report::PlayerDeath:
        PlayerDeath();
        break;
      case Report::ButtonPressed:
        ButtonPressed(p.ptr);
        break;
      case Report::SkipStep:
        SkipStep(static_cast<const TutorialStep*>(p.ptr));
        break;
    }
  }
}

bool TutorialManager::Event(std::string_view name) {
  Tutorial* t = RunningTutorial();
  if (!t) return false;
  bool handled = false;
  // The caller needs an answer now although the event is handled later, so it is predicted from
  // the step that stepIndex points at.
  if (advancing_) {
    // The step that is about to start takes it once it has.
    const TutorialStep* next = t->Step();
    handled = next && next->kind() == StepKind::WaitForEvent &&
              static_cast<const WaitForEventStep*>(next)->eventName == name;
    Hold(Report::Event, name);
  } else if (WaitingForEvent(name)) {
    Advance();
    handled = true;
  }
  // A listed event is claimed without moving the tutorial on; only a matching WaitForEvent step
  // does that.
  for (const std::string& e : t->handleEvents)
    if (e == name) handled = true;
  return handled;
}

void TutorialManager::DialogOpen() {
  if (Hold(Report::DialogOpen)) return;
  if (TutorialStep* s = CurrentStep(); s && s->kind() == StepKind::WaitForDialog) Advance();
}

void TutorialManager::ClosePopup() {
  if (Hold(Report::ClosePopup)) return;
  if (TutorialStep* s = CurrentStep(); s && s->kind() == StepKind::ShowPopup) Advance();
}

void TutorialManager::ZombieCollected() {
  if (Hold(Report::ZombieCollected)) return;
  // CollectZombie() is called once per report, and its result decides whether the step is
  // complete.
  if (TutorialStep* s = CurrentStep(); s && s->kind() == StepKind::CollectZombie)
    if (static_cast<CollectZombieStep*>(s)->CollectZombie()) Advance();
}

void TutorialManager::PlayerDeath() {
  if (Hold(Report::PlayerDeath)) return;
  Tutorial* t = RunningTutorial();
  TutorialStep* s = t ? t->Step() : nullptr;
  if (!s) return;
  // Both tests look at the step current on entry: one restart at most.
  const bool collecting = s->kind() == StepKind::CollectZombie;
  const bool guided = s->kind() == StepKind::WaitForEvent &&
                      static_cast<WaitForEventStep*>(s)->eventName == "Guided Movement";
  if (collecting || guided) Restart(*t);
}

void TutorialManager::ButtonPressed(const void* owner) {
  if (Hold(Report::ButtonPressed, {}, owner)) return;
  // The press counts only for the step that made the highlight, so a late one from an earlier step
  // is ignored. The addresses are compared untyped, so the owner must be passed as the
  // TutorialStep pointer itself.
  if (TutorialStep* s = CurrentStep(); s && s->kind() == StepKind::HighlightButton && owner == s) Advance();
}

void TutorialManager::SkipStep(const TutorialStep* step) {
  if (Hold(Report::SkipStep, {}, step)) return;
  if (step && CurrentStep() == step) Advance();
}

// --- sequencing ---

void TutorialManager::SetStepFlag(bool on) {
  stepFlag_ = on;
  if (TutorialScreen* overlay = TutorialScreen::current.get()) overlay->stepFlag = on;
}

void TutorialManager::StartStep(Tutorial& t, TutorialStep& step) {
  // Set before Start() so that reports raised from inside it are held until the step is fully
  // started.
  advancing_ = true;
  step.Start();
  // A one-time step is finished as soon as it has started, so a run of them unwinds by recursion:
  // from steps 0 and 1 one-time and 2 waiting, Advance is called twice and step 2 clears the flag
  // and drains. The other two tests catch a Start() that cancelled or moved the tutorial.
  if (step.IsOneTime() && t.Step() == &step && RunningTutorial() == &t) {
    Advance();
    return;
  }
  advancing_ = false;
  Drain();
}

void TutorialManager::Restart(Tutorial& t) {
  t.stepIndex = 0;
  // A tutorial without steps has no first step, so it goes straight to its completion.
  if (TutorialStep* first = t.Step())
    StartStep(t, *first);
  else
    StartSequence(Transition(&t));
}

void TutorialManager::Advance() {
  Tutorial* t = RunningTutorial();
  TutorialStep* s = t ? t->Step() : nullptr;
  if (!s) return;
  advancing_ = true;
  s->End();
  if (!stepDoneAction.empty()) {
    std::vector<std::function<void()>> actions;
    // The list is swapped out first, so an action may add to stepDoneAction without disturbing
    // this loop; what it adds waits for the end of a later step.
    actions.swap(stepDoneAction);
    for (auto& action : actions)
      if (action) action();
  }
  // Moved only after End() and the actions, which therefore still see the old step as current.
  // With 3 steps, going from 2 to 3 makes Step() return null and the tutorial complete.
  ++t->stepIndex;
  TutorialStep* next = t->Step();
  if (!next) {
    StartSequence(Transition(t));
    return;
  }
  if (next->delay) {
    SetStepFlag(true);
    // advancing_ stays set over the frame in between, so reports arriving then are held for the
    // step to come.
    StartSequence(DelayedStart(t, next));
    return;
  }
  StartStep(*t, *next);
}

engine::Sequence TutorialManager::DelayedStart(Tutorial* t, TutorialStep* step) {
  co_await engine::NextFrame();
  SetStepFlag(false);
  if (RunningTutorial() == t && t->Step() == step) {
    StartStep(*t, *step);
  } else {
    // The step was overtaken during the frame; the flag is released here because no StartStep will
    // do it, and the held reports go to whatever is current now.
    advancing_ = false;
    Drain();
  }
}

void TutorialManager::Write(int index) {
  if (SaveManager* save = Save()) {
    save->SetSaveData(TutorialIndexCode, index);
    save->SaveData();
  }
}

engine::Sequence TutorialManager::Transition(Tutorial* t) {
  SetStepFlag(true);
  co_await engine::NextFrame();
  // Read again after the frame, because a cancel in between writes TutorialsDone to the save.
  int index = Index();
  if (index == TutorialsDone || &tutorials[static_cast<std::size_t>(index)] != t) {
    // Cancelled meanwhile.
    SetStepFlag(false);
    advancing_ = false;
    pending_.clear();
    co_return;
  }
  SaveManager* save = Save();
  const int matches = save ? save->GetIntSaveData("TutorialMatchesPlayed", 0) : 0;
  screensPorts().services->TrackEvent("Tutorial Progress",
                                      {{"Tutorial Step", index}, {"Matches Played", matches}});
  // With 4 tutorials, index 1 becomes 2, while 3 becomes 4, which equals the size and is stored as
  // -1.
  ++index;
  if (index == static_cast<int>(tutorials.size())) index = TutorialsDone;
  // Must come before the messages and the restart: RunningTutorial() reads the saved index, so
  // without this write it would return the tutorial just completed. Receivers of the messages
  // likewise see it as passed.
  Write(index);
  engine::Log::Info("[TutorialManager] Tutorial \"" + t->name + "\" done; " +
                    (index == TutorialsDone
                         ? std::string("every tutorial is done")
                         : "next: \"" + tutorials[static_cast<std::size_t>(index)].name + "\""));
  for (SendUIMessage& post : t->postTutorialEvents) post.Start();
  if (Tutorial* next = RunningTutorial()) {
    Restart(*next);
  } else {
    advancing_ = false;
    // No tutorial is left to receive the held reports.
    pending_.clear();
  }
  SetStepFlag(false);
}

// --- cancelling and start-up ---

void TutorialManager::MadePurchase() {
  // Only a running tutorial ends: a later purchase or restore leaves the challenge and the
  // Civilian's level alone.
  if (Index() != TutorialsDone) CancelTutorial();
}

void TutorialManager::CheckForInternet() {
  TimeManager* time = TimeManager::Instance();
  // Without a TimeManager the time counts as not received, which also cancels.
  if (Index() != TutorialsDone && !(time && time->HasReceivedServerTime())) CancelTutorial();
}

void TutorialManager::CancelTutorial() {
  engine::Log::Info("[TutorialManager] The tutorial is cancelled");
  // Written first, so a DelayedStart or Transition still waiting for its frame finds no running
  // tutorial when it resumes and backs out.
  Write(TutorialsDone);
  advancing_ = false;
  pending_.clear();
  SetTutorialChallenge();
  StatsManager* stats = StatsManager::Current();
  if (CharacterLifetimeFlowDataObject* civilian = stats ? stats->ExtraInfo(Characters::Civilian) : nullptr) {
    // Only LEVEL_1 is raised, so a higher level is never lowered.
    if (civilian->UpgradeLevel() == ZombieUpgradeLevel::LEVEL_1)
      civilian->ForceUpgradeLevel(ZombieUpgradeLevel::LEVEL_2);
  } else if (SaveManager* save = Save()) {
    // The statistics are not loaded yet: the saved level is what they will read.
    const char* key = CharacterName(Characters::Civilian);
    const int level = save->GetListFieldSaveData(key, static_cast<int>(CharacterSaveList::UPGRADE_LEVEL), 0);
    if (level == static_cast<int>(ZombieUpgradeLevel::LEVEL_1)) {
      save->SetListFieldSaveData(key, static_cast<int>(CharacterSaveList::UPGRADE_LEVEL),
                                 static_cast<int>(ZombieUpgradeLevel::LEVEL_2));
      save->SaveData();
    }
  }
}

void TutorialManager::SetTutorialChallenge() {
  engine::Log::Info("[TutorialManager] The brain-pickup challenge becomes the active one");
  if (AchievementManager* challenges = AchievementManager::Current()) challenges->SetTutorialChallenge();
}

void TutorialManager::OnSaveDataInitialize() {
  SaveManager* save = Save();
  if (!save || !enabled_) return;
  // Index 0 is both the first tutorial and the default for a missing entry, so coins or a best
  // score are what tell a played save from a fresh one.
  if (save->GetIntSaveData(TutorialIndexCode, 0) == 0 &&
      (save->GetIntSaveData("Coins", 0) > 0 || save->GetIntSaveData("HighScore", 0) > 0))
    CancelTutorial();
  // After a cancel above this finds nothing to run. The step index is not saved, so a tutorial
  // left halfway begins again at step 0.
  if (Tutorial* t = RunningTutorial()) Restart(*t);
}

engine::GameObject* TutorialManager::FindElement(std::string_view path) {
  if (path.empty()) return nullptr;
  engine::GameObject* notch = UIScreenManager::notchPositionObj.get();
  return notch ? engine::UiLookup::Find(notch, path) : nullptr;
}

}  // namespace shamble
