// A scene object that stays for a while, then sinks into the ground and is switched off; a restart of
// the game removes it at once.
#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace shamble {

class SinkingObject : public engine::Component {
 public:
  enum class State : int { normal = 0, sinking = 1 };

  static constexpr float kSunkHeight = -0.5f;

  // Authored.
  float timeBeforeSink = 0;  // seconds
  float sinkingSpeed = 1;    // units per second

  // State.
  State curState = State::normal;
  float curTimer = 0;

  // Restart-game: switched off, whatever its state.
  void Restart();

 protected:
  // When activated: follows restart-game, and starts its wait.
  void OnEnable() override;
  // Each frame, scaled game time: waits timeBeforeSink, then goes down until kSunkHeight.
  void Update() override;
  // When deactivated: stops following restart-game.
  void OnDisable() override;

 private:
  engine::Event<>::Id restartListener_ = 0;
};

}  // namespace shamble
