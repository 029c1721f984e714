// The interface's coin presentations: the header's roll-out panel, the flying coins' spawner and the
// popup template "GenericCoinPresentation".
#pragma once
#include "engine/core/object.h"

namespace shamble {

// The Header component on the coins container's parent, "RewardPresentation" under the container (its
// roll-out, amount label and animator; inactive), and "CoinSpawner" last under "NotchPosition" (the flying
// coins toward `hudCoin`, or the header's coins container).
void BuildCoinPresentations(engine::GameObject& notch, engine::GameObject& coinsContainer,
                            engine::GameObject* hudCoin);
// Registers "GenericCoinPresentation".
void RegisterCoinTemplates();

}  // namespace shamble
