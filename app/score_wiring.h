// Puts the score keeper, the till's coin balance and the coin presentations behind the calls the
// foundation, the line and the play field make.
#pragma once

namespace shamble {

void InstallScoreKeeper();

}  // namespace shamble
