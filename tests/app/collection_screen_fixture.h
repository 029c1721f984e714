// The collection screen's tests on the real scenes: the game booted as the app boots it, the
// tutorial over, analytics and tutorial events recorded, taps through the hit test.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/presentation/audio.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "line/body/humanoid.h"
#include "line/ports.h"
#include "menus/collection/character_information.h"
#include "menus/collection/zombie_collection_screen.h"
#include "menus/collection/zombie_screen_data_events.h"
#include "menus/ports.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/collection_list_data_object.h"
#include "progression/characters/progression_records.h"
#include "progression/default_ports.h"
#include "progression/stats/stats_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "services/ports.h"
#include "tests/app/game_boot.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/line_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble::test_support {

using S = UIScreenManager;

// Unlocks count during a run only once the tutorial is over.
struct DoneTutorialScreens : DefaultProgressionScreensPort {
  bool IsTutorialCompleted() override { return true; }
};

// A miner whose state a test sets directly. It is busy only while running is true, and then only
// for the hunter: with hunter Grandma and running false, IsCharacterMining is false even for her.
struct Miner : DefaultCollectionMinerPort {
  Characters hunter = Characters::Civilian;
  bool running = false;
  bool IsIdle() override { return !running; }
  bool IsMining() override { return running; }
  bool IsCharacterMining(Characters c) override { return running && c == hunter; }
};

// SetUp boots the game to the main screen and leaves the collection screen in a pointer the scene
// owns. A test then sets up characters, calls Open, drives the screen by Tap or by events, and
// reads what was recorded. A derived fixture can override SetUp to pass Boot its own step before
// the scene.
class CollectionScreen : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }
  void TearDown() override {
    // This list has to match the one in Boot. The listeners are keyed by this fixture and the
    // event name, and one left registered would later write into a destroyed object.
    for (const char* e : {"CharacterUpgradeEnded", "CheckForDailyLogin", "UnlockCharacterPosition",
                          "PlayConfetti", "CharacterUnlockPresentationEnded"})
      EventManager::StopListening(e, EventListener::Named(this, e, [] {}));
    // The doubles hold callbacks into this fixture, so they are dropped before the game shuts
    // down.
    foundation_.reset();
    line_.reset();
    test_support::ShutTheGame();
  }
  // The game as the app starts it; `beforeScene` runs after the reset, before the first scene loads.
  template <class F = void (*)()>
  void Boot(F beforeScene = [] {}) {
    // Installed before anything of the game starts, so that requests made during the boot are
    // already kept off the network.
    engine::test_support::OfflineHttp::Install();
    engine::Engine::Reset();
    beforeScene();
    // Past the first-run tutorial as soon as the save has loaded.
    SaveManager::onDataLoaded.Add([] {
      // The manager is looked up when the callback runs, not when it is registered, because the
      // scene that brings it has not been loaded at that point.
      if (SaveManager* save = SaveManager::Instance()) save->SetSaveData("TutorialIndex", -1);
    });
    WireGame();
    RegisterGameScenes();
    engine::SceneManager::LoadScene(FirstSceneName());
    const FoundationPorts installed = foundationPorts();  // a copy: the doubles replace it
    foundation_ = std::make_unique<test_support::ScopedFoundationDoubles>(installed);
    foundation_->screens.fn.IsTutorialCompleted = [] { return true; };
    // Keeps the first and third arguments joined by a space and drops the second: an event "a"
    // with "b" and "c" is recorded as "a c".
    foundation_->services.fn.TrackEvent = [this](const std::string& e, const std::string&,
                                                 const std::string& v) { events.push_back(e + " " + v); };
    const LinePorts lines = linePorts();
    line_ = std::make_unique<test_support::ScopedLineDoubles>(lines);
    line_->tutorial.fn.TutorialEvent = [this](const char* e) {
      tutorial.push_back(e);
      return false;
    };
    // Registered before the first seconds run, so events raised on the way to the main screen are
    // recorded too. The lambda copies the pointer e, which stays valid because it points to a
    // string literal.
    for (const char* e : {"CharacterUpgradeEnded", "CheckForDailyLogin", "UnlockCharacterPosition",
                          "PlayConfetti", "CharacterUnlockPresentationEnded"})
      EventManager::StartListening(e, EventListener::Named(this, e, [this, e] { raised.push_back(e); }));
    engine::Engine::RunSeconds(4.0);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // screen.
    ASSERT_TRUE(S::IsOnMainScreen());
    screen = ZombieCollectionScreen::instance.get();
    ASSERT_NE(screen, nullptr);
  }
  static SaveManager& Save() { return *SaveManager::Instance(); }
  static int Coins() { return Currency::Read(Save(), Currency::kCoins); }
  static CharacterLifetimeFlowDataObject* Flow(Characters c) { return StatsManager::Current()->ExtraInfo(c); }
  // Writes the character's saved list and reads it into its record.
  static void SetCharacter(Characters c, ZombieStatus status, int level, std::vector<int> missions = {}) {
    // The saved list holds the status in field 0, the level in field 1 and the missions from field
    // 2 on: missions {5, 0} go to fields 2 and 3. Fields past the ones given are not written and
    // keep what they held.
    Save().SetListFieldSaveData(CharacterName(c), 0, static_cast<std::int32_t>(status));
    Save().SetListFieldSaveData(CharacterName(c), 1, static_cast<std::int32_t>(level));
    for (int i = 0; i < static_cast<int>(missions.size()); ++i)
      Save().SetListFieldSaveData(CharacterName(c), 2 + i, static_cast<std::int32_t>(missions[i]));
    // Called for its effect, not its result: it brings the record in line with the list just
    // written.
    Flow(c)->GetStatus();
  }
  // The recorded events are cleared first, so Count covers only what happens from this opening on.
  // A failed ASSERT in this or another helper ends the helper alone; the calling test goes on.
  void Open() {
    raised.clear();
    GameManager::Instance()->onButtonPressed("Collection");
    engine::Engine::RunSeconds(0.6);  // behind the wipe
    ASSERT_TRUE(S::IsOnZombipedia());
  }
  static engine::GameObject* At(const std::string& path) {
    return engine::UiLookup::Find(S::zombieCollection.get(), path);
  }
  // The object must exist and be active all the way up, or the tap could not land on it. The path
  // starts below the collection screen's root.
  static void Tap(const std::string& path) {
    engine::GameObject* obj = At(path);
    ASSERT_NE(obj, nullptr) << path;
    ASSERT_TRUE(obj->activeInHierarchy()) << path;
    engine::Vector2 c[4];
    obj->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 200) and (300,
    // 260) give (200, 230).
    const engine::Vector2 at = (c[0] + c[2]) * 0.5f;
    engine::Input::MouseDown(at);
    // A frame between press and release lets the input see the two as separate steps.
    engine::Engine::RunFrames(1);
    engine::Input::MouseUp(at);
    engine::Engine::RunSeconds(0.3);  // a ButtonEvent fires 0.15 s into its click
  }
  // Opens the miner's dialog from the panel and closes it again.
  void CloseMinerDialog() {
    // No popup may be open beforehand, otherwise the dialog found below might not be the one this
    // call opened.
    ASSERT_EQ(PopupManager::Instance()->ActivePopup(), nullptr);
    screen->OnTreasureHuntDialogOpened();
    engine::Engine::RunSeconds(0.5);
    Dialog* miner = PopupManager::Instance()->ActivePopup();
    ASSERT_NE(miner, nullptr);  // the miner's own dialog
    miner->Close();
    engine::Engine::RunSeconds(0.5);
    ASSERT_EQ(PopupManager::Instance()->ActivePopup(), nullptr);
  }
  // For BeachCollection and Grandma this gives
  // Viewport/Content/BeachCollection/Collection/Grandma.
  static std::string CardPath(const char* page, Characters c) {
    return std::string("Viewport/Content/") + page + "/Collection/" + CharacterName(c);
  }
  // The condition is tested before each frame, so one that already holds costs no time, and once
  // more after the last frame, so a change made by that frame still counts.
  template <class F>
  static bool RunUntil(F condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      engine::Engine::RunFrames(1);
    }
    return condition();
  }
  int Count(const std::string& e) const {
    int n = 0;
    // Each exact match adds 1, since the comparison converts to 0 or 1.
    for (const std::string& r : raised) n += r == e;
    return n;
  }

  // Declared ahead of the doubles, so it is built before the game boots and destroyed after them.
  engine::test_support::TempDataDir dir{"shamble-collection"};
  // Held by pointer because the doubles can be built only once Boot has wired the ports they start
  // from, and must go at a set point in TearDown.
  std::unique_ptr<test_support::ScopedFoundationDoubles> foundation_;
  std::unique_ptr<test_support::ScopedLineDoubles> line_;
  ZombieCollectionScreen* screen = nullptr;
  // Open clears raised but not the other two, which keep what they recorded since the boot.
  std::vector<std::string> events, tutorial, raised;
};

}  // namespace shamble::test_support
