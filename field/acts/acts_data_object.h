// The run's pacing record: the authored list of acts (what each act spawns, how fast the line goes,
// how far the camera pulls back, its sounds), the wave transition's slow motion and the tutorial
// steps that gate brains and the tutorial's zombie. Never changed at run time.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/presentation/audio.h"
#include "field/acts/keyframe_curve.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

// One weighted civilian spawn group. A copy is a deep copy: a new list with the same characters in
// the same order, and the same weight.
struct CivilianSpawns {
  std::vector<Characters> type;
  float rateOfAppearance = 0;  // weight in percent points of a roll in [0, 100]
};

// The armed humans of one kind in an act.
struct ArmedHumanSpawns {
  ArmedHumanType type = ArmedHumanType::Cop;
  int initialAmount = 0;    // burst size when the act begins
  float spawnCooldown = 0;  // seconds between single spawns afterwards
};

struct Act {
  std::string actName;
  float enterThreshold = 0;  // game seconds in the previous act before this one begins
  bool randomizeHumanSpawnCooldown = false;
  float humanSpawnCooldown = 0;
  float randHumanSpawnCooldownMin = 0;
  float randHumanSpawnCooldownMax = 0;
  float increaseCameraDistance = 0;
  bool shuffleSpawnPools = false;
  int shuffleSpawnPoolsMin = 0;
  int shuffleSpawnPoolsMax = 0;
  std::vector<engine::AudioClipPtr> EntrySFX;
  engine::AudioClipPtr AmbienceMusic;
  std::vector<CivilianSpawns> civilianSpawns;
  std::vector<ArmedHumanSpawns> armedHumanSpawns;
  bool speedUpPlayer = false;
  float speedUpPercentage = 0;  // a fraction: 0.1 is 10 percent faster
  bool randomizeEnemyZombieSpawns = false;
  float randomEnemyZombieChanceOfAppearance = 0;  // percent
  bool spawnEnemyZombies = false;
  float enemyZombieSpawnCooldown = 0;
  bool dropAirStrikes = false;
  bool randomizeAirStrikeCooldown = false;
  float airStrikeCooldown = 0;
  float randAirStrikeCooldownMin = 0;
  float randAirStrikeCooldownMax = 0;
  int airStrikeDistMin = 0;
  int airStrikeDistMax = 0;
};

class ActsDataObject {
 public:
  float actTransitionAnimDuration = 0;  // real seconds of the slow motion; 0 or less: none
  KeyframeCurve actTransitionCurve;     // time scale over the transition's elapsed fraction
  // Tutorial steps, by name.
  std::string spawnBrainsAfterThis;
  std::string unlockNewZombieAfterThisStep;
  std::string tutorialForcePlayAsUnlocked;
  Characters tutorialZombieToUnlock = Characters::Civilian;
  std::vector<Act> acts;

  const std::vector<Act>& Acts() const { return acts; }

  // Reads the authored record (see assets/acts.json). Never throws: a wrong field keeps its default
  // with an error naming the record and the field.
  static ActsDataObject FromJson(const nlohmann::ordered_json& j, std::string_view source = "acts");
  // The shipped record "acts" (shared by identity); a missing or unreadable file gives a record
  // without acts, with an error logged (the run then keeps one act and spawns no threats).
  static ActsDataObject* Load();
};

void from_json(const nlohmann::ordered_json& j, ActsDataObject& out);

// "Cop", "Swat", "Navy", "Soldier".
const char* ArmedHumanTypeName(ArmedHumanType t);
std::optional<ArmedHumanType> ParseArmedHumanType(std::string_view name);

}  // namespace shamble
