// The order of a drawn frame: the world, the cameras' image passes (with their materials), the
// interface; and no pass at all headless.
#include "engine/presentation/screen_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/presentation/camera.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

// One log shared by the fake screen and the effects, so its order is the order of the whole frame.
// It outlives each test, so SetUp clears it.
std::vector<std::string> steps;

class FakeScreen : public ScreenRenderer {
 public:
  void Blit(const Material& material) override {
    // The green channel shows which material's values reached the blit. std::to_string prints six
    // decimals, so 0.25 is expected as 0.250000.
    steps.push_back("blit " + material.name() + " " + std::to_string(material.GetColor("_Color").g));
  }

 protected:
  void DrawWorld() override { steps.push_back("world"); }
  void DrawOverlay() override { steps.push_back("interface"); }
  void Present() override { steps.push_back("present"); }
};

// Copies through its material, and says which camera it sits on.
class Tint : public Component, public ImageEffect {
 public:
  MaterialPtr mat;
  void OnRenderImage(ImageBlitter& blit) override {
    steps.push_back("pass on " + gameObject()->name());
    // Without a material the pass is still logged but draws nothing, which lets a test tell a pass
    // that ran from one that was skipped.
    if (mat) blit.Blit(*mat);
  }
};

class ScreenRendererTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so that the fake screen and the headless switch are put on top
    // of it and are not undone by it.
    EngineTest::SetUp();
    steps.clear();
    Engine::SetRenderer(std::make_shared<FakeScreen>());
    Engine::setHeadless(false);
  }
  void TearDown() override {
    // Headless is restored before the base tear-down, so later tests do not start out drawing.
    Engine::setHeadless(true);
    EngineTest::TearDown();
  }
  static Tint* OnCamera(const char* name, float depth, float green) {
    auto* g = GameObject::Create(name);
    g->AddComponent<Camera>()->depth = depth;
    auto* t = g->AddComponent<Tint>();
    t->mat = Material::Create(std::string("Tint") + name);
    t->mat->SetColor("_Color", Color(1, green, 1));
    return t;
  }
};

TEST_F(ScreenRendererTest, PassesRunAfterTheWorldInCameraDepthOrderWithTheirMaterials) {
  OnCamera("Front", 1.0f, 0.5f);
  // Created second but with the lower depth, so sorting by creation order would fail the
  // comparison.
  OnCamera("Back", -1.0f, 0.25f);  // enabled later, drawn first
  Engine::Frame(1.0 / 60);
  const std::vector<std::string> want = {
      "world",     "pass on Back", "blit TintBack 0.250000", "pass on Front", "blit TintFront 0.500000",
      "interface", "present"};
  EXPECT_EQ(steps, want);
}

// Three cameras each lack one condition: effect enabled, camera enabled, object active. Only the
// fourth meets them all, and having no material it logs a pass without a blit.
TEST_F(ScreenRendererTest, OnlyEnabledEffectsOnEnabledCamerasRun) {
  Tint* off = OnCamera("Off", 0.0f, 1.0f);
  off->setEnabled(false);
  Tint* noCamera = OnCamera("Disabled", 0.0f, 1.0f);
  noCamera->GetComponent<Camera>()->setEnabled(false);
  Tint* inactive = OnCamera("Inactive", 0.0f, 1.0f);
  inactive->gameObject()->SetActive(false);
  Tint* bare = OnCamera("Bare", 0.0f, 1.0f);
  bare->mat = nullptr;
  Engine::Frame(1.0 / 60);
  const std::vector<std::string> want = {"world", "pass on Bare", "interface", "present"};
  EXPECT_EQ(steps, want);
}

// Destroys its own camera at once from inside the pass.
class DestroyCamera : public Component, public ImageEffect {
 public:
  void OnRenderImage(ImageBlitter&) override {
    steps.push_back("destroying");
    Object::DestroyImmediate(gameObject());
  }
};

TEST_F(ScreenRendererTest, APassMayDestroyItsCamera) {
  auto* g = GameObject::Create("Doomed");
  g->AddComponent<Camera>();
  g->AddComponent<DestroyCamera>();
  // Sits after the destroying effect on the same object. Calling it would use a destroyed
  // component, so the pass loop has to notice that it is gone and still go on to the next camera.
  g->AddComponent<Tint>();  // gone with the camera
  OnCamera("Later", 1.0f, 1.0f);
  Engine::Frame(1.0 / 60);
  const std::vector<std::string> want = {
      "world", "destroying", "pass on Later", "blit TintLater 1.000000", "interface", "present"};
  EXPECT_EQ(steps, want);
}

TEST_F(ScreenRendererTest, HeadlessNoPassRuns) {
  Engine::setHeadless(true);
  OnCamera("Main", 0.0f, 0.5f);
  Engine::RunFrames(3);
  // Looks only for passes, since the fake screen may still log its other steps when headless.
  for (const std::string& s : steps) EXPECT_EQ(s.find("pass"), std::string::npos) << s;
  FakeScreen direct;
  // The return value is the number of passes run: zero even when called directly with a screen of
  // its own.
  EXPECT_EQ(Camera::RenderImageEffects(direct), 0);
  Engine::SetRenderer(nullptr);  // the headless engine's own: nothing draws
  // Drops what the fake screen logged earlier, so that an entry can only come from the frames
  // below.
  steps.clear();
  Engine::RunFrames(3);
  EXPECT_TRUE(steps.empty());
}

}  // namespace
