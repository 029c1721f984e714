#include "foundation/core/game_vocabulary.h"

#include "engine/core/layer_mask.h"
#include "engine/core/tags.h"
#include "engine/physics/physics.h"

namespace shamble {

namespace {

constexpr const char* kTags[] = {
    "UICanvas", "Human",       "Zombie",     "DeathZone",     "Limbo", "Pickup",
    "Bullet",   "BulletLimbo", "SandCastle", "BombExplosion", "Wall",  "Floor",
};

struct Layer {
  int index;
  const char* name;
};
// The game's layers, from the first slot after the built-in ones.
constexpr Layer kLayers[] = {
    {8, "Floor"},      {9, "Player"},    {10, "PlayerFollower"}, {11, "AIZombie"},      {12, "Enemy"},
    {13, "DeathZone"}, {14, "ZombieUI"}, {15, "Pickup"},         {16, "BombExplosion"}, {17, "ZombieBullet"},
};

}  // namespace

void RegisterGameVocabulary() {
  for (const char* tag : kTags) engine::Tags::Define(tag);
  for (const Layer& layer : kLayers) engine::LayerMask::Define(layer.index, layer.name);
  // Zombies' bullets never meet a zombie of any line.
  const int zombieBullet = engine::LayerMask::NameToLayer("ZombieBullet");
  for (const char* zombie : {"Player", "PlayerFollower", "AIZombie"})
    engine::Physics::IgnoreLayerCollisionByDefault(zombieBullet, engine::LayerMask::NameToLayer(zombie));
}

}  // namespace shamble
