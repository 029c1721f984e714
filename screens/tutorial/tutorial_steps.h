// The kinds of tutorial step: each starts and ends itself, and the tutorial manager routes a report
// to the current step only when it is of the kind the report concerns. Steps are authored records
// (assets/tutorials.json); their only run-time state is a collect step's count and a dialog step's
// listening.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace shamble {

enum class StepKind {
  OneTime,
  SendUIMessage,
  WaitForEvent,
  WaitForDialog,
  CollectZombie,
  ShowPopup,
  HighlightButton
};

class TutorialStep {
 public:
  virtual ~TutorialStep() = default;
  // The step starts one frame after the previous one ended.
  bool delay = true;
  virtual StepKind kind() const = 0;
  virtual void Start() {}
  virtual void End() {}
  // A one-time step (and a message, which is one) passes right after it starts.
  bool IsOneTime() const { return kind() == StepKind::OneTime || kind() == StepKind::SendUIMessage; }
};

class OneTimeStep : public TutorialStep {
 public:
  StepKind kind() const override { return StepKind::OneTime; }
};

// Sends `messageName` to every component of the element at `buttonPath` that takes it.
class SendUIMessage : public OneTimeStep {
 public:
  std::string buttonPath, messageName;
  StepKind kind() const override { return StepKind::SendUIMessage; }
  void Start() override;
};

class WaitForEventStep : public TutorialStep {
 public:
  std::string eventName;
  StepKind kind() const override { return StepKind::WaitForEvent; }
};

// Holds the overlay up until the first "DialogOpen" or "CloseDialog".
class WaitForDialog : public TutorialStep {
 public:
  StepKind kind() const override { return StepKind::WaitForDialog; }
  ~WaitForDialog() override;
  void Start() override;
  bool listening() const { return listening_; }

 private:
  void OnDialog();
  void Listen(bool on);
  bool listening_ = false;
};

class CollectZombieStep : public TutorialStep {
 public:
  int zombiesToCollect = 1;
  int zombiesCollected = 0;
  StepKind kind() const override { return StepKind::CollectZombie; }
  void Start() override { zombiesCollected = 0; }
  // One eaten human; true when the count is reached.
  bool CollectZombie() { return ++zombiesCollected >= zombiesToCollect; }
};

// Pauses time and shows the overlay's popup with its pages (localization keys).
class ShowPopupStep : public TutorialStep {
 public:
  std::vector<std::string> descriptionKeys;
  std::string buttonPath;
  bool flipArrow = false;
  bool panelDown = false;
  int showRewardAtStep = 0;
  std::string rewardPath, rewardMessagePath, rewardMessage;
  bool dismissImmediate = false;
  bool waitForInput = false;
  StepKind kind() const override { return StepKind::ShowPopup; }
  void Start() override;
  void End() override;
};

// Pauses time and highlights the element at `buttonPath`; its press completes the step.
class HighlightButtonStep : public TutorialStep {
 public:
  engine::Vector3 offset{};
  std::string buttonPath;
  std::vector<std::string> screenfilters;
  bool animationUp = true;
  StepKind kind() const override { return StepKind::HighlightButton; }
  void Start() override;
  void End() override;
};

}  // namespace shamble
