#include "engine/core/object.h"

#include <cxxabi.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

#include "engine/core/log.h"
#include "engine/core/world_internal.h"

namespace engine {

using detail::W;

std::string DemangledTypeName(const std::type_info& info) {
  int status = 0;
  char* d = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : info.name();
  std::free(d);
  return out;
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define SHAMBLE_LIFE_BLOCKS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHAMBLE_LIFE_BLOCKS_ON_HEAP 1
#endif
#endif

// The life blocks of all objects side by side, in chunks, instead of one small heap block each
// wherever the heap puts it: every handle test reads one, so the blocks of the objects a frame
// looks at share cache lines. Freed blocks are reused (last freed first); chunks are never given
// back. A handle may be dropped on another thread, hence the lock. In a sanitizer build the blocks
// come from the heap, so their use stays checked.
template <std::size_t Size, std::size_t Align>
class LifeBlocks {
 public:
  static LifeBlocks& Get() {
    static auto* blocks = new LifeBlocks;  // never destroyed: handles may outlive static destruction
    return *blocks;
  }
  void* Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_) {
      Free* f = free_;
      free_ = f->next;
      return f;
    }
    if (next_ == end_) {
      next_ = static_cast<std::byte*>(::operator new (kPerChunk* kStride, std::align_val_t{kAlign}));
      end_ = next_ + kPerChunk * kStride;
    }
    void* p = next_;
    next_ += kStride;
    return p;
  }
  void Give(void* p) {
    std::lock_guard<std::mutex> lock(mutex_);
    free_ = new (p) Free{free_};
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kAlign = std::max(Align, alignof(Free));
  static constexpr std::size_t kStride = (std::max(Size, sizeof(Free)) + kAlign - 1) / kAlign * kAlign;
  static constexpr std::size_t kPerChunk = 1024;
  std::mutex mutex_;
  Free* free_ = nullptr;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
};

template <class T>
struct LifeAllocator {
  using value_type = T;
  LifeAllocator() = default;
  template <class U>
  LifeAllocator(const LifeAllocator<U>&) {}
  T* allocate(std::size_t n) {
#if !defined(SHAMBLE_LIFE_BLOCKS_ON_HEAP)
    if (n == 1) return static_cast<T*>(LifeBlocks<sizeof(T), alignof(T)>::Get().Take());
#endif
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
#if !defined(SHAMBLE_LIFE_BLOCKS_ON_HEAP)
    if (n == 1) return LifeBlocks<sizeof(T), alignof(T)>::Get().Give(p);
#endif
    std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const LifeAllocator<U>&) const {
    return true;
  }
};

}  // namespace

Object::Object() : life_(std::allocate_shared<ObjectLife>(LifeAllocator<ObjectLife>())) {}
Object::~Object() {
  life_->alive = false;
}

std::string Object::TypeName() const {
  return DemangledTypeName(typeid(*this));
}
std::string Object::ToString() const {
  std::string text = "(";
  text += TypeName();
  text += ')';
  return text;
}

void Object::Destroy(Object* obj, float delaySeconds) {
  if (!obj || !obj->life_->alive || obj->destroyPending_) return;
  auto& w = W();
  if (delaySeconds > 0) {
    w.delayed.push_back({obj, obj->life_, detail::Now() + delaySeconds});
    return;
  }
  obj->destroyPending_ = true;
  StateChanged();
  if (auto* g = dynamic_cast<GameObject*>(obj)) {
    w.destroyQueue.push_back(g);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    w.destroyComponents.emplace_back(c);
  }
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj || !obj->life_->alive) return;
  if (auto* g = dynamic_cast<GameObject*>(obj)) {
    detail::Core::KillObject(g);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    detail::Core::KillComponent(c);
  }
  StateChanged();
}

// ---- Transform --------------------------------------------------------------------------------

namespace {
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
  auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

constexpr std::uint32_t kOneBits = 0x3f800000u;
std::uint32_t Bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}
// A finite value other than a negative zero. Mapped through an identity level (either way) such a
// value keeps its bits: the level's products with zero are zeros of either sign, and adding one to
// a value changes it only when that value is itself a zero of the other sign. So the level's
// arithmetic can be skipped for values of this kind without changing a bit of the result.
bool KeptByIdentity(float f) {
  const std::uint32_t b = Bits(f);
  return b != 0x80000000u && (b & 0x7f800000u) != 0x7f800000u;
}
bool KeptByIdentity(const Vector3& v) {
  return KeptByIdentity(v.x) && KeptByIdentity(v.y) && KeptByIdentity(v.z);
}
bool KeptByIdentity(const Quaternion& q) {
  return KeptByIdentity(q.x) && KeptByIdentity(q.y) && KeptByIdentity(q.z) && KeptByIdentity(q.w);
}
bool IsIdentityRotation(const Quaternion& q) {
  return (Bits(q.x) | Bits(q.y) | Bits(q.z)) == 0 && Bits(q.w) == kOneBits;
}
}  // namespace

// The walks below apply each level's own position, rotation and scale in turn, in the same order and
// with the same operations as a call per level would (the results are the same to the bit), without
// the calls. A level at the identity (the containers most objects sit in) is passed over when the
// value it would map keeps its bits through it (KeptByIdentity).
Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = local;
  int kept = -1;  // whether p is KeptByIdentity (-1: not looked at since it last changed)
  for (const GameObject* g = owner_; g; g = g->parent_) {
    const Transform& t = g->transform_;
    if (t.IsIdentity()) {
      if (kept < 0) kept = KeptByIdentity(p);
      if (kept) continue;
    }
    p = t.localPosition_ + t.localRotation_ * Vector3::Scale(t.localScale_, p);
    kept = -1;
  }
  return p;
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  bool unchanged = false;
  return InverseMap(world, unchanged);
}
Vector3 Transform::InverseMap(const Vector3& world, bool& unchanged) const {
  // Every level at the identity (the usual containers): the point comes through as it is, when it
  // keeps its bits through them.
  const GameObject* above = owner_;
  while (above && above->transform_.IsIdentity()) above = above->parent_;
  if (!above && KeptByIdentity(world)) {
    unchanged = true;
    return world;
  }
  // From the root down: the levels are gathered first (a few; a deeper tree hands the part above
  // to the ancestor where the list ends).
  constexpr int kLevels = 16;
  const Transform* levels[kLevels];
  int n = 0;
  const GameObject* g = owner_;
  for (; g && n < kLevels; g = g->parent_) levels[n++] = &g->transform_;
  unchanged = true;
  Vector3 x = g ? g->transform_.InverseMap(world, unchanged) : world;
  int kept = -1;  // as in TransformPoint
  while (n > 0) {
    const Transform& t = *levels[--n];
    if (t.IsIdentity()) {
      if (kept < 0) kept = KeptByIdentity(x);
      if (kept) continue;
    }
    x = SafeDivide(t.localRotation_.inverse() * (x - t.localPosition_), t.localScale_);
    kept = -1;
    unchanged = false;
  }
  return x;
}
Vector3 Transform::WorkOutPosition() const {
  worldPosition_ = owner_->parent_->transform_.TransformPoint(localPosition_);
  worldPositionAt_ = stamps_;
  return worldPosition_;
}
void Transform::setPosition(const Vector3& p) {
  GameObject* parent = owner_->parent();
  bool unchanged = false;
  localPosition_ = parent ? parent->transform().InverseMap(p, unchanged) : p;
  NoteOffset();
  stamp_ = ++stamps_;
  // Every level above passed the point through unchanged, so mapping it back up gives the same
  // bits: the world position is known without working it out.
  if (parent && unchanged) {
    worldPosition_ = localPosition_;
    worldPositionAt_ = stamp_;
  }
  if (changed) changed(*this);
}
Quaternion Transform::WorkOutRotation() const {
  const Quaternion above = owner_->parent_->transform_.rotation();
  // Turning by no turn gives the same bits (see KeptByIdentity); the normalizing still runs.
  const bool same = IsIdentityRotation(above) && KeptByIdentity(localRotation_);
  worldRotation_ = (same ? localRotation_ : above * localRotation_).normalized();
  worldRotationAt_ = stamps_;
  return worldRotation_;
}
void Transform::setRotation(const Quaternion& q) {
  GameObject* parent = owner_->parent();
  if (!parent) {
    localRotation_ = q;
  } else {
    const Quaternion above = parent->transform().rotation();
    const bool same = IsIdentityRotation(above) && KeptByIdentity(q);
    localRotation_ = (same ? q : above.inverse() * q).normalized();
  }
  NoteTurn();
  Changed();
}
Vector3 Transform::lossyScale() const {
  GameObject* parent = owner_->parent();
  return parent ? Vector3::Scale(parent->transform().lossyScale(), localScale_) : localScale_;
}
void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 d = worldPoint - position();
  if (d.sqrMagnitude() > 1e-12f) setRotation(Quaternion::LookRotation(d, up));
}

// ---- CloneMap ---------------------------------------------------------------------------------

void CloneMap::Seal() {
  std::sort(pairs_.begin(), pairs_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

Object* CloneMap::Find(const Object* original) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                             [](const auto& p, const Object* key) { return p.first < key; });
  return it != pairs_.end() && it->first == original ? it->second : nullptr;
}

// ---- Component --------------------------------------------------------------------------------

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::name() const {
  return gameObject_->name();
}
std::string Component::ToString() const {
  return name() + " (" + TypeName() + ")";
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (isCollider_) StateChanged();
  if (on && !started_) W().mayStart.push_back(this);
  if (!gameObject_ || !life_->alive || !gameObject_->activeInHierarchy()) return;
  if (on && awoken_ && !enableCalled_) {
    enableCalled_ = true;
    Engine::Guard("OnEnable", [&] { OnEnable(); });
  } else if (!on && enableCalled_) {
    enableCalled_ = false;
    Engine::Guard("OnDisable", [&] { OnDisable(); });
  }
}

// ---- GameObject -------------------------------------------------------------------------------

GameObject::GameObject(const std::string& name) : name_(name) {}
GameObject::~GameObject() {
  if (movedListed_ && freeingMoved) freeingMoved(this);
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  std::unique_ptr<GameObject> g(new GameObject(name));
  GameObject* raw = g.get();
  if (parent) {
    raw->parent_ = parent;
    raw->activeInTree_ = parent->activeInTree_;
    raw->scene_ = parent->scene_;
    parent->children_.push_back(std::move(g));
  } else {
    Scene* s = detail::Core::SceneForNewObject();
    raw->scene_ = s;
    s->roots_.push_back(std::move(g));
  }
  return raw;
}

void GameObject::RefreshActiveInTree() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInTree_);
  if (now == activeInTree_) return;
  activeInTree_ = now;
  for (auto& ch : children_) ch->RefreshActiveInTree();
}

std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (auto& c : children_)
    if (c->life_->alive) out.push_back(c.get());
  return out;
}
int GameObject::childCount() const {
  int n = 0;
  for (auto& c : children_)
    if (c->life_->alive) ++n;
  return n;
}
GameObject* GameObject::GetChild(int i) const {
  // No copy of the list: the UI walks children every frame it lays out or draws.
  if (i < 0) return nullptr;
  for (auto& c : children_)
    if (c->life_->alive && i-- == 0) return c.get();
  return nullptr;
}
GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto& c : children_)
    if (c->life_->alive && c->name_ == name) return c.get();
  return nullptr;
}
int GameObject::siblingIndex() const {
  // Among the siblings that exist (the count of them when this one is destroyed).
  auto indexIn = [this](const std::vector<std::unique_ptr<GameObject>>& list) {
    int n = 0;
    for (auto& c : list) {
      if (c.get() == this && life_->alive) return n;
      if (c->life_->alive) ++n;
    }
    return n;
  };
  if (parent_) return indexIn(parent_->children_);
  if (scene_) return indexIn(detail::Core::RootsOf(*scene_));
  return 0;
}
void GameObject::SetSiblingIndex(int index) {
  if (!life_->alive) return;
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (parent_)
    list = &parent_->children_;
  else if (scene_)
    list = &detail::Core::MutableRootsOf(*scene_);
  if (!list) return;
  auto from = std::find_if(list->begin(), list->end(), [this](auto& c) { return c.get() == this; });
  if (from == list->end()) return;
  // The index counts the siblings that exist, as siblingIndex does; destroyed ones keep their slots.
  const int target = std::max(0, index);
  std::unique_ptr<GameObject> self = std::move(*from);
  list->erase(from);
  size_t at = 0;
  for (int n = 0; at < list->size(); ++at)
    if ((*list)[at]->life_->alive && n++ == target) break;
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
  if (siblingsReordered) siblingsReordered(parent_);
}

std::string GameObject::ToString() const {
  return name_ + " (GameObject)";
}

void GameObject::CountColliders(int delta) {
  for (GameObject* g = this; g; g = g->parent_) g->collidersBeneath_ += delta;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  if (raw->isCollider_) CountOwnCollider(1);
  if (collidersBeneath_) StateChanged();
  auto& w = W();
  raw->registryIndex_ = static_cast<int>(w.registry.size());
  raw->serial_ = w.nextComponentSerial++;
  w.registry.push_back(raw);
  w.unstarted.push_back({raw->serial_, raw});
  w.mayStart.push_back(raw);
  if (w.batchDepth > 0) {
    w.pendingAwake.emplace_back(raw);
  } else {
    detail::Core::BringToLife(raw);
  }
}

void GameObject::PropagateActivation(bool becameActive, bool dying) {
  if (!life_->alive) return;
  // Each step re-reads the flags: a callback may activate or deactivate objects of this very walk,
  // and the state always follows the latest call.
  if (becameActive) {
    if (!activeInHierarchy()) return;
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->life_->alive) continue;
      if (W().batchDepth > 0 && !c->awoken_) continue;  // the batch brings it to life
      detail::Core::BringToLife(c);
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->life_->alive) continue;
      if (!dying && activeInHierarchy()) return;  // activated again meanwhile
      detail::Core::StopSequencesOf(c);
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        Engine::Guard("OnDisable", [&] { c->OnDisable(); });
      }
    }
  }
  // Over the children as they stand now; one moved elsewhere meanwhile is left to its new place.
  // The disable walk visits inactive children too: a callback may have switched one off already.
  // The list is kept on the walk stack shared by nested walks (no allocation per call).
  auto& stack = W().childWalk;
  const size_t begin = stack.size();
  for (auto& ch : children_) stack.push_back(ch.get());
  const size_t end = stack.size();
  for (size_t i = begin; i < end; ++i) {
    GameObject* ch = stack[i];
    if (ch->parent_ != this) continue;
    if (becameActive && !ch->activeSelf_) continue;
    ch->PropagateActivation(becameActive, dying);
  }
  stack.resize(begin);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on || !life_->alive) return;
  bool wasActive = activeInHierarchy();
  // The flag changes first, so the enable or disable steps see the object as it now is.
  activeSelf_ = on;
  if (collidersBeneath_) StateChanged();
  RefreshActiveInTree();
  bool nowActive = activeInHierarchy();
  if (nowActive && !wasActive && activating) activating(this);
  if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || !life_->alive) return;
  for (GameObject* g = newParent; g; g = g->parent_)
    if (g == this) {
      Log::Error("SetParent: cannot parent " + name_ + " under its own descendant");
      return;
    }
  bool wasActive = activeInHierarchy();
  Vector3 pos = transform_.position();
  Quaternion rot = transform_.rotation();
  std::unique_ptr<GameObject> self;
  detail::Core::RemoveFromContainer(this, self);
  if (!self) return;
  if (collidersBeneath_ && parent_) parent_->CountColliders(-collidersBeneath_);
  parent_ = newParent;
  if (collidersBeneath_) StateChanged();
  RefreshActiveInTree();
  if (collidersBeneath_ && newParent) newParent->CountColliders(collidersBeneath_);
  std::function<void(GameObject*, Scene*)> setScene = [&](GameObject* g, Scene* s) {
    g->scene_ = s;
    for (auto& ch : g->children_) setScene(ch.get(), s);
  };
  if (newParent) {
    setScene(this, newParent->scene_);
    newParent->children_.push_back(std::move(self));
  } else {
    Scene* s = scene_ ? scene_ : detail::Core::SceneForNewObject();
    setScene(this, s);
    s->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
  } else {
    transform_.Changed();  // same local values, a new place in the world
  }
  bool nowActive = activeInHierarchy();
  if (nowActive && !wasActive && activating) activating(this);
  if (wasActive != nowActive) {
    // Re-run the walk from this node with its own flag honoured.
    PropagateActivation(nowActive);
  }
}

namespace {
// Depth-first over active, present objects (a dying object hides its whole subtree).
template <class Visit>
bool WalkPresent(const std::vector<std::unique_ptr<GameObject>>& nodes, Visit& visit) {
  for (auto& n : nodes) {
    GameObject* g = n.get();
    if (!g->life()->alive || g->destroyPending() || !g->activeSelf()) continue;
    if (visit(g)) return true;
    if (WalkPresent(detail::Core::ChildrenOf(*g), visit)) return true;
  }
  return false;
}
template <class Visit>
void WalkLoadedScenes(Visit& visit) {
  auto& w = W();
  for (auto& s : w.scenes)
    if (WalkPresent(detail::Core::RootsOf(*s), visit)) return;
  if (w.survivors) WalkPresent(detail::Core::RootsOf(*w.survivors), visit);
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
  GameObject* found = nullptr;
  auto visit = [&](GameObject* g) {
    if (g->name_ != name) return false;
    found = g;
    return true;
  };
  WalkLoadedScenes(visit);
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  auto visit = [&](GameObject* g) {
    if (g->tag_ == tag) out.push_back(g);
    return false;
  };
  WalkLoadedScenes(visit);
  return out;
}

}  // namespace engine
