// Authored resources by name: JSON records and text assets under the asset folder, loaded once per
// process and shared by identity.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

class Resources {
 public:
  // The folder holding the authored records (SHAMBLE_ASSETS when set, else the build's asset folder).
  static std::string AssetDir();
  static void SetAssetDir(const std::string& dir);

  // "<name>.json" parsed once; nullptr with an error log when missing or malformed.
  static const nlohmann::ordered_json* Json(const std::string& name);
  // The text of "<name>.json" or "<name>.txt"; nullptr when missing.
  static const std::string* Text(const std::string& name);

  // A typed record built once from the JSON resource with from_json (or `parse` when given), shared
  // by identity. nullptr (with an error log naming the resource and the fault) when it cannot be read.
  template <class T>
  static T* Load(const std::string& name) {
    auto key = std::make_pair(std::type_index(typeid(T)), name);
    auto& cache = Records();
    if (auto it = cache.find(key); it != cache.end()) return std::any_cast<std::shared_ptr<T>>(it->second).get();
    std::shared_ptr<T> rec;
    if (const auto* j = Json(name)) {
      try {
        rec = std::make_shared<T>(j->template get<T>());
      } catch (const std::exception& e) {
        Log::Error("Resource \"" + name + "\" is malformed: " + e.what());
      }
    }
    cache[key] = rec;
    return rec.get();
  }
  // Registers a record built in code (tests, scene content), replacing any cached one.
  template <class T>
  static T* Put(const std::string& name, T value) {
    auto rec = std::make_shared<T>(std::move(value));
    Records()[std::make_pair(std::type_index(typeid(T)), name)] = rec;
    return rec.get();
  }
  // Registers a text asset in code (tests).
  static void PutText(const std::string& name, std::string text);
  // Forgets every cached resource (tests only).
  static void ClearCache();

 private:
  static std::map<std::pair<std::type_index, std::string>, std::any>& Records();
};

}  // namespace engine
