/*
 * Drives the audio manager through simulated time and checks which source plays which clip, at
 * what position, volume and pitch. Each test starts from a reset engine, and Make obtains the
 * manager from its registered template and gives it clips of known length, so that running the
 * engine for a chosen time lands before or after a clip's end. Music has its own mute, while
 * effects are switched through the listener's volume; pausing goes through the listener and, for
 * an advertisement, holds the music too. State set on the listener or the save manager is shared,
 * so the order of setup matters in the tests that use it.
 */
#include "foundation/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/audio/play_sound.h"
#include "foundation/save/save_manager.h"
#include "tests/support/temp_data_dir.h"

using namespace shamble;
using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::Engine;

namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // The authored pool sizes come with the manager's template, as in the game.
    engine::Templates::Register("AudioManager_Prefab", [](engine::GameObject& root) {
      // Runs when the manager is built from the template, so the sizes are in place before the
      // tests ask for its sources. The counts in the tests below rest on these two numbers.
      auto* a = root.AddComponent<AudioManager>();
      a->numSecondaryAudios = 2;
      a->numLimitedSources = 5;
    });
  }
  void TearDown() override { Engine::Reset(); }

  // The first Instance call creates the manager, so anything that must exist before it, such as
  // saved switches, has to be set up before Make. The clips are assigned only afterwards.
  AudioManager* Make() {
    AudioManager* a = AudioManager::Instance();
    a->menuMusic = menu;
    a->gameMusicIntro = intro;
    a->gameMusic = level;
    a->gameMusicOutro = outro;
    a->oceanClip = ocean;
    a->meleeHitClip = hit;
    a->zombieBiteClip = bite;
    a->zombieDeathClip = death;
    a->zombieFireworkClip = firework;
    a->playerDeathClip = playerDeath;
    return a;
  }
  // Paused sources are not counted, since isPlaying is what decides.
  static int Playing(const std::vector<AudioSource*>& sources) {
    int n = 0;
    for (auto* s : sources) n += s->isPlaying() ? 1 : 0;
    return n;
  }

  // Set up before SetUp runs, so a save manager made in a test finds the temporary directory
  // already there.
  engine::test_support::TempDataDir dataDir{"shamble-audio-test"};
  engine::AudioClipPtr menu = AudioClip::Create("menu", 30);
  // The tests' run times are chosen around the 3 s of the intro and the 2 s of the outro; changing
  // either length shifts when the following loop begins.
  engine::AudioClipPtr intro = AudioClip::Create("intro", 3);
  engine::AudioClipPtr level = AudioClip::Create("level", 40);
  engine::AudioClipPtr outro = AudioClip::Create("outro", 2);
  engine::AudioClipPtr ocean = AudioClip::Create("ocean", 20);
  engine::AudioClipPtr hit = AudioClip::Create("hit", 0.4f);
  engine::AudioClipPtr bite = AudioClip::Create("bite", 0.5f);
  engine::AudioClipPtr death = AudioClip::Create("death", 0.5f);
  engine::AudioClipPtr firework = AudioClip::Create("firework", 0.5f);
  engine::AudioClipPtr playerDeath = AudioClip::Create("playerDeath", 1);
  engine::AudioClipPtr grunt = AudioClip::Create("grunt", 1);
};

TEST_F(AudioManagerTest, BuildsItsSourcesOnceUnderAudioSources) {
  AudioManager* a = Make();
  engine::GameObject* root = a->sourcesRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Audio Sources");
  EXPECT_EQ(root->parent(), a->gameObject());
  auto onRoot = root->GetComponents<AudioSource>();
  // Music, ocean, two ambiences, effects and five limited sources make ten. The ambiences take
  // slots 2 and 3, which puts the effects source at 4.
  ASSERT_EQ(onRoot.size(), 1u + 1u + 2u + 1u + 5u);
  // In order: music, ocean, the ambiences, effects, the limited pool.
  EXPECT_EQ(onRoot[0], a->musicSource());
  EXPECT_EQ(onRoot[1], a->oceanSource());
  EXPECT_EQ(onRoot[4], a->sfxSource());
  // Effects are turned off through the listener's volume, so the music has to ignore it to keep
  // its own switch. The ocean does not, and goes silent with the effects.
  EXPECT_TRUE(a->musicSource()->ignoreListenerVolume());
  EXPECT_TRUE(a->musicSource()->ignoreListenerPause());
  EXPECT_FALSE(a->oceanSource()->ignoreListenerVolume());
  EXPECT_TRUE(a->oceanSource()->ignoreListenerPause());
  for (auto* s : a->ambienceSources()) EXPECT_TRUE(s->ignoreListenerPause());
  EXPECT_TRUE(a->sfxSource()->ignoreListenerPause());
  for (auto* s : a->limitedSources()) {
    // The limited pool obeys both listener settings, which is why the pause screen holds it and
    // the effects switch silences it.
    EXPECT_FALSE(s->ignoreListenerPause());
    EXPECT_FALSE(s->ignoreListenerVolume());
  }
  EXPECT_TRUE(a->positionalSources().empty());
}

TEST_F(AudioManagerTest, SixthCharacterSoundIsDroppedAndNothingElseStops) {
  AudioManager* a = Make();
  // Five sounds fill the pool, as numLimitedSources is 5.
  for (int i = 0; i < 5; ++i) a->PlayLimited(grunt, 0.5f);
  EXPECT_EQ(Playing(a->limitedSources()), 5);
  const float before = a->limitedSources()[0]->time();
  Engine::RunSeconds(0.2);
  auto sixth = AudioClip::Create("sixth", 1);
  a->PlayLimited(sixth, 0.5f);
  // The new sound is dropped; no playing source is taken over for it.
  for (auto* s : a->limitedSources()) EXPECT_EQ(s->clip(), grunt);
  EXPECT_GT(a->limitedSources()[0]->time(), before);  // went on undisturbed
  EXPECT_EQ(a->limitedSources()[0]->volume(), 0.5f);
  // Together with the 0.2 s above this makes 1.2 s, past the 1 s length of the grunts.
  Engine::RunSeconds(1.0);
  a->PlayLimited(sixth, 0.5f);  // once they ended, the first takes it
  EXPECT_EQ(a->limitedSources()[0]->clip(), sixth);
}

TEST_F(AudioManagerTest, PositionalPoolGrowsWhenBusyAndReusesEndedSources) {
  AudioManager* a = Make();
  // The three sounds overlap, so none can reuse another's source and the pool grows to three.
  AudioSource* s1 = a->Play(bite, engine::Vector3{1, 0, 2}, 1, 1);
  AudioSource* s2 = a->Play(bite, engine::Vector3{3, 0, 4}, 0.5f, 1.5f);
  AudioSource* s3 = a->Play(death, engine::Vector3{5, 0, 6}, 1, 1);
  ASSERT_EQ(a->positionalSources().size(), 3u);
  EXPECT_NE(s1, s2);
  EXPECT_EQ(s1->gameObject()->name(), "Audio Source");
  EXPECT_EQ(s1->gameObject()->parent(), a->sourcesRoot());
  EXPECT_EQ(s2->transform().position().x, 3.0f);
  EXPECT_EQ(s2->volume(), 0.5f);
  EXPECT_EQ(s2->pitch(), 1.5f);
  // The longest of the three lasts 0.5 s, so all have ended after 0.6 s.
  Engine::RunSeconds(0.6);
  EXPECT_EQ(Playing(a->positionalSources()), 0);
  // Ended sources are reused in the order they were made, before a new one is added.
  EXPECT_EQ(a->Play(bite, engine::Vector3{}, 1, 1), s1);
  EXPECT_EQ(a->Play(bite, engine::Vector3{}, 1, 1), s2);
  EXPECT_EQ(a->Play(bite, engine::Vector3{}, 1, 1), s3);
  EXPECT_EQ(a->positionalSources().size(), 3u);
  // A null clip returns null and takes no source, so the pool still holds three.
  EXPECT_EQ(a->Play(nullptr, engine::Vector3{}, 1, 1), nullptr);
  // At an emitter's position now; the sound stays there when the emitter moves on.
  auto* emitter = engine::GameObject::Create("gun");
  emitter->transform().setPosition({9, 0, 9});
  // The three sources were just started again and are busy, so this call adds the fourth.
  AudioSource* s4 = a->Play(bite, emitter->transform(), 1, 1);
  emitter->transform().setPosition({0, 0, 0});
  EXPECT_EQ(s4->transform().position().x, 9.0f);
  EXPECT_EQ(a->positionalSources().size(), 4u);
}

TEST_F(AudioManagerTest, MenuMusicAlreadyPlayingIsNotRestartedAndTheOceanGoesOn) {
  AudioManager* a = Make();
  a->PlayMenuBackground();
  EXPECT_EQ(a->musicSource()->clip(), menu);
  EXPECT_TRUE(a->musicSource()->loop());
  EXPECT_TRUE(a->oceanSource()->isPlaying());
  EXPECT_TRUE(a->oceanSource()->loop());
  Engine::RunSeconds(2.0);
  // A restart would put the time back to 0; both sources must stand near 2 s instead.
  a->PlayMenuBackground();
  EXPECT_NEAR(a->musicSource()->time(), 2.0f, 0.05f);
  EXPECT_NEAR(a->oceanSource()->time(), 2.0f, 0.05f);
}

TEST_F(AudioManagerTest, LevelIntroPlaysItsLengthInRealTimeThenTheLoop) {
  AudioManager* a = Make();
  a->PlayMenuBackground();
  engine::Time::setTimeScale(0.0f);  // the intro is timed on the real clock
  a->PlayLevelBackground();
  EXPECT_EQ(a->musicSource()->clip(), intro);
  EXPECT_FALSE(a->musicSource()->loop());
  EXPECT_EQ(a->musicSource()->time(), 0.0f);
  // Just short of the 3 s intro; the 0.2 s that follow bring it to 3.1 s and over the change.
  Engine::RunSeconds(2.9);
  EXPECT_EQ(a->musicSource()->clip(), intro);
  Engine::RunSeconds(0.2);
  EXPECT_EQ(a->musicSource()->clip(), level);
  EXPECT_TRUE(a->musicSource()->loop());
  EXPECT_TRUE(a->musicSource()->isPlaying());
  EXPECT_FALSE(a->musicSequenceRunning());
  // A revive during the intro starts it over.
  a->PlayLevelBackground();
  Engine::RunSeconds(2.0);
  a->PlayLevelBackground();
  // Four seconds have passed since the first of the two calls but only two since the second. Had
  // the first sequence gone on, its loop would have begun at 3 s.
  Engine::RunSeconds(2.0);
  EXPECT_EQ(a->musicSource()->clip(), intro);
}

TEST_F(AudioManagerTest, DeathPlaysTheOutroThenTheMenuLoopAndTheDeathSound) {
  AudioManager* a = Make();
  a->PlayLevelBackground();
  Engine::RunSeconds(1.0);
  a->PlayDeathBackground();
  EXPECT_EQ(a->musicSource()->clip(), outro);
  EXPECT_EQ(a->sfxSource()->lastOneShot(), playerDeath);
  EXPECT_EQ(a->sfxSource()->lastOneShotVolume(), 0.5f);
  // The outro takes 2 s, so the menu loop is in by now. This is also 3.1 s after the level music
  // began, when the dropped intro would have moved on to the level loop.
  Engine::RunSeconds(2.1);
  EXPECT_EQ(a->musicSource()->clip(), menu);  // the level intro's own loop never came
  EXPECT_TRUE(a->musicSource()->loop());
}

TEST_F(AudioManagerTest, MenuMusicStopsARunningIntro) {
  AudioManager* a = Make();
  a->PlayLevelBackground();
  a->PlayMenuBackground();
  EXPECT_FALSE(a->musicSequenceRunning());
  // Runs past the 3 s at which the intro would have handed over to the level loop.
  Engine::RunSeconds(4.0);
  EXPECT_EQ(a->musicSource()->clip(), menu);
}

TEST_F(AudioManagerTest, InterruptAndResumeContinueTheLevelLoopInStep) {
  AudioManager* a = Make();
  a->PlayLevelBackground();
  // Three seconds of intro and one of the loop, which is why the position returned below is near
  // 1.
  Engine::RunSeconds(4.0);
  ASSERT_EQ(a->musicSource()->clip(), level);
  const float at = a->InteruptMusic();
  EXPECT_NEAR(at, 1.0f, 0.05f);
  EXPECT_FALSE(a->musicSource()->isPlaying());
  // The caller gives the position to continue from: 1 s in the loop plus 5 s away makes about 6 s.
  a->ResumeMusic(at + 5.0f);
  EXPECT_TRUE(a->musicSource()->isPlaying());
  EXPECT_NEAR(a->musicSource()->time(), at + 5.0f, 1e-4f);
  a->ResumeMusic(0.0f);  // playing: nothing
  EXPECT_NEAR(a->musicSource()->time(), at + 5.0f, 1e-4f);
}

TEST_F(AudioManagerTest, ResumeAfterADeathDoesNothing) {
  AudioManager* a = Make();
  a->PlayLevelBackground();
  Engine::RunSeconds(4.0);
  const float at = a->InteruptMusic();
  a->PlayDeathBackground();
  a->InteruptMusic();
  // The saved position belongs to the level loop, so it must not be applied to another clip.
  // Resuming works only while the level music is the current one.
  a->ResumeMusic(at);  // the outro
  EXPECT_FALSE(a->musicSource()->isPlaying());
  // Outlasts the 2 s outro, so the music has moved on to the menu loop before the second try.
  Engine::RunSeconds(3.0);
  a->InteruptMusic();
  a->ResumeMusic(at);  // the menu loop
  EXPECT_FALSE(a->musicSource()->isPlaying());
  EXPECT_EQ(a->musicSource()->clip(), menu);
}

TEST_F(AudioManagerTest, UnforcedFireworksSoundEveryOtherTime) {
  AudioManager* a = Make();
  std::vector<int> playing;
  for (int i = 0; i < 4; ++i) {
    a->PlayZombieFirework(false);
    playing.push_back(Playing(a->limitedSources()));
  }
  // Calls one and three make a sound, two and four are skipped, which gives the running counts 1,
  // 1, 2, 2.
  EXPECT_EQ(playing, (std::vector<int>{1, 1, 2, 2}));
  // Forced calls do not take turns: three more sounds on top of two fill all five sources.
  for (int i = 0; i < 3; ++i) a->PlayZombieFirework(true);
  EXPECT_EQ(Playing(a->limitedSources()), 5);
  EXPECT_TRUE(AudioManager::fireworksPlayed);
}

TEST_F(AudioManagerTest, SwitchesAreIndependentForMusicAndEffects) {
  AudioManager* a = Make();
  a->PlayMenuBackground();
  a->PlayLimited(grunt, 1);
  a->PlayAudio(hit);
  a->ToggleAudioEnable(true);
  a->ToggleSFXEnable(false);
  // The music is heard although effects are off, because its source ignores the listener's volume.
  EXPECT_TRUE(a->musicSource()->isAudible());
  EXPECT_FALSE(a->oceanSource()->isAudible());
  EXPECT_FALSE(a->sfxSource()->isAudible());
  EXPECT_FALSE(a->limitedSources()[0]->isAudible());
  a->ToggleAudioEnable(false);
  a->ToggleSFXEnable(true);
  EXPECT_FALSE(a->musicSource()->isAudible());
  EXPECT_TRUE(a->oceanSource()->isAudible());
  EXPECT_TRUE(a->sfxSource()->isAudible());
  EXPECT_TRUE(a->limitedSources()[0]->isAudible());
}

TEST_F(AudioManagerTest, FollowsTheHubsSwitchBroadcasts) {
  AudioManager* a = Make();
  GameBroadcasts::onAudioChanged.Invoke(false);
  GameBroadcasts::onSFXChanged.Invoke(false);
  // The two broadcasts act in different places: the music switch mutes one source, the effects
  // switch sets the volume of the listener.
  EXPECT_TRUE(a->musicSource()->mute());
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  GameBroadcasts::onAudioChanged.Invoke(true);
  GameBroadcasts::onSFXChanged.Invoke(true);
  EXPECT_FALSE(a->musicSource()->mute());
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioManagerTest, CreatedAfterTheHubsBroadcastItAppliesTheSavedSwitches) {
  SaveManager* save = SaveManager::Instance();
  ASSERT_TRUE(save);
  save->SetSoundOn(false);
  save->SetSFXOn(false);
  // The hub's start broadcast went out before any audio manager existed.
  GameBroadcasts::onAudioChanged.Invoke(false);
  GameBroadcasts::onSFXChanged.Invoke(false);
  // Puts the volume back to full, so the 0 found after Make can only come from the saved switch.
  AudioListener::setVolume(1.0f);
  AudioManager* a = Make();
  EXPECT_TRUE(a->musicSource()->mute());
  EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AudioManagerTest, WithoutALoadedSaveItLeavesTheSwitchesToTheHub) {
  AudioManager* a = Make();
  EXPECT_FALSE(SaveManager::Initialized());  // it made none
  EXPECT_FALSE(a->musicSource()->mute());
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioManagerTest, PauseScreenHoldsThePoolsWhileMusicAndOceanGoOn) {
  AudioManager* a = Make();
  a->PlayMenuBackground();
  a->PlayActAmbience(grunt);
  a->PlayLimited(AudioClip::Create("long", 10), 1);
  AudioSource* world = a->Play(AudioClip::Create("long", 10), engine::Vector3{}, 1, 1);
  // This pause goes through the listener, so sources that ignore it play on and the two pools
  // stop.
  a->PauseGameAudio(true);
  EXPECT_TRUE(a->musicSource()->isPlaying());
  EXPECT_TRUE(a->oceanSource()->isPlaying());
  EXPECT_TRUE(a->ambienceSources()[0]->isPlaying());
  EXPECT_TRUE(a->limitedSources()[0]->isPaused());
  EXPECT_TRUE(world->isPaused());
  Engine::RunSeconds(1.0);
  // The sound was paused before a frame had run, so its time must still be 0.
  EXPECT_EQ(world->time(), 0.0f);
  a->PauseGameAudio(false);
  EXPECT_TRUE(world->isPlaying());
}

TEST_F(AudioManagerTest, AdvertisementPauseSilencesAndHoldsAllAndRestoresTheSavedSwitches) {
  SaveManager* save = SaveManager::Instance();
  AudioManager* a = Make();
  a->PlayMenuBackground();
  a->PlayActAmbience(grunt);
  a->PlayLimited(AudioClip::Create("long", 10), 1);
  a->PauseAllAudio(true);
  EXPECT_TRUE(a->musicSource()->mute());
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_TRUE(AudioListener::pause());
  // Music, ocean and ambience ignore the listener's pause, so this hold has to reach them in
  // another way than the pause screen's does.
  for (auto* s : {a->musicSource(), a->oceanSource(), a->ambienceSources()[0], a->limitedSources()[0]})
    EXPECT_TRUE(s->isPaused());
  const float musicAt = a->musicSource()->time();
  Engine::RunSeconds(1.0);
  EXPECT_EQ(a->musicSource()->time(), musicAt);

  struct Case {
    bool sound, sfx;
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    // The switches are saved before unpausing, since UnPauseAllAudio takes the mute and the volume
    // from the save rather than from their values before the pause.
    save->SetSoundOn(c.sound);
    save->SetSFXOn(c.sfx);
    a->PauseAllAudio(true);
    a->UnPauseAllAudio();
    EXPECT_EQ(a->musicSource()->mute(), !c.sound);
    EXPECT_EQ(AudioListener::volume(), c.sfx ? 1.0f : 0.0f);
    EXPECT_FALSE(AudioListener::pause());
    // A muted music source is still playing, so the music keeps moving on in silence and can be
    // heard again at once when it is switched on.
    EXPECT_TRUE(a->musicSource()->isPlaying());
    EXPECT_TRUE(a->limitedSources()[0]->isPlaying());
  }
  // Unpausing clears the pause screen's hold too.
  a->PauseGameAudio(true);
  a->UnPauseAllAudio();
  EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioManagerTest, AmbiencesStackOnFreeSourcesUntilStopped) {
  AudioManager* a = Make();
  auto wind = AudioClip::Create("wind", 5);
  auto gulls = AudioClip::Create("gulls", 5);
  a->PlayActAmbience(wind);
  a->PlayActAmbience(gulls);
  // There are only two ambience sources, and a third clip does not push out either of them.
  a->PlayActAmbience(AudioClip::Create("third", 5));  // both busy: nothing
  auto amb = a->ambienceSources();
  EXPECT_EQ(amb[0]->clip(), wind);
  EXPECT_EQ(amb[1]->clip(), gulls);
  EXPECT_TRUE(amb[0]->loop());
  a->StopActAmbience();
  EXPECT_EQ(Playing(amb), 0);
}

TEST_F(AudioManagerTest, SpeedChangesTheMusicOceanEffectsAndAmbiencesButNotThePools) {
  AudioManager* a = Make();
  a->SetAudioSpeed(0.5f);
  for (auto* s :
       {a->musicSource(), a->oceanSource(), a->sfxSource(), a->ambienceSources()[0], a->ambienceSources()[1]})
    EXPECT_EQ(s->pitch(), 0.5f);
  EXPECT_EQ(a->limitedSources()[0]->pitch(), 1.0f);
  // A positional sound takes its pitch from the call, so neither the speed set before nor the one
  // set after changes it.
  AudioSource* world = a->Play(bite, engine::Vector3{}, 1, 1.25f);
  a->SetAudioSpeed(2.0f);
  EXPECT_EQ(world->pitch(), 1.25f);
}

TEST_F(AudioManagerTest, MissingClipsAreIgnored) {
  AudioManager* a = Make();
  a->PlayAudio(nullptr);
  // A null clip must not start the effects source.
  EXPECT_FALSE(a->sfxSource()->isPlaying());
  a->playerDeathClip = nullptr;
  a->gameMusicOutro = nullptr;
  a->PlayDeathBackground();  // no outro: the menu loop follows on the next frame
  Engine::RunFrames(2);
  EXPECT_EQ(a->musicSource()->clip(), menu);
}

TEST_F(AudioManagerTest, PlaySoundPlaysItsClipAFrameAfterItStarts) {
  AudioManager* a = Make();
  auto* p = engine::GameObject::Create("button")->AddComponent<PlaySound>();
  p->clip = hit;
  Engine::Frame(1.0 / 60);  // starts
  // Nothing yet: the first frame starts the component, and the clip comes on the next one.
  EXPECT_EQ(a->sfxSource()->lastOneShot(), nullptr);
  Engine::Frame(1.0 / 60);
  EXPECT_EQ(a->sfxSource()->lastOneShot(), hit);
  EXPECT_EQ(a->sfxSource()->lastOneShotVolume(), 0.5f);
}

}  // namespace
