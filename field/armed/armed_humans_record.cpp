/*
 * Reads the armed humans' JSON into a record that starts out with defaults. FromJson takes the
 * shared sizes and passes each known entry under kinds to ReadKind, and both report bad values
 * through RecordReader and carry on. Load falls back to a default record when the resource is not
 * available.
 */
#include "field/armed/armed_humans_record.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "field/acts/acts_data_object.h"
#include "foundation/util/record_reader.h"

namespace shamble {

namespace {

// Names must match exactly, case included. An unknown one leaves out untouched, so the kind keeps
// the weapon it had.
bool ParseWeapon(const std::string& name, WeaponKind& out) {
  if (name == "Gun")
    out = WeaponKind::Gun;
  else if (name == "Shotgun")
    out = WeaponKind::Shotgun;
  else if (name == "MachineGun")
    out = WeaponKind::MachineGun;
  else
    return false;
  return true;
}

void ReadKind(const nlohmann::ordered_json& j, const std::string& where, ArmedKindRecord& out) {
  RecordReader r(where, j);
  r.WarnUnknownFieldsAtEnd();
  std::string weapon;
  if (r.Read("weapon", weapon) && !ParseWeapon(weapon, out.weapon))
    r.Fail("weapon", "\"" + weapon + "\" is not Gun, Shotgun or MachineGun");
  r.Read("machinegunShots", out.machinegunShots);
  if (const auto* clip = r.Array("shoutClip")) {
    // Both elements are checked before either is stored, so a bad pair changes neither the name
    // nor the length; ["halt", 1.5] sets both.
    if (clip->size() == 2 && (*clip)[0].is_string() && (*clip)[1].is_number()) {
      out.shoutClip = (*clip)[0].get<std::string>();
      out.shoutSeconds = (*clip)[1].get<float>();
    } else {
      r.Fail("shoutClip", "expected [name, seconds]");
    }
  }
}

}  // namespace

ArmedHumansRecord ArmedHumansRecord::FromJson(const nlohmann::ordered_json& j) {
  ArmedHumansRecord out;
  RecordReader r("armed_humans.json", j);
  r.WarnUnknownFieldsAtEnd();
  r.Read("aimDecalRadius", out.aimDecalRadius);
  r.Read("muzzleHeight", out.muzzleHeight);
  r.Read("muzzleForward", out.muzzleForward);
  if (const auto* kinds = r.Object("kinds"); kinds && kinds->is_object()) {
    // Walks the keys present in the file, so a kind left out keeps its defaults and an unknown key
    // does not stop the others.
    for (auto it = kinds->begin(); it != kinds->end(); ++it) {
      const auto type = ParseArmedHumanType(it.key());
      if (!type) {
        r.Fail("kinds", "\"" + it.key() + "\" is not an armed kind");
        continue;
      }
      ReadKind(it.value(), "armed_humans.json: kinds." + it.key(),
               out.kinds[static_cast<std::size_t>(*type)]);
    }
  }
  return out;
}

// nlohmann's json finds this by argument-dependent lookup when a value is converted to the record
// type.
void from_json(const nlohmann::ordered_json& j, ArmedHumansRecord& out) {
  out = ArmedHumansRecord::FromJson(j);
}

const ArmedHumansRecord* ArmedHumansRecord::Load() {
  if (auto* rec = engine::Resources::Load<ArmedHumansRecord>("armed_humans")) return rec;
  engine::Log::Error("armed_humans.json could not be read; armed humans carry guns and stay silent");
  // Stored under the name requested above, so callers get a usable record even after a failed
  // read.
  return engine::Resources::Put<ArmedHumansRecord>("armed_humans", ArmedHumansRecord{});
}

}  // namespace shamble
