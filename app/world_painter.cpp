#include "app/world_painter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/platform/sdl_window.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/particles.h"
#include "field/acts/acts_manager.h"
#include "field/airstrike/bomb.h"
#include "field/map/map_tile.h"
#include "field/map/obstacle.h"
#include "field/pickups/limbo.h"
#include "field/pickups/pickup.h"
#include "field/pickups/sand_castle.h"
#include "field/weapons/bullet.h"
#include "foundation/save/save_manager.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

namespace {

// The run's score as the player's controller knows it (the score keeper's, once it exists).
int RunScore() {
  return linePorts().score->GetCurScore();
}

int SavedCoins() {
  static const std::string kCoins = "Coins";
  SaveManager* save = SaveManager::Instance();
  return save ? save->GetIntSaveData(kCoins, 0) : 0;
}

bool Live(const engine::Component* c) {
  return c->isPresent() && c->gameObject()->activeInHierarchy();
}

}  // namespace

HudReadout& hudReadout() {
  static HudReadout r{RunScore, SavedCoins, nullptr};
  return r;
}

WorldPainter::WorldPainter() {
  tiles_.reserve(64);
  obstacles_.reserve(512);
  bodies_.reserve(256);
  bullets_.reserve(256);
  bombs_.reserve(64);
  pickups_.reserve(128);
  castles_.reserve(32);
  limbos_.reserve(64);
  effects_.reserve(128);
}

void WorldPainter::Classify(engine::Component* c) {
  if (!Live(c)) return;
  if (auto* h = dynamic_cast<const Humanoid*>(c))
    bodies_.push_back(h);
  else if (auto* b = dynamic_cast<const Bullet*>(c))
    bullets_.push_back(b);
  else if (auto* o = dynamic_cast<const Obstacle*>(c))
    obstacles_.push_back(o);
  else if (auto* t = dynamic_cast<const MapTile*>(c))
    tiles_.push_back(t);
  else if (auto* p = dynamic_cast<const Pickup*>(c))
    pickups_.push_back(p);
  else if (auto* bomb = dynamic_cast<const Bomb*>(c))
    bombs_.push_back(bomb);
  else if (auto* castle = dynamic_cast<const SandCastle*>(c))
    castles_.push_back(castle);
  else if (auto* l = dynamic_cast<const Limbo*>(c))
    limbos_.push_back(l);
  else if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(c); ps && ps->isPlaying())
    effects_.push_back(ps);
  else if (auto* acts = dynamic_cast<const ActsManager*>(c))
    acts_ = acts;
}

void WorldPainter::Collect() {
  tiles_.clear();
  obstacles_.clear();
  bodies_.clear();
  bullets_.clear();
  bombs_.clear();
  pickups_.clear();
  castles_.clear();
  limbos_.clear();
  effects_.clear();
  acts_ = nullptr;
  // Only `this` is captured: the callable fits the function wrapper's own storage.
  engine::detail::ForEachLiveComponent([this](engine::Component* c) { Classify(c); });
  counts_ = Counts{};
  counts_.sections = static_cast<int>(tiles_.size());
  counts_.obstacles = static_cast<int>(obstacles_.size());
  counts_.bullets = static_cast<int>(bullets_.size());
  counts_.pickups = static_cast<int>(pickups_.size());
  counts_.castles = static_cast<int>(castles_.size());
  counts_.limbos = static_cast<int>(limbos_.size());
  counts_.effects = static_cast<int>(effects_.size());
  for (const Bomb* b : bombs_) (b->bExploded ? counts_.blasts : counts_.bombs)++;
  for (const Humanoid* h : bodies_) {
    if (h->bIsHuman) {
      (h->human && h->human->humanType == HumanType::Armed ? counts_.armed : counts_.civilians)++;
    } else {
      const ZombieLine* line = h->zombie ? h->zombie->GetLine() : nullptr;
      if (line) (line->AILine ? counts_.enemyZombies : counts_.playerZombies)++;
    }
  }
}

void WorldPainter::Ground(engine::SdlWindow& w, const engine::Camera& cam, engine::Vector3 c, float sx,
                          float sz, Rgb col, std::uint8_t alpha) {
  const float hx = sx * 0.5f, hz = sz * 0.5f;
  const engine::Vector3 corners[4] = {
      {c.x - hx, 0, c.z - hz}, {c.x - hx, 0, c.z + hz}, {c.x + hx, 0, c.z + hz}, {c.x + hx, 0, c.z - hz}};
  float xy[8];
  for (int i = 0; i < 4; ++i) {
    const engine::Vector3 s = cam.WorldToScreenPoint(corners[i]);
    if (s.z <= cam.nearClipPlane) return;
    xy[2 * i] = s.x;
    xy[2 * i + 1] = s.y;
  }
  w.FillPolygon(xy, 4, col.r, col.g, col.b, alpha);
}

void WorldPainter::Disc(engine::SdlWindow& w, const engine::Camera& cam, engine::Vector3 p, float r,
                        Rgb col) {
  const engine::Vector3 s = cam.WorldToScreenPoint(p);
  if (s.z <= cam.nearClipPlane) return;
  const engine::Vector3 edge = cam.WorldToScreenPoint({p.x + r, p.y, p.z});
  const float pr = std::max(2.0f, std::fabs(edge.x - s.x));
  constexpr int kSides = 14;
  float xy[2 * kSides];
  for (int i = 0; i < kSides; ++i) {
    const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / kSides;
    xy[2 * i] = s.x + pr * std::cos(a);
    xy[2 * i + 1] = s.y + pr * std::sin(a);
  }
  w.FillPolygon(xy, kSides, col.r, col.g, col.b);
}

namespace {

// Humans by kind: one warm hue per roster kind, so that different civilians tell apart.
Rgb CivilianColor(Characters kind) {
  const int k = static_cast<int>(kind);
  const auto base = WorldColors::kCivilian;
  return {base.r, static_cast<std::uint8_t>(110 + (k * 37) % 90),
          static_cast<std::uint8_t>(60 + (k * 53) % 90)};
}

// A box-shaped thing's footprint: its box collider's size, else one cell.
void Footprint(const engine::GameObject& o, float& sx, float& sz) {
  sx = sz = 1.0f;
  if (auto* box = o.GetComponent<engine::BoxCollider>()) {
    sx = box->size.x;
    sz = box->size.z;
  }
}

}  // namespace

void WorldPainter::PaintField(engine::SdlWindow& w, const engine::Camera& cam) {
  using namespace WorldColors;
  for (const MapTile* t : tiles_) {
    const engine::Vector3 p = t->transform().position();
    const int parity =
        (static_cast<int>(std::floor(p.x / 8.0f)) + static_cast<int>(std::floor(p.z / 8.0f))) & 1;
    Ground(w, cam, p, MapTile::kSectionSize, MapTile::kSectionSize, parity ? kSectionA : kSectionB);
  }
  for (const Limbo* l : limbos_) {
    float sx, sz;
    Footprint(*l->gameObject(), sx, sz);
    Ground(w, cam, l->transform().position(), sx, std::max(0.3f, sz * 0.4f), kLimbo);
  }
  for (const Obstacle* o : obstacles_) {
    Ground(w, cam, o->transform().position(), static_cast<float>(o->Width), static_cast<float>(o->Height),
           kObstacle);
  }
  for (const SandCastle* c : castles_) {
    const bool whole = c->curState == SandCastle::State::normal;
    Ground(w, cam, c->transform().position(), whole ? 1.0f : 1.2f, whole ? 1.0f : 0.5f, kCastle);
  }
  for (const Pickup* p : pickups_) {
    Rgb col = kCoin;
    switch (p->MyType) {
      case PickupType::Magnet:
        col = kMagnet;
        break;
      case PickupType::Shield:
        col = kShield;
        break;
      case PickupType::Boombox:
        col = kBoombox;
        break;
      default:
        break;
    }
    Disc(w, cam, p->transform().position(), 0.3f, col);
  }
  for (const Humanoid* h : bodies_) {
    const engine::Vector3 p = h->transform().position();
    if (h->bIsHuman) {
      const bool armed = h->human && h->human->humanType == HumanType::Armed;
      Disc(w, cam, p, 0.4f, armed ? kArmed : CivilianColor(h->MyType));
      continue;
    }
    const ZombieLine* line = h->zombie ? h->zombie->GetLine() : nullptr;
    if (!line) continue;  // a pooled zombie not in any line
    const bool head = line->GetHeadZombie() == h->zombie.get();
    if (line->AILine)
      Disc(w, cam, p, head ? 0.5f : 0.42f, kEnemyZombie);
    else
      Disc(w, cam, p, head ? 0.5f : 0.42f, head ? kPlayerHead : kPlayerZombie);
  }
  for (const Bomb* b : bombs_) {
    if (b->bExploded) {
      float r = 2.0f;
      if (engine::GameObject* blast = b->explosionCollider.get())
        if (auto* s = blast->GetComponent<engine::SphereCollider>()) r = s->radius;
      Disc(w, cam, b->transform().position(), r, kBlast);
    } else {
      engine::GameObject* falling = b->myBomb.get();
      engine::Vector3 at = falling ? falling->transform().position() : b->transform().position();
      Disc(w, cam, {at.x, 0, at.z}, 0.45f, kBomb);
    }
  }
  for (const Bullet* b : bullets_)
    Disc(w, cam, b->transform().position(), 0.15f, b->HumanBullet() ? kHumanBullet : kZombieBullet);
  for (const engine::Component* e : effects_) Disc(w, cam, e->transform().position(), 0.25f, kEffect);
}

void WorldPainter::PaintHud(engine::SdlWindow& w) {
  using namespace WorldColors;
  const float top = static_cast<float>(w.height());
  w.DrawRect(0, top - kHudBarHeight, static_cast<float>(w.width()), kHudBarHeight, kHudBar.r, kHudBar.g,
             kHudBar.b);
  const HudReadout& r = hudReadout();
  const int score = r.score ? r.score() : 0, coins = r.coins ? r.coins() : 0,
            wave = r.wave  ? r.wave()
                   : acts_ ? acts_->GetCurAct() + 1
                           : 0;
  std::snprintf(text_, sizeof text_, "SCORE %d   COINS %d   WAVE %d", score, coins, wave);
  w.DrawText(30, top - kHudBarHeight + 35, kHudTextSize, text_, kHudText.r, kHudText.g, kHudText.b);
}

void WorldPainter::PaintStartCard(engine::SdlWindow& w) {
  using namespace WorldColors;
  const float W = static_cast<float>(w.width()), H = static_cast<float>(w.height());
  w.DrawRect(0, 0, W, H, kStartCard.r, kStartCard.g, kStartCard.b);
  w.DrawText(W * 0.22f, H * 0.6f, 160, "SHAMBLE", 255, 255, 255);
  w.DrawText(W * 0.2f, H * 0.4f, 64, "click or tap to play", 255, 230, 120);
}

void WorldPainter::Paint(engine::SdlWindow& w) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) {
    // The main screen holds the game cameras off: nothing of the world shows.
    counts_ = Counts{};
    PaintStartCard(w);
    return;
  }
  Collect();
  PaintField(w, *cam);
  PaintHud(w);
}

}  // namespace shamble
