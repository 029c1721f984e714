/*
 * Checks an object that waits for timeBeforeSink, sinks at sinkingSpeed and is switched off 0.5
 * below the ground. Activation starts the wait, and the restart broadcast removes the object
 * whatever phase it is in. Frames last exactly 1/64 s, so each change can be pinned to a single
 * frame.
 */
#include "field/pickups/sinking_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "foundation/core/game_broadcasts.h"

using namespace shamble;
using engine::Engine;
using engine::GameObject;

namespace {

constexpr double kFrame = 1.0 / 64.0;

class SinkingObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  static SinkingObject* Make(float timeBeforeSink, float sinkingSpeed, float height = 0) {
    GameObject* obj = GameObject::Create("Tombstone");
    // Activation comes last, so the wait begins with both times already set.
    obj->SetActive(false);
    obj->transform().setPosition({3, height, 4});
    auto* s = obj->AddComponent<SinkingObject>();
    s->timeBeforeSink = timeBeforeSink;
    s->sinkingSpeed = sinkingSpeed;
    obj->SetActive(true);
    return s;
  }
};

TEST_F(SinkingObjectTest, ZeroWaitSinksFromTheSecondFrame) {
  SinkingObject* s = Make(0, 2);
  Engine::Frame(kFrame);
  EXPECT_EQ(s->curState, SinkingObject::State::sinking);
  // The frame that changes the state does not move the object yet; the first step down comes with
  // the next one.
  EXPECT_FLOAT_EQ(s->transform().position().y, 0);
  Engine::Frame(kFrame);
  EXPECT_FLOAT_EQ(s->transform().position().y, -2 * kFrame);
}

TEST_F(SinkingObjectTest, WaitsThenSinksAndIsSwitchedOff) {
  SinkingObject* s = Make(1.0f, 2.0f);
  // A wait of 1 s is 64 frames: after 63 the object is still waiting, and the 64th turns it to
  // sinking.
  Engine::RunFrames(63, kFrame);
  EXPECT_EQ(s->curState, SinkingObject::State::normal);
  Engine::RunFrames(1, kFrame);
  EXPECT_EQ(s->curState, SinkingObject::State::sinking);
  Engine::RunFrames(15, kFrame);
  EXPECT_TRUE(s->gameObject()->activeSelf());
  Engine::RunFrames(1, kFrame);  // 16 frames at 2 u/s: -0.5
  EXPECT_FALSE(s->gameObject()->activeSelf());

  // Activated again, it waits afresh.
  s->transform().setPosition({3, 0, 4});
  s->gameObject()->SetActive(true);
  EXPECT_EQ(s->curState, SinkingObject::State::normal);
  EXPECT_FLOAT_EQ(s->curTimer, 0);
}

// Each object leaves the restart broadcast while it is being delivered; every one is still removed.
TEST_F(SinkingObjectTest, RestartRemovesEveryObjectAtOnce) {
  // After three frames the object with no wait is already sinking while the other two still wait,
  // so the restart meets both phases.
  std::vector<SinkingObject*> all = {Make(5, 1), Make(0, 1), Make(2, 1)};
  Engine::RunFrames(3, kFrame);
  GameBroadcasts::onRestartGame();
  for (auto* s : all) EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_TRUE(GameBroadcasts::onRestartGame.Empty());
}

}  // namespace
