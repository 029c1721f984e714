/*
 * Binds an attribute to the first humanoid that activates it and reads that humanoid's zombie
 * level again on every activation.
 */
#include "line/special_zombie_attribute.h"

#include "line/humanoid.h"
#include "line/line_services.h"
#include "line/zombie_line.h"

namespace shamble {

void SpecialZombieAttribute::SpecialActivate(Humanoid& body) {
  if (!humanoid) humanoid = &body;
  myLevel = lineServices().GetZombieLevel(humanoid->MyType);
}

void SpecialZombieAttribute::SetLine(ZombieLine* line) {
  myLine = line;
}

}  // namespace shamble
