#include "engine/physics/collider.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

float MaxAbs(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

template <class T>
void ColliderSize<T>::Changed(Collider* owner) {
  PhysicsWorld::Get().Resized(owner);
}
template class ColliderSize<bool>;
template class ColliderSize<int>;
template class ColliderSize<float>;
template class ColliderSize<Vector3>;

Collider::Collider(Shape shape) : shape_(shape) {
  isCollider_ = true;
  PhysicsWorld::Get().Register(this);
}

Collider::~Collider() {
  PhysicsWorld::Get().Unregister(this);
}

void Collider::OnDisable() {
  ++switchCount_;
  on_ = false;
  PhysicsWorld::Get().Switched(this);
}

void Collider::OnEnable() {
  on_ = true;
  PhysicsWorld::Get().Switched(this);
}

Collider::Pose Collider::PoseOf(const GameObject& obj) {
  const Transform& t = obj.transform();
  Pose pose{t.localPosition(), t.localRotation(), t.localScale()};
  if (!obj.parent()) return pose;
  for (const GameObject* p = obj.parent(); p; p = p->parent()) {
    const Transform& pt = p->transform();
    pose.position = pt.localPosition() + pt.localRotation() * Vector3::Scale(pt.localScale(), pose.position);
    pose.rotation = pt.localRotation() * pose.rotation;
    pose.scale = Vector3::Scale(pt.localScale(), pose.scale);
  }
  pose.rotation = pose.rotation.normalized();
  return pose;
}

PhysicsShape Collider::worldShape() const {
  GameObject* g = gameObject();
  if (!g) return PhysicsShape::Sphere(center, 0.0f);
  return ShapeFor(PoseOf(*g));
}

PhysicsShape SphereCollider::ShapeFor(const Pose& pose) const {
  float s = std::max(MaxAbs(pose.scale.x, pose.scale.y), std::fabs(pose.scale.z));
  return PhysicsShape::Sphere(pose.Point(center), radius * s);
}

PhysicsShape BoxCollider::ShapeFor(const Pose& pose) const {
  Vector3 half = Vector3::Scale(size, pose.scale) * 0.5f;
  return PhysicsShape::Box(pose.Point(center), pose.rotation, half);
}

PhysicsShape CapsuleCollider::ShapeFor(const Pose& pose) const {
  int axis = (direction >= 0 && direction <= 2) ? direction : 1;
  Vector3 local;
  local[axis] = 1.0f;
  float along = std::fabs(pose.scale[axis]);
  float across = MaxAbs(pose.scale[(axis + 1) % 3], pose.scale[(axis + 2) % 3]);
  float r = std::max(0.0f, radius.get()) * across;
  float h = std::max(height * along, 2.0f * r);
  Vector3 c = pose.Point(center);
  Vector3 dir = pose.rotation * local;
  float half = h * 0.5f - r;
  return PhysicsShape::Capsule(c - dir * half, c + dir * half, r);
}

void Collider::Sizes(float (&out)[kSizeCount]) const {
  const float trigger = isTrigger.get() ? 1.0f : 0.0f;
  const Vector3& center = this->center;
  switch (shape_) {
    case Shape::Sphere: {
      const auto* c = static_cast<const SphereCollider*>(this);
      const float v[kSizeCount] = {center.x, center.y, center.z, c->radius, 0.0f, 0.0f, trigger};
      std::copy(v, v + kSizeCount, out);
      return;
    }
    case Shape::Box: {
      const auto* c = static_cast<const BoxCollider*>(this);
      const Vector3& size = c->size;
      const float v[kSizeCount] = {center.x, center.y, center.z, size.x, size.y, size.z, trigger};
      std::copy(v, v + kSizeCount, out);
      return;
    }
    case Shape::Capsule: {
      const auto* c = static_cast<const CapsuleCollider*>(this);
      const float v[kSizeCount] = {center.x,  center.y,  center.z,
                                   c->radius, c->height, std::bit_cast<float>(c->direction.get()),
                                   trigger};
      std::copy(v, v + kSizeCount, out);
      return;
    }
  }
}

}  // namespace engine
