// The HUD's power-up badges, brain button, wave meter and limbo pop-up in the assembled game: a run
// through the real screens with the ports as the app installs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/presentation/audio.h"
#include "field/pickups/pickup.h"
#include "field/ports.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_scale_manager.h"
#include "foundation/util/curve.h"
#include "line/control/player_zombie_controller.h"
#include "line/line/limbo_type.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"
#include "progression/score/score_manager.h"
#include "screens/hud/brain_button.h"
#include "screens/hud/hud_manager.h"
#include "screens/hud/limbo_indicator.h"
#include "screens/hud/powerup_indicator.h"
#include "screens/hud/wave_indicator.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/widgets/countdown.h"
#include "screens/widgets/value_roller.h"
#include "tests/app/game_boot.h"
#include "tests/support/line_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using S = UIScreenManager;

// Boots the whole game for each test and plays through the real screens. Tests start a run with
// Play, hand power-ups to the player's line or straight to the HUD, then step the engine and read
// the badges. Pickups from MakePickup stay listed in made_ until TearDown.
class HudPowerupsInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrintToStderr(false);
    // The score keeper's statics outlive a booted game, so they are cleared on both sides of the
    // test; otherwise one test's score could show in the next.
    ScoreManager::ResetStatics();
    test_support::BootPastTheTutorial(4.0);  // past the splash, on the main screen
  }
  void TearDown() override {
    // The test's own pickups go first, while the game is still up. One that is already gone is
    // passed over, so it is not destroyed twice.
    for (engine::GameObject* g : made_)
      if (g && g->isPresent()) engine::Object::DestroyImmediate(g);
    test_support::ShutTheGame();
    ScoreManager::ResetStatics();
    engine::Log::SetPrintToStderr(true);
  }
  template <class F>
  static bool RunUntil(F condition, double seconds) {
    // The condition is asked before each frame, so one that already holds costs no frame, and once
    // more after the last. Eight seconds allow about 480 frames, with each frame counted as a
    // sixtieth of a second.
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      engine::Engine::RunFrames(1);
    }
    return condition();
  }
  static HUDManager* Play() {
    GameManager::Instance()->onButtonPressed("Intro");
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value. On
    // a timeout the test goes on, which is why callers check the returned HUD for null.
    EXPECT_TRUE(RunUntil([] { return S::IsInHUD(); }, 8.0));
    return S::hudManager.get();
  }
  static ZombieLine* Line() {
    PlayerZombieController* p = S::playerZombie();
    // Null before there is a player, so conditions polled during a run can ask for the line at any
    // frame.
    return p ? p->MyLine.get() : nullptr;
  }
  static engine::AudioSource* Music() { return AudioManager::Instance()->musicSource(); }
  // The run's music on its loop, at `at` seconds.
  static void MusicLoopAt(float at) {
    AudioManager* audio = AudioManager::Instance();
    // Another clip may still be playing as the run starts, and a position set then would be on the
    // wrong one. A timeout here leaves only this helper: the calling test carries on.
    ASSERT_TRUE(RunUntil([&] { return Music()->clip() == audio->gameMusic && Music()->isPlaying(); }, 10.0));
    Music()->setTime(at);
  }
  // A power-up object of the beach with its sounds (the scene's carry none).
  Pickup* MakePickup(PickupType type, float grabSeconds, float loopSeconds, bool interrupts) {
    auto* obj = engine::GameObject::Create("TestPickup");
    // Switched off before the component is added, so it never stands on the beach as a pickup the
    // line could run into. The badges only need its kind and its sounds.
    obj->SetActive(false);
    made_.push_back(obj);
    auto* p = obj->AddComponent<Pickup>();
    p->MyType = type;
    p->GrabSound = engine::AudioClip::Create("grab", grabSeconds);
    p->ActiveSound = engine::AudioClip::Create("loop", loopSeconds);
    p->EndSound = engine::AudioClip::Create("end", 0.5f);
    p->interuptMusic = interrupts;
    return p;
  }
  static engine::GameObject* IconHolder(PowerupIndicator& b) { return b.icon.get(); }
  std::vector<engine::GameObject*> made_;
  engine::test_support::TempDataDir dir{"shamble-hud-powerups"};
};

TEST_F(HudPowerupsInGame, ARenewedMagnetRestartsItsTimeWithOneIconAndOneGrabSound) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  // The one-second grab sound sets the timing below: the renewal at 0.5 s falls inside it, and the
  // check at 0.5 + 0.8 = 1.3 s falls after it.
  Pickup* magnet = MakePickup(PickupType::Magnet, 1.0f, 5.0f, false);
  Line()->EnableMagnet(magnet);
  PowerupIndicator* badge = hud->FindIndicator(PickupType::Magnet);
  ASSERT_NE(badge, nullptr);
  ASSERT_EQ(IconHolder(*badge)->childCount(), 1) << "the magnet's icon";
  EXPECT_EQ(hud->powerupHolder->GetChild(0)->GetComponent<PowerupIndicator>(), badge);
  engine::AudioSource& source = *badge->audioSource;
  EXPECT_EQ(source.clip(), magnet->GrabSound);
  EXPECT_TRUE(source.isPlaying());
  // Read from the badge instead of written as a number, so the test holds for whatever time the
  // magnet's tier gives. It must exceed a second, or the badge could end before it is renewed.
  const float full = badge->countdown->time();
  EXPECT_GT(full, 1.0f);

  engine::Engine::RunSeconds(0.5);
  // Half a second has run; the tenth of slack covers the rounding to whole frames.
  EXPECT_LT(badge->countdown->Timer(), full - 0.4f);
  EXPECT_LT(badge->filling->fillAmount(), 1.0f) << "the fill drains";
  // About 0.5 s into the grab sound. A renewal that played the sound again would put this back to
  // 0.
  const float grabAt = source.time();
  Line()->EnableMagnet(magnet);
  EXPECT_EQ(hud->FindIndicator(PickupType::Magnet), badge) << "renewed in place";
  EXPECT_EQ(hud->powerupHolder->childCount(), 1);
  EXPECT_EQ(IconHolder(*badge)->childCount(), 1) << "no second icon";
  EXPECT_FLOAT_EQ(badge->countdown->Timer(), full) << "the time starts again";
  EXPECT_EQ(source.clip(), magnet->GrabSound);
  EXPECT_FLOAT_EQ(source.time(), grabAt) << "no second grab sound";

  // After the grab sound the loop plays; the end stops it, "Done", and the badge hides, kept.
  engine::Engine::RunSeconds(0.8);
  EXPECT_EQ(source.clip(), magnet->ActiveSound);
  EXPECT_TRUE(source.loop());
  // The renewal set the countdown back to its full time, so the wait is measured from that, with
  // two seconds to spare.
  ASSERT_TRUE(RunUntil([&] { return hud->FindIndicator(PickupType::Magnet) == nullptr; }, full + 2.0));
  EXPECT_FALSE(source.isPlaying());
  engine::Engine::RunSeconds(0.5);
  EXPECT_FALSE(badge->gameObject()->activeSelf());

  // The next grab of another kind takes the kept badge and shows that kind's icon.
  Pickup* boombox = MakePickup(PickupType::Boombox, 0.2f, 5.0f, false);
  Line()->EnableBoombox(boombox);
  EXPECT_EQ(hud->FindIndicator(PickupType::Boombox), badge);
  EXPECT_EQ(hud->powerupHolder->childCount(), 1);
  EXPECT_TRUE(badge->gameObject()->activeSelf());
  // The icon left from the magnet may hang in the holder until a frame has passed, so the count
  // waits for one.
  engine::Engine::RunFrames(1);
  EXPECT_EQ(IconHolder(*badge)->childCount(), 1) << "the magnet's icon went";
}

TEST_F(HudPowerupsInGame, AnInterruptingPowerupEndingInItsGrabSoundNeverStopsTheMusic) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  MusicLoopAt(5.0f);
  // The grab sound lasts two seconds and the power-up is removed after 60 frames, one second in,
  // so its loop never gets to start.
  Pickup* boombox = MakePickup(PickupType::Boombox, 2.0f, 30.0f, true);
  hud->SetPowerup(boombox, Line());
  for (int frame = 0; frame < 60; ++frame) {
    engine::Engine::RunFrames(1);
    ASSERT_TRUE(Music()->isPlaying()) << "frame " << frame;
  }
  // The music is near 6 s here and the badge's own sound near 1 s. Handing the badge's position to
  // the music on removal would show as a jump backwards.
  const float musicAt = Music()->time();
  hud->RemovePowerup(PickupType::Boombox);
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_GT(Music()->time(), musicAt) << "not sought back";
}

// A music-interrupting power-up of `seconds`, on a badge of the HUD's template, taken with the run's
// music at `musicAt`: the loop takes the music when the grab sound ends, and the music comes back
// where the loop got to, inside its clip. (On the main screen with its pause released: a run's line
// would crash into a wall before ten seconds are out.)
void InterruptFor(Pickup* boombox, float musicAt, float seconds) {
  // The timings below need a pickup whose grab sound lasts one second, a loop longer than musicAt
  // + seconds, and more than 1.1 seconds in all.
  TimeScaleManager::ReleaseAll();
  engine::Time::setTimeScale(1.0f);
  AudioManager* audio = AudioManager::Instance();
  engine::AudioSource* music = audio->musicSource();
  const float musicLength = audio->gameMusic->length();
  music->setClip(audio->gameMusic);
  music->setLoop(true);
  music->setTime(musicAt);
  music->Play();
  auto* root = engine::GameObject::Create("BadgeHolder");
  engine::GameObject* made = engine::Templates::Instantiate("HudPowerupIndicator", root);
  ASSERT_NE(made, nullptr);
  PowerupIndicator* badge = made->GetComponent<PowerupIndicator>();
  badge->Init(boombox, seconds + 5.0f);  // the stop below ends it, not its own time
  // A tenth of a second past the end of the grab sound, so the loop has just taken over.
  engine::Engine::RunSeconds(1.1);
  EXPECT_FALSE(music->isPlaying()) << "the loop took the music";
  engine::AudioSource& loop = *badge->audioSource;
  EXPECT_EQ(loop.clip(), boombox->ActiveSound);
  // The music played on through the one-second grab sound.
  EXPECT_NEAR(loop.time(), musicAt + 1.1f, 0.05f) << "from the music's position";
  EXPECT_TRUE(loop.ignoreListenerPause());
  // The 1.1 seconds already run are taken off, so the interruption lasts the given time in total,
  // grab sound included.
  engine::Engine::RunSeconds(seconds - 1.1f);
  const float loopAt = loop.time();
  badge->Stop();
  EXPECT_TRUE(music->isPlaying());
  // The loop may be longer than the music, so its position is wrapped by the music's length. One
  // that got to 15 s of a 64 s clip stays at 15 s.
  EXPECT_NEAR(music->time(), std::fmod(loopAt, musicLength), 0.05f);
  EXPECT_LT(music->time(), musicLength);
  EXPECT_FALSE(loop.isPlaying());
  EXPECT_FALSE(loop.ignoreListenerPause());
  engine::Engine::RunSeconds(0.5);
  EXPECT_FALSE(made->activeSelf());
  // The badge was made under this root and goes with it.
  engine::Object::Destroy(root);
}

TEST_F(HudPowerupsInGame, ATenSecondInterruptionResumesTheMusicWhereTheLoopGot) {
  // From 5 s, ten seconds later the loop is at 15 s, short of both its own end and the music's, so
  // nothing wraps.
  InterruptFor(MakePickup(PickupType::Boombox, 1.0f, 30.0f, true), 5.0f, 10.0f);
}

TEST_F(HudPowerupsInGame, ALoopThatRanPastTheMusicsEndResumesItInsideItsClip) {
  const float musicLength = AudioManager::Instance()->gameMusic->length();
  // In a 64 s clip the music starts at 62 s. Six seconds later the loop is at 68 s, and 68 - 64
  // puts the music at 4 s. The half second InterruptFor runs after the stop makes that 4.5 s.
  InterruptFor(MakePickup(PickupType::Boombox, 1.0f, 100.0f, true), musicLength - 2.0f, 6.0f);
  EXPECT_NEAR(Music()->time(), 4.5f, 0.1f) << "62 + 1 + 5 seconds, then half a second, into a 64 s clip";
}

TEST_F(HudPowerupsInGame, TheMusicSwitchMutesAnInterruptingLoopAtOnce) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  MusicLoopAt(5.0f);
  Pickup* boombox = MakePickup(PickupType::Boombox, 0.5f, 30.0f, true);
  hud->SetPowerup(boombox, Line());
  PowerupIndicator* badge = hud->FindIndicator(PickupType::Boombox);
  // Past the half-second grab sound, so it is the loop that gets muted below.
  engine::Engine::RunSeconds(0.7);
  engine::AudioSource& loop = *badge->audioSource;
  ASSERT_TRUE(loop.isPlaying());
  EXPECT_FALSE(loop.mute());
  // The saved sound setting stays off from here on. That the loop is heard again after the event
  // carries true shows it follows the event's value and not this setting.
  SaveManager::Instance()->SetSoundOn(false);
  GameManager::onAudioChanged.Invoke(false);
  EXPECT_TRUE(loop.mute());
  GameManager::onAudioChanged.Invoke(true);
  EXPECT_FALSE(loop.mute());
  hud->RemovePowerup(PickupType::Boombox);
  GameManager::onAudioChanged.Invoke(false);
  EXPECT_FALSE(loop.mute()) << "a stopped badge no longer listens";
}

TEST_F(HudPowerupsInGame, APowerupWithoutAnIconEntryShowsNoneAndLogs) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  Pickup* magnet = MakePickup(PickupType::Magnet, 0.2f, 1.0f, false);
  hud->SetPowerup(magnet, Line());
  PowerupIndicator* badge = hud->FindIndicator(PickupType::Magnet);
  ASSERT_NE(badge, nullptr);
  // The badge is made and ended by the HUD first, so it holds an old magnet icon when it is taken
  // up again without an icon table.
  hud->RemovePowerup(PickupType::Magnet);
  engine::Engine::RunSeconds(0.5);
  badge->powerupData.clear();
  engine::LogCapture log;
  // Init is called directly here, past the HUD, so the hidden badge has to be switched on by hand.
  badge->gameObject()->SetActive(true);
  badge->Init(magnet, 3.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No icon for power-up kind"));
  EXPECT_FALSE(IconHolder(*badge)->GetChild(0)->activeSelf()) << "the old icon is not shown";
  // A zero-length renewal: the kind still comes from the pickup (no crash, no lookup by time).
  badge->Stop();
  engine::Engine::RunSeconds(0.5);
  badge->gameObject()->SetActive(true);
  badge->Init(magnet, 0.0f);
  // With no time left the badge reports no kind at once; that it has retired is only read after
  // frames have run.
  EXPECT_EQ(badge->PickupType(), PickupType::None);
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(badge->retired());
}

TEST_F(HudPowerupsInGame, TheBrainButtonSpendsTutorialBrainsFirstAndRefusesWithoutBrainsOrAfterDeath) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  BrainButton* brain = hud->brainButton.get();
  ASSERT_NE(brain, nullptr);
  const LinePorts game = linePorts();
  // The doubles start from the game's own ports, copied just before, so the shield still reaches
  // the HUD and only the analytics call below is replaced.
  test_support::ScopedLineDoubles doubles{game};
  int boosts = 0;
  doubles.analytics.fn.UsedBoost = [&](const std::string& b) { boosts += b == "Brain"; };
  SaveManager& save = *SaveManager::Instance();

  // No brain at all: nothing.
  save.SetSaveData("BrainPowerups", 0);
  brain->additionalBrains = 0;
  brain->Activate();
  EXPECT_FALSE(Line()->HasShield());
  EXPECT_EQ(boosts, 0);

  // One granted by the tutorial (by its message) and three bought: the granted one goes first.
  save.SetSaveData("BrainPowerups", 3);
  engine::UiMessages::Send(brain->gameObject(), "AddTutorialBrain");
  engine::Engine::RunFrames(1);
  // Three bought and one granted. After the use below the save still holds 3 and the granted count
  // is 0.
  EXPECT_EQ(brain->countLabel->text(), "4");
  EXPECT_TRUE(fieldPorts().screens->CanUseBrain());
  brain->Activate();
  EXPECT_TRUE(Line()->HasShield());
  EXPECT_EQ(save.GetIntSaveData("BrainPowerups", -1), 3);
  EXPECT_EQ(brain->additionalBrains, 0);
  EXPECT_EQ(brain->countLabel->text(), "3");
  EXPECT_EQ(boosts, 1);
  EXPECT_NE(hud->FindIndicator(PickupType::Shield), nullptr) << "the shield's badge";

  // While shielded the cooldown waits, the button is grey and refuses.
  engine::Engine::RunSeconds(1.0);
  // A second has passed and the timer still stands at its full length: the cooldown does not start
  // until the shield is gone.
  EXPECT_FLOAT_EQ(brain->cooldownCountdown->Timer(), brain->cooldownTime);
  EXPECT_FALSE(fieldPorts().screens->CanUseBrain());
  EXPECT_FLOAT_EQ(brain->icon->GetMaterialFloat("_filling"), 0.0f);
  EXPECT_NE(brain->countLabel->color(), (engine::Color{1, 1, 1, 1}));
  brain->Activate();
  EXPECT_EQ(save.GetIntSaveData("BrainPowerups", -1), 3);
  // The count label's first child is a label of its own and has to turn grey along with it.
  EXPECT_EQ(brain->countLabel->gameObject()->GetChild(0)->GetComponent<engine::TextLabel>()->color(),
            brain->countLabel->color());

  // After the line's death the button refuses, whatever the cooldown.
  ASSERT_TRUE(RunUntil([] { return Line() && Line()->TempPause(); }, 60.0));
  // With the cooldown set to nothing left, it cannot be what makes the button refuse.
  brain->cooldownCountdown->SetTimer(0.0f);
  EXPECT_FALSE(brain->CanUseBrain());
}

TEST_F(HudPowerupsInGame, AnActResumedAt20Of60SecondsPutsTheSurferAThirdAlong) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  WaveIndicator* wave = hud->waveIndicator.get();
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->wavesLabel->text(), "WAVE 1") << "the acts set the first wave as the run starts";
  ASSERT_TRUE(RunUntil([] { return fieldPorts().player->IsPlayerHeadActive(); }, 5.0));
  fieldPorts().screens->WaveIndicatorSetWave(2, 60.0f, 20.0f);
  EXPECT_EQ(wave->wavesLabel->text(), "WAVE 2");
  engine::Engine::RunFrames(1);
  // Normalized gives the share of time left: 40 of 60 seconds is two thirds, so the surfer is one
  // third along the curve.
  const float t = 1.0f - wave->countdown->Normalized();
  EXPECT_NEAR(t, 1.0f / 3.0f, 0.01f);
  const engine::Vector3 at = wave->surfer->transform().position();
  const engine::Vector3 want = wave->curve->Calculate(t);
  // (the surfer was placed in the frame, a frame's time before t was read)
  EXPECT_NEAR(at.x, want.x, 0.5f);
  EXPECT_NEAR(at.y, want.y, 0.5f);
  EXPECT_GT(wave->filling->fillAmount(), 0.2f);
  EXPECT_LT(wave->filling->fillAmount(), 0.45f);

  // The banner between waves shows the number and hides itself.
  fieldPorts().screens->WaveTransitionSetWave(3);
  // The object that is shown and hidden is the parent of the one carrying the number.
  engine::GameObject* banner = hud->waveTransition->gameObject()->parent();
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(hud->waveTransition->waveNumberText->text(), "3");
  ASSERT_TRUE(RunUntil([&] { return !banner->activeSelf(); }, 3.0));
}

TEST_F(HudPowerupsInGame, TwoQuickLimbosPutTheFirstOnesPointsIntoTheScoreWhenTheSecondShows) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  LimboIndicator* limbo = hud->limboIndicator.get();
  ASSERT_NE(limbo, nullptr);
  ValueRoller& score = *hud->score;
  ValueRoller& shown = *limbo->pointsValue;
  const int before = score.Value();
  engine::LogCapture log;
  linePorts().score->AddLimboScore(LimboType::VolleyballNet, 1);
  // The pop-up shows its points at once without rolling, so they can be read in the same frame.
  // They are worked out by the score keeper, so the test takes the figure from here.
  const int first = shown.DisplayValue();
  ASSERT_GT(first, 0);
  EXPECT_EQ(shown.Value(), first);
  EXPECT_EQ(score.Value(), before) << "the HUD has not caught up yet";
  engine::Engine::RunFrames(2);
  // Taken after two frames because walking may have scored in between. The first limbo's points
  // are still not in it, as the sum below shows.
  const int walked = score.Value();
  linePorts().score->AddLimboScore(LimboType::LimboBar, 2);
  EXPECT_EQ(score.Value(), walked + first);
  // The log line carries the points, then the score they led to: 50 points on a score of 12 would
  // read "50 62".
  EXPECT_TRUE(
      log.Contains("POINTS FOR LIMBO: " + std::to_string(first) + " " + std::to_string(walked + first)));
  EXPECT_GT(shown.DisplayValue(), 0) << "the second one's points at once";
  EXPECT_EQ(shown.Value(), shown.DisplayValue());
}

}  // namespace
}  // namespace shamble
