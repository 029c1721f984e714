#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/engine.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

// The world shape worked out the plain way: every level above applies its position, rotation and
// scale in turn, nothing passed over. A collider's shape must equal this to the bit (a NaN only as
// a NaN: such a shape takes part in nothing).
struct RefPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  Vector3 Point(const Vector3& local) const { return position + rotation * Vector3::Scale(scale, local); }
};

RefPose PlainPose(const GameObject& obj) {
  const Transform& t = obj.transform();
  RefPose pose{t.localPosition(), t.localRotation(), t.localScale()};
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

float MaxAbs(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

PhysicsShape PlainCapsule(const Vector3& a, const Vector3& b, float r) {
  PhysicsShape s;
  s.kind = PhysicsShape::Kind::Capsule;
  s.a = a;
  s.b = b;
  s.radius = std::max(0.0f, r);
  Vector3 rr(s.radius, s.radius, s.radius);
  s.bounds.min = Vector3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)) - rr;
  s.bounds.max = Vector3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)) + rr;
  s.center = (a + b) * 0.5f;
  return s;
}

PhysicsShape PlainShape(const SphereCollider& c, const RefPose& pose) {
  float s = std::max(MaxAbs(pose.scale.x, pose.scale.y), std::fabs(pose.scale.z));
  const Vector3 at = pose.Point(c.center);
  return PlainCapsule(at, at, c.radius * s);
}
PhysicsShape PlainShape(const BoxCollider& c, const RefPose& pose) {
  Vector3 half = Vector3::Scale(c.size, pose.scale) * 0.5f;
  return PhysicsShape::Box(pose.Point(c.center), pose.rotation, half);
}
PhysicsShape PlainShape(const CapsuleCollider& c, const RefPose& pose) {
  int axis = (c.direction >= 0 && c.direction <= 2) ? c.direction.get() : 1;
  Vector3 local;
  local[axis] = 1.0f;
  float along = std::fabs(pose.scale[axis]);
  float across = MaxAbs(pose.scale[(axis + 1) % 3], pose.scale[(axis + 2) % 3]);
  float r = std::max(0.0f, c.radius.get()) * across;
  float h = std::max(c.height * along, 2.0f * r);
  Vector3 center = pose.Point(c.center);
  Vector3 dir = pose.rotation * local;
  float half = h * 0.5f - r;
  return PlainCapsule(center - dir * half, center + dir * half, r);
}

// Hands out the pose its shape is built from, so the pose itself can be compared (later arithmetic
// often turns a zero's sign back, hiding a level passed over wrongly). Built like a sphere.
class PoseProbe final : public Collider {
 public:
  PoseProbe() : Collider(Shape::Sphere) {}
  ColliderSize<float> radius{this, 0.5f};
  RefPose Taken() const {
    PhysicsShape s = worldShape();
    (void)s;
    return taken_;
  }

 protected:
  PhysicsShape ShapeFor(const Pose& pose) const override {
    taken_ = {pose.position, pose.rotation, pose.scale};
    return PhysicsShape::Sphere(pose.position, radius);
  }

 private:
  mutable RefPose taken_;
};

std::string Bits(const RefPose& p) {
  const float f[] = {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                     p.rotation.z, p.rotation.w, p.scale.x,    p.scale.y,    p.scale.z};
  std::string out;
  char buf[16];
  for (float v : f) {
    if (std::isnan(v)) {
      out += " nan";
      continue;
    }
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    std::snprintf(buf, sizeof buf, " %08x", b);
    out += buf;
  }
  return out;
}

std::string Bits(const PhysicsShape& s) {
  const float* f[] = {&s.a.x,           &s.a.y,           &s.a.z,          &s.b.x,          &s.b.y,
                      &s.b.z,           &s.radius,        &s.center.x,     &s.center.y,     &s.center.z,
                      &s.axis[0].x,     &s.axis[0].y,     &s.axis[0].z,    &s.axis[1].x,    &s.axis[1].y,
                      &s.axis[1].z,     &s.axis[2].x,     &s.axis[2].y,    &s.axis[2].z,    &s.halfExtents.x,
                      &s.halfExtents.y, &s.halfExtents.z, &s.bounds.min.x, &s.bounds.min.y, &s.bounds.min.z,
                      &s.bounds.max.x,  &s.bounds.max.y,  &s.bounds.max.z};
  std::string out = s.kind == PhysicsShape::Kind::Box ? "box" : "capsule";
  char buf[16];
  for (const float* v : f) {
    if (std::isnan(*v)) {  // which NaN comes out of two is up to the compiler's operand order
      out += " nan";
      continue;
    }
    std::uint32_t b;
    std::memcpy(&b, v, sizeof b);
    std::snprintf(buf, sizeof buf, " %08x", b);
    out += buf;
  }
  return out;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Level {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// Levels most objects sit in (the identity, to the bit) and the awkward ones beside them.
const Level kLevels[] = {
    {{0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}},
    {{0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}},
    {{0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}},
    {{-0.0f, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}},
    {{0, 0, 0}, {0, -0.0f, 0, 1}, {1, 1, 1}},
    {{0, 0, 0}, {0, 0, 0, 1}, {1, -1, 1}},
    {{0, 0, 0}, {0, 0, 0, 1}, {2, 0.5f, 3}},
    {{3, -2, 7.5f}, {0, 0, 0, 1}, {1, 1, 1}},
    {{1e30f, -1e30f, 3e38f}, {0, 0, 0, 1}, {1, 1, 1}},
    {{0.1f, 0.2f, -0.3f}, Quaternion::Euler(30, 45, 60), {1, 1, 1}},
    {{0, 0, 0}, Quaternion::Euler(0, 90, 0), {1.5f, 1.5f, 1.5f}},
    {{0, 0, 0}, {0.1f, 0.7f, -0.2f, 2.0f}, {1, 1, 1}},  // not of unit length
    {{0, 0, 0}, {0, 0, 0, -1}, {1, 1, 1}},
    {{0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0}},
    {{0, 0, 0}, {0, 0, 0, 1}, {1e20f, 1e20f, 1e20f}},
    {{kNaN, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}},
    {{0, 0, 0}, {0, 0, 0, 1}, {kInf, 1, 1}},
    {{0, 0, 0}, {0, kNaN, 0, 1}, {1, 1, 1}},
};

// The collider's own object: where the awkward values matter most, since they meet the levels above.
const Level kOwn[] = {
    {{0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}},
    {{4, 0.5f, -9}, Quaternion::Euler(0, 37, 0), {1, 1, 1}},
    {{-0.0f, -0.0f, -0.0f}, {-0.0f, 0, -0.0f, 1}, {1, 1, 1}},
    {{0, 0, 0}, {0, 0, 0, 1}, {-0.0f, 1, 1}},
    {{0.5f, 0, 0}, {0, 0, 0, 1}, {kInf, -0.0f, -2}},
    {{3e38f, -3e38f, 1e-40f}, {0, 0, 0, 1}, {1, 1, 1}},
    {{kInf, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}},
    {{0, kNaN, 0}, {0, 0, 0, 1}, {1, 1, 1}},
    {{1, 2, 3}, {0, 0, kInf, 1}, {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, -3, 0.25f}},
};

void Apply(GameObject* g, const Level& l) {
  g->transform().setLocalPosition(l.position);
  g->transform().setLocalRotation(l.rotation);
  g->transform().setLocalScale(l.scale);
}

using ColliderShapeTest = engine::test_support::EngineTest;

TEST_F(ColliderShapeTest, WorldShapesMatchTheLevelByLevelFormulaToTheBit) {
  // A root-level object and one three levels deep, each with all three shapes.
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", top);
  GameObject* low = GameObject::Create("low", mid);
  GameObject* deep = GameObject::Create("deep", low);
  GameObject* alone = GameObject::Create("alone");
  GameObject* holders[] = {deep, alone};
  SphereCollider* spheres[2];
  BoxCollider* boxes[2];
  CapsuleCollider* capsules[2];
  PoseProbe* probes[2];
  for (int i = 0; i < 2; ++i) {
    probes[i] = holders[i]->AddComponent<PoseProbe>();
    spheres[i] = holders[i]->AddComponent<SphereCollider>();
    boxes[i] = holders[i]->AddComponent<BoxCollider>();
    capsules[i] = holders[i]->AddComponent<CapsuleCollider>();
  }
  const Vector3 centers[] = {{0, 0, 0}, {-0.0f, 0.9f, -0.0f}, {0.25f, 1, -2}, {1e30f, 0, 0}};
  const int directions[] = {0, 1, 2, 7, -1};

  std::mt19937 rng(45);
  const int nLevels = static_cast<int>(std::size(kLevels));
  const int nOwn = static_cast<int>(std::size(kOwn));
  for (int n = 0; n < 4000; ++n) {
    const int lt = static_cast<int>(rng() % nLevels), lm = static_cast<int>(rng() % nLevels),
              ll = static_cast<int>(rng() % nLevels), lo = static_cast<int>(rng() % nOwn);
    const Vector3 center = centers[rng() % std::size(centers)];
    Apply(top, kLevels[lt]);
    Apply(mid, kLevels[lm]);
    Apply(low, kLevels[ll]);
    Apply(deep, kOwn[lo]);
    Apply(alone, kOwn[lo]);
    for (int i = 0; i < 2; ++i) {
      spheres[i]->center = center;
      spheres[i]->radius = (n % 3 == 0) ? -0.5f : 0.4f;
      boxes[i]->center = center;
      boxes[i]->size = (n % 2 == 0) ? Vector3{1, 2, 3} : Vector3{-0.0f, 0.5f, 1e20f};
      capsules[i]->center = center;
      capsules[i]->radius = (n % 5 == 0) ? -1.0f : 0.35f;
      capsules[i]->height = (n % 7 == 0) ? 0.1f : 1.8f;
      capsules[i]->direction = directions[rng() % std::size(directions)];

      const RefPose pose = PlainPose(*holders[i]);
      const std::string where = "case " + std::to_string(n) + " levels " + std::to_string(lt) + "/" +
                                std::to_string(lm) + "/" + std::to_string(ll) + " own " + std::to_string(lo) +
                                (i == 0 ? " deep" : " alone");
      ASSERT_EQ(Bits(probes[i]->Taken()), Bits(pose)) << where << " pose";
      ASSERT_EQ(Bits(spheres[i]->worldShape()), Bits(PlainShape(*spheres[i], pose))) << where << " sphere";
      ASSERT_EQ(Bits(boxes[i]->worldShape()), Bits(PlainShape(*boxes[i], pose))) << where << " box";
      ASSERT_EQ(Bits(capsules[i]->worldShape()), Bits(PlainShape(*capsules[i], pose)))
          << where << " capsule, direction " << capsules[i]->direction.get();
    }
  }
}

}  // namespace
