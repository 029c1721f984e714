/*
 * Guards the start of a request and polls its state frame by frame.
 */
#include "foundation/common/request.h"

namespace shamble {

bool Request::Activate() {
  // Only Active refuses, so a finished or failed request can be activated again.
  if (currentState == State::Active) return false;
  currentState = State::Active;
  return true;
}

engine::Sequence Request::WaitForCompletion() {
  while (currentState == State::Active || currentState == State::Failed) co_await engine::NextFrame();
}

engine::Sequence BaseRequestErrorResolver::HandleRequestFailure(Request&) {
  co_return;
}

}  // namespace shamble
