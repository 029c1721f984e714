// The calls the play field makes into the character bodies, the line, the acts, the screens, the
// tutorial, the score record and the platform. Each starts as a thin default; the part that owns the
// operation installs its real one when it is built.
#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace shamble {

// What the map layout reads of the score record.
struct ScoreLayoutInfo {
  // The tutorial step until which the tutorial layout is used.
  std::string randomizeAfterThis;
  int MinAmountEasyMatches = 0;
  int MaxAmountEasyMatches = 0;
  int EasyModeHighScoreThreshold = 0;
};

struct FieldHooks {
  // Humanoid.ConvertToHuman on a pooled body about to be placed.
  std::function<void(engine::GameObject* body)> ConvertToHuman = [](engine::GameObject*) {};
  // ActsManager.ClearHumans: every active pooled human switched off.
  std::function<void()> ClearHumans = [] {};
  // ActsManager's initial humans, run as a sequence owned by the spawner; none by default.
  std::function<engine::Sequence()> InitialHumans;
  // ActsManager.CreateLivingBackground, at the end of each map layout.
  std::function<void()> CreateLivingBackground = [] {};
  // True while the screen manager has a player controller whose head exists.
  std::function<bool()> HasPlayerHead = [] { return false; };
  // TutorialManager.PassedTutorial for a named step (a fresh game has passed none).
  std::function<bool(const std::string& step)> PassedTutorial = [](const std::string&) { return false; };
  // ScoreManager.Instance.scoreInfo; nullptr until the score manager exists (the map layout then uses
  // its own authored copy).
  std::function<const ScoreLayoutInfo*()> ScoreInfo = [] { return nullptr; };
  // True when the object carries the zombie link at the head of its line and that line is limboing.
  std::function<bool(engine::GameObject* other)> IsLimboingHead = [](engine::GameObject*) { return false; };
  // HapticsFeedbackManager.Impact (0 light, 1 medium, 2 heavy).
  std::function<void(int strength)> HapticImpact = [](int) {};
};

// The process-wide hook table.
FieldHooks& fieldHooks();
// Puts every hook back to its thin default (tests).
void ResetFieldHooks();

}  // namespace shamble
