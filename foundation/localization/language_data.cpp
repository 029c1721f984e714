/*
 * Loads the text table once through Initialize and answers lookups from CurrentLanguage.
 * GetLocalizedString falls back to the key and then fills placeholders, while FindText hands out
 * the stored string untouched. An engine reset drops both table pointers, so Initialize has to run
 * again before texts are found.
 */
#include "foundation/localization/language_data.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/common/utils.h"

namespace shamble {

namespace {
const char* const kResourceName = "english";

// A fresh engine (tests) starts with no table loaded.
[[maybe_unused]] const bool kResetHook = [] {
  engine::Engine::resetting().Add([] {
    LanguageData::English.reset();
    LanguageData::CurrentLanguage.reset();
  });
  return true;
}();

// One shared empty object, so lookups made before Initialize take the ordinary missing-key path
// instead of meeting a null table.
std::shared_ptr<const LanguageData::Json> EmptyTable() {
  static const auto empty = std::make_shared<const LanguageData::Json>(LanguageData::Json::object());
  return empty;
}
}  // namespace

void LanguageData::Initialize() {
  // A missing or unparsable resource is reported by Resources itself (one error).
  const Json* doc = engine::Resources::Json(kResourceName);
  if (doc && !doc->is_object()) {
    engine::Log::Error(std::string("Localization table \"") + kResourceName + "\" is not a JSON object");
    doc = nullptr;
  }
  English = doc ? std::make_shared<const Json>(*doc) : EmptyTable();
  CurrentLanguage = English;
}

std::string LanguageData::FillPlaceholders(std::string text, const std::vector<std::string>& values) {
  for (size_t i = 1; i <= values.size(); ++i) {
    const std::string placeholder = std::string("[").append(std::to_string(i)).append("]");
    const std::string& value = values[i - 1];
    size_t pos = 0;
    while ((pos = text.find(placeholder, pos)) != std::string::npos) {
      text.replace(pos, placeholder.size(), value);
      // Moves past the inserted value, since a value that contains its own placeholder would
      // otherwise be replaced forever. Later numbers still search the inserted text: "[1]" with
      // the values "[2]" and "x" becomes "[2]" and then "x".
      pos += value.size();
    }
  }
  return text;
}

std::string LanguageData::GetLocalizedString(std::string_view key, const std::vector<std::string>& values) {
  if (key.empty()) return {};
  const auto table = CurrentLanguage ? CurrentLanguage : EmptyTable();
  std::string text;
  if (Utils::ParseJson(*table, key, text)) return FillPlaceholders(std::move(text), values);
  engine::Log::Warning("No localized string found for key: " + std::string(key));
  return FillPlaceholders(std::string(key), values);
}

// The pointer leads into the table itself, so it must not be kept beyond the table's life, such as
// across a reset or another Initialize.
const std::string* LanguageData::FindText(std::string_view key) {
  if (key.empty() || !CurrentLanguage) return nullptr;
  const Json* found = nullptr;
  if (!Utils::GetJsonData(*CurrentLanguage, key, found) || !found || !found->is_string()) return nullptr;
  return &found->get_ref<const std::string&>();
}

}  // namespace shamble
