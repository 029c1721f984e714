/*
 * Accepts http and https addresses, records them and, unless the engine is headless, starts
 * `xdg-open` for each as a child process. The recorded addresses and the child process ids share
 * one mutex, which the public methods take before touching either. Children are collected at the
 * next launch or in WaitForLaunches.
 */
#include "engine/services/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/shown_text.h"

extern char** environ;

namespace engine {

namespace {

struct State {
  std::mutex m;
  std::vector<std::string> opened;
  std::vector<pid_t> children;
};

State& S() {
  static State state;
  return state;
}

// Collects browsers that have exited, so none lingers as a zombie process.
void Reap(bool wait) {
  // The caller holds the mutex.
  auto& children = S().children;
  for (auto it = children.begin(); it != children.end();) {
    int status = 0;
    const pid_t r = waitpid(*it, &status, wait ? 0 : WNOHANG);
    // 0 means the child still runs, which only the non-waiting call reports; its id stays for a
    // later pass. An exited child and a failed call both leave the list.
    if (r == 0) {
      ++it;
    } else {
      it = children.erase(it);
    }
  }
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool LinkOpener::IsOpenable(std::string_view url) {
  if (url.size() > kMaxLength) return false;
  std::string_view rest;
  if (StartsWith(url, "https://"))
    rest = url.substr(8);
  else if (StartsWith(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty()) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

bool LinkOpener::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Error("[LinkOpener] Refused to open \"" + ShownText(url) + "\": not an http or https address");
    return false;
  }
  std::lock_guard lock(S().m);
  // Recorded before the headless check and the launch, so the address stays listed even when
  // xdg-open cannot start.
  S().opened.push_back(url);
  Log::Info("[LinkOpener] Opening " + url);
  if (Engine::isHeadless()) return true;
  Reap(false);
  std::string program = "xdg-open", argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so errno is not consulted.
  const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error(std::string("[LinkOpener] Cannot start xdg-open: ") + std::strerror(error));
    return false;
  }
  S().children.push_back(pid);
  return true;
}

std::vector<std::string> LinkOpener::Opened() {
  std::lock_guard lock(S().m);
  return S().opened;
}

void LinkOpener::ClearOpened() {
  std::lock_guard lock(S().m);
  S().opened.clear();
}

// The mutex is held for the whole wait, so an Open on another thread blocks until the children are
// done.
void LinkOpener::WaitForLaunches() {
  std::lock_guard lock(S().m);
  Reap(true);
}

}  // namespace engine
