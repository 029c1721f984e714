// The progression's authored records, read together from assets/: the mission templates
// ("character_missions"), the characters' unlock and upgrade records ("character_lifetimes", by the
// names CharacterVars::extraInfo holds) and the collections ("collections"), with their checks at load.
#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/collection_list_data_object.h"
#include "progression/missions/character_mission_data_object.h"

namespace shamble {

class ProgressionRecords {
 public:
  using Json = nlohmann::ordered_json;

  // The records in use: read from the assets on first use (and again after an engine reset).
  static ProgressionRecords& Get();
  // Replaces the records in use by ones built from these documents (tests, crafted assets).
  static ProgressionRecords& Install(const Json& missions, const Json& lifetimes, const Json& collections);

  // Never throws: a wrong field keeps its default with an error naming the record and the field; a
  // character whose upgrade conditions cannot work gets one error line and an upgrade that does nothing.
  static std::unique_ptr<ProgressionRecords> FromJson(const Json& missions, const Json& lifetimes,
                                                      const Json& collections);

  std::shared_ptr<CharacterMissionDataObject> Template(const std::string& name) const;
  CharacterLifetimeFlowDataObject* Lifetime(const std::string& name) const;
  CollectionListDataObject* Collections() const { return collections_.get(); }

 private:
  void Check(CharacterLifetimeFlowDataObject& record);

  std::map<std::string, std::shared_ptr<CharacterMissionDataObject>> templates_;
  std::map<std::string, std::unique_ptr<CharacterLifetimeFlowDataObject>> lifetimes_;
  std::unique_ptr<CollectionListDataObject> collections_;
};

}  // namespace shamble
