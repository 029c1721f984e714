// The questions the physics step and the queries ask about a registered collider and its object
// (not for game code): whether it counts, whether its object still hears messages.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace engine::collider_state {

inline bool LayerInRange(int layer) {
  return layer >= 0 && layer < 32;
}

// For an object known to be in memory (a registered collider, its object and their ancestors).
inline bool Alive(const Object* o) {
  return o->life()->alive;
}

// The object counts for lookups (the engine's rule for a dying object, object.h) and is active: in
// one walk up the hierarchy over the objects' own flags (an object is marked as dying before it dies).
inline bool ObjectCounts(const GameObject* g) {
  for (; g; g = g->parent())
    if (g->destroyPending() || !g->activeSelf()) return false;
  return true;
}

// The object can still hear a message: it exists and is active in the hierarchy (marked for
// destruction or not). An object is marked as dying before it dies, so its shared life is read only
// when it is marked.
inline bool Hears(const GameObject* g) {
  for (; g; g = g->parent())
    if (!g->activeSelf() || (g->destroyPending() && !Alive(g))) return false;
  return true;
}

// A registered collider (in memory: the world forgets a collider in its lists as it is freed) unless
// it was destroyed; null for null. A component is marked as dying before it dies, so its shared life
// is read only when it is marked.
inline Collider* Live(Collider* c) {
  return c && (!c->destroyPending() || Alive(c)) ? c : nullptr;
}

// Neither the collider nor its object (or an ancestor) is destroyed or marked for destruction.
inline bool Exists(const Collider* c) {
  return c->isPresent();
}

inline bool SwitchedOn(const Collider* c) {
  return !c->destroyPending() && c->enabled() && ObjectCounts(c->gameObject());  // dead: marked too
}

// What a query sees: a collider on a layer in `bits` that counts (enabled, on an active object,
// neither destroyed nor marked for destruction), `g` being its object. Every query asks this one
// question.
inline bool QuerySees(const Collider* c, const GameObject* g, std::uint32_t bits) {
  if (!g || !LayerInRange(g->layer()) || !(bits & (1u << g->layer()))) return false;
  return SwitchedOn(c);
}

}  // namespace engine::collider_state
