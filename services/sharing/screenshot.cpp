/*
 * Shows the result card and its camera for a single frame, keeps that frame in renderTexture and
 * later turns it into a PNG. Taking the picture and writing it are separate sequences: Capture
 * clears screenshotWritten, copies the pixels and triggers "ScreenshotTaken"; WriteScreenshot, run
 * by the caller after that, reads them through reader_ over several frames and sets the flag. The
 * two share only the picture and the flag, so a second write of the same capture does nothing.
 */
#include "services/sharing/screenshot.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/services/paths.h"
#include "engine/services/random.h"
#include "engine/ui/number_format.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/language_data.h"

namespace shamble {

namespace {

// The image goes to a fresh file renamed over the old one; a link, a folder or anything but a file
// at the path is left alone.
bool WritePictureSafely(const engine::Texture2D& picture, const std::string& path) {
  struct stat st {};
  // lstat reports on a link itself, not on its target, so a link fails the regular-file test. A
  // path that does not exist yet makes lstat fail, and the write goes ahead.
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    engine::Log::Error("[Screenshot] " + path + " is not a regular file; the share image is not written");
    return false;
  }
  std::vector<std::uint8_t> png;
  if (!picture.EncodeToPNG(png)) return false;
  std::string why;
  if (!engine::Paths::WriteFileAtomic(
          path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &why)) {
    engine::Log::Error("[Screenshot] the share image " + path + " cannot be written: " + why);
    return false;
  }
  return true;
}

}  // namespace

// The card is whichever child comes first below this object, so the order of the children matters;
// null without children.
engine::GameObject* Screenshot::Card() const {
  const auto& children = gameObject()->children();
  return children.empty() ? nullptr : children.front();
}

// A picture of 1024 by 512 gives "Image_1024X512.png"; without a picture both sizes are 0.
std::string Screenshot::Path() const {
  const int w = renderTexture ? renderTexture->width() : 0;
  const int h = renderTexture ? renderTexture->height() : 0;
  return engine::Paths::DataDir() + "/Image_" + std::to_string(w) + "X" + std::to_string(h) + ".png";
}

void Screenshot::PickFlair() {
  if (!flairLabel || flairTextKeys.empty()) return;
  // The index relies on Range leaving out its upper bound: three keys give 0, 1 or 2.
  const int i = engine::Random::Range(0, static_cast<int>(flairTextKeys.size()));
  flairLabel->setText(LanguageData::GetLocalizedString(flairTextKeys[static_cast<std::size_t>(i)]));
}

void Screenshot::Start() {
  StartSequence(ShowCardBriefly());
}

engine::Sequence Screenshot::ShowCardBriefly() {
  co_await engine::NextFrame();
  if (engine::GameObject* card = Card()) card->SetActive(true);
  PickFlair();
  co_await engine::NextFrame();
  // Looked up anew after the wait, so a card removed in between is skipped.
  if (engine::GameObject* card = Card()) card->SetActive(false);
}

void Screenshot::TakeScreenShot(int score, int highScore) {
  if (pointsLabel) {
    char digits[engine::NumberFormat::kMaxN0];
    // The string is built from the returned length, not up to a terminator.
    const std::size_t n = engine::NumberFormat::N0(digits, sizeof digits, score);
    pointsLabel->setText(LanguageData::GetLocalizedString(pointsTextKey, {std::string(digits, n)}));
  }
  // Compares for equality, so the caller passes a best score that already counts this run: 120
  // against 120 shows the badge, 120 against 300 hides it.
  if (highScoreObj) highScoreObj->SetActive(highScore == score);
  PickFlair();
  StartSequence(Capture());
}

engine::Sequence Screenshot::Capture() {
  screenshotWritten = false;
  engine::GameObject* card = Card();
  // Card and camera must both be on before the wait, or the frame read at its end would not hold
  // the card.
  if (card) card->SetActive(true);
  if (cameraRef) cameraRef->setEnabled(true);
  co_await engine::EndOfFrame();
  // The card camera's picture: the card as this frame draws it, from the bottom left corner where it
  // lies (headless from the off-screen canvas).
  if (renderTexture) {
    engine::ScreenCapture::ReadPixels(0, 0, renderTexture->width(), renderTexture->height(),
                                      renderTexture->picture(), 0, 0);
    renderTexture->picture().MarkChanged();
  }
  if (cameraRef) cameraRef->setEnabled(false);
  if (card) card->SetActive(false);
  EventManager::TriggerEvent("ScreenshotTaken");
}

engine::Sequence Screenshot::WriteScreenshot() {
  if (!screenshotWritten) {
    if (!renderTexture) {
      engine::Log::Error("[Screenshot] no picture to write");
    } else {
      // Keeps the picture alive while it is read over the frames.
      engine::RenderTexturePtr source = renderTexture;
      reader_.Begin(source->width(), source->height(), &source->picture());
      while (reader_.Step()) co_await engine::NextFrame();
      co_await engine::NextFrame();
      if (const engine::Texture2D* image = reader_.image()) WritePictureSafely(*image, Path());
    }
  }
  screenshotWritten = true;
}

}  // namespace shamble
