/*
 * Checks a web address, adds it to an in-memory list and, once launching is enabled, starts
 * `xdg-open` with it. List and switch share one state object without a lock; the detached waiting
 * thread uses only its own copy of the process id.
 */
#include "engine/services/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {

struct State {
  std::vector<std::string> opened;
  bool launch = false;
};

State& state() {
  static State s;
  return s;
}

// Registered during static initialisation. An engine reset clears the list but keeps the launch
// switch, while ResetForTests puts both back.
[[maybe_unused]] const bool kResetHook = [] {
  Engine::resetting().Add([] { state().opened.clear(); });
  return true;
}();

void Launch(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("[Links] xdg-open could not be started; " + url + " is not opened");
    return;
  }
  // The opener is reaped by a thread of its own, so the game never waits for the browser.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace

bool Links::IsWebAddress(const std::string& url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!scheme || url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return url.find("://") + 3 < url.size();
}

bool Links::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("[Links] \"" + url.substr(0, 200) + "\" is not an http or https address; nothing is opened");
    return false;
  }
  state().opened.push_back(url);
  Log::Info("[Links] Opening " + url);
  // A failed start is only logged: the address stays recorded and the result is still true.
  if (state().launch) Launch(url);
  return true;
}

const std::vector<std::string>& Links::opened() {
  return state().opened;
}

void Links::SetLaunchEnabled(bool on) {
  state().launch = on;
}

void Links::ResetForTests() {
  state() = State{};
}

}  // namespace engine
