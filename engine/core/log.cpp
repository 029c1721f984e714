/*
 * Hands each written line to every living capture, then prints it to standard error if the print
 * settings let it through. A capture adds itself to a shared list when built and leaves it when
 * destroyed. One mutex guards that list and the print settings.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;
std::vector<LogCapture*> gCaptures;
LogLevel gMinPrint = LogLevel::Info;
bool gPrint = true;
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard<std::mutex> lock(gMutex);
  // Comes before the print test, so a test can read lines that are too low in level to be printed.
  for (LogCapture* c : gCaptures) c->lines_.push_back({level, std::string(text)});
  if (gPrint && level >= gMinPrint) {
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::SetMinimumPrintLevel(LogLevel level) {
  std::lock_guard<std::mutex> lock(gMutex);
  gMinPrint = level;
}
void Log::SetPrintToStderr(bool on) {
  std::lock_guard<std::mutex> lock(gMutex);
  gPrint = on;
}

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(gMutex);
  gCaptures.push_back(this);
}
LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(gMutex);
  // Removes by address, so nested captures may end in any order.
  gCaptures.erase(std::remove(gCaptures.begin(), gCaptures.end(), this), gCaptures.end());
}
bool LogCapture::Contains(std::string_view text) const { return IndexOf(text) >= 0; }
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}
int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}
int LogCapture::IndexOf(std::string_view text, int from) const {
  // A negative start counts as 0; passing the last result plus one finds the next match.
  for (int i = std::max(0, from); i < static_cast<int>(lines_.size()); ++i)
    if (lines_[i].text.find(text) != std::string::npos) return i;
  return -1;
}

}  // namespace engine
