// The UI templates by name: the game's canvas with the paths the screens look up, the dialog
// skeletons the popups fill in, and a test card for looking at the window's drawing.
#pragma once
#include <string_view>

namespace shamble {

// Registers "UICanvas", "OkayOnlyDialog_Prefab", "TwoButtonDialog", "NotificationDialog" and
// "UiTestCanvas" with the engine's templates.
void RegisterUiTemplates();
// Whether `name` is one of those (what `--show-ui` may put on the screen).
bool IsUiTemplate(std::string_view name);

}  // namespace shamble
