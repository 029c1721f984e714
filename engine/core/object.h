// Scene objects and their components, with weak handles that test false once the target is destroyed.
//
// Index: Object (identity, life, destruction) · Ref<T> · Transform · CloneMap · Component (lifecycle
// steps, copy hooks) · GameObject (hierarchy, activation, components, search).
//
// The rule for a dying object. An object given to `Destroy` (with every descendant, which dies with
// it) or a component given to `Destroy` is *dying* until the end-of-frame sweep. From the call on it
// is hidden from every lookup at once: `GameObject::Find`, `FindGameObjectsWithTag`,
// `FindObjectsOfType` / `FindObjectOfType` (and so every manager's single-instance lookup), the main
// camera and the physics queries and contacts. Until the sweep it stays reachable through what
// already holds it: a `Ref` still tests true, it is still in its parent's child list (children
// destroyed this frame are still counted), and its own components still answer `GetComponent`, so
// code that is finishing with it in the same frame can do so. Every lookup asks `isPresent()`.
#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Component;
class Collider;
class PhysicsWorld;
class Scene;
class SequenceHandle;
class Sequence;
class Templates;
namespace detail {
struct Core;
struct World;
}  // namespace detail

// Liveness shared by an object and every handle to it.
struct ObjectLife {
  bool alive = true;
};

// Base of every engine object: identity, printable text and destruction.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Destroys at the end of the current frame (after the end-of-frame sequences); `delay` in game time.
  static void Destroy(Object* obj, float delaySeconds = 0.0f);
  // Destroys now: disable and destroy steps run at once.
  static void DestroyImmediate(Object* obj);
  // Whether something still exists is asked through a `Ref`, never through a raw pointer (its
  // memory may be gone).

  // Given to Destroy itself (an object's descendants are dying too without this flag; see
  // GameObject::isPresent).
  bool destroyPending() const { return destroyPending_; }
  const std::shared_ptr<ObjectLife>& life() const { return life_; }
  // "Name (Type)", as the engine prints an object.
  virtual std::string ToString() const;

  // Grows by one at every change that can alter whether a collider counts or who hears its contacts:
  // a mark for destruction or a death, a collider's enabled flag, the activation flag, parent, layer
  // or component list of an object with colliders beneath. The physics step keeps what it read of a
  // collider and its object while the stamp stays where it was.
  static std::uint64_t stateStamp() { return stateStamp_; }
  static void StateChanged() { ++stateStamp_; }
  // The full type name, namespace included ("shamble::GameManager").
  std::string TypeName() const;

 protected:
  friend class Engine;
  friend class GameObject;
  friend struct detail::Core;
  std::shared_ptr<ObjectLife> life_;
  bool destroyPending_ = false;

 private:
  static inline std::uint64_t stateStamp_ = 1;
};

std::string DemangledTypeName(const std::type_info& info);

// A weak handle: false once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = static_cast<const Object*>(p)->life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

// Position, rotation and scale of a scene object, local to its parent.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  GameObject* gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    NoteOffset();
    Changed();
  }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    NoteTurn();
    Changed();
  }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s) {
    localScale_ = s;
    NoteScale();
    Changed();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quaternion::Euler(e)); }

  inline Vector3 position() const;
  void setPosition(const Vector3& p);
  inline Quaternion rotation() const;
  void setRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  void setForward(const Vector3& f) { setRotation(Quaternion::LookRotation(f)); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3::up());
  void Translate(const Vector3& worldDelta) { setPosition(position() + worldDelta); }
  void Rotate(const Vector3& eulerDegrees) {
    setLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
  }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

  // Told of every change of a transform's position, rotation, scale or parent, on the main thread
  // (the physics world follows moved colliders with it). Set by the engine; null for none.
  static inline void (*changed)(Transform&) = nullptr;

  // Every change takes a new stamp from one counter shared by all transforms. The world pose is
  // unchanged since `stamp` (a LatestStamp() read earlier) when neither this transform nor an
  // ancestor's took a later one: a cache of something made from world poses checks this.
  inline bool ChangedSince(std::uint64_t stamp) const;
  static std::uint64_t LatestStamp() { return stamps_; }

 private:
  friend class GameObject;
  friend struct detail::Core;
  void Changed() {
    stamp_ = ++stamps_;
    if (changed) changed(*this);
  }
  // InverseTransformPoint, telling whether every level passed the point through with its bits.
  Vector3 InverseMap(const Vector3& world, bool& unchanged) const;
  // position() and rotation() below a parent when the kept value does not hold.
  Vector3 WorkOutPosition() const;
  Quaternion WorkOutRotation() const;
  friend class Templates;
  // Whether a world value kept at stamp `at` (0: none kept) still holds.
  bool Holds(std::uint64_t at) const { return at != 0 && (at == stamps_ || !ChangedSince(at)); }
  // Which of the local values are at the identity to the bit (a zero offset of positive zeros, the
  // turn (0, 0, 0, 1), a scale of ones), noted at every change of them: the point maths passes over
  // such a level (see TransformPoint).
  static constexpr std::uint8_t kNoOffset = 1, kNoTurn = 2, kUnitScale = 4, kIdentity = 7;
  static bool IsOne(float f) { return std::bit_cast<std::uint32_t>(f) == 0x3f800000u; }
  static bool IsPositiveZero(float f) { return std::bit_cast<std::uint32_t>(f) == 0u; }
  void Note(std::uint8_t part, bool holds) {
    identity_ = static_cast<std::uint8_t>(holds ? (identity_ | part) : (identity_ & ~part));
  }
  void NoteOffset() {
    Note(kNoOffset, IsPositiveZero(localPosition_.x) && IsPositiveZero(localPosition_.y) &&
                        IsPositiveZero(localPosition_.z));
  }
  void NoteTurn() {
    Note(kNoTurn, IsPositiveZero(localRotation_.x) && IsPositiveZero(localRotation_.y) &&
                      IsPositiveZero(localRotation_.z) && IsOne(localRotation_.w));
  }
  void NoteScale() { Note(kUnitScale, IsOne(localScale_.x) && IsOne(localScale_.y) && IsOne(localScale_.z)); }
  bool IsIdentity() const { return identity_ == kIdentity; }
  static inline std::uint64_t stamps_ = 0;
  std::uint64_t stamp_ = ++stamps_;
  GameObject* owner_;
  std::uint8_t identity_ = kIdentity;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  // The world position and rotation as last worked out (below a parent), with the stamp current then:
  // read again while neither this transform nor an ancestor has changed since. The same values as
  // working them out afresh, which is what happens when anything in the chain changed.
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable std::uint64_t worldPositionAt_ = 0, worldRotationAt_ = 0;
};

// While a live object is copied (Templates::Instantiate of an object): the objects and components of
// the original tree and their copies. Anything from outside the tree maps to itself, so a copied
// reference points into the copy when it pointed into the original, and stays as it was otherwise.
class CloneMap {
 public:
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    T* copy = dynamic_cast<T*>(Find(dynamic_cast<const Object*>(original)));
    return copy ? copy : original;
  }
  template <class T>
  Ref<T> Map(const Ref<T>& original) const {
    return Ref<T>(Map(original.get()));
  }
  // The copy made of `original`, or nullptr when it is not part of the copied tree.
  Object* Find(const Object* original) const;

 private:
  friend class Templates;
  void Add(const Object* original, Object* copy) { pairs_.emplace_back(original, copy); }
  void Seal();
  std::vector<std::pair<const Object*, Object*>> pairs_;  // sorted by original once sealed
};

// Behaviour attached to a scene object. Each step below says when the frame loop calls it.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  inline Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  inline bool isActiveAndEnabled() const;
  // Counts for lookups: neither destroyed nor dying, and its object counts (the rule at the top).
  inline bool isPresent() const;
  // One of the physics collider types (told apart without a type lookup).
  bool isCollider() const { return isCollider_; }
  std::string ToString() const override;

  // Sequences (coroutines) owned by this component; they end when it is destroyed or its object is
  // deactivated (not when the component is merely disabled). The first step runs at once.
  SequenceHandle StartSequence(Sequence seq);
  void StopSequence(SequenceHandle& handle);
  void StopAllSequences();

  template <class T>
  T* GetComponent() const;

  // Creation: once, when the component comes to life (during the add, or after the whole template or
  // scene was built); runs even when the component is disabled, but only on an active object.
  virtual void Awake() {}
  // Whenever the component becomes enabled on an active object (after Awake the first time).
  virtual void OnEnable() {}
  // Once, before the first Update, after every creation step of the same load.
  virtual void Start() {}
  // Each fixed step (0.02 s of game time), before the physics step; not while the time scale is 0.
  // Time::time() reads the step's own time here and in the trigger callbacks.
  // (These three base steps do nothing and tell the frame loop so: it calls them no more on this
  // component. An override never needs to call them.)
  virtual void FixedUpdate() { idleSteps_ |= kNoFixedUpdate; }
  // Each frame; deltaTime is scaled game time.
  virtual void Update() { idleSteps_ |= kNoUpdate; }
  // Each frame after every Update, the frame's sequences and the animators' step.
  virtual void LateUpdate() { idleSteps_ |= kNoLateUpdate; }
  // When disabled, when its object is deactivated, and before destruction (if it was enabled).
  virtual void OnDisable() {}
  // Once, when destroyed (only if Awake ran).
  virtual void OnDestroy() {}
  // When the application loses (false) or regains (true) focus; active and enabled components only.
  virtual void OnApplicationFocus(bool hasFocus) {}
  // Once, when the application quits, before objects are destroyed.
  virtual void OnApplicationQuit() {}
  // Trigger contacts, from the physics step: on both objects, once per fixed step.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}

  // Copying a live object (Templates::Instantiate), while the copy is built and before any of its
  // creation steps: adds to `copy` a component of this very type with the same authored fields
  // (listeners included) and returns it; the enabled flag is copied by the caller. The base copies
  // nothing: a type without its own hook is left out of copies, with one log line per type.
  virtual Component* CloneTo(GameObject& copy) const { return nullptr; }
  // Copying a live object, on each copied component once the whole tree is built (still before the
  // creation steps): references into the original tree are pointed at their copies (map.Map).
  virtual void RemapClonedReferences(const CloneMap& map) {}

 protected:
  bool isCollider_ = false;  // set by the collider types
  // For a type whose FixedUpdate has nothing to do for a while: the frame loop stops calling it (from
  // the next fixed step) until ResumeFixedUpdate, which brings it back in its place.
  void SkipFixedUpdate() { idleSteps_ |= kNoFixedUpdate; }
  void ResumeFixedUpdate();

 private:
  friend class GameObject;
  friend class Templates;
  friend class Engine;
  friend struct detail::Core;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  // A sequence was started since the last stop of them all found none left: without it there is
  // nothing of this component's to stop.
  bool hasSequences_ = false;
  // Frame steps this component's type leaves to the base (found at the first call).
  static constexpr std::uint8_t kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4;
  std::uint8_t idleSteps_ = 0;
  int registryIndex_ = -1;
  std::uint64_t serial_ = 0;  // creation order: the frame loop's step lists are sorted by it
};

// A named node of the scene: hierarchy, activation, transform and components.
class GameObject : public Object {
 public:
  // Creates an object in the scene being built (or the active scene), under `parent` when given.
  static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(const std::string& n) { name_ = n; }
  const std::string& tag() const { return tag_; }
  void setTag(const std::string& t) { tag_ = t; }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) {
    if (l == layer_) return;
    layer_ = l;
    if (collidersBeneath_) StateChanged();
  }

  bool activeSelf() const { return activeSelf_; }
  // This object and every ancestor active (kept up to date by every change of a flag or a parent),
  // and not destroyed.
  bool activeInHierarchy() const { return activeInTree_ && (!destroyPending_ || life_->alive); }
  // Counts for lookups: neither destroyed nor dying (given to Destroy, itself or an ancestor); the
  // rule at the top of this file. Active or not does not matter here.
  bool isPresent() const {
    // A dead object was marked as dying first, so its own flag tells (no look at its shared life).
    for (const GameObject* g = this; g; g = g->parent_)
      if (g->destroyPending_) return false;
    return true;
  }
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  // Direct children, first to last.
  std::vector<GameObject*> children() const;
  // Children given to Destroy are still counted until the end of the frame; destroyed ones are not.
  int childCount() const;
  GameObject* GetChild(int i) const;
  GameObject* FindChild(const std::string& name) const;
  // Moves under a new parent (nullptr: to the scene's roots), keeping the world position by default.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // Keeps room for `extra` more children than it has now, so objects parented here later (a line
  // taking in its zombies) cost no allocation.
  void ReserveChildren(std::size_t extra) { children_.reserve(children_.size() + extra); }
  int siblingIndex() const;
  // Moves this object to place `index` among its siblings (clamped to the ends), keeping its parent:
  // the order decides drawing and hit order in the interface. No enable or disable step runs.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Told after any SetSiblingIndex, with the parent whose children were reordered (nullptr for a
  // scene root); the interface marks its layout from it.
  static inline void (*siblingsReordered)(GameObject* parent) = nullptr;
  // Told when this object has just become active in the hierarchy, before any enable step of its
  // subtree runs (the physics world takes its colliders back into the queries with it).
  static inline void (*activating)(GameObject* g) = nullptr;
  // Told as an object listed by the physics world as moved (movedListed_) is freed.
  static inline void (*freeingMoved)(GameObject* g) = nullptr;
  Scene* scene() const { return scene_; }
  std::string ToString() const override;

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The first active object with this name in any loaded scene, or nullptr.
  static GameObject* Find(const std::string& name);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;
  friend class Object;
  friend class PhysicsWorld;  // walks children without copying the list
  friend class Templates;     // copies live objects
  friend class Transform;     // walks up the hierarchy
  friend struct detail::Core;
  GameObject(const std::string& name);
  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  // Enable or disable steps for this subtree. `dying`: the disable walk of a destruction, which
  // reaches every enabled component whatever the flags say.
  void PropagateActivation(bool becameActive, bool dying = false);
  // Works out activeInTree_ again from the own flag and the parent's, and for the subtree below when
  // it changed (the children's follow from it).
  void RefreshActiveInTree();
  // Adds `delta` to the collider count of this object and of each ancestor.
  void CountColliders(int delta);
  // The same for a collider of this object's own: also its own count.
  void CountOwnCollider(int delta) {
    ownColliders_ += delta;
    CountColliders(delta);
  }

  // What the walks up the hierarchy read (flags, parent, transform stamps) comes first, next to the
  // dying flag, so that a walk touches few cache lines per object; so does what the physics world
  // reads of every move.
  // Colliders alive on this object and its descendants: the physics world skips the moves of an
  // object with none beneath it.
  int collidersBeneath_ = 0;
  GameObject* parent_ = nullptr;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInTree_ = true;  // activeSelf_ here and on every ancestor
  bool movedListed_ = false;  // in the physics world's list of moved objects
  Transform transform_{this};
  std::string name_;
  std::string tag_ = "Untagged";
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int ownColliders_ = 0;  // of collidersBeneath_, those on this object itself
};

bool Transform::ChangedSince(std::uint64_t stamp) const {
  for (const GameObject* g = owner_; g; g = g->parent_)
    if (g->transform_.stamp_ > stamp) return true;
  return false;
}

Vector3 Transform::position() const {
  if (!owner_->parent_) return localPosition_;
  return Holds(worldPositionAt_) ? worldPosition_ : WorkOutPosition();
}
Quaternion Transform::rotation() const {
  if (!owner_->parent_) return localRotation_;
  return Holds(worldRotationAt_) ? worldRotation_ : WorkOutRotation();
}

bool Component::isPresent() const {
  return !destroyPending_ && gameObject_ && gameObject_->isPresent();  // dead: marked as dying first
}

Transform& Component::transform() const {
  return gameObject_->transform_;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && !destroyPending_ && gameObject_->activeInHierarchy();  // dead: marked too
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
