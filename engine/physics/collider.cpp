#include "engine/physics/collider.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

float MaxAbs(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

constexpr std::uint32_t kOneBits = 0x3f800000u;
std::uint32_t Bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// A level whose offset is positive zeros, turn (0, 0, 0, 1) and scale ones. Mapped through such a
// level, a value that is finite and no negative zero keeps its bits (the products with zero are zeros
// of either sign, and adding such a zero changes only a zero of the other sign), so the level is
// passed over for such a pose; any other pose goes through the level's arithmetic as usual.
bool AtIdentity(const Transform& t) {
  const Vector3 p = t.localPosition();
  const Quaternion q = t.localRotation();
  const Vector3 s = t.localScale();
  return (Bits(p.x) | Bits(p.y) | Bits(p.z) | Bits(q.x) | Bits(q.y) | Bits(q.z) | (Bits(q.w) ^ kOneBits) |
          (Bits(s.x) ^ kOneBits) | (Bits(s.y) ^ kOneBits) | (Bits(s.z) ^ kOneBits)) == 0;
}
bool Kept(float f) {
  const std::uint32_t b = Bits(f);
  return b != 0x80000000u && (b & 0x7f800000u) != 0x7f800000u;
}
// The scale needs no looking at: a product with one is the value itself, whatever it is.
bool Kept(const Vector3& p, const Quaternion& q) {
  return Kept(p.x) & Kept(p.y) & Kept(p.z) & Kept(q.x) & Kept(q.y) & Kept(q.z) & Kept(q.w);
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
  const GameObject* p = obj.parent();
  if (!p) return pose;
  int kept = -1;  // whether the pose passes identity levels unchanged (-1: not looked at since it changed)
  for (; p; p = p->parent()) {
    const Transform& pt = p->transform();
    if (AtIdentity(pt)) {
      if (kept < 0) kept = Kept(pose.position, pose.rotation);
      if (kept) continue;
    }
    pose.position = pt.localPosition() + pt.localRotation() * Vector3::Scale(pt.localScale(), pose.position);
    pose.rotation = pt.localRotation() * pose.rotation;
    pose.scale = Vector3::Scale(pt.localScale(), pose.scale);
    kept = -1;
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
  // Worked out along an axis known here, so that the unit vector's ones fold away (a product with one
  // is that value, to the bit); the products with its zeros stay, as they decide signs of zeros.
  auto along = [&](auto axisTag) {
    constexpr int axis = decltype(axisTag)::value;
    constexpr Vector3 local{axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
    float alongScale = std::fabs(pose.scale[axis]);
    float across = MaxAbs(pose.scale[(axis + 1) % 3], pose.scale[(axis + 2) % 3]);
    float r = std::max(0.0f, radius.get()) * across;
    float h = std::max(height * alongScale, 2.0f * r);
    Vector3 c = pose.Point(center);
    Vector3 dir = pose.rotation * local;
    float half = h * 0.5f - r;
    return PhysicsShape::Capsule(c - dir * half, c + dir * half, r);
  };
  switch (direction.get()) {
    case 0:
      return along(std::integral_constant<int, 0>{});
    case 2:
      return along(std::integral_constant<int, 2>{});
    default:  // 1, and any value out of range
      return along(std::integral_constant<int, 1>{});
  }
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
