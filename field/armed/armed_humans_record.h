// The armed humans' authored record (assets/armed_humans.json): the weapon and the shout of each armed
// kind, the aim cone's length and where the muzzle sits on the body. The shooting values themselves
// (range, cooldown, waits) are the roster's, per character.
#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/roster/shared_types.h"

namespace shamble {

enum class WeaponKind : int { Gun = 0, Shotgun = 1, MachineGun = 2 };

struct ArmedKindRecord {
  WeaponKind weapon = WeaponKind::Gun;
  // Bullets a machine gun fires per burst (0: the weapons record's number).
  int machinegunShots = 0;
  std::string shoutClip;  // sound name; empty: silent
  float shoutSeconds = 0;
};

struct ArmedHumansRecord {
  float aimDecalRadius = 3.0f;
  float muzzleHeight = 1.1f;
  float muzzleForward = 0.5f;
  // Indexed by ArmedHumanType (Cop, Swat, Navy, Soldier).
  std::array<ArmedKindRecord, 4> kinds{};

  const ArmedKindRecord& Of(ArmedHumanType type) const { return kinds[static_cast<std::size_t>(type) & 3u]; }

  // Reads forgivingly: a wrong field keeps its default with an error naming it.
  static ArmedHumansRecord FromJson(const nlohmann::ordered_json& j);
  // The shipped record "armed_humans" (shared by identity); defaults with an error when unreadable.
  static const ArmedHumansRecord* Load();
};

void from_json(const nlohmann::ordered_json& j, ArmedHumansRecord& out);

}  // namespace shamble
