// A marker in a map section where things placed during a run may appear, flagged with the kinds it
// may receive. The section registers it with the spawner when it is set up and removes it when taken
// away.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace shamble {

class SpawnPoint : public engine::Component {
 public:
  enum SpawnPointTypes : int { None = 0, Human = 1, Coin = 2, Powerup = 4, SandCastle = 8 };

  int m_Flags = None;

  bool Accepts(int type) const { return (m_Flags & type) != 0; }

  // Registers the point with the spawner.
  void Restart();
  // Removes it from the spawner.
  void Disable();

  // "Human", "Coin", "Powerup", "SandCastle".
  static std::optional<SpawnPointTypes> ParseType(std::string_view name);
  // The flags as names joined by "|" ("Human|Coin"), "None" for none.
  static std::string FlagsText(int flags);
};

}  // namespace shamble
