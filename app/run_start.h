// The one call that starts a run from the substitute start (the controller's initialization and the
// countdown's end, which the screens give once they exist): the player's controller's, unless a test
// sets another.
#pragma once

namespace shamble {

// Starts a run; false (logged) when none could start.
using SubstituteStart = bool (*)();
// The hook the window, --play and the headless run call; nullptr restores the player's controller's.
void SetSubstituteStart(SubstituteStart start);
bool StartSubstituteRun();

}  // namespace shamble
