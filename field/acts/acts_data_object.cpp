/*
 * Builds the acts record from JSON, field by field, through RecordReader. FromJson reads the top
 * level and passes the list of acts to ReadList, which calls ReadAct for each entry; ReadAct uses
 * ReadList again for its two spawn lists. A wrong value is reported and skipped, so one mistake
 * does not cost the rest of the record. Load fetches the record by name and falls back to one
 * without acts.
 */
#include "field/acts/acts_data_object.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/util/record_reader.h"

namespace shamble {

namespace {

using Json = nlohmann::ordered_json;

// A clip is authored as [name, seconds]; anything else is logged and gives no clip.
engine::AudioClipPtr ReadClip(RecordReader& r, const Json& c, const char* field) {
  if (c.is_null()) return nullptr;
  // The size is tested before the elements, since indexing a const JSON array past its end is
  // undefined. A null returned above without an error: it means no clip on purpose.
  if (!c.is_array() || c.size() != 2 || !c[0].is_string() || !c[1].is_number()) {
    r.Fail(field, "a clip must be [name, seconds]");
    return nullptr;
  }
  return engine::AudioClip::Create(c[0].get<std::string>(), c[1].get<float>());
}

// A list of sub-records read one by one with `read`.
template <class T, class ReadFn>
void ReadList(RecordReader& parent, const char* field, std::vector<T>& out, ReadFn read) {
  const Json* arr = parent.Array(field);
  if (!arr) return;
  if (!arr->is_array()) {
    parent.Fail(field, "must be a list");
    return;
  }
  // Reached only when the field holds a list, so a missing or wrong field leaves the old contents
  // alone, while an authored empty list empties them.
  out.clear();
  for (std::size_t i = 0; i < arr->size(); ++i) {
    RecordReader r(parent.where() + ": " + field + "[" + std::to_string(i) + "]", (*arr)[i]);
    r.WarnUnknownFieldsAtEnd();
    T rec;
    if (r.isObject()) read(r, rec);
    // An entry that is not an object still adds a default record, which keeps the positions: if
    // acts[1] is wrong, acts[2] is still index 2.
    out.push_back(std::move(rec));
  }
}

void ReadCivilianSpawns(RecordReader& r, CivilianSpawns& g) {
  r.ReadEnumList<Characters>("type", g.type, ParseCharacter);
  r.Read("rateOfAppearance", g.rateOfAppearance);
}

void ReadArmedHumanSpawns(RecordReader& r, ArmedHumanSpawns& a) {
  r.ReadEnum<ArmedHumanType>("type", a.type, ParseArmedHumanType);
  r.Read("initialAmount", a.initialAmount);
  r.Read("spawnCooldown", a.spawnCooldown);
}

void ReadAct(RecordReader& r, Act& a) {
  r.Read("actName", a.actName);
  r.Read("enterThreshold", a.enterThreshold);
  r.Read("randomizeHumanSpawnCooldown", a.randomizeHumanSpawnCooldown);
  r.Read("humanSpawnCooldown", a.humanSpawnCooldown);
  r.Read("randHumanSpawnCooldownMin", a.randHumanSpawnCooldownMin);
  r.Read("randHumanSpawnCooldownMax", a.randHumanSpawnCooldownMax);
  r.Read("increaseCameraDistance", a.increaseCameraDistance);
  r.Read("shuffleSpawnPools", a.shuffleSpawnPools);
  r.Read("shuffleSpawnPoolsMin", a.shuffleSpawnPoolsMin);
  r.Read("shuffleSpawnPoolsMax", a.shuffleSpawnPoolsMax);
  // Each entry is its own pair, so even a single sound needs an outer list; a bare ["x", 2] would
  // be read as two wrong clips. Failed clips are not added, so the random pick at an act change
  // never meets a null one.
  if (const Json* sfx = r.Array("EntrySFX")) {
    for (const Json& c : *sfx)
      if (auto clip = ReadClip(r, c, "EntrySFX")) a.EntrySFX.push_back(std::move(clip));
  }
  if (const Json* music = r.Array("AmbienceMusic")) a.AmbienceMusic = ReadClip(r, *music, "AmbienceMusic");
  ReadList(r, "civilianSpawns", a.civilianSpawns, ReadCivilianSpawns);
  ReadList(r, "armedHumanSpawns", a.armedHumanSpawns, ReadArmedHumanSpawns);
  r.Read("speedUpPlayer", a.speedUpPlayer);
  r.Read("speedUpPercentage", a.speedUpPercentage);
  r.Read("randomizeEnemyZombieSpawns", a.randomizeEnemyZombieSpawns);
  r.Read("randomEnemyZombieChanceOfAppearance", a.randomEnemyZombieChanceOfAppearance);
  r.Read("spawnEnemyZombies", a.spawnEnemyZombies);
  r.Read("enemyZombieSpawnCooldown", a.enemyZombieSpawnCooldown);
  r.Read("dropAirStrikes", a.dropAirStrikes);
  r.Read("randomizeAirStrikeCooldown", a.randomizeAirStrikeCooldown);
  r.Read("airStrikeCooldown", a.airStrikeCooldown);
  r.Read("randAirStrikeCooldownMin", a.randAirStrikeCooldownMin);
  r.Read("randAirStrikeCooldownMax", a.randAirStrikeCooldownMax);
  r.Read("airStrikeDistMin", a.airStrikeDistMin);
  r.Read("airStrikeDistMax", a.airStrikeDistMax);
}

}  // namespace

const char* ArmedHumanTypeName(ArmedHumanType t) {
  switch (t) {
    case ArmedHumanType::Cop:
      return "Cop";
    case ArmedHumanType::Swat:
      return "Swat";
    case ArmedHumanType::Navy:
      return "Navy";
    case ArmedHumanType::Soldier:
      return "Soldier";
  }
  return "";
}

// Compares with ArmedHumanTypeName, so both directions share one spelling. The match is exact:
// "cop" gives nullopt. A new kind must be added to this list as well as to the switch above.
std::optional<ArmedHumanType> ParseArmedHumanType(std::string_view name) {
  for (ArmedHumanType t :
       {ArmedHumanType::Cop, ArmedHumanType::Swat, ArmedHumanType::Navy, ArmedHumanType::Soldier})
    if (name == ArmedHumanTypeName(t)) return t;
  return std::nullopt;
}

ActsDataObject ActsDataObject::FromJson(const Json& j, std::string_view source) {
  ActsDataObject out;
  RecordReader top(std::string(source), j);
  top.WarnUnknownFieldsAtEnd();
  if (!top.isObject()) return out;
  top.Read("actTransitionAnimDuration", out.actTransitionAnimDuration);
  if (const Json* curve = top.Array("actTransitionCurve")) {
    std::vector<Keyframe> keys;
    for (const Json& k : *curve) {
      // A bad key is reported and left out while its neighbours stay: [[0, 1], [0.5], [1, 1]]
      // gives a curve of two keys.
      if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
        keys.push_back({k[0].get<float>(), k[1].get<float>()});
      else
        top.Fail("actTransitionCurve", "a key must be [time, value]");
    }
    out.actTransitionCurve = KeyframeCurve(std::move(keys));
  }
  top.Read("spawnBrainsAfterThis", out.spawnBrainsAfterThis);
  top.Read("unlockNewZombieAfterThisStep", out.unlockNewZombieAfterThisStep);
  top.Read("tutorialForcePlayAsUnlocked", out.tutorialForcePlayAsUnlocked);
  top.ReadEnum<Characters>("tutorialZombieToUnlock", out.tutorialZombieToUnlock, ParseCharacter);
  ReadList(top, "acts", out.acts, ReadAct);
  if (out.acts.size() < 3)
    engine::Log::Warning(top.where() + ": only " + std::to_string(out.acts.size()) +
                         " acts; the first wave is meant to span acts 0 to 2");
  // The empty test must come first, because back() on an empty vector is undefined. Both checks
  // only warn; the record is returned as authored.
  if (!out.acts.empty() && out.acts.back().enterThreshold <= 0)
    engine::Log::Warning(top.where() +
                         ": the last act's enterThreshold is 0 or less, so every frame of it is a new wave");
  return out;
}

// nlohmann finds this by argument-dependent lookup when JSON is converted to an ActsDataObject, so
// it must stay in the type's namespace. It replaces the whole of `out` and merges nothing.
void from_json(const Json& j, ActsDataObject& out) {
  out = ActsDataObject::FromJson(j, "acts.json");
}

ActsDataObject* ActsDataObject::Load() {
  if (auto* rec = engine::Resources::Load<ActsDataObject>("acts")) return rec;
  engine::Log::Error("acts.json could not be read; the run has no acts");
  return engine::Resources::Put<ActsDataObject>("acts", ActsDataObject{});
}

}  // namespace shamble
