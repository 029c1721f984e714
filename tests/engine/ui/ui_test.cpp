/*
 * Checks how a RectTransform derives its size from its parent, and that a label returns its text
 * unchanged, markup included.
 */
#include "engine/ui/ui.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

class UiTest : public engine::test_support::EngineTest {};

TEST_F(UiTest, RectSizeIsTheParentSpanBetweenTheAnchorsPlusSizeDelta) {
  auto* canvas = GameObject::Create("canvas");
  auto* root = canvas->AddComponent<RectTransform>();
  root->sizeDelta = {800, 600};
  auto* child = GameObject::Create("panel", canvas)->AddComponent<RectTransform>();
  child->anchorMin = {0.25f, 0};
  // The anchors span half the parent's width and all of its height: 0.5 * 800 - 20 = 380 and 1 *
  // 600 + 10 = 610.
  child->anchorMax = {0.75f, 1};
  child->sizeDelta = {-20, 10};
  EXPECT_FLOAT_EQ(root->rectWidth(), 800);
  EXPECT_FLOAT_EQ(child->rectWidth(), 380);
  EXPECT_FLOAT_EQ(child->rectHeight(), 610);
  // Scale set through the rectangle is the object's own transform scale.
  child->setLocalScale({2, 3, 1});
  EXPECT_FLOAT_EQ(child->transform().localScale().y, 3);
}

TEST_F(UiTest, LabelKeepsItsTextWithMarkup) {
  auto* label = GameObject::Create("label")->AddComponent<TextLabel>();
  EXPECT_EQ(label->text(), "");
  label->setText("<b>12</b> seconds");
  EXPECT_EQ(label->text(), "<b>12</b> seconds");
}

}  // namespace
