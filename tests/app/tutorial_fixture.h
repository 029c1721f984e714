// The assembled game on the main screen with a small tutorial set of the test's own in place of the
// authored one: records read from JSON text, the saved index set, the start-up handler run; helpers to
// step frames, tap through the engine's hit test and read the analytics file.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/services/analytics_service.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_message.h"
#include "foundation/save/save_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/tutorial/popup_reward_handler.h"
#include "screens/tutorial/tutorial_manager.h"
#include "screens/tutorial/tutorial_popup.h"
#include "screens/tutorial/tutorial_screen.h"
#include "screens/widgets/button_event.h"
#include "tests/app/game_boot.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_data_dir.h"

namespace shamble::test_support {

// A panel element under NotchPosition that counts the messages it takes and offers a reward.
class TutorialProbe : public engine::Component, public engine::MessageReceiver, public IPopupRewardHandler {
 public:
  TutorialProbe() {
    OnMessage("Count", [this] { ++messages; });
  }
  PopupReward GetPopupReward() const override { return {nullptr, 1234}; }
  int messages = 0;
};

class TutorialGame : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AnalyticsService::Reset();
    BootTheGame(4.0);  // past the splash, on the main screen
    manager = TutorialManager::Instance();
    ASSERT_NE(manager, nullptr);
    overlay = TutorialScreen::current.get();
    ASSERT_NE(overlay, nullptr);
    popup = overlay->popup.get();
    notch = UIScreenManager::notchPositionObj.get();
    // A probe and a button of the test's own, above the panels.
    auto* probeObj = engine::GameObject::Create("Probe", notch);
    auto* r = probeObj->AddComponent<engine::RectTransform>();
    r->sizeDelta = engine::Vector2{200, 100};
    probe = probeObj->AddComponent<TutorialProbe>();
    auto* buttonObj = engine::GameObject::Create("TestButton", notch);
    auto* br = buttonObj->AddComponent<engine::RectTransform>();
    br->anchoredPosition = engine::Vector2{0, -600};
    br->sizeDelta = engine::Vector2{300, 150};
    buttonObj->AddComponent<engine::Image>();
    button = buttonObj->AddComponent<ButtonEvent>();
    button->onPress.Add([this] { ++pressed; });
    engine::GameObject::Create("Plain", notch)->AddComponent<engine::RectTransform>();
    // The overlay stays above everything, as in the game.
    overlay->gameObject()->SetAsLastSibling();
  }
  void TearDown() override {
    ShutTheGame();
    engine::AnalyticsService::Reset();
  }

  // Replaces the tutorials, sets the saved index and runs the start-up handler.
  void Use(const std::string& json, int index = 0) {
    TutorialRecords records;
    std::string error;
    ASSERT_TRUE(TutorialRecords::Read(nlohmann::ordered_json::parse(json), records, error)) << error;
    manager->Configure(std::move(records));
    Save()->SetSaveData("TutorialIndex", index);
    manager->OnSaveDataInitialize();
  }
  static SaveManager* Save() { return SaveManager::Instance(); }
  int Index() const { return Save()->GetIntSaveData("TutorialIndex", -9); }
  int StepIndex() const {
    const Tutorial* t = manager->RunningTutorial();
    return t ? t->stepIndex : -1;
  }
  static void Frames(int n) { engine::Engine::RunFrames(n); }
  static void Seconds(double s) { engine::Engine::RunSeconds(s); }
  template <class F>
  static bool FramesUntil(F done, int most = 600) {
    for (int i = 0; i < most && !done(); ++i) Frames(1);
    return done();
  }
  // A finger's tap at a screen point, through the hit test.
  static void TapAt(engine::Vector2 at) {
    engine::Input::TouchDown(0, at);
    Frames(1);
    engine::Input::TouchUp(0, at);
    Frames(1);
  }
  static engine::Vector2 Centre(engine::GameObject* obj) {
    engine::Vector2 c[4];
    obj->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
  std::vector<nlohmann::ordered_json> Events() const {
    std::vector<nlohmann::ordered_json> out;
    std::istringstream in(engine::test_support::ReadBytes(dir.string() + "/analytics.jsonl"));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }

  engine::test_support::TempDataDir dir{"shamble-tutorial"};
  TutorialManager* manager = nullptr;
  TutorialScreen* overlay = nullptr;
  TutorialPopup* popup = nullptr;
  engine::GameObject* notch = nullptr;
  TutorialProbe* probe = nullptr;
  ButtonEvent* button = nullptr;
  int pressed = 0;
};

}  // namespace shamble::test_support
