// The share card's template ("ScreenshotCard": the result card with its score line, catch phrase,
// best-score badge and the latest selfie, drawn by its own camera) and the selfie rig of the game
// scene.
#pragma once

namespace shamble {

class SelfieCamera;

void RegisterShareTemplates();
// Builds the selfie rig in the scene being built (its camera draws the head into the selfie picture
// the card shows).
void BuildSelfieRig();
// The game scene's selfie rig, or nullptr.
SelfieCamera* SceneSelfieCamera();

}  // namespace shamble
