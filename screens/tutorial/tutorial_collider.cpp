/*
 * Pauses the zombie line for an instruction when the player's head body touches the trigger.
 * OnEnable subscribes Activate to the restart broadcast, OnDisable drops that subscription, and
 * the trigger handler disarms the collider once it has fired.
 */
#include "screens/tutorial/tutorial_collider.h"

#include "engine/physics/collider.h"
#include "foundation/core/game_broadcasts.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/control/player_zombie_controller.h"
#include "line/line/zombie_line.h"
#include "screens/tutorial/tutorial_manager.h"

namespace shamble {

void TutorialCollider::OnEnable() {
  if (restartId_) GameBroadcasts::onRestartGame.Remove(restartId_);
  restartId_ = GameBroadcasts::onRestartGame.Add([this] { Activate(); }, this);
}

void TutorialCollider::OnDisable() {
  if (restartId_) GameBroadcasts::onRestartGame.Remove(restartId_);
  restartId_ = 0;
}

void TutorialCollider::OnTriggerEnter(engine::Collider& other) {
  if (!isActive) return;
  TutorialManager* tutorial = TutorialManager::Instance();
  bool allPassed = true;
  // A missing manager counts as not passed, so a collider with names listed still acts then.
  for (const std::string& t : activeDuringThese)
    if (!tutorial || !tutorial->PassedTutorial(t)) allPassed = false;
  if (allPassed) return;
  engine::GameObject* obj = other.gameObject();
  if (!obj->CompareTag("Zombie")) return;
  auto* body = obj->GetComponent<Humanoid>();
  Zombie* link = body ? body->zombie.get() : nullptr;
  PlayerZombieController* player = PlayerZombieController::playerZombie();
  if (!link || !player || player->HeadBody() != body) return;
  ZombieLine* line = link->GetLine();
  if (!line) return;
  line->PauseAndDoTutorial(instruction, unlockInputAfterThis);
  // Disarmed only after the pause went out, so a contact that fails a check above leaves it armed.
  isActive = false;
}

}  // namespace shamble
