#include "engine/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/main_thread.h"

namespace engine {
namespace {
using namespace std::chrono_literals;

const char* const kDate = "Tue, 15 Nov 1994 08:12:31 GMT";

std::string Canned(int status, const std::string& reason, const std::string& extraHeaders,
                   const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extraHeaders +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A one-thread HTTP server on 127.0.0.1: each connection gets the next canned answer (the last one
// repeats), or, when it has none, is held open without a word.
class TinyServer {
 public:
  explicit TinyServer(std::vector<std::string> answers) : answers_(std::move(answers)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 8) != 0)
      throw std::runtime_error("cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TinyServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listen_);
  }

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<std::string> requestLines() {
    std::lock_guard lock(mutex_);
    return requestLines_;
  }

 private:
  void Serve() {
    size_t served = 0;
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::string request = ReadRequest(fd);
      {
        std::lock_guard lock(mutex_);
        requestLines_.push_back(request.substr(0, request.find("\r\n")));
      }
      if (answers_.empty()) {
        held_.push_back(fd);
        continue;
      }
      const std::string& answer = answers_[std::min(served++, answers_.size() - 1)];
      (void)!::write(fd, answer.data(), answer.size());
      ::close(fd);
    }
  }
  std::string ReadRequest(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    return request;
  }

  std::vector<std::string> answers_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<int> held_;
  std::mutex mutex_;
  std::vector<std::string> requestLines_;
};

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Http::ResetTransport();
  }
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
    auto until = std::chrono::steady_clock::now() + 20s;
    while (MainThread::Pending() == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(2ms);
    EXPECT_FALSE(answer_.has_value()) << "answered before the main thread drained its queue";
    MainThread::Drain();
    if (!answer_) {
      ADD_FAILURE() << "no answer";
      answer_ = HttpResponse{};
    }
    EXPECT_EQ(answeredOn_, std::this_thread::get_id());
    return *answer_;
  }

  std::optional<HttpResponse> answer_;
  std::thread::id answeredOn_;
};

TEST_F(HttpTest, AnswerCarriesStatusHeadersAndBody) {
  TinyServer server(
      {Canned(200, "OK", std::string("Date: ") + kDate + "\r\nX-Mixed-Case: Yes\r\n", "hello")});
  Get(server.Url("/time"));
  const HttpResponse& r = Await();
  EXPECT_FALSE(r.error) << r.errorText;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello");
  EXPECT_EQ(r.Header("date"), kDate);
  EXPECT_EQ(r.Header("DATE"), kDate);
  EXPECT_EQ(r.Header("x-mixed-case"), "Yes");
  EXPECT_EQ(r.headers.count("x-mixed-case"), 1u);
  EXPECT_FALSE(r.Header("location").has_value());
  ASSERT_EQ(server.requestLines().size(), 1u);
  EXPECT_EQ(server.requestLines()[0], "GET /time HTTP/1.1");
}

TEST_F(HttpTest, ServerErrorStatusIsAnErrorThatKeepsStatusAndHeaders) {
  TinyServer server({Canned(500, "Internal Server Error", std::string("Date: ") + kDate + "\r\n", "oops")});
  Get(server.Url());
  const HttpResponse& r = Await();
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.body, "oops");
  EXPECT_EQ(r.Header("Date"), kDate);
}

TEST_F(HttpTest, RedirectKeepsOnlyTheFinalResponsesHeaders) {
  TinyServer server({Canned(302, "Found", "Location: /final\r\nDate: Mon, 01 Jan 2001 00:00:00 GMT\r\n", ""),
                     Canned(200, "OK", std::string("Date: ") + kDate + "\r\n", "done")});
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
  TinyServer server({});
  HttpOptions options;
  options.connectTimeoutSeconds = 2;
  options.totalTimeoutSeconds = 0.4;
  Get(server.Url(), options);
  const HttpResponse& r = Await();
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.errorText.find("imeout"), std::string::npos) << r.errorText;
  EXPECT_TRUE(r.headers.empty());
}

TEST_F(HttpTest, RefusedConnectionAndForbiddenSchemesAreErrors) {
  // A bound socket that never listens refuses connections.
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

  for (const std::string& url : {refused, std::string("file:///etc/hostname"), std::string("not a url")}) {
    SCOPED_TRACE(url);
    answer_.reset();
    Get(url);
    const HttpResponse& r = Await();
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.errorText.empty());
    EXPECT_TRUE(r.body.empty());
  }
  ::close(fd);
}

TEST_F(HttpTest, ShutdownAbortsARequestInFlightAndDropsItsAnswer) {
  TinyServer server({});
  Get(server.Url());
  std::this_thread::sleep_for(100ms);
  auto start = std::chrono::steady_clock::now();
  Http::Shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);  // far below the 30 s default timeout
  MainThread::Drain();
  EXPECT_FALSE(answer_.has_value());

  // A new request after the shutdown works.
  TinyServer other({Canned(200, "OK", "", "again")});
  Get(other.Url());
  EXPECT_EQ(Await().body, "again");
}

TEST_F(HttpTest, InjectedTransportIsAnsweredOnlyWhenTheMainThreadDrains) {
  std::vector<std::string> urls;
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
  Http::Get("a", {}, [](const HttpResponse&) { throw std::runtime_error("callback broke"); });
  Http::Get("b", {}, [&](const HttpResponse&) { ++later; });
  MainThread::Drain();
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "callback broke"));
}

TEST_F(HttpTest, DeferredTransportAnswersOnCueOnceAndNeverAfterShutdown) {
  std::vector<Http::Reply> replies;
  Http::SetDeferredTransport(
      [&](const std::string&, const HttpOptions&, Http::Reply reply) { replies.push_back(reply); });
  Get("https://time.example/");
  ASSERT_EQ(replies.size(), 1u);
  MainThread::Drain();
  EXPECT_FALSE(answer_.has_value());

  HttpResponse r;
  r.status = 204;
  std::thread([&] { replies[0](r); }).join();  // a reply may come from any thread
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
  replies[1](HttpResponse{});
  MainThread::Drain();
  EXPECT_FALSE(answer_.has_value());
}

}  // namespace
}  // namespace engine
