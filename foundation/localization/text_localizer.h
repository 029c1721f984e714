// Put on an interface label whose text is fixed: sets the label from its key when it starts. Its
// static lookup is the one the screens call.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace shamble {

class TextLocalizer : public engine::Component {
 public:
  // The key of the label's text; "" leaves the authored text alone.
  std::string TextKey;

  // Once before the first update: sets the TextLabel on the same object, if there is one.
  void Start() override;

  static std::string GetLocalizedString(std::string_view key, const std::vector<std::string>& values = {});
};

}  // namespace shamble
