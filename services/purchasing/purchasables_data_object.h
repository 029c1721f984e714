// The catalogue of everything sold for real money (coin and brain packs, the coin doubler, the ad
// remover, characters, starter packs and special offers), authored in assets/purchasables.json, with
// its lookups by catalogue id and by store product id.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class PurchasablesDataObject {
 public:
  // The resource name the game loads the catalogue by, and the file that holds it.
  static constexpr const char* kResourceName = "PurchasablesData Object";
  static constexpr const char* kFile = "purchasables";

  struct Reward {
    PurchaseTypes Type = PurchaseTypes::COINS;
    int Quantity = 0;
    Characters zombie = Characters::Civilian;
    std::string storeImage;
  };

  struct PurchasableData {
    std::string ID;
    std::string DisplayName;
    std::string ProductID;
    double DefaultPrice = 0;
    bool showLabel = false;
    bool consumable = false;
    bool specialOffer = false;
    bool starterPack = false;
    bool enabled = false;
    std::vector<Reward> Rewards;
  };

  std::vector<PurchasableData> Items;

  // The first item with this catalogue id / store product id, in Items order; nullptr when none.
  const PurchasableData* FindPurchasableData(std::string_view ID) const;
  const PurchasableData* FindDataForProductID(std::string_view ProductID) const;

  // Reads the authored record forgivingly: a field of the wrong kind keeps its default (logged), an
  // item that is not an object is left out.
  static PurchasablesDataObject FromJson(const nlohmann::ordered_json& j, std::string_view source);
  // The shipped catalogue, read once (an empty one, logged, when the file is missing or unreadable).
  static const PurchasablesDataObject* Load();
};

void from_json(const nlohmann::ordered_json& j, PurchasablesDataObject& out);

}  // namespace shamble
