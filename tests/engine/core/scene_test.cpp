#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"

using namespace engine;

namespace {

std::vector<std::string>* gSteps = nullptr;

class Step : public Component {
 public:
  explicit Step(std::string id) : id_(std::move(id)) {}
  void Awake() override { gSteps->push_back(id_ + ":Awake"); }
  void OnEnable() override { gSteps->push_back(id_ + ":OnEnable"); }
  void Start() override { gSteps->push_back(id_ + ":Start"); }
  void OnDestroy() override { gSteps->push_back(id_ + ":OnDestroy"); }

 private:
  std::string id_;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    gSteps = &steps;
    SceneManager::Register("First",
                           [](Scene&) { GameObject::Create("loader")->AddComponent<Step>("loader"); });
    SceneManager::Register("Game", [](Scene&) {
      GameObject::Create("a")->AddComponent<Step>("a");
      GameObject::Create("b")->AddComponent<Step>("b");
    });
    SceneManager::sceneLoaded().Add([this](Scene& s) { steps.push_back("loaded " + s.name()); });
  }
  void TearDown() override {
    Engine::Reset();
    gSteps = nullptr;
  }
  std::vector<std::string> steps;
};

TEST_F(SceneTest, LoadNoticeComesAfterCreationAndBeforeStart) {
  SceneManager::LoadScene("Game");
  Engine::Frame(0.02);
  EXPECT_EQ(steps, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "loaded Game",
                                             "a:Start", "b:Start"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
}

TEST_F(SceneTest, AdditiveAsyncLoadReportsProgressAndKeepsTheOpenScenes) {
  SceneManager::LoadScene("First");
  auto op = SceneManager::LoadSceneAsync("Game");
  bool completed = false;
  op->completed.Add([&] { completed = true; });
  EXPECT_FALSE(op->isDone());
  float last = -1;
  int frames = 0;
  while (!op->isDone() && frames < 10) {
    EXPECT_GE(op->progress(), last);
    last = op->progress();
    Engine::Frame(0.02);
    ++frames;
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_GT(frames, 1) << "an asynchronous load takes more than one frame";
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First") << "an additive load keeps the active scene";
  EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Game")));
  EXPECT_NE(GameObject::Find("loader"), nullptr);
  EXPECT_NE(GameObject::Find("a"), nullptr);
}

TEST_F(SceneTest, UnloadDestroysItsObjectsButNotSurvivors) {
  SceneManager::LoadScene("First");
  SceneManager::LoadScene("Game");
  auto* keeper = GameObject::Find("a");
  DontDestroyOnLoad(keeper);
  Ref<GameObject> b(GameObject::Find("b"));
  auto op = SceneManager::UnloadSceneAsync("Game");
  Engine::Frame(0.02);
  Engine::Frame(0.02);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(b);
  EXPECT_EQ(GameObject::Find("a"), keeper) << "the survivor is still found";
  EXPECT_EQ(SceneManager::GetSceneByName("Game"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
  EXPECT_EQ(FindObjectsOfType<Step>().size(), 2u);
}

// DontDestroyOnLoad keeps a root; on a child it warns and changes nothing, so the child still goes
// with its root's scene.
struct KeepCase {
  const char* name;
  bool onChild;
  bool warns;
  bool survives;
};

class DontDestroyOnLoadTest : public SceneTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(DontDestroyOnLoadTest, OnlyARootIsKept) {
  const KeepCase& c = GetParam();
  SceneManager::LoadScene("First");
  SceneManager::LoadScene("Game");
  GameObject* root = GameObject::Find("a");
  GameObject* child = GameObject::Create("child", root);
  GameObject* kept = c.onChild ? child : root;
  Ref<GameObject> ref(kept);
  LogCapture cap;
  DontDestroyOnLoad(kept);
  EXPECT_EQ(cap.Contains(LogLevel::Warning, "DontDestroyOnLoad"), c.warns);
  if (c.onChild) {
    EXPECT_EQ(child->parent(), root) << "the child stays under its root";
    EXPECT_EQ(child->scene(), root->scene());
  }
  SceneManager::UnloadSceneAsync("Game");
  Engine::RunFrames(2, 0.02);
  EXPECT_EQ(static_cast<bool>(ref), c.survives);
}

INSTANTIATE_TEST_SUITE_P(Cases, DontDestroyOnLoadTest,
                         ::testing::Values(KeepCase{"Root", false, false, true},
                                           KeepCase{"Child", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTest, UnknownSceneLogsAnError) {
  LogCapture cap;
  EXPECT_EQ(SceneManager::LoadScene("Nope"), nullptr);
  auto op = SceneManager::LoadSceneAsync("Nope");
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(cap.Count(LogLevel::Error), 2);
}

TEST_F(SceneTest, FindObjectsOfTypeIsStableAndSkipsInactive) {
  SceneManager::LoadScene("Game");
  auto all = FindObjectsOfType<Step>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name(), "a");
  all[0]->gameObject()->SetActive(false);
  all = FindObjectsOfType<Step>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->name(), "b");
}

Sequence TicksUntilStopped(int* ticks, std::shared_ptr<int> held) {
  while (true) {
    ++*ticks;
    ++*held;  // a frame-owned value: the frame must be freed exactly once, when the scene goes
    co_await NextFrame();
  }
}

Sequence UnloadsItsOwnScene(int* after) {
  co_await NextFrame();
  SceneManager::UnloadSceneAsync("Game");
  ++*after;  // runs on to the next wait
  co_await NextFrame();
  ++*after;
}

TEST_F(SceneTest, UnloadEndsTheSequencesOfItsObjects) {
  SceneManager::LoadScene("First");
  Scene* game = SceneManager::LoadScene("Game");
  ASSERT_NE(game, nullptr);
  auto held = std::make_shared<int>(0);
  int ticks = 0, after = 0;
  auto* a = game->roots()[0]->GetComponent<Step>();
  auto* b = game->roots()[1]->GetComponent<Step>();
  auto running = a->StartSequence(TicksUntilStopped(&ticks, held));
  b->StartSequence(UnloadsItsOwnScene(&after));
  EXPECT_EQ(held.use_count(), 2);
  Engine::RunFrames(3, 0.02);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(running.running());
  EXPECT_EQ(held.use_count(), 1) << "the stopped sequence's frame is freed";
  int ticksAtUnload = ticks;
  Engine::RunFrames(3, 0.02);
  EXPECT_EQ(ticks, ticksAtUnload);
  EXPECT_EQ(SceneManager::GetSceneByName("Game"), nullptr);
  EXPECT_NE(SceneManager::GetSceneByName("First"), nullptr);
}

TEST_F(SceneTest, SceneObjectsStartInCreationOrderAndLaterOnesStartBeforeTheirFirstUpdate) {
  class Late : public Component {
   public:
    void Start() override { gSteps->push_back("late:Start"); }
    void Update() override { gSteps->push_back("late:Update"); }
  };
  class Maker : public Component {
   public:
    // Makes an object during its own start step.
    void Start() override {
      gSteps->push_back("maker:Start");
      GameObject::Create("late")->AddComponent<Late>();
    }
  };
  SceneManager::Register("Built", [](Scene&) {
    GameObject::Create("m")->AddComponent<Maker>();
    GameObject::Create("a")->AddComponent<Step>("a");
  });
  SceneManager::LoadScene("Built");
  steps.clear();
  Engine::Frame(0.02);
  EXPECT_EQ(steps, (std::vector<std::string>{"maker:Start", "a:Start", "late:Start", "late:Update"}));
}

TEST_F(SceneTest, LoadingAfterDestroyingThePlaceholdersLastObjectAtOnceIsSafe) {
  auto* early = GameObject::Create("early");  // before any scene: the untitled placeholder
  early->AddComponent<Step>("early");
  Object::DestroyImmediate(early);
  SceneManager::LoadScene("Game");  // the placeholder gives way, its dead object still in it
  Engine::Frame(0.02);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

}  // namespace
