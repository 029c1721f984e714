// Fast parabolic approximations of sine and cosine for bobbing, pulsing and the aim cone. Each keeps
// its last result in a static scratch value. Inputs are wrapped once only: far-out values leave
// [-1, 1].
#pragma once

namespace shamble {

namespace fast_sine {
inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kFourOverPi = 1.2732395f;
inline constexpr float kFourOverPiSquared = 0.40528473f;

// The parabola 4/pi x - 4/pi^2 x |x|.
inline float Parabola(float x) {
  return x < 0.0f ? kFourOverPi * x + kFourOverPiSquared * x * x
                  : kFourOverPi * x - kFourOverPiSquared * x * x;
}
}  // namespace fast_sine

// Low-precision sine.
class SineLP {
 public:
  static inline float sin = 0.0f;
  static float Sin(float x) {
    if (x < -fast_sine::kPi)
      x += fast_sine::kTwoPi;
    else if (x > fast_sine::kPi)
      x -= fast_sine::kTwoPi;
    sin = fast_sine::Parabola(x);
    return sin;
  }
};

// Sine with one correction step on the parabola.
class SineHP {
 public:
  static inline float sin = 0.0f;
  static float Sin(float x) {
    if (x < -fast_sine::kPi)
      x += fast_sine::kTwoPi;
    else if (x > fast_sine::kPi)
      x -= fast_sine::kTwoPi;
    float s = fast_sine::Parabola(x);
    if (s < 0.0f)
      sin = s * ((s + 1.0f) * -0.255f + 1.0f);
    else
      sin = s * ((s - 1.0f) * 0.255f + 1.0f);
    return sin;
  }
};

// Low-precision cosine: the sine a quarter turn on, wrapped downward only.
class CosLP {
 public:
  static inline float cos = 0.0f;
  static float Cos(float x) {
    x += fast_sine::kHalfPi;
    if (x > fast_sine::kPi) x -= fast_sine::kTwoPi;
    cos = fast_sine::Parabola(x);
    return cos;
  }
};

}  // namespace shamble
