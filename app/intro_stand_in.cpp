#include "app/intro_stand_in.h"

#include "foundation/core/event_manager.h"

namespace shamble {

void IntroStandIn::OnEnable() {
  // A sequence ends with its object's deactivation, so a hidden intro never completes.
  StopAllSequences();
  StartSequence(CountDown());
}

engine::Sequence IntroStandIn::CountDown() {
  co_await engine::WaitSeconds(introLength);
  EventManager::TriggerEvent("CountdownComplete");
}

}  // namespace shamble
