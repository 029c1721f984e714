// Base of asynchronous operations that are started once, run over several frames and end in
// success or error (the store's product query is one), with the error-resolver interface.
#pragma once
#include <optional>
#include <string>

#include "engine/core/sequence.h"

namespace shamble {

class Request {
 public:
  enum class State { Idle = 0, Active = 1, Success = 2, Failed = 3, Error = 4 };

  virtual ~Request() = default;

  State CurrentState() const { return currentState; }
  void SetCurrentState(State s) { currentState = s; }
  // A request whose failure may be ignored.
  bool IsOptional() const { return isOptional; }
  void SetIsOptional(bool on) { isOptional = on; }
  // Status and reason codes of the last answer.
  int Status() const { return status; }
  int ReasonCode() const { return reasonCode; }
  // Whether an error resolver should be asked to handle a failure.
  bool ResolveErrors() const { return resolveErrors; }
  void SetResolveErrors(bool on) { resolveErrors = on; }
  // Text of the last error; none until one happened.
  const std::optional<std::string>& ErrorMessage() const { return errorMessage; }
  // Failed (still being handled) or Error.
  bool IsError() const { return currentState == State::Failed || currentState == State::Error; }

  // Waits one frame at a time while the request is Active or Failed; ends once it is Idle, Success
  // or Error. The request must outlive the wait.
  virtual engine::Sequence WaitForCompletion();

 protected:
  // Refuses (false) when the request is Active already; otherwise makes it Active.
  bool Activate();
  void SetStatus(int s) { status = s; }
  void SetReasonCode(int r) { reasonCode = r; }
  void SetErrorMessage(std::optional<std::string> message) { errorMessage = std::move(message); }

 private:
  State currentState = State::Idle;
  bool isOptional = false;
  int status = 0;
  int reasonCode = 0;
  bool resolveErrors = true;
  std::optional<std::string> errorMessage;
};

// A request whose Send returns at once; it completes through its platform call's callbacks.
class BasicRequest : public Request {
 public:
  BasicRequest() { SetResolveErrors(true); }
  // Calls Activate first and stops when it refuses.
  virtual void Send() = 0;
};

// A request whose Send is a sequence the caller runs and can wait on.
class WaitRequest : public Request {
 public:
  WaitRequest() { SetResolveErrors(true); }
  // Calls Activate first and stops when it refuses; waits one frame at a time while Active.
  virtual engine::Sequence Send() = 0;
};

// Handles a failed request (retry, ask the player, ...).
class IRequestErrorResolver {
 public:
  virtual ~IRequestErrorResolver() = default;
  virtual engine::Sequence HandleRequestFailure(Request& failed) = 0;
};

// A resolver that does nothing: its sequence ends at once.
class BaseRequestErrorResolver : public IRequestErrorResolver {
 public:
  engine::Sequence HandleRequestFailure(Request& failed) override;
};

}  // namespace shamble
