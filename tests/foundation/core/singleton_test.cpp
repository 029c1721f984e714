/*
 * Drives a lazily created, one-per-type manager through its life: first read, duplicate, quit,
 * engine reset, destruction, and creation from a scene object or a template. ProbeManager records
 * its Init runs in static fields that outlive any instance, so the fixture clears them before each
 * test that uses it. UnregisteredManager never registers itself, which leaves the scene search as
 * the way to find it. Most checks pair the pointer that Instance() returns with the Init count,
 * because a wrong second creation shows in the count even when the pointer looks right.
 */
#include "foundation/core/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace shamble {

// Test managers live in the game's namespace so that their names read as a manager's would.
class ProbeManager : public Singleton<ProbeManager> {
 public:
  // Static so that the count spans instances: destroying one manager and reading again must give
  // 2, not a fresh 1.
  static inline int initCalls = 0;
  static inline ProbeManager* seenInInit = nullptr;

 protected:
  // The tests expect the nested read to return the very object being created, so the instance must
  // already be registered when Init runs.
  void Init() override {
    Singleton<ProbeManager>::Init();
    ++initCalls;
    seenInInit = Instance();  // a nested read while the instance is being created
  }
};

// A manager that replaces the creation step without the base one: reached only by the scene search.
class UnregisteredManager : public Singleton<UnregisteredManager> {
 protected:
  // Calling the base step here would register the component as it is added, and the scene-search
  // tests would no longer reach the search.
  void Awake() override {}
};

class SiblingComponent : public engine::Component {};

namespace {

using engine::Engine;
using engine::GameObject;
using engine::LogLevel;
using engine::Ref;

// The log capture is a member, so it is built before SetUp runs and already listens when a test
// body begins. Tests that need a later starting point clear it themselves.
class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    ProbeManager::initCalls = 0;
    ProbeManager::seenInInit = nullptr;
  }
  void TearDown() override { Engine::Reset(); }
  engine::LogCapture log;
};

TEST_F(SingletonTest, FirstReadCreatesASurvivingObjectAndInitializesOnce) {
  // The first read happens while Level is loaded, so the later unload shows whether the manager
  // was tied to that scene.
  engine::SceneManager::Register("Level", [](engine::Scene&) { GameObject::Create("ground"); });
  engine::SceneManager::LoadScene("Level");
  ProbeManager* first = ProbeManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "(singleton) ProbeManager");
  EXPECT_EQ(ProbeManager::initCalls, 1);
  EXPECT_EQ(ProbeManager::seenInInit, first);
  EXPECT_TRUE(ProbeManager::Initialized());
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "[Singleton] An instance of ProbeManager is needed in the scene, so '(singleton) "
                           "ProbeManager (GameObject)' was created"));

  engine::SceneManager::UnloadSceneAsync("Level");
  // The unload is asynchronous. The check after these frames proves that the scene is really gone;
  // without it, the manager's survival would prove nothing.
  Engine::RunFrames(3);
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Level"), nullptr);
  EXPECT_EQ(ProbeManager::Instance(), first);
  EXPECT_EQ(ProbeManager::initCalls, 1);
  EXPECT_EQ(engine::FindObjectsOfType<ProbeManager>().size(), 1u);
}

TEST_F(SingletonTest, ASecondComponentDestroysItsWholeObjectWithoutInit) {
  ProbeManager* first = ProbeManager::Instance();
  GameObject* other = GameObject::Create("duplicate");
  auto* sibling = other->AddComponent<SiblingComponent>();
  other->AddComponent<ProbeManager>();
  // The references are tested as booleans after the frame, when the raw pointers may no longer be
  // used.
  Ref<GameObject> otherRef(other);
  Ref<SiblingComponent> siblingRef(sibling);
  Engine::Frame(1.0 / 60);
  EXPECT_FALSE(otherRef);
  EXPECT_FALSE(siblingRef);
  EXPECT_EQ(ProbeManager::initCalls, 1);
  EXPECT_EQ(ProbeManager::Instance(), first);
}

TEST_F(SingletonTest, AfterQuitReadsWarnAndCreateNothing) {
  ProbeManager::Instance();
  Engine::Quit();
  EXPECT_TRUE(ProbeManager::Quitting());
  EXPECT_FALSE(ProbeManager::Initialized());
  // Cleared after the quit, so the warning must come from the read below and not from the shutdown
  // itself.
  log.Clear();
  EXPECT_EQ(ProbeManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[Singleton] Instance 'ProbeManager' already destroyed on application quit. Won't "
                           "create again - returning null."));
  EXPECT_TRUE(engine::FindObjectsOfType<ProbeManager>().empty());
  EXPECT_EQ(ProbeManager::initCalls, 1);
}

TEST_F(SingletonTest, AQuitIsForgottenByAnEngineReset) {
  ProbeManager::Instance();
  Engine::Quit();
  Engine::Reset();
  EXPECT_FALSE(ProbeManager::Quitting());
  EXPECT_NE(ProbeManager::Instance(), nullptr);
}

TEST_F(SingletonTest, AfterTheObjectIsDestroyedTheNextReadMakesAndInitializesANewOne) {
  ProbeManager* first = ProbeManager::Instance();
  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(ProbeManager::Initialized());
  ProbeManager* second = ProbeManager::Instance();
  ASSERT_NE(second, nullptr);
  // The pointers are not compared, since a new object may get a freed address; the count of 2 is
  // the proof of a new instance.
  EXPECT_EQ(ProbeManager::initCalls, 2);
  EXPECT_TRUE(ProbeManager::Initialized());
}

// An instance whose object was given to Destroy this frame counts as absent at once, as it does for
// every engine lookup: the next read, or a manager placed in a scene loaded in the same frame, takes
// its place and runs Init; the old one's destruction at the end of the frame leaves the new one be.
struct ReplaceCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  bool placedInAScene;
};

class SingletonReplaceTest : public SingletonTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(SingletonReplaceTest, ADyingInstanceIsReplacedInTheSameFrame) {
  ProbeManager* first = ProbeManager::Instance();
  Engine::Frame(1.0 / 60);
  engine::Object::Destroy(first->gameObject());
  ProbeManager* second = nullptr;
  if (GetParam().placedInAScene) {
    // Adding the component must take over the instance by itself; the read that follows may only
    // confirm it, not create a third.
    second = GameObject::Create("Placed")->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), second);
  } else {
    second = ProbeManager::Instance();
  }
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(engine::FindObjectsOfType<ProbeManager>(), (std::vector<ProbeManager*>{second}));
  EXPECT_EQ(ProbeManager::initCalls, 2);
  Engine::Frame(1.0 / 60);  // the first one's destruction
  EXPECT_TRUE(ProbeManager::Initialized());
  EXPECT_EQ(ProbeManager::Instance(), second);
  EXPECT_EQ(ProbeManager::initCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, SingletonReplaceTest,
                         ::testing::Values(ReplaceCase{"NextRead", false},
                                           ReplaceCase{"PlacedInAScene", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingletonTest, SceneSearchUsesTheOneFound) {
  GameObject* holder = GameObject::Create("Managers");
  auto* placed = holder->AddComponent<UnregisteredManager>();
  EXPECT_EQ(UnregisteredManager::Instance(), placed);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Singleton] Using instance already created: Managers"));
}

TEST_F(SingletonTest, SceneSearchWithTwoLogsAndServesTheFirst) {
  auto* a = GameObject::Create("A")->AddComponent<UnregisteredManager>();
  GameObject::Create("B")->AddComponent<UnregisteredManager>();
  // Two candidates are an error, yet the read still returns a usable manager: the one created
  // first.
  EXPECT_EQ(UnregisteredManager::Instance(), a);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Singleton] Something went really wrong  - there should never be more than 1 "
                           "singleton! Reopening the scene might fix it."));
  // Found once, it is kept: the next read does not search again.
  log.Clear();
  EXPECT_EQ(UnregisteredManager::Instance(), a);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(SingletonTest, TemplateCopyRegistersItselfDuringTheCopy) {
  // The template is looked up by the manager's type name plus "_Prefab". Its child object shows
  // that the instance was copied from it, since a bare new object would have a childCount of 0.
  engine::Templates::Register("ProbeManager_Prefab", [](GameObject& root) {
    root.AddComponent<ProbeManager>();
    GameObject::Create("Child", &root);
  });
  ProbeManager* made = ProbeManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "(singleton) ProbeManager");
  EXPECT_EQ(made->gameObject()->childCount(), 1);
  EXPECT_EQ(ProbeManager::initCalls, 1);
  EXPECT_EQ(ProbeManager::seenInInit, made);
}

TEST_F(SingletonTest, TemplateWithoutTheComponentGivesNone) {
  engine::Templates::Register("ProbeManager_Prefab", [](GameObject&) {});
  // The template decides the outcome: without the component in it the read gives null, with no
  // fallback to a plain object, although the creation message is still logged.
  EXPECT_EQ(ProbeManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Singleton] An instance of ProbeManager is needed in the scene"));
  EXPECT_EQ(ProbeManager::initCalls, 0);
}

TEST(SingletonName, DropsOnlyTheGameNamespace) {
  // "shamble::" is cut from the name while "engine::" stays. The names end up in log lines and
  // object names, so other tests depend on this form.
  EXPECT_EQ(ProbeManager::ManagerTypeName(), "ProbeManager");
  EXPECT_EQ(SingletonTypeName(typeid(engine::Component)), "engine::Component");
}

}  // namespace
}  // namespace shamble
