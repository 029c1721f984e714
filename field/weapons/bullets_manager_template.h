// Builds the run's bullet pools as scene content: a BulletsManager whose two pools ("HumanBullets",
// "ZombieBullets") hold inactive bullet objects made before the run, sized by the weapons record.
#pragma once

namespace engine {
class GameObject;
}

namespace shamble {

struct WeaponsDataObject;

// The template name the game scene instantiates.
inline constexpr const char* kBulletsManagerTemplate = "BulletsManager";

// Fills `root` with the pools and the manager. Each bullet: tag "Bullet" with a trigger sphere and a
// trail, and a child tagged "BulletLimbo" with its own trigger sphere.
void BuildBulletsManager(engine::GameObject& root, const WeaponsDataObject& info);
// Registers the template under kBulletsManagerTemplate, built from the shipped weapons record.
void RegisterBulletsManagerTemplate();

}  // namespace shamble
