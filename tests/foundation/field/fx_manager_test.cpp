/*
 * Checks the effect pools: each is a container of inactive copies, and a spawn takes the first
 * inactive child, activates it and puts it on ActiveFX. Every frame the manager updates the listed
 * effects and drops those that report their end, which makes them free again; a restart broadcast
 * switches off whatever is listed. The manager reads its pool declarations when it starts, so
 * tests call AddPool first, then StartManager, and only then spawn. FakeEffect replaces real
 * particles with a frame counter, so the moment an effect ends is exact.
 */
#include "foundation/field/fx_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/core/game_broadcasts.h"

using namespace shamble;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;

namespace {

// A stand-in for the particle controller: plays for a number of frames, then switches itself off.
class FakeEffect : public TrackedEffect {
 public:
  // Shared by all fakes and copied at activation, so a test must set it before it spawns. SetUp
  // restores 3 because a changed value would leak into the next test.
  static inline int lifetimeFrames = 3;
  int activations = 0;
  int framesLeft = 0;
  // The effect switches its own object on; activations lets a test tell a real spawn from an
  // object that was merely made active.
  void ActivateParticle(const Vector3& position) override {
    ++activations;
    transform().setPosition(position);
    gameObject()->SetActive(true);
    framesLeft = lifetimeFrames;
  }
  bool UpdateParticle() override {
    // With a lifetime of 2, the first update takes framesLeft from 2 to 1 and returns true; the
    // second takes it to 0, switches the object off and returns false. An object that is already
    // inactive returns false without counting down.
    if (gameObject()->activeSelf() && --framesLeft > 0) return true;
    gameObject()->SetActive(false);
    return false;
  }
};

// Keeps the last text it was given, so a test can see that it reached the label on the spawned
// object.
class FakeLabel : public EffectLabel {
 public:
  std::string text;
  void SetLabelText(const std::string& t) override { text = t; }
};

class FXManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    FakeEffect::lifetimeFrames = 3;
    holder = GameObject::Create("FXManager");
    fx = holder->AddComponent<FXManager>();
  }
  void TearDown() override { engine::Engine::Reset(); }

  // A container of `size` inactive effect copies, declared under `name`.
  GameObject* AddPool(const std::string& name, int size, bool withLabel = false) {
    GameObject* container = GameObject::Create(name, holder);
    for (int i = 0; i < size; ++i) {
      GameObject* e = GameObject::Create(name + std::to_string(i), container);
      e->AddComponent<FakeEffect>();
      if (withLabel) e->AddComponent<FakeLabel>();
      // Being inactive is what marks a copy as free; one left active would never be handed out.
      e->SetActive(false);
    }
    fx->pools.push_back({name, container});
    return container;
  }
  // Has no bounds or null check: the index must lie within the size given to AddPool.
  static FakeEffect* Effect(GameObject* container, int i) {
    return container->GetChild(i)->GetComponent<FakeEffect>();
  }
  static int ActiveChildren(GameObject* container) {
    int n = 0;
    for (auto* c : container->children()) n += c->activeSelf();
    return n;
  }
  // The first frame starts the manager, which registers the pools and begins to listen for
  // restarts.
  void StartManager() { engine::Engine::Frame(1.0 / 60.0); }

  GameObject* holder = nullptr;
  FXManager* fx = nullptr;
};

TEST_F(FXManagerTest, PoolUnderExhaustionDropsTheRequestSilently) {
  GameObject* crash = AddPool("Crash", 3);
  StartManager();
  LogCapture cap;
  // Four requests meet three copies: 0, 1 and 2 go to the children of the same index, and the
  // request at x = 3 is dropped.
  for (int i = 0; i < 4; ++i) FXManager::SpawnFX("Crash", Vector3(i, 0, 0));
  EXPECT_EQ(ActiveChildren(crash), 3);
  EXPECT_EQ(fx->ActiveFX.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Effect(crash, i)->activations, 1);
    EXPECT_EQ(crash->GetChild(i)->transform().position(), Vector3(i, 0, 0));  // taken in order
  }
  // Asking for tracking on an exhausted pool must not add an empty entry to ActiveFX.
  EXPECT_EQ(FXManager::GetFX("Crash", true), nullptr);
  EXPECT_EQ(fx->ActiveFX.size(), 3u);
  EXPECT_EQ(cap.Count(LogLevel::Error), 0);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
}

TEST_F(FXManagerTest, EndedEffectLeavesTheListAndIsFreeAgain) {
  GameObject* pool = AddPool("ZombieDeath", 2);
  StartManager();
  FakeEffect::lifetimeFrames = 2;
  FXManager::SpawnFX("ZombieDeath", Vector3(1, 0, 1));
  engine::Engine::Frame(1.0 / 60.0);  // still playing
  EXPECT_EQ(fx->ActiveFX.size(), 1u);
  EXPECT_TRUE(pool->GetChild(0)->activeSelf());
  engine::Engine::Frame(1.0 / 60.0);  // particles end this frame
  EXPECT_TRUE(fx->ActiveFX.empty());
  EXPECT_FALSE(pool->GetChild(0)->activeSelf());
  FXManager::SpawnFX("ZombieDeath", Vector3(2, 0, 2));
  EXPECT_EQ(Effect(pool, 0)->activations, 2);  // the same object, reused
  EXPECT_EQ(Effect(pool, 1)->activations, 0);
}

TEST_F(FXManagerTest, GetFXReturnsTheFirstFreeObjectWithoutTouchingIt) {
  GameObject* pool = AddPool("Tombstone", 2);
  StartManager();
  GameObject* a = FXManager::GetFX("Tombstone", false);
  GameObject* b = FXManager::GetFX("Tombstone", false);
  EXPECT_EQ(a, pool->GetChild(0));
  EXPECT_EQ(a, b);  // not activated yet, so still free
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(fx->ActiveFX.empty());
  // Passing true only adds the effect to the tracked list. The object is still inactive, so it is
  // the same one the untracked calls returned.
  EXPECT_EQ(FXManager::GetFX("Tombstone", true), a);
  EXPECT_EQ(fx->ActiveFX.size(), 1u);
  EXPECT_EQ(fx->ActiveFX[0].get(), Effect(pool, 0));
}

TEST_F(FXManagerTest, RestartSwitchesOffTrackedEffectsOnly) {
  // Far longer than the frames run here, so no effect can end by itself and the restart is the
  // only thing that empties the list.
  FakeEffect::lifetimeFrames = 1000;
  GameObject* crash = AddPool("Crash", 3);
  GameObject* tomb = AddPool("Tombstone", 1);
  StartManager();
  FXManager::SpawnFX("Crash", Vector3());
  FXManager::SpawnFX("Crash", Vector3());
  // Fetched without tracking, so its owner is responsible for hiding it and the restart must leave
  // it active.
  GameObject* t = FXManager::GetFX("Tombstone", false);
  t->SetActive(true);  // its owner places and shows it
  engine::Engine::Frame(1.0 / 60.0);
  GameBroadcasts::onRestartGame.Invoke();
  EXPECT_TRUE(fx->ActiveFX.empty());
  EXPECT_EQ(ActiveChildren(crash), 0);
  EXPECT_TRUE(tomb->GetChild(0)->activeSelf());
}

TEST_F(FXManagerTest, InactiveCountAndNoManager) {
  FakeEffect::lifetimeFrames = 1000;
  AddPool("Knockout", 5);
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("Knockout"), 0);  // not started yet: no manager
  FXManager::SpawnFX("Knockout", Vector3());                    // does nothing
  EXPECT_TRUE(fx->ActiveFX.empty());
  StartManager();
  EXPECT_EQ(FXManager::instance(), fx);
  FXManager::SpawnFX("Knockout", Vector3());
  FXManager::SpawnFX("Knockout", Vector3());
  // Five copies less the two just spawned leaves 3.
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("Knockout"), 3);

  // Disabling clears the static instance but not the component's own list, so the two tracked
  // effects stay listed, and the test reads them through fx.
  fx->setEnabled(false);  // from now on every operation does nothing
  EXPECT_EQ(FXManager::instance(), nullptr);
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("Knockout"), 0);
  EXPECT_EQ(FXManager::GetFX("Knockout", false), nullptr);
  FXManager::SpawnFX("Knockout", Vector3());
  EXPECT_EQ(fx->ActiveFX.size(), 2u);
  GameBroadcasts::onRestartGame.Invoke();  // no longer listening
  EXPECT_EQ(fx->ActiveFX.size(), 2u);
}

TEST_F(FXManagerTest, UnknownOrVanishedPoolLogsAndDropsTheEffect) {
  GameObject* stun = AddPool("Stun", 1);
  StartManager();
  LogCapture cap;
  FXManager::SpawnFX("Nope", Vector3());
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "FX Error: No pool for: Nope"));
  EXPECT_EQ(FXManager::GetFX("Nope", true), nullptr);
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("Nope"), 0);
  EXPECT_TRUE(fx->ActiveFX.empty());

  // The pool was registered and then lost its container. It must be treated like an unknown name,
  // not followed to a destroyed object.
  engine::Object::DestroyImmediate(stun);
  cap.Clear();
  EXPECT_EQ(FXManager::GetFX("Stun", false), nullptr);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "FX Error: No pool for: Stun"));
}

TEST_F(FXManagerTest, DuplicatePoolEntryIsSkippedWithAnError) {
  GameObject* first = AddPool("Swing", 1);
  AddPool("Swing", 4);
  AddPool("ZombieHand", 1);  // entries after the duplicate still register
  // The capture has to exist before the manager starts, because duplicates are reported during
  // registration.
  LogCapture cap;
  StartManager();
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "FX Error: Duplicate pool: Swing"));
  EXPECT_EQ(fx->FXPools.at("Swing").get(), first);
  // The first declaration wins: the count is 1, from the first container, and not 4 or 5.
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("Swing"), 1);
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("ZombieHand"), 1);
  GameBroadcasts::onRestartGame.Invoke();  // the restart subscription survived
}

TEST_F(FXManagerTest, DirectionTextAndSelfContainedForms) {
  AddPool("MuzzleFlash", 1);
  GameObject* coin = AddPool("CoinPickup", 1, true);
  GameObject* parts = AddPool("ZombieParts", 1);
  StartManager();

  FXManager::SpawnFX("MuzzleFlash", Vector3(1, 0, 1), Vector3(1, 0, 0));
  // New effects are appended, so the last entry is the one just spawned.
  GameObject* flash = fx->ActiveFX.back()->gameObject();
  EXPECT_NEAR(flash->transform().forward().x, 1, 1e-4);

  FXManager::SpawnFXWithText("CoinPickup", Vector3(), "+25");
  EXPECT_EQ(coin->GetChild(0)->GetComponent<FakeLabel>()->text, "+25");
  EXPECT_EQ(fx->ActiveFX.size(), 2u);

  // This form places, turns and shows the object but neither calls ActivateParticle nor tracks it,
  // so ActiveFX stays at 2. The copy still counts as taken because it is active.
  FXManager::SpawnSelfContainedFX("ZombieParts", Vector3(3, 0, 3), Vector3(0, 0, -1));
  GameObject* p = parts->GetChild(0);
  EXPECT_TRUE(p->activeSelf());
  EXPECT_EQ(p->transform().position(), Vector3(3, 0, 3));
  EXPECT_NEAR(p->transform().forward().z, -1, 1e-4);
  EXPECT_EQ(p->GetComponent<FakeEffect>()->activations, 0);  // runs by its own components
  EXPECT_EQ(fx->ActiveFX.size(), 2u);
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("ZombieParts"), 0);
}

TEST_F(FXManagerTest, ShippedPoolNames) {
  const auto& names = FXManager::PoolNames();
  // The total catches an added or removed name; the loop below checks only a sample of them.
  EXPECT_EQ(names.size(), 17u);
  for (const char* n : {"BombExplosion", "Crash", "Entrance", "Tombstone", "ZombieParts", "ZombieSpawn"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

}  // namespace
