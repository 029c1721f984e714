/*
 * Turns JSON into animator controllers, going down from the controller to its parameters, layers,
 * states, events, transitions and conditions. Each level reads its fields through a RecordReader
 * of its own and adds that reader's errors to one shared count, next to the faults found by
 * cross-checking names. Reading carries on after a fault, so one load can report many of them, and
 * only the final count decides whether the controller is returned. The order is fixed: parameters
 * come before layers, and states before transitions, because later parts are checked against names
 * already read.
 */
#include "foundation/util/animator_record.h"

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "foundation/util/record_reader.h"

namespace shamble {

namespace {

using Json = nlohmann::ordered_json;
using Type = engine::AnimatorControllerParameterType;
using Mode = engine::AnimatorConditionMode;

// The match is exact and case-sensitive, so "float" gives nothing.
std::optional<Type> ParseType(std::string_view name) {
  if (name == "Float") return Type::Float;
  if (name == "Int") return Type::Int;
  if (name == "Bool") return Type::Bool;
  if (name == "Trigger") return Type::Trigger;
  return std::nullopt;
}

std::optional<Mode> ParseMode(std::string_view name) {
  if (name == "If") return Mode::If;
  if (name == "IfNot") return Mode::IfNot;
  if (name == "Greater") return Mode::Greater;
  if (name == "Less") return Mode::Less;
  if (name == "Equals") return Mode::Equals;
  if (name == "NotEqual") return Mode::NotEqual;
  return std::nullopt;
}

// Whether a condition of `mode` can test a parameter of `type`.
bool Fits(Mode mode, Type type) {
  switch (mode) {
    case Mode::If:
    case Mode::IfNot:
      return type == Type::Bool || type == Type::Trigger;
    case Mode::Greater:
    case Mode::Less:
      return type == Type::Float || type == Type::Int;
    // Equality is for Int alone: a Float parameter can be tested with Greater or Less, but Equals
    // on it counts as a fault.
    case Mode::Equals:
    case Mode::NotEqual:
      return type == Type::Int;
  }
  return false;
}

// An event's action that sets a bool parameter: the name in `stringParameter`, the value in
// `intParameter` (a missing parameter is the animator's warning, as for any write).
void SetBoolEvent(engine::Animator& animator, const engine::AnimationEvent& e) {
  animator.SetBool(e.stringParameter, e.intParameter != 0);
}

// Reads one controller, counting every fault in `faults`.
class ControllerReader {
 public:
  // Only a reference to the JSON is kept, so the record must outlive the reader; `where` is
  // copied.
  ControllerReader(const Json& j, std::string where) : j_(j), where_(std::move(where)) {}

  engine::AnimatorControllerPtr Read() {
    auto c = std::make_shared<engine::AnimatorController>();
    RecordReader r(where_, j_);
    r.WarnUnknownFieldsAtEnd();
    if (!r.Read("name", c->name) || c->name.empty()) Fault("the controller has no name");
    // The rename comes before `at` is taken below, so the paths built from it for parameters and
    // layers carry the controller's name.
    if (!c->name.empty()) r.Rename(where_ + " (" + c->name + ")");
    const std::string& at = r.where();
    // Parameters must be complete before any layer is read: setBool events and conditions look
    // them up in `c`, and would report each one as unknown otherwise.
    if (const Json* params = r.Array("parameters"))
      for (std::size_t i = 0; i < params->size(); ++i)
        ReadParameter((*params)[i], at + ".parameters[" + std::to_string(i) + "]", *c);
    const Json* layers = r.Array("layers");
    if (!layers || layers->empty()) Fault(at + ": no layers");
    if (layers)
      for (std::size_t i = 0; i < layers->size(); ++i)
        ReadLayer((*layers)[i], at + ".layers[" + std::to_string(i) + "]", *c);
    // Nested records have already added their own readers' errors to faults_; this adds those of
    // the controller's own fields, and must come before the test.
    faults_ += r.errors();
    if (faults_ > 0) {
      engine::Log::Error(at + ": " + std::to_string(faults_) +
                         " fault(s); the controller is left out and its animators get none");
      return nullptr;
    }
    return c;
  }

 private:
  void Fault(const std::string& line) {
    engine::Log::Error(line);
    ++faults_;
  }

  // A linear search for the first match. The pointer leads into c.parameters, so it would dangle
  // if another parameter were appended while it was held; callers use it only between appends.
  const engine::AnimatorControllerParameter* Param(const engine::AnimatorController& c,
                                                   const std::string& name) const {
    for (const auto& p : c.parameters)
      if (p.name == name) return &p;
    return nullptr;
  }

  void ReadParameter(const Json& j, const std::string& where, engine::AnimatorController& c) {
    RecordReader r(where, j);
    r.WarnUnknownFieldsAtEnd();
    engine::AnimatorControllerParameter p;
    if (!r.Read("name", p.name) || p.name.empty()) Fault(where + ": the parameter has no name");
    if (!r.ReadEnum<Type>("type", p.type, ParseType))
      Fault(where + ": the parameter needs a type (Float, Int, Bool or Trigger)");
    // A bool or trigger may start as true or false, any other as a number.
    if (bool flag = false; j.is_object() && j.contains("default") && j["default"].is_boolean()) {
      r.Read("default", flag);
      // A default is stored as a float whatever the type: true becomes 1 and false 0.
      p.defaultValue = flag ? 1.0f : 0.0f;
    } else {
      r.Read("default", p.defaultValue);
    }
    // Checked before the parameter is appended, or it would find itself and always count as
    // declared twice.
    if (!p.name.empty() && Param(c, p.name))
      Fault(where + ": parameter \"" + p.name + "\" is declared twice");
    faults_ += r.errors();
    // A faulty parameter is appended too, so a condition that names it is not also reported as
    // naming an unknown one. The count already ensures that the controller is dropped.
    c.parameters.push_back(std::move(p));
  }

  void ReadLayer(const Json& j, const std::string& where, engine::AnimatorController& c) {
    RecordReader r(where, j);
    r.WarnUnknownFieldsAtEnd();
    engine::AnimatorLayerDesc layer;
    r.Read("name", layer.name);
    r.Read("defaultState", layer.defaultState);
    // States are read first, because `known` searches layer.states for the default state and for
    // both ends of every transition.
    if (const Json* states = r.Array("states"))
      for (std::size_t i = 0; i < states->size(); ++i)
        ReadState((*states)[i], where + ".states[" + std::to_string(i) + "]", c, layer);
    if (layer.states.empty()) Fault(where + ": the layer has no states");
    auto known = [&](const std::string& name) {
      for (const auto& s : layer.states)
        if (s.name == name) return true;
      return false;
    };
    // An absent default state is accepted; only a name that matches no state is a fault.
    if (!layer.defaultState.empty() && !known(layer.defaultState))
      Fault(where + ": the default state \"" + layer.defaultState + "\" is not a state of the layer");
    if (const Json* transitions = r.Array("transitions"))
      for (std::size_t i = 0; i < transitions->size(); ++i) {
        const std::string at = where + ".transitions[" + std::to_string(i) + "]";
        engine::AnimatorTransition t = ReadTransition((*transitions)[i], at, c);
        // An empty `from` passes without a lookup, while `to` must always name a state of this
        // layer.
        if (!t.from.empty() && !known(t.from)) Fault(at + ": \"" + t.from + "\" is not a state of the layer");
        if (!known(t.to)) Fault(at + ": \"" + t.to + "\" is not a state of the layer");
        layer.transitions.push_back(std::move(t));
      }
    faults_ += r.errors();
    c.layers.push_back(std::move(layer));
  }

  void ReadState(const Json& j, const std::string& where, const engine::AnimatorController& c,
                 engine::AnimatorLayerDesc& layer) {
    RecordReader r(where, j);
    r.WarnUnknownFieldsAtEnd();
    engine::AnimatorStateDesc s;
    if (!r.Read("name", s.name) || s.name.empty()) Fault(where + ": the state has no name");
    r.Read("length", s.length);
    r.Read("loop", s.loop);
    r.Read("speed", s.speed);
    // Written as a negated comparison so that NaN fails too; `length < 0` would let it through.
    if (!(s.length >= 0.0f)) Fault(where + ": the length must be 0 or more seconds");
    if (!(s.speed >= 0.0f)) Fault(where + ": the speed must be 0 or more");
    for (const auto& other : layer.states)
      if (!s.name.empty() && other.name == s.name)
        Fault(where + ": state \"" + s.name + "\" is declared twice");
    if (const Json* events = r.Array("events"))
      for (std::size_t i = 0; i < events->size(); ++i)
        ReadEvent((*events)[i], where + ".events[" + std::to_string(i) + "]", c, s);
    // ReadEvent has added its own errors by now, so this adds only those of the state's own
    // fields.
    faults_ += r.errors();
    layer.states.push_back(std::move(s));
  }

  void ReadEvent(const Json& j, const std::string& where, const engine::AnimatorController& c,
                 engine::AnimatorStateDesc& s) {
    RecordReader r(where, j);
    r.WarnUnknownFieldsAtEnd();
    engine::AnimationEvent e;
    if (!r.Read("at", e.normalizedTime) || !(e.normalizedTime >= 0.0f))
      Fault(where + ": the event needs its point \"at\" (0 start, 1 end)");
    std::string setBool;
    r.Read("function", e.functionName);
    r.Read("string", e.stringParameter);
    r.Read("float", e.floatParameter);
    r.Read("int", e.intParameter);
    // Read after "string" and "int" because it overwrites both. For example, {"setBool": "Open",
    // "value": false} stores "Open" and 0, and SetBoolEvent later calls SetBool("Open", false).
    // Without "value" the parameter is set to true.
    if (r.Read("setBool", setBool)) {
      bool value = true;
      r.Read("value", value);
      const engine::AnimatorControllerParameter* p = Param(c, setBool);
      if (!p || p->type != Type::Bool)
        Fault(where + ": \"" + setBool + "\" is not a bool parameter of the controller");
      e.stringParameter = setBool;
      e.intParameter = value ? 1 : 0;
      e.callback = &SetBoolEvent;
    }
    // One of the two is enough, and an event may have both.
    if (e.functionName.empty() && !e.callback)
      Fault(where + ": the event names neither a function nor setBool");
    faults_ += r.errors();
    s.events.push_back(std::move(e));
  }

  engine::AnimatorTransition ReadTransition(const Json& j, const std::string& where,
                                            const engine::AnimatorController& c) {
    RecordReader r(where, j);
    r.WarnUnknownFieldsAtEnd();
    engine::AnimatorTransition t;
    r.Read("from", t.from);
    if (!r.Read("to", t.to) || t.to.empty()) Fault(where + ": the transition has no target state");
    // The flag records that the field was read, so an exit time of 0 still differs from having
    // none.
    if (r.Read("exitTime", t.exitTime)) t.hasExitTime = true;
    r.Read("canTransitionToSelf", t.canTransitionToSelf);
    if (const Json* conditions = r.Array("conditions"))
      for (std::size_t i = 0; i < conditions->size(); ++i) {
        const std::string at = where + ".conditions[" + std::to_string(i) + "]";
        RecordReader cr(at, (*conditions)[i]);
        cr.WarnUnknownFieldsAtEnd();
        engine::AnimatorCondition cond;
        // The result is kept because cond.mode means nothing when the read fails. The chain below
        // reports at most one fault per condition, and reaches Fits only with a valid mode and a
        // parameter that was found.
        const bool hasMode = cr.ReadEnum<Mode>("mode", cond.mode, ParseMode);
        cr.Read("parameter", cond.parameter);
        cr.Read("threshold", cond.threshold);
        const engine::AnimatorControllerParameter* p = Param(c, cond.parameter);
        if (!hasMode)
          Fault(at + ": the condition needs a mode (If, IfNot, Greater, Less, Equals or NotEqual)");
        else if (!p)
          Fault(at + ": \"" + cond.parameter + "\" is not a parameter of the controller");
        else if (!Fits(cond.mode, p->type))
          Fault(at + ": this mode cannot test \"" + cond.parameter + "\"");
        faults_ += cr.errors();
        t.conditions.push_back(std::move(cond));
      }
    // A transition with neither would have nothing to say when it should be taken.
    if (!t.hasExitTime && t.conditions.empty())
      Fault(where + ": a transition needs a condition or an exit time");
    faults_ += r.errors();
    return t;
  }

  const Json& j_;
  std::string where_;
  int faults_ = 0;
};

}  // namespace

engine::AnimatorControllerPtr AnimatorRecord::Find(const std::string& name) const {
  auto it = controllers.find(name);
  // The returned pointer shares ownership, so the controller stays alive for its users even if
  // this record is destroyed.
  return it == controllers.end() ? nullptr : it->second;
}

engine::AnimatorControllerPtr AnimatorRecord::ControllerFromJson(const Json& j, const std::string& where) {
  // The temporary reader lives until the end of this statement, and `j` outlives it.
  return ControllerReader(j, where).Read();
}

AnimatorRecord AnimatorRecord::FromJson(const Json& j, const std::string& where) {
  AnimatorRecord rec;
  RecordReader r(where, j);
  r.WarnUnknownFieldsAtEnd();
  const Json* list = r.Array("controllers");
  // A missing list gives an empty record, on which Find returns nullptr for every name.
  if (!list) {
    engine::Log::Error(where + ": no \"controllers\" list; no animator gets a controller");
    return rec;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    engine::AnimatorControllerPtr c =
        ControllerFromJson((*list)[i], where + ": controllers[" + std::to_string(i) + "]");
    // Its faults are already logged; skipping it leaves the other controllers usable.
    if (!c) continue;
    if (rec.controllers.count(c->name)) {
      engine::Log::Error(where + ": controller \"" + c->name + "\" is declared twice; the first is kept");
      continue;
    }
    // std::move is only a cast here, so c->name can still be read for the key; the pointer itself
    // moves in the assignment.
    rec.controllers[c->name] = std::move(c);
  }
  return rec;
}

}  // namespace shamble
