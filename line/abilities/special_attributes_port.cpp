/*
 * Hands each request to SpecialZombieAttribute::Create, passing ownership to the caller and
 * nullptr for label-only kinds.
 */
#include "line/abilities/special_attributes_port.h"

#include "line/abilities/special_zombie_attribute.h"

namespace shamble {

std::unique_ptr<SpecialZombieAttribute> SpecialAttributesPort::MakeSpecialAttribute(SpecialZombieTypes type) {
  return SpecialZombieAttribute::Create(type);
}

}  // namespace shamble
