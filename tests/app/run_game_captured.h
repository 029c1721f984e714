// The game's command line run inside the test's process: `shamble ARGS...` through RunGame, with its
// standard output (and, when asked for, its standard error) captured instead of printed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace shamble::test_support {

// Runs `shamble args...` and returns its exit code. The standard output goes to `out` when given
// (else it is dropped); the standard error is captured only when `err` is given.
inline int RunGameCaptured(std::vector<std::string> args, std::string* out = nullptr,
                           std::string* err = nullptr) {
  args.insert(args.begin(), "shamble");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  if (err) testing::internal::CaptureStderr();
  const int rc = RunGame(static_cast<int>(argv.size()), argv.data());
  std::string o = testing::internal::GetCapturedStdout();
  if (err) *err = testing::internal::GetCapturedStderr();
  if (out) *out = std::move(o);
  return rc;
}

}  // namespace shamble::test_support
