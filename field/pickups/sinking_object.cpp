/*
 * Waits out a timer, then lowers the object until it is deep enough to be switched off.
 */
#include "field/pickups/sinking_object.h"

#include "engine/core/time.h"
#include "foundation/core/game_broadcasts.h"

namespace shamble {

void SinkingObject::OnEnable() {
  // The callback captures this, so OnDisable must remove it by the stored id.
  restartListener_ = GameBroadcasts::onRestartGame.Add([this] { Restart(); }, this);
  curState = State::normal;
  curTimer = 0;
}

void SinkingObject::OnDisable() {
  GameBroadcasts::onRestartGame.Remove(restartListener_);
  restartListener_ = 0;
}

void SinkingObject::Restart() {
  gameObject()->SetActive(false);
}

void SinkingObject::Update() {
  if (curState == State::normal) {
    curTimer += engine::Time::deltaTime();
    // The frame that ends the wait only changes the state; the descent starts with the next
    // update.
    if (curTimer >= timeBeforeSink) curState = State::sinking;
    return;
  }
  engine::Vector3 p = transform().position();
  p.y -= sinkingSpeed * engine::Time::deltaTime();
  transform().setPosition(p);
  if (p.y <= kSunkHeight) gameObject()->SetActive(false);
}

}  // namespace shamble
