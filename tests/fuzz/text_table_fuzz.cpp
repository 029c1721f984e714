// Fuzzes the text table: the input is the resource "english" as the loader reads it (parsed with the
// game's depth limit, kept only when it is a JSON object); then the texts are looked up as the screens
// look them up (keys of the table, keys it lacks, paths, placeholders filled with numbers and names)
// and each text is shaped by a rich-text label, as a screen shows it. Nothing may crash, hang,
// overflow or grow without end, whatever the table holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "foundation/localization/language_data.h"

namespace {

// Keys the game asks for, and keys no table is meant to hold.
const char* const kKeys[] = {"SECONDS_LABEL",
                             "OKAY",
                             "MISSION_INFECT_HUMANS",
                             "Grandma_TITLE",
                             "0",
                             "1/0",
                             "SECONDS_LABEL/0",
                             "/",
                             "//",
                             "-1",
                             "99999999999",
                             "NO_SUCH_KEY"};

void Show(engine::TextLabel* label, const std::string& text) {
  label->setText(text);
  label->ForceMeshUpdate();
  (void)label->preferredWidth();
  (void)label->preferredHeight();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetPrintToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using shamble::LanguageData;
  // A fresh engine each time, and nothing of it left when the process ends.
  engine::Engine::Reset();
  auto* r = engine::GameObject::Create("TextTableFuzz")->AddComponent<engine::RectTransform>();
  r->anchorMin = engine::Vector2(0, 0);
  r->anchorMax = engine::Vector2(0, 0);
  r->sizeDelta = engine::Vector2(600, 200);
  auto* label = r->gameObject()->AddComponent<engine::TextLabel>();
  engine::Resources::PutText("english", std::string(reinterpret_cast<const char*>(data), size));
  LanguageData::Initialize();
  const std::vector<std::string> values = {"1,000", "7", "Grandma", "[1]", ""};
  // The table's own keys (the first few: the texts a screen would show).
  std::vector<std::string> keys;
  if (LanguageData::CurrentLanguage && LanguageData::CurrentLanguage->is_object())
    for (const auto& [key, value] : LanguageData::CurrentLanguage->items()) {
      if (keys.size() >= 32) break;
      keys.push_back(key);
    }
  for (const char* k : kKeys) keys.push_back(k);
  for (const std::string& key : keys) {
    Show(label, LanguageData::GetLocalizedString(key));
    Show(label, LanguageData::GetLocalizedString(key, values));
  }
  engine::Engine::Reset();
  return 0;
}
