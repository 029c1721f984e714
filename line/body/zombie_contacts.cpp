// The zombie's contacts: the table by tag, one handler per tag, the death step, the bat hit and the
// shielded crash that happens once the shield ends.
#include <cstdio>
#include <cstring>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/field/fx_manager.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/line/line_bullet.h"
#include "line/line/line_limbo.h"
#include "line/line/line_pickup.h"
#include "line/line/line_sand_castle.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

namespace {

// Half extents of the box that looks for a second obstacle when a shielded, dancing head meets a
// limbo obstacle.
const engine::Vector3 kLimboBoxHalfExtents(0.4f, 0.4f, 0.4f);

// Any bullet kills a zombie, whichever side fired it, except a zombie's bullet meeting the line of the
// zombie that fired it (a ranged zombie's shot starts inside its own body).
bool FiredByLine(const engine::GameObject& bulletObject, const ZombieLine* line) {
  const LineBullet* b = LineBullet::Of(bulletObject);
  if (!b || b->HumanBullet()) return false;
  engine::GameObject* shooter = b->Shooter();
  const Zombie* z = shooter ? shooter->GetComponent<Zombie>() : nullptr;
  return z && z->GetLine() == line;
}

}  // namespace

const std::vector<Zombie::Handler>& Zombie::ContactTable() {
  static const std::vector<Handler> table = [] {
    const auto& tags = engine::Tags::All();
    std::vector<Handler> t(tags.size(), nullptr);
    auto set = [&](const char* tag, Handler h) {
      const int i = engine::Tags::IndexOf(tag);
      if (i >= 0) t[static_cast<std::size_t>(i)] = h;
    };
    set("Human", &Zombie::CollideWithHuman);
    set("DeathZone", &Zombie::CollideWithDeathZone);
    set("Limbo", &Zombie::CollideWithLimbo);
    set("Untagged", &Zombie::CollideWithUnknown);
    set("Zombie", &Zombie::CollideWithZombie);
    set("Pickup", &Zombie::CollideWithPickup);
    set("Bullet", &Zombie::CollideWithBullet);
    set("BulletLimbo", &Zombie::CollideWithBulletLimbo);
    set("SandCastle", &Zombie::CollideWithSandCastle);
    set("BombExplosion", &Zombie::CollideWithExplosion);
    set("Floor", &Zombie::CollideWithUnknown);
    set("Wall", &Zombie::CollideWithWall);
    return t;
  }();
  return table;
}

void Zombie::CheckTriggerCollision(engine::Collider& other) {
  if (!contactsReady) return;
  // Outside a line nothing reacts; a line frozen in the player's death bites, takes, grabs and dies
  // no more (its zombies still show until the presentation hides them).
  ZombieLine* line = myLine.get();
  if (!line || line->TempPause()) return;
  const int i = engine::Tags::IndexOf(other.gameObject()->tag());
  const auto& table = ContactTable();
  if (i < 0 || static_cast<std::size_t>(i) >= table.size() || !table[static_cast<std::size_t>(i)]) return;
  (this->*table[static_cast<std::size_t>(i)])(other);
}

void Zombie::ContactEnded(engine::Collider& other) {
  if (!IsPlayersHead()) return;
  for (int i = static_cast<int>(DeathZoneCollisions.size()) - 1; i >= 0; --i)
    if (DeathZoneCollisions[i].get() == &other || !DeathZoneCollisions[i])
      DeathZoneCollisions.erase(DeathZoneCollisions.begin() + i);
}

bool Zombie::IsHeadOfLine() const {
  ZombieLine* line = myLine.get();
  return line && line->GetHeadZombie() == this;
}

bool Zombie::IsPlayersHead() const {
  Humanoid* body = humanoid.get();
  return body && body->IsPlayerMainZombie();
}

bool Zombie::SweepTouches(float radius, float distance, const engine::GameObject& target) const {
  if (!(Humanoid::zombieCollisionMask & (1 << target.layer()))) return false;
  const engine::Vector3 origin = transform().position();
  const engine::Vector3 dir = GetVel().normalized();
  const bool moving = dir.sqrMagnitude() > 0.0f;
  const engine::PhysicsShape start = engine::PhysicsShape::Sphere(origin, radius);
  for (const auto& comp : target.components()) {
    auto* c = dynamic_cast<const engine::Collider*>(comp.get());
    if (!c || !c->enabled()) continue;
    const engine::PhysicsShape shape = c->worldShape();
    if (!shape.IsFinite()) continue;
    if (engine::shapes::Overlap(start, shape)) return true;
    engine::SweepResult hit;
    if (moving && engine::shapes::Sweep(shape, origin, radius, dir, distance, hit)) return true;
  }
  return false;
}

void Zombie::CollideWithHuman(engine::Collider& other) {
  ZombieLine* line = myLine.get();
  if (!line->IsMoving()) return;
  engine::GameObject* node = other.gameObject();
  Humanoid* body = node->GetComponent<Humanoid>();
  if (!body || !body->bIsHuman) return;
  Human* human = body->human.get();
  const Characters kind = body->MyType;
  line->AddZombieToQueue(node, true);
  if (human) human->Kill();
  if (IsPlayersHead() && line->CountZombiesOfType(kind) == 1) line->TakeSelfie();
}

void Zombie::CollideWithDeathZone(engine::Collider& other) {
  if (!IsHeadOfLine()) return;
  hitWallThisFrame = true;
  ZombieLine* line = myLine.get();
  if (line->HasShield() && IsPlayersHead()) {
    bool known = false;
    for (const auto& c : DeathZoneCollisions) known = known || c.get() == &other;
    if (!known) DeathZoneCollisions.emplace_back(&other);
    ShieldStop();
    return;
  }
  DeathStep("Crash", true, other);
}

void Zombie::CollideWithLimbo(engine::Collider& other) {
  if (!IsHeadOfLine() || hitWallThisFrame) return;
  ZombieLine* line = myLine.get();
  if (bIsLimboing) {
    for (const auto& entry : LimboCollisionList)
      if (entry.first.get() == &other) return;
    if (line->HasShield()) {
      // A second obstacle under the shield: the dance does not count.
      // One list for every zombie: a contact runs on the main thread and the list is read at once.
      static std::vector<engine::Collider*> near;
      engine::Physics::OverlapBox(transform().position(), kLimboBoxHalfExtents, near,
                                  engine::Quaternion::identity(), engine::LayerMask::GetMask("DeathZone"));
      for (engine::Collider* c : near)
        if (c && c->gameObject() != other.gameObject()) return;
    }
    if (const LineLimbo* limbo = other.gameObject()->GetComponentInParent<LineLimbo>())
      line->DoingLimbo(limbo->limboType);
    else
      engine::Log::Warning("Zombie: the limbo obstacle " + other.gameObject()->name() +
                           " has no limbo kind; the dance is not scored");
    line->TakeSelfie();
    LimboCollisionList.emplace_back(&other, engine::Time::time());
    return;
  }
  if (line->HasShield() && IsPlayersHead()) {
    ShieldStop();
    return;
  }
  CollideWithDeathZone(other);
}

void Zombie::CollideWithZombie(engine::Collider& other) {
  ZombieLine* line = myLine.get();
  Zombie* z = other.gameObject()->GetComponent<Zombie>();
  if (!z || z == this) return;
  ZombieLine* theirs = z->GetLine();
  // In one's own line only the head reacts; asked first, it spares the sweeps of a folded line.
  if (theirs == line && !IsHeadOfLine()) return;
  if (!SweepTouches(0.6f, 0.4f, *other.gameObject())) return;
  if (theirs != line) {
    // Enemy lines never take zombies; the player's line takes any enemy zombie at its tail.
    if (line->AILine || !theirs || theirs->IndexOf(z) < 0) return;
    theirs->KillZombie(z, true);
    line->AddZombieToQueue(z->gameObject(), true);
    return;
  }
  if (invulTimer > 0 || z->invulTimer > 0) return;
  if (line->AILine && !SweepTouches(0.2f, 0.3f, *other.gameObject())) return;
  // God mode spares the line every deadly contact, its own zombies included.
  if (!line->HasShield() && !line->GodMode()) {
    if (IsPlayersHead() && !line->TempPause()) LogPlayersDeath("its own line");
    line->GameOver(true);
  }
}

void Zombie::CollideWithPickup(engine::Collider& other) {
  ZombieLine* line = myLine.get();
  if (line->AILine) return;
  engine::GameObject* node = other.gameObject();
  if (LinePickup* pickup = node->GetComponentInParent<LinePickup>())
    line->GrabPickup(pickup);
  else
    engine::Log::Warning("Zombie: " + node->name() + " is tagged Pickup but is no pickup");
  node->SetActive(false);
}

void Zombie::CollideWithBullet(engine::Collider& other) {
  if (bIsLimboing) return;
  if (FiredByLine(*other.gameObject(), myLine.get())) return;
  other.gameObject()->SetActive(false);
  if (!myLine->HasShield()) DeathStep("ZombieDeath", false, other);
}

void Zombie::CollideWithBulletLimbo(engine::Collider& other) {
  if (!bIsLimboing || FiredByLine(*other.gameObject(), myLine.get())) return;
  linePorts().stats->IncrementIntStat("STAT_DODGE_BULLETS_WITH_LIMBO", 1);
  myLine->DoingLimbo(LimboType::Bullet);
}

void Zombie::CollideWithSandCastle(engine::Collider& other) {
  LineSandCastle* castle = other.gameObject()->GetComponentInParent<LineSandCastle>();
  if (!castle || castle->curState != LineSandCastle::State::normal) return;
  castle->SmashCastle();
  myLine->SmashedSandCastle(castle);
}

void Zombie::CollideWithExplosion(engine::Collider& other) {
  if (!myLine->HasShield()) DeathStep("ZombieDeath", false, other);
}

void Zombie::CollideWithWall(engine::Collider& other) {
  DeathStep("Crash", true, other);
}

void Zombie::LogPlayersDeath(const char* cause) const {
  const engine::Vector3 at = transform().position();
  char text[128];
  std::snprintf(text, sizeof text, "Player's line: the head died on %s at (%.1f, %.1f)", cause,
                static_cast<double>(at.x), static_cast<double>(at.z));
  engine::Log::Info(text);
}

void Zombie::DeathStep(const char* effect, bool effectOnHead, const engine::Collider& other) {
  ZombieLine* line = myLine.get();
  if (!line || line->GodMode()) return;
  const bool hasEffect = effect && effect[0] != '\0';
  if (!IsHeadOfLine() || line->AILine) {
    if (hasEffect) FXManager::SpawnFX(effect, transform().position());
    line->KillZombie(this, line->AILine);
    return;
  }
  if (effectOnHead && hasEffect) FXManager::SpawnFX(effect, transform().position());
  if (IsPlayersHead() && !line->TempPause()) {
    linePorts().analytics->SetDeathType(other.gameObject()->tag());
    LogPlayersDeath(other.gameObject()->tag().c_str());
  }
  line->GameOver(false);
}

void Zombie::TryHitZombie() {
  ZombieLine* line = myLine.get();
  if (!line || line->TempPause() || line->HasShield() || line->GodMode()) return;
  FXManager::SpawnFX("Knockout", transform().position());
  if (IsHeadOfLine()) {
    if (IsPlayersHead() && !line->TempPause()) LogPlayersDeath("a bat");
    line->GameOver(true);
  } else {
    line->KillZombie(this, false);
  }
}

void Zombie::CheckPostShieldCollision() {
  ZombieLine* line = myLine.get();
  if (!line || line->TempPause()) return;
  // An obstacle switched off without its contact ending (a map section taken away) is no longer there.
  for (int i = static_cast<int>(DeathZoneCollisions.size()) - 1; i >= 0; --i) {
    engine::Collider* c = DeathZoneCollisions[static_cast<std::size_t>(i)].get();
    if (!c || !c->enabled() || !c->gameObject()->activeInHierarchy())
      DeathZoneCollisions.erase(DeathZoneCollisions.begin() + i);
  }
  if (DeathZoneCollisions.empty()) return;
  DeathStep("Crash", true, *DeathZoneCollisions.front());
}

}  // namespace shamble
