#include "foundation/core/game_vocabulary.h"

#include "engine/core/layer_mask.h"
#include "engine/core/tags.h"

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
  // Every layer meets every other: a zombie's bullet meets zombies of any line too (the zombie's
  // contact spares the line that fired it).
  for (const Layer& layer : kLayers) engine::LayerMask::Define(layer.index, layer.name);
}

}  // namespace shamble
