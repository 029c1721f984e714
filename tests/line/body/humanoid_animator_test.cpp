// The character bodies' shared animator controller: the shipped record declares every body
// parameter with the kind the game writes it with, every body built carries it, the body's writes
// drive its states, and a faulty record leaves bodies without an animator (logged, nothing breaks).
#include "line/body/humanoid_animator.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/presentation/animator.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "tests/line/line_test_support.h"

namespace shamble::line_test {
namespace {

using Type = engine::AnimatorControllerParameterType;

class HumanoidAnimatorTest : public LineTest {
 protected:
  static std::string State(Humanoid* b) { return b->anim->currentStateName(); }
};

TEST_F(HumanoidAnimatorTest, TheShippedControllerDeclaresEveryBodyParameterWithItsKind) {
  engine::LogCapture log;
  const HumanoidAnimator* shared = HumanoidAnimator::Load();
  ASSERT_TRUE(shared->controller);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  const Humanoid::AnimParams& p = Humanoid::Params();
  struct Want {
    int id;
    const char* name;
    Type kind;
  };
  // How the game writes each one: SetBool, SetTrigger or SetFloat ("GrabbedHuman" is never written).
  const Want wanted[] = {
      {p.IsLimboing, "IsLimboing", Type::Bool},
      {p.HumanPanic, "HumanPanic", Type::Bool},
      {p.ConvertToZombie, "ConvertToZombie", Type::Trigger},
      {p.ConvertToHuman, "ConvertToHuman", Type::Trigger},
      {p.DoBoombox, "DoBoombox", Type::Bool},
      {p.ZombieRise, "ZombieRise", Type::Trigger},
      {p.FinishedRising, "FinishedRising", Type::Bool},
      {p.Freeze, "Freeze", Type::Bool},
      {p.Shoot, "Shoot", Type::Bool},
      {p.IsIdle, "IsIdle", Type::Bool},
      {p.DoFakeIdle, "DoFakeIdle", Type::Bool},
      {p.Stun, "Stun", Type::Trigger},
      {p.IsStunned, "IsStunned", Type::Bool},
      {p.GrabbedHuman, "GrabbedHuman", Type::Trigger},
      {p.IsHuman, "IsHuman", Type::Float},
      {p.IsTired, "IsTired", Type::Float},
  };
  for (const Want& w : wanted) {
    const engine::AnimatorControllerParameter* found = nullptr;
    for (const auto& q : shared->controller->parameters)
      if (engine::Animator::StringToHash(q.name) == w.id) found = &q;
    ASSERT_NE(found, nullptr) << w.name;
    EXPECT_EQ(found->name, w.name);
    EXPECT_EQ(found->type, w.kind) << w.name;
  }
  // The player's controller jumps to "Walk" when the countdown cuts the rise short.
  bool walk = false;
  for (const auto& s : shared->controller->layers[0].states) walk = walk || s.name == "Walk";
  EXPECT_TRUE(walk);
}

TEST_F(HumanoidAnimatorTest, EveryBodyCarriesTheOneSharedControllerOnItsOwnObject) {
  Humanoid* a = Body(Characters::Civilian, {3, 0, 3});
  Humanoid* b = Body(Characters::Cop, {5, 0, 3}, false);
  ASSERT_TRUE(a->anim && b->anim);
  EXPECT_EQ(a->anim->gameObject(), a->gameObject());
  EXPECT_EQ(a->anim->controller().get(), b->anim->controller().get());
  EXPECT_EQ(a->anim->controller().get(), HumanoidAnimator::Load()->controller.get());
  Steps(1);
  EXPECT_EQ(State(a), "HumanWalk");
  EXPECT_FLOAT_EQ(a->anim->GetFloat("IsHuman"), 1.0f);
  EXPECT_EQ(State(b), "ZombieConvert");
  EXPECT_FLOAT_EQ(b->anim->GetFloat("IsHuman"), 0.0f);
}

TEST_F(HumanoidAnimatorTest, ConversionsPlayBothWays) {
  Humanoid* b = Body(Characters::Civilian, {3, 0, 3});
  Steps(1);
  b->ConvertToZombie();
  Steps(1);
  EXPECT_EQ(State(b), "ZombieConvert");
  Steps(26);  // the half second conversion, then the walk
  EXPECT_EQ(State(b), "Walk");
  b->ConvertToHuman();
  Steps(1);
  EXPECT_EQ(State(b), "HumanWalk");
  EXPECT_FALSE(b->anim->GetBool("ConvertToHuman"));  // consumed: no stale conversion waits
  EXPECT_FALSE(b->anim->GetBool("ConvertToZombie"));
  // A body converted while switched off is set right when it comes back (its enable converts again).
  b->ConvertToZombie();
  Steps(30);
  b->gameObject()->SetActive(false);
  b->ConvertToHuman();
  b->gameObject()->SetActive(true);
  Steps(1);
  EXPECT_EQ(State(b), "HumanWalk");
}

TEST_F(HumanoidAnimatorTest, LimboPoseFollowsIsLimboing) {
  Zombie* head = StartPlayerLine({10, 0, 30});
  Humanoid* b = head->GetHumanoid();
  Steps(30);
  ASSERT_EQ(State(b), "Walk");
  head->StartLimbo();
  Steps(1);
  EXPECT_EQ(State(b), "ZombieLimbo");
  head->StopLimbo();
  Steps(1);
  EXPECT_EQ(State(b), "Walk");
}

TEST_F(HumanoidAnimatorTest, HumanFlagsSwitchTheHumanStates) {
  Humanoid* b = Body(Characters::Civilian, {3, 0, 3});
  engine::Animator* a = b->anim.get();
  const Humanoid::AnimParams& p = Humanoid::Params();
  Steps(1);
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* state;
    std::function<void()> clear;
  };
  const Case cases[] = {
      {"dance", [&] { b->DoBoombox(); }, "HumanDance", [&] { b->StopBoombox(); }},
      {"panic", [&] { a->SetBool(p.HumanPanic, true); }, "HumanPanic",
       [&] { a->SetBool(p.HumanPanic, false); }},
      {"tired", [&] { b->SetTired(true); }, "HumanTired", [&] { b->SetTired(false); }},
      {"stun",
       [&] {
         a->SetTrigger(p.Stun);
         a->SetBool(p.IsStunned, true);
       },
       "HumanStunned", [&] { a->SetBool(p.IsStunned, false); }},
      {"freeze", [&] { a->SetBool(p.Freeze, true); }, "HumanFreeze", [&] { a->SetBool(p.Freeze, false); }},
      {"shoot", [&] { a->SetBool(p.Shoot, true); }, "HumanShoot", [&] { a->SetBool(p.Shoot, false); }},
  };
  for (const Case& c : cases) {
    c.set();
    Steps(1);
    EXPECT_EQ(State(b), c.state) << c.what;
    Steps(60);  // held while the flag stays
    EXPECT_EQ(State(b), c.state) << c.what;
    c.clear();
    Steps(1);
    EXPECT_EQ(State(b), "HumanWalk") << c.what;
  }
  // A tired human that still panics runs on once it has rested.
  a->SetBool(p.HumanPanic, true);
  b->SetTired(true);
  Steps(1);
  EXPECT_EQ(State(b), "HumanTired");
  b->SetTired(false);
  Steps(1);
  EXPECT_EQ(State(b), "HumanPanic");
  // Bitten while panicking: the conversion clears the flags and the body walks as a zombie.
  b->ConvertToZombie();
  Steps(30);
  EXPECT_EQ(State(b), "Walk");
}

TEST_F(HumanoidAnimatorTest, AFaultyRecordIsLoggedAndBodiesGoWithoutAnAnimator) {
  for (const char* text :
       {"{ not json", R"({"controllers": []})",
        R"({"controllers": [{"name": "Humanoid", "parameters": [{"name": "IsHuman", "type": "Float"}],
                               "layers": [{"states": [{"name": "Walk"}]}]}]})"}) {
    engine::Resources::ClearCache();
    engine::Resources::PutText("animators", text);
    engine::LogCapture log;
    Humanoid* b = Body(Characters::Civilian, {3, 0, 3});
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0) << text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "character bodies get no animator")) << text;
    EXPECT_FALSE(b->anim) << text;
    EXPECT_EQ(b->gameObject()->GetComponent<engine::Animator>(), nullptr) << text;
    // The body plays on without one.
    b->ConvertToZombie();
    b->DoBoombox();
    b->ConvertToHuman();
    b->DoBoombox();
    b->SetTired(true);
    Steps(2);
    EXPECT_TRUE(b->bIsHuman);
    b->gameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace shamble::line_test

namespace shamble::line_test {
namespace {

// A pooled body put away in some pose and taken out again through SetActive starts from the
// controller's defaults, whatever it was doing (expected: walking as a human with every flag clear
// / observed before: frozen, shooting and tired still, with a rise already finished).
TEST_F(HumanoidAnimatorTest, APooledBodyReusedComesBackFromTheDefaultsNotInItsLastPose) {
  Humanoid* b = Body(Characters::Civilian, {3, 0, 3});
  engine::Animator* a = b->anim.get();
  const Humanoid::AnimParams& p = Humanoid::Params();
  Steps(1);
  a->SetBool(p.Freeze, true);
  a->SetBool(p.Shoot, true);
  a->SetBool(p.DoFakeIdle, true);
  a->SetBool(p.FinishedRising, true);
  b->SetTired(true);
  Steps(1);
  ASSERT_EQ(State(b), "HumanShoot");
  b->gameObject()->SetActive(false);  // back into its pool
  Steps(5);
  b->gameObject()->SetActive(true);  // taken out for the next spawn
  Steps(1);
  EXPECT_EQ(State(b), "HumanWalk");
  for (int id : {p.Freeze, p.Shoot, p.DoFakeIdle, p.FinishedRising, p.DoBoombox, p.IsLimboing})
    EXPECT_FALSE(a->GetBool(id)) << id;
  EXPECT_FLOAT_EQ(a->GetFloat(p.IsTired), 0.0f);
  EXPECT_FLOAT_EQ(a->GetFloat(p.IsHuman), 1.0f);
  Steps(60);
  EXPECT_EQ(State(b), "HumanWalk");
}

}  // namespace
}  // namespace shamble::line_test
