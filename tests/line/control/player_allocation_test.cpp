// A run of the player's line allocates nothing on the heap per frame once warmed up: walking,
// steering by swipes and taps, standing with the arrows' look-out, and the camera's moves.
#include <gtest/gtest.h>

#include "tests/line/allocation_counter.h"
#include "tests/line/control/player_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::player_test {
namespace {

class PlayerAllocation : public PlayerTest {
 protected:
  // Frames with the counter armed from after the input's own start-of-frame work (it registered
  // first, with the first touch) to the end of the frame; returns the allocations seen.
  long Counted(int frames) {
    alloc_count::count = 0;
    counting = true;
    Steps(frames);
    counting = false;
    return alloc_count::count;
  }
  void Arm() {
    engine::Engine::frameBegin().Add([this] { alloc_count::armed = counting; });
    engine::Engine::endOfFrame().Add([] { alloc_count::armed = false; });
  }
  bool counting = false;
};

TEST_F(PlayerAllocation, WalkingSteeringStandingAndTheCameraAllocateNothingPerFrame) {
  StartRun();
  // The real thin defaults from here on: the recording doubles build text.
  lineDoubles.Clear();
  lineDoubles.spawning.fn.IsInCameraView = [](const engine::Vector3&) { return true; };
  // Warm-up: the first touch and the first turn size the input's and the line's storage.
  SwipeBy(120, 0);
  Arm();
  Steps(30);
  EXPECT_EQ(Counted(30), 0);
  // A swipe, fed between armed frames (the input queue is the test's, not the frame's).
  engine::Input::TouchDown(0, {kTouchX, kTouchY});
  EXPECT_EQ(Counted(1), 0);
  engine::Input::TouchMove(0, {kTouchX, kTouchY + 120});
  EXPECT_EQ(Counted(1), 0);
  engine::Input::TouchUp(0);
  EXPECT_EQ(Counted(20), 0);
  EXPECT_EQ(c->nextDir, MoveDir::Up);
  c->IncreaseDist(5);
  c->TryShakeCam();  // starting the shake makes its routine; its frames allocate nothing
  EXPECT_EQ(Counted(40), 0);
  line->StopMoving();
  Steps(2);
  EXPECT_EQ(Counted(30), 0);  // standing: arrows and their casts
}

}  // namespace
}  // namespace shamble::player_test
