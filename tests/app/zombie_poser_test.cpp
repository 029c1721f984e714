// Posed character models in UI slots, with the game's layers: one inert model per slot, zombie or
// human body, on "ZombieUI", posed; a row poses the owned characters of a list.
#include "menus/posing/zombie_poser.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/model_slot.h"
#include "foundation/roster/characters_data_object.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "menus/posing/zombie_treasure_view.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

// Builds UI slots by hand and checks which model ZombiePoser puts under them, using a small roster
// and a body template made in SetUp. The posers come from Slot and share the fixture's roster and
// animator controller; nothing is posed until Init is called on them, directly or through a
// ZombieTreasureView row. One test follows a single slot through replacing and keeping its model,
// one asks for a character without a template, and one lets a row share out its slots. The posers
// are given the roster as a bare pointer, so the fixture has to keep it alive while they are in
// use.
class ZombiePoserTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A roster whose Grandma and Cop have a body template with both bodies and an animator.
    nlohmann::ordered_json j = {{"characterVarsList",
                                 {{{"character", "Grandma"}, {"bodyTemplate", "PoserTest_Body"}},
                                  {{"character", "Cop"}, {"bodyTemplate", "PoserTest_Body"}}}}};
    engine::Log::SetPrintToStderr(false);
    roster = std::make_unique<CharactersDataObject>(CharactersDataObject::FromJson(j, "test"));
    roster->Initialize();
    engine::Log::SetPrintToStderr(true);
    // Both bodies hang under one root, each with its own model object, so a form is chosen by
    // which of the two models is active.
    engine::Templates::Register("PoserTest_Body", [](engine::GameObject& root) {
      root.AddComponent<Humanoid>();
      auto* zombie = root.AddComponent<Zombie>();
      auto* human = root.AddComponent<Human>();
      zombie->model = engine::GameObject::Create("ZombieModel", &root);
      human->model = engine::GameObject::Create("HumanModel", &root);
      // The only Animator sits under the zombie model. In human form that model is inactive, so
      // the lookups below pass true to find the animator there as well.
      zombie->model->AddComponent<engine::Animator>();
    });
    auto poses = std::make_shared<engine::AnimatorController>();
    poses->name = "Poses";
    // The tests read this integer back by name to see which pose was applied.
    poses->parameters.push_back({"pose", engine::AnimatorControllerParameterType::Int});
    poses->layers.push_back({});
    poses->layers.back().states.push_back({"Pose", 1.0f, true});
    controller = poses;
  }
  ZombiePoser* Slot(const char* name) {
    auto* slot = engine::GameObject::Create(name);
    slot->AddComponent<engine::ModelSlot>();
    auto* poser = slot->AddComponent<ZombiePoser>();
    poser->characterDataObject = roster.get();
    poser->controller = controller;
    // Pose 3 and scale 40 are the baseline the tests compare with; a test that changes them must
    // do so before calling Init again.
    poser->pose = 3;
    poser->scale = 40.0f;
    return poser;
  }
  std::unique_ptr<CharactersDataObject> roster;
  engine::AnimatorControllerPtr controller;
};

TEST_F(ZombiePoserTest, InitTwiceLeavesOneInertPosedModelOnTheUiLayer) {
  ZombiePoser* poser = Slot("Slot");
  poser->Init(Characters::Grandma);
  poser->Init(Characters::Cop);
  // The children are counted after a frame has run, which leaves time for the replaced Grandma
  // model to go if its removal is deferred.
  engine::Engine::RunFrames(1);
  ASSERT_EQ(poser->gameObject()->childCount(), 1);
  engine::GameObject* model = poser->obj();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(poser->gameObject()->GetChild(0), model);
  EXPECT_EQ(poser->GetComponent<engine::ModelSlot>()->model(), model);
  auto* body = model->GetComponent<Humanoid>();
  EXPECT_TRUE(body->IsInUI());
  // The behaviours are off while the objects stay active, so the model can be shown without acting
  // as a body in play.
  EXPECT_FALSE(body->enabled());
  EXPECT_FALSE(model->GetComponent<Zombie>()->enabled());
  EXPECT_FALSE(model->GetComponent<Human>()->enabled());
  EXPECT_TRUE(model->GetComponent<Zombie>()->model->activeSelf());
  EXPECT_FALSE(model->GetComponent<Human>()->model->activeSelf()) << "the zombie body shows";
  const int ui = engine::LayerMask::NameToLayer("ZombieUI");
  EXPECT_EQ(model->layer(), ui);
  // The child is checked as well as the root, because a layer set on the root alone would leave
  // the visible model on its old one.
  EXPECT_EQ(model->GetComponent<Zombie>()->model->layer(), ui);
  EXPECT_FLOAT_EQ(model->transform().localScale().x, 40.0f);
  auto* animator = model->GetComponentInChildren<engine::Animator>(true);
  EXPECT_EQ(animator->controller(), controller);
  EXPECT_EQ(animator->GetInteger("pose"), 3);

  // The human body, for a banner that asks for it.
  poser->human = true;
  // This call changes both the character, from Cop to Grandma, and the form; the last Init of the
  // test changes the form alone.
  poser->Init(Characters::Grandma);
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(poser->obj()->GetComponent<Zombie>()->model->activeSelf());
  EXPECT_TRUE(poser->obj()->GetComponent<Human>()->model->activeSelf());

  // The same character in the same form again (a banner shown again) keeps its body and takes the
  // new scale and pose.
  engine::GameObject* kept = poser->obj();
  // Both values differ from the 40 and 3 set by Slot, so a kept body that ignored them would be
  // noticed.
  poser->scale = 60.0f;
  poser->pose = 1;
  poser->Init(Characters::Grandma);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(poser->obj(), kept);
  EXPECT_EQ(poser->gameObject()->childCount(), 1);
  EXPECT_FLOAT_EQ(kept->transform().localScale().x, 60.0f);
  EXPECT_EQ(kept->GetComponentInChildren<engine::Animator>(true)->GetInteger("pose"), 1);
  poser->human = false;
  poser->Init(Characters::Grandma);
  engine::Engine::RunFrames(1);
  // The character is still Grandma, so the form counts as well as the character when deciding
  // whether a body can be kept.
  EXPECT_NE(poser->obj(), kept) << "another form is built anew";
  EXPECT_EQ(poser->gameObject()->childCount(), 1);
}

TEST_F(ZombiePoserTest, AMissingTemplateIsLoggedAndShowsNothing) {
  ZombiePoser* poser = Slot("Slot");
  engine::LogCapture log;
  // The roster holds just Grandma and Cop, so Swat has no template name to build from. The slot is
  // left with a null obj, which code reading it has to expect.
  poser->Init(Characters::Swat);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No model template for Swat"));
  EXPECT_EQ(poser->obj(), nullptr);
  EXPECT_EQ(poser->gameObject()->childCount(), 0);
}

TEST_F(ZombiePoserTest, ARowPosesOnlyOwnedCharactersAndEnlargesASingleOne) {
  ZombieTreasureView* row = engine::GameObject::Create("Row")->AddComponent<ZombieTreasureView>();
  // The 120 expected below for a lone character depends on this flag.
  row->scaleSingleZombie = true;
  for (const char* name : {"A", "B"}) row->zombies.push_back(Slot(name)->gameObject());
  // The status is a parameter, so this also makes the entry that is not owned. The row is handed
  // bare pointers, and the unique_ptrs below keep the entries alive for the whole test.
  auto owned = [](Characters c, ZombieStatus s) {
    auto d = std::make_unique<CharacterLifetimeFlowDataObject>();
    d->_id = c;
    d->SetUnlockStatus(s);
    return d;
  };
  auto grandma = owned(Characters::Grandma, ZombieStatus::AVAILABLE);
  auto cop = owned(Characters::Cop, ZombieStatus::AVAILABLE);
  auto locked = owned(Characters::Grandma, ZombieStatus::NOT_PURCHASED);

  // No owned character: no slot changes.
  row->SetZombieCollection({locked.get()});
  EXPECT_EQ(row->zombies[0]->childCount(), 0);

  // One owned: shown at 120.
  row->SetZombieCollection({locked.get(), grandma.get()});
  // Grandma is second in the list yet lands in slot 0: slots are filled in order by owned
  // characters, and a locked entry uses none up.
  ZombiePoser* first = row->zombies[0]->GetComponent<ZombiePoser>();
  ASSERT_NE(first->obj(), nullptr);
  EXPECT_FLOAT_EQ(first->obj()->transform().localScale().x, 120.0f);
  EXPECT_EQ(row->zombies[1]->GetComponent<ZombiePoser>()->obj(), nullptr);

  // Two owned: both at the poser's scale; three owned for two slots: the third is left out.
  row->SetZombieCollection({grandma.get(), locked.get(), cop.get(), grandma.get()});
  // The same Grandma goes from 120 back to 40, so the enlargement does not stick to the slot once
  // a second character is shown.
  EXPECT_FLOAT_EQ(first->obj()->transform().localScale().x, 40.0f);
  ZombiePoser* second = row->zombies[1]->GetComponent<ZombiePoser>();
  ASSERT_NE(second->obj(), nullptr);
  // With the locked entry skipped, the owned ones are Grandma, Cop, Grandma, so slot 1 gets Cop
  // although it is third in the list.
  EXPECT_EQ(second->characterVars(), roster->CharactersDict().at(Characters::Cop));

  // A shorter list afterwards: the slot past it keeps its model.
  engine::GameObject* kept = second->obj();
  row->SetZombieCollection({cop.get()});
  EXPECT_EQ(second->obj(), kept);
}

}  // namespace
}  // namespace shamble
