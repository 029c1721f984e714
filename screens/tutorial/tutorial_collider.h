// A place on the beach where the first tutorial stops the run for one movement: when the player's
// head enters its trigger (once per run, while one of its tutorials is not passed), the line arms the
// instruction and raises "Guided Movement". The restart that prepares the next run arms it again.
#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "line/line/tutorial_instruction.h"

namespace shamble {

class TutorialCollider : public engine::Component {
 public:
  // The tutorials (by name) during which it acts; none listed counts as all passed.
  std::vector<std::string> activeDuringThese;
  TutorialInstruction instruction = TutorialInstruction::none;
  bool unlockInputAfterThis = false;
  bool isActive = true;

  void Activate() { isActive = true; }
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Event<>::Id restartId_ = 0;
};

}  // namespace shamble
