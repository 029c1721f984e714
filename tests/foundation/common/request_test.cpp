/*
 * Checks the states a request goes through, which of them count as errors, and how long a sequence
 * waits on it. A small request counts its successful activations, and a component runs the waiting
 * sequence while the tests set the state by hand and step the engine frame by frame.
 */
#include "foundation/common/request.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace shamble {
namespace {

class TestRequest : public BasicRequest {
 public:
  int sends = 0;
  void Send() override {
    // The counter goes up only when Activate agrees, so sends shows how many calls got through.
    if (!Activate()) return;
    ++sends;
  }
};

// Runs a sequence on a component and reports when it has ended.
class Waiter : public engine::Component {
 public:
  bool done = false;
  engine::Sequence Run(Request* r) {
    // The sequence stays here until the wait ends, so done turns true only afterwards.
    co_await r->WaitForCompletion();
    done = true;
  }
};

class RequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The waiter lives in the engine's scene, so the reset must come before it is created.
    engine::Engine::Reset();
    waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
  }
  void TearDown() override { engine::Engine::Reset(); }
  static void Frame() { engine::Engine::Frame(1.0 / 60); }
  Waiter* waiter = nullptr;
  TestRequest request;
};

TEST_F(RequestTest, ActivateRefusesOnlyWhileActive) {
  EXPECT_EQ(request.CurrentState(), Request::State::Idle);
  request.Send();
  request.Send();
  EXPECT_EQ(request.sends, 1);
  EXPECT_EQ(request.CurrentState(), Request::State::Active);
  // Leaving Active is enough to allow sending again; the request need not return to Idle.
  request.SetCurrentState(Request::State::Success);
  request.Send();
  EXPECT_EQ(request.sends, 2);
}

TEST_F(RequestTest, IsErrorOnlyInFailedAndError) {
  using S = Request::State;
  for (auto [state, error] : {std::pair{S::Idle, false},
                              {S::Active, false},
                              {S::Success, false},
                              {S::Failed, true},
                              {S::Error, true}}) {
    request.SetCurrentState(state);
    EXPECT_EQ(request.IsError(), error) << static_cast<int>(state);
  }
}

TEST_F(RequestTest, DefaultsOfANewRequest) {
  EXPECT_TRUE(request.ResolveErrors());
  EXPECT_FALSE(request.IsOptional());
  EXPECT_EQ(request.Status(), 0);
  EXPECT_EQ(request.ReasonCode(), 0);
  EXPECT_FALSE(request.ErrorMessage().has_value());
}

TEST_F(RequestTest, WaitOnAnIdleRequestEndsAtOnce) {
  waiter->StartSequence(waiter->Run(&request));
  // No frame has run, so the wait must end within StartSequence itself.
  EXPECT_TRUE(waiter->done);
}

TEST_F(RequestTest, WaitKeepsGoingThroughFailedAndEndsAfterSuccessOrError) {
  for (auto end : {Request::State::Success, Request::State::Error}) {
    // The same waiter and request serve both rounds, so the flag has to be cleared first.
    waiter->done = false;
    request.SetCurrentState(Request::State::Active);
    waiter->StartSequence(waiter->Run(&request));
    Frame();
    EXPECT_FALSE(waiter->done);
    // IsError is true for Failed, yet the wait goes on, because the state may still change to
    // Success.
    request.SetCurrentState(Request::State::Failed);  // a failure still being handled
    Frame();
    Frame();
    EXPECT_FALSE(waiter->done);
    request.SetCurrentState(end);
    Frame();
    EXPECT_TRUE(waiter->done);
  }
}

TEST_F(RequestTest, TheBaseResolverDoesNothing) {
  BaseRequestErrorResolver resolver;
  struct Holder : engine::Component {
    bool done = false;
    engine::Sequence Run(IRequestErrorResolver* r, Request* failed) {
      co_await r->HandleRequestFailure(*failed);
      done = true;
    }
  };
  auto* h = engine::GameObject::Create("h")->AddComponent<Holder>();
  request.SetCurrentState(Request::State::Error);
  h->StartSequence(h->Run(&resolver, &request));
  // The base resolver's sequence ends without needing a frame and leaves the request in the state
  // it had.
  EXPECT_TRUE(h->done);
  EXPECT_EQ(request.CurrentState(), Request::State::Error);
}

}  // namespace
}  // namespace shamble
