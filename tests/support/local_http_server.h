// A small HTTP server on 127.0.0.1 for tests, on a thread of its own: it answers each connection with
// a canned response, or holds connections open without a word, or (made with kRefuse) only reserves a
// port on which nobody listens, so that connecting is refused.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::test_support {

class LocalHttpServer {
 public:
  struct RefuseConnections {
    explicit RefuseConnections() = default;
  };
  static inline const RefuseConnections kRefuse{};

  // A whole HTTP/1.1 response: the status line, the header lines (each without its line end), a
  // Content-Length, "Connection: close" and the body.
  static std::string Response(int status, const std::string& reason, const std::vector<std::string>& headers,
                              const std::string& body = "") {
    std::string r = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    for (const std::string& h : headers) r += h + "\r\n";
    return r + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }

  // Holds every connection until Answer is called.
  LocalHttpServer() : LocalHttpServer(std::vector<std::string>{}) {}
  // Connection i gets responses[i], the last one repeating; with none, every connection is held.
  explicit LocalHttpServer(std::vector<std::string> responses) : responses_(std::move(responses)) {
    if (Bind() && ::listen(listener_, 16) == 0) {
      thread_ = std::thread([this] { Serve(); });
    } else {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
    }
  }
  // A bound socket that never listens: connections to Url() are refused while this lives.
  explicit LocalHttpServer(RefuseConnections) {
    if (!Bind()) ADD_FAILURE() << "cannot bind on 127.0.0.1";
  }
  ~LocalHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : held_) ::close(fd);
    if (listener_ >= 0) ::close(listener_);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Every later connection gets this response (with a reason phrase to match the status).
  void Answer(int status, std::vector<std::string> headers, const std::string& body = "") {
    std::lock_guard lock(mutex_);
    responses_ = {Response(status, Reason(status), headers, body)};
    served_ = 0;
  }
  // Every later connection is held open without an answer.
  void Hold() {
    std::lock_guard lock(mutex_);
    responses_.clear();
  }
  // How many requests have come in so far, answered or held.
  int requests() const { return requests_.load(); }
  // The first line of each request so far ("GET /path HTTP/1.1").
  std::vector<std::string> requestLines() const {
    std::lock_guard lock(mutex_);
    return requestLines_;
  }

 private:
  static const char* Reason(int status) {
    switch (status) {
      case 200:
        return "OK";
      case 204:
        return "No Content";
      case 302:
        return "Found";
      case 404:
        return "Not Found";
      case 500:
        return "Internal Server Error";
      case 503:
        return "Service Unavailable";
      default:
        return "Status";
    }
  }

  bool Bind() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return false;
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    return true;
  }

  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::string request = ReadRequest(fd);
      std::lock_guard lock(mutex_);
      requestLines_.push_back(request.substr(0, request.find("\r\n")));
      ++requests_;
      if (responses_.empty()) {
        held_.push_back(fd);
        continue;
      }
      const std::string& response = responses_[std::min(served_++, responses_.size() - 1)];
      SendAll(fd, response);
      ::close(fd);
    }
  }

  // Reads up to the end of the request's header, for at most two seconds.
  std::string ReadRequest(int fd) const {
    std::string request;
    char buf[4096];
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (request.find("\r\n\r\n") == std::string::npos && !stop_ &&
           std::chrono::steady_clock::now() < until) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    return request;
  }

  static void SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> responses_;
  size_t served_ = 0;
  std::vector<std::string> requestLines_;
  std::vector<int> held_;
  std::thread thread_;
};

}  // namespace engine::test_support
