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
  for (const auto& p : controller_->parameters) {
    Param q{p.name, StringToHash(p.name), p.type};
    q.f = p.defaultValue;
    q.i = static_cast<int>(p.defaultValue);
    q.b = p.type == Type::Bool && p.defaultValue != 0.0f;
    params_.push_back(q);
  }
  for (const auto& desc : controller_->layers) {
    Layer l;
    l.desc = &desc;
    layers_.push_back(l);
    int start = StateIndex(layers_.back(), desc.defaultState);
    layers_.back().state = start >= 0 ? start : (desc.states.empty() ? -1 : 0);
    for (const auto& t : desc.transitions)
      if (StateIndex(layers_.back(), t.to) < 0)
        Log::Warning("Animator: controller '" + controller_->name + "' has a transition to unknown state '" +
                     t.to + "'");
  }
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
  std::string label = name ? "'" + *name + "'" : "#" + std::to_string(id);
  std::string where = gameObject() ? " on " + gameObject()->name() : std::string();
  if (!p) {
    Log::Warning(std::string("Animator.") + op + ": no parameter " + label + where);
    return nullptr;
  }
  bool boolish =
      (type == Type::Bool || type == Type::Trigger) && (p->type == Type::Bool || p->type == Type::Trigger);
  if (p->type != type && !boolish) {
    Log::Warning(std::string("Animator.") + op + ": parameter " + label + where + " is " +
                 ParamTypeName(p->type));
    return nullptr;
  }
  return p;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Param* p = FindParam(StringToHash(name), Type::Bool, "SetBool", &name)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
  if (Param* p = FindParam(id, Type::Bool, "SetBool", nullptr)) p->b = value;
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
  if (Param* p = FindParam(StringToHash(name), Type::Float, "SetFloat", &name)) p->f = value;
}
void Animator::SetFloat(int id, float value) {
  if (Param* p = FindParam(id, Type::Float, "SetFloat", nullptr)) p->f = value;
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
  if (Param* p = FindParam(StringToHash(name), Type::Int, "SetInteger", &name)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
  if (Param* p = FindParam(id, Type::Int, "SetInteger", nullptr)) p->i = value;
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
  if (Param* p = FindParam(StringToHash(name), Type::Trigger, "SetTrigger", &name)) p->b = true;
}
void Animator::SetTrigger(int id) {
  if (Param* p = FindParam(id, Type::Trigger, "SetTrigger", nullptr)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Param* p = FindParam(StringToHash(name), Type::Trigger, "ResetTrigger", &name)) p->b = false;
}
void Animator::ResetTrigger(int id) {
  if (Param* p = FindParam(id, Type::Trigger, "ResetTrigger", nullptr)) p->b = false;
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
  info.normalizedTime = l.time;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

const std::string& Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return Empty();
  return layers_[layer].desc->states[layers_[layer].state].name;
}

float Animator::normalizedTime(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].time : 0.0f;
}

void Animator::Enter(int layerIndex, int state, float normalizedTime) {
  Layer& l = layers_[layerIndex];
  std::string old = l.state >= 0 ? l.desc->states[l.state].name : std::string();
  l.state = state;
  l.time = std::max(0.0f, normalizedTime);
  l.entered = false;
  if (!old.empty()) stateExited.Invoke(layerIndex, old);
  stateEntered.Invoke(layerIndex, l.desc->states[state].name);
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

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const Param* p = FindParam(StringToHash(c.parameter));
    if (!p || p->name != c.parameter) return false;
    float v = p->type == Type::Float ? p->f : static_cast<float>(p->i);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = p->b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !p->b;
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

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions)
    for (auto& p : params_)
      if (p.type == Type::Trigger && p.name == c.parameter) p.b = false;
}

void Animator::DeliverEvent(const AnimationEvent& e) {
  bool handled = false;
  if (e.callback) {
    handled = true;
    Engine::Guard("animation event", [&] { e.callback(*this, e); });
  }
  if (!e.functionName.empty() && gameObject()) {
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject()->components())
      if (!c->destroyPending() && dynamic_cast<AnimationEventReceiver*>(c.get()))
        receivers.emplace_back(c.get());
    for (auto& r : receivers) {
      auto* rec = r ? dynamic_cast<AnimationEventReceiver*>(r.get()) : nullptr;
      if (!rec) continue;
      Engine::Guard("animation event", [&] { handled = rec->OnAnimationEvent(e) || handled; });
    }
  }
  if (!handled)
    Log::Warning("AnimationEvent '" + e.functionName + "' has no receiver" +
                 (gameObject() ? " on " + gameObject()->name() : ""));
}

void Animator::FireEvents(Layer& layer, float from, float to, bool includeFrom) {
  const AnimatorStateDesc& s = layer.desc->states[layer.state];
  if (s.events.empty() || to < from) return;
  struct Due {
    float at;
    const AnimationEvent* e;
  };
  std::vector<Due> due;
  int first = s.loop ? static_cast<int>(std::floor(from)) : 0;
  int last = s.loop ? std::min(static_cast<int>(std::floor(to)), first + kMaxLoopsPerAdvance) : 0;
  for (int k = first; k <= last; ++k)
    for (const auto& e : s.events) {
      float at = static_cast<float>(k) + e.normalizedTime;
      if ((at > from || (includeFrom && at == from)) && at <= to) due.push_back({at, &e});
    }
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  // Copies: a callback may replace the controller or jump to another state.
  std::vector<AnimationEvent> events;
  for (const auto& d : due) events.push_back(*d.e);
  for (const auto& e : events) DeliverEvent(e);
}

void Animator::Advance(float seconds) {
  AnimatorControllerPtr keep = controller_;  // alive while callbacks run
  for (int i = 0; i < layerCount(); ++i) {
    if (layers_[i].state < 0) continue;
    const AnimatorLayerDesc* desc = layers_[i].desc;
    const int state = layers_[i].state;
    const AnimatorStateDesc& s = desc->states[state];
    float from = layers_[i].time;
    float to = s.length > 0.0f ? from + seconds * speed * s.speed / s.length : std::max(from, 1.0f);
    to = std::max(0.0f, to);
    bool includeFrom = !layers_[i].entered;
    layers_[i].time = to;
    layers_[i].entered = true;
    FireEvents(layers_[i], from, to, includeFrom);
    // An event callback may have swapped the controller or jumped to another state.
    if (controller_ != keep) return;
    if (i >= layerCount() || layers_[i].state != state || layers_[i].time != to) continue;

    const AnimatorTransition* take = nullptr;
    for (int pass = 0; pass < 2 && !take; ++pass) {
      for (const auto& t : desc->transitions) {
        bool anyState = t.from.empty();
        if (anyState != (pass == 0)) continue;
        if (!anyState && t.from != s.name) continue;
        if (anyState && t.to == s.name && !t.canTransitionToSelf) continue;
        if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
        if (t.hasExitTime && layers_[i].time < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        take = &t;
        break;
      }
    }
    if (!take) continue;
    int target = StateIndex(layers_[i], take->to);
    if (target < 0) continue;  // reported when the controller was set
    ConsumeTriggers(*take);
    Enter(i, target, 0.0f);
    if (controller_ != keep) return;
  }
}

void Animator::FixedUpdate() {
  if (updateMode == AnimatorUpdateMode::AnimatePhysics) Advance(Time::fixedDeltaTime());
}

void Animator::LateUpdate() {
  if (updateMode == AnimatorUpdateMode::Normal)
    Advance(Time::deltaTime());
  else if (updateMode == AnimatorUpdateMode::UnscaledTime)
    Advance(Time::unscaledDeltaTime());
}

}  // namespace engine
