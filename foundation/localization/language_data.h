// The table of English texts (the resource "english": a JSON object from keys to texts) and the
// lookup that fills its numbered placeholders "[1]", "[2]"... from arguments. A key the table lacks
// shows as the key itself.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace shamble {

class LanguageData {
 public:
  using Json = nlohmann::ordered_json;

  // The parsed table; an empty object when the resource is missing or is not a JSON object (one
  // error is logged then). Null before Initialize.
  static inline std::shared_ptr<const Json> English;
  // The table lookups use (English is the only language).
  static inline std::shared_ptr<const Json> CurrentLanguage;

  // Loads and parses the resource "english" and makes it the current language.
  static void Initialize();

  // The text of the key with "[i]" replaced by values[i - 1] for i = 1..n, in that order on the
  // growing text; "" for an empty key. A key that is missing (or whose value is not a string) logs a
  // warning and gives the key itself, placeholders filled the same way.
  static std::string GetLocalizedString(std::string_view key, const std::vector<std::string>& values = {});

  // The key's text in the table as it is (no placeholders filled), or nullptr when the key is missing
  // or its value is not a string; nothing is logged or copied.
  static const std::string* FindText(std::string_view key);

  // Replaces every "[i]" by values[i - 1], for i = 1..n in order.
  static std::string FillPlaceholders(std::string text, const std::vector<std::string>& values);
};

}  // namespace shamble
