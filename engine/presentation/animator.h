// A state-machine animator: parameters (bool, int, float, trigger) drive transitions between named
// states of authored lengths, one state at a time per layer, and authored events fire at set points
// of a state. Headless it keeps state and timing; the window may draw poses from it later.
//
// Each frame, in one engine step after every Update and the frame's sequences and before any late
// update (every animator, in the order they were switched on), a layer advances its state's
// normalized time by the frame's time × speed / length, fires the events passed, then takes the
// first transition whose conditions hold (a transition is instant: the new state starts at 0).
// A transition with an exit time leaves a looping state only at an exit point it passes (the point
// recurs on every loop: exitTime, exitTime + 1, ...): a condition that comes true after this loop's
// point waits for the next loop's. A state that does not loop holds at its end and may leave at any
// time from its exit time on. Points count as reached within kClockTolerance (time.h).
// Switched off (disabled, or its object deactivated), an animator goes back to its default states
// with parameters at their defaults, silently, unless `keepStateOnDisable` is set: a pooled body
// comes back as new, whatever pose it was put away in. Values set while it is off are kept.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

class Animator;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
  // The starting value: a float as it is, an int truncated, a bool true when not 0.
  float defaultValue = 0.0f;
  AnimatorControllerParameter() = default;
  AnimatorControllerParameter(std::string n, AnimatorControllerParameterType t, float value = 0.0f)
      : name(std::move(n)), type(t), defaultValue(value) {}
};

// If / IfNot test a bool or trigger; Greater / Less test a float or int; Equals / NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
  AnimatorCondition() = default;
  AnimatorCondition(AnimatorConditionMode m, std::string p, float t = 0.0f)
      : mode(m), parameter(std::move(p)), threshold(t) {}
};

// A call at a point of a state, given as its normalized time (0 start, 1 end). It runs `callback`
// when set, and is offered by name to every AnimationEventReceiver on the animator's object.
struct AnimationEvent {
  using Callback = std::function<void(Animator&, const AnimationEvent&)>;
  float normalizedTime = 0.0f;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
  Callback callback;
  AnimationEvent() = default;
  AnimationEvent(float t, std::string function) : normalizedTime(t), functionName(std::move(function)) {}
  AnimationEvent(float t, Callback fn) : normalizedTime(t), callback(std::move(fn)) {}
};

// A component that takes animation events by name (the game's dust emitter, a banner's hide ...).
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  // True when it handled the event.
  virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

struct AnimatorStateDesc {
  std::string name;
  float length = 1.0f;  // seconds at speed 1; 0 ends at once
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimationEvent> events;
  AnimatorStateDesc() = default;
  AnimatorStateDesc(std::string n, float len = 1.0f, bool looping = false,
                    std::vector<AnimationEvent> ev = {})
      : name(std::move(n)), length(len), loop(looping), events(std::move(ev)) {}
};

struct AnimatorTransition {
  std::string from;  // a state name, or "" for any state
  std::string to;
  // All must hold; triggers used are consumed when the transition is taken.
  std::vector<AnimatorCondition> conditions;
  // Only at the state's exit point (then no condition is needed): once its normalized time reached
  // exitTime, or for a looping state when it passes exitTime + k, one loop after another.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  // For any-state transitions: whether one may restart the state it leads to.
  bool canTransitionToSelf = false;
  AnimatorTransition() = default;
  AnimatorTransition(std::string f, std::string t, std::vector<AnimatorCondition> c, bool exit = false,
                     float exitAt = 1.0f)
      : from(std::move(f)), to(std::move(t)), conditions(std::move(c)), hasExitTime(exit), exitTime(exitAt) {}
};

struct AnimatorLayerDesc {
  std::string name = "Base Layer";
  std::vector<AnimatorStateDesc> states;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorTransition> transitions;
};

// What a template authors once and every copy shares.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorLayerDesc> layers;
};
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;
  float length = 0.0f;
  // Grows past 1: its whole part counts the loops done (or the time held at the end).
  float normalizedTime = 0.0f;
  float speed = 1.0f;
  bool loop = false;
  bool IsName(const std::string& n) const { return n == name; }
};

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

// An animator's update mode, read and set as a plain value; setting AnimatePhysics brings the
// animator back into the fixed steps, which it leaves while in another mode.
class AnimatorUpdateModeField {
 public:
  explicit AnimatorUpdateModeField(Animator* owner) : owner_(owner) {}
  AnimatorUpdateModeField(const AnimatorUpdateModeField&) = delete;
  AnimatorUpdateModeField& operator=(const AnimatorUpdateModeField& other) { return *this = other.mode_; }
  AnimatorUpdateModeField& operator=(AnimatorUpdateMode mode);
  operator AnimatorUpdateMode() const { return mode_; }

 private:
  Animator* owner_;
  AnimatorUpdateMode mode_ = AnimatorUpdateMode::Normal;
};
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

class Animator : public Component {
 public:
  // The id the parameter and state functions also accept.
  static int StringToHash(const std::string& name);

  // Setting a controller starts every layer in its default state with parameters at their defaults.
  void setController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& controller() const { return controller_; }

  float speed = 1.0f;
  // Keep states, times and parameters when switched off and on again.
  bool keepStateOnDisable = false;
  AnimatorUpdateModeField updateMode{this};
  // Kept as state; headless there is nothing to cull.
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

  // Exact, case-sensitive name.
  bool HasParameter(const std::string& name) const;
  int parameterCount() const { return static_cast<int>(params_.size()); }

  // Writes to a parameter missing or of another type are ignored with a warning. GetBool also
  // reads a trigger (set and not yet consumed).
  void SetBool(const std::string& name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(const std::string& name) const;
  bool GetBool(int id) const;
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value);
  float GetFloat(const std::string& name) const;
  float GetFloat(int id) const;
  void SetInteger(const std::string& name, int value);
  void SetInteger(int id, int value);
  int GetInteger(const std::string& name) const;
  int GetInteger(int id) const;
  void SetTrigger(const std::string& name);
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int id);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  // Index of the named layer, or -1.
  int GetLayerIndex(const std::string& name) const;
  // The current state of a layer (an empty info for a layer that does not exist).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  const std::string& currentStateName(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  bool HasState(int layer, const std::string& name) const;

  // Jumps to a state at once, at the given normalized time; layer -1 picks the first layer that has
  // it. An unknown state changes nothing and logs a warning.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
  // Advances every layer by `seconds` of animation time (the frame does this; tests may too).
  void Advance(float seconds);

  // Raised with (layer, state name) when a state is left or entered, by a transition or Play.
  Event<int, const std::string&> stateExited;
  Event<int, const std::string&> stateEntered;

  // Each fixed step: advances by the fixed step in AnimatePhysics mode.
  void FixedUpdate() override;
  // Joins the frame's animation step (by scaled or unscaled frame time).
  void OnEnable() override;
  // Leaves the animation step, and goes back to the defaults unless keepStateOnDisable.
  void OnDisable() override;
  // The frame's animation step: every animator switched on, in the order they were (engine use).
  static void StepAll();

 private:
  friend class AnimatorUpdateModeField;
  struct Param {
    std::string name;
    int hash;
    AnimatorControllerParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  // A transition with its states and parameters looked up once, when the controller is set.
  struct Transition {
    const AnimatorTransition* desc;
    int from;            // -1 for any state, -2 for a state the layer lacks
    int to;              // -1 for a state the layer lacks (never taken)
    int firstCondition;  // into Layer::conditionParams, one entry per condition
  };
  struct Layer {
    const AnimatorLayerDesc* desc = nullptr;
    int state = -1;  // index into desc->states
    // Normalized time, summed in double: sixty steps of 1/60 s reach 1.0 (within the tolerance).
    double time = 0.0;
    bool entered = false;  // events at 0 of this state already had their chance
    std::vector<Transition> transitions;
    std::vector<int> conditionParams;  // index into params_, -1 for an unknown parameter
    // For each state, the transitions it may take in the order they are tried (any-state ones
    // first): those of state k are candidates[candidateStart[k] .. candidateStart[k + 1]).
    std::vector<int> candidates;
    std::vector<int> candidateStart;
    // Per state, the earliest exit time among its candidates (past 1e30 when it has none).
    std::vector<float> firstExitTime;
    int defaultState = -1;
    // The parameter version at which this state last found no transition to take; until a parameter
    // changes or an exit time is reached the answer stays the same, so the search is skipped.
    std::uint64_t settledAt = ~std::uint64_t{0};
    // The current state's figures each advance reads, copied here whenever the state changes, so that
    // the frame's walk over every animator reads the layer alone.
    float length = 1.0f, stateSpeed = 1.0f, firstExit = 1e30f;
    bool loop = false, hasEvents = false;
  };
  // Copies the current state's figures into the layer (after any change of its state).
  static void HoldState(Layer& l);
  // Writes a parameter's value, counting it as a change only when it differs.
  template <class T>
  void Change(T& slot, T value) {
    if (slot == value) return;
    slot = value;
    ++paramVersion_;
  }
  Param* FindParam(int id, AnimatorControllerParameterType type, const char* op, const std::string* name);
  const Param* FindParam(int id) const;
  bool ConditionsHold(const Layer& layer, const Transition& t) const;
  void ConsumeTriggers(const Layer& layer, const Transition& t);
  void Enter(int layerIndex, int state, float normalizedTime);
  // Every layer in its default state at time 0, every parameter at its default; raises nothing.
  void Rewind();
  // Whether an exit time of the state is reached in the advance from `from` to `to`.
  static bool ExitReached(const AnimatorStateDesc& s, float exitTime, double from, double to,
                          bool includeFrom);
  void FireEvents(Layer& layer, double from, double to, bool includeFrom);
  void DeliverEvent(const AnimationEvent& e);
  int StateIndex(const Layer& layer, const std::string& name) const;

  AnimatorControllerPtr controller_;
  std::vector<Param> params_;
  std::vector<Layer> layers_;
  // Counts parameter changes (a write of the value already held is none).
  std::uint64_t paramVersion_ = 0;
  // Place in the animation step's list, -1 while switched off.
  int stepIndex_ = -1;
};

}  // namespace engine
