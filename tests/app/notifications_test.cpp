// Notifications in the running game: the definitions from assets/notifications.json, the cap that
// replaces a less important notification, the colour packing, the permission question's answers
// pressed through the hit test, and the five reminders left on the simulated plug-in (only after Yes).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/device_clock.h"
#include "engine/services/notification_plugin.h"
#include "engine/services/preferences.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/save/save_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"
#include "services/notifications/notification_dialog_events.h"
#include "services/notifications/notification_manager.h"
#include "services/notifications/push_notification_manager.h"
#include "services/ports.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using engine::NotificationPlugin;

// Runs the booted game against a simulated notification plug-in and checks which reminders stay
// pending, and with what delay. The fixture boots the game, then hands the reminder code settable
// clocks and an analytics recorder, and takes both away before shutting the game down. Tests
// either schedule directly on the manager or open the permission dialog, tap an answer through
// real input and lose focus, which sets the reminders again from the clocks. Results are read back
// from the plug-in's pending list, the saved status and the recorded events.
constexpr std::int64_t kHour = 3600;

// Remaining times a test sets by hand, in seconds. They start at 0, and a miner at 0 leaves no
// reminder.
struct Clocks : ReminderClocks {
  std::int64_t daily = 0, cycle = 0;
  double miner = 0;
  std::int64_t DailyLoginSecondsLeft() override { return daily; }
  std::int64_t CycleSecondsLeft() override { return cycle; }
  std::string CycleZombieName() override { return "Yoga"; }
  double MinerSecondsLeft() override { return miner; }
};

// Flattens each event to one string, name first and then " key=value" for each parameter, so a
// test can compare "NotificationsEnabled Screen=DailyLogin" directly.
struct Analytics : ServicesAnalyticsPort {
  std::vector<std::string> events;
  void TrackEvent(const std::string& name, const AnalyticsParameters& p) override {
    std::string line = name;
    for (const auto& [k, v] : p) line += " " + k + "=" + v;
    events.push_back(line);
  }
  void RegisterMilestone(const std::string& m) override { events.push_back(m); }
};

class Notifications : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Preferences::ResetForTests();
    test_support::BootTheGame(4.0);
    PushNotificationManager::SetClocks(&clocks);
    // Installed after the boot, so events stays free of anything tracked while booting; one test
    // compares the whole list.
    ports.emplace(ServicesPorts{.analytics = &analytics});
    manager = NotificationManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override {
    ports.reset();
    // The clocks belong to this fixture, so the pointer to them is withdrawn before the fixture
    // goes away.
    PushNotificationManager::SetClocks(nullptr);
    test_support::ShutTheGame();
    engine::Preferences::ResetForTests();
  }
  // Delays of the pending notifications by platform id.
  std::map<int, int> Pending() {
    // Keyed by id: two pending entries with the same id would show as one, with the later delay.
    std::map<int, int> out;
    for (const auto& p : NotificationPlugin::pending()) out[p.androidId] = p.delaySeconds;
    return out;
  }
  // Looks the name up in the manager's current list, which a test may have replaced. An unknown
  // name gives -1.
  static int Id(const char* name) {
    for (const auto& n : NotificationManager::Instance()->LocalNotifications)
      if (n.Name == name) return n.AndroidID;
    return -1;
  }
  // Returns null when the question is not shown, as after a Yes or a "don't ask again".
  Dialog* Ask(Notification type) {
    Dialog* d = PopupManager::Instance()->ShowNotificationDialog("", "", type);
    engine::Engine::RunSeconds(1.0);  // scaled in
    return d;
  }
  // Presses and releases at the midpoint of two opposite corners, with a frame between so the
  // press is processed before the release. A missing path ends only this helper; the calling test
  // goes on.
  static void Tap(engine::GameObject* root, const char* path) {
    engine::GameObject* obj = engine::UiLookup::Find(root, path);
    ASSERT_NE(obj, nullptr) << path;
    engine::Vector2 c[4];
    obj->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    const engine::Vector2 at = (c[0] + c[2]) * 0.5f;
    engine::Input::MouseDown(at);
    engine::Engine::RunFrames(1);
    engine::Input::MouseUp(at);
    engine::Engine::RunSeconds(0.6);
  }
  // Saved answer: 2 after Yes, 1 after No, 0 after No with the box ticked, and -1 when nothing is
  // saved.
  static int Status() { return SaveManager::Instance()->GetIntSaveData("NotificationsStatus", -1); }

  // Declared first, so the folder exists before the game boots and is destroyed after the other
  // members.
  engine::test_support::TempDataDir dir{"shamble-notifications"};
  Clocks clocks;
  Analytics analytics;
  std::optional<ScopedServicesPorts> ports;
  NotificationManager* manager = nullptr;
};

TEST(NotificationColour, PacksAlphaRedGreenBlueTruncated) {
  EXPECT_EQ(NotificationManager::PackColour({1, 1, 1, 1}), 0xFFFFFFFF);
  // Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 7F, 0.25 gives 63.75 and 3F, 0.999
  // gives 254.7 and FE. Rounding would give 80, 40 and FF.
  EXPECT_EQ(NotificationManager::PackColour({0.5f, 0.25f, 0.999f, 1}), 0xFF7F3FFE);
  EXPECT_EQ(NotificationManager::PackColour({0, 0, 0, 0}), 0);
  // Out-of-range channels are clamped, 2 to FF and -1 to 00, and a NaN counts as 0.
  EXPECT_EQ(NotificationManager::PackColour({2, -1, NAN, 0.5f}), 0x7FFF0000);
}

TEST_F(Notifications, TheCapReplacesALessImportantOneAndExemptOnesNeitherCountNorGo) {
  manager->NotificationsPerPeriod = 1;
  manager->PeriodLength = 86400;
  // The number after the two texts is the importance, where lower matters more; then come the
  // exempt flag and the platform id.
  manager->LocalNotifications = {{"Two", "A", "B", 2, false, 1},
                                 {"One", "A", "B", 1, false, 2},
                                 {"Three", "A", "B", 3, false, 3},
                                 {"Free", "A", "B", 9, true, 4}};
  EXPECT_GT(manager->ScheduleNotification("Free", 11 * kHour), 0);
  const int two = manager->ScheduleNotification("Two", 10 * kHour);  // the exempt one is not counted
  ASSERT_GT(two, 0);
  // An exempt one is still refused by a full cap with nothing less important to replace.
  EXPECT_EQ(manager->ScheduleNotification("Free", 12 * kHour), 0);
  // "One" lands 10 hours from "Two" and outranks it, so "Two" is dropped. "Free" stays despite its
  // 9, because exempt ones are not candidates for replacement.
  const int one = manager->ScheduleNotification("One", 20 * kHour);
  EXPECT_GT(one, two);
  EXPECT_EQ(Pending(), (std::map<int, int>{{2, 20 * kHour}, {4, 11 * kHour}}));
  // Same hour as "One", but 3 does not outrank 1, so nothing can be replaced.
  EXPECT_EQ(manager->ScheduleNotification("Three", 20 * kHour), 0);
  // Far enough away, it is not near the others.
  EXPECT_GT(manager->ScheduleNotification("Three", 40 * kHour), 0);
  engine::LogCapture log;
  EXPECT_EQ(manager->ScheduleNotification("Nope", 10), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "[NotificationManager] Could not find local notification with name [Nope]."));
}

TEST_F(Notifications, YesLeavesTheFiveRemindersWithTheirDelaysAndFocusLossesKeepOneEach) {
  // Without this flag the daily login reminder is not left at all.
  SaveManager::Instance()->SetBoolSaveData("DL_Triggered", true);
  clocks.daily = 20 * kHour;
  clocks.cycle = 30 * kHour;
  clocks.miner = 1800.75;
  Dialog* d = Ask(Notification::DailyLogin);
  ASSERT_NE(d, nullptr);
  bool salesChecked = false;
  EventManager::StartListening("CheckForSalesOffer",
                               EventListener::Named(this, "sales", [&] { salesChecked = true; }));
  Tap(d->gameObject(), "Dialog_Box/Yes_Button");
  // The listener writes to a local variable, so it must go before the test returns. The empty
  // callback shows that owner and name identify it.
  EventManager::StopListening("CheckForSalesOffer", EventListener::Named(this, "sales", [] {}));
  EXPECT_EQ(Status(), 2);
  EXPECT_TRUE(manager->Authorized());
  EXPECT_EQ(engine::Preferences::GetInt("NotificationManager.Authorized"), 1);
  EXPECT_TRUE(salesChecked);
  EXPECT_NE(
      std::find(analytics.events.begin(), analytics.events.end(), "NotificationsEnabled Screen=DailyLogin"),
      analytics.events.end());
  // The cycle's reminders derive from its 30 hours: 30 - 12 = 18 and 30 - 1 = 29. The miner's
  // 1800.75 seconds are cut to 1800.
  const std::map<int, int> expected = {{Id("DailyLoginReady"), 20 * kHour},
                                       {Id("ZombieCycleStarted"), 30 * kHour},
                                       {Id("ZombieCycle12HoursLeft"), 18 * kHour},
                                       {Id("ZombieCycle1HourLeft"), 29 * kHour},
                                       {Id("MinerComplete"), 1800}};
  EXPECT_EQ(Pending(), expected);
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  engine::Engine::SetFocus(false);
  EXPECT_EQ(Pending(), expected);
  EXPECT_EQ(PopupManager::Instance()->ShowNotificationDialog("", "", Notification::Miner), nullptr);

  // Exactly 12 hours left: no 12-hours reminder (the test is strict); the miner idle: none.
  clocks.cycle = 12 * kHour;
  clocks.miner = 0;
  // The earlier 12-hour and miner reminders must vanish here, so a focus loss also withdraws those
  // that no longer apply.
  engine::Engine::SetFocus(true);
  engine::Engine::SetFocus(false);
  EXPECT_EQ(Pending().count(Id("ZombieCycle12HoursLeft")), 0u);
  EXPECT_EQ(Pending().count(Id("MinerComplete")), 0u);
  EXPECT_EQ(Pending()[Id("ZombieCycle1HourLeft")], 11 * kHour);
}

TEST_F(Notifications, TheQuestionShowsItsTitleAndTheAskingFeaturesText) {
  // Opened before the dialog, to catch messages logged while its texts are filled.
  engine::LogCapture log;
  Dialog* d = PopupManager::Instance()->ShowNotificationDialog(
      "NOTIFICATIONS_TITLE", "NOTIFICATION_DAILY_LOGIN", Notification::DailyLogin);
  ASSERT_NE(d, nullptr);
  engine::Engine::RunSeconds(1.0);
  // Returns a readable marker instead of null, so a failed comparison names the path that has no
  // label.
  auto text = [&](const char* path) {
    engine::GameObject* obj = engine::UiLookup::Find(d->gameObject(), path);
    engine::TextLabel* label = obj ? obj->GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->text() : std::string("(no label at ") + path + ")";
  };
  EXPECT_EQ(text("Dialog_Box/Title"), LanguageData::GetLocalizedString("NOTIFICATIONS_TITLE"));
  EXPECT_EQ(text("Dialog_Box/Backing/DescriptionText"),
            LanguageData::GetLocalizedString("NOTIFICATION_DAILY_LOGIN"));
  EXPECT_FALSE(log.Contains("no label")) << "every text of the question has its label";
  d->Close();
}

TEST_F(Notifications, NoLeavesNoReminderAndAsksAgainUnlessTheTickIsShown) {
  clocks.cycle = 30 * kHour;
  Dialog* d = Ask(Notification::ZombieCycle);
  ASSERT_NE(d, nullptr);
  Tap(d->gameObject(), "Dialog_Box/No_Button");
  EXPECT_EQ(Status(), 1);
  // The cycle clock still has 30 hours, so only the refused permission keeps the list empty.
  engine::Engine::SetFocus(false);
  EXPECT_TRUE(Pending().empty());
  engine::Engine::SetFocus(true);
  d = Ask(Notification::Miner);
  ASSERT_NE(d, nullptr);
  Tap(d->gameObject(), "Dialog_Box/CheckBox");
  Tap(d->gameObject(), "Dialog_Box/No_Button");
  EXPECT_EQ(Status(), 0);
  EXPECT_EQ(Ask(Notification::Miner), nullptr);
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"NotificationsDisable Screen=ZombieCycle",
                                                        "NotificationsDisabledDontAsk Screen=Miner"}));
  EXPECT_FALSE(manager->Authorized());
}

TEST_F(Notifications, ADailyLoginNeverClosedLeavesNoReminderAndDelaysAreClamped) {
  manager->SetAuthorized(true);
  clocks.daily = 5 * kHour;
  PushNotificationManager::Instance()->SetNotificationForDailyLoginBonus();
  EXPECT_TRUE(Pending().empty());  // "DL_Triggered" not set
  // Widened before the shift, as a 32-bit int cannot be shifted by 40. The result, about 1.1
  // trillion seconds, exceeds an int delay and is held at INT_MAX.
  clocks.cycle = std::int64_t{1} << 40;
  PushNotificationManager::Instance()->SetNotificationForZombieCycleStarted();
  EXPECT_EQ(Pending()[Id("ZombieCycleStarted")], INT_MAX);
  EXPECT_EQ(PushNotificationManager::ClampDelay(-5), 0);
}

// The question says what it asks: its description reached no label of the dialog, which showed an
// empty box above Yes and No.
TEST_F(Notifications, TheQuestionShowsWhatItAsksInItsBox) {
  Dialog* d = PopupManager::Instance()->ShowNotificationDialog("", "NOTIFICATION_DAILY_LOGIN",
                                                               Notification::DailyLogin);
  ASSERT_NE(d, nullptr);
  engine::GameObject* text = engine::UiLookup::Find(d->gameObject(), "Dialog_Box/Backing/DescriptionText");
  ASSERT_NE(text, nullptr);
  // Compared with the literal English sentence, not a second lookup, so a key that resolves to the
  // wrong text fails here.
  EXPECT_EQ(text->GetComponent<engine::TextLabel>()->text(),
            "Shall we remind you when your daily reward is ready?");
  d->Close();
}

}  // namespace
}  // namespace shamble
