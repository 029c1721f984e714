// The web addresses the game opens (its store page, the support page, the other games' pages), kept
// as settings in assets/settings.json under "links".
#pragma once
#include <string>

namespace shamble {

// The address set under "links" / `name`; "" (logged) when it is missing or not text.
std::string LinkSetting(const std::string& name);

}  // namespace shamble
