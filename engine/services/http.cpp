#include "engine/services/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// Fills `response` (whose buffers are kept from an earlier request) with the answer to a GET of `url`.
void CurlGet(const std::string& url, const HttpOptions& options, const std::atomic<bool>& abort,
             HttpResponse& response) {
  response.error = false;
  response.status = 0;
  response.errorText.clear();
  response.headers.clear();
  response.body.clear();
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = true;
    response.errorText = "cannot start a transfer";
    return;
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
}

// One request from Get to its delivery. Slots are kept and reused with their URL and answer storage;
// the main thread is handed only a pointer to one, so the hand-off needs no allocation.
struct Request {
  Http::RequestId id = 0;
  std::string url;
  HttpOptions options;
  Http::Callback onDone;
  std::uint64_t generation = 0;
  bool cancelled = false;  // main thread only
  HttpResponse response;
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

  Http::RequestId Get(const std::string& url, const HttpOptions& options, Http::Callback onDone) {
    std::unique_lock lock(mutex_);
    Request* req = Take();
    req->id = nextId_++;
    req->url.assign(url);
    req->options = options;
    req->onDone = std::move(onDone);
    req->generation = generation_.load();
    req->cancelled = false;
    const Http::RequestId id = req->id;
    if (deferred_) {
      auto deferred = deferred_;
      lock.unlock();
      auto once = std::make_shared<std::atomic<bool>>(false);
      Http::Reply reply = [req, once](HttpResponse r) {
        if (once->exchange(true)) return;
        req->response = std::move(r);
        Deliver(req);
      };
      RunTransport(
          url, [&] { deferred(url, options, reply); }, reply);
      return id;
    }
    if (transport_) {
      auto transport = transport_;
      lock.unlock();
      RunTransport(
          url, [&] { req->response = transport(url, options); },
          [&](HttpResponse failed) { req->response = std::move(failed); });
      Deliver(req);
      return id;
    }
    ++inFlight_;
    queue_.push_back(req);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    lock.unlock();
    wake_.notify_one();
    return id;
  }

  // Main thread, like the delivery it stops.
  void Cancel(Http::RequestId id) {
    std::lock_guard lock(mutex_);
    for (auto& req : requests_)
      if (req->id == id) req->cancelled = true;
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
    std::vector<Request*> dropped;
    {
      std::lock_guard lock(mutex_);
      ++generation_;
      inFlight_ -= static_cast<int>(queue_.size());
      dropped.swap(queue_);
      queue_.reserve(requests_.size());
      stopping_ = true;
      abort_ = true;
      worker = std::move(thread_);
    }
    for (Request* req : dropped) Release(req);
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
  // A free slot (a new one only when more requests are open than ever before). Under the lock.
  Request* Take() {
    if (free_.empty()) {
      requests_.push_back(std::make_unique<Request>());
      free_.reserve(requests_.size());
      queue_.reserve(requests_.size());
      return requests_.back().get();
    }
    Request* req = free_.back();
    free_.pop_back();
    return req;
  }

  // The slot is free again, keeping its storage; its callback goes now. Not under the lock (the
  // callback's captures may end in code that makes a request).
  void Release(Request* req) {
    Http::Callback done = std::move(req->onDone);
    req->onDone = nullptr;
    done = nullptr;
    std::lock_guard lock(mutex_);
    req->id = 0;
    free_.push_back(req);
  }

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

  static void Deliver(Request* req);

  void Run() {
    for (;;) {
      Request* req = nullptr;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        req = queue_.front();
        queue_.erase(queue_.begin());
      }
      CurlGet(req->url, req->options, abort_, req->response);
      Deliver(req);
      --inFlight_;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::unique_ptr<Request>> requests_;  // every slot, each free, queued or being answered
  std::vector<Request*> free_;
  std::vector<Request*> queue_;  // waiting for the worker, oldest first
  Http::RequestId nextId_ = 1;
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

void Worker::Deliver(Request* req) {
  Worker& w = W();
  if (!req->onDone || w.generation() != req->generation) return w.Release(req);
  MainThread::Post([req] {
    Worker& w = W();
    // Requests made before a shutdown are forgotten, even when their answer was already queued.
    if (!req->cancelled && w.generation() == req->generation)
      Engine::Guard("HTTP answer", [req] { req->onDone(req->response); });
    w.Release(req);
  });
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  if (const std::string* value = FindHeader(name)) return *value;
  return std::nullopt;
}

const std::string* HttpResponse::FindHeader(std::string_view name) const {
  // The names are stored in lower case; comparing without case needs no lowered copy of `name`.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const auto& [key, value] : headers)
    if (key.size() == name.size() &&
        std::equal(key.begin(), key.end(), name.begin(), [&](char k, char n) { return k == lower(n); }))
      return &value;
  return nullptr;
}

Http::RequestId Http::Get(const std::string& url, const HttpOptions& options, Callback onDone) {
  return W().Get(url, options, std::move(onDone));
}

void Http::Cancel(RequestId id) {
  if (id != 0 && !Worker::gone.load()) W().Cancel(id);
}

int Http::InFlight() {
  return W().inFlight_.load();
}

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
