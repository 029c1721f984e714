// The HUD's small pieces on their own: the sound timed to a countdown, and the per-frame work of a
// badge, the brain button, the wave meter and the limbo pop-up, which allocates nothing once warm.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/presentation/audio.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "field/pickups/pickup.h"
#include "foundation/localization/language_data.h"
#include "foundation/util/curve.h"
#include "screens/hud/brain_button.h"
#include "screens/hud/hud_manager.h"
#include "screens/hud/limbo_indicator.h"
#include "screens/hud/powerup_indicator.h"
#include "screens/hud/wave_indicator.h"
#include "screens/widgets/countdown.h"
#include "screens/widgets/play_sound_on_countdown.h"
#include "screens/widgets/value_roller.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/engine_test.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/line_port_doubles.h"

namespace shamble {
namespace {

using HudPieces = engine::test_support::EngineTest;

// The start offset is the lead minus the time left, so that sound and countdown end together. One
// countdown here is shorter than the lead and one is longer, and the playback time tells a sound
// that ran on from one begun again at zero.
TEST_F(HudPieces, TheCountdownSoundEndsWithTheCountdownOncePerCountdown) {
  auto* obj = engine::GameObject::Create("Timer");
  auto* countdown = obj->AddComponent<Countdown>();
  auto* source = obj->AddComponent<engine::AudioSource>();
  source->setClip(engine::AudioClip::Create("tick", 3.0f));
  auto* sound = obj->AddComponent<PlaySoundOnCountdown>();
  sound->countdown = countdown;
  sound->source = source;
  // The lead equals the clip's length of 3 s, so a sound begun with 3 s left runs out as the
  // countdown reaches zero.
  sound->soundTime = 3.0f;
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(source->isPlaying()) << "nothing at creation";

  // 2 s with a 3 s lead: at once, a second into the sound.
  countdown->SetTimer(2.0f);
  EXPECT_TRUE(source->isPlaying());
  // Lead 3.0 minus timer 2.0 gives 1.0. The comparison can be this tight because no frame has run
  // since SetTimer.
  EXPECT_FLOAT_EQ(source->time(), 1.0f);
  engine::Engine::RunSeconds(1.0);
  EXPECT_TRUE(source->isPlaying()) << "not started again";
  EXPECT_NEAR(source->time(), 2.0f, 0.05f);

  // 10 s: silent until 3 s remain, then once from the start.
  source->Stop();
  countdown->SetTimer(10.0f);
  EXPECT_FALSE(source->isPlaying());
  // 10 - 6.9 leaves 3.1 s, just outside the lead. The 0.2 s run below leaves 2.9 s, so the sound
  // is then about 0.1 s in.
  engine::Engine::RunSeconds(6.9);
  EXPECT_FALSE(source->isPlaying());
  engine::Engine::RunSeconds(0.2);
  ASSERT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.2f);
  engine::Engine::RunSeconds(2.5);
  // 0.1 + 2.5 gives 2.6 s, still inside the 3 s clip, so the sound has not yet reached its end
  // when it is read.
  EXPECT_NEAR(source->time(), 2.6f, 0.1f) << "once: the sound ran on";
}

TEST_F(HudPieces, BadgeBrainWaveAndLimboFramesAllocateNothingOnceWarmedUp) {
  test_support::ScopedFieldDoubles field;
  field.player.fn.IsPlayerHeadActive = [] { return true; };
  test_support::ScopedLineDoubles line;
  line.pickups.fn.PickupKind = [](LinePickup* p) { return p ? p->MyType : PickupType::None; };

  auto* canvas = engine::GameObject::Create("HUD");
  canvas->AddComponent<engine::Canvas>();
  auto* hud = canvas->AddComponent<HUDManager>();
  hud->score = canvas->AddComponent<ValueRoller>();
  hud->score->label = canvas->AddComponent<engine::TextLabel>();

  // A badge with a looping sound.
  auto* badgeObj = engine::GameObject::Create("Badge", canvas);
  badgeObj->AddComponent<engine::RectTransform>();
  auto* badge = badgeObj->AddComponent<PowerupIndicator>();
  badge->filling = engine::GameObject::Create("Fill", badgeObj)->AddComponent<engine::Image>();
  auto* pickupObj = engine::GameObject::Create("Magnet");
  pickupObj->SetActive(false);
  auto* magnet = pickupObj->AddComponent<Pickup>();
  magnet->MyType = PickupType::Magnet;
  magnet->GrabSound = engine::AudioClip::Create("grab", 0.2f);
  magnet->ActiveSound = engine::AudioClip::Create("loop", 2.0f);

  // The brain button with its count.
  auto* brainObj = engine::GameObject::Create("Brain", canvas);
  brainObj->AddComponent<engine::RectTransform>();
  auto* brain = brainObj->AddComponent<BrainButton>();
  brain->icon = brainObj->AddComponent<engine::Image>();
  brain->countLabel = engine::GameObject::Create("Count", brainObj)->AddComponent<engine::TextLabel>();
  brain->cooldownCountdown = brainObj->AddComponent<Countdown>();

  // The wave meter on its curve.
  auto* waveObj = engine::GameObject::Create("Wave", canvas);
  waveObj->AddComponent<engine::RectTransform>();
  auto* wave = waveObj->AddComponent<WaveIndicator>();
  wave->countdown = waveObj->AddComponent<Countdown>();
  auto* fillObj = engine::GameObject::Create("Fill", waveObj);
  fillObj->AddComponent<engine::RectTransform>()->sizeDelta = engine::Vector2{400, 20};
  wave->filling = fillObj->AddComponent<engine::Image>();
  auto* curve = fillObj->AddComponent<Curve>();
  // The points zigzag across the 400-wide fill: (0, 0), (130, 30), (260, 0), (390, 30).
  for (int i = 0; i < 4; ++i) {
    auto* p = engine::GameObject::Create("P", fillObj);
    p->transform().setLocalPosition({i * 130.0f, (i % 2) * 30.0f, 0});
    curve->points[i] = p;
  }
  wave->curve = curve;
  wave->surfer = engine::GameObject::Create("Surfer", fillObj);

  // The limbo pop-up.
  auto* limboObj = engine::GameObject::Create("Limbo", canvas);
  auto* limbo = limboObj->AddComponent<LimboIndicator>();
  limbo->pointsValue = limboObj->AddComponent<ValueRoller>();
  limbo->pointsValue->label = limboObj->AddComponent<engine::TextLabel>();

  // Warm-up: each piece has run through its states once.
  badge->Init(magnet, 100.0f);
  wave->wavesLabel = engine::GameObject::Create("Waves", waveObj)->AddComponent<engine::TextLabel>();
  // The text goes in before Initialize, and the key is set before SetWave, so that the warm-up
  // already writes a full wave label.
  engine::Resources::PutText("english", R"({"WAVE_NUMBER": "THIS IS WAVE NUMBER [1] OF THE RUN"})");
  LanguageData::Initialize();
  wave->wavesTextKey = "WAVE_NUMBER";
  // 99 has two digits, like the waves 10 to 19 set while counting, so the label's text needs no
  // more room later than it has had here.
  wave->SetWave(99, 500.0f, 0.0f);
  // Eleven characters with the sign, and still within a 32-bit int: a long number for the label to
  // have held before counting starts.
  limbo->Limbo(-2'000'000'000);
  limbo->ZeroPoints();
  brain->AddTutorialBrain();
  engine::Engine::RunSeconds(1.0);
  // After one second the 0.2 s grab sound is over and the loop has taken its place. Asserted here
  // so that the change of clip is known to fall outside the counted frames.
  ASSERT_EQ(badge->audioSource->clip(), magnet->ActiveSound);
  long allocations = 0;
  {
    // The count is read inside this block, before the expectations run, so what the test framework
    // allocates for them is not included.
    engine::test_support::CountAllocations count;
    for (int frame = 0; frame < 600; ++frame) {
      // An act change now and then: a new wave number on the kept text.
      if (frame % 60 == 0) wave->SetWave(10 + frame / 60, 500.0f, frame % 120 ? 20.0f : 0.0f);
      engine::Engine::RunFrames(1);
    }
    allocations = count.count();
  }
  EXPECT_EQ(allocations, 0);
  // Zero allocations would also come from pieces that do nothing, so these checks show that the
  // badge and the meter moved and the label was rewritten.
  EXPECT_LT(badge->filling->fillAmount(), 1.0f);
  EXPECT_GT(wave->filling->fillAmount(), 0.0f);
  // The last change is at frame 540: 10 + 540 / 60 = 19, put in place of [1].
  EXPECT_EQ(wave->wavesLabel->text(), "THIS IS WAVE NUMBER 19 OF THE RUN");
}

}  // namespace
}  // namespace shamble
