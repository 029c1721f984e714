// Draws the play field into the desktop window from the game camera's view, in flat shapes a player
// tells apart at a glance: map sections; the beach's walls and obstacles as raised blocks with an
// outline; every body as a figure of its collider's size with its facing shown, the heads of lines
// marked; the player's line linked head to tail, enemy lines in their own colour; coins as rings,
// power-ups as lettered tiles; bullets, bombs, blasts, castles, limbo bars and effects; a flash at each
// bite, a mark where the player's head died, the limbo dance as a body bent flat under its bar. The
// run's numbers are the HUD's, drawn over it with the interface. While the main screen holds the game
// cameras off, it shows the start card.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Camera;
class Component;
class SdlWindow;
}  // namespace engine

namespace shamble {

class Bomb;
class Bullet;
class Humanoid;
class Limbo;
class MapTile;
class Obstacle;
class Pickup;
class SandCastle;
class ZombieLine;

// One flat colour of the drawing.
struct Rgb {
  std::uint8_t r, g, b;
};

// The colours that tell the field's things apart (tests read the screenshot by them).
namespace WorldColors {
inline constexpr Rgb kSectionA{240, 220, 168};
inline constexpr Rgb kSectionB{228, 206, 150};
inline constexpr Rgb kObstacle{96, 84, 72};     // an obstacle's top
inline constexpr Rgb kWall{132, 96, 60};        // a wall's top
inline constexpr Rgb kBlockSide{52, 44, 38};    // the side of a raised block
inline constexpr Rgb kOutline{24, 20, 18};      // outlines of blocks, figures and tiles
inline constexpr Rgb kPlayerLink{20, 150, 45};  // the player's line, head to tail
inline constexpr Rgb kEnemyLink{105, 35, 140};  // an enemy line
inline constexpr Rgb kHeadMark{255, 255, 255};  // the ring round a line's head
inline constexpr Rgb kFacing{250, 250, 250};    // the eyes on a figure's facing side
inline constexpr Rgb kBiteFlash{255, 255, 150};
inline constexpr Rgb kDeathMark{210, 0, 0};
inline constexpr Rgb kCivilian{238, 150, 110};
inline constexpr Rgb kArmed{40, 70, 200};
inline constexpr Rgb kPlayerZombie{40, 190, 60};
inline constexpr Rgb kPlayerHead{10, 120, 30};
inline constexpr Rgb kEnemyZombie{150, 60, 190};
inline constexpr Rgb kHumanBullet{250, 60, 30};
inline constexpr Rgb kZombieBullet{120, 250, 120};
inline constexpr Rgb kBomb{30, 30, 30};
inline constexpr Rgb kBlast{255, 140, 0};
inline constexpr Rgb kCoin{255, 210, 0};
inline constexpr Rgb kMagnet{220, 20, 60};
inline constexpr Rgb kShield{0, 200, 230};
inline constexpr Rgb kBoombox{255, 0, 200};
inline constexpr Rgb kCastle{190, 150, 90};
inline constexpr Rgb kLimbo{255, 255, 255};
inline constexpr Rgb kEffect{255, 250, 200};
inline constexpr Rgb kStartCard{30, 90, 140};
}  // namespace WorldColors

class WorldPainter {
 public:
  // How many of each kind the last Paint found (tests and the log read them).
  struct Counts {
    int sections = 0, obstacles = 0, civilians = 0, armed = 0, playerZombies = 0, enemyZombies = 0,
        bullets = 0, bombs = 0, blasts = 0, pickups = 0, castles = 0, limbos = 0, effects = 0, walls = 0,
        lines = 0, limboing = 0;
  };
  // How long the feedback marks show, in real seconds.
  static constexpr double kBiteFlashSeconds = 0.35;
  static constexpr double kDeathMarkSeconds = 1.5;

  WorldPainter();
  ~WorldPainter();
  WorldPainter(const WorldPainter&) = delete;
  WorldPainter& operator=(const WorldPainter&) = delete;
  // Draws one frame of the world into the window (the window calls it before the canvases).
  void Paint(engine::SdlWindow& window);
  // Sorts the scene's live components into the kept lists; no heap allocation once the lists have
  // grown to the scene's size.
  void Collect();
  const Counts& counts() const { return counts_; }
  // Feedback marks showing now (tests read them).
  int flashesShowing() const;
  bool deathMarkShowing() const;

 private:
  void Classify(engine::Component* c);
  void PaintField(engine::SdlWindow& w, const engine::Camera& cam);
  void PaintStartCard(engine::SdlWindow& w);
  // A world rectangle on the ground (centre, size along x and z), projected.
  void Ground(engine::SdlWindow& w, const engine::Camera& cam, engine::Vector3 centre, float sx, float sz,
              Rgb c, std::uint8_t alpha = 255);
  // A disc of world radius r at p (drawn flat on the screen).
  void Disc(engine::SdlWindow& w, const engine::Camera& cam, engine::Vector3 p, float r, Rgb c);
  // A footprint raised off the ground: its side below it, its top with an outline.
  void Block(engine::SdlWindow& w, const engine::Camera& cam, engine::Vector3 centre, float sx, float sz,
             Rgb top);
  void PaintBody(engine::SdlWindow& w, const engine::Camera& cam, const Humanoid& h);
  void PaintLinks(engine::SdlWindow& w, const engine::Camera& cam, const ZombieLine& line);
  void PaintPickup(engine::SdlWindow& w, const engine::Camera& cam, const Pickup& p);
  void PaintFeedback(engine::SdlWindow& w, const engine::Camera& cam);
  // Notes bites (a line grew) and the player's death for the marks.
  void Watch();
  // World units to screen pixels at p.
  float PixelsPerUnit(const engine::Camera& cam, engine::Vector3 p) const;

  std::vector<const MapTile*> tiles_;
  std::vector<const Obstacle*> obstacles_;
  std::vector<const Humanoid*> bodies_;
  std::vector<const Bullet*> bullets_;
  std::vector<const Bomb*> bombs_;
  std::vector<const Pickup*> pickups_;
  std::vector<const SandCastle*> castles_;
  std::vector<const Limbo*> limbos_;
  std::vector<const engine::Component*> effects_;
  std::vector<const engine::Component*> walls_;
  std::vector<const ZombieLine*> lines_;
  Counts counts_;
  // Feedback: recent bites (fixed room), the death mark, and the player's line length last frame.
  struct Mark {
    engine::Vector3 at;
    double since = -1e9;
  };
  static constexpr int kFlashes = 8;
  Mark flashes_[kFlashes];
  int nextFlash_ = 0;
  Mark death_;
  int lastPlayerLength_ = -1;
  engine::Vector3 lastHead_;
  unsigned long long deathListener_ = 0;
  bool deathSeen_ = false;
};

}  // namespace shamble
