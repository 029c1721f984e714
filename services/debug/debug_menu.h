// The model of a developer debug menu: nested lists of labelled buttons that run an action, open a
// fixed sub-menu, build one on demand or show a text. Nothing in the game builds or shows a menu;
// the two scene components are inert.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace shamble {

class DebugMenuList;

class DebugMenuButton {
 public:
  enum class ButtonType { Callback = 0, SubMenu = 1, DynamicSubMenu = 2, Info = 3 };
  using LabelDelegate = std::function<std::string()>;
  using DynamicSubMenuAction = std::function<std::shared_ptr<DebugMenuList>()>;
  using InfoAction = std::function<std::string()>;

  DebugMenuButton(std::string label, LabelDelegate labelUpdate, std::function<void()> action)
      : label(std::move(label)), labelUpdateDelegate(std::move(labelUpdate)), action(std::move(action)) {}
  virtual ~DebugMenuButton() = default;

  const std::string& Label() const { return label; }
  const LabelDelegate& LabelUpdateDelegate() const { return labelUpdateDelegate; }
  ButtonType Type() const { return buttonType; }
  const std::shared_ptr<DebugMenuList>& SubMenu() const { return subMenu; }
  void SetSubMenu(std::shared_ptr<DebugMenuList> menu) { subMenu = std::move(menu); }
  DebugMenuList* ParentMenu() const { return parentMenu; }
  void SetParentMenu(DebugMenuList* menu) { parentMenu = menu; }

  void CallAction() {
    if (action) action();
  }
  // The dynamic sub-menu, built now (its depth is not adjusted).
  void CallDynamicAction() {
    if (dynamicAction) subMenu = dynamicAction();
  }
  std::string CallInfoAction() { return infoAction ? infoAction() : std::string(); }

 protected:
  std::string label;
  LabelDelegate labelUpdateDelegate;
  ButtonType buttonType = ButtonType::Callback;
  std::function<void()> action;
  DynamicSubMenuAction dynamicAction;
  InfoAction infoAction;
  std::shared_ptr<DebugMenuList> subMenu;
  DebugMenuList* parentMenu = nullptr;
};

class DebugMenuSubMenuButton : public DebugMenuButton {
 public:
  DebugMenuSubMenuButton(std::string label, LabelDelegate labelUpdate, std::shared_ptr<DebugMenuList> menu)
      : DebugMenuButton(std::move(label), std::move(labelUpdate), nullptr) {
    buttonType = ButtonType::SubMenu;
    subMenu = std::move(menu);
  }
};

class DebugMenuDynamicSubMenuButton : public DebugMenuButton {
 public:
  DebugMenuDynamicSubMenuButton(std::string label, LabelDelegate labelUpdate, DynamicSubMenuAction build)
      : DebugMenuButton(std::move(label), std::move(labelUpdate), nullptr) {
    buttonType = ButtonType::DynamicSubMenu;
    dynamicAction = std::move(build);
  }
};

class DebugMenuInfoButton : public DebugMenuButton {
 public:
  DebugMenuInfoButton(std::string label, LabelDelegate labelUpdate, InfoAction info)
      : DebugMenuButton(std::move(label), std::move(labelUpdate), nullptr) {
    buttonType = ButtonType::Info;
    infoAction = std::move(info);
  }
};

class DebugMenuList {
 public:
  explicit DebugMenuList(std::string label = "") : label(std::move(label)) {}

  const std::string& Label() const { return label; }
  bool SingleColumn() const { return singleColumn; }
  void SetSingleColumn(bool on) { singleColumn = on; }
  int MenuLevel() const { return menuLevel; }
  engine::GameObject* ActiveButton() const { return activeButton.get(); }

  // Appends the button and makes this its parent; a sub-menu button's menu (and every menu nested
  // below it) goes one level deeper.
  void AddButton(std::shared_ptr<DebugMenuButton> button);
  int GetNumButtons() const { return static_cast<int>(buttons.size()); }
  // nullptr outside the list.
  DebugMenuButton* GetButtonAtIndex(int index) const;
  void IncrementMenuLevel();
  void IncrementChildMenuLevels();
  // The previous active button's image dims to alpha 150/255, the new one is opaque white.
  void SetActiveButton(engine::GameObject* button);

 private:
  // Guards against a menu that (by mistake) contains itself.
  void IncrementChildMenuLevels(int depth);
  std::string label;
  std::vector<std::shared_ptr<DebugMenuButton>> buttons;
  bool singleColumn = true;
  int menuLevel = 0;
  engine::Ref<engine::GameObject> activeButton;
};

// The menu's scene components: inert.
class DebugMenuActivator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> debugMenu;
};

class DebugMenuData : public engine::Component {
 public:
  bool close = false;
  virtual void BuildDebugMenu(DebugMenuList&) {}
  virtual std::string GetInfoText() { return ""; }
  void OnEnable() override { close = false; }
  void CloseMenu() { close = true; }
  bool TriggeredClose() const { return close; }
};

class DebugMenuButtonEvents : public engine::Component {};

}  // namespace shamble
