/*
 * Keeps the depth of nested menus up to date as buttons are added, and highlights the chosen
 * button. Adding a sub-menu button deepens its menu, and the change is passed down recursively to
 * the menus below.
 */
#include "services/debug/debug_menu.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace shamble {

namespace {
// Depths 0 to 64 are walked; at 65 the walk logs a warning and stops, which ends the recursion in
// a menu that contains itself.
constexpr int kDeepest = 64;
}

void DebugMenuList::AddButton(std::shared_ptr<DebugMenuButton> button) {
  if (!button) return;
  button->SetParentMenu(this);
  if (button->Type() == DebugMenuButton::ButtonType::SubMenu && button->SubMenu())
    button->SubMenu()->IncrementMenuLevel();
  buttons.push_back(std::move(button));
}

DebugMenuButton* DebugMenuList::GetButtonAtIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
  return buttons[static_cast<std::size_t>(index)].get();
}

void DebugMenuList::IncrementMenuLevel() {
  ++menuLevel;
  IncrementChildMenuLevels(0);
}

void DebugMenuList::IncrementChildMenuLevels() {
  IncrementChildMenuLevels(0);
}

// Adding C to B and then B to A leaves A at 0, B at 1 and C at 2.
void DebugMenuList::IncrementChildMenuLevels(int depth) {
  if (depth > kDeepest) {
    engine::Log::Warning("[DebugMenu] menus nested past " + std::to_string(kDeepest) + " levels (a loop?)");
    return;
  }
  for (const auto& b : buttons) {
    if (b->Type() != DebugMenuButton::ButtonType::SubMenu || !b->SubMenu()) continue;
    ++b->SubMenu()->menuLevel;
    b->SubMenu()->IncrementChildMenuLevels(depth + 1);
  }
}

void DebugMenuList::SetActiveButton(engine::GameObject* button) {
  // The old button is dimmed first, so choosing the active button again still leaves it opaque.
  if (engine::GameObject* old = activeButton.get())
    if (auto* image = old->GetComponent<engine::Image>()) image->setColor({1, 1, 1, 150.0f / 255.0f});
  activeButton = button;
  if (button)
    if (auto* image = button->GetComponent<engine::Image>()) image->setColor({1, 1, 1, 1});
}

}  // namespace shamble
