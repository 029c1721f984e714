// Every tween kind on both clocks, easings, paths, loops, and tweens that die with their target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

// Tests take bare objects from Plain when the tween needs no canvas, and build rectangles on the
// inherited canvas when it does.
class TweenTest : public UiTest {
 protected:
  GameObject* Plain() { return GameObject::Create("plain"); }
};

// Compares each component within 1e-3 without stopping at the first mismatch. A failure is
// reported at these lines, so callers that loop need a SCOPED_TRACE to tell which case failed.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

// One row of the table-driven test. Both functions are plain pointers, so the lambdas in the table
// cannot capture. `read` packs whatever the tween animates into a Vector3, leaving unused
// components at 0, so that one comparison serves all rows.
struct KindCase {
  // Shown in failure traces, and also searched for "path" to pick the expected paused position, so
  // a new path row must have that word in its name.
  const char* name;
  TweenHandle (*start)(GameObject*);
  Vector3 (*read)(GameObject*);
  Vector3 end;
};

// Two legs of equal length, mirrored about x = 50. The first point differs from the {1, 2, 3} at
// which the target is placed, so a path tween that had not yet snapped to its start would be
// noticed.
const Vector3 kPath[] = {{0, 0, 0}, {50, 80, 0}, {100, 0, 0}};

const KindCase kKinds[] = {
    {"move",
     [](GameObject* g) {
       return Tween::Move(g, {10, 20, 30}, 0.5f);
     },
     [](GameObject* g) { return g->transform().position(); },
     {10, 20, 30}},
    {"local move",
     [](GameObject* g) {
       return Tween::MoveLocal(g, {-4, 5, 6}, 0.5f);
     },
     [](GameObject* g) { return g->transform().localPosition(); },
     {-4, 5, 6}},
    {"local x",
     [](GameObject* g) { return Tween::MoveLocalX(g, 7, 0.5f); },
     [](GameObject* g) { return g->transform().localPosition(); },
     {7, 2, 3}},
    {"scale",
     [](GameObject* g) {
       return Tween::Scale(g, {2, 2, 2}, 0.5f);
     },
     [](GameObject* g) { return g->transform().localScale(); },
     {2, 2, 2}},
    {"rotate",
     [](GameObject* g) {
       return Tween::RotateLocal(g, {0, 0, 40}, 0.5f);
     },
     [](GameObject* g) {
       // Only z is compared, since that is the one angle the tween is given.
       return Vector3{0, 0, g->transform().localEulerAngles().z};
     },
     {0, 0, 40}},
    {"catmull-rom path",
     [](GameObject* g) { return Tween::Path(g, kPath, 3, 0.5f, PathKind::CatmullRom); },
     [](GameObject* g) { return g->transform().localPosition(); },
     {100, 0, 0}},
    {"linear path",
     [](GameObject* g) { return Tween::Path(g, kPath, 3, 0.5f, PathKind::Linear); },
     [](GameObject* g) { return g->transform().localPosition(); },
     {100, 0, 0}},
    {"alpha",
     [](GameObject* g) { return Tween::Alpha(g->AddComponent<Image>(), 0.25f, 0.5f); },
     [](GameObject* g) {
       // The starting value is read before `start` has added the Image, so a missing one counts as
       // alpha 1. That must match a fresh Image, because the paused check compares against this
       // value.
       auto* img = g->GetComponent<Image>();
       return Vector3{img ? img->alpha() : 1.0f, 0, 0};
     },
     {0.25f, 0, 0}},
};

TEST_F(TweenTest, EveryKindReachesItsEndOnItsOwnClockAndCallsBackOnce) {
  for (const auto& k : kKinds) {
    for (bool realTime : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (realTime ? " real time" : " game time"));
      // Each pass needs a fresh world, and the reset also takes the fixture's canvas with it, so
      // SetUp has to run again by hand.
      Engine::Reset();
      SetUp();
      auto* g = GameObject::Create("target");
      // A start away from zero shows that a tween leaves the other axes alone: "local x" must end
      // at {7, 2, 3}.
      g->transform().setLocalPosition({1, 2, 3});
      Vector3 start = k.read(g);
      int done = 0;
      k.start(g).setIgnoreTimeScale(realTime).setOnComplete([&] { ++done; });
      // With the game paused only the real-time tween moves.
      Time::setTimeScale(0);
      // Longer than the 0.5 s duration, so a real-time tween is finished here despite the zero
      // time scale.
      Engine::RunSeconds(0.6);
      if (realTime) {
        ExpectNear(k.read(g), k.end);
        EXPECT_EQ(done, 1);
      } else {
        // A path starts on its first point; the others have not moved.
        ExpectNear(k.read(g), std::string(k.name).find("path") != std::string::npos ? kPath[0] : start);
        EXPECT_EQ(done, 0);
        Time::setTimeScale(1);
        // The paused 0.6 s must not have counted: 0.25 s is half the tween, and the next 0.3 s
        // brings it to 0.55 s, just past the end.
        Engine::RunSeconds(0.25);
        EXPECT_EQ(done, 0);  // halfway
        Engine::RunSeconds(0.3);
        ExpectNear(k.read(g), k.end);
        EXPECT_EQ(done, 1);
      }
      // Extra time after the end would expose a second callback or a finished tween left in the
      // active list.
      Engine::RunSeconds(0.5);
      EXPECT_EQ(done, 1);
      EXPECT_EQ(Tween::activeCount(), 0);
    }
  }
}

TEST_F(TweenTest, UiTargetsMoveTheirAnchoredPositionAndGraphicsFade) {
  auto* r = Rect(canvasObject, "coin", {100, 100}, {50, 50});
  auto* img = r->gameObject()->AddComponent<Image>();
  // On a RectTransform the x and y of a local move go to the anchored position and z goes to
  // localZ. This tween and the fade last 0.2 s and 0.25 s, so both are over after 0.3 s.
  Tween::MoveLocal(r->gameObject(), {300, 400, -600}, 0.2f).setIgnoreTimeScale(true);
  Tween::Alpha(img, 0, 0.25f).setIgnoreTimeScale(true);
  Engine::RunSeconds(0.3);
  // Exact equality: the last step has to land on the target value itself, not merely close to it.
  EXPECT_EQ(Vector2(r->anchoredPosition), Vector2(300, 400));
  EXPECT_FLOAT_EQ(r->localZ(), -600);
  EXPECT_FLOAT_EQ(img->alpha(), 0);
  // World move: the pivot goes to a canvas point.
  Tween::Move(r->gameObject(), {700, 800, 0}, 0.1f);
  Engine::RunSeconds(0.2);
  EXPECT_NEAR(r->canvasPosition().x, 700, 1e-3);
  EXPECT_NEAR(r->canvasPosition().y, 800, 1e-3);
}

TEST_F(TweenTest, EasingsHaveTheirShapes) {
  EXPECT_FLOAT_EQ(Eased(Ease::Linear, 0.25f), 0.25f);
  // Halfway through, the sine curve has covered sin(pi/4), about 0.707 of the distance.
  EXPECT_NEAR(Eased(Ease::SineOut, 0.5f), std::sin(3.14159265f / 4), 1e-5);
  float backMax = 0, elasticMax = 0;
  // Samples only the inside of the range, 0.01 to 0.99, because an overshoot happens between the
  // ends.
  for (int i = 1; i < 100; ++i) {
    backMax = std::max(backMax, Eased(Ease::BackOut, i / 100.0f));
    elasticMax = std::max(elasticMax, Eased(Ease::ElasticOut, i / 100.0f));
  }
  EXPECT_GT(backMax, 1.05f);  // overshoots, then settles
  EXPECT_GT(elasticMax, 1.1f);
  EXPECT_NEAR(Eased(Ease::Flash, 1.0f / 3), 1.0f, 1e-4);  // three blinks: up, down, up
  EXPECT_NEAR(Eased(Ease::Flash, 2.0f / 3), 0.0f, 1e-4);
  // Whatever the shape in between, an easing has to give exactly 0 and 1 at its ends, or a tween
  // would start or finish off its values.
  for (Ease e : {Ease::Linear, Ease::SineOut, Ease::BackOut, Ease::ElasticOut, Ease::Flash}) {
    EXPECT_FLOAT_EQ(Eased(e, 0), 0);
    EXPECT_FLOAT_EQ(Eased(e, 1), 1);
  }
}

TEST_F(TweenTest, PathsPassThroughTheirPointsAtAnEvenSpeed) {
  // Catmull-Rom passes through the middle point halfway (the path is symmetric).
  ExpectNear(Tween::PathPoint(kPath, 3, PathKind::CatmullRom, 0.5f), {50, 80, 0});
  // The legs are equally long, so a quarter of the path is half of the first leg: {25, 40, 0}.
  ExpectNear(Tween::PathPoint(kPath, 3, PathKind::Linear, 0.25f), {25, 40, 0});
  // Legs of 10 and 90. Progress goes by distance, so 0.5 is 50 units along; giving each leg half
  // of the time would return the middle point {10, 0, 0} instead.
  const Vector3 uneven[] = {{0, 0, 0}, {10, 0, 0}, {100, 0, 0}};
  ExpectNear(Tween::PathPoint(uneven, 3, PathKind::Linear, 0.5f), {50, 0, 0});
  // Two points: a straight line either way.
  ExpectNear(Tween::PathPoint(kPath, 2, PathKind::CatmullRom, 0.5f), {25, 40, 0});
}

TEST_F(TweenTest, DestroyingTheTargetStopsItsTweensWithoutCallbacks) {
  auto* g = Plain();
  auto* owner = Plain();
  int done = 0, updates = 0;
  Tween::Scale(g, {0, 0, 0}, 1.0f).setOnComplete([&] { ++done; });
  // A value tween has no transform to change; it is tied to `owner` only so that it dies with it.
  Tween::Value(owner, 0, 1, 1.0f, [&](float) { ++updates; }).setOnComplete([&] { ++done; });
  Engine::RunSeconds(0.2);
  EXPECT_TRUE(Tween::IsTweening(g));
  Object::Destroy(g);
  Object::Destroy(owner);
  Engine::RunFrames(1);
  // Counted after the frame that follows the destroy calls; the check below tolerates one more
  // update, but not a tween that goes on running.
  int seen = updates;
  // Both tweens last 1 s, so a survivor would have completed by now and raised `done`.
  Engine::RunSeconds(1.5);
  EXPECT_EQ(done, 0);
  EXPECT_LE(updates, seen + 1);
  EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, KillDelayAndPingPongLoops) {
  auto* g = Plain();
  int done = 0;
  auto h = Tween::MoveLocalX(g, 10, 1.0f).setOnComplete([&] { ++done; });
  Engine::RunSeconds(0.5);
  // Killed halfway; the second that follows would be enough for the rest of the move and its
  // callback.
  Tween::Kill(g);
  EXPECT_FALSE(h.running());
  Engine::RunSeconds(1);
  EXPECT_EQ(done, 0);

  auto* d = Plain();
  Tween::MoveLocalX(d, 10, 0.5f).setDelay(0.5f);
  // Still inside the 0.5 s delay, so nothing has moved. The next 0.6 s brings the total to 1.05 s,
  // past the delay plus the 0.5 s move.
  Engine::RunSeconds(0.45);
  EXPECT_FLOAT_EQ(d->transform().localPosition().x, 0);
  Engine::RunSeconds(0.6);
  EXPECT_NEAR(d->transform().localPosition().x, 10, 1e-3);

  auto* bob = Plain();
  // A loop count of -1 never ends, and `true` sends every other pass backwards: near 12 after 0.5
  // s, near 0 after 1 s. Frames need not land exactly on a turn, hence the half unit of tolerance.
  Tween::MoveLocalX(bob, 12, 0.5f).setLoops(-1, true);
  Engine::RunSeconds(0.5);
  EXPECT_NEAR(bob->transform().localPosition().x, 12, 0.5);
  Engine::RunSeconds(0.5);
  EXPECT_NEAR(bob->transform().localPosition().x, 0, 0.5);
  EXPECT_TRUE(Tween::IsTweening(bob));
}

TEST_F(TweenTest, APathTweenFacesTheWayItGoesAndPingPongsBackAlongThePath) {
  // Up the first leg (45 degrees), down the second (-45); a coin flying top-down turns with it.
  const Vector3 roof[] = {{0, 0, 0}, {50, 50, 0}, {100, 0, 0}};
  auto* coin = Plain();
  // One extra loop with ping-pong makes two passes, 2 s in all: out during the first second, back
  // during the second.
  Tween::Path(coin, roof, 3, 1.0f, PathKind::Linear).setOrientToPath2d(true).setLoops(1, true);
  Engine::RunSeconds(0.25);
  EXPECT_NEAR(coin->transform().localEulerAngles().z, 45, 0.5);
  Engine::RunSeconds(0.5);
  float z = coin->transform().localEulerAngles().z;
  // The angle may be reported as 315 instead of -45, so it is brought into the signed range first.
  EXPECT_NEAR(z > 180 ? z - 360 : z, -45, 0.5);
  // The way back retraces the path (not a jump to the start) and faces backwards.
  Engine::RunSeconds(0.5);
  Vector3 back = coin->transform().localPosition();
  // At 1.25 s the tween is a quarter into the way back, halfway down the last leg at {75, 25}. It
  // heads from {100, 0} towards {50, 50}, which is a heading of 135 degrees.
  EXPECT_NEAR(back.x, 75, 3);
  EXPECT_NEAR(back.y, 25, 3);
  z = coin->transform().localEulerAngles().z;
  EXPECT_NEAR(z < 0 ? z + 360 : z, 135, 0.5);
  // Ends at 2.05 s, just past both passes, so the coin rests on the first point again.
  Engine::RunSeconds(0.8);
  ExpectNear(coin->transform().localPosition(), roof[0]);
  EXPECT_FALSE(Tween::IsTweening(coin));

  // Without the flag the rotation is left alone.
  auto* plain = Plain();
  Tween::Path(plain, roof, 3, 1.0f, PathKind::CatmullRom);
  Engine::RunSeconds(0.3);
  EXPECT_FLOAT_EQ(plain->transform().localEulerAngles().z, 0);
}

TEST_F(TweenTest, RunningTweensCanBeReadBackForTheirTargetDurationEaseAndClock) {
  auto* content = Plain();
  auto* other = Plain();
  Tween::MoveLocalX(content, -420, 1.0f).setEase(Ease::SineOut).setIgnoreTimeScale(true);
  // Listed even though its delay has not run out.
  Tween::Scale(content, {2, 2, 2}, 0.3f).setDelay(0.5f).setEase(Ease::BackOut);
  Tween::Scale(other, {0, 0, 0}, 0.2f);
  std::vector<TweenInfo> seen;
  // Entries come in the order the tweens were started, and the tween on `other` is left out.
  Tween::Running(content, seen);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, TweenKind::MoveAxis);
  EXPECT_EQ(seen[0].target, content);
  EXPECT_FLOAT_EQ(seen[0].to.x, -420);
  EXPECT_FLOAT_EQ(seen[0].duration, 1.0f);
  EXPECT_EQ(seen[0].ease, Ease::SineOut);
  EXPECT_TRUE(seen[0].realTime);
  EXPECT_EQ(seen[1].kind, TweenKind::Scale);
  EXPECT_FLOAT_EQ(seen[1].delay, 0.5f);
  EXPECT_FALSE(seen[1].realTime);
  // A null target lists the tweens of all objects. The vector is refilled rather than appended to:
  // 3 entries, not 2 + 3.
  Tween::Running(nullptr, seen);
  EXPECT_EQ(seen.size(), 3u);
  Object::Destroy(other);
  Engine::RunFrames(1);
  Tween::Running(nullptr, seen);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
  auto* g = Plain();
  bool second = false;
  // The callback starts a tween on the very target whose tween is just ending, so a new tween must
  // be accepted during a completion and must not be dropped with the old one.
  Tween::Scale(g, {2, 2, 2}, 0.1f).setOnComplete([&] {
    Tween::Scale(g, {3, 3, 3}, 0.1f).setOnComplete([&] { second = true; });
  });
  Engine::RunSeconds(0.4);
  EXPECT_TRUE(second);
  ExpectNear(g->transform().localScale(), {3, 3, 3});
}

}  // namespace
}  // namespace engine::test_support
