// A small key-value store (int, float, string) kept apart from the save, in "preferences.json" in the
// data folder. Main thread only.
#pragma once
#include <string>

namespace engine {

// The file is read on first use. Each key holds one kind of value; reading it as another kind gives the
// default. Changes stay in memory until Save(). A damaged file is logged as an error and the store
// starts empty; the file is only replaced once something is changed and saved.
class Preferences {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  // A value that is not finite has no written form: it is refused with a warning.
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the file (atomically) when something changed since it was read. False when the write failed.
  static bool Save();

  // Forgets everything held in memory; the next use reads the file again (tests).
  static void ResetForTests();
};

}  // namespace engine
