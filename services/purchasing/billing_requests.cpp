/*
 * Turns the event-based PurchasingManager into requests that can be awaited. Each Send() activates
 * the request, subscribes a success and a failure listener, starts the operation and then polls
 * its own state once a frame. Whichever listener fires first removes both and sets the final
 * state, which ends the loop.
 */
#include "services/purchasing/billing_requests.h"

#include "services/purchasing/purchasing_manager.h"

namespace shamble {

// Runs from the listeners and from the destructor. Id 0 means not subscribed, so a second call
// removes nothing. The listeners capture this, so they must not outlast the request.
void RequestProductsRequest::Unsubscribe() {
  if (PurchasingManager* m = PurchasingManager::Live()) {
    if (receivedId_) m->OnProductsReceived.Remove(receivedId_);
    if (failedId_) m->OnProductsFailed.Remove(failedId_);
  }
  receivedId_ = failedId_ = 0;
}

engine::Sequence RequestProductsRequest::Send() {
  // A refused activation ends the sequence before the earlier Products are touched.
  if (!Activate()) co_return;
  Products.clear();
  if (PurchasingManager* m = PurchasingManager::Instance()) {
    // Both listeners are added before RequestProducts, so an answer given during that call is not
    // missed.
    receivedId_ = m->OnProductsReceived.Add([this](const std::vector<MarketProduct>& products) {
      Unsubscribe();
      // Products are filled before the state turns to Success, so whoever sees Success finds the
      // full list.
      Products.insert(Products.end(), products.begin(), products.end());
      SetCurrentState(State::Success);
    });
    failedId_ = m->OnProductsFailed.Add([this] {
      Unsubscribe();
      SetCurrentState(State::Error);
    });
    m->RequestProducts(ConsumableProductIDs, NonConsumableProductIDs);
  }
  while (CurrentState() == State::Active) co_await engine::NextFrame();
}

void PurchaseProductRequest::Unsubscribe() {
  if (PurchasingManager* m = PurchasingManager::Live()) {
    if (successId_) m->OnTransactionPurchased.Remove(successId_);
    if (failureId_) m->OnTransactionFailed.Remove(failureId_);
  }
  successId_ = failureId_ = 0;
}

engine::Sequence PurchaseProductRequest::Send() {
  if (!Activate()) co_return;
  if (PurchasingManager* m = PurchasingManager::Instance()) {
    failureId_ = m->OnTransactionFailed.Add([this](const std::string&, const std::string&, int) {
      Unsubscribe();
      SetCurrentState(State::Error);
    });
    successId_ = m->OnTransactionPurchased.Add(
        [this](const std::string&, const std::string&, const std::string&, const std::string&) {
          Unsubscribe();
          SetCurrentState(State::Success);
        });
    // Comes after both subscriptions, for an outcome may be reported while this call still runs.
    m->PurchaseProduct(ProductID);
  }
  while (CurrentState() == State::Active) co_await engine::NextFrame();
}

}  // namespace shamble
