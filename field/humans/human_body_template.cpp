/*
 * Assembles the human side of a pooled body. The shared humanoid builder gets MakeHumanPart as a
 * callback, which puts the path agent, the behaviour chosen by kind, the text bubble and the
 * sounds on one object and returns the behaviour. The body and its bubble keep pointers into the
 * one loaded HumansRecord, so that record must outlive them.
 */
#include "field/humans/human_body_template.h"

#include "field/armed/armed_body.h"
#include "field/armed/armed_human.h"
#include "field/armed/armed_humans_record.h"
#include "field/humans/bodybuilder.h"
#include "field/humans/character_sounds.h"
#include "field/humans/detectorist.h"
#include "field/humans/human_data_object.h"
#include "field/humans/humans_record.h"
#include "field/humans/shaun.h"
#include "field/humans/sunbather.h"
#include "field/humans/text_bubble_controller.h"
#include "field/pathing/astar_agent.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"

namespace shamble {

namespace {

HumanBehaviour* AddBehaviour(engine::GameObject& obj, Characters kind) {
  switch (kind) {
    case Characters::Shaun: {
      // This kind gets a tuning record of its own here, besides the civilians' record that
      // MakeHumanPart puts on the body.
      auto* shaun = obj.AddComponent<Shaun>();
      shaun->humanVars = HumanDataObject::LoadShaun();
      return shaun;
    }
    case Characters::SunbatherMale:
    case Characters::SunbatherFemale:
      return obj.AddComponent<Sunbather>();
    case Characters::Bodybuilder:
      return obj.AddComponent<Bodybuilder>();
    case Characters::Detectorist:
      return obj.AddComponent<Detectorist>();
    case Characters::Cop:
    case Characters::Swat:
    case Characters::Navy:
    case Characters::Soldier:
      return ArmedBody::Arm(obj, kind, *ArmedHumansRecord::Load());
    // A kind without a case of its own still gets a working plain human.
    default:
      return obj.AddComponent<HumanBehaviour>();
  }
}

Human* MakeHumanPart(engine::GameObject& obj, Humanoid& body) {
  const HumansRecord& record = *HumansRecord::Load();
  obj.AddComponent<AStarAgent>();
  body.humansInfo = &record.human;
  HumanBehaviour* human = AddBehaviour(obj, body.MyType);
  auto* bubble = obj.AddComponent<TextBubbleController>();
  // The bubble is a child object, so it moves with the body at 2.2 above its origin. It starts
  // switched off, and the controller holds the reference to it.
  engine::GameObject* bubbleObject = engine::GameObject::Create("TextBubble", &obj);
  bubbleObject->transform().setLocalPosition({0.0f, 2.2f, 0.0f});
  bubbleObject->SetActive(false);
  bubble->textBubble = bubbleObject;
  bubble->emojidata = &record.emoji;
  body.textBubble = bubble;
  obj.AddComponent<CharacterSounds>()->UseClips(record);
  return human;
}

}  // namespace

Humanoid* HumanBodyTemplate::Build(Characters kind, engine::GameObject* pool,
                                   const CharactersDataObject* roster) {
  return HumanoidTemplate::Build(kind, pool, roster, true, MakeHumanPart);
}

}  // namespace shamble
