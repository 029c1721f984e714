// The daily login, the zombie of the cycle and the coin miner in the assembled game, on the trusted
// time of a loopback time server whose "date" the test keeps in step with the engine's real time: the
// daily login's dialog at start-up, collected by a tap (paid once, recorded at the press), the
// cycle's dialog leading to the collection, and a scripted video's 30-minute hunt collected after a
// pocketed half hour.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "app/scenes.h"
#include "app/wiring.h"
#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/services/device_clock.h"
#include "engine/services/http.h"
#include "engine/services/random.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "foundation/util/math_helpers.h"
#include "progression/cycle/zombie_cycle_manager.h"
#include "progression/miner/mining_data_object.h"
#include "progression/ports.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/timed/mining_ui.h"
#include "screens/timed/zombie_cycle_dialog_events.h"
#include "tests/progression/timed/timed_rewards_fixture.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using engine::Input;
using engine::test_support::LocalHttpServer;
using S = UIScreenManager;
using timed_test::HttpDate;
using timed_test::kStartUnix;

class TimedRewardsGame : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DeviceClock::SetVirtual(kStartUnix * 1'000'000);
    engine::DeviceClock::SetFixedLocalOffset(-5 * 3600);
  }
  void TearDown() override {
    doubles.reset();
    progression.reset();
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::DeviceClock::SetFixedLocalOffset(std::nullopt);
    engine::DeviceClock::SetReal();
  }

  // The game as the app builds it, its time from the loopback server; the tutorial counts as done
  // and the coin miner's videos are the scripted ones.
  void Boot() {
    doubles.reset();
    progression.reset();
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::Random::InitState(1);
    MathHelpers::Seed(1);
    WireGame();
    nlohmann::ordered_json settings = *engine::Resources::Json("settings");
    settings["time"]["serverUrl"] = server.Url("/time");
    engine::Resources::PutText("settings", settings.dump());
    const FoundationPorts wired = foundationPorts();  // a copy: the doubles' scope installs over it
    doubles.emplace(wired);
    doubles->screens.fn.IsTutorialCompleted = [] { return true; };
    ProgressionPorts p = progressionPorts();
    p.minerAds = &ads;
    progression.emplace(p);
    RegisterGameScenes();
    engine::SceneManager::LoadScene(FirstSceneName());
  }
  // The server answers with its clock at the moment; a request is answered before the next frame.
  void Step(double seconds = 1.0 / 60.0) {
    if (!silent)
      server.Answer(204,
                    {"Date: " + HttpDate(kStartUnix + shift +
                                         static_cast<std::int64_t>(engine::Time::realtimeSinceStartup()))});
    engine::Engine::Frame(seconds);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!silent && engine::Http::InFlight() > 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) Step();
  }
  template <class F>
  bool RunUntil(F condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }
  static bool Received() { return TimeManager::Instance()->HasReceivedServerTime(); }
  void Pocket(double seconds) {
    engine::Engine::SetFocus(false);
    engine::Engine::AdvanceRealTime(seconds);
    engine::Engine::SetFocus(true);
    ASSERT_TRUE(RunUntil(Received, 5.0));
    Run(2.5);
  }
  static Dialog* Top() {
    PopupManager* p = PopupManager::Instance();
    return p ? p->ActivePopup() : nullptr;
  }
  // The open popup's template ("(Clone)" dropped).
  static std::string TopName() {
    if (!Top()) return "none";
    std::string name = Top()->gameObject()->name();
    if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at);
    return name;
  }
  static engine::GameObject* Find(const char* path) {
    Dialog* top = Top();
    return top ? engine::UiLookup::Find(top->gameObject(), path) : nullptr;
  }
  static std::string Text(const char* path) {
    engine::GameObject* obj = Find(path);
    auto* label = obj ? obj->GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->text() : "<no label>";
  }
  void Tap(const char* path) {
    engine::GameObject* obj = Find(path);
    ASSERT_NE(obj, nullptr) << path;
    ASSERT_TRUE(obj->activeInHierarchy()) << path;
    engine::Vector2 c[4];
    obj->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    const engine::Vector2 at = (c[0] + c[2]) * 0.5f;
    Input::MouseDown(at);
    Step();
    Input::MouseUp(at);
    Run(0.3);  // the button fires 0.15 s into its click
  }
  static SaveManager& Save() { return *SaveManager::Instance(); }

  LocalHttpServer server;
  engine::test_support::TempDataDir dir{"shamble-timed-game"};
  timed_test::AdsDouble ads;
  std::optional<test_support::ScopedFoundationDoubles> doubles;
  std::optional<ScopedProgressionPorts> progression;
  std::int64_t shift = 0;
  int salesOffers = 0;
  bool silent = false;  // the server holds every request
};

TEST_F(TimedRewardsGame, TheDailyLoginTheZombieOfTheCycleAndTheMinerOnTheLoopbackServersTime) {
  // A first session: its chain passes the daily login and the offer (neither due) on to the zombie of
  // the cycle: Yoga, its dialog, and its button leads to the collection.
  Boot();
  ASSERT_TRUE(RunUntil([] { return TopName() == "ZombieCycleDialog"; }, 8.0)) << TopName();
  Run(1);
  EXPECT_EQ(Save().GetIntSaveData("ZombieCycle_CurrentZombie", -1), static_cast<int>(Characters::Yoga));
  EXPECT_EQ(Text("Dialog_Box/Content/CharacterName"), "YOGA");
  // The score keeper's question: a featured head's coins count double.
  EXPECT_TRUE(progressionPorts().zombieCycle->IsCurrentZombieCharacter(Characters::Yoga));
  EXPECT_FALSE(progressionPorts().zombieCycle->IsCurrentZombieCharacter(Characters::Civilian));
  Tap("Dialog_Box/Go_Button");
  ASSERT_TRUE(RunUntil([] { return S::IsOnZombipedia(); }, 3.0));
  EXPECT_TRUE(S::showZombieOfTheWeek);
  EXPECT_TRUE(Save().GetBoolSaveData("ZombieCyclePermission_Triggered", false));
  if (Top()) Top()->Close();
  Run(0.5);
  EXPECT_EQ(Top(), nullptr);
  EventManager::TriggerEvent("CheckForZombieCycle");
  Run(1);
  EXPECT_EQ(Top(), nullptr) << "the cycle's dialog comes once per cycle";

  // The second session: its first chain pass offers day 1.
  Boot();
  EventManager::StartListening("CheckForSalesOffer",
                               EventListener::Named(this, "offer", [this] { ++salesOffers; }));
  ASSERT_TRUE(RunUntil([] { return TopName() == "DailyLoginDialog"; }, 8.0)) << TopName();
  ASSERT_TRUE(Received());
  Run(1);
  EXPECT_EQ(Text("Dialog_Box/Days/Day1/DayText"), "Day 1");
  EXPECT_EQ(Text("Dialog_Box/CollectAmount"), "+100");
  const int coins = Save().GetIntSaveData("Coins", -1);
  Tap("Dialog_Box/Collect_Button");
  // Paid and recorded at the press, before the coins have flown.
  EXPECT_EQ(Save().GetIntSaveData("Coins", -1), coins + 100);
  EXPECT_EQ(Save().GetIntSaveData("DL_DayCollected", -1), 1);
  EXPECT_TRUE(Save().GetBoolSaveData("DL_Triggered", false));
  EXPECT_NE(Save().GetLongSaveData("DL_LastCollectedTime", 0), 0);
  if (TopName() == "DailyLoginDialog") Tap("Dialog_Box/Collect_Button");
  ASSERT_TRUE(RunUntil([] { return TopName() != "DailyLoginDialog"; }, 10.0));
  EXPECT_EQ(Save().GetIntSaveData("Coins", -1), coins + 100) << "paid once";
  // The first closing asks the permission question; its close goes on with the chain, whose offer
  // step opens the first starter pack (a second start).
  EXPECT_EQ(TopName(), "NotificationDialog");
  EXPECT_EQ(salesOffers, 0) << "the chain goes on from the question's close";
  Top()->Close();
  Run(0.5);
  EXPECT_EQ(salesOffers, 1);
  EXPECT_EQ(TopName(), "StarterPackPopUp");
  if (Top()) Top()->Close();
  Run(0.5);
  EXPECT_EQ(Top(), nullptr);

  // The miner: the three lengths from the ad zones, a scripted video's 30-minute hunt.
  GameManager::Instance()->onButtonPressed("Miner");
  Run(1);
  ASSERT_EQ(TopName(), "Miner");
  EXPECT_EQ(Text("Dialog_Box/WatchAdButtons/Tier1/ButtonImage/ButtonText"), "30 mins");
  EXPECT_EQ(Text("Dialog_Box/WatchAdButtons/Tier2/ButtonImage/ButtonText"), "2 hours");
  EXPECT_EQ(Text("Dialog_Box/WatchAdButtons/Tier3/ButtonImage/ButtonText"), "8 hours");
  Tap("Dialog_Box/WatchAdButtons/Tier1");
  ASSERT_TRUE(RunUntil([] { return MiningDataObject::Get().IsMining(); }, 3.0));
  ASSERT_TRUE(RunUntil([] { return TopName() != "Miner"; }, 3.0)) << "the dialog closes once the hunt starts";
  const int payout = Save().GetIntSaveData("BiteMinerAmount", -1);
  EXPECT_EQ(payout, 1000) << "one owned character, no hunters: the base";
  // The permission question of the miner comes with the first hunt.
  if (TopName() == "NotificationDialog") Top()->Close();
  Run(0.5);

  Pocket(31 * 60);
  EXPECT_TRUE(MiningDataObject::Get().IsFinished());
  const int before = Save().GetIntSaveData("Coins", -1);
  GameManager::Instance()->onButtonPressed("Miner");
  Run(1);
  ASSERT_EQ(TopName(), "Miner");
  EXPECT_EQ(Text("Dialog_Box/CollectAmount"), "+1,000");
  Tap("Dialog_Box/Collect_Button");
  ASSERT_TRUE(RunUntil([] { return TopName() != "Miner"; }, 3.0));
  EXPECT_EQ(Save().GetIntSaveData("Coins", -1), before + payout);
  EXPECT_EQ(Save().GetLongSaveData("BiteMinerFinishTime", -1), 0);
}

TEST_F(TimedRewardsGame, WithTheServerSilentTheMinerDialogWaitsAndNothingStarts) {
  silent = true;
  Boot();
  Run(6);
  ASSERT_FALSE(Received());
  GameManager::Instance()->onButtonPressed("Miner");
  Run(1);
  ASSERT_EQ(TopName(), "Miner");
  EXPECT_TRUE(Find("Dialog_Box/Waiting")->activeInHierarchy());
  EXPECT_FALSE(Find("Dialog_Box/WatchAdButtons")->activeInHierarchy());
  EXPECT_FALSE(Find("Dialog_Box/Collect_Button")->activeInHierarchy());
  EXPECT_EQ(Save().GetLongSaveData("BiteMinerFinishTime", -1), 0);
}

// A label under the interface's canvas with a component of its own.
template <class C>
C* LabelWith(engine::TextLabel*& label) {
  auto* obj = engine::GameObject::Create("TestLabel", S::notchPositionObj.get());
  obj->AddComponent<engine::RectTransform>();
  label = obj->AddComponent<engine::TextLabel>();
  return obj->AddComponent<C>();
}

TEST_F(TimedRewardsGame, TheCountdownsChangeOncePerSecondAndTheMinerButtonFollowsTheHunt) {
  Boot();
  ASSERT_TRUE(RunUntil([] { return S::IsOnMainScreen() && Received(); }, 8.0));
  Run(2.5);
  // A cycle ending in five seconds.
  EventManager::TriggerEvent("CheckForZombieCycle");
  Run(0.5);
  while (Top()) {
    Top()->Close();
    Run(0.5);
  }
  Save().SetLongSaveData(
      ZombieCycle_Manager::kStartTimeKey,
      TimeManager::Instance()->GetServerTime().ToSavedTicks() + 5 * DateTime::SavedTicksPerSecond);
  ZombieCycle_Manager::onSaveDataLoaded();
  engine::TextLabel* cycleLabel = nullptr;
  auto* zotd = LabelWith<ZotDTimer>(cycleLabel);
  zotd->text = engine::Ref<engine::TextLabel>(cycleLabel);
  std::vector<std::string> shown;
  std::vector<double> at;
  for (int i = 0; i < 8 * 60; ++i) {
    Step();
    if (shown.empty() || shown.back() != cycleLabel->text()) {
      shown.push_back(cycleLabel->text());
      at.push_back(engine::Time::realtimeSinceStartup());
    }
  }
  ASSERT_GE(shown.size(), 4u);
  for (std::size_t i = 2; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.95) << shown[i];
  EXPECT_EQ(shown.back(), "") << "the cycle is over";

  // The miner button's label: ready, hunting, finished (announced once no popup covers it), ready.
  engine::TextLabel* minerLabel = nullptr;
  auto* timer = LabelWith<MinerTimer>(minerLabel);
  timer->timerLabel = engine::Ref<engine::TextLabel>(minerLabel);
  int finished = 0;
  EventManager::StartListening("MinerFinished",
                               EventListener::Named(this, "finished", [&finished] { ++finished; }));
  Run(0.2);
  EXPECT_EQ(timer->state, MinerTimer::States::READY);
  EXPECT_EQ(minerLabel->text(), "Treasure Hunt");
  ASSERT_TRUE(MiningDataObject::Get().StartMining(30));
  while (Top()) {
    Top()->Close();
    Run(0.5);
  }
  Run(0.2);
  EXPECT_EQ(timer->state, MinerTimer::States::MINING);
  EXPECT_EQ(minerLabel->text().find("29m"), 0u) << minerLabel->text();
  PopupManager::Instance()->ShowOKOnlyDialog("", "covering");
  Pocket(31 * 60);
  EXPECT_EQ(minerLabel->text(), "Claim!");
  EXPECT_EQ(finished, 0) << "held back while a popup is open";
  Top()->Close();
  Run(0.5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(timer->state, MinerTimer::States::FINISHED);
  Run(1);
  EXPECT_EQ(finished, 1) << "once per finished hunt";
  ASSERT_TRUE(MiningDataObject::Get().Collect(false));
  Run(0.2);
  EXPECT_EQ(timer->state, MinerTimer::States::READY);
}

TEST_F(TimedRewardsGame, TheDailyLoginDialogClosedUnderAnotherPopupDoesItsBookkeepingOnce) {
  Boot();
  Run(6);
  Boot();
  ASSERT_TRUE(RunUntil([] { return TopName() == "DailyLoginDialog"; }, 8.0));
  Dialog* daily = Top();
  EventManager::StartListening("CheckForSalesOffer",
                               EventListener::Named(this, "offer", [this] { ++salesOffers; }));
  PopupManager::Instance()->ShowOKOnlyDialog("", "on top");
  Run(0.5);
  daily->Close();
  daily->Close();
  Run(1);
  EXPECT_TRUE(Save().GetBoolSaveData("DL_Triggered", false));
  EXPECT_NE(Save().GetLongSaveData("DL_LastCollectedTime", 0), 0);
  EXPECT_EQ(Save().GetIntSaveData("DL_DayCollected", -1), 0) << "closed without collecting";
  // The first closing asks the permission question (once).
  int questions = 0;
  for (Dialog* d : PopupManager::Instance()->OpenPopups())
    questions += d->gameObject()->name().rfind("NotificationDialog", 0) == 0;
  EXPECT_EQ(questions, 1);
}

}  // namespace
}  // namespace shamble
