/*
 * Drives a small world of game objects and components through engine frames and checks what
 * happens to them from creation to destruction, along with transforms, handles, events and sibling
 * order. Many tests put a Recorder or a Hook on an object, run Engine::Frame and compare the
 * "id:step" entries that arrive through gLog with an expected list, so the order of the entries is
 * itself under test. The engine's world is shared static state, and the ObjectTest fixture resets
 * it before and after each test. Tests often clear the log after their set-up, so that the next
 * comparison sees just the steps of the action in question. The transform tests instead work out
 * each pose by plain formulas and compare the engine's answer with that.
 */
#include "engine/core/object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// Points at the running test's log, and is null outside a test. The components reach the log
// through this pointer because the engine calls their steps without passing any test state.
std::vector<std::string>* gLog = nullptr;

// Records every lifecycle step it receives.
class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void OnApplicationFocus(bool f) override { Add(f ? "Focus" : "Unfocus"); }
  void OnApplicationQuit() override { Add("Quit"); }

 private:
  // Entries read "id:step", for example "a:Awake". With gLog null the step is dropped, so
  // components may outlive or precede a test's log.
  void Add(const std::string& s) {
    if (gLog) gLog->push_back(id_ + ":" + s);
  }
  std::string id_;
};

class ObjectTest : public ::testing::Test {
 protected:
  // The reset comes before gLog is set, so steps run while clearing out an earlier world do not
  // end up in this test's log.
  void SetUp() override {
    Engine::Reset();
    gLog = &log;
  }
  // The reverse order of SetUp: the reset may still run disable and destroy steps, which need a
  // log to write to. The pointer is cleared afterwards because log is a member and dies with the
  // fixture.
  void TearDown() override {
    Engine::Reset();
    gLog = nullptr;
  }
  std::vector<std::string> log;
};

TEST_F(ObjectTest, LifecycleOrderWithinOneFrame) {
  auto* g = GameObject::Create("a");
  g->AddComponent<Recorder>("a");
  // Awake and OnEnable run inside AddComponent when the object is active; Start waits for the next
  // frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  log.clear();
  // A frame of 0.02 yields exactly one FixedUpdate here. The expected lists below rely on that, so
  // another frame time could change how many fixed steps appear.
  Engine::Frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  log.clear();
  Engine::SetFocus(false);
  Engine::SetFocus(false);  // no change, no second notice
  Engine::SetFocus(true);
  Engine::Quit();
  // Quit reaches the component while it is still enabled; its disable and destroy steps follow
  // within the same call.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Unfocus", "a:Focus", "a:Quit", "a:OnDisable", "a:OnDestroy"}));
}

// The frame loop stops calling steps a type leaves to the base, never the ones it has; a component
// waiting for its Start (inactive, disabled) gets it when it first counts, and one destroyed first
// never does.
TEST_F(ObjectTest, StepsAndStartsReachOnlyTheComponentsThatHaveThem) {
  class LateOnly : public Component {
   public:
    void Start() override { gLog->push_back("late:Start"); }
    void LateUpdate() override { gLog->push_back("late:LateUpdate"); }
  };
  class FixedOnly : public Component {
   public:
    void FixedUpdate() override { gLog->push_back("fixed:FixedUpdate"); }
  };
  auto* g = GameObject::Create("a");
  g->AddComponent<LateOnly>();
  g->AddComponent<FixedOnly>();
  auto* waiting = GameObject::Create("w");
  // Switched off before the component is added, so "w" does not even get its Awake until
  // SetActive(true) further down.
  waiting->SetActive(false);
  waiting->AddComponent<Recorder>("w");
  // The object is active, so "d" gets Awake and OnEnable at once and is disabled afterwards. Its
  // Start stays pending, unlike that of "w", which has had no step at all.
  auto* disabled = g->AddComponent<Recorder>("d");
  disabled->setEnabled(false);
  auto* doomed = GameObject::Create("x");
  doomed->AddComponent<Recorder>("x");
  Object::DestroyImmediate(doomed);
  log.clear();
  for (int frame = 0; frame < 3; ++frame) {
    Engine::Frame(0.02);
    // Start appears in the first frame only; the later frames must show the same steps without it.
    if (frame == 0)
      EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "fixed:FixedUpdate", "late:LateUpdate"}));
    else
      EXPECT_EQ(log, (std::vector<std::string>{"fixed:FixedUpdate", "late:LateUpdate"}));
    log.clear();
  }
  waiting->SetActive(true);
  disabled->setEnabled(true);
  // Drops the enable steps that the two calls above have just run, leaving the frame's own steps
  // for the comparison.
  log.clear();
  Engine::Frame(0.02);
  // Every component finishes one kind of step before the next kind begins, and within a kind they
  // go in the order the components were added: "w" was added before "d", although its object came
  // to life later.
  EXPECT_EQ(log, (std::vector<std::string>{"w:Start", "d:Start", "fixed:FixedUpdate", "w:FixedUpdate",
                                           "d:FixedUpdate", "w:Update", "d:Update", "late:LateUpdate",
                                           "w:LateUpdate", "d:LateUpdate"}));
}

// A component that starts during a frame step's walk (a frame run from inside an Update) gets that
// step from the walk under way when it was made after the component being called, as the creation
// order says, and not when it was made before it.
TEST_F(ObjectTest, AComponentStartedInsideAStepWalkKeepsItsPlaceInCreationOrder) {
  class Caller : public Component {
   public:
    explicit Caller(std::string id) : id_(std::move(id)) {}
    std::function<void()> onUpdate;
    void Start() override { gLog->push_back(id_ + ":Start"); }
    void Update() override {
      gLog->push_back(id_ + ":Update");
      // The function is moved into a local before the call. The frame it runs calls Update on this
      // same component again, and a function still in place would start another frame from there,
      // without end.
      if (auto f = std::move(onUpdate)) f();
    }

   private:
    std::string id_;
  };
  struct Case {
    bool waitingMadeFirst;
    std::vector<std::string> expected;
  };
  // With the order a, b, c, a's Update wakes b and runs an inner frame: b:Start, then a, b and c
  // update. The outer walk then goes on past a and meets b and c, so b updates twice. With the
  // order b, a, c the inner frame is the same apart from b coming first, but the outer walk has
  // already passed b's place, so c alone follows.
  const Case cases[] = {
      {false,
       {"a:Start", "c:Start", "a:Update", "b:Start", "a:Update", "b:Update", "c:Update", "b:Update",
        "c:Update"}},
      {true, {"a:Start", "c:Start", "a:Update", "b:Start", "b:Update", "a:Update", "c:Update", "c:Update"}},
  };
  for (const Case& k : cases) {
    Engine::Reset();
    log.clear();
    // The active flag is set before the component is added, so an inactive one has no Awake and no
    // Start until a's hook wakes it.
    auto make = [](const std::string& id, bool active) {
      auto* g = GameObject::Create(id);
      g->SetActive(active);
      return g->AddComponent<Caller>(id);
    };
    Caller* b = k.waitingMadeFirst ? make("b", false) : nullptr;
    Caller* a = make("a", true);
    if (!b) b = make("b", false);
    make("c", true);
    a->onUpdate = [b] {
      // Activation must precede the inner frame: b gets its Start in that frame, in the middle of
      // the outer frame's update walk.
      b->gameObject()->SetActive(true);
      Engine::Frame(0.0);
    };
    Engine::Frame(0.0);
    EXPECT_EQ(log, k.expected) << "waiting component made first: " << k.waitingMadeFirst;
  }
}

// A world pose is unchanged since a stamp until the transform or an ancestor changes or moves.
TEST_F(ObjectTest, ChangedSinceSeesOwnParentAndReparentingChanges) {
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child", root);
  auto* other = GameObject::Create("other");
  // The changes build on each other and run in this order: the fourth puts child under other, and
  // the fifth starts from there.
  const std::function<void()> changes[] = {
      [&] {
        child->transform().setLocalPosition({1, 0, 0});
      },
      [&] {
        child->transform().setLocalScale({2, 2, 2});
      },
      [&] { root->transform().setRotation(Quaternion::Euler(0, 30, 0)); },
      [&] { child->SetParent(other, false); },
      [&] { child->SetParent(nullptr); },
  };
  for (const auto& change : changes) {
    const std::uint64_t stamp = Transform::LatestStamp();
    other->transform().setPosition({5, 5, 5});  // not an ancestor (except after the move under it)
    // Child sits under other only at the start of the fifth round, so the answer is false four
    // times and true once. In that fifth round other is set to the position it already has, and
    // this still counts as a change.
    EXPECT_EQ(child->transform().ChangedSince(stamp), child->parent() == other);
    // A second stamp is taken after moving other, so that a true answer below can come from the
    // listed change alone.
    const std::uint64_t before = Transform::LatestStamp();
    change();
    EXPECT_TRUE(child->transform().ChangedSince(before));
    // Nothing is newer than the latest stamp, so a caller that stores LatestStamp() after reading
    // a pose gets false until something moves.
    EXPECT_FALSE(child->transform().ChangedSince(Transform::LatestStamp()));
  }
}

TEST_F(ObjectTest, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
  auto* g = GameObject::Create("a");
  // Added inside a template so it can be disabled before its creation step.
  Templates::Register("T", [](GameObject& root) { root.AddComponent<Recorder>("t")->setEnabled(false); });
  Templates::Instantiate("T");
  // Awake does not depend on the enabled flag, but OnEnable, Start and the update steps do. The
  // frame below must therefore leave the log at this single entry.
  EXPECT_EQ(log, (std::vector<std::string>{"t:Awake"}));
  Engine::Frame(1.0 / 60);
  EXPECT_EQ(log.size(), 1u);
  (void)g;
}

TEST_F(ObjectTest, InactiveObjectDefersCreationUntilActivated) {
  auto* g = GameObject::Create("a");
  g->SetActive(false);
  auto* r = g->AddComponent<Recorder>("a");
  EXPECT_TRUE(log.empty());
  Engine::Frame(1.0 / 60);
  EXPECT_TRUE(log.empty());
  g->SetActive(true);
  // The steps put off by the inactive object run inside SetActive, not at the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  log.clear();
  g->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable"}));
  // The component's own enabled flag was never touched; it reads false because its object is
  // inactive.
  EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(ObjectTest, TemplateCopyRunsEveryCreationStepBeforeAnyStart) {
  Templates::Register("Pair", [](GameObject& root) {
    root.AddComponent<Recorder>("p1");
    auto* child = GameObject::Create("child", &root);
    child->AddComponent<Recorder>("p2");
    // Nothing has come to life yet while the copy is being built.
    EXPECT_TRUE(gLog->empty());
  });
  GameObject* copy = Templates::Instantiate("Pair");
  ASSERT_NE(copy, nullptr);
  // The parent's components come to life before the child's, and no Start is listed because no
  // frame has run yet.
  EXPECT_EQ(log, (std::vector<std::string>{"p1:Awake", "p1:OnEnable", "p2:Awake", "p2:OnEnable"}));
  EXPECT_EQ(copy->childCount(), 1);
  // The capture starts before the failing call, because an unknown name gives null and an error
  // naming it rather than an exception.
  LogCapture cap;
  EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "Missing"));
}

TEST_F(ObjectTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesTestFalse) {
  auto* g = GameObject::Create("a");
  auto* child = GameObject::Create("child", g);
  auto* r = child->AddComponent<Recorder>("c");
  Ref<Recorder> ref(r);
  Ref<GameObject> gref(g);
  // Gives the recorder its Start before the log is cleared, so what follows holds the steps of the
  // frame in which it is destroyed.
  Engine::Frame(0.02);
  log.clear();

  class Killer : public Component {
   public:
    GameObject* target = nullptr;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      Object::Destroy(target);
      // Builds a new handle right after the call: a deferred destroy leaves the object alive for
      // the rest of the frame, so the handle must still test true.
      sawAliveAfterDestroy = static_cast<bool>(Ref<GameObject>(target));
    }
  };
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->target = g;
  Engine::Frame(0.02);
  EXPECT_TRUE(killer->sawAliveAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(gref);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  // The child still got its frame, then its disable and destroy steps at the end of the frame.
  ASSERT_GE(log.size(), 2u);
  // The last two entries are compared instead of the whole log, because the same frame's update
  // steps come before them.
  EXPECT_EQ(log[log.size() - 2], "c:OnDisable");
  EXPECT_EQ(log.back(), "c:OnDestroy");
}

TEST_F(ObjectTest, DestroyImmediateFromInsideOwnUpdateIsSafe) {
  class SelfDestruct : public Component {
   public:
    void Update() override {
      Object::DestroyImmediate(gameObject());
      // Still safe to touch: the memory goes at the end of the frame.
      touched = name() == "s";
    }
    bool touched = false;
  };
  auto* s = GameObject::Create("s")->AddComponent<SelfDestruct>();
  // The handle is taken while the component is alive. It must turn false although the raw pointer
  // inside it never changes, which is why handles rather than pointers are tested after a destroy.
  Ref<SelfDestruct> ref(s);
  Engine::Frame(0.02);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(FindObjectsOfType<SelfDestruct>().empty());
}

TEST_F(ObjectTest, DelayedDestroyUsesGameTime) {
  auto* g = GameObject::Create("a");
  Ref<GameObject> ref(g);
  // Twenty frames of 0.02 make 0.4 s, short of the delay, and ten more make 0.6 s, past it. Both
  // checks stay clear of 0.5 itself, where rounding in the summed time could decide the result.
  Object::Destroy(g, 0.5f);
  Engine::RunFrames(20, 0.02);  // 0.4 s
  EXPECT_TRUE(ref);
  Engine::RunFrames(10, 0.02);
  EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, ComponentsAddedDuringUpdateStartOnALaterFrame) {
  class Spawner : public Component {
   public:
    void Update() override {
      // The flag keeps this to a single new component; without it the second frame would add
      // another and put more entries in the log.
      if (!done) gameObject()->AddComponent<Recorder>("late");
      done = true;
    }
    bool done = false;
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  Engine::Frame(0.02);
  // Awake and OnEnable come at once, yet the frame under way gives the new component neither Start
  // nor LateUpdate, even though LateUpdate comes after the Update that added it.
  EXPECT_EQ(log, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
  log.clear();
  Engine::Frame(0.02);
  EXPECT_EQ(log.front(), "late:Start");
}

TEST_F(ObjectTest, ExceptionInOneCallbackEndsOnlyThatCallback) {
  class Thrower : public Component {
   public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  // The thrower is created first, so its exception comes before "a" is reached in the update walk.
  // If the exception ended the walk, "a:Update" would not be in the log.
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("a")->AddComponent<Recorder>("a");
  LogCapture cap;
  Engine::Frame(0.02);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "boom"));
  EXPECT_NE(std::find(log.begin(), log.end(), "a:Update"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "a:LateUpdate"), log.end());
}

TEST_F(ObjectTest, HierarchyTransformsCompose) {
  auto* parent = GameObject::Create("p");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setRotation(Quaternion::Euler(0, 90, 0));
  auto* child = GameObject::Create("c", parent);
  child->transform().setLocalPosition({0, 0, 1});
  Vector3 w = child->transform().position();
  // The parent's quarter turn about y carries the child's local +z onto world +x, so x is 10 + 1 =
  // 11 and z is 0. The tolerance covers the rounding of the rotation.
  EXPECT_NEAR(w.x, 11, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  child->SetParent(nullptr);  // keeps the world position
  EXPECT_NEAR(child->transform().position().x, 11, 1e-5);
  EXPECT_EQ(child->parent(), nullptr);
}

// The world position and rotation a transform keeps between reads follow every change of it or of an
// ancestor (moves, turns, scale, a new parent): each read equals the value worked out afresh.
TEST_F(ObjectTest, KeptWorldPoseFollowsEveryChangeUpTheHierarchy) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", root);
  auto* leaf = GameObject::Create("leaf", mid);
  auto* other = GameObject::Create("other");
  other->transform().setPosition({-3, 1, 2});
  other->transform().setRotation(Quaternion::Euler(10, 0, 30));
  mid->transform().setLocalPosition({0, 1, 2});
  leaf->transform().setLocalPosition({1, 0, 0});
  leaf->transform().setLocalRotation(Quaternion::Euler(0, 45, 0));
  // Works the pose out from the hierarchy: the position is the parent's mapping of the local one,
  // and each ancestor's local rotation is multiplied on from the left while walking up. The
  // product is not normalized here, so the comparison does that.
  auto fresh = [](const GameObject* g) {
    const Transform& t = g->transform();
    const GameObject* p = g->parent();
    Vector3 pos = p ? p->transform().TransformPoint(t.localPosition()) : t.localPosition();
    Quaternion rot = t.localRotation();
    for (; p; p = p->parent()) rot = (p->transform().localRotation() * rot);
    return std::pair{pos, rot};
  };
  const std::vector<std::function<void()>> changes = {
      [&] {
        root->transform().setPosition({5, 0, 0});
      },
      [&] { mid->transform().setLocalRotation(Quaternion::Euler(0, 90, 0)); },
      [&] {
        root->transform().setLocalScale({2, 2, 2});
      },
      [&] {
        leaf->transform().setLocalPosition({0, 0, 3});
      },
      [&] { mid->SetParent(other, false); },
      [&] {
        other->transform().Rotate({0, 30, 0});
      },
      [&] { mid->SetParent(root); },
      [&] {
        root->transform().LookAt({0, 0, 10});
      },
  };
  for (const auto& change : changes) {
    // These reads make the transform keep its pose before the change. Without them there would be
    // no old value to go out of date, and the test would prove little.
    leaf->transform().position();  // kept now
    leaf->transform().rotation();
    change();
    // The first read has to notice the change, and the second has to give the same answer from
    // whatever the first one kept.
    for (int read = 0; read < 2; ++read) {
      auto [pos, rot] = fresh(leaf);
      EXPECT_EQ(leaf->transform().position(), pos);
      Quaternion r = leaf->transform().rotation();
      // The dot product of two unit quaternions is 1 when they are equal and -1 when one is the
      // other negated, so this checks the sign as well as the turn.
      EXPECT_NEAR(Quaternion::Dot(r, rot.normalized()), 1.0f, 1e-5f);
    }
  }
}

namespace {

// One level's mapping, applied from the object up (into the world) or from the root down (back):
// the plain formulas the transform's shortcuts must match to the bit.
Vector3 up(const Transform& t, const Vector3& p) {
  // Scale first, then rotation, then offset. down undoes them in the opposite order, so a change
  // to one needs the matching change in the other.
  return t.localPosition() + t.localRotation() * Vector3::Scale(t.localScale(), p);
}
Vector3 down(const Transform& t, const Vector3& p) {
  const Vector3 q = t.localRotation().inverse() * (p - t.localPosition());
  const Vector3 s = t.localScale();
  // An axis scaled to zero has no inverse, so its result is 0 instead of an infinity or NaN. With
  // a scale of {2, 0, 0.5}, an unrotated offset of {4, 3, 1} comes back as {2, 0, 2}. A scale of
  // -0.0 takes the same way out, since it compares equal to 0.
  auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
  return Vector3{d(q.x, s.x), d(q.y, s.y), d(q.z, s.z)};
}

}  // namespace

TEST_F(ObjectTest, PointsMapLevelByLevelToTheBitAtAnyDepth) {
  for (int depth : {1, 2, 4, 16, 17, 40}) {
    std::vector<GameObject*> chain;
    for (int i = 0; i < depth; ++i) {
      chain.push_back(GameObject::Create("level", chain.empty() ? nullptr : chain.back()));
      Transform& t = chain.back()->transform();
      t.setLocalPosition({0.3f * i, -1.7f, 2.1f / (i + 1)});
      t.setLocalRotation(Quaternion::Euler(7.0f * i, 13.0f - i, 3.5f));
      // The y scale is zero at levels 0, 3, 6 and so on. Level 0 exists at every depth, so each
      // depth goes through the zero-scale case of down.
      t.setLocalScale({1.0f + 0.01f * i, i % 3 == 0 ? 0.0f : 1.1f, 0.9f});
    }
    const Vector3 local{0.25f, -3.5f, 1.75f}, world{4.0f, -2.5f, 9.0f};
    Vector3 expectUp = local;
    // From the leaf up to the root, while the way down below runs from the root to the leaf. Float
    // results depend on the order of the operations, so folding several levels into one matrix
    // could give slightly different values.
    for (int i = depth - 1; i >= 0; --i) expectUp = up(chain[i]->transform(), expectUp);
    Vector3 expectDown = world;
    for (int i = 0; i < depth; ++i) expectDown = down(chain[i]->transform(), expectDown);
    const Transform& leaf = chain.back()->transform();
    EXPECT_EQ(leaf.TransformPoint(local), expectUp) << "depth " << depth;
    EXPECT_EQ(leaf.InverseTransformPoint(world), expectDown) << "depth " << depth;
    // The kept world position is the parent's mapping of the local one.
    const Vector3 kept =
        depth > 1 ? chain[depth - 2]->transform().TransformPoint(leaf.localPosition()) : leaf.localPosition();
    EXPECT_EQ(leaf.position(), kept) << "depth " << depth;
  }
}

// Containers at the identity are passed over by the point and pose maths only where that gives the
// same bits: every result below is compared to the level-by-level formulas bit for bit, with values
// a skipped level would change (negative zeros, infinities, NaN) among the inputs.
TEST_F(ObjectTest, IdentityLevelsGiveTheBitsOfTheFullFormulas) {
  // The bits of each float; any NaN reads as one (its sign and payload follow the order the compiler
  // gives an operation's operands, which differs from one call site to another).
  auto bits = [](const auto& v) {
    // Compares bit patterns because float equality is wrong both ways here: 0.0 == -0.0 is true,
    // and NaN == NaN is false. memcpy reads the bits without breaking the aliasing rules.
    std::array<std::uint32_t, sizeof(v) / sizeof(float)> out{};
    std::memcpy(out.data(), &v, sizeof(v));
    // An exponent of all ones marks an infinity or a NaN, and a nonzero fraction singles out the
    // NaN. Infinities have a zero fraction, so they keep their bits and their sign.
    for (auto& b : out)
      if ((b & 0x7f800000u) == 0x7f800000u && (b & 0x007fffffu) != 0) b = 0x7fc00000u;
    return out;
  };
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // Besides the special values, 1e-40f is subnormal, and 3e38f overflows to infinity once the S
  // level doubles it on x.
  const std::vector<float> values = {0.0f, -0.0f, 1.5f, -2.25f, 1e-40f, -1e-40f, 3e38f, inf, -inf, nan};
  // Layouts from the root down: I an identity level, M a moved and turned one, S a scaled one, N and
  // Z near-identity ones (a turn and an offset with a negative zero), B one moved, turned and scaled
  // and then set back to the identity.
  for (const std::string layout :
       {"I", "II", "IIII", "MI", "IM", "IMI", "ISIM", "NI", "IN", "ZI", "BIM", "MB"}) {
    Engine::Reset();
    std::vector<GameObject*> chain;
    for (char kind : layout) {
      chain.push_back(GameObject::Create("level", chain.empty() ? nullptr : chain.back()));
      Transform& t = chain.back()->transform();
      if (kind == 'M') {
        t.setLocalPosition({1.25f, -0.5f, 3.0f});
        t.setLocalRotation(Quaternion::Euler(10, 35, -5));
      } else if (kind == 'S') {
        t.setLocalScale({2.0f, 0.0f, 0.5f});
      } else if (kind == 'N') {
        // Compares equal to the identity rotation, but its negative zeros can change the sign of a
        // zero result. A shortcut that tests with plain == would pass over this level and differ
        // in the bits.
        t.setLocalRotation({-0.0f, 0.0f, -0.0f, 1.0f});
      } else if (kind == 'Z') {
        t.setLocalPosition({0.0f, -0.0f, 0.0f});
      } else if (kind == 'B') {
        // Moves the level away from the identity through world and local setters, then puts each
        // part back. What counts is the values the level holds now, not whether it was once set.
        t.setPosition({1, 2, 3});
        t.setRotation(Quaternion::Euler(0, 90, 0));
        t.setLocalScale({3, 3, 3});
        t.setLocalPosition({});
        t.setLocalRotation(Quaternion::identity());
        t.setLocalScale({1, 1, 1});
      }
    }
    auto* leaf = GameObject::Create("leaf", chain.back());
    // Normalizes after each level, unlike the single normalization in the hierarchy test above,
    // because rounding at each step shows up in the bits. A root returns its local rotation as it
    // is. It is a std::function because the lambda has to call itself.
    std::function<Quaternion(const GameObject*)> rotationOf = [&](const GameObject* g) {
      const Quaternion local = g->transform().localRotation();
      return g->parent() ? (rotationOf(g->parent()) * local).normalized() : local;
    };
    const Transform& parent = chain.back()->transform();
    for (float a : values)
      for (float b : {0.0f, -0.0f, 0.75f, nan}) {
        const Vector3 p{a, b, -1.0f}, q{1.0f, a, b};
        SCOPED_TRACE(layout + " " + std::to_string(a) + " " + std::to_string(b));
        Vector3 expectUp = p;
        // Counts down with an unsigned index: the test comes before the decrement, so a chain of
        // three visits 2, 1, 0 and stops. Passing over an identity level is not free of effect:
        // its offset of 0.0 added to -0.0 gives 0.0, so a skipped level could leave a negative
        // zero behind.
        for (size_t i = chain.size(); i-- > 0;) expectUp = up(chain[i]->transform(), expectUp);
        Vector3 expectDown = q;
        for (GameObject* g : chain) expectDown = down(g->transform(), expectDown);
        EXPECT_EQ(bits(parent.TransformPoint(p)), bits(expectUp));
        EXPECT_EQ(bits(parent.InverseTransformPoint(q)), bits(expectDown));
        leaf->transform().setLocalPosition(p);
        EXPECT_EQ(bits(leaf->transform().position()), bits(expectUp));
        leaf->transform().setPosition(q);
        // Setting a world position stores the local one that down gives, so this checks the
        // setter's way through the levels rather than InverseTransformPoint's.
        EXPECT_EQ(bits(leaf->transform().localPosition()), bits(expectDown));
        // The position read back is the stored local one mapped up again, which need not equal q:
        // the zero y scale of an S level loses a component on the way down that cannot be
        // recovered.
        Vector3 backUp = expectDown;
        for (size_t i = chain.size(); i-- > 0;) backUp = up(chain[i]->transform(), backUp);
        EXPECT_EQ(bits(leaf->transform().position()), bits(backUp));
        // Not of unit length, and at times holding infinities or NaN, so the normalizing steps
        // must also match on input that has no proper rotation.
        const Quaternion turn{a, b, 0.25f, 0.5f};
        leaf->transform().setLocalRotation(turn);
        EXPECT_EQ(bits(leaf->transform().rotation()), bits(rotationOf(leaf)));
        leaf->transform().setRotation(turn);
        // The world rotation is brought into the parent's frame by the inverse of the parent's
        // world rotation and then normalized once.
        EXPECT_EQ(bits(leaf->transform().localRotation()),
                  bits((rotationOf(chain.back()).inverse() * turn).normalized()));
      }
  }
}

// Life blocks are pooled; a handle may be dropped on another thread (a worker's callback holding
// one) while the main thread makes and destroys objects: every handle still tells the truth.
TEST_F(ObjectTest, HandlesDroppedOnAnotherThreadLeaveEveryLifeSound) {
  std::vector<Ref<GameObject>> old;
  for (int i = 0; i < 3000; ++i) old.emplace_back(GameObject::Create("old"));
  for (auto& r : old) Object::Destroy(r.get());
  Engine::Frame(1.0 / 60);
  for (auto& r : old) ASSERT_FALSE(r);
  // The handles move into the thread, which then owns and drops them; mutable allows pop_back on
  // the captured vector. Their objects are already gone, so what the thread gives up is the last
  // hold on dead lives.
  std::thread dropper([handles = std::move(old)]() mutable {
    while (!handles.empty()) handles.pop_back();
  });
  std::vector<Ref<GameObject>> fresh;
  // Runs while the other thread may still be dropping old handles, so life blocks can go back to
  // the pool as new ones are taken from it.
  for (int i = 0; i < 3000; ++i) fresh.emplace_back(GameObject::Create("fresh"));
  // The join has to be reached: destroying a std::thread that is still joinable ends the program.
  // An ASSERT placed between the start and this line could return early and do just that.
  dropper.join();
  for (auto& r : fresh) EXPECT_TRUE(r);
  // Destroys the even entries, so afterwards index 0 must be false, index 1 true, and so on. Two
  // objects sharing one life block would break that pattern.
  for (size_t i = 0; i < fresh.size(); i += 2) Object::Destroy(fresh[i].get());
  Engine::Frame(1.0 / 60);
  for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(static_cast<bool>(fresh[i]), i % 2 == 1) << i;
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", root);
  auto* leaf = GameObject::Create("leaf", mid);
  auto* other = GameObject::Create("other");
  std::vector<GameObject*> all{root, mid, leaf, other};
  // The reference answer: an object is active when its own flag and that of every ancestor are on.
  // The engine's answer must agree with this walk after each change.
  auto walked = [](const GameObject* g) {
    for (; g; g = g->parent())
      if (!g->activeSelf()) return false;
    return true;
  };
  GameObject* copy = nullptr;
  // The steps are cumulative and their order matters: the copy is made while mid is inactive only
  // through other, and the last step needs the copy to exist.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"root off", [&] { root->SetActive(false); }},
      {"leaf off under an inactive root", [&] { leaf->SetActive(false); }},
      {"root on", [&] { root->SetActive(true); }},
      {"leaf on", [&] { leaf->SetActive(true); }},
      {"other off", [&] { other->SetActive(false); }},
      {"mid under the inactive other", [&] { mid->SetParent(other); }},
      {"a copy of the inactive mid, under root",
       [&] {
         copy = Templates::Instantiate(*mid, root);
         // Adds the copied objects to the checked list by following first children, which is
         // enough because mid has the single child leaf.
         for (GameObject* g = copy; g; g = g->childCount() ? g->GetChild(0) : nullptr) all.push_back(g);
       }},
      {"mid switched off itself, then other on",
       [&] {
         mid->SetActive(false);
         other->SetActive(true);
       }},
      {"mid back to a root", [&] { mid->SetParent(nullptr); }},
      {"mid on", [&] { mid->SetActive(true); }},
      {"the copy off, its leaf to the other",
       [&] {
         copy->SetActive(false);
         copy->GetChild(0)->SetParent(other);
       }},
  };
  for (const auto& [what, change] : changes) {
    change();
    // The whole list is checked after each change, not just the object touched, so an effect that
    // fails to reach a descendant shows up as well.
    for (const GameObject* g : all) EXPECT_EQ(g->activeInHierarchy(), walked(g)) << what << ": " << g->name();
  }
}

TEST_F(ObjectTest, FindSkipsInactiveAndChildrenKeepStableOrder) {
  auto* root = GameObject::Create("root");
  for (int i = 0; i < 5; ++i) GameObject::Create(std::string("c").append(std::to_string(i)), root);
  auto ch = root->children();
  ASSERT_EQ(ch.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ch[i]->name(), std::string("c").append(std::to_string(i)));
  ch[2]->SetActive(false);
  EXPECT_EQ(GameObject::Find("c2"), nullptr);
  EXPECT_EQ(GameObject::Find("c3"), ch[3]);
  // c3 keeps its own flag on, so Find has to take the inactive parent into account, not just the
  // object itself.
  root->SetActive(false);
  EXPECT_EQ(GameObject::Find("c3"), nullptr);
}

TEST_F(ObjectTest, EventSnapshotAllowsChangesDuringDelivery) {
  Event<int> ev;
  std::vector<int> got;
  // Declared before the first listener, which captures it by reference. The id is filled in when
  // the second listener is added, in time for the first delivery.
  Event<int>::Id second = 0;
  ev.Add([&](int v) {
    got.push_back(v);
    ev.Remove(second);  // removed during the delivery: still called in it (the list is fixed)
    ev.Add([&](int v2) { got.push_back(100 + v2); });
  });
  second = ev.Add([&](int v) { got.push_back(10 + v); });
  ev(1);
  // The removed listener is still called this time, the added one waits for the next call.
  EXPECT_EQ(got, (std::vector<int>{1, 11}));
  got.clear();
  ev(2);
  // The second listener is gone and the one added during the first delivery answers with 100 + 2.
  // The first listener adds another on this call too, which again has to wait.
  EXPECT_EQ(got, (std::vector<int>{2, 102}));
}

// ---- Changes made from inside callbacks ------------------------------------------------------------
// Each case below changes the world from inside a lifecycle step; run under the sanitizers they show
// that nothing is freed or skipped while a list of objects or components is being walked.

// Calls the given functions from its steps, and records them like Recorder.
class Hook : public Component {
 public:
  explicit Hook(std::string id) : id_(std::move(id)) {}
  // Each function gets the Hook itself, so it can reach the object or clear its own slot. The
  // entry is logged before the function runs, so steps it sets off appear after the entry that
  // caused them.
  std::function<void(Hook&)> onEnable, onUpdate, onDisable, onDestroy, onStart;
  void Awake() override { Add("Awake"); }
  void OnEnable() override {
    Add("OnEnable");
    if (onEnable) onEnable(*this);
  }
  void Start() override {
    Add("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Add("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override {
    Add("OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    Add("OnDestroy");
    if (onDestroy) onDestroy(*this);
  }

 private:
  void Add(const std::string& s) {
    if (gLog) gLog->push_back(id_ + ":" + s);
  }
  std::string id_;
};

int Count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST_F(ObjectTest, ManyComponentsAddedDuringUpdateEachStartBeforeTheirFirstUpdate) {
  auto* h = GameObject::Create("h")->AddComponent<Hook>("h");
  h->onUpdate = [](Hook& self) {
    // Enough to move the component list and the registry in memory while they are walked.
    for (int i = 0; i < 200; ++i) GameObject::Create("n")->AddComponent<Hook>("n");
    self.onUpdate = nullptr;
  };
  Engine::Frame(0.02);
  EXPECT_EQ(Count(log, "n:Awake"), 200);
  EXPECT_EQ(Count(log, "n:Update"), 0) << "added during the updates: first update next frame";
  log.clear();
  Engine::Frame(0.02);
  EXPECT_EQ(Count(log, "n:Start"), 200);
  EXPECT_EQ(Count(log, "n:Update"), 200);
  auto firstUpdate = std::find(log.begin(), log.end(), "n:Update");
  // Counts the starts ahead of the first update. The full 200 means the start pass was finished
  // before the update pass began.
  EXPECT_EQ(std::count(log.begin(), firstUpdate, "n:Start"), 200) << "every Start before any Update";
}

TEST_F(ObjectTest, OnDestroyMayDestroyOthersAtOnceOrDeferred) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* c = GameObject::Create("c");
  auto* ha = a->AddComponent<Hook>("a");
  b->AddComponent<Hook>("b");
  c->AddComponent<Hook>("c");
  Ref<GameObject> rb(b), rc(c);
  ha->onDestroy = [b, c](Hook&) {
    Object::DestroyImmediate(b);
    Object::Destroy(c);
  };
  Engine::Frame(0.02);
  log.clear();
  Object::Destroy(a);
  Engine::Frame(0.02);
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rc) << "a deferred destroy asked for during the sweep happens in the same sweep";
  // Exactly one each: b is destroyed on the spot and c is queued while the sweep is running, and
  // neither may be processed a second time.
  EXPECT_EQ(Count(log, "b:OnDestroy"), 1);
  EXPECT_EQ(Count(log, "c:OnDestroy"), 1);
  // One more frame, to bring out anything left behind for a later walk.
  Engine::Frame(0.02);
}

TEST_F(ObjectTest, DestroyImmediateOfTheParentFromAChildsUpdate) {
  auto* parent = GameObject::Create("p");
  parent->AddComponent<Hook>("p");
  auto* child = GameObject::Create("c", parent);
  auto* hc = child->AddComponent<Hook>("c");
  GameObject::Create("sibling", parent)->AddComponent<Hook>("s");
  bool touched = false;
  hc->onUpdate = [parent, &touched](Hook& self) {
    Object::DestroyImmediate(parent);
    // Inside the call the component is already dead to handles, even to one made just now, yet its
    // object's name can still be read because the memory lasts until the end of the frame.
    touched = self.gameObject()->name() == "c" && !Ref<Hook>(&self);
  };
  Ref<GameObject> rp(parent);
  Engine::Frame(0.02);
  EXPECT_TRUE(touched);
  EXPECT_FALSE(rp);
  // Disable steps of the whole tree first, then the destroy steps; the sibling does not update after.
  std::vector<std::string> tail(std::find(log.begin(), log.end(), "c:Update") + 1, log.end());
  // The sibling was added after "c", so its update would have come next; a missing "s:Update" in
  // this list shows that the walk passes over components destroyed during it.
  EXPECT_EQ(tail, (std::vector<std::string>{"p:OnDisable", "c:OnDisable", "s:OnDisable", "p:OnDestroy",
                                            "c:OnDestroy", "s:OnDestroy"}));
  Engine::Frame(0.02);
}

TEST_F(ObjectTest, DeactivatingItselfInOnEnableStopsTheActivation) {
  auto* g = GameObject::Create("g");
  g->SetActive(false);
  auto* first = g->AddComponent<Hook>("1");
  g->AddComponent<Hook>("2");
  GameObject::Create("child", g)->AddComponent<Hook>("k");
  first->onEnable = [](Hook& self) { self.gameObject()->SetActive(false); };
  g->SetActive(true);
  EXPECT_FALSE(g->activeSelf());
  // The activation stops as soon as the object is inactive again: "2" and the child's "k" do not
  // even get their Awake.
  EXPECT_EQ(log, (std::vector<std::string>{"1:Awake", "1:OnEnable", "1:OnDisable"}));
  first->onEnable = nullptr;
  log.clear();
  g->SetActive(true);
  // Awake runs once in a component's life, so "1" gets only OnEnable here, while "2" and "k" catch
  // up on the Awake they have not had yet.
  EXPECT_EQ(log, (std::vector<std::string>{"1:OnEnable", "2:Awake", "2:OnEnable", "k:Awake", "k:OnEnable"}));
}

TEST_F(ObjectTest, DeactivatingAChildInsideTheParentsOnDisableDisablesItOnce) {
  auto* parent = GameObject::Create("p");
  auto* hp = parent->AddComponent<Hook>("p");
  auto* child = GameObject::Create("c", parent);
  child->AddComponent<Hook>("c");
  hp->onDisable = [child](Hook&) { child->SetActive(false); };  // a body hiding its container
  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
  log.clear();
  parent->SetActive(true);
  // The child's own flag was switched off during the parent's disable step, so bringing the parent
  // back does not enable it; it takes its own SetActive(true) below.
  EXPECT_EQ(log, (std::vector<std::string>{"p:OnEnable"}));
  log.clear();
  child->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnEnable"}));
}

TEST_F(ObjectTest, ObjectReadsAsInactiveInsideTheDisableStepOfItsDeactivation) {
  auto* g = GameObject::Create("g");
  auto* h = g->AddComponent<Hook>("h");
  // Both begin as true, so the test also fails if the disable step never runs.
  bool activeInside = true, foundInside = true;
  h->onDisable = [&](Hook& self) {
    activeInside = self.gameObject()->activeInHierarchy() || self.isActiveAndEnabled();
    foundInside = !FindObjectsOfType<Hook>().empty() || GameObject::Find("g") != nullptr;
  };
  g->SetActive(false);
  EXPECT_FALSE(activeInside) << "a pool asking inside OnDisable must see the object as free";
  EXPECT_FALSE(foundInside);
}

TEST_F(ObjectTest, ReactivatingInsideOnDisableLeavesEveryComponentEnabled) {
  auto* g = GameObject::Create("g");
  auto* first = g->AddComponent<Hook>("1");
  g->AddComponent<Hook>("2");
  first->onDisable = [](Hook& self) {
    // Cleared before the object is switched on again, so that the plain SetActive(false) at the
    // end of the test is not undone by the same hook.
    self.onDisable = nullptr;
    self.gameObject()->SetActive(true);
  };
  log.clear();
  g->SetActive(false);
  EXPECT_TRUE(g->activeSelf());
  // Whatever the order, the state follows the last call: both components end up enabled.
  int enables = Count(log, "1:OnEnable") + Count(log, "2:OnEnable");
  int disables = Count(log, "1:OnDisable") + Count(log, "2:OnDisable");
  // Both components were enabled at the start, so equal numbers of enables and disables fit with
  // both ending enabled. The exact order is left open on purpose; the final deactivation confirms
  // the state, since each must log one OnDisable.
  EXPECT_EQ(enables, disables);
  log.clear();
  g->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"1:OnDisable", "2:OnDisable"}));
}

TEST_F(ObjectTest, ComponentAddedToADyingParentFromAChildsOnDestroyIsDestroyedToo) {
  auto* parent = GameObject::Create("p");
  parent->AddComponent<Hook>("p");
  auto* child = GameObject::Create("c", parent);
  auto* hc = child->AddComponent<Hook>("c");
  // Adds to the parent while the parent is itself being destroyed, after its list of components
  // may already have been gone through. The late component must still go down with it.
  hc->onDestroy = [parent](Hook&) { parent->AddComponent<Hook>("late"); };
  Engine::Frame(0.02);
  Object::Destroy(parent);
  Engine::Frame(0.02);
  EXPECT_TRUE(FindObjectsOfType<Hook>().empty());
  Engine::RunFrames(2, 0.02);  // the registry holds nothing freed
  EXPECT_EQ(Count(log, "late:Update"), 0);
}

TEST_F(ObjectTest, ChildLeavingItsDyingParentInOnDestroyDoesNotSpareItsSiblings) {
  auto* pool = GameObject::Create("pool");
  auto* parent = GameObject::Create("p");
  auto* a = GameObject::Create("a", parent);
  auto* ha = a->AddComponent<Hook>("a");
  GameObject::Create("b", parent)->AddComponent<Hook>("b");
  GameObject::Create("c", parent)->AddComponent<Hook>("c");
  // Takes "a" out of the parent's child list while that list is being destroyed. The siblings must
  // still be reached, and moving to a live object does not save "a" either, as the empty search at
  // the end shows.
  ha->onDestroy = [pool](Hook& self) { self.gameObject()->SetParent(pool); };
  Engine::Frame(0.02);
  Object::Destroy(parent);
  Engine::Frame(0.02);
  EXPECT_EQ(Count(log, "b:OnDestroy"), 1);
  EXPECT_EQ(Count(log, "c:OnDestroy"), 1);
  log.clear();
  Engine::RunFrames(2, 0.02);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(FindObjectsOfType<Hook>().empty());
}

TEST_F(ObjectTest, ChildCreatedUnderADeadParentDoesNotOutliveIt) {
  auto* parent = GameObject::Create("p");
  auto* hp = parent->AddComponent<Hook>("p");
  GameObject* orphan = nullptr;
  hp->onUpdate = [&](Hook& self) {
    Object::DestroyImmediate(self.gameObject());
    orphan = GameObject::Create("late", self.gameObject());  // a stale pointer used as parent
    orphan->AddComponent<Hook>("late");
  };
  Engine::Frame(0.02);
  Engine::RunFrames(2, 0.02);
  // The new object hangs under a dead parent, so it gets no update in the following frames and is
  // gone from searches after them.
  EXPECT_EQ(Count(log, "late:Update"), 0);
  EXPECT_TRUE(FindObjectsOfType<Hook>().empty());
}

TEST_F(ObjectTest, ComponentDestroyedAtOnceLeavesItsObjectsListAtTheEndOfTheFrame) {
  auto* g = GameObject::Create("g");
  auto* keep = g->AddComponent<Hook>("keep");
  for (int i = 0; i < 3; ++i) Object::DestroyImmediate(g->AddComponent<Hook>("gone"));
  // Searches leave out dead components right away, while the object's own list keeps them until
  // the end of the frame, so that a walk over it is not disturbed.
  EXPECT_EQ(g->GetComponents<Hook>(), (std::vector<Hook*>{keep}));
  Engine::Frame(0.02);
  EXPECT_EQ(g->components().size(), 1u) << "the dead components are freed, not kept forever";
}

}  // namespace

namespace {

// Reordering siblings: the index counts live siblings, clamps at both ends, runs no lifecycle step.
TEST_F(ObjectTest, SetSiblingIndexReordersWithoutLifecycleSteps) {
  GameObject* parent = GameObject::Create("p");
  std::vector<GameObject*> kids;
  for (const char* n : {"a", "b", "c", "d"}) {
    kids.push_back(GameObject::Create(n));
    kids.back()->SetParent(parent);
    kids.back()->AddComponent<Recorder>(n);
  }
  // Lets the pending Start steps run before the log is cleared; otherwise they could not be told
  // apart from steps caused by reordering.
  Engine::Frame(0.02);
  log.clear();
  auto order = [&] {
    std::string s;
    for (int i = 0; i < parent->childCount(); ++i) s += parent->GetChild(i)->name();
    return s;
  };
  struct Case {
    int who;
    int index;
    const char* want;
  };
  // Each case starts from the order the last one left. The index is the place after the object has
  // been taken out: from "abcd", a to 2 gives "bcd" and then "bcad". Past the end, 99 puts b last,
  // and -5 counts as 0 and puts c first.
  for (const Case& c : {Case{0, 2, "bcad"}, Case{3, 0, "dbca"}, Case{1, 99, "dcab"}, Case{2, -5, "cdab"}}) {
    kids[c.who]->SetSiblingIndex(c.index);
    EXPECT_EQ(order(), c.want) << kids[c.who]->name() << " to " << c.index;
  }
  // A destroyed sibling is not counted.
  GameObject::DestroyImmediate(kids[3]);
  kids[0]->SetAsLastSibling();
  // From "cdab", losing d leaves "cab", and moving a to the end gives "cba", with a at index 2
  // among the three that are left.
  EXPECT_EQ(order(), "cba");
  EXPECT_EQ(kids[0]->siblingIndex(), 2);
  // Entries may come from d alone, whose destruction runs its disable and destroy steps. rfind
  // with position 0 matches at the very start only, so it works as a prefix test.
  EXPECT_TRUE(log.empty() ||
              std::all_of(log.begin(), log.end(), [](auto& l) { return l.rfind("d:", 0) == 0; }));
}

}  // namespace
