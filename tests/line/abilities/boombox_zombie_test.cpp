// The boombox cycle: a pause, then the bubble, then the music for its song time, then the bubble
// clears and the pause starts again; joining a line stops the music.
#include "line/abilities/boombox_zombie.h"

#include "tests/line/abilities/ability_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

class Boombox : public AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    auto j = DefaultTuning();
    j["initialSpeed"] = 1.0;
    j["boomboxerRadius"] = 4.0;
    j["boomboxerSingTime"] = 3.0;
    j["boomboxerCooldown"] = 5.0;
    Tune(j);
    Give(Characters::SurferMale, SpecialZombieTypes::Boomboxer);
    lineDoubles.humans.fn.HumansDoBoombox = [this](engine::GameObject&, const Vector3&, float radius, bool,
                                                   HumanSet&) {
      ++plays;
      lastRadius = radius;
    };
    lineDoubles.humans.fn.HumansStopBoombox = [this](engine::GameObject&) { ++stops; };
  }
  int plays = 0, stops = 0;
  float lastRadius = 0;
};

TEST_F(Boombox, PausesFiveSecondsThenPlaysThreeAndClearsItsBubble) {
  Zombie* head = WalkingPlayerLine({25, 0, 18}, Characters::SurferMale);
  Humanoid* body = head->GetHumanoid();
  auto* bubble = body->gameObject()->AddComponent<TextBubble>();
  body->textBubble = bubble;
  Steps(1);  // the line starts walking
  Steps(249);
  EXPECT_EQ(bubble->current, TextBubbleStates::None);
  Steps(1);  // 5 s of head updates
  EXPECT_EQ(bubble->current, TextBubbleStates::Boombox);
  EXPECT_EQ(plays, 0);  // the music starts with the next update
  stops = 0;
  Steps(149);
  EXPECT_EQ(plays, 149);
  EXPECT_FLOAT_EQ(lastRadius, 4.0f);
  EXPECT_EQ(bubble->current, TextBubbleStates::Boombox);
  EXPECT_EQ(stops, 0);
  Steps(1);  // 3 s of music
  EXPECT_EQ(plays, 150);
  EXPECT_EQ(bubble->current, TextBubbleStates::None);
  EXPECT_EQ(stops, 1);
  auto* box = AbilityOf<BoomboxZombie>(head);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->CurState(), BoomboxZombie::State::Normal);
  EXPECT_EQ(box->CurTimer(), 0.0f);
}

TEST_F(Boombox, JoiningALineStopsTheMusicAndStartsThePause) {
  Zombie* head = WalkingPlayerLine({25, 0, 18}, Characters::SurferMale);
  auto* box = AbilityOf<BoomboxZombie>(head);
  ASSERT_NE(box, nullptr);
  Steps(1);
  box->SpecialZombieStaggeredUpdate(5.0f);
  ASSERT_EQ(box->CurState(), BoomboxZombie::State::Boombox);
  box->SpecialZombieStaggeredUpdate(1.0f);
  ASSERT_EQ(plays, 1);
  stops = 0;
  head->SetLine(line);
  EXPECT_EQ(box->CurState(), BoomboxZombie::State::Normal);
  EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace shamble::line_test
