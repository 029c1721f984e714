/*
 * Builds the picture a player shares and the camera rig that photographs the head for it.
 * RegisterShareTemplates makes the card available under a template name, and BuildSelfieRig
 * creates the rig in the scene. The two meet in one render texture: the rig's camera draws into it
 * and the card's selfie image shows it. Both cameras start disabled.
 */
#include "app/share_templates.h"

#include "app/ui_parts.h"
#include "engine/core/scene.h"
#include "engine/presentation/camera.h"
#include "engine/ui/texture_image.h"
#include "engine/ui/ui.h"
#include "foundation/localization/text_localizer.h"
#include "services/sharing/screenshot.h"
#include "services/sharing/selfie_camera.h"

namespace shamble {

namespace {

using ui_parts::Rect;

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr int kCardWidth = 1080;
constexpr int kCardHeight = 1350;
constexpr int kSelfieSize = 512;

// Created on first use and then kept, so the card and the rig get the same texture whichever is
// built first.
engine::RenderTexturePtr& SelfiePicture() {
  static engine::RenderTexturePtr picture;
  if (!picture) picture = engine::RenderTexture::Create(kSelfieSize, kSelfieSize);
  return picture;
}

// Remembers the rig built last; each BuildSelfieRig call overwrites it.
engine::Ref<SelfieCamera>& Rig() {
  static engine::Ref<SelfieCamera> rig;
  return rig;
}

engine::TextLabel* Text(RectTransform* r, float size, Color c) {
  auto* label = r->gameObject()->AddComponent<engine::TextLabel>();
  label->setFontSize(size);
  label->setColor(c);
  label->setRaycastTarget(false);
  return label;
}

// The card lies at the bottom left of its own canvas, at the picture's size, so that the frame it is
// drawn in holds it where the picture's pixels are.
void BuildCard(GameObject& root) {
  auto* shot = root.AddComponent<Screenshot>();
  auto* card = GameObject::Create("Card", &root);
  auto* canvas = card->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 500;
  // Centre (540, 675) and size 1080 by 1350, measured from the bottom left corner, make the frame
  // cover x 0 to 1080 and y 0 to 1350, the same size as the camera's texture.
  auto* frame =
      Rect(*card, "Frame", {0, 0}, {kCardWidth / 2.0f, kCardHeight / 2.0f}, {kCardWidth, kCardHeight});
  frame->gameObject()->AddComponent<engine::Image>()->setColor({0.98f, 0.85f, 0.45f, 1});
  auto* selfie = Rect(*frame->gameObject(), "Selfie", {0.5f, 0.5f}, {0, 120}, {620, 620});
  auto* selfieImage = selfie->gameObject()->AddComponent<engine::TextureImage>();
  selfieImage->renderTexture = SelfiePicture();
  selfieImage->setRaycastTarget(false);
  shot->pointsLabel = Text(Rect(*frame->gameObject(), "Points", {0.5f, 0}, {0, 260}, {1000, 160}), 120,
                           {0.1f, 0.1f, 0.15f, 1});
  shot->flairLabel = Text(Rect(*frame->gameObject(), "Flair", {0.5f, 1}, {0, -130}, {1000, 140}), 88,
                          {0.75f, 0.15f, 0.1f, 1});
  auto* badge = Rect(*frame->gameObject(), "HighScore", {1, 1}, {-170, -300}, {280, 120});
  badge->gameObject()->AddComponent<engine::Image>()->setColor({0.85f, 0.2f, 0.2f, 1});
  auto* badgeText = Rect(*badge->gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {280, 120});
  // The fixed word is the starting text; the localizer beside it carries the key for the
  // translated one.
  Text(badgeText, 48, {1, 1, 1, 1})->setText("BEST!");
  badgeText->gameObject()->AddComponent<TextLocalizer>()->TextKey = "HIGHSCORE_BADGE";
  shot->highScoreObj = badge->gameObject();
  // Hidden until needed. The screenshot component and the camera sit outside this object, so
  // switching the card off leaves them active.
  card->SetActive(false);
  auto* cameraObject = GameObject::Create("CardCamera", &root);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->setTargetTexture(engine::RenderTexture::Create(kCardWidth, kCardHeight));
  camera->setEnabled(false);
  shot->cameraRef = camera;
  // Must stay the camera's own target, so that the picture handed to Screenshot is the one this
  // camera draws.
  shot->renderTexture = camera->targetTexture;
  shot->pointsTextKey = "SHARE_POINTS";
  shot->flairTextKeys = {"SHARE_FLAIR_1", "SHARE_FLAIR_2", "SHARE_FLAIR_3", "SHARE_FLAIR_4"};
}

}  // namespace

void RegisterShareTemplates() {
  engine::Templates::Register("ScreenshotCard", BuildCard);
}

void BuildSelfieRig() {
  auto* rig = GameObject::Create("SelfieRig");
  auto* selfie = rig->AddComponent<SelfieCamera>();
  // The anchors look at the head from the side it walks to, a little above it.
  struct Anchor {
    const char* name;
    engine::Vector3 at;
    engine::Vector3 euler;
  };
  // Each anchor is 3 units out and 2 up, pitched 15 degrees and turned back towards the middle:
  // Left stands at x -3 with yaw 90, Right at x 3 with yaw -90, Down at z -3 with yaw 0.
  const Anchor anchors[] = {{"Left", {-3, 2, 0}, {15, 90, 0}},
                            {"Right", {3, 2, 0}, {15, -90, 0}},
                            {"Down", {0, 2, -3}, {15, 0, 0}}};
  GameObject* made[3] = {};
  for (int i = 0; i < 3; ++i) {
    made[i] = GameObject::Create(anchors[i].name, rig);
    made[i]->transform().setLocalPosition(anchors[i].at);
    made[i]->transform().setLocalEulerAngles(anchors[i].euler);
    made[i]->ReserveChildren(1);  // the mount moves between the anchors without allocating
  }
  selfie->left = made[0];
  selfie->right = made[1];
  selfie->down = made[2];
  // The mount starts under Down. Its place and angle come from whichever anchor is its parent, and
  // the camera follows one level below.
  auto* mount = GameObject::Create("SelfieMount", made[2]);
  selfie->selfieCamera = mount;
  auto* camera = GameObject::Create("SelfieCam", mount)->AddComponent<engine::Camera>();
  camera->fieldOfView = 40.0f;
  camera->setTargetTexture(SelfiePicture());
  camera->setEnabled(false);
  Rig() = engine::Ref<SelfieCamera>(selfie);
}

SelfieCamera* SceneSelfieCamera() {
  return Rig().get();
}

}  // namespace shamble
