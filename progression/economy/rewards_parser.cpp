/*
 * Adds a coin reward to the saved balance; the event comes last, so listeners run when the new
 * balance is in place.
 */
#include "progression/economy/rewards_parser.h"

#include <string>

#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"

namespace shamble {

void RewardsParser::onRewardReceived(Rewards type, std::int64_t amount) {
  if (type != Rewards::COINS) return;
  // Zero passes: nothing is added, but the save and the event still follow.
  if (amount < 0) {
    engine::Log::Warning("[RewardsParser] a reward of " + std::to_string(amount) + " coins is refused");
    return;
  }
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  Currency::Add(*save, Currency::kCoins, amount, "rewards");
  save->SaveData();
  EventManager::TriggerEvent("UpdateCurrency");
}

}  // namespace shamble
