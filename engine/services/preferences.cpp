/*
 * Keeps the preferences in one process-wide map that the first call fills from the JSON file in
 * the data folder. The public getters and setters go through Loaded(), which reads the file once,
 * and work on the map alone. A change marks the store dirty, and only Save() writes the map back,
 * as one JSON object holding every entry.
 */
#include "engine/services/preferences.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/services/paths.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// The preferences are a handful of flags; a file far larger is damaged, not read into memory.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// `dirty` means the map may differ from the file. `file` is fixed at load time, so Save() writes
// to the path that was read even if the data folder setting changes in between.
struct Store {
  bool loaded = false;
  bool dirty = false;
  std::string file;
  std::map<std::string, Value> values;
};

Store& S() {
  static Store s;
  return s;
}

// Each JSON value keeps its own kind: 3 becomes an int, 3.0 a float. Save() writes a whole float
// with its ".0", so the kind survives a round trip.
void ReadMembers(const nlohmann::json& doc, std::map<std::string, Value>& values) {
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    // True for unsigned integers too. 3000000000 parses as unsigned, exceeds INT_MAX (2147483647)
    // and falls through to the warning.
    if (v.is_number_integer()) {
      // Integers come back as signed or unsigned; either must fit an int.
      bool fits = v.is_number_unsigned()
                      ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                      : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
      if (fits) {
        values[it.key()] = static_cast<int>(v.get<std::int64_t>());
        continue;
      }
    } else if (v.is_number_float()) {
      values[it.key()] = static_cast<float>(v.get<double>());
      continue;
    } else if (v.is_string()) {
      values[it.key()] = v.get<std::string>();
      continue;
    }
    // Reached by integers outside int and by booleans, nulls, arrays and nested objects. The entry
    // is left out of the map, so the next successful write drops it from the file.
    Log::Warning("Preferences: ignoring the unreadable value of \"" + it.key() + "\"");
  }
}

Store& Loaded() {
  Store& s = S();
  if (s.loaded) return s;
  // Set before the read, so a missing or damaged file is not tried and logged again on each call.
  s.loaded = true;
  s.dirty = false;
  s.values.clear();
  s.file = Paths::DataDir() + "/preferences.json";
  std::string text;
  if (std::string why; !Paths::ReadFile(s.file, text, kMaxFileBytes, &why)) {
    // No file yet: empty, quietly. Anything else there (a folder, a FIFO, a file too large or not
    // readable) is said once.
    std::error_code ec;
    // symlink_status looks at the link itself, so a link that points nowhere counts as present and
    // is logged.
    if (std::filesystem::symlink_status(s.file, ec).type() != std::filesystem::file_type::not_found)
      Log::Error("Preferences file " + s.file + " cannot be read (" + why +
                 "); starting with empty preferences");
    return s;
  }
  nlohmann::json doc;
  if (JsonText::Parse(text, doc) != JsonText::Result::Ok || !doc.is_object()) {
    Log::Error("Preferences file " + s.file + " is damaged; starting with empty preferences");
    return s;
  }
  ReadMembers(doc, s.values);
  return s;
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  // get_if gives null when the stored kind is not T; no conversion between int and float takes
  // place.
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

void Set(const std::string& key, Value v) {
  Store& s = Loaded();
  // Replaces the old value whatever its kind was, so SetInt on a key that held a string turns it
  // into an int.
  s.values[key] = std::move(v);
  s.dirty = true;
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
  return Get<int>(key, defaultValue);
}
void Preferences::SetInt(const std::string& key, int value) {
  Set(key, value);
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
  return Get<float>(key, defaultValue);
}

void Preferences::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Preferences: refusing a value that is not a finite number for \"" + key + "\"");
    return;
  }
  Set(key, value);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

bool Preferences::HasKey(const std::string& key) {
  return Loaded().values.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
  Store& s = Loaded();
  if (s.values.erase(key) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
  Store& s = Loaded();
  s.values.clear();
  s.dirty = true;
}

bool Preferences::Save() {
  Store& s = Loaded();
  if (!s.dirty) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& entry : s.values) {
    const std::string& key = entry.first;
    // The visitor hands over the held type itself, so the JSON value gets the matching kind.
    std::visit([&](const auto& v) { doc[key] = v; }, entry.second);
  }
  // Text that is not valid UTF-8 is replaced rather than failing the whole write.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // `dirty` stays set after a failure, so a later Save() tries again.
  if (!Paths::WriteFileAtomic(s.file, text)) return false;
  s.dirty = false;
  return true;
}

void Preferences::ResetForTests() {
  // Takes S() rather than Loaded(), which would read the file just to forget it.
  Store& s = S();
  s.loaded = false;
  s.dirty = false;
  s.file.clear();
  s.values.clear();
}

}  // namespace engine
