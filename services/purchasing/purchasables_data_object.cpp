/*
 * Turns the catalogue's JSON into PurchasableData records and looks them up by either id. Load()
 * asks the resource system for the record, from_json hands the parsing to FromJson, and the
 * lookups scan Items in order. They return pointers into Items, which stay valid only while that
 * vector is neither changed nor destroyed.
 */
#include "services/purchasing/purchasables_data_object.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/util/record_reader.h"

namespace shamble {

const PurchasablesDataObject::PurchasableData* PurchasablesDataObject::FindPurchasableData(
    std::string_view ID) const {
  for (const auto& item : Items)
    if (item.ID == ID) return &item;
  return nullptr;
}

const PurchasablesDataObject::PurchasableData* PurchasablesDataObject::FindDataForProductID(
    std::string_view ProductID) const {
  for (const auto& item : Items)
    if (item.ProductID == ProductID) return &item;
  return nullptr;
}

PurchasablesDataObject PurchasablesDataObject::FromJson(const nlohmann::ordered_json& j,
                                                        std::string_view source) {
  PurchasablesDataObject out;
  RecordReader root(std::string(source), j);
  const auto* items = root.Array("Items");
  // Without an "Items" array the result is an empty catalogue, not a failure.
  if (!items) return out;
  int index = 0;
  for (const auto& it : *items) {
    // The index also advances for entries that are left out, so a message names the position in
    // the file: if Items[1] is skipped, the next entry is still reported as Items[2].
    const std::string where = std::string(source) + ": Items[" + std::to_string(index++) + "]";
    if (!it.is_object()) {
      engine::Log::Error(where + " is not an object; left out");
      continue;
    }
    RecordReader r(where, it);
    PurchasableData d;
    r.Read("ID", d.ID);
    r.Read("DisplayName", d.DisplayName);
    r.Read("ProductID", d.ProductID);
    // Takes whole and fractional numbers alike, so 5 and 4.99 both work. A missing price stays 0
    // without a message; one of another kind stays 0 and is logged.
    if (auto p = it.find("DefaultPrice"); p != it.end() && p->is_number())
      d.DefaultPrice = p->get<double>();
    else if (p != it.end())
      engine::Log::Error(where + ": DefaultPrice is not a number");
    r.Read("showLabel", d.showLabel);
    r.Read("consumable", d.consumable);
    r.Read("specialOffer", d.specialOffer);
    r.Read("starterPack", d.starterPack);
    r.Read("enabled", d.enabled);
    if (const auto* rewards = r.Array("Rewards")) {
      int ri = 0;
      for (const auto& rw : *rewards) {
        RecordReader rr(where + ".Rewards[" + std::to_string(ri++) + "]", rw);
        // A reward that is not an object is dropped alone; the item and its other rewards stay.
        if (!rr.isObject()) continue;
        Reward reward;
        int type = 0, zombie = 0;
        rr.Read("Type", type);
        reward.Type = static_cast<PurchaseTypes>(type);
        rr.Read("Quantity", reward.Quantity);
        // The cast happens only when the read succeeds within 0 to kCharacterCount - 1; otherwise
        // the reward keeps Civilian.
        if (rr.Read("zombie", zombie, 0, kCharacterCount - 1))
          reward.zombie = static_cast<Characters>(zombie);
        rr.Read("storeImage", reward.storeImage);
        d.Rewards.push_back(std::move(reward));
      }
    }
    out.Items.push_back(std::move(d));
  }
  return out;
}

// Never returns null: on failure callers get one shared empty catalogue, in which every lookup
// finds nothing. The object is not the caller's to delete.
const PurchasablesDataObject* PurchasablesDataObject::Load() {
  if (auto* rec = engine::Resources::Load<PurchasablesDataObject>(kFile)) return rec;
  static const PurchasablesDataObject empty;
  engine::Log::Error(std::string("[PurchasingClient] The catalogue \"") + kResourceName + "\" (" + kFile +
                     ".json) cannot be read: nothing is on sale");
  return &empty;
}

// The hook nlohmann's conversions find by argument type. It passes the file name on, so messages
// start with "purchasables.json".
void from_json(const nlohmann::ordered_json& j, PurchasablesDataObject& out) {
  out = PurchasablesDataObject::FromJson(j, std::string(PurchasablesDataObject::kFile) + ".json");
}

}  // namespace shamble
