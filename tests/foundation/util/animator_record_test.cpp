// Animator controllers read from their JSON record: a sound controller is built as authored and
// drives its animator; any fault in one is logged and leaves that controller out whole.
#include "foundation/util/animator_record.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace shamble {
namespace {

using Json = nlohmann::ordered_json;
using engine::LogCapture;
using engine::LogLevel;

// A small sound controller; each malformed case below spoils one part of it.
Json Sound() {
  // The malformed cases address entries by index, such as /layers/0/states/1 for "Rising", so
  // reordering or inserting entries here changes what they spoil. "Rising" lasts one second of
  // animator time, as its length of 2 runs at speed 2, and its events are placed by fraction of
  // the state, not by seconds.
  return Json::parse(R"({
    "name": "Body",
    "parameters": [
      {"name": "Rise", "type": "Trigger"},
      {"name": "Risen", "type": "Bool"},
      {"name": "Tired", "type": "Float", "default": 0.25},
      {"name": "Awake", "type": "Bool", "default": true}
    ],
    "layers": [{
      "name": "Base Layer",
      "defaultState": "Idle",
      "states": [
        {"name": "Idle", "length": 1.0, "loop": true},
        {"name": "Rising", "length": 2.0, "speed": 2.0,
         "events": [{"at": 1.0, "setBool": "Risen", "value": true}, {"at": 0.5, "function": "Dust"}]},
        {"name": "Walk", "length": 0.5, "loop": true}
      ],
      "transitions": [
        {"from": "", "to": "Rising", "conditions": [{"mode": "If", "parameter": "Rise"}]},
        {"from": "Rising", "to": "Walk", "exitTime": 1.0},
        {"from": "Idle", "to": "Walk", "conditions": [{"mode": "Greater", "parameter": "Tired", "threshold": 0.5}]}
      ]
    }]
  })");
}

TEST(AnimatorRecordTest, ASoundControllerIsBuiltAsAuthoredAndDrivesItsAnimator) {
  // These tests have no fixture, so this one resets the engine itself, before and after.
  engine::Engine::Reset();
  LogCapture log;
  const AnimatorRecord rec = AnimatorRecord::FromJson(Json{{"controllers", Json::array({Sound()})}});
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  engine::AnimatorControllerPtr c = rec.Find("Body");
  ASSERT_TRUE(c);
  EXPECT_EQ(rec.Find("Other"), nullptr);
  ASSERT_EQ(c->parameters.size(), 4u);
  EXPECT_EQ(c->parameters[0].type, engine::AnimatorControllerParameterType::Trigger);
  EXPECT_FLOAT_EQ(c->parameters[2].defaultValue, 0.25f);
  // The default of a bool parameter is kept as a number, so true in the record is read back as 1.
  EXPECT_FLOAT_EQ(c->parameters[3].defaultValue, 1.0f);
  const engine::AnimatorStateDesc& rising = c->layers[0].states[1];
  EXPECT_FLOAT_EQ(rising.length, 2.0f);
  EXPECT_FLOAT_EQ(rising.speed, 2.0f);
  // "Rising" has no "loop" field, which means it does not loop.
  EXPECT_FALSE(rising.loop);
  // The presence of "exitTime" in the record sets this flag; transition 0 has only a condition.
  EXPECT_TRUE(c->layers[0].transitions[1].hasExitTime);
  EXPECT_FALSE(c->layers[0].transitions[0].hasExitTime);

  engine::GameObject* obj = engine::GameObject::Create("Body");
  auto* anim = obj->AddComponent<engine::Animator>();
  anim->setController(c);
  // Nothing has set "Awake": the value comes from the parameter's default when the controller is
  // assigned.
  EXPECT_TRUE(anim->GetBool("Awake"));
  EXPECT_EQ(anim->currentStateName(), "Idle");
  // "Idle" has no transition of its own to "Rising"; the one with the empty "from" is taken.
  anim->SetTrigger("Rise");
  anim->Advance(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Rising");
  anim->Advance(0.5f);  // 2 s at speed 2: half way; "Dust" has no receiver, which is only a warning
  // The event that sets "Risen" sits at 1.0, the very end of the state, so it is still to come.
  EXPECT_FALSE(anim->GetBool("Risen"));
  anim->Advance(0.5f);  // the end: the event sets the flag and the exit time leads on
  // Event and exit both fall at 1.0. The flag must be set although the animator has already moved
  // on to "Walk", so leaving a state may not swallow its last event.
  EXPECT_TRUE(anim->GetBool("Risen"));
  EXPECT_EQ(anim->currentStateName(), "Walk");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Dust' has no receiver"));
  engine::Engine::Reset();
}

// Each case replaces one JSON pointer of the sound controller (or removes it, with null).
struct Spoil {
  // Path into the record built by Sound(), with array positions counted from zero.
  const char* pointer;
  const char* value;  // JSON text; "null" removes the field
  // Part of the error text that the case must produce, which ties the rejection to its own fault.
  const char* logged;
};

TEST(AnimatorRecordTest, AnyFaultIsLoggedAndLeavesTheControllerOutWhole) {
  // Some edits break more than one rule. Renaming parameter 1 to "Rise" makes a duplicate and also
  // leaves the event on "Risen" without its parameter. The check looks for the listed text among
  // the logged errors and does not demand that it is the only one.
  const Spoil cases[] = {
      {"/name", "null", "the controller has no name"},
      {"/parameters/1/type", "\"Flag\"", "is not a known name"},
      {"/parameters/1/name", "\"Rise\"", "\"Rise\" is declared twice"},
      {"/layers", "[]", "no layers"},
      {"/layers/0/states", "[]", "the layer has no states"},
      {"/layers/0/defaultState", "\"Sleep\"", "the default state \"Sleep\" is not a state"},
      {"/layers/0/states/0/length", "-1", "the length must be 0 or more"},
      {"/layers/0/states/0/length", "\"long\"", "field \"length\""},
      {"/layers/0/states/2/name", "\"Idle\"", "state \"Idle\" is declared twice"},
      {"/layers/0/states/1/events/0/setBool", "\"Tired\"", "\"Tired\" is not a bool parameter"},
      {"/layers/0/states/1/events/0/setBool", "null", "names neither a function nor setBool"},
      {"/layers/0/states/1/events/1/at", "null", "needs its point \"at\""},
      {"/layers/0/transitions/0/to", "\"Fly\"", "\"Fly\" is not a state of the layer"},
      {"/layers/0/transitions/2/from", "\"Sit\"", "\"Sit\" is not a state of the layer"},
      {"/layers/0/transitions/0/conditions/0/parameter", "\"Jump\"", "\"Jump\" is not a parameter"},
      {"/layers/0/transitions/0/conditions/0/mode", "\"Greater\"", "this mode cannot test \"Rise\""},
      {"/layers/0/transitions/2/conditions/0/mode", "\"Maybe\"", "is not a known name"},
      {"/layers/0/transitions/1/exitTime", "null", "needs a condition or an exit time"},
  };
  for (const Spoil& s : cases) {
    // Each case starts from a fresh copy, so faults do not pile up from one to the next.
    Json c = Sound();
    const Json::json_pointer at(s.pointer);
    const Json value = Json::parse(s.value);
    // Removal needs the parent object and the last key: for /layers/0/transitions/1/exitTime, the
    // key "exitTime" is erased from transition 1. Assigning null instead would leave the field
    // present.
    if (value.is_null())
      c[at.parent_pointer()].erase(at.back());
    else
      c[at] = value;
    // A capture for each case keeps an earlier case's message from satisfying this one.
    LogCapture log;
    const AnimatorRecord rec = AnimatorRecord::FromJson(Json{{"controllers", Json::array({Sound(), c})}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, s.logged)) << s.pointer << " = " << s.value;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the controller is left out")) << s.pointer;
    // The sound one before it stays; the spoilt one (same name, or none) is not added beside it.
    EXPECT_TRUE(rec.Find("Body")) << s.pointer;
    // Find would succeed just as well with both controllers in the list; the count shows that only
    // one was added.
    EXPECT_EQ(rec.controllers.size(), 1u) << s.pointer;
  }
}

TEST(AnimatorRecordTest, AFileWithoutAControllerListOrWithStrayEntriesGivesNoneAndSaysSo) {
  // In turn: no list at all, a root that is an array, a list that is an object, and a list whose
  // entries are not objects.
  for (const char* text :
       {R"({})", R"([1, 2])", R"({"controllers": {"name": "Body"}})", R"({"controllers": [3, "x", []]})"}) {
    LogCapture log;
    const AnimatorRecord rec = AnimatorRecord::FromJson(Json::parse(text));
    EXPECT_TRUE(rec.controllers.empty()) << text;
    EXPECT_GT(log.Count(LogLevel::Error), 0) << text;
  }
  LogCapture log;
  // Two faultless controllers under one name: one is kept and the repeat is logged as an error.
  const AnimatorRecord rec = AnimatorRecord::FromJson(Json{{"controllers", Json::array({Sound(), Sound()})}});
  EXPECT_EQ(rec.controllers.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Body\" is declared twice"));
}

}  // namespace
}  // namespace shamble
