// Forgiving typed reads out of a parsed JSON tree by a "/"-separated path (numbers may come as text,
// bools as "true"/"false" in any case), a vector writer, an enumeration parser, a random text maker
// and Unix-time helpers. Used by the save file and the localization table.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "foundation/time/date_time.h"

namespace shamble {

class Utils {
 public:
  using Json = nlohmann::ordered_json;

  // One member of an enumeration, for ParseEnum.
  struct EnumMember {
    std::string_view name;
    std::int64_t value;
  };

  // Follows `path` from `node`: each "/"-separated segment that reads as a 32-bit integer picks the
  // element (or object property) at that position, any other segment the property of that exact
  // name. False, with `out` null, when a step fails or the node reached is null.
  static bool GetJsonData(const Json& node, std::string_view path, const Json*& out);

  // Each reader resolves `path` with GetJsonData, then accepts the node by its own rule. `out` is set
  // in both cases: the value read, or the documented fallback (empty, 0, false, zero vector, or the
  // list elements before the first one of another kind).
  static bool ParseJson(const Json& node, std::string_view path, std::string& out);
  static bool ParseJson(const Json& node, std::string_view path, std::int32_t& out);
  static bool ParseJson(const Json& node, std::string_view path, bool& out);
  static bool ParseJson(const Json& node, std::string_view path, double& out);
  static bool ParseJson(const Json& node, std::string_view path, float& out);
  static bool ParseJson(const Json& node, std::string_view path, std::int64_t& out);
  static bool ParseJson(const Json& node, std::string_view path, engine::Vector3& out);
  static bool ParseJson(const Json& node, std::string_view path, std::vector<std::string>& out);
  static bool ParseJson(const Json& node, std::string_view path, std::vector<std::int32_t>& out);
  static bool ParseJson(const Json& node, std::string_view path, std::vector<std::int64_t>& out);

  // The same rules applied to one value already found (the save file looks its keys up by exact
  // name). A float must also fit a float: a larger number is not accepted.
  static bool ParseValue(const Json& value, std::string& out);
  static bool ParseValue(const Json& value, std::int32_t& out);
  static bool ParseValue(const Json& value, bool& out);
  static bool ParseValue(const Json& value, double& out);
  static bool ParseValue(const Json& value, float& out);
  static bool ParseValue(const Json& value, std::int64_t& out);
  static bool ParseValue(const Json& value, std::vector<std::string>& out);
  static bool ParseValue(const Json& value, std::vector<std::int32_t>& out);
  static bool ParseValue(const Json& value, std::vector<std::int64_t>& out);

  // A vector as one JSON string "x,y,z", each component with up to 7 significant digits.
  static Json WriteJson(const engine::Vector3& v);

  // A member name (exact case), a number, or member names joined by ","; the zero value and false
  // for anything else.
  static bool ParseEnumValue(std::string_view text, std::span<const EnumMember> members, std::int64_t& out);
  template <class T>
  static bool ParseEnum(std::string_view text, std::span<const EnumMember> members, T& out) {
    std::int64_t v = 0;
    bool ok = ParseEnumValue(text, members, v);
    out = static_cast<T>(v);
    return ok;
  }

  // n letters and digits, each drawn uniformly by the shared random generator.
  static std::string RandomString(int n);

  // Seconds (with fraction) from 1970-01-01 00:00:00 UTC to the date-time's moment (a local reading
  // is taken to universal time first, so the answer is the same in every device time zone).
  static double ConvertDateTimeToSeconds(const DateTime& t);
  // 1970-01-01 00:00:00 universal time plus s seconds, as universal time (clamped to the range the
  // date-time can hold).
  static DateTime ConvertSecondsToDateTime(std::int64_t s);

  // The first multiple of 86400 strictly after t (for t >= 0).
  static std::int64_t NextMidnight(std::int64_t t);
  // NextMidnight(t) shifted by the time-zone offset, truncated toward zero.
  static std::int64_t NextLocalMidnight(std::int64_t t, double offsetHours);

  // The number rules of the readers, also used on their own.
  // A 32-bit integer text: surrounding blanks and one leading sign allowed.
  static bool TryParseInt32(std::string_view text, std::int32_t& out);
  // A number text with "." as decimal point: surrounding blanks, a sign, "," thousands separators in
  // the integral part and an exponent allowed; locale-independent.
  static bool TryParseDouble(std::string_view text, double& out);
  // General decimal notation with up to `digits` significant digits, "." and an upper-case "E".
  static std::string FormatGeneral(double value, int digits);
};

}  // namespace shamble
