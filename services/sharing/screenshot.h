// The result card of a run (score, a catch phrase, the best-score badge, the latest selfie) rendered
// into an off-screen picture for one frame, then copied out of it one block a frame and written as a
// PNG in the data folder, for the share sheet.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/platform/screen_capture.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/texture.h"
#include "engine/ui/label.h"

namespace shamble {

class Screenshot : public engine::Component {
 public:
  // --- authored ---
  // The picture the card camera draws into; its size is the image's.
  engine::RenderTexturePtr renderTexture;
  engine::Ref<engine::TextLabel> pointsLabel;
  engine::Ref<engine::TextLabel> flairLabel;
  // Draws the card into renderTexture; enabled only for the frame of a capture.
  engine::Ref<engine::Camera> cameraRef;
  // The score line's text, the score as "[1]".
  std::string pointsTextKey;
  engine::Ref<engine::GameObject> highScoreObj;
  std::vector<std::string> flairTextKeys;

  // --- run-time ---
  // The current capture has been written to the file.
  bool screenshotWritten = false;

  // Fills the card and captures it ("ScreenshotTaken" once its frame is drawn).
  void TakeScreenShot(int score, int highScore);
  // Copies the capture out one block a frame and writes the PNG (once per capture); the caller waits
  // for it.
  engine::Sequence WriteScreenshot();
  // "<data folder>/Image_<width>X<height>.png".
  std::string Path() const;
  // Frames the last write took to copy its blocks (tests).
  int blocksCopied() const { return reader_.blocksRead(); }

  void Start() override;

 private:
  engine::GameObject* Card() const;
  void PickFlair();
  engine::Sequence ShowCardBriefly();
  engine::Sequence Capture();
  engine::FrameBlockReader reader_;
};

}  // namespace shamble
