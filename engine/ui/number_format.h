// Numbers as the interface shows them. "N0": digits in groups of three with no decimals, rounded half
// away from zero (1234567 -> "1,234,567", -1234.5 -> "-1,235"); labels and game code share it.
#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct NumberFormat {
  // Room for any value in "N0" with a separator of up to 4 bytes, the terminating NUL included.
  static constexpr std::size_t kMaxN0 = 320 + 103 * 4;

  // Writes `value` as "N0" into out[0, capacity) with a terminating NUL, without allocating; returns
  // the length written, or 0 (and an empty text when capacity > 0) when it does not fit. NaN gives
  // "NaN", infinities "Infinity" / "-Infinity"; a value that rounds to zero gives "0" (never "-0").
  static std::size_t N0(char* out, std::size_t capacity, double value, std::string_view separator = ",");
  static std::size_t N0(char* out, std::size_t capacity, std::int64_t value,
                        std::string_view separator = ",");
  static std::size_t N0(char* out, std::size_t capacity, std::uint64_t value,
                        std::string_view separator = ",");
  template <std::integral T>
  static std::size_t N0(char* out, std::size_t capacity, T value, std::string_view separator = ",") {
    if constexpr (std::is_unsigned_v<T>)
      return N0(out, capacity, static_cast<std::uint64_t>(value), separator);
    else
      return N0(out, capacity, static_cast<std::int64_t>(value), separator);
  }

  // The same as a new string (allocates; for code outside the frame loop).
  template <class T>
  static std::string N0(T value, std::string_view separator = ",") {
    char buf[kMaxN0];
    const std::size_t n = N0(buf, sizeof buf, value, separator);
    return std::string(buf, n);
  }
};

}  // namespace engine
