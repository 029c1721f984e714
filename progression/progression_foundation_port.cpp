#include "progression/progression_foundation_port.h"

#include "progression/score/score_manager.h"

namespace shamble {

void ProgressionFoundationPort::LoadCoinAmount() {
  ScoreManager::LoadCoinAmount();
}

void ProgressionFoundationPort::RefreshCoinDoubleInfo() {
  ScoreManager::RefreshCoinDoubleInfo();
}

}  // namespace shamble
