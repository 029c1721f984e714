// Physics queries (ray, sphere cast, sphere sweep, overlap box and sphere) and the layer collision
// matrix that decides which colliders raise trigger contacts.
//
// What counts: a collider that is enabled, on an object active in the hierarchy, and neither
// destroyed nor marked for destruction (an object given to Object::Destroy counts as gone at once).
// Queries see every such collider, triggers included, at its current transform. They look only at the
// grid cells (2 units square on the ground plane) along their path, so their cost does not grow with
// the size of the field. A collider's own sizes (center, radius, size, height, direction) are read
// when it is first seen and at every fixed step: a change made between two steps reaches the queries
// at the next step (moves, switching on and off, and new colliders count at once).
//
// Trigger contacts, worked out once in each fixed step (after the fixed updates):
//  - A pair is in contact when the shapes overlap (touching counts), at least one of the two is a
//    trigger, they sit on different objects and the matrix lets their layers collide.
//  - Each step delivers first every OnTriggerExit, then every OnTriggerEnter, then every
//    OnTriggerStay, each group in the colliders' creation order. A message goes to every component
//    of the collider's object (a disabled component too, as long as its object is active), first on
//    the lower-serial side, then on the other, each call guarded: an exception ends that call only.
//  - A contact reaches both sides: once a pair's delivery has begun, the other side hears it too,
//    whatever the first side did in its callback (destroyed itself or the other, switched either
//    off). Only a side whose object is no longer active, or a collider destroyed at once, hears no more.
//  - Switched on or moved into an overlap: enter at the next step. Moved out, disabled, or its
//    object deactivated: exit at the next step, on each side whose object is still active. Switched
//    off and on again between two steps: exit, then enter.
//  - Destroyed (collider or object): the contact ends silently. Neither side gets an exit, because
//    the destroyed collider may no longer exist when the step runs.
//  - Changes made by a callback are safe: a pair whose collider was switched off or destroyed
//    by an earlier pair of the same step gets no further enter or stay (a bullet switched off by its
//    first victim does not reach a second one). Moves and new colliders count for contacts from the
//    next step (for queries at once).
#pragma once
#include <limits>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/ray.h"

namespace engine {

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;   // on the collider's surface
  Vector3 normal;  // the surface normal there
  float distance = 0;
};

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  // Every layer but "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // The nearest collider the ray meets within maxDistance. A collider holding the origin is not
  // reported. A zero direction hits nothing.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
  }
  // The nearest collider that a sphere moving from origin along direction meets within maxDistance.
  // Colliders that already overlap the sphere where it starts are not reported (a caster never sees
  // its own body). A zero direction hits nothing.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  // Every collider the moving sphere touches, nearest first. Colliders overlapping it at the start
  // are reported with distance 0, the point on them nearest the origin and the normal opposite the
  // direction. A zero direction returns just those.
  static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = Infinity,
                                               int layerMask = DefaultRaycastLayers);
  // The same into `results` (cleared first; its storage is reused, so a frame allocates nothing).
  // Returns the number of hits.
  static int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                           std::vector<RaycastHit>& results, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers);
  // Colliders touching the sphere or the box, in creation order.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion::identity(),
                                           int layerMask = AllLayers);
  // The same into `results` (cleared first, storage reused); returns the number found.
  static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           int layerMask = AllLayers);
  static int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::vector<Collider*>& results,
                        const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers);

  // Lets the two layers raise contacts with each other, or not. Every pair collides unless the game
  // set it otherwise by default (below); the matrix returns to those defaults on Engine::Reset.
  // Queries do not look at the matrix, only at their mask.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  // The same in the game's own matrix, the one Engine::Reset returns to, and in the current one; the
  // game sets its pairs once at start-up.
  static void IgnoreLayerCollisionByDefault(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
