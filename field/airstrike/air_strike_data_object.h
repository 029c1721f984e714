// The air strikes' authored record: bomb fall and blast timing, the bomb patterns with the waves they
// may fall in, and the falling and exploding sounds; plus the bomb pool the scene builds.
#pragma once
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/presentation/audio.h"

namespace shamble {

// One bomb pattern: cells of a five-wide block, row by row (row 0 is the largest y).
struct AirStrikePattern {
  static constexpr int kColumns = 5;

  std::vector<bool> missilePositions;  // entry i: column i % 5, row i / 5; true drops a bomb
  float cooldown = 0;                  // seconds after each placed bomb; 0 drops all at once
  int minWave = 0;                     // allowed from this wave on; 0: no lower limit
  int maxWave = 0;                     // allowed up to this wave; 0: no upper limit

  bool AllowsWave(int wave) const {
    return !(minWave != 0 && wave < minWave) && !(maxWave != 0 && wave > maxWave);
  }
};

struct AirStrikeDataObject {
  float timeBeforeDrop = 0;  // authored; has no effect (bombs fall from the moment they are placed)
  float explosionLifetime = 0;
  float bombFallingSpeed = 0;
  float bombStartingHeight = 0;
  std::vector<AirStrikePattern> patterns;
  std::vector<engine::AudioClipPtr> bombFallingSFX;
  std::vector<engine::AudioClipPtr> bombExplodingSFX;

  // Scene content: bombs made before the run (at most kMaxBombPoolSize) and the blast trigger's radius.
  static constexpr int kMaxBombPoolSize = 512;
  int bombPoolSize = 0;
  float explosionRadius = 0.6f;

  // Reads the authored record forgivingly (a wrong field keeps its default, with an error naming it;
  // a pattern entry that is not a boolean counts as no bomb). Clips are [name, seconds] pairs.
  static AirStrikeDataObject FromJson(const nlohmann::ordered_json& j,
                                      std::string_view source = "air_strikes.json");
  // The shipped record "air_strikes" (shared by identity); a missing or unreadable file gives an empty
  // record (no patterns: no bomb ever falls), with an error logged.
  static AirStrikeDataObject* Load();
};

void from_json(const nlohmann::ordered_json& j, AirStrikeDataObject& out);

}  // namespace shamble
