/*
 * Plays clips on audio sources and steps the engine for set stretches of time, then compares
 * position, playing state and audibility with values worked out by hand. A test makes a source
 * through the fixture, gives it a clip, starts it and runs frames, since positions move only as
 * the engine runs, while calls such as Pause, Stop or a clip change show at once. Listener pause
 * and volume are static state shared by the sources, so they act on sources that were started
 * earlier.
 */
#include "engine/presentation/audio.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

class AudioTest : public engine::test_support::EngineTest {
 protected:
  // The source comes back without a clip, so a test that wants Play to have an effect must call
  // setClip first.
  AudioSource* NewSource(const std::string& name = "source") {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }
};

TEST_F(AudioTest, ClipEndsAfterItsLengthOfRealTimeWhateverTheTimeScale) {
  auto clip = AudioClip::Create("jingle", 1.0f);
  auto* s = NewSource();
  s->setClip(clip);
  // With the game's time at a standstill, only real time can move the clip: 0.9 s leaves it
  // playing, and 0.15 s more makes 1.05 s, past its 1 s length.
  Time::setTimeScale(0.0f);
  s->Play();
  Engine::RunSeconds(0.9);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.9f, 0.02f);
  Engine::RunSeconds(0.15);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);  // an ended clip is rewound
  EXPECT_EQ(s->clip(), clip);
}

TEST_F(AudioTest, PitchScalesTheSpeedAndALoopWrapsAround) {
  auto* fast = NewSource("fast");
  fast->setClip(AudioClip::Create("a", 1.0f));
  fast->setPitch(2.0f);
  fast->Play();
  auto* looping = NewSource("loop");
  looping->setClip(AudioClip::Create("b", 1.0f));
  looping->setLoop(true);
  looping->Play();
  // At pitch 2, 0.4 s of running covers 0.8 s of clip; after 0.6 s it would be at 1.2 s, so the
  // fast source has ended. The looping one runs 0.4 + 0.2 + 0.9 = 1.5 s in total and wraps once to
  // 0.5 s.
  Engine::RunSeconds(0.4);
  EXPECT_TRUE(fast->isPlaying());
  EXPECT_NEAR(fast->time(), 0.8f, 0.03f);
  Engine::RunSeconds(0.2);
  EXPECT_FALSE(fast->isPlaying());
  Engine::RunSeconds(0.9);
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_NEAR(looping->time(), 0.5f, 0.03f);
}

TEST_F(AudioTest, PausedSourceHoldsItsPositionAndDoesNotCountAsPlaying) {
  auto* s = NewSource();
  s->setClip(AudioClip::Create("a", 2.0f));
  s->Play();
  Engine::RunSeconds(0.5);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  Engine::RunSeconds(1.0);
  EXPECT_NEAR(s->time(), 0.5f, 0.02f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Engine::RunSeconds(0.5);
  EXPECT_NEAR(s->time(), 1.0f, 0.03f);
}

TEST_F(AudioTest, PauseAndUnPauseOfAStoppedSourceStartNothing) {
  auto* s = NewSource();
  s->setClip(AudioClip::Create("a", 2.0f));
  // Pausing a stopped source must leave no paused state behind, or UnPause would start a clip
  // nobody played.
  s->Pause();
  s->UnPause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(s->isPaused());
}

TEST_F(AudioTest, PlayStartsAtTheSetPositionButRestartsAPlayingSource) {
  auto* s = NewSource();
  s->setClip(AudioClip::Create("a", 4.0f));
  s->setTime(1.5f);
  s->Play();
  EXPECT_EQ(s->time(), 1.5f);
  Engine::RunSeconds(0.5);
  EXPECT_NEAR(s->time(), 2.0f, 0.03f);
  // A second Play while playing goes back to 0, not to the 1.5 s set earlier; a set position
  // counts only when the source is stopped.
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
  s->setTime(10.0f);
  EXPECT_EQ(s->time(), 4.0f);  // clamped to the clip
}

TEST_F(AudioTest, NewClipStopsAndRewindsTheSameClipChangesNothing) {
  auto a = AudioClip::Create("a", 4.0f);
  auto* s = NewSource();
  s->setClip(a);
  s->Play();
  Engine::RunSeconds(1.0);
  // Setting the clip it already has must not cut off the sound. Only a different clip stops and
  // rewinds, even one of equal length.
  s->setClip(a);
  EXPECT_TRUE(s->isPlaying());
  s->setClip(AudioClip::Create("b", 4.0f));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, ListenerPauseHoldsOnlySourcesThatDoNotIgnoreIt) {
  auto* held = NewSource("held");
  held->setClip(AudioClip::Create("a", 2.0f));
  auto* free = NewSource("free");
  free->setClip(AudioClip::Create("b", 2.0f));
  free->setIgnoreListenerPause(true);
  held->Play();
  free->Play();
  AudioListener::setPause(true);
  EXPECT_FALSE(held->isPlaying());
  EXPECT_TRUE(held->isPaused());
  EXPECT_TRUE(free->isPlaying());
  Engine::RunSeconds(1.0);
  // Exactly 0, because the pause came before any frame could move the held source.
  EXPECT_EQ(held->time(), 0.0f);
  EXPECT_NEAR(free->time(), 1.0f, 0.03f);
  AudioListener::setPause(false);
  EXPECT_TRUE(held->isPlaying());  // resumes where it was held
  Engine::RunSeconds(0.5);
  EXPECT_NEAR(held->time(), 0.5f, 0.03f);
}

TEST_F(AudioTest, ListenerVolumeAndMuteDecideWhatIsAudible) {
  auto* music = NewSource("music");
  music->setClip(AudioClip::Create("m", 10.0f));
  music->setIgnoreListenerVolume(true);
  auto* sfx = NewSource("sfx");
  sfx->setClip(AudioClip::Create("s", 10.0f));
  music->Play();
  sfx->Play();
  AudioListener::setVolume(0.0f);
  EXPECT_TRUE(music->isAudible());
  EXPECT_FALSE(sfx->isAudible());
  EXPECT_TRUE(sfx->isPlaying());  // silenced, still playing
  AudioListener::setVolume(1.0f);
  music->setMute(true);
  EXPECT_FALSE(music->isAudible());
  EXPECT_TRUE(sfx->isAudible());
  sfx->setVolume(0.5f);
  EXPECT_FLOAT_EQ(sfx->effectiveVolume(), 0.5f);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipUntilTheyEnd) {
  auto* s = NewSource();
  auto shot = AudioClip::Create("click", 0.3f);
  s->PlayOneShot(shot, 0.5f);
  // The same clip twice counts as two shots, so overlapping sounds don't replace each other. They
  // count as playing without a main clip.
  s->PlayOneShot(shot, 0.5f);
  EXPECT_EQ(s->clip(), nullptr);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 2);
  EXPECT_EQ(s->lastOneShot(), shot);
  EXPECT_EQ(s->lastOneShotVolume(), 0.5f);
  Engine::RunSeconds(0.4);
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_FALSE(s->isPlaying());
  s->PlayOneShot(shot);
  s->Stop();
  EXPECT_EQ(s->oneShotCount(), 0);
  s->PlayOneShot(nullptr);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DeactivatingTheObjectStopsTheSource) {
  auto* s = NewSource();
  s->setClip(AudioClip::Create("a", 5.0f));
  s->Play();
  Engine::RunSeconds(1.0);
  // Unlike Pause, this loses the position: 1 s in, the source goes back to 0.
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, PlayWithoutAClipDoesNothing) {
  auto* s = NewSource();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, SourcesAdvanceAgainAfterAnEngineReset) {
  // Leaves the shared listener paused and silent on purpose; if the reset kept either value, it
  // would leak into the next source.
  AudioListener::setPause(true);
  AudioListener::setVolume(0.0f);
  Engine::Reset();
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  auto* s = NewSource();
  s->setClip(AudioClip::Create("a", 5.0f));
  s->Play();
  Engine::RunSeconds(1.0);
  EXPECT_NEAR(s->time(), 1.0f, 0.03f);
}

}  // namespace
