#include "engine/presentation/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

using Type = AnimatorControllerParameterType;

// A looping state fires its events at most this many loops per advance (a huge frame).
constexpr int kMaxLoopsPerAdvance = 100;

const char* ParamTypeName(Type t) {
  switch (t) {
    case Type::Float:
      return "a float";
    case Type::Int:
      return "an int";
    case Type::Bool:
      return "a bool";
    case Type::Trigger:
      return "a trigger";
  }
  return "";
}

const std::string& Empty() {
  static const std::string e;
  return e;
}

// The animators switched on, in the order they were; a slot of one switched off is emptied and the
// list closed up after the next step (no allocation once it has grown to the busiest frame's size).
struct StepList {
  std::vector<Animator*> list;
  bool holes = false;
  bool hooked = false;
};
StepList& Steps() {
  static StepList s;
  return s;
}

}  // namespace

int Animator::StringToHash(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::setController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  params_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters)
    params_.push_back(Param{p.name, StringToHash(p.name), p.type});
  for (const auto& desc : controller_->layers) {
    Layer l;
    l.desc = &desc;
    const int start = StateIndex(l, desc.defaultState);
    l.defaultState = start >= 0 ? start : (desc.states.empty() ? -1 : 0);
    l.transitions.reserve(desc.transitions.size());
    for (const auto& t : desc.transitions) {
      Transition c{&t, -1, StateIndex(l, t.to), static_cast<int>(l.conditionParams.size())};
      if (!t.from.empty()) {
        const int from = StateIndex(l, t.from);
        c.from = from >= 0 ? from : -2;
      }
      if (c.to < 0)
        Log::Warning("Animator: controller '" + controller_->name + "' has a transition to unknown state '" +
                     t.to + "'");
      for (const auto& cond : t.conditions) {
        int index = -1;
        for (std::size_t k = 0; k < params_.size(); ++k)
          if (params_[k].name == cond.parameter) index = static_cast<int>(k);
        l.conditionParams.push_back(index);
      }
      l.transitions.push_back(c);
    }
    const int states = static_cast<int>(desc.states.size());
    for (int k = 0; k < states; ++k) {
      l.candidateStart.push_back(static_cast<int>(l.candidates.size()));
      for (int pass = 0; pass < 2; ++pass)
        for (std::size_t t = 0; t < l.transitions.size(); ++t) {
          const Transition& c = l.transitions[t];
          if (c.to < 0 || (pass == 0 ? c.from != -1 : c.from != k)) continue;
          // Never taken from this state: an any-state one back into it (unless allowed), or one
          // with neither conditions nor an exit time (it would fire every frame).
          if (c.from == -1 && c.to == k && !c.desc->canTransitionToSelf) continue;
          if (!c.desc->hasExitTime && c.desc->conditions.empty()) continue;
          l.candidates.push_back(static_cast<int>(t));
        }
    }
    l.candidateStart.push_back(static_cast<int>(l.candidates.size()));
    for (int k = 0; k < states; ++k) {
      float first = 1e30f;
      for (int m = l.candidateStart[k]; m < l.candidateStart[k + 1]; ++m) {
        const AnimatorTransition& t = *l.transitions[l.candidates[m]].desc;
        if (t.hasExitTime) first = std::min(first, t.exitTime);
      }
      l.firstExitTime.push_back(first);
    }
    layers_.push_back(std::move(l));
  }
  Rewind();
}

void Animator::Rewind() {
  if (!controller_) return;
  for (std::size_t k = 0; k < params_.size(); ++k) {
    const AnimatorControllerParameter& p = controller_->parameters[k];
    params_[k].f = p.defaultValue;
    params_[k].i = static_cast<int>(p.defaultValue);
    params_[k].b = p.type == Type::Bool && p.defaultValue != 0.0f;
  }
  ++paramVersion_;
  for (Layer& l : layers_) {
    l.state = l.defaultState;
    l.time = 0.0;
    l.entered = false;
    l.settledAt = ~std::uint64_t{0};
    HoldState(l);
  }
}

void Animator::HoldState(Layer& l) {
  if (l.state < 0) return;
  const AnimatorStateDesc& s = l.desc->states[l.state];
  l.length = s.length;
  l.stateSpeed = s.speed;
  l.loop = s.loop;
  l.hasEvents = !s.events.empty();
  l.firstExit = l.firstExitTime[l.state];
}

// ---- Parameters ----------------------------------------------------------------------------------

bool Animator::HasParameter(const std::string& name) const {
  for (const auto& p : params_)
    if (p.name == name) return true;
  return false;
}

const Animator::Param* Animator::FindParam(int id) const {
  for (const auto& p : params_)
    if (p.hash == id) return &p;
  return nullptr;
}

Animator::Param* Animator::FindParam(int id, Type type, const char* op, const std::string* name) {
  Param* p = const_cast<Param*>(FindParam(id));
  if (name && p && p->name != *name) p = nullptr;  // a hash clash
  const bool boolish = p && (type == Type::Bool || type == Type::Trigger) &&
                       (p->type == Type::Bool || p->type == Type::Trigger);
  if (p && (p->type == type || boolish)) return p;
  // Only a misfit builds text: a body setting its parameters every frame allocates nothing.
  std::string label = name ? "'" + *name + "'" : std::string("#").append(std::to_string(id));
  std::string where = gameObject() ? " on " + gameObject()->name() : std::string();
  if (!p)
    Log::Warning(std::string("Animator.") + op + ": no parameter " + label + where);
  else
    Log::Warning(std::string("Animator.") + op + ": parameter " + label + where + " is " +
                 ParamTypeName(p->type));
  return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Param* p = FindParam(StringToHash(name), Type::Bool, "SetBool", &name)) Change(p->b, value);
}
void Animator::SetBool(int id, bool value) {
  if (Param* p = FindParam(id, Type::Bool, "SetBool", nullptr)) Change(p->b, value);
}
bool Animator::GetBool(const std::string& name) const {
  const Param* p = const_cast<Animator*>(this)->FindParam(StringToHash(name), Type::Bool, "GetBool", &name);
  return p && p->b;
}
bool Animator::GetBool(int id) const {
  const Param* p = const_cast<Animator*>(this)->FindParam(id, Type::Bool, "GetBool", nullptr);
  return p && p->b;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Param* p = FindParam(StringToHash(name), Type::Float, "SetFloat", &name)) Change(p->f, value);
}
void Animator::SetFloat(int id, float value) {
  if (Param* p = FindParam(id, Type::Float, "SetFloat", nullptr)) Change(p->f, value);
}
float Animator::GetFloat(const std::string& name) const {
  const Param* p = const_cast<Animator*>(this)->FindParam(StringToHash(name), Type::Float, "GetFloat", &name);
  return p ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
  const Param* p = const_cast<Animator*>(this)->FindParam(id, Type::Float, "GetFloat", nullptr);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (Param* p = FindParam(StringToHash(name), Type::Int, "SetInteger", &name)) Change(p->i, value);
}
void Animator::SetInteger(int id, int value) {
  if (Param* p = FindParam(id, Type::Int, "SetInteger", nullptr)) Change(p->i, value);
}
int Animator::GetInteger(const std::string& name) const {
  const Param* p = const_cast<Animator*>(this)->FindParam(StringToHash(name), Type::Int, "GetInteger", &name);
  return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
  const Param* p = const_cast<Animator*>(this)->FindParam(id, Type::Int, "GetInteger", nullptr);
  return p ? p->i : 0;
}
void Animator::SetTrigger(const std::string& name) {
  if (Param* p = FindParam(StringToHash(name), Type::Trigger, "SetTrigger", &name)) Change(p->b, true);
}
void Animator::SetTrigger(int id) {
  if (Param* p = FindParam(id, Type::Trigger, "SetTrigger", nullptr)) Change(p->b, true);
}
void Animator::ResetTrigger(const std::string& name) {
  if (Param* p = FindParam(StringToHash(name), Type::Trigger, "ResetTrigger", &name)) Change(p->b, false);
}
void Animator::ResetTrigger(int id) {
  if (Param* p = FindParam(id, Type::Trigger, "ResetTrigger", nullptr)) Change(p->b, false);
}

// ---- States --------------------------------------------------------------------------------------

int Animator::StateIndex(const Layer& layer, const std::string& name) const {
  if (!layer.desc) return -1;
  const auto& states = layer.desc->states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::GetLayerIndex(const std::string& name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].desc->name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::HasState(int layer, const std::string& name) const {
  return layer >= 0 && layer < layerCount() && StateIndex(layers_[layer], name) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return info;
  const Layer& l = layers_[layer];
  const AnimatorStateDesc& s = l.desc->states[l.state];
  info.name = s.name;
  info.shortNameHash = StringToHash(s.name);
  info.length = s.length;
  info.normalizedTime = static_cast<float>(l.time);
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

const std::string& Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return Empty();
  return layers_[layer].desc->states[layers_[layer].state].name;
}

float Animator::normalizedTime(int layer) const {
  return layer >= 0 && layer < layerCount() ? static_cast<float>(layers_[layer].time) : 0.0f;
}

void Animator::Enter(int layerIndex, int state, float normalizedTime) {
  AnimatorControllerPtr keep = controller_;  // the names below stay while listeners run
  Layer& l = layers_[layerIndex];
  const AnimatorLayerDesc* desc = l.desc;
  const int old = l.state;
  l.state = state;
  l.time = std::max(0.0, static_cast<double>(normalizedTime));
  l.entered = false;
  l.settledAt = ~std::uint64_t{0};
  HoldState(l);
  if (old >= 0 && !desc->states[old].name.empty()) stateExited.Invoke(layerIndex, desc->states[old].name);
  stateEntered.Invoke(layerIndex, desc->states[state].name);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  for (int i = 0; i < layerCount(); ++i) {
    if (layer >= 0 && i != layer) continue;
    int s = StateIndex(layers_[i], state);
    if (s < 0) continue;
    Enter(i, s, normalizedTime);
    return;
  }
  Log::Warning("Animator.Play: no state '" + state + "'" +
               (gameObject() ? " on " + gameObject()->name() : ""));
}

// ---- Advancing -----------------------------------------------------------------------------------

bool Animator::ConditionsHold(const Layer& layer, const Transition& t) const {
  const auto& conditions = t.desc->conditions;
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    const int index = layer.conditionParams[t.firstCondition + k];
    if (index < 0) return false;
    const Param& p = params_[index];
    const AnimatorCondition& c = conditions[k];
    float v = p.type == Type::Float ? p.f : static_cast<float>(p.i);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = p.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !p.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(const Layer& layer, const Transition& t) {
  for (std::size_t k = 0; k < t.desc->conditions.size(); ++k) {
    const int index = layer.conditionParams[t.firstCondition + k];
    if (index >= 0 && params_[index].type == Type::Trigger) Change(params_[index].b, false);
  }
}

void Animator::DeliverEvent(const AnimationEvent& e) {
  bool handled = false;
  if (e.callback) {
    handled = true;
    Engine::Guard("animation event", [&] { e.callback(*this, e); });
  }
  if (!e.functionName.empty() && gameObject()) {
    // The components the object had when the event came, walked by place: a receiver may add one
    // (it waits for the next event) or destroy one (it is skipped from then on).
    GameObject* object = gameObject();
    const std::size_t count = object->components().size();
    for (std::size_t i = 0; i < count && i < object->components().size(); ++i) {
      Component* c = object->components()[i].get();
      auto* rec = c && !c->destroyPending() ? dynamic_cast<AnimationEventReceiver*>(c) : nullptr;
      if (!rec) continue;
      Engine::Guard("animation event", [&] { handled = rec->OnAnimationEvent(e) || handled; });
    }
  }
  if (!handled)
    Log::Warning("AnimationEvent '" + e.functionName + "' has no receiver" +
                 (gameObject() ? " on " + gameObject()->name() : ""));
}

bool Animator::ExitReached(const AnimatorStateDesc& s, float exitTime, double from, double to,
                           bool includeFrom) {
  const double exit = exitTime;
  // Held at the end: reached once, and from then on.
  if (!s.loop) return to >= exit - kClockTolerance;
  // A looping state's exit point recurs on every loop from the first (exit, exit + 1, ...): it is
  // reached only by an advance that passes one. The advance covers (from, to] shifted by the
  // tolerance, or [from, to] when the state was just entered.
  const double k = includeFrom ? std::ceil(from - exit) : std::floor(from + kClockTolerance - exit) + 1.0;
  return std::max(0.0, k) + exit <= to + kClockTolerance;
}

void Animator::FireEvents(Layer& layer, double from, double to, bool includeFrom) {
  const AnimatorStateDesc& s = layer.desc->states[layer.state];
  if (s.events.empty() || to < from) return;
  // Each advance covers (from, to] shifted by the tolerance ([from, to] just after entering), so an
  // event at 1.0 fires on the step that sums to it, and one advance's end is the next one's start.
  const double low = from + kClockTolerance, high = to + kClockTolerance;
  struct Due {
    double at;
    const AnimationEvent* e;
  };
  // The events due, in time order: a few on the stack (a frame allocates nothing), more on the heap.
  constexpr std::size_t kOnStack = 16;
  Due onStack[kOnStack];
  std::vector<Due> more;
  std::size_t count = 0;
  auto add = [&](Due d) {
    if (count < kOnStack) {
      onStack[count++] = d;
      return;
    }
    if (more.empty()) more.assign(onStack, onStack + kOnStack);
    more.push_back(d);
    ++count;
  };
  int first = s.loop ? static_cast<int>(std::floor(from)) : 0;
  int last = s.loop ? std::min(static_cast<int>(std::floor(high)), first + kMaxLoopsPerAdvance) : 0;
  for (int k = first; k <= last; ++k)
    for (const auto& e : s.events) {
      const double at = static_cast<double>(k) + e.normalizedTime;
      if ((includeFrom ? at >= from : at > low) && at <= high) add({at, &e});
    }
  Due* due = more.empty() ? onStack : more.data();
  // In time order, events of the same time as authored (an insertion sort: stable, no buffer).
  for (std::size_t k = 1; k < count; ++k)
    for (std::size_t m = k; m > 0 && due[m].at < due[m - 1].at; --m) std::swap(due[m], due[m - 1]);
  // The events live in the controller, which the caller keeps alive: a callback may replace the
  // controller or jump to another state, so `layer` is not touched from here on.
  for (std::size_t k = 0; k < count; ++k) DeliverEvent(*due[k].e);
}

void Animator::Advance(float seconds) {
  // Kept alive from the first callback on (an event's, a state listener's), which may replace it:
  // until one runs nothing can.
  AnimatorControllerPtr keep;
  for (int i = 0; i < layerCount(); ++i) {
    Layer& l = layers_[i];
    if (l.state < 0) continue;
    const int state = l.state;
    const double from = l.time;
    double to = l.length > 0.0f ? from + static_cast<double>(seconds) * speed * l.stateSpeed / l.length
                                : std::max(from, 1.0);
    to = std::max(0.0, to);
    bool includeFrom = !l.entered;
    l.time = to;
    l.entered = true;
    if (l.hasEvents) {
      if (!keep) keep = controller_;
      FireEvents(l, from, to, includeFrom);
      // An event callback may have swapped the controller or jumped to another state.
      if (controller_ != keep) return;
      if (i >= layerCount() || layers_[i].state != state || layers_[i].time != to) continue;
    }

    const Layer& layer = layers_[i];
    // Nothing changed since this state last found no way out and no exit point is reached: it finds
    // none again. (A looping state's exit points recur: they are looked at each time.)
    const bool settled = layer.settledAt == paramVersion_;
    const float firstExit = layer.firstExit;
    if (settled && (firstExit > 1e29f || (!layer.loop && to < firstExit - kClockTolerance))) continue;
    const AnimatorStateDesc& s = layer.desc->states[state];
    const Transition* take = nullptr;
    // Only this state's candidates, any-state ones first (those to unknown states were reported
    // when the controller was set, and those never taken from it were left out then).
    for (int k = layer.candidateStart[state]; k < layer.candidateStart[state + 1]; ++k) {
      const Transition& c = layer.transitions[layer.candidates[k]];
      const AnimatorTransition& t = *c.desc;
      if (t.hasExitTime && !ExitReached(s, t.exitTime, from, to, includeFrom)) continue;
      if (settled && !t.hasExitTime) continue;  // its conditions failed and nothing changed since
      if (!ConditionsHold(layer, c)) continue;
      take = &c;
      break;
    }
    if (!take) {
      layers_[i].settledAt = paramVersion_;
      continue;
    }
    if (!keep) keep = controller_;
    ConsumeTriggers(layer, *take);
    Enter(i, take->to, 0.0f);
    if (controller_ != keep) return;
  }
}

void Animator::FixedUpdate() {
  if (updateMode == AnimatorUpdateMode::AnimatePhysics)
    Advance(Time::fixedDeltaTime());
  else
    SkipFixedUpdate();  // until the mode is set to AnimatePhysics
}

AnimatorUpdateModeField& AnimatorUpdateModeField::operator=(AnimatorUpdateMode mode) {
  if (mode == mode_) return *this;
  mode_ = mode;
  if (mode == AnimatorUpdateMode::AnimatePhysics) owner_->ResumeFixedUpdate();
  return *this;
}

void Animator::OnEnable() {
  StepList& steps = Steps();
  if (!steps.hooked) {
    steps.hooked = true;
    steps.list.reserve(64);
    Engine::SetAnimationStep(&Animator::StepAll);
  }
  if (stepIndex_ >= 0) return;
  stepIndex_ = static_cast<int>(steps.list.size());
  steps.list.push_back(this);
}

void Animator::OnDisable() {
  StepList& steps = Steps();
  if (stepIndex_ >= 0 && stepIndex_ < static_cast<int>(steps.list.size()) && steps.list[stepIndex_] == this) {
    steps.list[stepIndex_] = nullptr;
    steps.holes = true;
  }
  stepIndex_ = -1;
  if (!keepStateOnDisable && !destroyPending()) Rewind();
}

void Animator::StepAll() {
  StepList& steps = Steps();
  // Those switched on meanwhile (by an event) start with the next frame.
  const std::size_t n = steps.list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = steps.list[i];
    if (!a || a->destroyPending()) continue;
    if (a->updateMode == AnimatorUpdateMode::Normal)
      a->Advance(Time::deltaTime());
    else if (a->updateMode == AnimatorUpdateMode::UnscaledTime)
      a->Advance(Time::unscaledDeltaTime());
  }
  if (!steps.holes) return;
  std::size_t kept = 0;
  for (Animator* a : steps.list) {
    if (!a) continue;
    a->stepIndex_ = static_cast<int>(kept);
    steps.list[kept++] = a;
  }
  steps.list.resize(kept);
  steps.holes = false;
}

}  // namespace engine
