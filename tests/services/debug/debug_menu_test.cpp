// The debug menu's model: menu depths as lists are nested in either order, dynamic menus built only
// when asked, the highlighted button.
#include "services/debug/debug_menu.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

using DebugMenu = engine::test_support::EngineTest;

// Wraps a list in a button, which is how one list gets nested in another. The caller keeps its own
// shared pointer and can read the list's level afterwards.
std::shared_ptr<DebugMenuButton> SubButton(std::shared_ptr<DebugMenuList> menu) {
  return std::make_shared<DebugMenuSubMenuButton>("sub", nullptr, std::move(menu));
}

// Adding a submenu button moves the attached list down one level, together with the lists already
// hanging below it. With the leaf in the middle list first, the leaf goes to 1, then attaching
// middle to root makes middle 1 and leaf 2.
TEST_F(DebugMenu, DepthsFollowTheOrderTheListsAreAttached) {
  // Innermost first: the leaf ends two below the root.
  auto root = std::make_shared<DebugMenuList>("root");
  auto middle = std::make_shared<DebugMenuList>("middle");
  auto leaf = std::make_shared<DebugMenuList>("leaf");
  middle->AddButton(SubButton(leaf));
  root->AddButton(SubButton(middle));
  EXPECT_EQ(leaf->MenuLevel(), 2);
  EXPECT_EQ(middle->MenuLevel(), 1);
  EXPECT_EQ(root->MenuLevel(), 0);
  // The middle list attached first: the leaf only goes one level down.
  auto root2 = std::make_shared<DebugMenuList>("root");
  auto middle2 = std::make_shared<DebugMenuList>("middle");
  auto leaf2 = std::make_shared<DebugMenuList>("leaf");
  root2->AddButton(SubButton(middle2));
  middle2->AddButton(SubButton(leaf2));
  // The leaf goes from 0 to 1 and stays there, because attaching adds one step and does not add
  // the parent's own depth of 1.
  EXPECT_EQ(leaf2->MenuLevel(), 1);
  EXPECT_EQ(middle2->GetButtonAtIndex(0)->ParentMenu(), middle2.get());
  EXPECT_EQ(root2->GetNumButtons(), 1);
  // An index one past the last button answers null, so callers have to check the result.
  EXPECT_EQ(root2->GetButtonAtIndex(1), nullptr);
}

TEST_F(DebugMenu, ButtonsRunTheirActionsAndADynamicMenuIsBuiltOnlyWhenAsked) {
  int calls = 0, built = 0;
  DebugMenuButton action("go", nullptr, [&] { ++calls; });
  action.CallAction();
  EXPECT_EQ(calls, 1);
  DebugMenuDynamicSubMenuButton dynamic("dyn", nullptr, [&] {
    ++built;
    return std::make_shared<DebugMenuList>("built");
  });
  EXPECT_EQ(built, 0);
  EXPECT_EQ(dynamic.SubMenu(), nullptr);
  auto root = std::make_shared<DebugMenuList>("root");
  // Runs the builder and keeps its list, which SubMenu returns from then on. The list stays at
  // level 0 because the dynamic button itself was never added to a menu.
  dynamic.CallDynamicAction();
  EXPECT_EQ(built, 1);
  ASSERT_NE(dynamic.SubMenu(), nullptr);
  EXPECT_EQ(dynamic.SubMenu()->MenuLevel(), 0);
  DebugMenuInfoButton info("info", nullptr, [] { return std::string("fps 60"); });
  EXPECT_EQ(info.CallInfoAction(), "fps 60");
  EXPECT_EQ(info.Type(), DebugMenuButton::ButtonType::Info);
}

TEST_F(DebugMenu, TheActiveButtonIsOpaqueAndThePreviousOneDims) {
  DebugMenuList list;
  auto* first = engine::GameObject::Create("First");
  auto* a = first->AddComponent<engine::Image>();
  // Starts red so that the check below shows the highlight replacing the whole colour with opaque
  // white, not just the alpha.
  a->setColor({1, 0, 0, 1});
  list.SetActiveButton(first);  // none before: only highlights
  EXPECT_EQ(a->color(), (engine::Color{1, 1, 1, 1}));
  auto* second = engine::GameObject::Create("Second");
  auto* b = second->AddComponent<engine::Image>();
  list.SetActiveButton(second);
  // Dimming lowers the alpha to 150/255, about 0.588, which is compared with a tolerance because
  // it is a float quotient.
  EXPECT_NEAR(a->color().a, 150.0f / 255.0f, 1e-6f);
  EXPECT_EQ(b->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(list.ActiveButton(), second);
}

}  // namespace
}  // namespace shamble
