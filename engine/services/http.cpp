#include "engine/services/http.h"

#include <curl/curl.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

long Millis(double seconds, double fallback) {
  if (!(seconds > 0)) seconds = fallback;
  return std::max(1L, static_cast<long>(std::llround(std::min(seconds, 86400.0) * 1000.0)));
}

struct Transfer {
  HttpResponse* response;
  const std::atomic<bool>* abort;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  if (line.substr(0, 5) == "HTTP/") {
    // A new response begins (after a redirect, or a 100 Continue): keep only the last one's headers.
    t->response->headers.clear();
    t->response->body.clear();
    return n;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  std::string name = Lower(Trim(line.substr(0, colon)));
  if (name.empty()) return n;
  std::string value(Trim(line.substr(colon + 1)));
  auto [it, inserted] = t->response->headers.emplace(name, value);
  if (!inserted) it->second += ", " + value;
  return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->response->body.append(data, size * count);
  return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

HttpResponse CurlGet(const std::string& url, const HttpOptions& options, const std::atomic<bool>& abort) {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = true;
    response.errorText = "cannot start a transfer";
    return response;
  }
  Transfer transfer{&response, &abort};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connectTimeoutSeconds, 10));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(options.totalTimeoutSeconds, 30));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, options.verifyTls ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, options.verifyTls ? 2L : 0L);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (response.status >= 400) {
      response.error = true;
      response.errorText = "HTTP status " + std::to_string(response.status);
    }
  } else {
    response.error = true;
    response.status = 0;
    response.headers.clear();
    response.body.clear();
    response.errorText = curl_easy_strerror(code);
    if (errorBuffer[0]) response.errorText += std::string(": ") + errorBuffer;
  }
  curl_easy_cleanup(curl);
  return response;
}

struct Job {
  std::string url;
  HttpOptions options;
  Http::Callback onDone;
  std::uint64_t generation;
};

class Worker {
 public:
  Worker() {
    // The main-thread queue must outlive this object (statics die in reverse order of creation), since
    // the worker may still post to it while being joined at exit.
    MainThread::Pending();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // An engine reset forgets every request of the previous run.
    Engine::resetting().Add([] {
      if (!gone.load()) Http::Shutdown();
    });
  }
  ~Worker() {
    Stop();
    gone = true;
    curl_global_cleanup();
  }

  static inline std::atomic<bool> gone{false};

  std::uint64_t generation() const { return generation_.load(); }

  void Get(const std::string& url, const HttpOptions& options, Http::Callback onDone) {
    std::unique_lock lock(mutex_);
    const std::uint64_t gen = generation_.load();
    if (deferred_) {
      auto deferred = deferred_;
      lock.unlock();
      auto once = std::make_shared<std::atomic<bool>>(false);
      Http::Reply reply = [onDone = std::move(onDone), gen, once](HttpResponse r) {
        if (!once->exchange(true)) Deliver(onDone, std::move(r), gen);
      };
      RunTransport(
          url, [&] { deferred(url, options, reply); }, reply);
      return;
    }
    if (transport_) {
      auto transport = transport_;
      lock.unlock();
      HttpResponse r;
      RunTransport(
          url, [&] { r = transport(url, options); }, [&](HttpResponse failed) { r = std::move(failed); });
      Deliver(onDone, std::move(r), gen);
      return;
    }
    ++inFlight_;
    queue_.push_back(Job{url, options, std::move(onDone), gen});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    lock.unlock();
    wake_.notify_one();
  }

  void SetTransport(Http::Transport t) {
    std::lock_guard lock(mutex_);
    transport_ = std::move(t);
    deferred_ = nullptr;
  }

  void SetDeferred(Http::DeferredTransport t) {
    std::lock_guard lock(mutex_);
    deferred_ = std::move(t);
    transport_ = nullptr;
  }

  void ResetTransport() {
    std::lock_guard lock(mutex_);
    transport_ = nullptr;
    deferred_ = nullptr;
  }

  void Stop() {
    std::thread worker;
    {
      std::lock_guard lock(mutex_);
      ++generation_;
      inFlight_ -= static_cast<int>(queue_.size());
      queue_.clear();
      stopping_ = true;
      abort_ = true;
      worker = std::move(thread_);
    }
    wake_.notify_all();
    if (worker.joinable()) {
      if (worker.get_id() == std::this_thread::get_id())
        worker.detach();
      else
        worker.join();
    }
    std::lock_guard lock(mutex_);
    stopping_ = false;
    abort_ = false;
  }

 private:
  // A transport that throws gives an error answer rather than escaping into the caller.
  template <typename Fn, typename OnFail>
  static void RunTransport(const std::string& url, Fn&& fn, OnFail&& onFail) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error("HTTP transport failed for " + url + ": " + e.what());
      onFail(HttpResponse{true, 0, std::string("transport failed: ") + e.what(), {}, {}});
    } catch (...) {
      Log::Error("HTTP transport failed for " + url);
      onFail(HttpResponse{true, 0, "transport failed", {}, {}});
    }
  }

  static void Deliver(const Http::Callback& onDone, HttpResponse r, std::uint64_t gen);

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      HttpResponse r = CurlGet(job.url, job.options, abort_);
      Deliver(job.onDone, std::move(r), job.generation);
      --inFlight_;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::thread thread_;
  bool stopping_ = false;
  std::atomic<bool> abort_{false};
  std::atomic<std::uint64_t> generation_{0};

 public:
  std::atomic<int> inFlight_{0};

 private:
  Http::Transport transport_;
  Http::DeferredTransport deferred_;
};

Worker& W() {
  static Worker worker;
  return worker;
}

void Worker::Deliver(const Http::Callback& onDone, HttpResponse r, std::uint64_t gen) {
  if (!onDone || W().generation() != gen) return;
  MainThread::Post([onDone, r = std::move(r), gen] {
    // Requests made before a shutdown are forgotten, even when their answer was already queued.
    if (W().generation() != gen) return;
    Engine::Guard("HTTP answer", [&] { onDone(r); });
  });
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  auto it = headers.find(Lower(name));
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

void Http::Get(const std::string& url, const HttpOptions& options, Callback onDone) {
  W().Get(url, options, std::move(onDone));
}

int Http::InFlight() { return W().inFlight_.load(); }

void Http::SetTransport(Transport transport) {
  W().SetTransport(std::move(transport));
}
void Http::SetDeferredTransport(DeferredTransport transport) {
  W().SetDeferred(std::move(transport));
}
void Http::ResetTransport() {
  W().ResetTransport();
}
void Http::Shutdown() {
  W().Stop();
}

}  // namespace engine
