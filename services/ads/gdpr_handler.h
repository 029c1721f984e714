// The consent question: once the ad network asks for it and the player has not answered (saved
// "GDPRState" -1), a dialog that can only be accepted opens; accepting tells the network and saves
// the consent, the terms button opens the privacy page and leaves the dialog up. Sits on an object of
// the game scene and looks each frame until it has made its one check of this start.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "screens/popups/dialog.h"

namespace shamble {

class GDPRHandler : public engine::Component {
 public:
  // The check has been made since the game started.
  bool displayed = false;
  engine::Ref<Dialog> dialog;

  // The privacy page: settings "links" / "PrivacyPolicyUrl" ("" when not set).
  static std::string PrivacyPolicyUrl();

  void Update() override;
  void OnAccept();
  void OnTerms();
};

}  // namespace shamble
