#include "app/state_hash.h"

#include <cstring>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/line/zombie_line.h"

namespace shamble {

namespace {

struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xFFu;
      h *= 1099511628211ull;
    }
  }
  void Add(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    Add(static_cast<std::uint64_t>(u));
  }
  void Add(const engine::Vector3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
};

}  // namespace

std::uint64_t WorldStateHash() {
  Fnv f;
  engine::detail::ForEachLiveComponent([&f](engine::Component* c) {
    if (!c->isPresent() || !c->gameObject()->activeInHierarchy()) return;
    if (dynamic_cast<engine::Collider*>(c)) {
      const engine::Transform& t = c->transform();
      f.Add(t.position());
      const engine::Quaternion q = t.rotation();
      f.Add(q.x);
      f.Add(q.y);
      f.Add(q.z);
      f.Add(q.w);
    } else if (auto* line = dynamic_cast<ZombieLine*>(c)) {
      f.Add(static_cast<std::uint64_t>(line->GetQueueSize()));
      for (int i = 0; i < line->GetQueueSize(); ++i) {
        const Zombie* z = line->GetZombieAt(i);
        if (!z) {
          f.Add(static_cast<std::uint64_t>(~0ull));
          continue;
        }
        const Humanoid* body = z->GetHumanoid();
        f.Add(static_cast<std::uint64_t>(body ? static_cast<int>(body->MyType) : -1));
        f.Add(z->transform().position());
        f.Add(static_cast<std::uint64_t>(z->IndexInPosList()));
      }
    }
  });
  return f.h;
}

}  // namespace shamble
