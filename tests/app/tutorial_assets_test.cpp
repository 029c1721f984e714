// The authored tutorials against the game as built: every interface path a step names resolves under
// "NotchPosition", every event a step waits for or takes over is one the screens raise, rewards and
// messages reach a component that takes them, and the tutorials other features name exist. A screen
// added later that a tutorial names extends the known events here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/resources.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_message.h"
#include "foundation/localization/text_localizer.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/run/game_over_information_updater.h"
#include "screens/tutorial/popup_reward_handler.h"
#include "screens/tutorial/tutorial_manager.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

// What the screens on this branch raise: the player's controller, the intro, the screen manager.
const std::set<std::string> kRaisedEvents = {"FinishedRising", "Guided Movement", "Intro", "No Revive",
                                             "Player Death"};

// Fixture that boots the whole game for each test, because the interface paths are looked up in
// the live object tree and not in a data file.
class TutorialAssets : public ::testing::Test {
 protected:
  void SetUp() override { test_support::BootTheGame(4.0); }
  void TearDown() override { test_support::ShutTheGame(); }
  // Resolves a path from the same root for all the helpers below; they treat a null result as a
  // path that names nothing.
  static engine::GameObject* At(const std::string& path) {
    return engine::UiLookup::Find(UIScreenManager::notchPositionObj.get(), path);
  }
  // An empty path means the step names no element, so it passes. The check is non-fatal, so one
  // run can report several broken paths.
  static void ExpectPath(const std::string& path, const std::string& where) {
    if (path.empty()) return;
    EXPECT_NE(At(path), nullptr) << where << ": \"" << path << "\" names nothing";
  }
  // Unlike ExpectPath, this doesn't skip an empty path, so callers with an optional path test it
  // first. The ASSERT returns from this helper only; the test goes on to the next step.
  static void ExpectMessage(const std::string& path, const std::string& message, const std::string& where) {
    engine::GameObject* obj = At(path);
    ASSERT_NE(obj, nullptr) << where << ": \"" << path << "\"";
    bool taken = false;
    // One receiver that handles the message is enough, whichever component of the object it is.
    for (const auto& c : obj->components())
      if (auto* r = dynamic_cast<engine::MessageReceiver*>(c.get()))
        taken = taken || r->HandlesMessage(message);
    EXPECT_TRUE(taken) << where << ": nothing at \"" << path << "\" takes \"" << message << "\"";
  }
  // A member, so it exists before SetUp boots the game and is destroyed only after TearDown has
  // shut it.
  engine::test_support::TempDataDir dir{"shamble-tutorial-assets"};
};

TEST_F(TutorialAssets, EveryPathEventRewardAndMessageOfTheAuthoredTutorialsResolves) {
  const nlohmann::ordered_json* record = engine::Resources::Json("tutorials");
  ASSERT_NE(record, nullptr);
  TutorialRecords records;
  std::string error;
  ASSERT_TRUE(TutorialRecords::Read(*record, records, error)) << error;
  ASSERT_GE(records.tutorials.size(), 2u);
  EXPECT_EQ(records.tutorials[0].name, "FirstMatch") << "the first run comes first";
  ASSERT_NE(UIScreenManager::notchPositionObj.get(), nullptr);
  for (const Tutorial& t : records.tutorials) {
    for (std::size_t i = 0; i < t.steps.size(); ++i) {
      // Names the place in failure messages, such as "FirstMatch step 0"; steps count from zero.
      const std::string where = t.name + " step " + std::to_string(i);
      const TutorialStep& s = *t.steps[i];
      // The static_casts below are unchecked, so each case must cast to the step type that belongs
      // to its kind.
      switch (s.kind()) {
        case StepKind::WaitForEvent:
          EXPECT_TRUE(kRaisedEvents.count(static_cast<const WaitForEventStep&>(s).eventName))
              << where << ": nothing raises \"" << static_cast<const WaitForEventStep&>(s).eventName << "\"";
          break;
        case StepKind::SendUIMessage: {
          const auto& m = static_cast<const SendUIMessage&>(s);
          ExpectMessage(m.buttonPath, m.messageName, where);
          break;
        }
        case StepKind::HighlightButton:
          // ExpectPath would let an empty path through, so a highlight without a target has to be
          // refused here; this ASSERT ends the whole test.
          ASSERT_FALSE(static_cast<const HighlightButtonStep&>(s).buttonPath.empty()) << where;
          ExpectPath(static_cast<const HighlightButtonStep&>(s).buttonPath, where);
          break;
        case StepKind::ShowPopup: {
          const auto& p = static_cast<const ShowPopupStep&>(s);
          ExpectPath(p.buttonPath, where);
          if (!p.rewardPath.empty()) {
            engine::GameObject* obj = At(p.rewardPath);
            ASSERT_NE(obj, nullptr) << where;
            bool handler = false;
            for (const auto& c : obj->components())
              handler = handler || dynamic_cast<const IPopupRewardHandler*>(c.get()) != nullptr;
            EXPECT_TRUE(handler) << where << ": no reward at \"" << p.rewardPath << "\"";
            // The reward's step is an index into the descriptions: with three keys, 2 is accepted
            // and 3 fails. The cast keeps the comparison signed.
            EXPECT_LT(p.showRewardAtStep, static_cast<int>(p.descriptionKeys.size())) << where;
          }
          if (!p.rewardMessagePath.empty()) ExpectMessage(p.rewardMessagePath, p.rewardMessage, where);
          // A lookup that gives back the key itself counts as missing text.
          for (const std::string& key : p.descriptionKeys)
            EXPECT_NE(TextLocalizer::GetLocalizedString(key), key) << where << ": no text for " << key;
          break;
        }
        // Other kinds pass unchecked, so a new kind that carries a path or event needs its own
        // case.
        default:
          break;
      }
    }
    for (const std::string& e : t.handleEvents)
      EXPECT_TRUE(kRaisedEvents.count(e)) << t.name << " takes over \"" << e << "\", which nothing raises";
    // These belong to the tutorial and not to a step, so failures carry its name alone.
    for (const SendUIMessage& m : t.postTutorialEvents) ExpectMessage(m.buttonPath, m.messageName, t.name);
  }
  // The tutorials other features name, where those features exist.
  auto named = [&](const std::string& name) {
    for (const Tutorial& t : records.tutorials)
      if (t.name == name) return true;
    return false;
  };
  EXPECT_TRUE(named((*engine::Resources::Json("score"))["randomizeAfterThis"].get<std::string>()));
  engine::GameObject* gameOver = UIScreenManager::gameOver.get();
  // The null guard lets a missing game-over screen fail at the ASSERT below instead of crashing
  // here.
  auto* updater = gameOver ? gameOver->GetComponent<GameOverInformationUpdater>() : nullptr;
  ASSERT_NE(updater, nullptr);
  EXPECT_TRUE(named(updater->reviveTutorial));
  for (const auto& c : (*record)["colliders"])
    for (const auto& t : c["activeDuringThese"]) EXPECT_TRUE(named(t.get<std::string>())) << t;
}

}  // namespace
}  // namespace shamble
