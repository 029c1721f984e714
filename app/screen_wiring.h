// Puts the screen manager and the popup stack behind the hub's screen calls.
#pragma once

namespace shamble {

// Installs the screens' operations in the foundation's screen hooks (after they were reset) and
// starts the screen manager's state afresh.
void InstallScreens();

}  // namespace shamble
