// Draws the play field into the desktop window from the game camera's view: map sections and
// obstacles, humans by kind, the zombies of the player's and the enemy lines, bullets, bombs and
// blasts, pickups, castles, limbo obstacles and effects as flat shapes, and the run's numbers as text.
// While the main screen holds the game cameras off, it shows the start card instead.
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

class ActsManager;
class Bomb;
class Bullet;
class Humanoid;
class Limbo;
class MapTile;
class Obstacle;
class Pickup;
class SandCastle;

// One flat colour of the drawing.
struct Rgb {
  std::uint8_t r, g, b;
};

// The colours that tell the field's things apart (tests read the screenshot by them).
namespace WorldColors {
inline constexpr Rgb kSectionA{240, 220, 168};
inline constexpr Rgb kSectionB{228, 206, 150};
inline constexpr Rgb kObstacle{96, 84, 72};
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
inline constexpr Rgb kHudBar{24, 24, 40};
inline constexpr Rgb kHudText{255, 255, 255};
inline constexpr Rgb kStartCard{30, 90, 140};
}  // namespace WorldColors

// The numbers the text shows. Score comes from the run's score keeper once it exists; coins from the
// save; wave from the acts (the act counted from 1; 0 without acts). Each may be replaced (plain functions,
// called once per drawn frame).
struct HudReadout {
  int (*score)() = nullptr;
  int (*coins)() = nullptr;
  int (*wave)() = nullptr;  // nullptr: the acts the painter found this frame
};
HudReadout& hudReadout();

class WorldPainter {
 public:
  // How many of each kind the last Paint found (tests and the log read them).
  struct Counts {
    int sections = 0, obstacles = 0, civilians = 0, armed = 0, playerZombies = 0, enemyZombies = 0,
        bullets = 0, bombs = 0, blasts = 0, pickups = 0, castles = 0, limbos = 0, effects = 0;
  };

  WorldPainter();
  // Draws one frame of the world into the window (the window calls it before the canvases).
  void Paint(engine::SdlWindow& window);
  // Sorts the scene's live components into the kept lists; no heap allocation once the lists have
  // grown to the scene's size.
  void Collect();
  const Counts& counts() const { return counts_; }

  // Where the score text starts, in screen pixels (origin bottom left), and its size.
  static constexpr float kHudBarHeight = 120.0f;
  static constexpr float kHudTextSize = 64.0f;

 private:
  void Classify(engine::Component* c);
  void PaintField(engine::SdlWindow& w, const engine::Camera& cam);
  void PaintHud(engine::SdlWindow& w);
  void PaintStartCard(engine::SdlWindow& w);
  // A world rectangle on the ground (centre, size along x and z), projected.
  void Ground(engine::SdlWindow& w, const engine::Camera& cam, engine::Vector3 centre, float sx, float sz,
              Rgb c, std::uint8_t alpha = 255);
  // A disc of world radius r at p (drawn flat on the screen).
  void Disc(engine::SdlWindow& w, const engine::Camera& cam, engine::Vector3 p, float r, Rgb c);

  std::vector<const MapTile*> tiles_;
  std::vector<const Obstacle*> obstacles_;
  std::vector<const Humanoid*> bodies_;
  std::vector<const Bullet*> bullets_;
  std::vector<const Bomb*> bombs_;
  std::vector<const Pickup*> pickups_;
  std::vector<const SandCastle*> castles_;
  std::vector<const Limbo*> limbos_;
  std::vector<const engine::Component*> effects_;
  const ActsManager* acts_ = nullptr;
  Counts counts_;
  char text_[96] = {};
};

}  // namespace shamble
