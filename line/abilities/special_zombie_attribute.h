// Base of a zombie's special ability (bat, gun, coin drop, grab, boombox, magnet): a plain object owned
// by its zombie, which forwards the five hooks below to it.
#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class Humanoid;
class Zombie;
class ZombieDataObject;
class ZombieLine;

class SpecialZombieAttribute {
 public:
  virtual ~SpecialZombieAttribute() = default;

  // The ability object of a kind; nullptr for the kinds that are only labels (PartyAnimal,
  // LimboDancer, Fast, Slow), which the line and the screens read from the roster.
  static std::unique_ptr<SpecialZombieAttribute> Create(SpecialZombieTypes type);

  // On every reset of the zombie (it joins a line, is re-enabled or disabled): keeps the first body
  // given and refreshes the character's upgrade level.
  virtual void SpecialActivate(Humanoid& body);
  // When the zombie joins a line.
  virtual void SetLine(ZombieLine* line);
  // Fixed step, player's line only: the head each step, each follower once every (line length) steps;
  // realDelta is the game time since its last call (fixed step × max(1, length - 1)).
  virtual void SpecialZombieStaggeredUpdate(float realDelta) = 0;
  // Fixed step, player's line only: every zombie, every step.
  virtual void SpecialZombieUpdate() {}
  // When the zombie dies.
  virtual void KillZombie() {}

  int Level() const { return myLevel; }

  // Each use is logged ("Ability: ..."); tests and benchmarks may switch it off.
  static inline bool logUses = true;

  // Summed fixed steps miss a round time by float rounding (ten steps of 0.02 s leave 0.2 s short by
  // about 1e-8 s); a remainder this small counts as run out.
  static constexpr float kTimeTolerance = 1e-5f;
  // Counts a cooldown down by `delta`, never below 0; true when it has run out.
  static bool CountDown(float& cooldown, float delta);
  // True when `elapsed` has reached `duration`.
  static bool Reached(float elapsed, float duration) { return elapsed + kTimeTolerance >= duration; }

 protected:
  // The body's zombie part, or nullptr before the first set-up.
  Zombie* ZombiePart() const;
  // The body's position (zero before the first set-up).
  engine::Vector3 Position() const;
  // The line's tuning, or nullptr.
  const ZombieDataObject* Tuning() const;
  // Logs "Ability: <what> by <character> at (x, z)" when uses are logged (no heap work).
  void LogUse(const char* what) const;

  engine::Ref<ZombieLine> myLine;
  engine::Ref<Humanoid> humanoid;
  int myLevel = 0;
};

}  // namespace shamble
