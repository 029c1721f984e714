// The phone's haptic engine, simulated. Like the phones the game ships on it has no haptics unless a
// test says otherwise; either way it counts the requests it gets, by kind, and does nothing else.
#pragma once
#include <array>

namespace engine {

class HapticsEngine {
 public:
  // The request kinds: three impact strengths, the selection tick, three notification patterns.
  enum class Kind : int {
    ImpactLight = 0,
    ImpactMedium = 1,
    ImpactHeavy = 2,
    Selection = 3,
    NotifySuccess = 4,
    NotifyWarning = 5,
    NotifyError = 6,
  };
  static constexpr int kKinds = 7;

  static bool IsSupported();
  // Tests: a phone with haptics (kept until changed; a fresh engine keeps it).
  static void SetSupported(bool supported);

  // One request; no allocation, no failure.
  static void Request(Kind kind);
  static int Count(Kind kind);
  static int Total();
  static void ResetCounts();
};

}  // namespace engine
