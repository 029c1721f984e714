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

Collider::Collider() {
  isCollider_ = true;
  PhysicsWorld::Get().Register(this);
}

Collider::~Collider() {
  PhysicsWorld::Get().Unregister(this);
}

void Collider::OnDisable() {
  ++switchCount_;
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
  float r = std::max(0.0f, radius) * across;
  float h = std::max(height * along, 2.0f * r);
  Vector3 c = pose.Point(center);
  Vector3 dir = pose.rotation * local;
  float half = h * 0.5f - r;
  return PhysicsShape::Capsule(c - dir * half, c + dir * half, r);
}

void SphereCollider::Sizes(float (&out)[kSizeCount]) const {
  float v[kSizeCount] = {center.x, center.y, center.z, radius, 0.0f, 0.0f, 0.0f};
  std::copy(v, v + kSizeCount, out);
}

void BoxCollider::Sizes(float (&out)[kSizeCount]) const {
  float v[kSizeCount] = {center.x, center.y, center.z, size.x, size.y, size.z, 0.0f};
  std::copy(v, v + kSizeCount, out);
}

void CapsuleCollider::Sizes(float (&out)[kSizeCount]) const {
  float v[kSizeCount] = {center.x, center.y, center.z, radius, height, std::bit_cast<float>(direction), 0.0f};
  std::copy(v, v + kSizeCount, out);
}

}  // namespace engine
