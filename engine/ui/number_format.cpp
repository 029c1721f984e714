/*
 * Turns numbers into text with grouped digits in the caller's buffer. std::to_chars first writes
 * bare digits to a local array, then Group copies them with separators; NaN and infinities go
 * through Plain ungrouped. Both helpers check the whole length before copying, so the text is
 * never cut short.
 */
#include "engine/ui/number_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Copies `text` (an optional '-' and digits) into out with the separator between groups of three.
std::size_t Group(const char* text, std::size_t length, char* out, std::size_t capacity,
                  std::string_view sep) {
  const bool negative = length > 0 && text[0] == '-';
  const char* digits = text + (negative ? 1 : 0);
  const std::size_t count = length - (negative ? 1 : 0);
  // 7 digits take (7 - 1) / 3 = 2 separators and 3 digits none. The test for zero keeps the
  // unsigned count - 1 from wrapping around.
  const std::size_t groups = count == 0 ? 0 : (count - 1) / 3;
  const std::size_t total = (negative ? 1 : 0) + count + groups * sep.size();
  if (total + 1 > capacity) {
    if (capacity > 0) out[0] = '\0';
    return 0;
  }
  char* w = out;
  if (negative) *w++ = '-';
  for (std::size_t i = 0; i < count; ++i) {
    // A separator goes where the digits left are a multiple of three: in 1234567 before the 2 (6
    // left) and the 5 (3 left). The i > 0 test stops 123456 from starting with one.
    if (i > 0 && (count - i) % 3 == 0) {
      std::memcpy(w, sep.data(), sep.size());
      w += sep.size();
    }
    *w++ = digits[i];
  }
  *w = '\0';
  return total;
}

template <class I>
std::size_t Integer(I value, char* out, std::size_t capacity, std::string_view sep) {
  // A 64-bit integer takes at most 20 characters, sign included, so the conversion cannot run out
  // of room.
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, value);
  return Group(digits, static_cast<std::size_t>(r.ptr - digits), out, capacity, sep);
}

std::size_t Plain(const char* text, char* out, std::size_t capacity) {
  const std::size_t n = std::strlen(text);
  if (n + 1 > capacity) {
    if (capacity > 0) out[0] = '\0';
    return 0;
  }
  std::memcpy(out, text, n + 1);
  return n;
}
}  // namespace

std::size_t NumberFormat::N0(char* out, std::size_t capacity, double value, std::string_view separator) {
  if (std::isnan(value)) return Plain("NaN", out, capacity);
  if (std::isinf(value)) return Plain(value > 0 ? "Infinity" : "-Infinity", out, capacity);
  double whole = std::round(value);  // half away from zero
  if (whole == 0) whole = 0;         // no "-0"
  // The largest double has 309 digits before the decimal point, so it fits with its sign.
  char digits[320];
  auto r = std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0);
  if (r.ec != std::errc()) return Plain("", out, capacity);
  return Group(digits, static_cast<std::size_t>(r.ptr - digits), out, capacity, separator);
}

std::size_t NumberFormat::N0(char* out, std::size_t capacity, std::int64_t value,
                             std::string_view separator) {
  return Integer(value, out, capacity, separator);
}

std::size_t NumberFormat::N0(char* out, std::size_t capacity, std::uint64_t value,
                             std::string_view separator) {
  return Integer(value, out, capacity, separator);
}

}  // namespace engine
