/*
 * Sets a label once, in Start, from its key by way of LanguageData, so the table must be loaded
 * before the label starts.
 */
#include "foundation/localization/text_localizer.h"

#include "engine/ui/ui.h"
#include "foundation/localization/language_data.h"

namespace shamble {

void TextLocalizer::Start() {
  if (TextKey.empty()) return;
  if (auto* label = GetComponent<engine::TextLabel>()) label->setText(GetLocalizedString(TextKey));
}

std::string TextLocalizer::GetLocalizedString(std::string_view key, const std::vector<std::string>& values) {
  return LanguageData::GetLocalizedString(key, values);
}

}  // namespace shamble
