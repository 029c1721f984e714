#include "line/abilities/special_zombie_attribute.h"

#include "line/body/humanoid.h"
#include "line/line/line_services.h"
#include "line/line/zombie_line.h"

namespace shamble {

void SpecialZombieAttribute::SpecialActivate(Humanoid& body) {
  if (!humanoid) humanoid = &body;
  myLevel = lineServices().GetZombieLevel(humanoid->MyType);
}

void SpecialZombieAttribute::SetLine(ZombieLine* line) {
  myLine = line;
}

}  // namespace shamble
