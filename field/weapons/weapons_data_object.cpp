/*
 * Turns the weapons' JSON into one record and gives it out through the resource store. Weapons
 * copy their speeds and lifetimes from it, and the pool builder takes its counts and radius.
 */
#include "field/weapons/weapons_data_object.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/field/map_manager.h"
#include "foundation/util/record_reader.h"

namespace shamble {

WeaponsDataObject WeaponsDataObject::FromJson(const nlohmann::ordered_json& j, std::string_view source) {
  WeaponsDataObject out;
  RecordReader r{std::string(source), j};
  r.WarnUnknownFieldsAtEnd();
  r.Read("gunBulletSpeed", out.gunBulletSpeed);
  r.Read("shotgunBulletSpeed", out.shotgunBulletSpeed);
  r.Read("machinegunBulletSpeed", out.machinegunBulletSpeed);
  r.Read("gunBulletLifetime", out.gunBulletLifetime);
  r.Read("shotgunBulletLifetime", out.shotgunBulletLifetime);
  r.Read("machinegunBulletLifetime", out.machinegunBulletLifetime);
  // No pool needs more objects than the grid has cells; a larger count is a typo.
  r.ReadCount("humanNormalBullets", out.humanNormalBullets, MapManager::CellCount);
  r.ReadCount("humanLaserBullets", out.humanLaserBullets, MapManager::CellCount);
  r.ReadCount("zombieNormalBullets", out.zombieNormalBullets, MapManager::CellCount);
  r.ReadCount("zombieLaserBullets", out.zombieLaserBullets, MapManager::CellCount);
  r.Read("bulletRadius", out.bulletRadius);
  r.Read("machinegunShots", out.machinegunShots);
  return out;
}

// The hook nlohmann's conversions look up by argument type. It replaces the whole record, so a
// field absent from the JSON ends at its default, not at the value out held before.
void from_json(const nlohmann::ordered_json& j, WeaponsDataObject& out) {
  out = WeaponsDataObject::FromJson(j);
}

WeaponsDataObject* WeaponsDataObject::Load() {
  if (auto* rec = engine::Resources::Load<WeaponsDataObject>("weapons")) return rec;
  engine::Log::Error("weapons.json could not be read; bullets will not fly");
  // Callers dereference the result without a check, so a default record is stored in place of the
  // failed one. Its pool counts are 0, so pools built from it stay empty.
  return engine::Resources::Put<WeaponsDataObject>("weapons", WeaponsDataObject{});
}

}  // namespace shamble
