// HTTP GET with response headers: the request runs on a worker thread and its answer is handed to the
// callback on the main thread. Tests swap the network for a transport of their own.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpOptions {
  // Values of 0 or less mean the defaults (10 s and 30 s): a request never waits without end.
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;
  // Certificate and host-name checks for https.
  bool verifyTls = true;
};

struct HttpResponse {
  // True when no answer came (connection failure, timeout, bad address, TLS failure) and also when the
  // server answered with a status of 400 or more; `status` then still holds that status.
  bool error = false;
  // The final HTTP status after redirects; 0 when no answer came.
  long status = 0;
  std::string errorText;
  // Headers of the final response (after redirects), names in lower case; repeated headers are joined
  // with ", ". Empty when no answer came.
  std::map<std::string, std::string> headers;
  std::string body;

  // Looks a header up by name, ignoring case.
  std::optional<std::string> Header(std::string_view name) const;
  // The same without a copy: the header's value, or nullptr.
  const std::string* FindHeader(std::string_view name) const;
};

class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  // Answers a request synchronously (tests).
  using Transport = std::function<HttpResponse(const std::string& url, const HttpOptions& options)>;
  // Answers a request whenever it likes by calling `reply` (from any thread; later calls are ignored).
  using Reply = std::function<void(HttpResponse)>;
  using DeferredTransport =
      std::function<void(const std::string& url, const HttpOptions& options, Reply reply)>;

  // Names a request for Cancel; never 0.
  using RequestId = std::uint64_t;

  // Starts a GET of `url`. `onDone` runs on the main thread, from MainThread::Drain, never inside Get.
  // Redirects are followed; only http and https are allowed. A request's storage (its URL, the answer's
  // buffers, the hand-off to the main thread) is kept for the next one, so a request made every few
  // minutes costs the main thread no heap allocation once one has been made (give `onDone` a small
  // capture, such as a pointer, so the callback itself needs none).
  static RequestId Get(const std::string& url, const HttpOptions& options, Callback onDone);
  // Main thread: the request's answer is never delivered (its owner is going). Nothing happens for a
  // request already answered.
  static void Cancel(RequestId id);

  // Replaces the network: the transport runs inside Get and its answer is delivered like a real one.
  static void SetTransport(Transport transport);
  // Replaces the network with one that answers later (a request left unanswered, or answered on cue).
  static void SetDeferredTransport(DeferredTransport transport);
  // Back to the network.
  static void ResetTransport();

  // Requests to the network that have not yet been answered (queued or in flight).
  static int InFlight();

  // Drops queued requests, aborts the one in flight and joins the worker; answers not yet delivered
  // are never delivered. Later requests start a new worker. Also runs on Engine::Reset and at exit.
  static void Shutdown();
};

}  // namespace engine
