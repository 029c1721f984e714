// Fuzzes the typed readers of the authored records: the input is parsed as JSON (depth-limited, as
// the game reads its files) and handed to one reader, picked by the first byte; the beach record is
// also built into sections and laid out. No reader may crash, hang, overflow or allocate without end,
// whatever kinds, sizes and numbers the record holds.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "field/acts/acts_data_object.h"
#include "field/airstrike/air_strike_data_object.h"
#include "field/armed/armed_humans_record.h"
#include "field/humans/human_data_object.h"
#include "field/humans/humans_record.h"
#include "field/map/beach_builder.h"
#include "field/weapons/weapons_data_object.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/roster/pickup_data_object.h"
#include "foundation/util/animator_record.h"
#include "foundation/util/external_reference.h"
#include "line/line/zombie_data_object.h"

using Json = nlohmann::ordered_json;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetPrintToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Json j;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (engine::JsonText::Parse(text, j) != engine::JsonText::Result::Ok) return 0;
  switch (data[0] % 13) {
    case 0:
      (void)shamble::ZombieDataObject::FromJson(j).CheckLimits(1.0f, "fuzz");
      break;
    case 1:
      (void)shamble::WeaponsDataObject::FromJson(j);
      break;
    case 2:
      (void)shamble::AirStrikeDataObject::FromJson(j);
      break;
    case 3:
      (void)shamble::HumansRecord::FromJson(j);
      break;
    case 4:
      (void)shamble::HumanDataObject::FromJson(j, "fuzz");
      break;
    case 5:
      (void)shamble::ArmedHumansRecord::FromJson(j);
      break;
    case 6:
      (void)shamble::CharactersDataObject::FromJson(j);
      break;
    case 7:
      (void)shamble::PickupDataObject::FromJson(j);
      break;
    case 8:
      (void)shamble::ActsDataObject::FromJson(j);
      break;
    case 9:
      (void)shamble::AnimatorRecord::FromJson(j);
      break;
    case 10: {
      shamble::ExternalReference r;
      if (j.is_object()) from_json(j, r);
      (void)r.Count();
      break;
    }
    default: {
      // The beach: every section design and area built, on a fresh engine each time.
      engine::Engine::Reset();
      shamble::BeachBuilder::Build(engine::GameObject::Create("Fuzz"), &j);
      engine::Engine::Reset();
      break;
    }
  }
  return 0;
}
