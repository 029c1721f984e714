/*
 * Reads one JSON object field by field into the caller's variables. Reads look their field up
 * through Find, which also marks it in asked_, then check kind and range and write `out` only once
 * a value is settled, so a failed read keeps the caller's default. Problems are logged and counted
 * by Fail, or by Refuse, which sets refused_ as well. The destructor finally compares asked_ with
 * the record to warn about fields nobody asked for.
 */
#include "foundation/util/record_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.h"

namespace shamble {

namespace {

// A value as it appears in the file, cut short for a log line.
std::string Shown(const nlohmann::ordered_json& v) {
  // The replace handler swaps invalid UTF-8 for a replacement character; the default handler would
  // throw while an error is being reported.
  std::string text = v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

}  // namespace

// Keeps a reference, not a copy: the record must stay alive, with the same fields in the same
// order, until the destructor has run, because asked_ matches fields by position.
RecordReader::RecordReader(std::string where, const Json& record)
    : where_(std::move(where)), record_(record), object_(record.is_object()) {
  if (object_) asked_.assign(record_.size(), false);
  if (!object_) {
    engine::Log::Error(where_ + ": expected a record (JSON object), found " +
                       std::string(record.type_name()));
    ++errors_;
  }
}

RecordReader::~RecordReader() {
  if (!warnAtEnd_ || !object_) return;
  std::size_t i = 0;
  for (auto it = record_.begin(); it != record_.end(); ++it, ++i) {
    const std::string& key = it.key();
    if (asked_[i] || (!key.empty() && key[0] == '_')) continue;
    engine::Log::Warning(where_ + ": unknown field \"" + key + "\" ignored");
  }
}

const RecordReader::Json* RecordReader::Find(const char* field) {
  // asked_ stays empty when the record is no object, so this return also guards the indexing
  // below.
  if (!object_) return nullptr;
  // An object keeps each key once, in the file's order, so its place marks it as asked for.
  std::size_t i = 0;
  for (auto it = record_.begin(); it != record_.end(); ++it, ++i) {
    if (it.key() != field) continue;
    asked_[i] = true;
    return it->is_null() ? nullptr : &*it;
  }
  return nullptr;
}

void RecordReader::Fail(const char* field, const std::string& problem) {
  engine::Log::Error(where_ + ": field \"" + field + "\": " + problem);
  ++errors_;
}

bool RecordReader::Read(const char* field, bool& out) {
  const Json* v = Find(field);
  if (!v) return false;
  if (!v->is_boolean()) {
    Fail(field, "expected true or false, found " + Shown(*v));
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool RecordReader::Read(const char* field, int& out, int min, int max) {
  // A local copy takes the value first, so a number outside the range never reaches `out`. For 12
  // with the range 0..10, the plain Read succeeds, the test here fails and `out` keeps its
  // default.
  int v = out;
  if (!Read(field, v)) return false;
  if (v < min || v > max) {
    Fail(field, std::to_string(v) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return false;
  }
  out = v;
  return true;
}

bool RecordReader::Read(const char* field, int& out) {
  const Json* v = Find(field);
  if (!v) return false;
  // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so each
  // branch compares in its own type before narrowing: 3000000000 fails in the first, -3000000000
  // in the second. 3.0 is a float to the parser and ends at the last Fail.
  if (v->is_number_integer()) {
    // Unsigned values above the int range and signed ones below it are refused alike.
    if (v->is_number_unsigned()) {
      auto u = v->get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        out = static_cast<int>(u);
        return true;
      }
    } else {
      auto s = v->get<std::int64_t>();
      if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max()) {
        out = static_cast<int>(s);
        return true;
      }
    }
    Fail(field, "integer out of range: " + Shown(*v));
    return false;
  }
  Fail(field, "expected an integer, found " + Shown(*v));
  return false;
}

bool RecordReader::ReadCount(const char* field, int& out, int most) {
  const Json* v = Find(field);
  if (!v) return false;
  // Tested before Read, which would reject a number beyond the int range. With `most` 100, the
  // value 5000000000 is logged, gives 100 and returns true, so a true result can go along with a
  // counted error.
  if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(most)) {
    Fail(field, Shown(*v) + " is more than " + std::to_string(most) + "; " + std::to_string(most) + " used");
    out = most;
    return true;
  }
  int value = out;
  if (!Read(field, value)) return false;
  if (value < 0) {
    Fail(field, "a count cannot be negative: " + Shown(*v));
    return false;
  }
  // Reached by a positive value stored as signed, which the unsigned test above passes over.
  if (value > most) {
    Fail(field, Shown(*v) + " is more than " + std::to_string(most) + "; " + std::to_string(most) + " used");
    value = most;
  }
  out = value;
  return true;
}

bool RecordReader::Read(const char* field, float& out) {
  const Json* v = Find(field);
  if (!v) return false;
  if (!v->is_number()) {
    Fail(field, "expected a number, found " + Shown(*v));
    return false;
  }
  const double d = v->get<double>();
  // A double such as 1e39 is finite but beyond the float maximum of about 3.4e38, and converting
  // it would be undefined behaviour.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    Fail(field, "number out of range: " + Shown(*v));
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

void RecordReader::Refuse(const std::string& field, const std::string& problem) {
  engine::Log::Error(where_ + ": field \"" + field + "\": " + problem + "; the record is refused");
  ++errors_;
  // Nothing in this class clears the flag, and later reads go on working, so the caller has to ask
  // refused() after its reads.
  refused_ = true;
}

bool RecordReader::ReadBounded(const char* field, int& out, int min, int max) {
  const Json* v = Find(field);
  if (!v) return false;
  if (!v->is_number_integer()) return Read(field, out);  // logs the wrong kind
  // Compared in 64 bits (or as unsigned) so that a value past the int range is past the bound too.
  bool fits = false;
  if (v->is_number_unsigned()) {
    const std::uint64_t u = v->get<std::uint64_t>();
    // A negative max would turn huge as unsigned, so it is raised to 0 for this comparison and max
    // >= 0 settles the case. The upper test runs first, which keeps the cast of u to signed in
    // range. With 1..10, the value 0 passes the upper test and fails against min.
    fits =
        u <= static_cast<std::uint64_t>(std::max(max, 0)) && static_cast<std::int64_t>(u) >= min && max >= 0;
  } else {
    const std::int64_t i = v->get<std::int64_t>();
    fits = i >= min && i <= max;
  }
  if (!fits) {
    Refuse(field, Shown(*v) + " is past its bound " + std::to_string(min) + ".." + std::to_string(max));
    return false;
  }
  out = static_cast<int>(v->get<std::int64_t>());
  return true;
}

bool RecordReader::ReadBounded(const char* field, float& out, float min, float max) {
  const Json* v = Find(field);
  if (!v) return false;
  if (!v->is_number()) return Read(field, out);  // logs the wrong kind
  const double d = v->get<double>();
  if (!std::isfinite(d) || d < min || d > max) {
    // Trims the six decimals of to_string: 2.5 goes from "2.500000" to "2.5", and 10 from
    // "10.000000" to "10." and then "10". The point ends the loop, so the zero of 10 survives.
    auto shown = [](float f) {
      std::string t = std::to_string(f);
      while (t.size() > 1 && t.back() == '0') t.pop_back();
      if (!t.empty() && t.back() == '.') t.pop_back();
      return t;
    };
    Refuse(field, Shown(*v) + " is past its bound " + shown(min) + ".." + shown(max));
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool RecordReader::Read(const char* field, std::string& out) {
  const Json* v = Find(field);
  if (!v) return false;
  if (!v->is_string()) {
    Fail(field, "expected a text, found " + Shown(*v));
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool RecordReader::Read(const char* field, std::vector<int>& out) {
  const Json* arr = Array(field);
  if (!arr) return false;
  // Filled apart from `out`, so one bad entry discards the whole list and keeps the default,
  // whereas ReadEnumList drops just the bad entries. An empty array counts as a value: `out`
  // becomes empty and the result is true.
  std::vector<int> result;
  result.reserve(arr->size());
  for (std::size_t i = 0; i < arr->size(); ++i) {
    const Json& e = (*arr)[i];
    bool fits = false;
    if (e.is_number_unsigned())
      fits = e.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    else if (e.is_number_integer())
      fits = e.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
             e.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
      Fail(field, "entry " + std::to_string(i) + " is not an integer: " + Shown(e));
      return false;
    }
    result.push_back(static_cast<int>(e.get<std::int64_t>()));
  }
  out = std::move(result);
  return true;
}

// The pointer leads into the record itself and is valid no longer than it. A nested reader built
// on it keeps its own error count and refusal, which do not pass to this one.
const RecordReader::Json* RecordReader::Object(const char* field) {
  const Json* v = Find(field);
  if (!v) return nullptr;
  if (!v->is_object()) {
    Fail(field, "expected a record (JSON object), found " + Shown(*v));
    return nullptr;
  }
  return v;
}

const RecordReader::Json* RecordReader::Array(const char* field) {
  const Json* v = Find(field);
  if (!v) return nullptr;
  if (!v->is_array()) {
    Fail(field, "expected a list, found " + Shown(*v));
    return nullptr;
  }
  return v;
}

}  // namespace shamble
