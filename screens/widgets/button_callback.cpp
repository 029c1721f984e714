/*
 * Registers with the button in Awake, sends the link to the game manager through a sequence on
 * each click, and takes the listener off again in OnDestroy by the id it kept.
 */
#include "screens/widgets/button_callback.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "foundation/core/game_manager.h"

namespace shamble {

void ButtonCallback::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Warning("ButtonCallback on \"" + gameObject()->name() + "\" has no button to listen to");
    return;
  }
  clickId_ = button->onClick.Add([this] { OnClick(); }, this);
}

void ButtonCallback::OnDestroy() {
  // An id of 0 means nothing was registered, as when Awake found no button.
  if (auto* button = GetComponent<engine::Button>(); button && clickId_) button->onClick.Remove(clickId_);
  clickId_ = 0;
}

void ButtonCallback::OnClick() {
  if (screenLink.empty()) return;
  StartSequence(Send(screenLink, delay));
}

// `link` is taken by value because the sequence can outlive the click that started it: after the
// one-frame wait it must not depend on the caller's string.
engine::Sequence ButtonCallback::Send(std::string link, bool wait) {
  if (wait) co_await engine::NextFrame();
  if (GameManager* hub = GameManager::Instance()) hub->onButtonPressed(link);
}

engine::Component* ButtonCallback::CloneTo(engine::GameObject& copy) const {
  auto* b = copy.AddComponent<ButtonCallback>();
  b->screenLink = screenLink;
  b->delay = delay;
  return b;
}

}  // namespace shamble
