#include "foundation/core/disable_game.h"

#include <gtest/gtest.h>

#include "engine/presentation/camera.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "foundation/util/reference_setter.h"

namespace shamble {
namespace {

TEST(DisableGameTest, SwitchesTheRegisteredCamerasAndTheGameClock) {
  engine::Engine::Reset();
  ExternalReference cameras;
  std::vector<engine::Camera*> made;
  for (int i = 0; i < 2; ++i) {
    auto* obj = engine::GameObject::Create("cam" + std::to_string(i));
    auto* cam = obj->AddComponent<engine::Camera>();
    auto* setter = obj->AddComponent<ReferenceSetter>();
    setter->externalReference = &cameras;
    setter->objectRef = cam;
    setter->setEnabled(false);  // registers on its next enabling, with the fields set
    setter->setEnabled(true);
    made.push_back(cam);
  }
  ASSERT_EQ(cameras.Count(), 2);
  auto* screen = engine::GameObject::Create("MainScreen")->AddComponent<DisableGame>();
  screen->cameraRegistry = &cameras;
  engine::Time::setTimeScale(1.5f);

  screen->Enable(false);
  EXPECT_FALSE(made[0]->enabled());
  EXPECT_FALSE(made[1]->enabled());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  // A camera destroyed on its own while its setter still holds its place is passed over.
  engine::Object::DestroyImmediate(made[0]);
  screen->Enable(true);
  EXPECT_TRUE(made[1]->enabled());
  EXPECT_EQ(engine::Time::timeScale(), 1.5f) << "resuming restores the scale in force before the pause";
  engine::Engine::Reset();
}

}  // namespace
}  // namespace shamble
