/*
 * Makes the share card from its template at set-up, passes captures on to it and offers its PNG to
 * the share sheet. Share only asks the card for its path and writes no image, so the card's
 * WriteScreenshot has to finish before it.
 */
#include "services/sharing/share_screenshot.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/services/share_plugin.h"
#include "services/ports.h"

namespace shamble {

std::string ShareScreenshot::Authority() {
  // Stays in place unless the settings hold a non-empty string, and then gives
  // "com.shamble.game.fileprovider". Each level's type is tested first, because reading a JSON
  // value as the wrong type throws.
  std::string package = "com.shamble.game";
  if (const auto* settings = engine::Resources::Json("settings"); settings && settings->is_object()) {
    auto app = settings->find("app");
    if (app != settings->end() && app->is_object()) {
      auto name = app->find("packageName");
      if (name != app->end() && name->is_string() && !name->get<std::string>().empty())
        package = name->get<std::string>();
    }
  }
  return package + ".fileprovider";
}

void ShareScreenshot::Init() {
  Singleton::Init();
  // Without the template screenShot stays null: TakeScreenshot then does nothing, and Share logs
  // and returns false.
  if (!engine::Templates::Exists(kCardTemplate)) {
    engine::Log::Error(std::string("[ShareScreenshot] no \"") + kCardTemplate +
                       "\" template: nothing to share");
    return;
  }
  engine::GameObject* card = engine::Templates::Instantiate(kCardTemplate, gameObject());
  if (card) screenShot = card->GetComponent<Screenshot>();
  if (!screenShot) engine::Log::Error("[ShareScreenshot] the share card has no Screenshot");
}

void ShareScreenshot::TakeScreenshot(int score, int highscore) {
  if (Screenshot* s = screenShot.get()) s->TakeScreenShot(score, highscore);
}

bool ShareScreenshot::TryToShareScreenshot(const std::string& title, const std::string& desc) {
  messageTitle = title;
  messageDesc = desc;
  return Share(title, desc);
}

bool ShareScreenshot::Share(const std::string& title, const std::string& desc) {
  Screenshot* s = screenShot.get();
  if (!s) {
    engine::Log::Error("[ShareScreenshot] no share card: nothing shared");
    return false;
  }
  const std::string uri = engine::FileProvider::GetUriForFile(Authority(), s->Path());
  if (uri.empty()) return false;
  engine::ShareIntent intent;
  intent.action = engine::ShareIntent::ACTION_SEND;
  intent.putExtra(engine::ShareIntent::EXTRA_STREAM, uri);
  intent.putExtra(engine::ShareIntent::EXTRA_TEXT, title + "\n" + desc);
  intent.type = "image/png";
  // Lets the app picked in the chooser read the image through its content address.
  intent.flags |= engine::ShareIntent::FLAG_GRANT_READ_URI_PERMISSION;
  if (!engine::ShareSheet::StartChooser(intent, "Share")) return false;
  // Counted once the chooser has opened, whether or not the player goes on to send anything.
  servicesPorts().analytics->RegisterMilestone("ScreenShotShared");
  return true;
}

}  // namespace shamble
