/*
 * Turns the prize JSON into a table that is either complete or marked invalid, so a reader has
 * only `valid` to test. FromJson makes the checks, from_json lets the JSON library's conversion
 * reach them, and Load fetches the table by name.
 */
#include "progression/daily/daily_login_data_object.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace shamble {

DailyLoginDataObject DailyLoginDataObject::FromJson(const nlohmann::ordered_json& j,
                                                    std::string_view source) {
  const std::string where = std::string(source) + ".json";
  DailyLoginDataObject d;
  // Returns a fresh object instead of d, so prizes read before a bad row are dropped and valid
  // stays false.
  auto refuse = [&](const std::string& why) {
    engine::Log::Error(where + ": " + why + "; no daily login is offered");
    return DailyLoginDataObject{};
  };
  if (!j.is_object()) return refuse("the record is not an object");
  auto it = j.find("dailyLoginPrizes");
  if (it == j.end() || !it->is_array()) return refuse("\"dailyLoginPrizes\" is not a list");
  if (it->size() != kDays)
    return refuse("\"dailyLoginPrizes\" has " + std::to_string(it->size()) + " prizes, not " +
                  std::to_string(kDays));
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& row = (*it)[i];
    const std::string at = "prize " + std::to_string(i + 1);
    if (!row.is_object()) return refuse(at + " is not an object");
    auto amount = row.find("amount");
    if (amount == row.end() || !amount->is_number_integer()) return refuse(at + " has no whole \"amount\"");
    // Read as 64 bits and range-checked before the cast: 3000000000 is refused here, though it
    // would not fit an int.
    const auto value = amount->get<std::int64_t>();
    if (value < 0) return refuse(at + " pays a negative amount (" + std::to_string(value) + ")");
    if (value > 1'000'000'000) return refuse(at + " pays more than 1000000000 coins");
    DailyLoginPrize p;
    p.amount = static_cast<int>(value);
    // Icon and text are optional: a missing or non-string value leaves them empty without refusing
    // the table.
    if (auto icon = row.find("icon"); icon != row.end() && icon->is_string())
      p.icon = icon->get<std::string>();
    if (auto text = row.find("textID"); text != row.end() && text->is_string())
      p.textID = text->get<std::string>();
    d.dailyLoginPrizes.push_back(std::move(p));
  }
  d.valid = true;
  return d;
}

const DailyLoginDataObject* DailyLoginDataObject::Load() {
  static const char* kName = "daily_login";
  if (auto* rec = engine::Resources::Load<DailyLoginDataObject>(kName)) return rec;
  engine::Log::Error("daily_login: the prize table could not be read; no daily login is offered");
  // Puts a default, invalid table under the name, so callers have an object whose valid flag they
  // can test.
  return engine::Resources::Put<DailyLoginDataObject>(kName, DailyLoginDataObject{});
}

void from_json(const nlohmann::ordered_json& j, DailyLoginDataObject& d) {
  d = DailyLoginDataObject::FromJson(j, "daily_login");
}

}  // namespace shamble
