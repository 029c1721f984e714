/*
 * Parses humans.json into one HumansRecord and keeps it in the resource store. Load asks the store
 * for the record, and from_json connects the JSON conversion to FromJson, which reads the sections
 * one by one. Errors are handled per entry, so a bad clip, emoji state or pool count is logged or
 * skipped while the rest still loads.
 */
#include "field/humans/humans_record.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/field/map_manager.h"
#include "foundation/util/record_reader.h"

namespace shamble {

namespace {

using Json = nlohmann::ordered_json;

// The position in kNames is the enum value, so "Tired" at index 2 becomes the state with value 2.
// The names must stay in enum order, and a new state needs both a name and a higher loop bound.
std::optional<TextBubbleStates> ParseState(std::string_view name) {
  static constexpr const char* kNames[] = {"None",   "Scared",  "Tired",   "Boombox",
                                           "Freeze", "Stunned", "Sleeping"};
  for (int i = 0; i < 7; ++i)
    if (name == kNames[i]) return static_cast<TextBubbleStates>(i);
  return std::nullopt;
}

void ReadEmoji(const Json& j, EmojiDataObject& out) {
  RecordReader r("humans.json: emoji", j);
  const Json* states = r.Array("emojiStates");
  if (!states) return;
  for (std::size_t i = 0; i < states->size(); ++i) {
    RecordReader e("humans.json: emoji.emojiStates[" + std::to_string(i) + "]", (*states)[i]);
    EmojiState s;
    if (!e.ReadEnum<TextBubbleStates>("state", s.state, ParseState)) continue;
    if (const Json* sprites = e.Array("sprites"))
      for (const Json& sprite : *sprites)
        if (sprite.is_string()) s.sprites.push_back(sprite.get<std::string>());
    // A state without a sprite would have nothing to show: it is left out (the bubble keeps its look).
    if (s.sprites.empty()) {
      engine::Log::Error(e.where() + ": no sprites; the state is left out");
      continue;
    }
    out.emojiStates.push_back(std::move(s));
  }
}

void ReadClip(RecordReader& sounds, const char* key, VoiceClip& out) {
  const Json* c = sounds.Array(key);
  if (!c) return;
  // The size is tested first, so elements 0 and 1 exist when their types are checked. Nothing is
  // written before the whole pair passes, so a clip never gets a name without its length.
  if (c->size() != 2 || !(*c)[0].is_string() || !(*c)[1].is_number()) {
    engine::Log::Error(sounds.where() + ": clip \"" + key + "\" must be [name, seconds]");
    return;
  }
  out.name = (*c)[0].get<std::string>();
  out.seconds = (*c)[1].get<float>();
}

}  // namespace

HumansRecord HumansRecord::FromJson(const Json& j) {
  HumansRecord rec;
  RecordReader r("humans.json", j);
  if (const Json* h = r.Object("human")) rec.human = HumanDataObject::FromJson(*h, "humans.json: human");
  if (const Json* s = r.Object("shaun")) rec.shaun = HumanDataObject::FromJson(*s, "humans.json: shaun");
  if (const Json* e = r.Object("emoji")) ReadEmoji(*e, rec.emoji);
  if (const Json* s = r.Object("sounds")) {
    RecordReader sounds("humans.json: sounds", *s);
    ReadClip(sounds, "deathSound", rec.deathSound);
    ReadClip(sounds, "panicSound", rec.panicSound);
    ReadClip(sounds, "partySound", rec.partySound);
    ReadClip(sounds, "surpriseSound", rec.surpriseSound);
    ReadClip(sounds, "tiredSound", rec.tiredSound);
    ReadClip(sounds, "groanSound", rec.groanSound);
  }
  if (const Json* pools = r.Object("pools"); pools && pools->is_object()) {
    RecordReader counts("humans.json: pools", *pools);
    // At most one body per grid cell, all pools together: a larger count is a typo that would build
    // without end.
    int room = MapManager::CellCount;
    for (auto it = pools->begin(); it != pools->end(); ++it) {
      const std::optional<Characters> kind = ParseCharacter(it.key());
      // Starting at -1 means a count that was not filled in fails the check below instead of
      // passing as 0.
      int count = -1;
      if (!kind || !counts.ReadCount(it.key().c_str(), count, MapManager::CellCount) || count < 0) {
        engine::Log::Error("humans.json: pools." + it.key() +
                           " must name a character and a count from 0 to " +
                           std::to_string(MapManager::CellCount));
        continue;
      }
      // Pools are served in file order, since ordered_json keeps it. With 10 places left, a count
      // of 15 is cut to 10 and any later kind that asks for bodies gets 0.
      if (count > room) {
        engine::Log::Error("humans.json: pools." + it.key() + ": the pools hold more than " +
                           std::to_string(MapManager::CellCount) + " bodies; " + std::to_string(room) +
                           " used");
        count = room;
      }
      room -= count;
      // A count of 0 is stored too, so BuildPools still makes an empty container for that kind.
      rec.pools[*kind] = count;
    }
  }
  return rec;
}

const HumansRecord* HumansRecord::Load() {
  if (auto* rec = engine::Resources::Load<HumansRecord>("humans")) return rec;
  engine::Log::Error("humans.json could not be read; humans use default tuning and no pools are built");
  // The defaults are stored under the same name, so callers get a shared record in this case as
  // well. Its pool map is empty, which is why no bodies are built.
  return engine::Resources::Put<HumansRecord>("humans", HumansRecord{});
}

// The JSON library finds this overload by argument-dependent lookup, so it must stay in the type's
// namespace.
void from_json(const Json& j, HumansRecord& out) {
  out = HumansRecord::FromJson(j);
}

}  // namespace shamble
