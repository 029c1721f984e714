// The one call that starts a run from the substitute start (the controller's initialization and the
// countdown's end, which the screens give once they exist). The player's controller provides it; the
// lead points the hook at it when that lands. Until then a stand-in raises a standing head.
#pragma once

namespace shamble {

// Starts a run; false (logged) when none could start.
using SubstituteStart = bool (*)();
// The hook the window, --play and the headless run call; nullptr restores the stand-in.
void SetSubstituteStart(SubstituteStart start);
bool StartSubstituteRun();
// The stand-in: the player's line gets a head at its controller's start position, standing.
bool StandInSubstituteStart();

}  // namespace shamble
