// The weapons' authored record: bullet speed and lifetime for each weapon kind, plus the sizes of the
// bullet pools and the bullet's trigger radius that the scene builds its pools with.
#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace shamble {

struct WeaponsDataObject {
  float gunBulletSpeed = 0;         // units per second
  float shotgunBulletSpeed = 0;     // units per second
  float machinegunBulletSpeed = 0;  // units per second
  float gunBulletLifetime = 0;      // seconds
  float shotgunBulletLifetime = 0;  // seconds
  float machinegunBulletLifetime = 0;

  // Scene content: bullets made per pool and type before the run, and the hit trigger's radius.
  // Each bullet pool holds at most kMaxBulletPool bullets.
  static constexpr int kMaxBulletPool = 1024;
  int humanNormalBullets = 0;
  int humanLaserBullets = 0;
  int zombieNormalBullets = 0;
  int zombieLaserBullets = 0;
  float bulletRadius = 0.25f;
  // Bullets a machine gun fires per burst.
  int machinegunShots = 3;

  // Reads the authored record forgivingly: a wrong field keeps its default, with an error naming it.
  static WeaponsDataObject FromJson(const nlohmann::ordered_json& j,
                                    std::string_view source = "weapons.json");
  // The shipped record "weapons" (shared by identity); a missing or unreadable file gives the
  // defaults (bullets that never fly: speed and lifetime 0), with an error logged.
  static WeaponsDataObject* Load();
};

void from_json(const nlohmann::ordered_json& j, WeaponsDataObject& out);

}  // namespace shamble
