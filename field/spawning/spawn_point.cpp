/*
 * Adds a marker to the spawner's list or takes it out, and translates its kinds to and from text.
 * ParseType matches one exact name, so joined text from FlagsText has to be split first.
 */
#include "field/spawning/spawn_point.h"

#include "field/spawning/spawner_manager.h"

namespace shamble {

void SpawnPoint::Restart() {
  if (SpawnerManager* s = SpawnerManager::Instance()) s->AddSpawnPoint(this);
}

void SpawnPoint::Disable() {
  if (SpawnerManager* s = SpawnerManager::Instance()) s->RemoveSpawnPoint(this);
}

std::optional<SpawnPoint::SpawnPointTypes> SpawnPoint::ParseType(std::string_view name) {
  if (name == "Human") return Human;
  if (name == "Coin") return Coin;
  if (name == "Powerup") return Powerup;
  if (name == "SandCastle") return SandCastle;
  return std::nullopt;
}

std::string SpawnPoint::FlagsText(int flags) {
  static constexpr std::pair<int, const char*> kNames[] = {
      {Human, "Human"}, {Coin, "Coin"}, {Powerup, "Powerup"}, {SandCastle, "SandCastle"}};
  std::string text;
  // Flags 5 (1 + 4) give "Human|Powerup"; bits outside the table are skipped, so 16 alone gives
  // "None".
  for (auto [bit, name] : kNames)
    if (flags & bit) {
      if (!text.empty()) text += "|";
      text += name;
    }
  return text.empty() ? "None" : text;
}

}  // namespace shamble
