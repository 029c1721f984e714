/*
 * Drives the act clock frame by frame and checks what it tells the rest of the game. Make wires a
 * manager to test data and replaces its neighbours with doubles that record calls in the fixture;
 * StartMoving then starts the clock and Run advances it. An act's threshold is the time spent in
 * the act before it, and from act 1 on each change passes through a slow-motion transition first.
 * Death, continue, pause and restart are then thrown in at chosen moments. The expected times
 * therefore include the transitions' waits as well as the thresholds.
 */
#include "field/acts/acts_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/time/time_scale_manager.h"
#include "foundation/util/math_helpers.h"
#include "foundation/util/utility_functions.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/temp_data_dir.h"

using namespace shamble;
using engine::Engine;
using engine::GameObject;
using engine::Time;

namespace {

// Frames of 1/64 s keep every sum of frame times exact.
constexpr double kFrame = 1.0 / 64.0;

// The arguments of one call to the wave indicator: the wave number, the full length of its
// countdown and how much of that has already passed.
struct WaveShown {
  int wave;
  float seconds;
  float elapsed;
};

// The recorders are members and the doubles call back into them, so a test can read at any time
// what the manager has reported. Engine::Reset does not clear them; a test that builds several
// managers has to do that itself where it matters.
class ActsManagerTest : public ::testing::Test {
 protected:
  // As a member it is built before SetUp and destroyed after TearDown, so the doubles are in place
  // during both resets.
  test_support::ScopedFieldDoubles fieldDoubles;
  void SetUp() override {
    Engine::Reset();
    roster.characterVarsList.resize(kCharacterCount);
    // An act change copies only enabled characters, so all are enabled here and a test switches
    // off the ones it wants missing.
    for (auto& v : roster.characterVarsList) v.enabled = true;
  }
  void TearDown() override { Engine::Reset(); }

  // Acts 1.. with the given thresholds after an act 0; the transition is 0.5 s at half speed.
  static ActsDataObject ActsWithThresholds(std::vector<float> thresholds) {
    ActsDataObject data;
    data.actTransitionAnimDuration = 0.5f;
    data.actTransitionCurve = KeyframeCurve({{0, 0.5f}, {1, 0.5f}});
    data.acts.emplace_back();
    data.acts[0].actName = "act 0";
    // Threshold i goes to act i + 1: {20, 30, 40} means 20 s in act 0, 30 s in act 1 and 40 s in
    // act 2.
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
      Act a;
      a.actName = "act " + std::to_string(i + 1);
      a.enterThreshold = thresholds[i];
      data.acts.push_back(a);
    }
    return data;
  }

  // The manager on an object that was inactive while it was wired, as a scene builds it.
  ActsManager* Make(const ActsDataObject& data) {
    // The manager keeps a pointer to this copy. A test that changes acts after Make must change
    // `acts`; its own `data` no longer has any effect.
    acts = data;
    holder = GameObject::Create("Acts");
    holder->SetActive(false);
    mgr = holder->AddComponent<ActsManager>();
    mgr->actsInfo = &acts;
    mgr->charactersInfo = &roster;
    auto& f = fieldDoubles;
    f.player.fn.IsPlayerHeadActive = [this] { return headActive; };
    f.player.fn.SpeedUp = [this](float p) { speedUps.push_back(p); };
    f.player.fn.IncreaseDist = [this](float d) { cameraSteps.push_back(d); };
    f.player.fn.SetPlayerActsManager = [this](ActsManager& m) { playerActs = &m; };
    // The pools themselves are of no interest here, only that the initialisation happens once.
    f.humans.fn.HumansManagerInitialize = [this](const std::vector<HumanoidPool>&) { ++humanInits; };
    f.humans.fn.ClearActiveHumans = [this] { ++humanClears; };
    f.airStrikes.fn.AirStrikeManagerRestart = [this] { ++airRestarts; };
    f.screens.fn.WaveIndicatorSetWave = [this](int w, float s, float e) { shown.push_back({w, s, e}); };
    f.screens.fn.HideWaveCountdown = [this] { ++countdownHidden; };
    f.screens.fn.WaveTransitionSetWave = [this](int w) { banners.push_back(w); };
    f.services.fn.UpdateActs = [this](int w) { actsReported.push_back(w); };
    f.services.fn.UpdateTime = [this] { ++timeUpdates; };
    f.progression.fn.SurviveWavesTriggered = [this] { ++surviveWaves; };
    // Activated only after all pointers and doubles are set, because activation is when the
    // manager begins to listen. The frame after it lets the manager start up before the test goes
    // on.
    holder->SetActive(true);
    Engine::Frame(kFrame);
    return mgr;
  }

  // Turns seconds into whole frames by rounding: 19.9 s is 1274 frames, or 19.906 s. Times near a
  // threshold need a margin of more than one frame.
  static void Run(double seconds) {
    Engine::RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
  }
  // The same broadcast starts a run and continues it after a death; the manager tells the two
  // apart by its own state.
  void StartMoving() { GameBroadcasts::onPlayerStartMoving(); }

  ActsDataObject acts;
  CharactersDataObject roster;
  GameObject* holder = nullptr;
  ActsManager* mgr = nullptr;
  bool headActive = true;
  ActsManager* playerActs = nullptr;
  std::vector<float> speedUps, cameraSteps;
  std::vector<WaveShown> shown;
  std::vector<int> banners, actsReported;
  int humanInits = 0, humanClears = 0, airRestarts = 0, countdownHidden = 0, timeUpdates = 0,
      surviveWaves = 0;
};

// Acts of 20, 30 and 40 s after act 0, as a run plays them: the first wave spans acts 0 and 1, act 2
// is wave 2 after a transition, act 3 is the last and repeats as waves 4, 5, ...
TEST_F(ActsManagerTest, FourActsCountWavesAndRepeatTheLastAct) {
  ActsDataObject data = ActsWithThresholds({20, 30, 40});
  // Act 2 is left without a speed-up or camera step, so the recorded lists show which acts caused
  // their entries.
  data.acts[1].speedUpPlayer = true;
  data.acts[1].speedUpPercentage = 0.1f;
  data.acts[1].increaseCameraDistance = 1.5f;
  data.acts[3].speedUpPlayer = true;
  data.acts[3].speedUpPercentage = 0.2f;
  data.acts[3].increaseCameraDistance = 2.0f;
  engine::test_support::TempDataDir dataDir{"shamble-acts-test"};
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  Make(data);
  EXPECT_EQ(humanInits, 1);
  StartMoving();
  EXPECT_EQ(playerActs, mgr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].wave, 1);
  // The first wave covers acts 0 and 1, so its countdown is 20 + 30 s.
  EXPECT_FLOAT_EQ(shown[0].seconds, 50);

  // Stops just short of the 20 s threshold; the next 0.2 s crosses it.
  Run(19.9);
  EXPECT_EQ(mgr->GetCurAct(), 0);
  Run(0.2);
  // Leaving act 0 has no transition; wave 1 is shown again with act 1's length.
  EXPECT_EQ(mgr->GetCurAct(), 1);
  EXPECT_EQ(mgr->GetCurWave(), 1);
  EXPECT_TRUE(banners.empty());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].wave, 1);
  EXPECT_FLOAT_EQ(shown[1].seconds, 30);
  EXPECT_EQ(speedUps, std::vector<float>{0.1f});
  EXPECT_EQ(cameraSteps, std::vector<float>{1.5f});
  // Entering act 1 survives nothing yet, as wave 1 is still running; the count begins with wave 2.
  EXPECT_EQ(surviveWaves, 0);
  EXPECT_EQ(actsReported, std::vector<int>{1});

  // 30 s later the banner shows 2 and the game slows down; the act follows the transition's wait.
  Run(29.8);
  EXPECT_TRUE(banners.empty());
  Run(0.3);
  EXPECT_EQ(banners, std::vector<int>{2});
  EXPECT_TRUE(mgr->InWaveTransition());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  // The music slows down with the game, so its pitch has to return to 1 together with the time
  // scale.
  EXPECT_FLOAT_EQ(audio->musicSource()->pitch(), 0.5f);
  // During the transition the old act is still the current one; only the banner is ahead.
  EXPECT_EQ(mgr->GetCurAct(), 1);
  // The slow motion lasts 0.5 s of real time but only 0.25 s of game time at half speed. The other
  // 0.25 s passes at normal speed, so the act changes about 0.75 s after the banner.
  Run(1.0);
  EXPECT_FLOAT_EQ(audio->musicSource()->pitch(), 1.0f);
  EXPECT_FALSE(mgr->InWaveTransition());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(mgr->GetCurAct(), 2);
  EXPECT_EQ(mgr->GetCurWave(), 2);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].wave, 2);
  EXPECT_FLOAT_EQ(shown[2].seconds, 40);
  EXPECT_EQ(surviveWaves, 1);

  // Each transition adds its wait: 0.5 s of game time, half of it at half speed.
  Run(40.0 + 0.8);
  EXPECT_EQ(mgr->GetCurAct(), 3);
  EXPECT_TRUE(mgr->IsLastAct());
  EXPECT_EQ(mgr->GetCurWave(), 3);
  EXPECT_EQ(shown.back().wave, 3);
  EXPECT_FLOAT_EQ(shown.back().seconds, 40);

  // Every further 40 s is a new wave of the same act, with its speed-up and camera step again.
  Run(41.0);
  // A repetition takes 40 s plus the 0.75 s wait, so each run of 41 s contains one new wave: 4,
  // then 5.
  Run(41.0);
  EXPECT_EQ(mgr->GetCurAct(), 3);
  EXPECT_EQ(mgr->GetCurWave(), 5);
  EXPECT_EQ(banners, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(shown.back().wave, 5);
  // One entry for act 1 and one for each of waves 3, 4 and 5, which are all act 3.
  EXPECT_EQ(speedUps, (std::vector<float>{0.1f, 0.2f, 0.2f, 0.2f}));
  EXPECT_EQ(cameraSteps, (std::vector<float>{1.5f, 2.0f, 2.0f, 2.0f}));
  // Waves 2 to 5 each report one survived wave.
  EXPECT_EQ(surviveWaves, 4);
  EXPECT_EQ(actsReported, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ActsManagerTest, SceneObjectComesWithTheShippedRecordsAndWaitsToBeWired) {
  // The object comes inactive so that the scene can wire it first. It listens to broadcasts only
  // while active, and leaves no listener behind when it is switched off.
  ActsManager* shipped = ActsManager::CreateForScene();
  EXPECT_FALSE(shipped->gameObject()->activeSelf());
  ASSERT_NE(shipped->actsInfo, nullptr);
  EXPECT_GE(shipped->ActCount(), 3);
  EXPECT_NE(shipped->pickupsInfo, nullptr);
  EXPECT_NE(shipped->charactersInfo, nullptr);
  EXPECT_TRUE(GameBroadcasts::onPlayerStartMoving.Empty());
  shipped->gameObject()->SetActive(true);
  EXPECT_EQ(GameBroadcasts::onPlayerStartMoving.Count(), 1u);
  shipped->gameObject()->SetActive(false);
  EXPECT_TRUE(GameBroadcasts::onPlayerStartMoving.Empty());
}

TEST_F(ActsManagerTest, StartingTwiceRunsOneClock) {
  Make(ActsWithThresholds({10, 10, 10}));
  StartMoving();
  // A second clock would count 12 s in the 6 s run below, pass the 10 s threshold and leave act 0.
  StartMoving();
  Run(6.0);
  EXPECT_EQ(mgr->GetCurAct(), 0);
  EXPECT_NEAR(mgr->CurTimer(), 6.0f, 0.05f);
}

TEST_F(ActsManagerTest, ClockCountsOnlyWhileThePlayersHeadIsActive) {
  Make(ActsWithThresholds({5, 5, 5}));
  StartMoving();
  Run(2.0);
  const float counted = mgr->CurTimer();
  const int updates = timeUpdates;
  headActive = false;
  // Twice the threshold, so a clock that went on without the head would have changed the act.
  Run(10.0);
  EXPECT_FLOAT_EQ(mgr->CurTimer(), counted);
  EXPECT_EQ(timeUpdates, updates);
  EXPECT_EQ(mgr->GetCurAct(), 0);
  headActive = true;
  // 2 s from before and 3.1 s now pass the 5 s threshold, which shows that the earlier time was
  // kept and not started over.
  Run(3.1);
  EXPECT_EQ(mgr->GetCurAct(), 1);
}

// However the curve is authored (flat at 0, below 0, ending below 1), the game never stops: the
// scale stays at the floor, the act changes after the wait, and the scale is 1 again afterwards.
TEST_F(ActsManagerTest, WaveTransitionNeverFreezesTheGame) {
  const std::vector<std::vector<Keyframe>> curves = {
      {{0, 0}, {1, 0}}, {{0, -2}, {1, -1}}, {{0, 1}, {0.5f, 0.2f}, {1, 0.3f}}};
  for (const auto& keys : curves) {
    // Each curve gets its own engine state, because Make builds another manager on every pass.
    Engine::Reset();
    // The 100 s threshold keeps act 3 out of reach, so the act read after the transition is still
    // act 2.
    ActsDataObject data = ActsWithThresholds({1, 1, 100});
    data.actTransitionAnimDuration = 2.0f;
    data.actTransitionCurve = KeyframeCurve(keys);
    Make(data);
    StartMoving();
    Run(1.1);  // act 1
    ASSERT_EQ(mgr->GetCurAct(), 1);
    float lowest = 1;
    // Ends as soon as the act changes. The limit of 60 s of frames turns a stuck transition into a
    // failed check instead of a test that never returns.
    for (int i = 0; i < 64 * 60 && mgr->GetCurAct() == 1; ++i) {
      Engine::Frame(kFrame);
      // Sampled after every frame, since a curve may touch its lowest point only briefly.
      lowest = std::min(lowest, Time::timeScale());
    }
    EXPECT_EQ(mgr->GetCurAct(), 2) << "the act clock is stuck in the transition";
    EXPECT_GE(lowest, ActsManager::kMinTransitionTimeScale);
    // Time for the slow motion to finish as well, so that a scale left below 1 would show.
    Run(3.0);
    EXPECT_FALSE(mgr->InWaveTransition());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  }
}

TEST_F(ActsManagerTest, PauseHoldsTheTransitionUntilResumed) {
  ActsDataObject data = ActsWithThresholds({1, 1, 1});
  data.actTransitionAnimDuration = 1.0f;
  Make(data);
  StartMoving();
  Run(2.05);  // act 1, then into the transition
  ASSERT_TRUE(mgr->InWaveTransition());
  UtilityFunctions::PauseGame();
  // Many times the length of the transition, so one that counted real time while paused would have
  // ended.
  Run(30.0);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the transition must not lift a pause";
  EXPECT_TRUE(mgr->InWaveTransition());
  EXPECT_EQ(mgr->GetCurAct(), 1);
  UtilityFunctions::UnPauseGame();
  // Back to the transition's half speed rather than to 1, because the slow motion is not over.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  // What is left is at most 1 s of slow motion and 0.5 s at normal speed. Act 2 then lasts 1 s, so
  // the check falls inside it.
  Run(2.0);
  EXPECT_FALSE(mgr->InWaveTransition());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(mgr->GetCurAct(), 2);
}

TEST_F(ActsManagerTest, PauseAtTheEndOfTheTransitionResumesAtNormalSpeed) {
  ActsDataObject data = ActsWithThresholds({1, 1, 1});
  data.actTransitionAnimDuration = 1.0f;
  Make(data);
  StartMoving();
  // Goes frame by frame to stop on the first frame of the transition, as the pause below must hit
  // one particular frame. The limit of 5 s keeps the loop finite.
  for (int i = 0; i < 64 * 5 && !mgr->InWaveTransition(); ++i) Engine::Frame(kFrame);
  ASSERT_TRUE(mgr->InWaveTransition());
  // 64 frames, the whole length of the slow motion.
  Run(1.0);  // the slow motion's last frame: its next step ends it
  ASSERT_TRUE(mgr->InWaveTransition());
  UtilityFunctions::PauseGame();
  // Unlike a pause in the middle, here the slow motion has no time left to wait for, so its last
  // step ends it even though the game stands still.
  Run(0.5);
  EXPECT_FALSE(mgr->InWaveTransition());
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the end of the slow motion keeps a pause";
  UtilityFunctions::UnPauseGame();
  // The pause began at half speed. Ending the transition during the pause must also replace the
  // speed that resuming brings back, or the game would stay slow.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// Fewer than three acts: the first wave's countdown and the thresholds come from the acts that
// exist, and the clock neither reads past the list nor stalls.
TEST_F(ActsManagerTest, ShortActListsAreSafe) {
  // Act 0 gets a threshold of 10 s in the rows that have acts, and that value is used when act 0
  // is itself the last act.
  struct Case {
    std::vector<float> thresholds;  // act 0 plus these (empty and 'none' cases below)
    bool noActs;
    // Thresholds of acts that do not exist are taken from the last one that does, so both short
    // lists give 10 + 10 = 20 s. Without acts it is 0.
    float firstCountdown;
    int actAfter25s;
    // With acts 0 and 1, act 1 begins at 10 s as wave 1. Wave 2 follows at 20 s plus the 0.75 s
    // wait, and wave 3 would come after 30 s, so 25 s falls within wave 2.
    int waveAfter25s;
  };
  const std::vector<Case> cases = {
      {{}, true, 0, 0, 0},
      {{}, false, 20, 0, 2},    // act 0 alone (threshold 10) repeats every 10 s
      {{10}, false, 20, 1, 2},  // act 1 is the last: 10 s in act 0, then every 10 s a wave
  };
  for (const Case& c : cases) {
    Engine::Reset();
    // The fixture's list outlives the engine reset, and shown[0] must belong to this row's
    // manager.
    shown.clear();
    ActsDataObject data;
    if (!c.noActs) {
      data = ActsWithThresholds(c.thresholds);
      data.acts[0].enterThreshold = 10;
    }
    Make(data);
    StartMoving();
    ASSERT_FALSE(shown.empty());
    EXPECT_FLOAT_EQ(shown[0].seconds, c.firstCountdown);
    Run(25.0);
    EXPECT_EQ(mgr->GetCurAct(), c.actAfter25s);
    EXPECT_EQ(mgr->GetCurWave(), c.waveAfter25s);
    // Tests only the row without acts, where the manager must count as being in its last act.
    EXPECT_TRUE(mgr->IsLastAct() || !c.noActs);
  }
}

TEST_F(ActsManagerTest, ContinueResumesTheActWithItsRemainingCountdownAndInheritedKinds) {
  ActsDataObject data = ActsWithThresholds({10, 10, 40});
  // Only act 1 names Navy and only act 2 names Cop, so Navy's 9 s cooldown in act 2 can only be
  // inherited.
  data.acts[1].armedHumanSpawns = {{ArmedHumanType::Navy, 2, 9.0f}};
  data.acts[2].armedHumanSpawns = {{ArmedHumanType::Cop, 3, 8.0f}};
  data.acts[2].increaseCameraDistance = 1.0f;
  data.acts[2].EntrySFX = {engine::AudioClip::Create("sting", 1)};
  Make(data);
  StartMoving();
  Run(10.1);
  ASSERT_EQ(mgr->GetCurAct(), 1);
  EXPECT_FLOAT_EQ(mgr->SpawnTimeOf(ArmedHumanType::Navy), 9.0f);
  EXPECT_EQ(mgr->doneInitialArmedSpawn[ArmedHumanType::Navy].amount, 2);
  // Act 1 ends at 20 s and its transition takes 0.75 s, so act 2 is running at 21.1 s.
  Run(11.0);
  ASSERT_EQ(mgr->GetCurAct(), 2);
  EXPECT_FLOAT_EQ(mgr->SpawnTimeOf(ArmedHumanType::Cop), 8.0f);
  EXPECT_FLOAT_EQ(mgr->SpawnTimeOf(ArmedHumanType::Navy), 9.0f)
      << "a kind the act does not name keeps its cooldown";
  Run(5.0);

  GameBroadcasts::onPlayerDeath();
  EXPECT_EQ(countdownHidden, 1);
  // A spawn time of -1 means that the kind does not come at all.
  EXPECT_FLOAT_EQ(mgr->SpawnTimeOf(ArmedHumanType::Cop), -1);
  EXPECT_FLOAT_EQ(mgr->SpawnTimeOf(ArmedHumanType::Navy), -1);
  // Remembered at the death, for comparison with what the continue shows.
  const float elapsed = mgr->CurTimer();
  const std::size_t steps = cameraSteps.size();
  Run(5.0);
  EXPECT_FLOAT_EQ(mgr->CurTimer(), elapsed) << "nothing counts between the death and the continue";

  // This time the broadcast continues the run: same act and wave, with the full 40 s and the time
  // already used, so the indicator can show the rest.
  StartMoving();
  EXPECT_EQ(mgr->GetCurAct(), 2);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().wave, 2);
  EXPECT_FLOAT_EQ(shown.back().seconds, 40);
  EXPECT_FLOAT_EQ(shown.back().elapsed, elapsed);
  EXPECT_EQ(cameraSteps.size(), steps) << "a resume takes no camera step";
  // The opening group of an armed kind comes once when its act is entered; repeating it after each
  // continue would add enemies every time.
  for (auto& [type, burst] : mgr->doneInitialArmedSpawn) EXPECT_EQ(burst.amount, 0) << "no burst is repeated";
  EXPECT_FLOAT_EQ(mgr->SpawnTimeOf(ArmedHumanType::Cop), 8.0f);
  EXPECT_FLOAT_EQ(mgr->SpawnTimeOf(ArmedHumanType::Navy), 9.0f)
      << "an inherited kind keeps coming after a continue";
  // Inheriting reaches only kinds that an act has named so far; Swat was never named.
  EXPECT_FLOAT_EQ(mgr->SpawnTimeOf(ArmedHumanType::Swat), -1);
  // The remaining countdown and 1 s more, which covers the 0.75 s transition before act 3. It is
  // enough only if the clock kept its elapsed time.
  Run(40.0 - elapsed + 1.0);
  EXPECT_EQ(mgr->GetCurAct(), 3);
}

TEST_F(ActsManagerTest, ContinueDuringActZeroShowsTheWholeFirstWaveAgain) {
  Make(ActsWithThresholds({20, 30, 40}));
  StartMoving();
  Run(8.0);
  GameBroadcasts::onPlayerDeath();
  const float counted = mgr->CurTimer();
  StartMoving();
  EXPECT_EQ(shown.back().wave, 1);
  EXPECT_FLOAT_EQ(shown.back().seconds, 50);
  // The indicator starts the whole first wave afresh, while the act clock below keeps the seconds
  // it has counted.
  EXPECT_FLOAT_EQ(shown.back().elapsed, 0);
  EXPECT_GE(mgr->CurTimer(), counted);
  // Act 1 is reached only because the 8 s before the death still count; from zero the clock would
  // stand at about 12 s.
  Run(20.0 - counted + 0.1);
  EXPECT_EQ(mgr->GetCurAct(), 1);
}

TEST_F(ActsManagerTest, ActChangeCopiesEnabledCharactersAndKeepsEmptyGroups) {
  ActsDataObject data = ActsWithThresholds({1, 1, 1});
  // The disabled Alien sits in the middle of one group and alone in the other, covering both a
  // shortened and an emptied group.
  data.acts[1].civilianSpawns = {{{Characters::Grandma, Characters::Alien, Characters::Yoga}, 40},
                                 {{Characters::Alien}, 25}};
  roster.characterVarsList[static_cast<int>(Characters::Alien)].enabled = false;
  Make(data);
  StartMoving();
  Run(1.1);
  ASSERT_EQ(mgr->GetCurAct(), 1);
  ASSERT_EQ(mgr->curPossibleCivilianSpawns.size(), 2u);
  EXPECT_EQ(mgr->curPossibleCivilianSpawns[0].type,
            (std::vector<Characters>{Characters::Grandma, Characters::Yoga}));
  // The emptied group stays with its rate, so the current groups still match the authored ones
  // index by index.
  EXPECT_TRUE(mgr->curPossibleCivilianSpawns[1].type.empty());
  EXPECT_FLOAT_EQ(mgr->curPossibleCivilianSpawns[1].rateOfAppearance, 25);
  EXPECT_EQ(acts.acts[1].civilianSpawns[0].type.size(), 3u) << "the authored groups stay as they are";
}

TEST_F(ActsManagerTest, RotationPassesMoveTheFirstCharacterToTheNextGroup) {
  ActsDataObject data = ActsWithThresholds({1, 1, 1});
  Act& a = data.acts[1];
  a.shuffleSpawnPools = true;
  // Equal bounds fix the number of passes at exactly one.
  a.shuffleSpawnPoolsMin = a.shuffleSpawnPoolsMax = 1;
  a.civilianSpawns = {{{Characters::Grandma, Characters::Grandpa}, 50},
                      {{Characters::Yoga, Characters::Pirate}, 50}};
  Make(data);
  // What the shuffle of each list gives with this seed.
  std::vector<Characters> g0 = a.civilianSpawns[0].type, g1 = a.civilianSpawns[1].type;
  // The expected lists are shuffled here in group order, then the seed is set again so that the
  // manager draws the same numbers. This holds only as long as nothing else draws a random number
  // before the act change and the manager shuffles its groups in the same order.
  MathHelpers::Seed(7);
  MathHelpers::Shuffle(g0);
  MathHelpers::Shuffle(g1);
  MathHelpers::Seed(7);
  StartMoving();
  Run(1.1);
  ASSERT_EQ(mgr->GetCurAct(), 1);
  // One pass: the first group gives its first to the second, which then gives its first back.
  EXPECT_EQ(mgr->curPossibleCivilianSpawns[0].type, (std::vector<Characters>{g0[1], g1[0]}));
  // The second group started as {g1[0], g1[1]}, got g0[0] at its end and then gave away g1[0] from
  // its front.
  EXPECT_EQ(mgr->curPossibleCivilianSpawns[1].type, (std::vector<Characters>{g1[1], g0[0]}));

  // A first group of one character stops the rotation before anything moves; so do empty groups.
  for (const std::vector<CivilianSpawns>& groups :
       {std::vector<CivilianSpawns>{{{Characters::Grandma}, 50},
                                    {{Characters::Yoga, Characters::Pirate}, 50}},
        std::vector<CivilianSpawns>{{{}, 50}, {{}, 50}}, std::vector<CivilianSpawns>{}}) {
    // Written to `acts`, which the manager points to.
    acts.acts[2].shuffleSpawnPools = true;
    acts.acts[2].shuffleSpawnPoolsMin = 3;
    acts.acts[2].shuffleSpawnPoolsMax = 1;  // bounds given the wrong way round
    acts.acts[2].civilianSpawns = groups;
    // Sets the act and calls the change directly, so that no clock or transition is needed for
    // each set of groups.
    mgr->curAct = 2;
    mgr->DoActChange(true);
    ASSERT_EQ(mgr->curPossibleCivilianSpawns.size(), groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i)
      EXPECT_EQ(mgr->curPossibleCivilianSpawns[i].type.size(), groups[i].type.size());
  }
}

TEST_F(ActsManagerTest, WildRotationBoundsEndQuicklyWithTheGroupsWhole) {
  ActsDataObject data = ActsWithThresholds({1, 1, 1});
  Make(data);
  const int limits[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  // All four pairs of the int limits, including ranges wider than an int can express. The number
  // of passes must be bounded, since some two billion of them would stall the test.
  for (int a : limits)
    for (int b : limits) {
      acts.acts[2].shuffleSpawnPools = true;
      acts.acts[2].shuffleSpawnPoolsMin = a;
      acts.acts[2].shuffleSpawnPoolsMax = b;
      acts.acts[2].civilianSpawns = {{{Characters::Grandma, Characters::Grandpa}, 50},
                                     {{Characters::Yoga, Characters::Pirate, Characters::Civilian}, 50}};
      mgr->curAct = 2;
      mgr->DoActChange(true);
      // Passes only move characters between groups, so the 2 + 3 put in are still 5 whatever the
      // number of passes.
      ASSERT_EQ(mgr->curPossibleCivilianSpawns.size(), 2u);
      EXPECT_EQ(mgr->curPossibleCivilianSpawns[0].type.size() + mgr->curPossibleCivilianSpawns[1].type.size(),
                5u);
    }
}

TEST_F(ActsManagerTest, StopRestoresSpeedUnlessPausedAndRestartGoesBackToActZero) {
  ActsDataObject data = ActsWithThresholds({1, 1, 1});
  // Long enough that the transition is still running 2.1 s after the start: act 1 begins at 1 s
  // and the transition at 2 s.
  data.actTransitionAnimDuration = 5.0f;
  // Gives act 0 one group, so that the restart can be seen to bring back act 0's spawns.
  data.acts[0].civilianSpawns = {{{Characters::Grandma}, 100}};
  Make(data);
  GameObject* coins = GameObject::Create("Coins");
  for (int i = 0; i < 3; ++i) GameObject::Create("Coin", coins);
  mgr->coinsPool = coins;
  StartMoving();
  Run(2.1);
  ASSERT_TRUE(mgr->InWaveTransition());
  // Death in mid-transition has to end the slow motion itself, as the act clock that would have
  // done so stops here.
  GameBroadcasts::onPlayerDeath();
  EXPECT_FALSE(mgr->InWaveTransition());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  StartMoving();
  // The continue resumes act 1, so its end leads into the same transition again.
  Run(2.1);
  ASSERT_TRUE(mgr->InWaveTransition());
  UtilityFunctions::PauseGame();
  GameBroadcasts::onPlayerDeath();
  EXPECT_EQ(Time::timeScale(), 0.0f) << "a paused game stays paused";
  UtilityFunctions::UnPauseGame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "and comes back at normal speed, not in slow motion";

  GameBroadcasts::onRestartGame();
  // Unlike a continue, a restart forgets act, wave and timer.
  EXPECT_EQ(mgr->GetCurAct(), 0);
  EXPECT_EQ(mgr->GetCurWave(), 0);
  EXPECT_FLOAT_EQ(mgr->CurTimer(), 0);
  ASSERT_EQ(mgr->curPossibleCivilianSpawns.size(), 1u);
  // Coins still lying in the field are switched off, not destroyed, so the pool can use them
  // again.
  for (GameObject* c : coins->children()) EXPECT_FALSE(c->activeSelf());
  // Two deaths have come before this, yet the humans were cleared once: only the restart clears
  // them.
  EXPECT_EQ(humanClears, 1);
  EXPECT_GE(airRestarts, 3);
}

TEST_F(ActsManagerTest, RepeatedLastActDoesNotStackItsAmbience) {
  engine::test_support::TempDataDir dataDir{"shamble-acts-test"};
  // Registered before Instance is called, so that the audio manager is built with three secondary
  // sources. With several free sources a stacked loop would really be playing and be counted.
  engine::Templates::Register("AudioManager_Prefab", [](GameObject& root) {
    root.AddComponent<AudioManager>()->numSecondaryAudios = 3;
  });
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  // Act 1 begins at 1 s and act 2 at 3 s as wave 2. Act 2 then repeats every 2 s, giving wave 4 at
  // 7 s; without a transition length no waits are added.
  ActsDataObject data = ActsWithThresholds({1, 2});
  data.actTransitionAnimDuration = 0;
  auto gulls = engine::AudioClip::Create("gulls", 10), battle = engine::AudioClip::Create("battle", 10);
  data.acts[0].AmbienceMusic = gulls;
  data.acts[2].AmbienceMusic = battle;
  data.acts[2].EntrySFX = {engine::AudioClip::Create("sting", 1)};
  Make(data);
  StartMoving();
  Run(1.1 + 2.1 + 2.0 + 2.0);  // act 1, act 2, and two repetitions of act 2
  EXPECT_EQ(mgr->GetCurWave(), 4);
  int playing = 0;
  // Counts sources rather than clips, since the same loop started on two sources is the mistake to
  // detect.
  for (auto* s : audio->ambienceSources()) playing += s->isPlaying() ? 1 : 0;
  EXPECT_EQ(playing, 1) << "act 0's ambience was never started (act 0 is not entered by a change); "
                           "act 2's loop plays once";
  EXPECT_EQ(audio->sfxSource()->lastOneShot(), data.acts[2].EntrySFX[0]);
  // Loops do not end by themselves, so the death has to stop all of them.
  GameBroadcasts::onPlayerDeath();
  for (auto* s : audio->ambienceSources()) EXPECT_FALSE(s->isPlaying());
}

}  // namespace
