/*
 * Hands the map layout a pointer into the scene keeper's record, or null when there is no valid
 * one.
 */
#include "progression/progression_field_port.h"

#include "progression/score/score_manager.h"

namespace shamble {

const ScoreLayoutInfo* ProgressionFieldPort::ScoreInfo() {
  ScoreManager* s = ScoreManager::Instance();
  const ScoreDataObject* record = s ? s->scoreInfo : nullptr;
  return record && record->valid ? &record->layout : nullptr;
}

}  // namespace shamble
