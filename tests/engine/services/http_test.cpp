/*
 * Exercises the HTTP client against a local server and against injected transports. A request
 * starts on the main thread, and its answer waits in the MainThread queue until Drain runs the
 * callback there. The fixture stores that answer in one slot, which Await fills by polling the
 * queue and draining it. Injected transports replace the network, so those tests need no polling.
 * Transport, queue and engine state are shared between tests, which is why the fixture resets
 * them.
 */
#include "engine/services/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/local_http_server.h"

namespace engine {
namespace {
using namespace std::chrono_literals;

const char* const kDate = "Tue, 15 Nov 1994 08:12:31 GMT";

using test_support::LocalHttpServer;

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Http::ResetTransport();
  }
  // Shutdown comes first so that no request can still deliver. The last Drain empties the queue
  // while the fixture exists, because the callbacks made by Get capture its this pointer.
  void TearDown() override {
    Http::Shutdown();
    Http::ResetTransport();
    MainThread::Drain();
  }

  // Starts a GET whose answer lands in `answer_`.
  void Get(const std::string& url, HttpOptions options = {}) {
    Http::Get(url, options, [this](const HttpResponse& r) {
      answer_ = r;
      answeredOn_ = std::this_thread::get_id();
    });
  }
  // Waits for the worker to hand the answer over, checks it waited for the main thread, then drains.
  const HttpResponse& Await() {
    // The deadline turns a lost answer into a test failure instead of an endless wait.
    auto until = std::chrono::steady_clock::now() + 20s;
    while (MainThread::Pending() == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(2ms);
    // The slot must be empty before the drain, so a test that calls Await again has to reset it
    // first.
    EXPECT_FALSE(answer_.has_value()) << "answered before the main thread drained its queue";
    MainThread::Drain();
    if (!answer_) {
      ADD_FAILURE() << "no answer";
      // An empty response keeps the returned reference valid after a failure. The reference points
      // into answer_ and lasts only until that slot is reset.
      answer_ = HttpResponse{};
    }
    EXPECT_EQ(answeredOn_, std::this_thread::get_id());
    return *answer_;
  }

  std::optional<HttpResponse> answer_;
  std::thread::id answeredOn_;
};

TEST_F(HttpTest, AnswerCarriesStatusHeadersAndBody) {
  LocalHttpServer server(
      {LocalHttpServer::Response(200, "OK", {std::string("Date: ") + kDate, "X-Mixed-Case: Yes"}, "hello")});
  Get(server.Url("/time"));
  const HttpResponse& r = Await();
  EXPECT_FALSE(r.error) << r.errorText;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello");
  // Header names match in any case, while the map itself holds them in lower case, as the count of
  // "x-mixed-case" below shows.
  EXPECT_EQ(r.Header("date"), kDate);
  EXPECT_EQ(r.Header("DATE"), kDate);
  EXPECT_EQ(r.Header("x-mixed-case"), "Yes");
  EXPECT_EQ(r.headers.count("x-mixed-case"), 1u);
  EXPECT_FALSE(r.Header("location").has_value());
  ASSERT_EQ(server.requestLines().size(), 1u);
  EXPECT_EQ(server.requestLines()[0], "GET /time HTTP/1.1");
}

TEST_F(HttpTest, ServerErrorStatusIsAnErrorThatKeepsStatusAndHeaders) {
  LocalHttpServer server(
      {LocalHttpServer::Response(500, "Internal Server Error", {std::string("Date: ") + kDate}, "oops")});
  Get(server.Url());
  const HttpResponse& r = Await();
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.body, "oops");
  EXPECT_EQ(r.Header("Date"), kDate);
}

TEST_F(HttpTest, RedirectKeepsOnlyTheFinalResponsesHeaders) {
  // The two responses carry different dates and only the first has a Location, so headers left
  // over from the redirect would show up in the checks below.
  LocalHttpServer server(
      {LocalHttpServer::Response(302, "Found", {"Location: /final", "Date: Mon, 01 Jan 2001 00:00:00 GMT"}),
       LocalHttpServer::Response(200, "OK", {std::string("Date: ") + kDate}, "done")});
  Get(server.Url("/start"));
  const HttpResponse& r = Await();
  EXPECT_FALSE(r.error) << r.errorText;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.Header("date"), kDate);
  EXPECT_FALSE(r.Header("location").has_value());
  EXPECT_EQ(r.body, "done");
  auto lines = server.requestLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "GET /final HTTP/1.1");
}

TEST_F(HttpTest, SilentServerTimesOutAsAnError) {
  // Without a scripted response the server stays silent, so the total limit of 0.4 s ends the
  // request, well before the 2 s connect limit could.
  LocalHttpServer server;
  HttpOptions options;
  options.connectTimeoutSeconds = 2;
  options.totalTimeoutSeconds = 0.4;
  Get(server.Url(), options);
  const HttpResponse& r = Await();
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.status, 0);
  // Leaving out the first letter accepts both "Timeout" and "timeout".
  EXPECT_NE(r.errorText.find("imeout"), std::string::npos) << r.errorText;
  EXPECT_TRUE(r.headers.empty());
}

TEST_F(HttpTest, RefusedConnectionAndForbiddenSchemesAreErrors) {
  // A bound socket that never listens refuses connections.
  LocalHttpServer closed(LocalHttpServer::kRefuse);
  ASSERT_NE(closed.port(), 0);
  const std::string refused = closed.Url();

  for (const std::string& url : {refused, std::string("file:///etc/hostname"), std::string("not a url")}) {
    SCOPED_TRACE(url);
    // Await expects an empty slot, so the previous URL's answer has to go first.
    answer_.reset();
    Get(url);
    const HttpResponse& r = Await();
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.errorText.empty());
    EXPECT_TRUE(r.body.empty());
  }
}

TEST_F(HttpTest, ShutdownAbortsARequestInFlightAndDropsItsAnswer) {
  LocalHttpServer server;
  Get(server.Url());
  // Gives the worker time to get the transfer under way, so that Shutdown meets a request in
  // flight.
  std::this_thread::sleep_for(100ms);
  auto start = std::chrono::steady_clock::now();
  Http::Shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);  // far below the 30 s default timeout
  MainThread::Drain();
  EXPECT_FALSE(answer_.has_value());

  // A new request after the shutdown works.
  LocalHttpServer other({LocalHttpServer::Response(200, "OK", {}, "again")});
  Get(other.Url());
  EXPECT_EQ(Await().body, "again");
}

TEST_F(HttpTest, InjectedTransportIsAnsweredOnlyWhenTheMainThreadDrains) {
  std::vector<std::string> urls;
  // This transport runs inside Get: the URL is already recorded when Get returns, yet the answer
  // still goes through the queue.
  Http::SetTransport([&](const std::string& url, const HttpOptions& options) {
    urls.push_back(url);
    EXPECT_TRUE(options.verifyTls);
    HttpResponse r;
    r.status = 200;
    r.headers["date"] = kDate;
    return r;
  });
  Get("https://time.example/");
  EXPECT_EQ(urls, std::vector<std::string>{"https://time.example/"});
  EXPECT_FALSE(answer_.has_value());
  MainThread::Drain();
  ASSERT_TRUE(answer_.has_value());
  EXPECT_EQ(answer_->Header("Date"), kDate);
}

TEST_F(HttpTest, FailuresInsideTransportOrCallbackAreContained) {
  // The return type must be spelled out, since a lambda that only throws would be deduced to
  // return void.
  Http::SetTransport([](const std::string&, const HttpOptions&) -> HttpResponse {
    throw std::runtime_error("no network here");
  });
  LogCapture log;
  Get("https://time.example/");
  MainThread::Drain();
  ASSERT_TRUE(answer_.has_value());
  EXPECT_TRUE(answer_->error);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no network here"));

  Http::SetTransport([](const std::string&, const HttpOptions&) { return HttpResponse{}; });
  int later = 0;
  // Both answers are run by the same Drain, so the exception from "a" must not keep "b" from its
  // callback.
  Http::Get("a", {}, [](const HttpResponse&) { throw std::runtime_error("callback broke"); });
  Http::Get("b", {}, [&](const HttpResponse&) { ++later; });
  MainThread::Drain();
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "callback broke"));
}

TEST_F(HttpTest, DeferredTransportAnswersOnCueOnceAndNeverAfterShutdown) {
  std::vector<Http::Reply> replies;
  // The transport only stores the Reply, so the test decides when, and from which thread, the
  // request is answered.
  Http::SetDeferredTransport(
      [&](const std::string&, const HttpOptions&, Http::Reply reply) { replies.push_back(reply); });
  Get("https://time.example/");
  ASSERT_EQ(replies.size(), 1u);
  MainThread::Drain();
  EXPECT_FALSE(answer_.has_value());

  HttpResponse r;
  r.status = 204;
  // The join makes sure the reply is complete, and that the thread has finished reading r, before
  // r changes below.
  std::thread([&] { replies[0](r); }).join();  // a reply may come from any thread
  // A different status tells the two replies apart: 204 must arrive, and the second call must
  // change nothing.
  r.status = 999;
  replies[0](r);
  EXPECT_FALSE(answer_.has_value());
  MainThread::Drain();
  ASSERT_TRUE(answer_.has_value());
  EXPECT_EQ(answer_->status, 204);
  answer_.reset();
  MainThread::Drain();
  EXPECT_FALSE(answer_.has_value());

  Get("https://time.example/");
  ASSERT_EQ(replies.size(), 2u);
  Http::Shutdown();
  // The stored Reply outlives its request, and calling it after Shutdown must queue no answer for
  // the callback.
  replies[1](HttpResponse{});
  MainThread::Drain();
  EXPECT_FALSE(answer_.has_value());
}

// The second request to a time server: the main thread's part (the request, the answer's delivery
// and a callback that reads a header) allocates nothing; the worker thread's transfer is not counted.
TEST_F(HttpTest, ARepeatedRequestCostsTheMainThreadNoAllocation) {
  LocalHttpServer server;
  server.Answer(200, {std::string("Date: ") + kDate}, "a body");
  // Built before counting starts, so the string's own allocation is not charged to the request.
  const std::string url = server.Url("/time");
  struct Seen {
    int answers = 0;
    long status = 0;
    std::size_t dateLength = 0;
  } seen;
  auto onDone = [&seen](const HttpResponse& r) {
    ++seen.answers;
    seen.status = r.status;
    // FindHeader gives a pointer, so reading the length copies no string inside the counted drain.
    const std::string* date = r.FindHeader("Date");
    seen.dateLength = date ? date->size() : 0;
  };
  // Starting at -1 keeps a slot that was never measured from passing as zero allocations.
  long allocations[2] = {-1, -1};
  for (long& n : allocations) {  // the first request makes the storage the second one reuses
    {
      // The two counters cover just Get and Drain. The polling between them is left out, and the
      // second count is added to the first.
      test_support::CountAllocations count;
      Http::Get(url, {}, onDone);
      n = count.count();
    }
    auto until = std::chrono::steady_clock::now() + 20s;
    while (MainThread::Pending() == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(2ms);
    {
      test_support::CountAllocations count;
      MainThread::Drain();
      n += count.count();
    }
  }
  EXPECT_EQ(allocations[1], 0);
  EXPECT_EQ(seen.answers, 2);
  EXPECT_EQ(seen.status, 200);
  EXPECT_EQ(seen.dateLength, std::strlen(kDate));
}

// A cancelled request is never answered; cancelling one already answered leaves the next request
// (which may reuse its storage) alone.
TEST_F(HttpTest, CancelledRequestIsNeverAnswered) {
  // The transport answers within Get, so the answer is already on its way when Cancel is called
  // and has to be stopped before the drain.
  Http::SetTransport([](const std::string&, const HttpOptions&) {
    HttpResponse r;
    r.status = 200;
    return r;
  });
  int answers = 0;
  auto count = [&answers](const HttpResponse&) { ++answers; };
  const Http::RequestId first = Http::Get("http://time.test/", {}, count);
  // Zero is no valid request id, which is why Cancel(0) further down must do nothing.
  EXPECT_NE(first, 0u);
  Http::Cancel(first);
  MainThread::Drain();
  EXPECT_EQ(answers, 0);

  const Http::RequestId second = Http::Get("http://time.test/", {}, count);
  EXPECT_NE(second, first);
  MainThread::Drain();
  EXPECT_EQ(answers, 1);
  const Http::RequestId third = Http::Get("http://time.test/", {}, count);
  Http::Cancel(second);  // answered already: nothing to stop
  Http::Cancel(0);
  // The third request must still be answered, raising the count from 1 to 2, although the second
  // id was cancelled after its own answer.
  MainThread::Drain();
  EXPECT_EQ(answers, 2);
  EXPECT_NE(third, second);
}

}  // namespace
}  // namespace engine
