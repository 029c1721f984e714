/*
 * Turns the authored JSON into an air-strike record and hands out the shared copy. FromJson reads
 * the plain fields, then the patterns with their cells, then the two sound lists, and carries on
 * past bad clips and cells after reporting them. Load asks the resource store first and puts a
 * default record there when that gives nothing.
 */
#include "field/airstrike/air_strike_data_object.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/field/map_manager.h"
#include "foundation/util/record_reader.h"

namespace shamble {

namespace {

using Json = nlohmann::ordered_json;

// An absent list leaves `out` as it was, while a present one replaces it, even when empty. A
// malformed entry is dropped, so later clips move up one index.
void ReadClips(RecordReader& top, const char* field, std::vector<engine::AudioClipPtr>& out) {
  const Json* arr = top.Array(field);
  if (!arr) return;
  out.clear();
  for (std::size_t i = 0; i < arr->size(); ++i) {
    const Json& c = (*arr)[i];
    if (!c.is_array() || c.size() != 2 || !c[0].is_string() || !c[1].is_number()) {
      top.Fail(field, "entry " + std::to_string(i) + " must be [name, seconds]; left out");
      continue;
    }
    out.push_back(engine::AudioClip::Create(c[0].get<std::string>(), c[1].get<float>()));
  }
}

}  // namespace

AirStrikeDataObject AirStrikeDataObject::FromJson(const Json& j, std::string_view source) {
  AirStrikeDataObject out;
  const std::string file(source);
  RecordReader top(file, j);
  top.WarnUnknownFieldsAtEnd();
  top.Read("timeBeforeDrop", out.timeBeforeDrop);
  top.Read("explosionLifetime", out.explosionLifetime);
  top.Read("bombFallingSpeed", out.bombFallingSpeed);
  top.Read("bombStartingHeight", out.bombStartingHeight);
  // At most one bomb per grid cell; a larger pool is a typo.
  top.ReadCount("bombPoolSize", out.bombPoolSize, MapManager::CellCount);
  top.Read("explosionRadius", out.explosionRadius);
  if (const Json* arr = top.Array("patterns")) {
    for (std::size_t i = 0; i < arr->size(); ++i) {
      RecordReader r(file + ": patterns[" + std::to_string(i) + "]", (*arr)[i]);
      r.WarnUnknownFieldsAtEnd();
      AirStrikePattern p;
      r.Read("cooldown", p.cooldown);
      r.Read("minWave", p.minWave);
      r.Read("maxWave", p.maxWave);
      if (const Json* cells = r.Array("missilePositions")) {
        for (const Json& cell : *cells) {
          if (!cell.is_boolean() && !cell.is_number_integer()) {
            r.Fail("missilePositions", "an entry is neither true/false nor 0/1; it drops no bomb");
            // The bad entry still takes its place: an entry's index decides its column and row, so
            // skipping it would shift all later cells.
            p.missilePositions.push_back(false);
            continue;
          }
          p.missilePositions.push_back(cell.is_boolean() ? cell.get<bool>() : cell.get<int>() != 0);
        }
      }
      // A pattern without missilePositions is kept too; a strike that picks it ends with no bombs
      // placed.
      out.patterns.push_back(std::move(p));
    }
  }
  ReadClips(top, "bombFallingSFX", out.bombFallingSFX);
  ReadClips(top, "bombExplodingSFX", out.bombExplodingSFX);
  return out;
}

// Found by nlohmann's argument-dependent lookup when JSON is converted to this type; errors then
// name the default source.
void from_json(const Json& j, AirStrikeDataObject& out) {
  out = AirStrikeDataObject::FromJson(j);
}

AirStrikeDataObject* AirStrikeDataObject::Load() {
  if (auto* rec = engine::Resources::Load<AirStrikeDataObject>("air_strikes")) return rec;
  engine::Log::Error("air_strikes.json could not be read; no air strike will fall");
  // The default record has no patterns and a pool size of 0, so a manager built from it gets no
  // bombs.
  return engine::Resources::Put<AirStrikeDataObject>("air_strikes", AirStrikeDataObject{});
}

}  // namespace shamble
