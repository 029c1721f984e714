// The first run's guided-movement places in the game scene: built from assets/tutorials.json, inert
// for anything but the player's head, and armed again by the restart that prepares the next run.
#include "screens/tutorial/tutorial_collider.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "foundation/core/game_broadcasts.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

TEST(TutorialColliderGame, ThePlacesAreBuiltIgnoreOtherBodiesAndComeBackWithTheRestart) {
  engine::test_support::TempDataDir dir{"shamble-tutorial-colliders"};
  test_support::BootTheGame(4.0);
  engine::GameObject* holder = engine::GameObject::Find("TutorialColliders");
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->childCount(), 5);
  auto* first = holder->GetChild(0)->GetComponent<TutorialCollider>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->instruction, TutorialInstruction::swipeRight);
  EXPECT_TRUE(holder->GetChild(4)->GetComponent<TutorialCollider>()->unlockInputAfterThis);
  EXPECT_TRUE(holder->GetChild(0)->GetComponent<engine::BoxCollider>()->isTrigger);

  // A body that is not the player's head: nothing.
  auto* stranger = engine::GameObject::Create("Stranger");
  stranger->setTag("Zombie");
  auto* box = stranger->AddComponent<engine::BoxCollider>();
  first->OnTriggerEnter(*box);
  EXPECT_TRUE(first->isActive);

  first->isActive = false;
  GameBroadcasts::onRestartGame.Invoke();
  EXPECT_TRUE(first->isActive);
  test_support::ShutTheGame();
}

}  // namespace
}  // namespace shamble
