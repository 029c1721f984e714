/*
 * Turns the authored pickup JSON into a PickupDataObject and answers the spawner's and shop's
 * lookups from it. Load asks Resources for the shared record and puts a default one in its place
 * when that fails; from_json and FromJson fill a record field by field through RecordReader. The
 * three tier getters share TierOf, which leans on ClampTier, so a saved tier never indexes past
 * its table.
 */
#include "foundation/roster/pickup_data_object.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/util/record_reader.h"

namespace shamble {

namespace {

template <class T>
const T& TierOf(const std::vector<T>& table, int savedTier, std::string_view key) {
  // Static because the function returns a reference, which must stay valid after the call; each
  // tier type gets its own fallback.
  static const T fallback{};
  if (table.empty()) {
    engine::Log::Error(std::string("The tier table for ") + std::string(key) +
                       " is empty; using a default tier");
    return fallback;
  }
  return table[PickupDataObject::ClampTier(savedTier, table.size(), key)];
}

template <class T, class ReadFn>
void ReadTable(RecordReader& top, const std::string& file, const char* field, std::vector<T>& out,
               ReadFn read) {
  // Without an array to read, the table is left as it was. One that is present replaces the old
  // entries, even if it is empty.
  const auto* arr = top.Array(field);
  if (!arr) return;
  out.clear();
  for (std::size_t i = 0; i < arr->size(); ++i) {
    RecordReader r(file + ": " + field + "[" + std::to_string(i) + "]", (*arr)[i]);
    r.WarnUnknownFieldsAtEnd();
    // A fresh record per element, so a field that one tier lacks takes the struct's default and
    // not the previous tier's value.
    T rec;
    read(r, rec);
    out.push_back(rec);
  }
}

}  // namespace

int PickupDataObject::ClampTier(int savedTier, std::size_t count, std::string_view key) {
  // Returned before the subtraction below, which would make the last index -1. The 0 is no valid
  // index here, so callers must check for an empty table first, as TierOf does.
  if (count == 0) return 0;
  const int last = static_cast<int>(count) - 1;
  if (savedTier >= 0 && savedTier <= last) return savedTier;
  // With four entries, a saved 7 becomes 3 and a saved -2 becomes 0.
  const int clamped = savedTier < 0 ? 0 : last;
  engine::Log::Warning("Saved " + std::string(key) + " " + std::to_string(savedTier) +
                       " is outside its table of " + std::to_string(count) + "; using tier " +
                       std::to_string(clamped));
  return clamped;
}

const MagnetPickup& PickupDataObject::MagnetTier(int savedTier) const {
  return TierOf(magnetTiers, savedTier, kMagnetTierKey);
}

const ShieldPickup& PickupDataObject::ShieldTier(int savedTier) const {
  return TierOf(shieldTiers, savedTier, kShieldTierKey);
}

const BoomboxPickup& PickupDataObject::BoomboxTier(int savedTier) const {
  return TierOf(boomboxTiers, savedTier, kBoomboxTierKey);
}

// One roll is compared with cumulative bounds, so the order of the tests matters. With brain odds
// 20 and magnet odds 30, a roll of 20 gives Shield, 45 gives Magnet and 51 gives Boombox. When
// brains are not allowed, their share yields None and is not passed on to the other kinds.
PickupType PickupDataObject::RollPowerupKind(float r, bool brainsAllowed) const {
  if (r <= brainSpawnProbability) return brainsAllowed ? PickupType::Shield : PickupType::None;
  if (r <= brainSpawnProbability + magnetSpawnProbability) return PickupType::Magnet;
  return PickupType::Boombox;
}

PickupDataObject PickupDataObject::FromJson(const nlohmann::ordered_json& j, std::string_view source) {
  PickupDataObject out;
  const std::string file(source);
  RecordReader top(file, j);
  top.WarnUnknownFieldsAtEnd();
  top.Read("coinSpawnCooldown", out.coinSpawnCooldown);
  top.Read("powerupSpawnCooldown", out.powerupSpawnCooldown);
  top.Read("magnetSpawnProbability", out.magnetSpawnProbability);
  top.Read("shieldSpawnProbability", out.shieldSpawnProbability);
  top.Read("shieldScoreMultiplier", out.shieldScoreMultiplier);
  top.Read("brainSpawnProbability", out.brainSpawnProbability);
  top.Read("sandCastlesSpawnCooldown", out.sandCastlesSpawnCooldown);
  ReadTable(top, file, "magnetTiers", out.magnetTiers, [](RecordReader& r, MagnetPickup& m) {
    r.Read("Timer", m.Timer);
    r.Read("Radius", m.Radius);
    r.Read("FlySpeed", m.FlySpeed);
    r.Read("cost", m.cost);
  });
  ReadTable(top, file, "shieldTiers", out.shieldTiers, [](RecordReader& r, ShieldPickup& s) {
    r.Read("Timer", s.Timer);
    r.Read("costForOne", s.costForOne);
    r.Read("costForTen", s.costForTen);
  });
  ReadTable(top, file, "boomboxTiers", out.boomboxTiers, [](RecordReader& r, BoomboxPickup& b) {
    r.Read("Timer", b.Timer);
    r.Read("Radius", b.Radius);
    r.Read("cost", b.cost);
  });
  return out;
}

void from_json(const nlohmann::ordered_json& j, PickupDataObject& out) {
  out = PickupDataObject::FromJson(j, "pickups.json");
}

PickupDataObject* PickupDataObject::Load() {
  if (auto* rec = engine::Resources::Load<PickupDataObject>("pickups")) return rec;
  // Resources has already logged the one error (missing, not JSON, too deep); this only says what follows.
  engine::Log::Warning("pickups.json could not be read; the pickups use default values");
  // Stored under the same name that was asked for, and the stored record is what callers receive.
  return engine::Resources::Put<PickupDataObject>("pickups", PickupDataObject{});
}

}  // namespace shamble
