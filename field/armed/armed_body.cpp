/*
 * Turns a character kind and its record entry into the armed parts of a body: the human component,
 * its weapon, a muzzle node and a hidden aim cone, linked through the human's references. Arm does
 * the work with AddPart and AddWeapon, while TypeOf and CharacterOf map between the two enums and
 * so decide which record entry applies.
 */
#include "field/armed/armed_body.h"

#include "engine/presentation/renderer.h"
#include "field/armed/aim_decal.h"
#include "field/armed/armed_humans_record.h"
#include "field/armed/navy_seal.h"
#include "field/armed/soldier.h"
#include "field/armed/swat_cop.h"
#include "field/weapons/weapon_gun.h"
#include "field/weapons/weapon_machine_gun.h"
#include "field/weapons/weapon_shotgun.h"
#include "field/weapons/weapons_data_object.h"

namespace shamble {

namespace {

// The default branch serves Cop, since Arm has turned unarmed kinds away before calling this.
ArmedHuman* AddPart(engine::GameObject& obj, Characters kind) {
  switch (kind) {
    case Characters::Swat:
      return obj.AddComponent<SwatCop>();
    case Characters::Navy:
      return obj.AddComponent<NavySeal>();
    case Characters::Soldier:
      return obj.AddComponent<Soldier>();
    default:
      return obj.AddComponent<ArmedHuman>();
  }
}

// The weapon follows the record and not the kind, so data alone can give a cop a shotgun. A value
// outside the cases ends up with the gun.
Weapon* AddWeapon(engine::GameObject& obj, const ArmedKindRecord& rec) {
  switch (rec.weapon) {
    case WeaponKind::Shotgun:
      return obj.AddComponent<WeaponShotgun>();
    case WeaponKind::MachineGun: {
      auto* mg = obj.AddComponent<WeaponMachineGun>();
      // A positive count in the record wins; zero or less falls back to the shared weapons data.
      mg->shots = rec.machinegunShots > 0 ? rec.machinegunShots : WeaponsDataObject::Load()->machinegunShots;
      return mg;
    }
    case WeaponKind::Gun:
      break;
  }
  return obj.AddComponent<WeaponGun>();
}

}  // namespace

ArmedHumanType ArmedBody::TypeOf(Characters kind) {
  switch (kind) {
    case Characters::Swat:
      return ArmedHumanType::Swat;
    case Characters::Navy:
      return ArmedHumanType::Navy;
    case Characters::Soldier:
      return ArmedHumanType::Soldier;
    default:
      return ArmedHumanType::Cop;
  }
}

Characters ArmedBody::CharacterOf(ArmedHumanType type) {
  switch (type) {
    case ArmedHumanType::Swat:
      return Characters::Swat;
    case ArmedHumanType::Navy:
      return Characters::Navy;
    case ArmedHumanType::Soldier:
      return Characters::Soldier;
    case ArmedHumanType::Cop:
      break;
  }
  return Characters::Cop;
}

bool ArmedBody::IsArmedKind(Characters kind) {
  return kind == Characters::Cop || kind == Characters::Swat || kind == Characters::Navy ||
         kind == Characters::Soldier;
}

ArmedHuman* ArmedBody::Arm(engine::GameObject& obj, Characters kind, const ArmedHumansRecord& record) {
  // Checked before anything is added, because TypeOf answers Cop for unarmed kinds and they would
  // otherwise receive a cop's parts.
  if (!IsArmedKind(kind)) return nullptr;
  const ArmedHumanType type = ArmedBody::TypeOf(kind);
  const ArmedKindRecord& rec = record.Of(type);
  ArmedHuman* armed = AddPart(obj, kind);
  armed->armedHumanType = type;
  Weapon* weapon = AddWeapon(obj, rec);
  // The bullet values now, not only at the body's first activation: a pooled body that was never
  // switched on still aims with its weapon's real bullet speed.
  weapon->SetWeaponsInfo(nullptr);
  armed->myWeapon = weapon;
  if (!rec.shoutClip.empty())
    armed->shoutClip = std::make_shared<engine::AudioClip>(rec.shoutClip, rec.shoutSeconds);
  // The muzzle turns with the visible body; the cone lies on the ground under the body's own root.
  engine::GameObject* rotation = obj.FindChild("Rotation");
  // If either node is missing the muzzle hangs on the root, and then no longer follows the turning
  // body.
  engine::GameObject* bodyNode = rotation ? rotation->FindChild("Body") : nullptr;
  auto* muzzle = engine::GameObject::Create("Muzzle", bodyNode ? bodyNode : &obj);
  muzzle->transform().setLocalPosition({0.0f, record.muzzleHeight, record.muzzleForward});
  armed->muzzleNode = muzzle;
  auto* aim = engine::GameObject::Create("AimEffect", &obj);
  aim->transform().setLocalPosition({0.0f, 0.05f, 0.0f});
  auto* cone = engine::GameObject::Create("AimCone", aim);
  // The filter has to exist before EnsureMesh: BuildMesh hands over the mesh once, when it builds
  // it, and a filter added later would stay empty.
  cone->AddComponent<engine::MeshFilter>();
  cone->AddComponent<engine::MeshRenderer>();
  auto* decal = cone->AddComponent<AimDecal>();
  decal->radius = record.aimDecalRadius;
  decal->EnsureMesh();
  // Hidden until the shooting cycle shows it; SpecialActivate later looks for the AimDecal beneath
  // this node.
  aim->SetActive(false);
  armed->aimEffect = aim;
  return armed;
}

}  // namespace shamble
