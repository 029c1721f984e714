/*
 * Draws the running game as flat polygons, rings and letters placed through the main camera. Paint
 * drives a frame: Collect sorts the live components into per-kind lists and tallies them, Watch
 * compares the player line with the previous frame to spot bites and deaths, and PaintField draws
 * the lists from the ground up. Watch and PaintField read what Collect has just gathered, so that
 * order matters. The lists hold plain pointers that own nothing and are refilled on a frame with a
 * camera; bite flashes and the death mark outlive a frame because they store a position and a
 * start time instead.
 */
#include "app/world_painter.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/platform/sdl_window.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/particles.h"
#include "field/airstrike/bomb.h"
#include "field/map/map_tile.h"
#include "field/map/obstacle.h"
#include "field/pickups/limbo.h"
#include "field/pickups/pickup.h"
#include "field/pickups/sand_castle.h"
#include "field/weapons/bullet.h"
#include "foundation/core/game_broadcasts.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/line/zombie_line.h"

namespace shamble {

namespace {

const std::string kWallTag = "Wall";

// Present and active in the hierarchy: a pooled object that is switched off is neither counted nor
// drawn.
bool Live(const engine::Component* c) {
  return c->isPresent() && c->gameObject()->activeInHierarchy();
}

}  // namespace

WorldPainter::WorldPainter() {
  // Room is taken up front so that a usual frame's gathering need not allocate; clear() in Collect
  // keeps the capacity. These are starting sizes, not limits.
  tiles_.reserve(64);
  obstacles_.reserve(512);
  bodies_.reserve(256);
  bullets_.reserve(256);
  bombs_.reserve(64);
  pickups_.reserve(128);
  castles_.reserve(32);
  limbos_.reserve(64);
  effects_.reserve(128);
  walls_.reserve(8);
  lines_.reserve(16);
  // The listener only raises a flag, which Watch turns into a mark on the next painted frame that
  // has a camera. It captures `this`, so it must not outlive the painter.
  deathListener_ = GameBroadcasts::onPlayerDeath.Add([this] { deathSeen_ = true; });
}

WorldPainter::~WorldPainter() {
  // Without this a later death broadcast would write to a destroyed painter.
  GameBroadcasts::onPlayerDeath.Remove(deathListener_);
}

int WorldPainter::flashesShowing() const {
  const double now = engine::Time::realtimeSinceStartup();
  int n = 0;
  // The comparison yields 0 or 1, so the sum is the number of marks still younger than the flash
  // time. Expired marks stay in the array until overwritten.
  for (const Mark& m : flashes_) n += now - m.since < kBiteFlashSeconds;
  return n;
}

bool WorldPainter::deathMarkShowing() const {
  return engine::Time::realtimeSinceStartup() - death_.since < kDeathMarkSeconds;
}

// Puts a component in at most one list: the first matching type wins, so a type derived from an
// earlier one never reaches the later tests. A particle system that isn't playing falls through
// and ends up in no list. Walls have no class of their own and are known by tag plus box collider.
void WorldPainter::Classify(engine::Component* c) {
  if (!Live(c)) return;
  if (auto* h = dynamic_cast<const Humanoid*>(c)) {
    // A model the interface shows (the wipe's, the main screen's) is drawn in its slot, not on the beach.
    if (!h->IsInUI()) bodies_.push_back(h);
  } else if (auto* b = dynamic_cast<const Bullet*>(c))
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
  else if (auto* line = dynamic_cast<const ZombieLine*>(c))
    lines_.push_back(line);
  else if (c->isCollider() && c->gameObject()->CompareTag(kWallTag) &&
           dynamic_cast<const engine::BoxCollider*>(c))
    walls_.push_back(c);
}

// Rebuilds the lists and the tallies from nothing, so an object gone since the last frame leaves
// no stale pointer behind for the painting that follows.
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
  walls_.clear();
  lines_.clear();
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
  counts_.walls = static_cast<int>(walls_.size());
  counts_.lines = static_cast<int>(lines_.size());
  // An exploded bomb counts as a blast and no longer as a bomb, the same split PaintField draws
  // by.
  for (const Bomb* b : bombs_) (b->bExploded ? counts_.blasts : counts_.bombs)++;
  for (const Humanoid* h : bodies_) {
    if (h->bIsHuman) {
      (h->human && h->human->humanType == HumanType::Armed ? counts_.armed : counts_.civilians)++;
    } else {
      // A zombie without a line is in the pool and goes uncounted, as PaintBody leaves it undrawn.
      // A limboing one counts twice: once for its side and once in limboing.
      const ZombieLine* line = h->zombie ? h->zombie->GetLine() : nullptr;
      if (line) (line->AILine ? counts_.enemyZombies : counts_.playerZombies)++;
      if (line && h->zombie->IsLimboing()) ++counts_.limboing;
    }
  }
}

// Fills an axis-aligned rectangle lying at height 0 and centred on c; c.y is ignored. For example,
// c.x = 4 with sx = 8 covers x from 0 to 8.
void WorldPainter::Ground(engine::SdlWindow& w, const engine::Camera& cam, engine::Vector3 c, float sx,
                          float sz, Rgb col, std::uint8_t alpha) {
  const float hx = sx * 0.5f, hz = sz * 0.5f;
  // The corners run round the edge; listing them row by row would make the polygon cross itself.
  const engine::Vector3 corners[4] = {
      {c.x - hx, 0, c.z - hz}, {c.x - hx, 0, c.z + hz}, {c.x + hx, 0, c.z + hz}, {c.x + hx, 0, c.z - hz}};
  float xy[8];
  for (int i = 0; i < 4; ++i) {
    const engine::Vector3 s = cam.WorldToScreenPoint(corners[i]);
    // A point at or behind the near plane has no usable screen position, so one such corner drops
    // the whole rectangle; nothing is clipped.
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
  // The world radius becomes pixels by projecting a second point r further along x. The floor of 2
  // pixels keeps small or distant things such as bullets visible.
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
  // The multipliers spread neighbouring kinds apart while the remainder keeps green in 110..199
  // and blue in 60..149. Kind 3 gives green 110 + 111 % 90 = 131 and blue 60 + 159 % 90 = 129.
  return {base.r, static_cast<std::uint8_t>(110 + (k * 37) % 90),
          static_cast<std::uint8_t>(60 + (k * 53) % 90)};
}

// A box-shaped thing's footprint: its box collider's size, else one cell.
void Footprint(const engine::GameObject& o, float& sx, float& sz) {
  // Set before the lookup, so the callers' uninitialised sizes are filled even when there is no
  // box. The collider's size is taken as it is, without the object's scale.
  sx = sz = 1.0f;
  if (auto* box = o.GetComponent<engine::BoxCollider>()) {
    sx = box->size->x;
    sz = box->size->z;
  }
}

}  // namespace

// Measures the screen distance of one world unit along x at p, so sizes follow the perspective. It
// relies on world x running across the screen, and never returns less than 1.
float WorldPainter::PixelsPerUnit(const engine::Camera& cam, engine::Vector3 p) const {
  const engine::Vector3 a = cam.WorldToScreenPoint(p), b = cam.WorldToScreenPoint({p.x + 1.0f, p.y, p.z});
  return std::max(1.0f, std::fabs(b.x - a.x));
}

namespace {

// A convex polygon pulled towards its centre by `inset` pixels (an outline's inner fill).
void Inset(const float* xy, int n, float inset, float* out) {
  float cx = 0, cy = 0;
  for (int i = 0; i < n; ++i) {
    cx += xy[2 * i];
    cy += xy[2 * i + 1];
  }
  cx /= static_cast<float>(n);
  cy /= static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float dx = xy[2 * i] - cx, dy = xy[2 * i + 1] - cy, d = std::sqrt(dx * dx + dy * dy);
    const float k = d > inset ? (d - inset) / d : 0.0f;
    out[2 * i] = cx + dx * k;
    out[2 * i + 1] = cy + dy * k;
  }
}

void Fill(engine::SdlWindow& w, const float* xy, int n, Rgb c, std::uint8_t alpha = 255) {
  w.FillPolygon(xy, n, c.r, c.g, c.b, alpha);
}

// A polygon with a dark outline `edge` pixels wide.
void Outlined(engine::SdlWindow& w, const float* xy, int n, Rgb c, float edge) {
  // Room for 32 points, so n must not exceed that; the largest shape passed here is the 20-sided
  // body.
  float inner[2 * 32];
  // The full shape goes down in the outline colour first, and the shrunken copy then covers all
  // but its rim.
  Fill(w, xy, n, WorldColors::kOutline);
  Inset(xy, n, edge, inner);
  Fill(w, inner, n, c);
}

// A circle of `sides` points round (x, y) on the screen.
void Circle(float x, float y, float rx, float ry, int sides, float* xy) {
  for (int i = 0; i < sides; ++i) {
    const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
    xy[2 * i] = x + rx * std::cos(a);
    xy[2 * i + 1] = y + ry * std::sin(a);
  }
}

// A thick segment between two screen points.
void Segment(engine::SdlWindow& w, engine::Vector2 a, engine::Vector2 b, float width, Rgb c) {
  engine::Vector2 d = b - a;
  const float len = d.magnitude();
  // Leaves before the divisions below, which a zero length would break.
  if (len < 0.5f) return;
  // The unit normal scaled to half the width; adding and subtracting it at both ends gives the
  // four corners.
  const engine::Vector2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
  const float xy[8] = {a.x + n.x, a.y + n.y, b.x + n.x, b.y + n.y,
                       b.x - n.x, b.y - n.y, a.x - n.x, a.y - n.y};
  Fill(w, xy, 4, c);
}

// A ring (coins, the head mark, the bite flash) of outer radius r and inner radius r - thickness.
void Ring(engine::SdlWindow& w, float x, float y, float r, float thickness, Rgb c, std::uint8_t alpha = 255) {
  // A ring has a hole, which one convex polygon cannot show, so it is built from 16 quads side by
  // side. Neighbours share an edge without overlapping, so a translucent ring keeps an even tone.
  constexpr int kSides = 16;
  // A thickness beyond r gives a filled disc instead of a negative inner radius.
  const float inner = std::max(0.0f, r - thickness);
  for (int i = 0; i < kSides; ++i) {
    const float a0 = 2.0f * engine::Mathf::PI * static_cast<float>(i) / kSides;
    const float a1 = 2.0f * engine::Mathf::PI * static_cast<float>(i + 1) / kSides;
    const float xy[8] = {x + r * std::cos(a0),     y + r * std::sin(a0),     x + r * std::cos(a1),
                         y + r * std::sin(a1),     x + inner * std::cos(a1), y + inner * std::sin(a1),
                         x + inner * std::cos(a0), y + inner * std::sin(a0)};
    Fill(w, xy, 4, c, alpha);
  }
}

}  // namespace

// Draws a raised box as two copies of its footprint, one shifted down for the side and one shifted
// up for the top. Like Ground, it skips the whole shape when a corner fails the near-plane test.
void WorldPainter::Block(engine::SdlWindow& w, const engine::Camera& cam, engine::Vector3 c, float sx,
                         float sz, Rgb top) {
  const float hx = sx * 0.5f, hz = sz * 0.5f;
  const engine::Vector3 corners[4] = {
      {c.x - hx, 0, c.z - hz}, {c.x - hx, 0, c.z + hz}, {c.x + hx, 0, c.z + hz}, {c.x + hx, 0, c.z - hz}};
  float xy[8], side[8];
  for (int i = 0; i < 4; ++i) {
    const engine::Vector3 s = cam.WorldToScreenPoint(corners[i]);
    if (s.z <= cam.nearClipPlane) return;
    xy[2 * i] = s.x;
    xy[2 * i + 1] = s.y;
  }
  // The side shows below the top, a third of a cell deep; the top is lifted by as much.
  const float lift = std::max(3.0f, PixelsPerUnit(cam, c) * 0.3f);
  // Screen y grows upwards here. At 40 pixels per unit the lift is 12, so the side goes down 6 and
  // the top up 6. The side must be copied before xy is changed.
  for (int i = 0; i < 4; ++i) {
    side[2 * i] = xy[2 * i];
    side[2 * i + 1] = xy[2 * i + 1] - lift * 0.5f;
    xy[2 * i + 1] += lift * 0.5f;
  }
  // The side comes first so that the top covers the part they share.
  Outlined(w, side, 4, WorldColors::kBlockSide, 1.5f);
  Outlined(w, xy, 4, top, 2.0f);
}

// Draws one human or zombie: colour from its kind and line, size from its collider, and a facing
// worked out in screen space so that nose and eyes agree with the camera's view.
void WorldPainter::PaintBody(engine::SdlWindow& w, const engine::Camera& cam, const Humanoid& h) {
  using namespace WorldColors;
  const engine::Vector3 p = h.transform().position();
  const engine::Vector3 s = cam.WorldToScreenPoint(p);
  if (s.z <= cam.nearClipPlane) return;
  // The figure is the collider's size: its radius across (a capsule's or a sphere's), else a zombie's.
  float radius = 0.3f;
  if (const engine::Collider* col = h.bodyCollider.get()) {
    if (auto* cap = dynamic_cast<const engine::CapsuleCollider*>(col))
      radius = cap->radius;
    else if (auto* sph = dynamic_cast<const engine::SphereCollider*>(col))
      radius = sph->radius;
  }
  const float ppu = PixelsPerUnit(cam, p);
  // At least 4 pixels, so distant figures stay visible. The other measures below are multiples of
  // r.
  const float r = std::max(4.0f, radius * ppu);
  Rgb fill;
  bool head = false, limbo = false;
  if (h.bIsHuman) {
    const bool armed = h.human && h.human->humanType == HumanType::Armed;
    fill = armed ? kArmed : CivilianColor(h.MyType);
  } else {
    const ZombieLine* line = h.zombie ? h.zombie->GetLine() : nullptr;
    if (!line) return;  // a pooled zombie not in any line
    // Heads of enemy lines get the ring too; only the player's head also has a fill colour of its
    // own.
    head = line->GetHeadZombie() == h.zombie.get();
    limbo = h.zombie->IsLimboing();
    fill = line->AILine ? kEnemyZombie : (head ? kPlayerHead : kPlayerZombie);
  }
  // Facing: the way it walks, else the way its visible body is turned, on the ground.
  engine::Vector3 fwd = h.GetVel();
  // A squared ground speed under 1e-6, that is below 0.001 units per second, counts as standing
  // still, where the velocity gives no dependable direction.
  if (fwd.x * fwd.x + fwd.z * fwd.z < 1e-6f)
    fwd = h.bodyContainer ? h.bodyContainer->transform().forward() : h.transform().forward();
  // The facing is projected as a second point and subtracted on the screen, because a ground
  // direction and its screen direction differ under perspective.
  const engine::Vector3 ahead = cam.WorldToScreenPoint(p + engine::Vector3{fwd.x, 0, fwd.z} * radius);
  engine::Vector2 dir{ahead.x - s.x, ahead.y - s.y};
  dir = dir.normalized();
  // A normalised vector has length 1 or 0, so this catches the case without a direction and points
  // the figure up the screen.
  if (dir.magnitude() < 0.5f) dir = {0, 1};
  const engine::Vector2 across{-dir.y, dir.x};
  float xy[2 * 20];
  if (limbo) {
    // Bent back under the bar: flat across the way it goes, a bar over it.
    const float len = r * 1.6f, half = r * 0.45f;
    // With r = 10 the body is 32 pixels across its path and 9 along it; the bar sits 10 pixels
    // ahead and reaches past both ends.
    const float q[8] = {s.x - across.x * len - dir.x * half, s.y - across.y * len - dir.y * half,
                        s.x + across.x * len - dir.x * half, s.y + across.y * len - dir.y * half,
                        s.x + across.x * len + dir.x * half, s.y + across.y * len + dir.y * half,
                        s.x - across.x * len + dir.x * half, s.y - across.y * len + dir.y * half};
    Outlined(w, q, 4, fill, 2.0f);
    Segment(w, {s.x - across.x * len * 1.3f + dir.x * r, s.y - across.y * len * 1.3f + dir.y * r},
            {s.x + across.x * len * 1.3f + dir.x * r, s.y + across.y * len * 1.3f + dir.y * r}, 3.0f, kLimbo);
  } else {
    Circle(s.x, s.y, r, r, 20, xy);
    Outlined(w, xy, 20, fill, std::max(1.5f, r * 0.15f));
  }
  if (head) Ring(w, s.x, s.y, r * 1.35f, std::max(2.0f, r * 0.18f), kHeadMark);
  // A nose pointing the way it faces, and two eyes on that side.
  if (!limbo) {
    // The tip stands out at 1.55 r, while the base corners lie about 0.94 r from the centre,
    // inside the body, so no gap shows between them.
    const float nose[6] = {s.x + dir.x * r * 1.55f,
                           s.y + dir.y * r * 1.55f,
                           s.x + dir.x * r * 0.8f + across.x * r * 0.5f,
                           s.y + dir.y * r * 0.8f + across.y * r * 0.5f,
                           s.x + dir.x * r * 0.8f - across.x * r * 0.5f,
                           s.y + dir.y * r * 0.8f - across.y * r * 0.5f};
    Fill(w, nose, 3, kOutline);
  }
  const float eye = std::max(1.5f, r * 0.18f);
  for (float side : {-1.0f, 1.0f}) {
    const float ex = s.x + dir.x * r * 0.55f + across.x * r * 0.35f * side;
    const float ey = s.y + dir.y * r * 0.55f + across.y * r * 0.35f * side;
    // Reuses the body's buffer: that outline is already filled, and 8 points fit within its 20.
    Circle(ex, ey, eye, eye, 8, xy);
    Fill(w, xy, 8, kFacing);
  }
}

// Joins the line's zombies from head to tail with thick segments. The width is measured once, at
// the head, so the whole chain has one thickness.
void WorldPainter::PaintLinks(engine::SdlWindow& w, const engine::Camera& cam, const ZombieLine& line) {
  const Rgb c = line.AILine ? WorldColors::kEnemyLink : WorldColors::kPlayerLink;
  const Zombie* prev = line.GetHeadZombie();
  if (!prev) return;
  const float width = std::max(3.0f, PixelsPerUnit(cam, prev->transform().position()) * 0.18f);
  for (int i = 0; i < line.GetQueueSize(); ++i) {
    const Zombie* z = line.GetZombieAt(i);
    // Skipped entries leave prev alone, so the link bridges the gap: with the zombie at index 1
    // inactive, the head is joined straight to index 2.
    if (!z || z == prev || !z->gameObject()->activeInHierarchy()) continue;
    const engine::Vector3 a = cam.WorldToScreenPoint(prev->transform().position());
    const engine::Vector3 b = cam.WorldToScreenPoint(z->transform().position());
    if (a.z > cam.nearClipPlane && b.z > cam.nearClipPlane) Segment(w, {a.x, a.y}, {b.x, b.y}, width, c);
    // Moves on even when the segment was not drawn for lying behind the near plane, so the next
    // link still starts from its true neighbour.
    prev = z;
  }
}

void WorldPainter::PaintPickup(engine::SdlWindow& w, const engine::Camera& cam, const Pickup& p) {
  using namespace WorldColors;
  const engine::Vector3 at = p.transform().position();
  const engine::Vector3 s = cam.WorldToScreenPoint(at);
  if (s.z <= cam.nearClipPlane) return;
  const float ppu = PixelsPerUnit(cam, at);
  // A pickup with no type is drawn as a coin.
  if (p.MyType == PickupType::Coin || p.MyType == PickupType::None) {
    const float r = std::max(4.0f, 0.25f * ppu);
    Ring(w, s.x, s.y, r, std::max(2.0f, r * 0.4f), kCoin);
    return;
  }
  // Magnet is the default: a type that is not tested for here shows as "M".
  Rgb col = kMagnet;
  const char* letter = "M";
  if (p.MyType == PickupType::Shield) {
    col = kShield;
    letter = "S";
  } else if (p.MyType == PickupType::Boombox) {
    col = kBoombox;
    letter = "B";
  }
  // A square tile standing on its corner, with the power-up's letter.
  const float r = std::max(8.0f, 0.45f * ppu);
  const float q[8] = {s.x, s.y - r, s.x - r, s.y, s.x, s.y + r, s.x + r, s.y};
  Outlined(w, q, 4, col, 2.0f);
  const float size = r * 1.1f;
  w.DrawText(s.x - size * 0.33f, s.y - size * 0.36f, size, letter, 255, 255, 255);
}

// Turns changes between frames into timed marks. It must follow Collect, whose lines_ it searches,
// and come before PaintFeedback so that a new mark shows in the same frame.
void WorldPainter::Watch() {
  const double now = engine::Time::realtimeSinceStartup();
  const ZombieLine* player = nullptr;
  for (const ZombieLine* l : lines_)
    if (!l->AILine) {
      // The first line not run by the AI is taken as the player's.
      player = l;
      break;
    }
  if (player) {
    const int length = player->GetQueueSize();
    // A bite: the line grew; each new zombie flashes where it joined.
    if (lastPlayerLength_ >= 0 && length > lastPlayerLength_) {
      // From 3 zombies to 5, indices 3 and 4 flash. When more join at once than there are slots,
      // the loop starts later and only the last kFlashes are marked. A negative lastPlayerLength_
      // means no length is known yet, so the first line seen does not flash as a whole.
      for (int i = std::max(lastPlayerLength_, length - kFlashes); i < length; ++i)
        if (const Zombie* z = player->GetZombieAt(i)) {
          // The position is copied, so the flash stays where the bite happened while the zombie
          // walks on. Slots are reused in turn, overwriting the oldest.
          flashes_[nextFlash_] = {z->transform().position(), now};
          nextFlash_ = (nextFlash_ + 1) % kFlashes;
        }
    }
    // Recorded when the line shrinks as well, so growing back to an earlier length flashes again.
    lastPlayerLength_ = length;
    if (const Zombie* head = player->GetHeadZombie(); head && head->gameObject()->activeInHierarchy())
      lastHead_ = head->transform().position();
  }
  // Handled outside the player test, since the line may already be gone. lastHead_ then still
  // holds the last place an active head was seen, and the mark goes there.
  if (deathSeen_) {
    deathSeen_ = false;
    death_ = {lastHead_, now};
  }
}

// Draws the marks Watch left behind, by age alone; nothing is removed when it expires.
void WorldPainter::PaintFeedback(engine::SdlWindow& w, const engine::Camera& cam) {
  using namespace WorldColors;
  const double now = engine::Time::realtimeSinceStartup();
  for (const Mark& m : flashes_) {
    const double age = now - m.since;
    if (age < 0 || age >= kBiteFlashSeconds) continue;
    const engine::Vector3 s = cam.WorldToScreenPoint(m.at);
    if (s.z <= cam.nearClipPlane) continue;
    // k runs from 0 to 1 over the flash: the ring widens from 0.4 to 1 unit while its opacity
    // falls from 255 to 76. Halfway it is 0.7 units at 165.
    const float k = static_cast<float>(age / kBiteFlashSeconds);
    const float r = PixelsPerUnit(cam, m.at) * (0.4f + 0.6f * k);
    Ring(w, s.x, s.y, r, std::max(3.0f, r * 0.25f), kBiteFlash,
         static_cast<std::uint8_t>(255 * (1 - k * 0.7f)));
  }
  if (now - death_.since < kDeathMarkSeconds) {
    const engine::Vector3 s = cam.WorldToScreenPoint(death_.at);
    if (s.z > cam.nearClipPlane) {
      const float r = PixelsPerUnit(cam, death_.at) * 0.7f, width = std::max(4.0f, r * 0.3f);
      // Two crossing diagonals make an X centred on the spot.
      Segment(w, {s.x - r, s.y - r}, {s.x + r, s.y + r}, width, kDeathMark);
      Segment(w, {s.x - r, s.y + r}, {s.x + r, s.y - r}, width, kDeathMark);
    }
  }
}

// Nothing here tests depth, so the order of the loops is the stacking order: ground, blocks,
// pickups, links under the bodies they join, then bombs, shots and effects, with the feedback on
// top. Moving a loop changes what hides what.
void WorldPainter::PaintField(engine::SdlWindow& w, const engine::Camera& cam) {
  using namespace WorldColors;
  for (const MapTile* t : tiles_) {
    const engine::Vector3 p = t->transform().position();
    // A checkerboard with 8-unit squares. floor, unlike a plain cast, keeps it alternating across
    // zero: x = -4 falls in square -1, not 0. A section at (8, 0) is odd and takes kSectionA, one
    // at (0, 0) kSectionB.
    const int parity =
        (static_cast<int>(std::floor(p.x / 8.0f)) + static_cast<int>(std::floor(p.z / 8.0f))) & 1;
    Ground(w, cam, p, MapTile::kSectionSize, MapTile::kSectionSize, parity ? kSectionA : kSectionB);
  }
  for (const Limbo* l : limbos_) {
    float sx, sz;
    Footprint(*l->gameObject(), sx, sz);
    // Drawn as a strip 0.4 of its depth, so the 1 by 1 default becomes 1 by 0.4.
    Ground(w, cam, l->transform().position(), sx, std::max(0.3f, sz * 0.4f), kLimbo);
  }
  for (const engine::Component* c : walls_) {
    // The unchecked cast holds because Classify lets only box colliders into walls_.
    const auto* box = static_cast<const engine::BoxCollider*>(c);
    Block(w, cam, c->transform().position(), box->size->x, box->size->z, kWall);
  }
  for (const Obstacle* o : obstacles_)
    Block(w, cam, o->transform().position(), static_cast<float>(o->Width), static_cast<float>(o->Height),
          kObstacle);
  for (const SandCastle* c : castles_) {
    const bool whole = c->curState == SandCastle::State::normal;
    // A castle in another state than normal is drawn wider and flatter, 1.2 by 0.5 instead of 1 by
    // 1.
    Ground(w, cam, c->transform().position(), whole ? 1.0f : 1.2f, whole ? 1.0f : 0.5f, kCastle);
  }
  for (const Pickup* p : pickups_) PaintPickup(w, cam, *p);
  for (const ZombieLine* line : lines_) PaintLinks(w, cam, *line);
  for (const Humanoid* h : bodies_) PaintBody(w, cam, *h);
  for (const Bomb* b : bombs_) {
    if (b->bExploded) {
      // Used when the blast object or its sphere collider is absent; otherwise the disc shows the
      // collider's own radius.
      float r = 2.0f;
      if (engine::GameObject* blast = b->explosionCollider.get())
        if (auto* s = blast->GetComponent<engine::SphereCollider>()) r = s->radius;
      Disc(w, cam, b->transform().position(), r, kBlast);
    } else {
      engine::GameObject* falling = b->myBomb.get();
      engine::Vector3 at = falling ? falling->transform().position() : b->transform().position();
      // The height is dropped, so the disc marks the ground below the falling bomb instead of the
      // bomb in the air.
      Disc(w, cam, {at.x, 0, at.z}, 0.45f, kBomb);
    }
  }
  for (const Bullet* b : bullets_)
    Disc(w, cam, b->transform().position(), 0.15f, b->HumanBullet() ? kHumanBullet : kZombieBullet);
  for (const engine::Component* e : effects_) Disc(w, cam, e->transform().position(), 0.25f, kEffect);
  PaintFeedback(w, cam);
}

void WorldPainter::PaintStartCard(engine::SdlWindow& w) {
  using namespace WorldColors;
  // Positions follow the window's size, while the text sizes are fixed.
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
  Watch();
  PaintField(w, *cam);
}

}  // namespace shamble
