// Vector, quaternion and float helpers shared by the engine and the game (y is up, the beach is x/z).
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float, far below ordinary rounding error; Approximately uses it only as
  // a floor for its tolerance.
  static constexpr float Epsilon = 1.401298e-45f;
  // NaN fails both comparisons and comes back as NaN.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends would divide by zero, so they give 0. The ends may run downwards: from 10 to 0, the
  // value 2.5 gives -7.5 / -10 = 0.75.
  static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
  static float MoveTowards(float cur, float target, float maxDelta) {
    // Lands exactly on the target instead of stepping past it: from 0 to 10 by 3 goes 3, 6, 9, 10.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
  }
  static bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 near 1000. The floor matters at zero:
    // with it two zeros pass the strict comparison, without it they would not.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
  }
  // Zero counts as positive, so the result is never 0.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  // Floor, unlike truncation, wraps negative values upwards: -30 over 360 has floor -1 and gives
  // 330. The clamp catches rounding that would leave the range.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Rises to length and falls back over a period of twice the length: t = 5 with length 3 gives
    // 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
  }
  // A whole number held in a double, saturated at the int range (NaN gives 0): a value far off, such
  // as an authored number gone wrong, never converts out of range.
  static int SaturateToInt(double v) {
    // NaN is the one value unequal to itself. It would also fail both range tests below and reach
    // the cast, which is undefined for it.
    if (!(v == v)) return 0;
    // A double holds both int limits exactly, which a float cannot do for the upper one, so these
    // comparisons are exact.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
  }
  // Rounds halves to the even integer, as the grid's cell rounding does; saturated as above.
  static int RoundToInt(float v) { return SaturateToInt(std::nearbyint(static_cast<double>(v))); }
  static int FloorToInt(float v) { return SaturateToInt(std::floor(static_cast<double>(v))); }
  static int CeilToInt(float v) { return SaturateToInt(std::ceil(static_cast<double>(v))); }
  static float DeltaAngle(float current, float target) {
    // Wraps first, then takes the short way round, giving a result above -180 and up to 180: from
    // 350 to 10 is 20, from 10 to 350 is 340 and so -20.
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Eases in and out, with zero slope at both ends: 0.25 becomes 0.1875 - 0.03125 = 0.15625,
    // while 0.5 stays 0.5.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
};

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqrMagnitude() const { return x * x + y * y; }
  // A vector too short to have a dependable direction becomes zero rather than being divided by
  // almost nothing, so the result is either unit length or zero.
  Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector2{}; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const Vector3& o) const { return !(*this == o); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  // Returns a reference so that loops can change components in place, as eulerAngles does. Any
  // index other than 0 or 1 means z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // LookRotation depends on the zero result for very short vectors to notice a missing direction.
  Vector3 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Swapping the arguments flips the sign. In this order right cross up gives forward, which the
  // signs in SignedAngle and the axes in LookRotation rest on.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float m = d.magnitude();
    // The zero test matters when maxDelta is negative: the first test then fails even at the
    // target, and the step below would divide by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    return cur + d / m * maxDelta;
  }
  static Vector3 Project(const Vector3& v, const Vector3& n) {
    float s = Dot(n, n);
    // Dividing by n's squared length means n need not be unit length: (3, 4, 0) on (0, 2, 0) gives
    // n * (8 / 4) = (0, 4, 0). A vanishing n gives zero, so ProjectOnPlane then returns v as it
    // was.
    return s < 1e-12f ? Vector3{} : n * (Dot(v, n) / s);
  }
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) { return v - Project(v, n); }
  // Unsigned angle in degrees.
  static float Angle(const Vector3& a, const Vector3& b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  static float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    float ang = Angle(a, b);
    // Positive from forward to right about up, matching a positive AngleAxis turn. Parallel
    // vectors have a zero cross product and keep the plus sign, so opposite ones give 180.
    return Dot(axis, Cross(a, b)) < 0 ? -ang : ang;
  }
};
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

// A rotation, the identity by default. Turning vectors and inverse() assume unit length.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // Exact comparison: q and -q are the same rotation but compare unequal. Angle treats them as
  // equal.
  bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  // The right-hand rotation is applied first, so the order of factors matters; Euler and
  // parent-to-child chains rely on it.
  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Turns v with two cross products instead of two full quaternion products. This holds only for a
  // unit quaternion; another length would distort the result.
  Vector3 operator*(const Vector3& v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  Quaternion normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
  }
  // Flips the axis and keeps w, which undoes the rotation only at unit length.
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about up gives y and w both about 0.7071.
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // Rotation by z, then x, then y degrees (the usual game convention).
  static Quaternion Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
  }
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  Vector3 eulerAngles() const;
  // A rotation whose forward (+z) points along `forward`, keeping `up` as near up as it can.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as the same rotation; the minimum keeps rounding
    // from taking acos out of its range.
    float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Nearly equal rotations give exactly 0, which RotateTowards tests before dividing by the
    // angle.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
  }
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float ang = Angle(from, to);
    if (ang == 0.0f) return to;
    // The share of the arc to cover: 30 degrees allowed out of 90 gives t = 1/3. The minimum stops
    // it at the target.
    return Slerp(from, to, std::min(1.0f, maxDegrees / ang));
  }
};

inline Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): y (yaw) then x (pitch) then z (roll).
  Vector3 e;
  float sinp = 2.0f * (w * x - y * z);
  sinp = Mathf::Clamp(sinp, -1.0f, 1.0f);
  // asin keeps pitch within 90 degrees of level, so steeper input comes back as other angles for
  // the same rotation: Euler(100, 0, 0) reads as 80, 180, 180.
  e.x = std::asin(sinp);
  e.y = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
  e.z = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  e = e * Mathf::Rad2Deg;
  // Brings negative angles into the 0 to 360 range: -30 becomes 330.
  for (int i = 0; i < 3; ++i)
    if (e[i] < 0) e[i] += 360.0f;
  return e;
}

inline Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // Looking straight along up leaves no sideways direction, so world forward stands in for up.
  // With the default up, looking straight up gives a right axis of (-1, 0, 0).
  if (r.sqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::forward(), f).normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quaternion q;
  // Each branch works out a component large enough to divide by, then gets the others from it. A
  // half turn about up has diagonal -1, 1, -1 and trace -1, where this first formula would divide
  // by zero; the y branch gets s = 4 and y = 1.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

inline Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  float d = Dot(a, b);
  // Negating a quaternion keeps its rotation, so this picks the shorter of the two arcs.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // Below about 3.6 degrees of turn the sine used as divisor gets close to zero, so a straight
  // blend, normalized afterwards, takes over.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  // Weights that turn at constant speed: halfway through 90 degrees, th is 45 degrees and both
  // weights are about 0.541. For unit inputs the result has unit length without normalizing.
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Opaque white by default.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  static Color Lerp(const Color& x, const Color& y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

}  // namespace engine
