// The templates of the zombie-of-the-cycle, daily login and coin miner dialogs.
#pragma once
#include <string_view>

namespace shamble {

// Registers "ZombieCycleDialog", "DailyLoginDialog" and "Miner".
void RegisterTimedRewardTemplates();
bool IsTimedRewardTemplate(std::string_view name);

}  // namespace shamble
