/*
 * Turns JSON into human tuning values and hands out the two tuning records. Both are members of
 * the single HumansRecord, so callers share them by pointer and must not free them.
 */
#include "field/humans/human_data_object.h"

#include <string>

#include "field/humans/humans_record.h"
#include "foundation/util/record_reader.h"

namespace shamble {

HumanDataObject HumanDataObject::FromJson(const nlohmann::ordered_json& j, std::string_view source) {
  // Starts from the member defaults: a file without "meleeRange", for instance, leaves it at 1.2.
  HumanDataObject d;
  RecordReader r(std::string(source), j);
  r.Read("initialSpeed", d.initialSpeed);
  r.Read("speedDelta", d.speedDelta);
  r.Read("panicSpeedMultiplier", d.panicSpeedMultiplier);
  r.Read("panicMaxTime", d.panicMaxTime);
  r.Read("getTiredTime", d.getTiredTime);
  r.Read("tiredCooldown", d.tiredCooldown);
  r.Read("panicEyesight", d.panicEyesight);
  r.Read("meleeRange", d.meleeRange);
  r.Read("meleeCooldown", d.meleeCooldown);
  return d;
}

const HumanDataObject* HumanDataObject::Load() {
  return &HumansRecord::Load()->human;
}

const HumanDataObject* HumanDataObject::LoadShaun() {
  return &HumansRecord::Load()->shaun;
}

}  // namespace shamble
