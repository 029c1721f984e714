// Owns the share card for the whole game and hands its image to the phone's share sheet with a text
// (the post-match screen drives it). The reward for sharing is given when the game gets the focus
// back (the game manager's rule).
#pragma once
#include <string>

#include "foundation/core/singleton.h"
#include "services/sharing/screenshot.h"

namespace shamble {

class ShareScreenshot : public Singleton<ShareScreenshot> {
 public:
  static constexpr const char* kCardTemplate = "ScreenshotCard";
  // The card (a copy of the template, kept as the manager's child).
  engine::Ref<Screenshot> screenShot;
  // The last texts shared.
  std::string messageTitle;
  std::string messageDesc;

  void TakeScreenshot(int score, int highscore);
  // Stores the texts and shares; false when nothing could be handed over.
  bool TryToShareScreenshot(const std::string& title, const std::string& desc);
  // Shares the card's file: the send intent with the file provider's address and the read grant,
  // the text title + "\n" + desc, the chooser "Share"; then the milestone "ScreenShotShared". False
  // when the file could not be handed over (logged).
  bool Share(const std::string& title, const std::string& desc);
  // The file provider's authority: the package name (settings "app" / "packageName") +
  // ".fileprovider".
  static std::string Authority();

 protected:
  void Init() override;
};

}  // namespace shamble
