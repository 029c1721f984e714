// The till of the menus: every coin price is tested and paid here against the saved balance "Coins"
// (coins earned in a running run are not spendable until its game over adds them).
#pragma once
#include <cstdint>

namespace shamble {

class Cashier {
 public:
  // "Coins" >= costValue. When short and `showDialog`, the not-enough-coins box is shown, its button
  // opening the store's coin packs when `gotoStore`. A negative cost is refused (false, logged).
  static bool CanAfford(std::int64_t costValue, bool showDialog, bool gotoStore);
  // Pays the cost from "Coins", asks for a save and announces "UpdateCurrency"; true when paid. When
  // short, the not-enough-coins box with the store action and nothing changes. A negative cost is
  // refused (false, logged, nothing shown). Prices are 64-bit: one past the int range is never
  // affordable.
  static bool MakePurchase(std::int64_t costValue, const char* source = "spent");
};

}  // namespace shamble
