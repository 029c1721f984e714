/*
 * Turns JSON values and text into typed values, and a few of them back into text. A ParseJson call
 * goes through ParseAt, which lets GetJsonData walk the path and then gives the value found to the
 * ParseValue overload for the wanted type. The vector reader instead fetches a string and splits
 * it itself. Readers reset their output before trying, so a refusal leaves zero, false or empty,
 * except that a list keeps the elements read before the bad one. The rest covers enum text, random
 * strings and time arithmetic in seconds.
 */
#include "foundation/common/utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/services/random.h"

namespace shamble {

namespace {

using Json = Utils::Json;

bool IsBlank(char c) {
  // The range from '\t' to '\r' also takes in newline, vertical tab and form feed.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The reader's number kinds: a JSON integer that fits 32 bits, one that fits 64 bits, or neither.
bool AsInt32(const Json& j, std::int32_t& out) {
  // The unsigned test comes first because is_number_integer is also true for unsigned values.
  // 4000000000 is refused here instead of wrapping to a negative number, and a value with a
  // fraction part such as 1.0 fails both tests.
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
      return false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  return false;
}

bool AsInt64(const Json& j, std::int64_t& out) {
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    // 9223372036854775808 is one above the signed maximum and would turn negative in the cast.
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    out = static_cast<std::int64_t>(v);
    return true;
  }
  if (j.is_number_integer()) {
    out = j.get<std::int64_t>();
    return true;
  }
  return false;
}

// Reads an array element by element with the given accept function. The first refused element ends
// the read with false, and the elements before it stay in the output. An empty array succeeds with
// an empty list.
template <class T, class Accept>
bool ReadList(const Json& value, std::vector<T>& out, Accept accept) {
  out.clear();
  if (!value.is_array()) return false;
  for (const auto& element : value) {
    T value{};
    if (!accept(element, value)) return false;
    out.push_back(std::move(value));
  }
  return true;
}

}  // namespace

// Accepts blanks around the number and one sign directly before the digits; "- 5" is refused.
bool Utils::TryParseInt32(std::string_view text, std::int32_t& out) {
  out = 0;
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
    // One above the maximum is let through so that "-2147483648" can be negated below, while
    // "2147483648" fails the final range test. Stopping here also keeps a long run of digits from
    // overflowing the 64-bit value.
    if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return false;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

// Checks the text by hand and builds a copy that from_chars can read, without separators:
// "+1,234.5" becomes "1234.5". Separators may stand anywhere after the first digit of the integral
// part, but not in the fraction.
bool Utils::TryParseDouble(std::string_view text, double& out) {
  out = 0;
  text = Trim(text);
  std::string clean;
  clean.reserve(text.size());
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A leading plus is dropped because from_chars does not accept one; in the exponent it does.
    if (text[i] == '-') clean.push_back('-');
    ++i;
  }
  int digits = 0;
  // Integral part: a digit, then digits and thousands separators.
  if (i < text.size() && IsDigit(text[i])) {
    while (i < text.size() && (IsDigit(text[i]) || text[i] == ',')) {
      if (text[i] != ',') {
        clean.push_back(text[i]);
        ++digits;
      }
      ++i;
    }
  }
  if (i < text.size() && text[i] == '.') {
    clean.push_back('.');
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      clean.push_back(text[i++]);
      ++digits;
    }
  }
  // Either side of the point may be empty, as in ".5" or "5.", but not both.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    clean.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean.push_back(text[i++]);
    int expDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
      clean.push_back(text[i++]);
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  if (i != text.size()) return false;
  double value = 0;
  auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  // Also refuses a number too large for a double, such as "1e999".
  if (ec != std::errc() || end != clean.data() + clean.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Here digits counts significant digits: with 7, 12345678 becomes "1.234568E+07". If the text does
// not fit the buffer, the result is "0".
std::string Utils::FormatGeneral(double value, int digits) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::general, digits);
  if (ec != std::errc()) return "0";
  std::string s(buf, end);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

// Follows segments separated by '/', so "items/1" on {"items":[10,20]} leads to 20. The output
// points into node, so it is valid only while node lives unchanged. A path that ends at a null
// counts as not found.
bool Utils::GetJsonData(const Json& node, std::string_view path, const Json*& out) {
  out = nullptr;
  const Json* current = &node;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    std::int32_t position = 0;
    // A segment that reads as an integer is a position even in an object, so a member named "1"
    // cannot be reached by that name.
    if (TryParseInt32(segment, position)) {
      if (position < 0) return false;
      if (current->is_array()) {
        if (static_cast<std::size_t>(position) >= current->size()) return false;
        current = &(*current)[static_cast<std::size_t>(position)];
      } else if (current->is_object()) {
        const auto& members = current->get_ref<const Json::object_t&>();
        if (static_cast<std::size_t>(position) >= members.size()) return false;
        // Counts members in stored order; adding to the iterator needs an object type with random
        // access.
        current = &(members.begin() + position)->second;
      } else {
        return false;
      }
    } else {
      if (!current->is_object()) return false;
      const auto& members = current->get_ref<const Json::object_t&>();
      // Compared in place: a long key makes no temporary string.
      auto it =
          std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == segment; });
      if (it == members.end()) return false;
      current = &it->second;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (current->is_null()) return false;
  out = current;
  return true;
}

namespace {

// A path reader: the value the path leads to, taken by the value reader; `out` keeps the value
// reader's fallback when the path leads nowhere.
template <class T>
bool ParseAt(const Utils::Json& node, std::string_view path, T& out) {
  const Utils::Json* found = nullptr;
  if (!Utils::GetJsonData(node, path, found)) {
    // No overload accepts null, so this call only resets the output, and a missing path ends like
    // a value of the wrong type.
    Utils::ParseValue(Utils::Json(), out);
    return false;
  }
  return Utils::ParseValue(*found, out);
}

}  // namespace

bool Utils::ParseValue(const Json& value, std::string& out) {
  out.clear();
  if (!value.is_string()) return false;
  out = value.get_ref<const std::string&>();
  return true;
}

bool Utils::ParseValue(const Json& value, std::int32_t& out) {
  out = 0;
  // Quoted numbers are accepted here, but not by the 64-bit reader or the integer lists.
  if (value.is_string()) return TryParseInt32(value.get_ref<const std::string&>(), out);
  if (!AsInt32(value, out)) {
    out = 0;
    return false;
  }
  return true;
}

bool Utils::ParseValue(const Json& value, bool& out) {
  out = false;
  if (value.is_boolean()) {
    out = value.get<bool>();
    return true;
  }
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    if (EqualsIgnoreCase(s, "true")) {
      out = true;
      return true;
    }
    // The output is false already; returning true tells a real "false" from an unreadable value.
    if (EqualsIgnoreCase(s, "false")) return true;
  }
  return false;
}

bool Utils::ParseValue(const Json& value, double& out) {
  out = 0;
  if (value.is_number()) {
    out = value.get<double>();
    return true;
  }
  if (value.is_string()) return TryParseDouble(value.get_ref<const std::string&>(), out);
  return false;
}

bool Utils::ParseValue(const Json& value, float& out) {
  double d = 0;
  out = 0;
  if (!ParseValue(value, d)) return false;
  // Narrowing a double beyond the float range is undefined; such a value is not a float.
  if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

bool Utils::ParseValue(const Json& value, std::int64_t& out) {
  out = 0;
  if (!AsInt64(value, out)) {
    out = 0;
    return false;
  }
  return true;
}

bool Utils::ParseValue(const Json& value, std::vector<std::string>& out) {
  return ReadList(value, out, [](const Json& e, std::string& v) {
    if (!e.is_string()) return false;
    v = e.get_ref<const std::string&>();
    return true;
  });
}

bool Utils::ParseValue(const Json& value, std::vector<std::int32_t>& out) {
  return ReadList(value, out, [](const Json& e, std::int32_t& v) { return AsInt32(e, v); });
}

bool Utils::ParseValue(const Json& value, std::vector<std::int64_t>& out) {
  return ReadList(value, out, [](const Json& e, std::int64_t& v) { return AsInt64(e, v); });
}

bool Utils::ParseJson(const Json& node, std::string_view path, std::string& out) {
  return ParseAt(node, path, out);
}
bool Utils::ParseJson(const Json& node, std::string_view path, std::int32_t& out) {
  return ParseAt(node, path, out);
}
bool Utils::ParseJson(const Json& node, std::string_view path, bool& out) {
  return ParseAt(node, path, out);
}
bool Utils::ParseJson(const Json& node, std::string_view path, double& out) {
  return ParseAt(node, path, out);
}
bool Utils::ParseJson(const Json& node, std::string_view path, float& out) {
  return ParseAt(node, path, out);
}
bool Utils::ParseJson(const Json& node, std::string_view path, std::int64_t& out) {
  return ParseAt(node, path, out);
}

// Reads two or three components, with or without parentheses: "(1, 2.5)" gives 1, 2.5 and 0. Each
// comma separates components here, so none can hold a thousands separator.
bool Utils::ParseJson(const Json& node, std::string_view path, engine::Vector3& out) {
  out = engine::Vector3{};
  std::string text;
  if (!ParseJson(node, path, text)) return false;
  std::string stripped;
  for (char c : text)
    if (c != '(' && c != ')') stripped.push_back(c);
  // The parts are views into stripped, which must stay unchanged while they are used.
  std::vector<std::string_view> parts;
  std::string_view rest = stripped;
  while (true) {
    std::size_t comma = rest.find(',');
    parts.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (parts.size() != 2 && parts.size() != 3) return false;
  float values[3] = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    double d = 0;
    if (!TryParseDouble(parts[i], d)) return false;
    values[i] = static_cast<float>(d);
  }
  out = engine::Vector3{values[0], values[1], values[2]};
  return true;
}

bool Utils::ParseJson(const Json& node, std::string_view path, std::vector<std::string>& out) {
  return ParseAt(node, path, out);
}
bool Utils::ParseJson(const Json& node, std::string_view path, std::vector<std::int32_t>& out) {
  return ParseAt(node, path, out);
}
bool Utils::ParseJson(const Json& node, std::string_view path, std::vector<std::int64_t>& out) {
  return ParseAt(node, path, out);
}

Utils::Json Utils::WriteJson(const engine::Vector3& v) {
  // Writes no parentheses; the vector reader above takes this form, including an exponent with
  // 'E'.
  return Json(FormatGeneral(v.x, 7) + "," + FormatGeneral(v.y, 7) + "," + FormatGeneral(v.z, 7));
}

// Takes either one integer, which is not checked against the members, or member names separated by
// commas. Names are case-sensitive and their values are combined with OR: names for 1 and 4 give
// 5. One unknown name refuses the whole text.
bool Utils::ParseEnumValue(std::string_view text, std::span<const EnumMember> members, std::int64_t& out) {
  out = 0;
  std::string_view trimmed = Trim(text);
  if (trimmed.empty()) return false;
  char first = trimmed.front();
  if (IsDigit(first) || first == '+' || first == '-') {
    bool negative = first == '-';
    std::string_view digits = (first == '+' || first == '-') ? trimmed.substr(1) : trimmed;
    if (digits.empty()) return false;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    // A negative number may be one larger in magnitude, which admits the smallest 64-bit value;
    // the unsigned subtraction below negates it without signed overflow.
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1u : 0u))
      return false;
    out = negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
    return true;
  }
  std::int64_t combined = 0;
  while (true) {
    std::size_t comma = trimmed.find(',');
    std::string_view name = Trim(trimmed.substr(0, comma));
    bool found = false;
    for (const auto& m : members) {
      if (m.name == name) {
        combined |= m.value;
        found = true;
        break;
      }
    }
    if (!found) return false;
    if (comma == std::string_view::npos) break;
    trimmed.remove_prefix(comma + 1);
  }
  out = combined;
  return true;
}

std::string Utils::RandomString(int n) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string out;
  // The alphabet has 26 + 26 + 10 = 62 characters, so this bound must change with it. A count of
  // zero or less gives an empty string.
  for (int i = 0; i < n; ++i) out += kAlphabet[static_cast<std::size_t>(engine::Random::Range(0, 62))];
  return out;
}

double Utils::ConvertDateTimeToSeconds(const DateTime& t) {
  return t.ToUniversalTime().SecondsSinceEpoch();
}

DateTime Utils::ConvertSecondsToDateTime(std::int64_t s) {
  // The largest count of seconds whose product with TicksPerSecond still fits 64 bits.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / DateTime::TicksPerSecond;
  s = std::clamp(s, -kLimit, kLimit);
  return DateTime::FromUnixSeconds(s, DateTimeKind::Universal);
}

std::int64_t Utils::NextMidnight(std::int64_t t) {
  // Wrapping arithmetic, as the day count of a far-off time must not be undefined.
  auto u = static_cast<std::int64_t>(static_cast<std::uint64_t>(t) + 86400u);
  // Adds a day, then cuts the remainder: 100000 becomes 186400, less 13600 gives 172800. A time
  // exactly on midnight moves to the following one, so 86400 also gives 172800.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(u) - static_cast<std::uint64_t>(u % 86400));
}

std::int64_t Utils::NextLocalMidnight(std::int64_t t, double offsetHours) {
  // A positive offset moves the UTC midnight earlier: 172800 with offset 2 gives 165600.
  double shifted = static_cast<double>(NextMidnight(t)) + offsetHours * -3600.0;
  // The bounds are 2^63 either way, beyond which the cast is undefined. Negating the whole test
  // also catches NaN, which fails both comparisons.
  if (!(shifted > -9.2233720368547758e18 && shifted < 9.2233720368547758e18))
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(shifted);
}

}  // namespace shamble
