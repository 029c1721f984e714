/*
 * Turns a resource name into file text, then into parsed JSON, and keeps both in process-wide maps
 * that own the results. Json() goes through Text(), so a document is parsed from the cached text,
 * and the Load template in turn goes through Json(). Callers get raw pointers to what the maps
 * own, good until the entry is replaced or the cache is cleared.
 */
#include "engine/core/resources.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/json_text.h"
#include "engine/services/paths.h"

namespace engine {

namespace {
std::string& AssetDirOverride() {
  static std::string dir;
  return dir;
}
std::map<std::string, std::unique_ptr<nlohmann::ordered_json>>& JsonCache() {
  static std::map<std::string, std::unique_ptr<nlohmann::ordered_json>> c;
  return c;
}
std::map<std::string, std::unique_ptr<std::string>>& TextCache() {
  static std::map<std::string, std::unique_ptr<std::string>> c;
  return c;
}
// Only regular files are read, and never with a blocking open (a FIFO in the asset folder).
bool ReadAll(const std::string& path, std::string& out) {
  return Paths::ReadFile(path, out);
}
// Resource names are plain names: no folders, no way out of the asset folder.
bool ValidName(const std::string& name) {
  // The rule applies to the name without its extension: "menu.v2" passes, while an empty name,
  // "ui/menu" and "a..b" are refused.
  if (name.empty() || name.size() > 128) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return name.find("..") == std::string::npos;
}
}  // namespace

std::string Resources::AssetDir() {
  if (!AssetDirOverride().empty()) return AssetDirOverride();
  if (const char* env = std::getenv("SHAMBLE_ASSETS"); env && *env) return env;
  return SHAMBLE_ASSET_DIR;
}
void Resources::SetAssetDir(const std::string& dir) {
  AssetDirOverride() = dir;
  // Cache keys hold the name but not the folder, so entries read from the old folder would
  // otherwise keep answering.
  ClearCache();
}

const std::string* Resources::Text(const std::string& name) {
  auto& cache = TextCache();
  // A null entry counts as a hit: a name that failed once is not looked up on disk again until
  // PutText replaces it or the cache is cleared.
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  std::unique_ptr<std::string> text;
  if (ValidName(name)) {
    std::string body;
    // The .json file wins when both exist; the .txt file is tried only after the first read fails.
    if (ReadAll(AssetDir() + "/" + name + ".json", body) || ReadAll(AssetDir() + "/" + name + ".txt", body))
      text = std::make_unique<std::string>(std::move(body));
  } else {
    Log::Error("Resource name \"" + name + "\" is not valid");
  }
  auto* raw = text.get();
  cache[name] = std::move(text);
  return raw;
}

const nlohmann::ordered_json* Resources::Json(const std::string& name) {
  auto& cache = JsonCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  std::unique_ptr<nlohmann::ordered_json> doc;
  if (const std::string* text = Text(name)) {
    nlohmann::ordered_json parsed;
    std::string why;
    switch (JsonText::Parse(*text, parsed, &why)) {
      case JsonText::Result::Ok:
        doc = std::make_unique<nlohmann::ordered_json>(std::move(parsed));
        break;
      case JsonText::Result::TooDeep:
        Log::Error("Resource \"" + name + "\" is nested deeper than " + std::to_string(JsonText::kMaxDepth) +
                   " levels; it is not read");
        break;
      case JsonText::Result::Invalid:
        Log::Error("Resource \"" + name + "\" is not valid JSON: " + why);
        break;
    }
  } else {
    Log::Error("Resource \"" + name + "\" not found in " + AssetDir());
  }
  auto* raw = doc.get();
  cache[name] = std::move(doc);
  return raw;
}

void Resources::PutText(const std::string& name, std::string text) {
  TextCache()[name] = std::make_unique<std::string>(std::move(text));
  // Drops the document parsed from the old text, so the next Json() call parses the new one.
  // Records already built by Load stay as they are.
  JsonCache().erase(name);
}

void Resources::ClearCache() {
  JsonCache().clear();
  TextCache().clear();
  Records().clear();
}

std::map<std::pair<std::type_index, std::string>, std::any>& Resources::Records() {
  static std::map<std::pair<std::type_index, std::string>, std::any> r;
  return r;
}

}  // namespace engine
