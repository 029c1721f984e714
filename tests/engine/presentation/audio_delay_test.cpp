// A source that starts after a delay: counted on the real clock (while the game's time stands still)
// or on game time (held by the time scale); from the position set before; cancelled by Stop; a bad
// delay is one warning and no sound.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/presentation/audio.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class AudioDelayTest : public test_support::EngineTest {
 protected:
  AudioSource* Source(float clipLength = 10.0f) {
    auto* s = GameObject::Create("countdown")->AddComponent<AudioSource>();
    s->setClip(AudioClip::Create("count", clipLength));
    return s;
  }
  // Frames of 0.1 s of real time until the source plays; the real seconds it took.
  static double SecondsUntilPlaying(AudioSource* s, double limit = 5.0) {
    const double start = Time::realtimeSinceStartup();
    while (!s->isPlaying() && Time::realtimeSinceStartup() - start < limit) Engine::Frame(0.1);
    return Time::realtimeSinceStartup() - start;
  }
};

TEST_F(AudioDelayTest, EachClockCountsItsOwnTime) {
  struct Case {
    AudioClock clock;
    float timeScale;
    double expected;  // real seconds until it plays
  };
  const Case cases[] = {
      {AudioClock::Real, 1.0f, 0.8},
      {AudioClock::Real, 0.0f, 0.8},  // the intro's delay runs while the game stands still
      {AudioClock::Game, 1.0f, 0.8},
      {AudioClock::Game, 0.5f, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.clock) * 10 + c.timeScale);
    Engine::Reset();
    Time::setTimeScale(c.timeScale);
    AudioSource* s = Source();
    s->PlayDelayed(0.75f, c.clock);
    EXPECT_TRUE(s->isScheduled());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(SecondsUntilPlaying(s), c.expected, 1e-6);
    EXPECT_FALSE(s->isScheduled());
    EXPECT_EQ(s->time(), 0.0f) << "it starts in that frame";
    Engine::Frame(0.1);
    EXPECT_NEAR(s->time(), 0.1f, 1e-5f);
  }
  Engine::Reset();
  AudioSource* s = Source();
  s->PlayDelayed(0.0f);
  Engine::Frame(0.1);
  EXPECT_TRUE(s->isPlaying()) << "no delay: the next frame";
}

TEST_F(AudioDelayTest, ItStartsFromThePositionSetBeforeAndStopCancelsIt) {
  AudioSource* s = Source();
  s->setTime(2.25f);  // the intro's countdown sound, 2.25 s in
  s->PlayDelayed(0.3f);
  SecondsUntilPlaying(s);
  EXPECT_NEAR(s->time(), 2.25f, 1e-5f);

  AudioSource* cancelled = Source();
  cancelled->PlayDelayed(0.3f);
  Engine::Frame(0.1);
  cancelled->Stop();
  Engine::RunFrames(10, 0.1);
  EXPECT_FALSE(cancelled->isPlaying());
  AudioSource* disabled = Source();
  disabled->PlayDelayed(0.3f);
  disabled->gameObject()->SetActive(false);
  disabled->gameObject()->SetActive(true);
  Engine::RunFrames(10, 0.1);
  EXPECT_FALSE(disabled->isPlaying()) << "switched off while waiting: the start is dropped";
}

TEST_F(AudioDelayTest, ANegativeOrNonNumberDelayIsOneWarningAndNothingPlays) {
  for (float bad : {-0.75f, NAN, INFINITY, -INFINITY}) {
    SCOPED_TRACE(bad);
    AudioSource* s = Source();
    LogCapture log;
    s->PlayDelayed(bad);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(s->isScheduled());
    Engine::RunFrames(20, 0.1);
    EXPECT_FALSE(s->isPlaying());
  }
  auto* silent = GameObject::Create("silent")->AddComponent<AudioSource>();
  LogCapture log;
  silent->PlayDelayed(0.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "no clip";
  EXPECT_FALSE(silent->isScheduled());
}

}  // namespace
}  // namespace engine
