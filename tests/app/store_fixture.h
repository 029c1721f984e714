// The store on the real scenes: the game booted as the executable boots it (with a time server that
// gives a date when asked), the simulated store in the test's data folder, the tutorial's answers
// and the analytics recorded by doubles, and taps through the hit test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "app/wiring.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/services/http.h"
#include "engine/services/random.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/math_helpers.h"
#include "menus/store/store_ports.h"
#include "menus/store/store_screen.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"
#include "services/ports.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/offline_http.h"
#include "tests/support/temp_data_dir.h"

namespace shamble::test_support {

struct AnalyticsRecorder : ServicesAnalyticsPort {
  std::vector<std::string> events;
  void TrackEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    std::string line = name;
    for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
    events.push_back(line);
  }
};

class StoreGame : public ::testing::Test {
 protected:
  // The video port the store gets at Boot (none when null).
  StoreAdsPort* storeAds = nullptr;
  void TearDown() override {
    doubles_.reset();
    analyticsScope_.reset();
    InstallStorePorts({});
    engine::Engine::Reset();
    engine::Http::ResetTransport();
  }

  // One start of the game: the server's date (empty: none), the store's script, `seconds` of play.
  void Boot(const std::string& serverDate = engine::test_support::OfflineHttp::kServerDate,
            const nlohmann::json& script = nlohmann::json::object(), double seconds = 5.0) {
    doubles_.reset();
    analyticsScope_.reset();
    std::filesystem::create_directories(StoreDir());
    std::ofstream(StoreDir() + "/scripts.json") << script.dump();
    engine::test_support::OfflineHttp::Install(engine::test_support::OfflineHttp::NoContent(serverDate));
    engine::Engine::Reset();
    engine::Random::InitState(1);
    MathHelpers::Seed(1);
    WireGame();
    // The store's videos: the test's, else none (the ad network's own are tested with the ads).
    InstallStorePorts({.ads = storeAds});
    RegisterGameScenes();
    engine::SceneManager::LoadScene(FirstSceneName());
    // The tutorial's answers: completed unless a test says otherwise; no tutorial runs.
    const FoundationPorts wired = foundationPorts();  // a copy: the doubles' scope replaces them
    doubles_ = std::make_unique<ScopedFoundationDoubles>(wired);
    doubles_->screens.fn.IsTutorialCompleted = [this] { return tutorialCompleted; };
    doubles_->screens.fn.OnTutorial = [this](const std::string& name) { return name == runningTutorial; };
    const ServicesPorts services = servicesPorts();
    analyticsScope_ = std::make_unique<ScopedServicesPorts>(
        ServicesPorts{.screens = services.screens, .tutorial = services.tutorial, .analytics = &analytics});
    engine::Engine::RunSeconds(seconds);
  }
  std::string StoreDir() const { return data.string() + "/shamble-store"; }

  static SaveManager& Save() { return *SaveManager::Instance(); }
  static int Coins() { return Currency::Read(Save(), Currency::kCoins); }

  // The store through the button key "Store", once its list is built (its "DialogOpen" came).
  StoreScreen* OpenStore(const char* key = "Store") {
    GameManager::Instance()->onButtonPressed(key);
    engine::Engine::RunSeconds(1.0);
    return StoreScreen::OpenStore();
  }
  // The entries of the list, in order (the ones going at the end of this frame left out).
  static std::vector<std::string> Entries(StoreScreen* store) {
    std::vector<std::string> names;
    for (engine::GameObject* child : store->storeScrollContent->children())
      if (child->isPresent()) names.push_back(child->name());
    return names;
  }
  static engine::GameObject* Entry(StoreScreen* store, const std::string& path) {
    return engine::UiLookup::Find(store->storeScrollContent.get(), path);
  }
  // A finger's tap on the element's middle, then long enough for its button to fire.
  static void Tap(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->activeInHierarchy()) << obj->name();
    engine::Vector2 c[4];
    obj->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    const engine::Vector2 at = (c[0] + c[2]) * 0.5f;
    engine::Input::MouseDown(at);
    engine::Engine::RunFrames(1);
    engine::Input::MouseUp(at);
    engine::Engine::RunSeconds(0.3);
  }
  static std::string Text(engine::GameObject* obj) {
    auto* label = obj ? obj->GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->text() : "<none>";
  }
  static int OpenPopupsNamed(const std::string& prefix) {
    int n = 0;
    for (Dialog* d : PopupManager::Instance()->OpenPopups())
      n += d->gameObject()->name().rfind(prefix, 0) == 0;
    return n;
  }
  int Tracked(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : analytics.events) n += e.rfind(prefix, 0) == 0;
    return n;
  }

  bool tutorialCompleted = true;
  std::string runningTutorial;
  AnalyticsRecorder analytics;
  engine::test_support::TempDataDir data{"shamble-store-game"};

 private:
  std::unique_ptr<ScopedFoundationDoubles> doubles_;
  std::unique_ptr<ScopedServicesPorts> analyticsScope_;
};

}  // namespace shamble::test_support
