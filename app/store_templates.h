// The store's interface templates: the dialog "Store" with its section header, product, offer and
// party-favour entries, the power-up icons and purchase effects, and the starter-pack popup
// "StarterPackPopUp".
#pragma once

namespace shamble {

void RegisterStoreTemplates();

}  // namespace shamble
