/*
 * Loads, unloads and copies small scenes, then checks what their components log and which objects
 * remain. The fixture registers two scene builders whose components write their lifecycle steps
 * into one vector, reached through a file-wide pointer; tests drive frames by hand and compare
 * that log in order. The sequence test ties coroutines to scene objects, and the copy tests build
 * object trees directly, with no scene loaded. The engine is reached through static calls, so the
 * fixture resets it before and after each test, and the pointer has to stay valid for as long as
 * components can log.
 */
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"

using namespace engine;

namespace {

// Components here write through this pointer without a null check, so it must point at a live
// vector whenever one of them can run a step, its destruction included.
std::vector<std::string>* gSteps = nullptr;

// Adds its id and the step's name to the shared log, so two of them show how their steps
// interleave. It has no Update, so frames after its Start add nothing.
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
    // Registering does not run the builder; the objects are made when the scene is loaded, so no
    // "loader" entry shows up in a test that loads just Game.
    SceneManager::Register("First",
                           [](Scene&) { GameObject::Create("loader")->AddComponent<Step>("loader"); });
    SceneManager::Register("Game", [](Scene&) {
      // a is made before b and tests rely on it: for the order of the log, for roots()[0] and for
      // the first result of a search by type.
      GameObject::Create("a")->AddComponent<Step>("a");
      GameObject::Create("b")->AddComponent<Step>("b");
    });
    // The notice goes into the same vector as the component steps, which lets a test see its place
    // among them.
    SceneManager::sceneLoaded().Add([this](Scene& s) { steps.push_back("loaded " + s.name()); });
  }
  void TearDown() override {
    // The reset comes while gSteps is still set: a Step that is destroyed here logs its OnDestroy
    // through that pointer, which would be null if it were cleared first.
    Engine::Reset();
    gSteps = nullptr;
  }
  std::vector<std::string> steps;
};

// The builder's AddComponent calls lead to Awake and OnEnable, one object after the other, so both
// come before the notice. Start waits for a frame, and thus a listener of the notice can still set
// objects up before they start.
TEST_F(SceneTest, LoadNoticeComesAfterCreationAndBeforeStart) {
  SceneManager::LoadScene("Game");
  Engine::Frame(0.02);
  EXPECT_EQ(steps, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "loaded Game",
                                             "a:Start", "b:Start"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
}

// The call returns an operation that is not done yet, and the frames carry it forward. Progress
// may stand still between frames but must not go back.
TEST_F(SceneTest, AdditiveAsyncLoadReportsProgressAndKeepsTheOpenScenes) {
  SceneManager::LoadScene("First");
  auto op = SceneManager::LoadSceneAsync("Game");
  bool completed = false;
  op->completed.Add([&] { completed = true; });
  EXPECT_FALSE(op->isDone());
  // Lies below any real progress, so a first reading of 0 passes the check in the loop.
  float last = -1;
  int frames = 0;
  // The cap of ten frames turns a load that does not finish into a failed check instead of a hang.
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
  // A Ref turns false once its object is destroyed, so it can be tested after the unload; a plain
  // pointer to b would dangle.
  Ref<GameObject> b(GameObject::Find("b"));
  auto op = SceneManager::UnloadSceneAsync("Game");
  Engine::Frame(0.02);
  Engine::Frame(0.02);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(b);
  EXPECT_EQ(GameObject::Find("a"), keeper) << "the survivor is still found";
  EXPECT_EQ(SceneManager::GetSceneByName("Game"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
  // Loading both scenes made three Step components. b went with its scene, so the loader's and the
  // survivor's are left.
  EXPECT_EQ(FindObjectsOfType<Step>().size(), 2u);
}

// DontDestroyOnLoad keeps a root; on a child it warns and changes nothing, so the child still goes
// with its root's scene.
struct KeepCase {
  // Becomes the last part of the test's name, so it has to be unique among the cases and hold just
  // letters, digits or underscores.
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
  // Has to stand before the call whose warning it is to catch.
  LogCapture cap;
  DontDestroyOnLoad(kept);
  // Compared both ways: the root case also proves that no such warning appears.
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

// The direct load answers null, while the asynchronous one still gives an operation, already done,
// so a caller can wait on it without a special case. One error line per call makes two.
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
  // The component itself stays enabled; its object being inactive is enough to leave it out of the
  // search.
  all[0]->gameObject()->SetActive(false);
  all = FindObjectsOfType<Step>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->name(), "b");
}

// Has no exit of its own, so it ends just by being stopped. held is taken by value: the coroutine
// frame owns one share, and the use count tells whether that frame still exists.
Sequence TicksUntilStopped(int* ticks, std::shared_ptr<int> held) {
  while (true) {
    ++*ticks;
    ++*held;  // a frame-owned value: the frame must be freed exactly once, when the scene goes
    co_await NextFrame();
  }
}

// Asks for the unload of the scene that owns it while its own body is running. The body goes on to
// its next co_await, so the first increment happens; the second would need a resume that must not
// come.
Sequence UnloadsItsOwnScene(int* after) {
  co_await NextFrame();
  SceneManager::UnloadSceneAsync("Game");
  ++*after;  // runs on to the next wait
  co_await NextFrame();
  ++*after;
}

// Both sequences run to their first wait inside StartSequence. In the first frame b's sequence
// resumes, asks for the unload and brings after to 1; the unload then ends both, so after stays 1
// and a's frame gives up its share of held.
TEST_F(SceneTest, UnloadEndsTheSequencesOfItsObjects) {
  SceneManager::LoadScene("First");
  Scene* game = SceneManager::LoadScene("Game");
  ASSERT_NE(game, nullptr);
  auto held = std::make_shared<int>(0);
  int ticks = 0, after = 0;
  // Root objects are listed in the order the builder made them, so these are a and b.
  auto* a = game->roots()[0]->GetComponent<Step>();
  auto* b = game->roots()[1]->GetComponent<Step>();
  auto running = a->StartSequence(TicksUntilStopped(&ticks, held));
  b->StartSequence(UnloadsItsOwnScene(&after));
  // One share is the test's, the other belongs to the sequence's frame.
  EXPECT_EQ(held.use_count(), 2);
  Engine::RunFrames(3, 0.02);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(running.running());
  EXPECT_EQ(held.use_count(), 1) << "the stopped sequence's frame is freed";
  // Taken after the unload, so that three more frames can show that nothing ticks any longer. The
  // exact count is left open.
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
  // Drops the entries made while loading, a's Awake and OnEnable and the load notice, so the
  // comparison below covers one frame alone.
  steps.clear();
  Engine::Frame(0.02);
  // late is made during maker's Start, but a was created earlier, so a starts first. late then
  // starts within the same frame, ahead of its own Update.
  EXPECT_EQ(steps, (std::vector<std::string>{"maker:Start", "a:Start", "late:Start", "late:Update"}));
}

// A copyable component pointing at an object and a component, to see the copy's references.
class Linked : public Component {
 public:
  explicit Linked(std::string id) : id(std::move(id)) {}
  std::string id;
  Ref<GameObject> target;
  // A plain pointer, next to the Ref above, so that both kinds of reference are remapped. Nothing
  // clears it when the peer is destroyed.
  Linked* peer = nullptr;
  // The object's name is added because a copy shares its original's id: the two are told apart by
  // "@panel" and "@panel(Clone)".
  void Awake() override { gSteps->push_back(id + ":Awake@" + gameObject()->name()); }
  void Start() override { gSteps->push_back(id + ":Start@" + gameObject()->name()); }
  // The id goes in through the constructor because Awake logs it and may run before the lines
  // below. The references are copied as they stand and still point at the original's targets until
  // RemapClonedReferences changes them.
  Component* CloneTo(GameObject& copy) const override {
    auto* c = copy.AddComponent<Linked>(id);
    c->target = target;
    c->peer = peer;
    return c;
  }
  // A reference to a part of the copied tree comes back from the map as that part's copy, and one
  // to something outside comes back unchanged. The map must know the whole copy by then, since a
  // reference can point further down the tree, as root's target does at b.
  void RemapClonedReferences(const CloneMap& map) override {
    target = map.Map(target);
    peer = map.Map(peer);
  }
};

TEST_F(SceneTest, CopyOfALiveObjectKeepsItsTreeAndPointsInsideReferencesAtTheCopy) {
  auto* outside = GameObject::Create("outside");
  auto* outsideLink = outside->AddComponent<Linked>("out");
  auto* holder = GameObject::Create("holder");
  auto* root = GameObject::Create("panel");
  root->setTag("Enemy");
  root->setLayer(5);
  auto* a = GameObject::Create("a", root);
  a->transform().setLocalPosition({1, 2, 3});
  a->transform().setLocalEulerAngles({0, 0, 30});
  a->transform().setLocalScale({2, 2, 2});
  auto* b = GameObject::Create("b", a);
  GameObject::Create("c", root)->SetActive(false);
  Object::Destroy(GameObject::Create("dying", root));  // gone at the end of the frame: not copied
  // The links cover both directions: root's points in at b and out at outsideLink, b's points out
  // at outside and back up at root's link.
  auto* rootLink = root->AddComponent<Linked>("root");
  rootLink->target = b;
  rootLink->peer = outsideLink;
  auto* bLink = b->AddComponent<Linked>("b");
  bLink->target = outside;
  bLink->peer = rootLink;
  // Switched off before the copy, which has to carry the flag over. It also keeps b's links out of
  // the Start steps checked below.
  bLink->setEnabled(false);
  steps.clear();

  GameObject* copy = Templates::Instantiate(*root, holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "panel(Clone)");
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_EQ(copy->tag(), "Enemy");
  EXPECT_EQ(copy->layer(), 5);
  ASSERT_EQ(copy->childCount(), 2);
  GameObject* ca = copy->FindChild("a");
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(copy->GetChild(1)->name(), "c");
  EXPECT_FALSE(copy->GetChild(1)->activeSelf());
  EXPECT_EQ(ca->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(ca->transform().localEulerAngles().z, 30, 1e-3f);
  EXPECT_EQ(ca->transform().localScale(), Vector3(2, 2, 2));
  GameObject* cb = ca->FindChild("b");
  ASSERT_NE(cb, nullptr);

  auto* copyRootLink = copy->GetComponent<Linked>();
  auto* copyBLink = cb->GetComponent<Linked>();
  ASSERT_TRUE(copyRootLink && copyBLink);
  EXPECT_NE(copyRootLink, rootLink);
  EXPECT_EQ(copyRootLink->target.get(), cb) << "a reference inside the tree points into the copy";
  EXPECT_EQ(copyRootLink->peer, outsideLink) << "a reference outside the tree is kept";
  EXPECT_EQ(copyBLink->target.get(), outside);
  EXPECT_EQ(copyBLink->peer, copyRootLink);
  EXPECT_FALSE(copyBLink->enabled());
  // The creation steps ran during the call (a disabled component awakes too), the start steps come
  // with the next frame; the original is untouched.
  EXPECT_EQ(steps, (std::vector<std::string>{"root:Awake@panel(Clone)", "b:Awake@b"}));
  EXPECT_EQ(root->childCount(), 3);  // the dying child is still counted this frame
  EXPECT_EQ(rootLink->target.get(), b);
  Engine::Frame(0.02);
  // Starts follow creation order: "out", then the original's "root", then the copy's. Both b links
  // are disabled and do not start, so the copy's entry is the last one.
  EXPECT_EQ(steps.back(), "root:Start@panel(Clone)");

  // Destroying the original leaves the copy whole.
  Object::Destroy(root);
  Engine::Frame(0.02);
  Ref<GameObject> stillThere = copy;
  EXPECT_TRUE(stillThere);
  EXPECT_EQ(copyRootLink->target.get(), cb);
  EXPECT_EQ(copy->FindChild("a")->FindChild("b"), cb);
}

// A copy that cannot be made whole is a fault of the type without the hook: the tests and a debug
// build stop on it (expected: the program stops naming the type / observed before: a warning, and
// a copy without the part).
TEST_F(SceneTest, ACopyOfATypeWithoutItsHookStopsTheProgramWhereCopiesAreStrict) {
  // In this style the death test runs in a freshly started child process, which goes through this
  // test again from its beginning up to the death statement.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  class NoHook : public Component {};
  auto* root = GameObject::Create("thing");
  // Sits on the child, so the copy has to look at the whole tree and not just its root.
  GameObject::Create("child", root)->AddComponent<NoHook>();
  ASSERT_TRUE(Templates::strictCopies());  // set for every test program
  // The stop happens in the child process, so this test goes on. The pattern is matched against
  // what the child wrote to standard error.
  EXPECT_DEATH(Templates::Instantiate(*root), "NoHook has no copy hook");
  class Hooked : public Component {
   public:
    Component* CloneTo(GameObject& copy) const override { return copy.AddComponent<Hooked>(); }
  };
  auto* fine = GameObject::Create("fine");
  fine->AddComponent<Hooked>();
  LogCapture log;
  GameObject* copy = Templates::Instantiate(*fine);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetComponent<Hooked>(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneTest, ACopyLeavesOutWhatCannotBeCopiedAndSaysSoOncePerType) {
  // The release game's way: it goes on without the part, with an error line.
  Templates::SetStrictCopies(false);
  // Puts the strict setting back when the test is left, also when an ASSERT returns early;
  // otherwise later tests in the same process would run without it.
  struct Strict {
    ~Strict() { Templates::SetStrictCopies(true); }
  } restore;
  // Types of this test only: the line comes once per type in a run.
  class Plain : public Component {};
  // The inherited CloneTo adds a Linked, so the hook does return a component, but one of another
  // type. Having a hook is therefore not enough: the result's type counts too.
  class DerivedLink : public Linked {  // inherits its base's hook: not a copy of itself
   public:
    DerivedLink() : Linked("derived") {}
  };
  auto* root = GameObject::Create("thing");
  root->AddComponent<Plain>();
  root->AddComponent<DerivedLink>();
  GameObject::Create("child", root)->AddComponent<Plain>();
  root->AddComponent<Linked>("kept");
  LogCapture log;
  GameObject* first = Templates::Instantiate(*root);
  GameObject* second = Templates::Instantiate(*root);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetComponent<Plain>(), nullptr);
  EXPECT_EQ(first->GetChild(0)->GetComponent<Plain>(), nullptr);
  EXPECT_EQ(first->GetComponent<DerivedLink>(), nullptr);
  ASSERT_NE(first->GetComponent<Linked>(), nullptr);
  // The id tells the true Linked from the one DerivedLink's inherited hook makes, whose id would
  // be "derived".
  EXPECT_EQ(first->GetComponent<Linked>()->id, "kept");
  // Each copy leaves out three parts, Plain twice and DerivedLink once, so two copies leave out
  // six. With one line per type that gives two.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Plain cannot be copied; the copy of 'thing' goes without it"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DerivedLink cannot be copied"));
  Engine::Frame(0.02);  // the left-out copy of DerivedLink is gone for good
  EXPECT_EQ(first->components().size(), 1u);
}

// The tree is list, row, cell, and the copy is hung under row while row is itself being copied.
// The copied row must hold just the cell, or the copy would contain itself; the original row ends
// with two children, the cell and the copy.
TEST_F(SceneTest, ACopyMadeInsideItsOriginalCopiesTheTreeAsItWas) {
  auto* root = GameObject::Create("list");
  auto* row = GameObject::Create("row", root);
  GameObject::Create("cell", row);
  GameObject* copy = Templates::Instantiate(*root, row);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), row);
  ASSERT_EQ(copy->childCount(), 1);
  EXPECT_EQ(copy->GetChild(0)->childCount(), 1) << "the copy holds the row as it was, not itself";
  EXPECT_EQ(row->childCount(), 2);
}

// A destroyed parent and a destroyed source are refused alike, with null and an error line of
// their own. No frame runs between a destroy and the copy, because the destroyed objects are still
// passed in.
TEST_F(SceneTest, CopyingADestroyedObjectGivesNothing) {
  auto* gone = GameObject::Create("gone");
  Ref<GameObject> ref = gone;
  auto* parent = GameObject::Create("parent");
  Object::DestroyImmediate(parent);
  LogCapture log;
  EXPECT_EQ(Templates::Instantiate(*gone, parent), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "parent for the copy of 'gone' is destroyed"));
  Object::DestroyImmediate(gone);
  EXPECT_EQ(Templates::Instantiate(*gone), nullptr);  // its memory waits for the sweep
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the object to copy is destroyed"));
}

TEST_F(SceneTest, LoadingAfterDestroyingThePlaceholdersLastObjectAtOnceIsSafe) {
  auto* early = GameObject::Create("early");  // before any scene: the untitled placeholder
  early->AddComponent<Step>("early");
  Object::DestroyImmediate(early);
  SceneManager::LoadScene("Game");  // the placeholder gives way, its dead object still in it
  Engine::Frame(0.02);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
  // A count of one shows that Game replaced the placeholder instead of joining it.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

}  // namespace
