#include "engine/services/haptics_engine.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> supported{false};
std::array<std::atomic<int>, HapticsEngine::kKinds> counts{};
}  // namespace

bool HapticsEngine::IsSupported() {
  return supported.load();
}

void HapticsEngine::SetSupported(bool on) {
  supported.store(on);
}

void HapticsEngine::Request(Kind kind) {
  const int k = static_cast<int>(kind);
  if (k >= 0 && k < kKinds) counts[static_cast<std::size_t>(k)].fetch_add(1);
}

int HapticsEngine::Count(Kind kind) {
  const int k = static_cast<int>(kind);
  return k >= 0 && k < kKinds ? counts[static_cast<std::size_t>(k)].load() : 0;
}

int HapticsEngine::Total() {
  int total = 0;
  for (const auto& c : counts) total += c.load();
  return total;
}

void HapticsEngine::ResetCounts() {
  for (auto& c : counts) c.store(0);
}

}  // namespace engine
