// The game asked to quit by a signal (a terminal closing, Ctrl-C, a service manager stopping it)
// takes the path of a closed window: the quit notices, the save, the lock freed; then it exits with
// the signal's conventional code. A second signal while quitting ends it at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_runner.h"
#include "engine/services/data_folder_lock.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

// The game running headless on a long run, its standard error read through a pipe.
class RunningGame {
 public:
  explicit RunningGame(const std::string& dataDir) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDERR_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      ::execl(SHAMBLE_BINARY, SHAMBLE_BINARY, "--headless", "--play", "--seconds", "1000000", "--data-dir",
              dataDir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    err_ = ::fdopen(fds[0], "r");
  }
  ~RunningGame() {
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (err_) std::fclose(err_);
  }

  // Reads the standard error until a line holding `text` (false at its end).
  bool WaitFor(const std::string& text) {
    char line[4096];
    while (std::fgets(line, sizeof line, err_)) {
      seen_ += line;
      if (std::string(line).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The rest of the standard error, then the exit status.
  int Wait() {
    char line[4096];
    while (std::fgets(line, sizeof line, err_)) seen_ += line;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    return status_;
  }
  pid_t pid() const { return pid_; }
  const std::string& seen() const { return seen_; }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::FILE* err_ = nullptr;
  std::string seen_;
};

// The run has begun: the intro's countdown ended and the HUD is up (its log line comes from a frame).
constexpr const char* kRunning = "Screen: Intro -> HUD";

TEST(QuitSignal, EachQuitSignalTakesTheQuitPathAndExitsWithItsCode) {
  const struct {
    int signal;
    int code;
    const char* name;
  } cases[] = {{SIGTERM, 143, "SIGTERM"}, {SIGINT, 130, "SIGINT"}, {SIGHUP, 129, "SIGHUP"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test_support::TempDataDir dir{"shamble-signal"};
    test_support::WriteSavePastTheTutorial();
    RunningGame game(dir.path().string());
    ASSERT_TRUE(game.WaitFor(kRunning)) << game.seen();
    ASSERT_EQ(::kill(game.pid(), c.signal), 0);
    EXPECT_EQ(game.Wait(), c.code) << game.seen();
    EXPECT_NE(game.seen().find(std::string("shamble: quit on ") + c.name), std::string::npos) << game.seen();
    EXPECT_EQ(game.seen().find("ending at once"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "save.json")) << "saved";
    std::unique_ptr<engine::DataFolderLock> lock;
    std::string error;
    EXPECT_EQ(engine::DataFolderLock::Acquire(dir.path().string(), GameRunner::kLockFileName, lock, error),
              engine::DataFolderLock::Result::Locked)
        << "the lock is free: " << error;
  }
}

TEST(QuitSignal, ASecondSignalWhileQuittingEndsTheGameAtOnce) {
  engine::test_support::TempDataDir dir{"shamble-signal"};
  test_support::WriteSavePastTheTutorial();
  RunningGame game(dir.path().string());
  ASSERT_TRUE(game.WaitFor(kRunning)) << game.seen();
  // Both arrive before the game runs on: the first asks it to quit, the second finds it quitting.
  ASSERT_EQ(::kill(game.pid(), SIGSTOP), 0);
  ASSERT_EQ(::kill(game.pid(), SIGHUP), 0);
  ASSERT_EQ(::kill(game.pid(), SIGTERM), 0);
  ASSERT_EQ(::kill(game.pid(), SIGCONT), 0);
  const int code = game.Wait();
  EXPECT_TRUE(code == 143 || code == 129) << code << "\n" << game.seen();
  EXPECT_NE(game.seen().find("shamble: a second signal while quitting: ending at once"), std::string::npos)
      << game.seen();
  EXPECT_EQ(game.seen().find("shamble: quit on"), std::string::npos);
}

}  // namespace
}  // namespace shamble
