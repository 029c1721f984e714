// The bat-wielding human's chase, swing and run-away; the sunbather asleep on its cell; the emoji
// bubble; the shipped humans record.
#include <functional>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "field/humans/humans_record.h"
#include "field/humans/shaun.h"
#include "field/humans/sunbather.h"
#include "field/humans/text_bubble_controller.h"
#include "line/body/zombie.h"
#include "tests/field/humans/humans_test_support.h"
#include "tests/support/field_port_doubles.h"

namespace shamble::humans_test {
namespace {

using engine::Vector3;

// MakeShaun hands the component the address of shaunVars, so the variables live in the fixture and
// outlast each step a test runs.
class SpecialHumansTest : public HumansTest {
 protected:
  void SetUp() override {
    HumansTest::SetUp();
    Point(2, 2);
    Point(40, 30);
    // Both values are pinned here because the tests below depend on them: a zombie 0.8 or 0.5 away
    // counts as in reach, and a swing starts a cooldown of exactly 1.0.
    shaunVars.meleeRange = 1.0f;
    shaunVars.meleeCooldown = 1.0f;
  }
  // Takes the single member of a fresh pool. humanVars is set before Place, so whatever placing
  // him starts already works with the test's reach and cooldown.
  Shaun* MakeShaun(Vector3 at) {
    engine::GameObject* pool = Pool(Characters::Shaun, 1);
    auto* s = pool->GetChild(0)->GetComponent<Shaun>();
    s->humanVars = &shaunVars;
    Place(pool, at);
    return s;
  }
  HumanDataObject shaunVars;
};

TEST_F(SpecialHumansTest, ShaunStandsWithoutTheArmedRegistryAndChasesOnceItIsThere) {
  Shaun* shaun = MakeShaun({10, 0, 10});
  EXPECT_EQ(shaun->curState, Shaun::ShaunStates::Chase);
  // Kept from before the steps, since the check below wants his x to be exactly unchanged: he is
  // in Chase from the start, but that state alone must not move him.
  const Vector3 at = shaun->transform().position();
  Steps(20);
  EXPECT_EQ(shaun->transform().position().x, at.x) << "no zombie to chase: he stands";
  EXPECT_EQ(static_cast<int>(shaun->GetHumanoid()->textBubble->current),
            static_cast<int>(TextBubbleStates::Freeze));

  Humanoid* zombie = HumanoidTemplate::Build(Characters::Civilian, nullptr, nullptr, false);
  zombie->transform().setPosition({16, 0, 10});
  // A lambda without captures can name a static local but not an ordinary one. The value is
  // assigned on its own line because a static's initialiser would run just once, leaving a stale
  // pointer if the test were repeated in one process.
  static Humanoid* chased;
  chased = zombie;
  // Answers only when copRule is true, so the target check below also proves that Shaun searches
  // with that rule switched on.
  fieldDoubles.cops.fn.FindClosestZombie = [](const Vector3&, bool copRule) -> engine::GameObject* {
    return copRule ? chased->gameObject() : nullptr;
  };
  Steps(1);
  EXPECT_EQ(shaun->curTarget.get(), zombie->gameObject());
  Steps(200);
  // Measured against the fixed point where the zombie was put. He starts 6 units from it, so
  // anything under 5 means he has really closed in.
  EXPECT_LT((shaun->transform().position() - Vector3{16, 0, 10}).magnitude(), 5.0f)
      << "he walked to the zombie";
}

TEST_F(SpecialHumansTest, ShaunSwingsTheFrameAfterReachAndRunsAwayForTheCooldown) {
  Shaun* shaun = MakeShaun({10, 0, 10});
  Humanoid* zombie = HumanoidTemplate::Build(Characters::Civilian, nullptr, nullptr, false);
  // 0.8 from Shaun and so inside the melee range of 1.0. He need not walk first, which lets the
  // next steps be counted one by one.
  zombie->transform().setPosition({10.8f, 0, 10});
  static Humanoid* chased;
  chased = zombie;
  fieldDoubles.cops.fn.FindClosestZombie = [](const Vector3&, bool) { return chased->gameObject(); };
  int swings = 0;
  static int* counter;
  counter = &swings;
  // The sink is set on the class, not on one human, and receives other events too, so the lambda
  // counts just the swings.
  HumanBehaviour::eventSink = [](const HumanBehaviour&, HumanEvent e, const Vector3&) {
    if (e == HumanEvent::Swing) ++*counter;
  };
  Steps(1);  // chooses the zombie
  Steps(1);  // in reach: Hit
  // Reaching the target and striking it are separate frames: this step enters Hit and no swing has
  // been reported yet.
  EXPECT_EQ(shaun->curState, Shaun::ShaunStates::Hit);
  EXPECT_EQ(swings, 0);
  Steps(1);  // the swing
  EXPECT_EQ(swings, 1);
  EXPECT_EQ(shaun->curState, Shaun::ShaunStates::RunAway);
  // The swing loads the full cooldown, and nothing has been taken off it by the end of the same
  // step.
  EXPECT_FLOAT_EQ(shaun->batCooldown, 1.0f);
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("Swing"), 15);
  // These 45 steps still lie inside the cooldown, so he keeps running and the count stays at one.
  Steps(45);
  EXPECT_EQ(shaun->curState, Shaun::ShaunStates::RunAway);
  EXPECT_EQ(swings, 1) << "at most one swing per cooldown";
  // He has run off by now, so the zombie is put 0.5 beside wherever he is. With reach settled, the
  // cooldown is what the second swing waits for, and it has to run out within the next ten steps.
  zombie->transform().setPosition(shaun->transform().position() + Vector3{0.5f, 0, 0});
  Steps(10);
  EXPECT_EQ(swings, 2);
}

TEST_F(SpecialHumansTest, AStunnedShaunDoesNothingAndATargetLostInHitIsNotHit) {
  Shaun* shaun = MakeShaun({10, 0, 10});
  Humanoid* zombie = HumanoidTemplate::Build(Characters::Civilian, nullptr, nullptr, false);
  zombie->transform().setPosition({10.5f, 0, 10});
  static Humanoid* chased;
  chased = zombie;
  fieldDoubles.cops.fn.FindClosestZombie = [](const Vector3&, bool) { return chased->gameObject(); };
  // One step to choose the zombie and one to enter Hit. The assertion is fatal because the stun
  // below has meaning only if it catches him there.
  Steps(2);
  ASSERT_EQ(shaun->curState, Shaun::ShaunStates::Hit);
  shaun->Stun(1.0f);
  // Without the stun the very next step would swing and leave Hit, so still being in Hit after ten
  // steps shows that his state is frozen.
  Steps(10);
  EXPECT_EQ(shaun->curState, Shaun::ShaunStates::Hit);
  Steps(45);
  zombie->gameObject()->SetActive(false);
  int swings = 0;
  static int* counter;
  // Counting starts here, after the stunned stretch, so the zero below speaks for the step after
  // the zombie was switched off.
  counter = &swings;
  HumanBehaviour::eventSink = [](const HumanBehaviour&, HumanEvent e, const Vector3&) {
    if (e == HumanEvent::Swing) ++*counter;
  };
  Steps(1);
  EXPECT_EQ(swings, 0);
  EXPECT_EQ(shaun->curState, Shaun::ShaunStates::RunAway);
}

TEST_F(SpecialHumansTest, ASunbatherSleepsOnItsCellAndIgnoresBatsAndBoomboxes) {
  engine::GameObject* pool = Pool(Characters::SunbatherFemale, 1);
  auto* s = pool->GetChild(0)->GetComponent<Sunbather>();
  ASSERT_NE(s, nullptr);
  // Placed 0.7 above the ground on purpose: the next check shows that she settles at height 0
  // whatever height she was given.
  Place(pool, {20, 0.7f, 20});
  EXPECT_EQ(s->transform().position().y, 0.0f);
  // She occupies her cell in the map grid for as long as she lies there; the last check shows Kill
  // giving it back.
  EXPECT_EQ(MapManager::GetTile(20, 20), TileTypes::Human);
  // Two different things are called textBubble: the humanoid's is the controller, and the
  // controller's is the game object that is shown or hidden.
  auto* bubble = static_cast<TextBubbleController*>(s->GetHumanoid()->textBubble.get());
  EXPECT_EQ(bubble->current, TextBubbleStates::Sleeping);
  EXPECT_TRUE(bubble->textBubble->activeSelf());
  // Centred on her own position, so distance cannot be why nobody is stunned. The boombox below is
  // set on the same spot for the same reason.
  EXPECT_TRUE(registry->TryStunHumans({20, 0, 20}, 4.0f, 2.0f).empty());
  HumanSet set;
  registry->DoBoombox(engine::GameObject::Create("Box"), {20, 0, 20}, 2.0f, true, &set);
  EXPECT_FALSE(s->boomBoxer);
  Steps(100);
  EXPECT_EQ(s->transform().position().x, 20.0f);
  EXPECT_EQ(bubble->current, TextBubbleStates::Sleeping);
  s->Kill();
  EXPECT_EQ(MapManager::GetTile(20, 20), TileTypes::Empty);
}

TEST_F(SpecialHumansTest, TheBubbleHidesForNoneAndKeepsItsLookForAnUnknownState) {
  EmojiDataObject emoji;
  // Scared has two sprites and either may be picked, so the check accepts both. No other state has
  // an entry, which makes Sleeping the unknown one.
  emoji.emojiStates.push_back({TextBubbleStates::Scared, {"A", "B"}});
  // As on the beach: the bubble's carrier lies in a pool.
  auto* pool = engine::GameObject::Create("Pool");
  auto* otherPool = engine::GameObject::Create("OtherPool");
  // Turned so that moving the holder here later changes the rotation the bubble inherits. The
  // holder is at 120 degrees, its first pool's turn of 75 brings it to 195, and under this pool it
  // ends at 70.
  otherPool->transform().setRotation(engine::Quaternion::Euler(0, -50, 0));
  auto* holder = engine::GameObject::Create("Body", pool);
  auto* bubbleObj = engine::GameObject::Create("Bubble", holder);
  // Starts hidden, so finding it active after SetState proves that the call showed it.
  bubbleObj->SetActive(false);
  auto* bubble = holder->AddComponent<TextBubbleController>();
  bubble->textBubble = bubbleObj;
  bubble->emojidata = &emoji;
  bubble->SetState(TextBubbleStates::Scared);
  EXPECT_TRUE(bubbleObj->activeSelf());
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(bubble->emojiSprite, nullptr);
  EXPECT_TRUE(*bubble->emojiSprite == "A" || *bubble->emojiSprite == "B");
  bubble->SetState(TextBubbleStates::Sleeping);  // no entry: nothing changes
  EXPECT_TRUE(bubbleObj->activeSelf());
  EXPECT_EQ(bubble->current, TextBubbleStates::Scared);
  bubble->SetState(TextBubbleStates::None);
  EXPECT_FALSE(bubbleObj->activeSelf());
  // After all updates it faces the screen.
  bubble->SetState(TextBubbleStates::Scared);
  holder->transform().setPosition({10, 0, 10});
  Steps(2);
  // Facing the screen: turned against the camera's view, as every other bubble on the screen.
  auto facesTheScreen = [&] {
    // Both directions have length one, so their dot product is the cosine of the angle between
    // them; above 0.9999 means less than about 0.8 degrees apart. The camera is read on each call,
    // so the test still holds after it moves.
    return Vector3::Dot(bubbleObj->transform().forward(), -camera->transform().forward()) > 0.9999f;
  };
  EXPECT_TRUE(facesTheScreen());
  // It keeps facing the screen whichever side moves: the camera, the holder turning, or nothing.
  const std::function<void()> moves[] = {
      [&] {
        camera->transform().setPosition(camera->transform().position() + Vector3{6, 2, -3});
      },
      [&] { holder->transform().setRotation(engine::Quaternion::Euler(0, 120, 0)); },
      [&] {
        // Multiplied on the right, this turns the camera about its own axis. Three degrees is
        // small enough to keep the bubble in view.
        camera->transform().setRotation(camera->transform().rotation() * engine::Quaternion::Euler(0, 3, 0));
      },
      [&] {
        holder->transform().setPosition({-4, 0, 7});
      },
      // The carrier keeps its own rotation while its pool turns, or while it moves to another pool.
      [&] { pool->transform().setRotation(engine::Quaternion::Euler(0, 75, 0)); },
      [&] { holder->SetParent(otherPool, false); },
      [&] {
        otherPool->transform().setPosition({1, 0, 2});
      },
      [] {},
  };
  // The moves add up: each starts from what the one before left, so their order matters, above all
  // for the pool turn and the change of pool.
  for (const auto& move : moves) {
    move();
    Steps(1);
    // Checked first because a bubble outside the view is not turned, and the facing check would
    // then say nothing about the move.
    EXPECT_TRUE(TextBubbleController::OnScreen(*camera, bubbleObj->transform().position()));
    EXPECT_TRUE(facesTheScreen());
  }
  // Off the screen it is not turned; back in view it faces the screen again.
  const engine::Vector3 onScreen = holder->transform().position();
  // Fifty units behind the camera, so certainly out of view.
  holder->transform().setPosition(camera->transform().position() - camera->transform().forward() * 50.0f);
  holder->transform().setRotation(engine::Quaternion::Euler(0, 40, 0));
  // Read after the holder was turned, because that turn carries the bubble along. The equality
  // below then speaks only of what the step did.
  const engine::Quaternion offScreen = bubbleObj->transform().rotation();
  Steps(1);
  EXPECT_FALSE(TextBubbleController::OnScreen(*camera, bubbleObj->transform().position()));
  EXPECT_EQ(bubbleObj->transform().rotation(), offScreen);
  holder->transform().setPosition(onScreen);
  Steps(1);
  EXPECT_TRUE(facesTheScreen());
}

TEST_F(SpecialHumansTest, TheShippedRecordReadsCleanlyAndABrokenOneKeepsDefaults) {
  {
    // The inner block ends this capture before the second one starts, so the errors of the broken
    // record are counted apart from the shipped one.
    engine::LogCapture log;
    const HumansRecord rec = HumansRecord::FromJson(*engine::Resources::Json("humans"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(rec.emoji.emojiStates.size(), 6u);
    EXPECT_GT(rec.pools.at(Characters::Civilian), 0);
    EXPECT_TRUE(rec.partySound.name.size() > 0);
  }
  engine::LogCapture log;
  // Six bad entries: a speed that is text, a state without sprites, an unknown state, an unknown
  // pool, a negative pool size and a sound that is a number. Reading goes on past each of them,
  // and the error count below is a lower bound.
  const HumansRecord broken = HumansRecord::FromJson(nlohmann::ordered_json::parse(
      R"({"human": {"initialSpeed": "fast"}, "emoji": {"emojiStates": [{"state": "Scared", "sprites": []},
         {"state": "Dazed", "sprites": ["x"]}]}, "pools": {"Nobody": 3, "Civilian": -1}, "sounds": {"deathSound": 3}})"));
  // Compared with a fresh object instead of a number, so the test survives a change of the
  // default.
  EXPECT_EQ(broken.human.initialSpeed, HumanDataObject{}.initialSpeed);
  EXPECT_TRUE(broken.emoji.emojiStates.empty());
  EXPECT_TRUE(broken.pools.empty());
  EXPECT_TRUE(broken.deathSound.name.empty());
  EXPECT_GE(log.Count(engine::LogLevel::Error), 5);
}

}  // namespace
}  // namespace shamble::humans_test
