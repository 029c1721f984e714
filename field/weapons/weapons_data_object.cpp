#include "field/weapons/weapons_data_object.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/util/record_reader.h"

namespace shamble {

WeaponsDataObject WeaponsDataObject::FromJson(const nlohmann::ordered_json& j, std::string_view source) {
  WeaponsDataObject out;
  RecordReader r{std::string(source), j};
  r.Read("gunBulletSpeed", out.gunBulletSpeed);
  r.Read("shotgunBulletSpeed", out.shotgunBulletSpeed);
  r.Read("machinegunBulletSpeed", out.machinegunBulletSpeed);
  r.Read("gunBulletLifetime", out.gunBulletLifetime);
  r.Read("shotgunBulletLifetime", out.shotgunBulletLifetime);
  r.Read("machinegunBulletLifetime", out.machinegunBulletLifetime);
  // The pools are built before the first frame: a count in the millions would stall the start.
  r.Read("humanNormalBullets", out.humanNormalBullets, 0, WeaponsDataObject::kMaxBulletPool);
  r.Read("humanLaserBullets", out.humanLaserBullets, 0, WeaponsDataObject::kMaxBulletPool);
  r.Read("zombieNormalBullets", out.zombieNormalBullets, 0, WeaponsDataObject::kMaxBulletPool);
  r.Read("zombieLaserBullets", out.zombieLaserBullets, 0, WeaponsDataObject::kMaxBulletPool);
  r.Read("bulletRadius", out.bulletRadius);
  r.Read("machinegunShots", out.machinegunShots);
  r.WarnUnknownFields({"gunBulletSpeed", "shotgunBulletSpeed", "machinegunBulletSpeed", "gunBulletLifetime",
                       "shotgunBulletLifetime", "machinegunBulletLifetime", "humanNormalBullets",
                       "humanLaserBullets", "zombieNormalBullets", "zombieLaserBullets", "bulletRadius",
                       "machinegunShots"});
  return out;
}

void from_json(const nlohmann::ordered_json& j, WeaponsDataObject& out) {
  out = WeaponsDataObject::FromJson(j);
}

WeaponsDataObject* WeaponsDataObject::Load() {
  if (auto* rec = engine::Resources::Load<WeaponsDataObject>("weapons")) return rec;
  engine::Log::Error("weapons.json could not be read; bullets will not fly");
  return engine::Resources::Put<WeaponsDataObject>("weapons", WeaponsDataObject{});
}

}  // namespace shamble
