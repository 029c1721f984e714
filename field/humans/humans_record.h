// Everything authored in assets/humans.json: the civilians' tuning, the bat-wielding human's own
// tuning, the emoji bubble's sprites, the character voice clips and the size of each body pool.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "field/humans/emoji_data_object.h"
#include "field/humans/human_data_object.h"
#include "foundation/roster/characters.h"

namespace shamble {

// One voice clip: a named sound and its length in seconds.
struct VoiceClip {
  std::string name;
  float seconds = 0;
};

struct HumansRecord {
  HumanDataObject human;
  HumanDataObject shaun;
  EmojiDataObject emoji;
  // The six voice clips every character body carries (absent ones stay silent).
  VoiceClip deathSound, panicSound, partySound, surpriseSound, tiredSound, groanSound;
  std::map<Characters, int> pools;

  // Reads the whole file forgivingly: a wrong field or entry keeps its default with an error.
  static HumansRecord FromJson(const nlohmann::ordered_json& j);
  // The shipped record "humans" (shared by identity); defaults with an error when it cannot be read.
  static const HumansRecord* Load();
};

void from_json(const nlohmann::ordered_json& j, HumansRecord& out);

}  // namespace shamble
