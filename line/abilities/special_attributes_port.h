// The line's abilities port as the running game answers it: each special zombie's ability object made
// by SpecialZombieAttribute::Create. app/wiring.cpp installs it; a test that wants real abilities
// installs it with ScopedLinePorts.
#pragma once
#include "line/ports.h"

namespace shamble {

class SpecialAttributesPort : public AbilitiesPort {
 public:
  std::unique_ptr<SpecialZombieAttribute> MakeSpecialAttribute(SpecialZombieTypes type) override;
};

}  // namespace shamble
