/*
 * Tests and pays coin prices against the saved balance, which is read afresh for each test, so no
 * copy here can go stale. Both entry points turn a negative price away before they look at the
 * balance.
 */
#include "progression/economy/cashier.h"

#include <string>

#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "progression/ports.h"

namespace shamble {

namespace {

// Without a save manager the balance counts as 0, so a price of 0 still passes CanAfford, while
// MakePurchase tests the manager itself and pays nothing.
int Balance() {
  SaveManager* save = SaveManager::Instance();
  return save ? Currency::Read(*save, Currency::kCoins) : 0;
}

void ShowNotEnoughCoins(bool gotoStore) {
  ProgressionScreensPort* screens = progressionPorts().screens;
  std::function<void()> action;
  if (gotoStore) action = [] { progressionPorts().screens->ShowStoreDialogCoins(); };
  screens->ShowOKOnlyDialog("", TextLocalizer::GetLocalizedString("NOT_ENOUGH_COINS"), "BUY_LABEL", false,
                            std::move(action));
}

// A negative price would pass any balance that is not in debt, and MakePurchase, which adds the
// negated cost, would then hand out coins.
bool Refused(std::int64_t cost) {
  if (cost >= 0) return false;
  engine::Log::Warning("[Cashier] a price of " + std::to_string(cost) + " coins is refused");
  return true;
}

}  // namespace

bool Cashier::CanAfford(std::int64_t costValue, bool showDialog, bool gotoStore) {
  if (Refused(costValue)) return false;
  const bool affordable = Balance() >= costValue;
  if (!affordable && showDialog) ShowNotEnoughCoins(gotoStore);
  return affordable;
}

bool Cashier::MakePurchase(std::int64_t costValue, const char* source) {
  if (Refused(costValue)) return false;
  SaveManager* save = SaveManager::Instance();
  if (!save || Balance() < costValue) {
    ShowNotEnoughCoins(true);
    return false;
  }
  Currency::Add(*save, Currency::kCoins, -costValue, source);
  save->SaveData();
  EventManager::TriggerEvent("UpdateCurrency");
  return true;
}

}  // namespace shamble
