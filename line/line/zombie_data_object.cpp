/*
 * Turns the JSON tuning record into a tuning object, fetches it by name and checks that its values
 * work together. FromJson does the reading, and from_json hands the JSON library the same path.
 * CheckLimits stands apart: it changes no value, and neither Load nor FromJson calls it, so a
 * caller has to run it on the tuning it got.
 */
#include "line/line/zombie_data_object.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/util/record_reader.h"
#include "line/body/zombie_trail.h"

namespace shamble {

// `source` is the name without its extension, since ".json" is added for the reader. A record that
// is not an object gives plain defaults, and a refused one gives a fresh default object rather
// than the half-filled one.
ZombieDataObject ZombieDataObject::FromJson(const nlohmann::ordered_json& j, std::string_view source) {
  ZombieDataObject d;
  RecordReader r(std::string(source) + ".json", j);
  r.WarnUnknownFieldsAtEnd();
  if (!r.isObject()) return d;
  r.ReadBounded("initialSpeed", d.initialSpeed, -kMostSpeed, kMostSpeed);
  r.ReadBounded("maxSpeed", d.maxSpeed, -kMostSpeed, kMostSpeed);
  r.Read("partyPointsWhenLocked", d.partyPointsWhenLocked);
  r.Read("maxCongaLineSize", d.maxCongaLineSize);
  r.Read("lineDeathPresentationTime", d.lineDeathPresentationTime);
  r.Read("lineDeathWaitAfterPresentation", d.lineDeathWaitAfterPresentation);
  r.Read("lineDeathCameraZoomDelay", d.lineDeathCameraZoomDelay);
  r.Read("lineDeathTombstoneDelay", d.lineDeathTombstoneDelay);
  r.Read("limboReactionTime", d.limboReactionTime);
  r.Read("limboDuration", d.limboDuration);
  r.Read("limboCooldown", d.limboCooldown);
  r.Read("limboMultiplierMaxTimer", d.limboMultiplierMaxTimer);
  r.Read("maxLimboMultiplier", d.maxLimboMultiplier);
  r.Read("limboMultiplierStartingValue", d.limboMultiplierStartingValue);
  r.Read("limboMultiplierIncrease", d.limboMultiplierIncrease);
  r.Read("zotwSpawnChance", d.zotwSpawnChance);
  r.Read("magnetRadius", d.magnetRadius);
  r.ReadBounded("magnetFlySpeed", d.magnetFlySpeed, -kMostSpeed, kMostSpeed);
  r.Read("limboDancerDuration", d.limboDancerDuration);
  r.Read("coinSpawnCooldown", d.coinSpawnCooldown);
  r.Read("grabCooldown", d.grabCooldown);
  r.Read("grabRange", d.grabRange);
  r.Read("boomboxerRadius", d.boomboxerRadius);
  r.Read("boomboxerSingTime", d.boomboxerSingTime);
  r.Read("boomboxerCooldown", d.boomboxerCooldown);
  r.Read("meleeAttackCooldown", d.meleeAttackCooldown);
  r.Read("meleeRange", d.meleeRange);
  r.Read("meleeStunTime", d.meleeStunTime);
  // A speed past what the grid allows refuses the whole tuning, as an unreadable file does. (A speed
  // of 0 or below within the bound is the limits check's warning.)
  if (r.refused()) return ZombieDataObject{};
  return d;
}

// Returns the number of warnings, 0 when nothing was found. No check stops the ones after it, so
// one tuning can log several. `slowestLineSpeed` comes from the caller and serves only the trail
// check.
int ZombieDataObject::CheckLimits(float slowestLineSpeed, std::string_view source) const {
  int problems = 0;
  auto warn = [&](const std::string& what) {
    engine::Log::Warning(std::string(source) + ": " + what);
    ++problems;
  };
  if (initialSpeed <= 0) warn("initialSpeed must be above 0 (limbo timers divide by the line speed)");
  if (maxSpeed < initialSpeed) warn("maxSpeed is below initialSpeed: a speed-up would slow the line down");
  if (maxCongaLineSize < 2) warn("maxCongaLineSize below 2 makes the head the tail at the cap");
  // A dance of no length (or less) held while standing never ends, and one with a negative cooldown
  // may start again at once.
  if (limboDuration <= 0) warn("limboDuration must be above 0 (a standing dance would never end)");
  if (limboDancerDuration <= 0)
    warn("limboDancerDuration must be above 0 (a standing dance would never end)");
  if (limboCooldown < 0) warn("limboCooldown must not be below 0");
  // The tail stands (cap - 1) x 1.1 units of path behind the head; the trail reaches
  // capacity x speed x fixed step behind it.
  const float reach = static_cast<float>(ZombieTrail::kCapacity) * slowestLineSpeed * 0.02f;
  // At speed 5 each trail entry covers 5 x 0.02 = 0.1 units. A cap of 51 puts the tail 50 x 1.1 =
  // 55 units back, so the trail needs more than 550 entries; an exact fit warns too.
  if (static_cast<float>(maxCongaLineSize - 1) * 1.1f >= reach)
    warn("maxCongaLineSize " + std::to_string(maxCongaLineSize) +
         " does not fit on the trail of a line at speed " + std::to_string(slowestLineSpeed) + " (reach " +
         std::to_string(reach) + ")");
  // With 3 seconds of presentation and 1 of waiting, the death ends at 4. A tombstone delay of 4
  // already warns, while a zoom delay of 3 still passes because it leaves exactly the one second
  // asked for.
  const float deathEnd = lineDeathPresentationTime + lineDeathWaitAfterPresentation;
  if (lineDeathTombstoneDelay >= deathEnd) warn("lineDeathTombstoneDelay ends after the death presentation");
  if (lineDeathCameraZoomDelay + 1.0f > deathEnd) warn("lineDeathCameraZoomDelay leaves the zoom no time");
  return problems;
}

// When the record cannot be loaded, logs an error, puts a default-built one under the same name
// and returns what Put gives back.
ZombieDataObject* ZombieDataObject::Load() {
  static const char* kName = "zombie_data";
  if (auto* rec = engine::Resources::Load<ZombieDataObject>(kName)) return rec;
  engine::Log::Error("zombie_data: the line tuning could not be read; using defaults");
  return engine::Resources::Put<ZombieDataObject>(kName, ZombieDataObject{});
}

// The JSON library finds this by argument-dependent lookup, so it must stay in the namespace of
// ZombieDataObject. It replaces the whole of `out`, whatever it held before.
void from_json(const nlohmann::ordered_json& j, ZombieDataObject& out) {
  out = ZombieDataObject::FromJson(j);
}

}  // namespace shamble
