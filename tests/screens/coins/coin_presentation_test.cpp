/*
 * Flies coins across a small canvas, one sixtieth of a second per frame, and checks where they
 * start and end, when the two events are heard and what the starter's callback is told. Plain
 * functions listen for the events and write name and time through a file-wide pointer into the
 * running fixture's list. SetUp therefore sets that pointer before it starts listening, and the
 * list is valid just until TearDown. Times are real time, so the checks also hold while the game's
 * own time stands still.
 */
#include "screens/coins/coin_presentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/services/random.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

struct Heard {
  std::string name;
  double at;
};
// Points at the running fixture's events. The listeners use it without a null check, so neither
// event may be raised outside a test's SetUp and TearDown.
std::vector<Heard>* heard = nullptr;
void OnCurrency() {
  heard->push_back({"CurrencyUpdateForPresentation", engine::Time::realtimeSinceStartup()});
}
void OnDone() {
  heard->push_back({"OnPresentationDone", engine::Time::realtimeSinceStartup()});
}

class CoinPresentationTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes draws from engine::Random repeat from run to run, so the timing windows
    // below meet the same flight.
    engine::Random::InitState(7);
    heard = &events;
    EventManager::StartListening("CurrencyUpdateForPresentation", &OnCurrency);
    EventManager::StartListening("OnPresentationDone", &OnDone);
    auto* root = engine::GameObject::Create("UICanvas");
    canvas = root->AddComponent<engine::Canvas>();
    // The spawner sits 200 units below the canvas's top edge: its centre is 100 below the canvas's.
    auto* spawner = engine::GameObject::Create("CoinSpawner", root);
    auto* rect = spawner->AddComponent<engine::RectTransform>();
    rect->Stretch();
    rect->setOffsetMax({0, -200});
    presentation = spawner->AddComponent<CoinPresentation>();
    auto* hudCoin = engine::GameObject::Create("hud_coin", spawner);
    // The HUD coin and the header stand at different places, so the end position alone shows which
    // of them a flight was sent to.
    hudCoin->AddComponent<engine::RectTransform>()->anchoredPosition = engine::Vector2{300, 400};
    auto* header = engine::GameObject::Create("header", spawner);
    header->AddComponent<engine::RectTransform>()->anchoredPosition = engine::Vector2{-300, 600};
    presentation->hud_coin = hudCoin;
    presentation->header = header;
    presentation->rewardImage = "coin";
    engine::Engine::Frame(1.0 / 60);
  }
  void TearDown() override {
    heard = nullptr;
    EngineTest::TearDown();
  }
  // Frames until nothing flies and the end was heard (at most `seconds`); the flying count after each.
  std::vector<int> Run(double seconds = 3) {
    std::vector<int> flying;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      engine::Engine::Frame(1.0 / 60);
      flying.push_back(static_cast<int>(presentation->flying().size()));
    }
    return flying;
  }
  // Returns the first event of that name, or null. The pointer leads into the vector, which may
  // move its contents when another event is heard, so read it before running more frames.
  const Heard* Find(const std::string& name) const {
    for (const Heard& h : events)
      if (h.name == name) return &h;
    return nullptr;
  }
  // A canvas point measured from the bottom left corner, hence half the size. Seen from the
  // spawner's centre the same point lies at (0, 100).
  engine::Vector3 Centre() const {
    const engine::Vector2 size = canvas->rect()->rectSize();
    return {size.x / 2, size.y / 2, 0};
  }
  // Goes through the whole pool and not the flying list, so a coin that has left the list but was
  // never hidden is still counted.
  int CountActiveCoins() const {
    int n = 0;
    for (const CoinInstanceData& c : presentation->pool()) n += c.coinObject->activeSelf();
    return n;
  }

  std::vector<Heard> events;
  engine::Canvas* canvas = nullptr;
  CoinPresentation* presentation = nullptr;
};

TEST_F(CoinPresentationTest, TheHudFlightKeepsBothEndsInThePresentationsSpace) {
  // The canvas's rectangle has its origin at the bottom left: its centre is 100 above the spawner's,
  // and the HUD start is raised by 100.
  presentation->StartPresentation(3, Centre(), false, true);
  EXPECT_NEAR(presentation->startPosition().x, 0, 1e-3);
  // 100 for the lower centre of the spawner plus 100 for the HUD's raise make 200.
  EXPECT_NEAR(presentation->startPosition().y, 200, 1e-3);
  // The end is the HUD coin's own anchored position, unchanged, because that object is a child of
  // the spawner.
  EXPECT_NEAR(presentation->endPosition().x, 300, 1e-3);
  EXPECT_NEAR(presentation->endPosition().y, 400, 1e-3);
  EXPECT_FALSE(presentation->inputBlocked());
}

TEST_F(CoinPresentationTest, AFlightOfTwentyShowsSixteenThatAllLandBeforeTheEnd) {
  const double start = engine::Time::realtimeSinceStartup();
  std::vector<double> told;
  // A finished flight records its time and a cut one records -1, so the single comparison below
  // checks that the starter was told once, with true, and at the moment of the last landing.
  presentation->StartPresentation(20, {0, 0, 0}, false, true, [&](bool f) {
    told.push_back(f ? engine::Time::realtimeSinceStartup() : -1);
  });
  std::vector<int> flying;
  int most = 0;
  double firstLanding = 0;
  for (double t = 0; t < 3; t += 1.0 / 60) {
    const int before = static_cast<int>(presentation->flying().size());
    engine::Engine::Frame(1.0 / 60);
    const int now = static_cast<int>(presentation->flying().size());
    most = std::max(most, now);
    // A fall in the number of flying coins across one frame marks a landing; just the first is
    // kept.
    if (now < before && firstLanding == 0) firstLanding = engine::Time::realtimeSinceStartup();
  }
  EXPECT_EQ(most, 16);
  // Sixteen coins take the pool's places 0 to 15, although twenty were asked for.
  EXPECT_EQ(presentation->lastPoolIndex(), 15);
  const Heard* currency = Find("CurrencyUpdateForPresentation");
  const Heard* done = Find("OnPresentationDone");
  // Both pointers were taken after the last frame, so no later event can move the list under them;
  // the assertion guards the reads that follow.
  ASSERT_TRUE(currency && done);
  EXPECT_GE(currency->at - start, 0.4 - 1e-6);
  // Events are heard on frames, so the upper bounds allow a frame or two of 1/60 s on top of the
  // nominal time.
  EXPECT_LE(currency->at - start, 0.5 + 1.0 / 60);
  EXPECT_LT(currency->at, firstLanding) << "the balance is announced before any coin lands";
  EXPECT_GE(done->at - start, 0.91);
  EXPECT_LE(done->at - start, 1.4 + 2.0 / 60);
  EXPECT_EQ(told, std::vector<double>{done->at}) << "the starter is told with the last landing";
  EXPECT_EQ(CountActiveCoins(), 0);
  // Find() gives just the first match, so a repeated end has to be looked for separately.
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const Heard& h) { return h.name == "OnPresentationDone"; }),
            1);
}

TEST_F(CoinPresentationTest, ASingleCoinStartsLeftOfTheStartAtFullSizeAndFliesStraightIn) {
  const double start = engine::Time::realtimeSinceStartup();
  presentation->StartPresentation(1, {0, 0, 0}, false, true);
  engine::GameObject* coin = nullptr;
  // Steps single frames so that the coin is examined on the very frame it appears, before it has
  // begun to move.
  for (int i = 0; i < 60 && !coin; ++i) {
    engine::Engine::Frame(1.0 / 60);
    if (!presentation->flying().empty()) coin = presentation->flying()[0].coinObject;
  }
  ASSERT_NE(coin, nullptr);
  // 0.3 is a coin's full size here, so a lone coin does not grow into view.
  EXPECT_FLOAT_EQ(coin->transform().localScale().x, 0.3f);
  std::vector<engine::TweenInfo> tweens;
  engine::Tween::Running(coin, tweens);
  EXPECT_TRUE(tweens.empty()) << "no burst: it waits 0.1 s, then flies to the end";
  const engine::Vector2 at = coin->GetComponent<engine::RectTransform>()->anchoredPosition;
  EXPECT_NEAR(at.x, presentation->startPosition().x - 25, 1e-3);
  EXPECT_NEAR(at.y, presentation->startPosition().y, 1e-3);
  Run(2);
  const Heard* done = Find("OnPresentationDone");
  ASSERT_NE(done, nullptr);
  // Both bounds lie 0.2 s under those for the flight of twenty: 0.71 against 0.91 and 1.2 against
  // 1.4.
  EXPECT_GE(done->at - start, 0.71);
  EXPECT_LE(done->at - start, 1.2 + 2.0 / 60);
}

TEST_F(CoinPresentationTest, KeepsRunningWhileTheGameIsPaused) {
  engine::Time::setTimeScale(0);
  presentation->StartPresentation(5, {0, 0, 0}, false, true);
  Run(2);
  EXPECT_NE(Find("OnPresentationDone"), nullptr);
}

TEST_F(CoinPresentationTest, TheHeaderFormBlocksTheUiUntilTheLastCoinLands) {
  presentation->StartPresentation(4, Centre(), true, false);
  EXPECT_TRUE(presentation->inputBlocked());
  EXPECT_NEAR(presentation->endPosition().x, -300, 1e-3);
  EXPECT_NEAR(presentation->startPosition().y, 100 + 200, 1e-3) << "a canvas point, raised by 200";
  bool blockedWhileFlying = true;
  for (int i = 0; i < 180 && !Find("OnPresentationDone"); ++i) {
    engine::Engine::Frame(1.0 / 60);
    // The end is looked for again after the frame, because the frame that lands the last coin also
    // lifts the block and must not count as a gap.
    if (!Find("OnPresentationDone")) blockedWhileFlying = blockedWhileFlying && presentation->inputBlocked();
  }
  EXPECT_TRUE(blockedWhileFlying);
  ASSERT_NE(Find("OnPresentationDone"), nullptr);
  EXPECT_FALSE(presentation->inputBlocked());
}

TEST_F(CoinPresentationTest, OverlappingFlightsEachTellTheirOwnStarter) {
  std::vector<int> told;
  presentation->StartPresentation(3, {0, 0, 0}, false, true, [&](bool) { told.push_back(1); });
  // Twenty frames are a third of a second, too short for the first flight to have ended, so the
  // two really overlap.
  engine::Engine::RunFrames(20);
  presentation->StartPresentation(2, {100, 0, 0}, false, true, [&](bool) { told.push_back(2); });
  Run(3);
  // Just the number of calls is checked, so the order in which the two flights end is left open.
  EXPECT_EQ(told.size(), 2u);
  EXPECT_TRUE(presentation->flying().empty());
}

TEST_F(CoinPresentationTest, NothingToFlyIsDoneAtOnceAndACutFlightTellsItsStarter) {
  std::vector<bool> told;
  presentation->StartPresentation(0, {0, 0, 0}, false, false, [&](bool f) { told.push_back(f); });
  // No frame has run since the call, so an empty flight tells its starter before StartPresentation
  // returns.
  EXPECT_EQ(told, std::vector<bool>{true});
  EXPECT_FALSE(presentation->inputBlocked()) << "an empty header flight blocks nothing";
  presentation->StartPresentation(6, {0, 0, 0}, false, false, [&](bool f) { told.push_back(f); });
  // Half a second in, the coins are still on their way, so hiding the spawner really cuts a
  // flight.
  engine::Engine::RunFrames(30);
  presentation->gameObject()->SetActive(false);
  // Again no frame runs in between: the starter hears false from within SetActive itself.
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  EXPECT_EQ(CountActiveCoins(), 0);
}

}  // namespace
}  // namespace shamble
