#include "foundation/save/save_file_format.h"

#include <cmath>

#include "engine/core/log.h"
#include "foundation/save/crypto_engine.h"
#include "foundation/common/utils.h"

namespace shamble {

namespace {

using Json = SaveFileFormat::Json;

constexpr const char* kIndent = "    ";

std::string Quote(const std::string& text) {
  // Invalid UTF-8 in a stored text must not stop the write: it is replaced, not thrown on.
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class Format>
void WriteGroup(std::string& out, bool& first, const auto& map, Format format) {
  for (const auto& [key, value] : map) {
    out += first ? "\n" : ",\n";
    first = false;
    out += kIndent;
    out += Quote(key);
    out += ": ";
    format(key, value);
  }
}

template <class T, class Element>
void WriteList(std::string& out, const std::shared_ptr<std::vector<T>>& list, Element element) {
  out += '[';
  if (list) {
    bool first = true;
    for (const auto& v : *list) {
      if (!first) out += ", ";
      first = false;
      element(v);
    }
  }
  out += ']';
}

template <class T, class L>
void MergeList(const Json& root, SaveMap<L>& map) {
  for (auto& [key, list] : map) {
    std::vector<T> stored;
    if (!Utils::ParseJson(root, key, stored) || !list) continue;
    auto& elements = *list;
    for (std::size_t i = 0; i < stored.size(); ++i) {
      if (i < elements.size())
        elements[i] = std::move(stored[i]);
      else
        elements.push_back(std::move(stored[i]));
    }
  }
}

template <class T>
void MergeScalars(const Json& root, SaveMap<T>& map) {
  for (auto& [key, value] : map) {
    T stored{};
    if (Utils::ParseJson(root, key, stored)) value = std::move(stored);
  }
}

}  // namespace

std::string SaveFileFormat::FormatFloat(float value) {
  if (!std::isfinite(value)) return "0.0";
  std::string text = Utils::FormatGeneral(static_cast<double>(value), 15);
  if (text.find('.') == std::string::npos && text.find('E') == std::string::npos) text += ".0";
  return text;
}

std::string SaveFileFormat::WriteJson(const SaveRegistry& registry) {
  std::string out = "{";
  bool first = true;
  WriteGroup(out, first, registry.intValues,
             [&](const std::string&, std::int32_t v) { out += std::to_string(v); });
  WriteGroup(out, first, registry.longValues,
             [&](const std::string&, std::int64_t v) { out += std::to_string(v); });
  WriteGroup(out, first, registry.floatValues, [&](const std::string& key, float v) {
    if (!std::isfinite(v))
      engine::Log::Warning("[SaveManager] The float \"" + key +
                           "\" is not a finite number; it is saved as 0.0");
    out += FormatFloat(v);
  });
  WriteGroup(out, first, registry.boolValues,
             [&](const std::string&, bool v) { out += v ? "true" : "false"; });
  WriteGroup(out, first, registry.stringValues,
             [&](const std::string&, const std::string& v) { out += Quote(v); });
  WriteGroup(out, first, registry.listIntValues, [&](const std::string&, const IntList& list) {
    WriteList(out, list, [&](std::int32_t v) { out += std::to_string(v); });
  });
  WriteGroup(out, first, registry.listLongValues, [&](const std::string&, const LongList& list) {
    WriteList(out, list, [&](std::int64_t v) { out += std::to_string(v); });
  });
  WriteGroup(out, first, registry.listStringValues, [&](const std::string&, const StringList& list) {
    WriteList(out, list, [&](const std::string& v) { out += Quote(v); });
  });
  out += first ? "}" : "\n}";
  return out;
}

bool SaveFileFormat::Encode(const SaveRegistry& registry, std::string_view key, std::string& fileText) {
  auto encrypted = CryptoEngine::Encrypt(WriteJson(registry), key);
  if (!encrypted) return false;
  fileText = std::move(*encrypted);
  return true;
}

SaveFileFormat::ReadResult SaveFileFormat::Decode(std::string_view fileText, std::string_view key,
                                                  std::string& plainText) {
  auto plain = CryptoEngine::Decrypt(fileText, key);
  if (!plain) return ReadResult::Undecryptable;
  plainText = std::move(*plain);
  return ReadResult::Ok;
}

SaveFileFormat::ReadResult SaveFileFormat::Parse(std::string_view plainText, Json& root) {
  try {
    root = Json::parse(plainText.begin(), plainText.end(), nullptr, false);
  } catch (const std::exception&) {
    return ReadResult::NotJson;
  }
  if (root.is_discarded()) return ReadResult::NotJson;
  if (!root.is_object()) return ReadResult::NotObject;
  for (const auto& item : root.items())
    if (!IsPlainKeyName(item.key())) return ReadResult::BadKeyName;
  return ReadResult::Ok;
}

bool SaveFileFormat::IsPlainKeyName(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

void SaveFileFormat::Apply(const Json& root, SaveRegistry& registry) {
  MergeScalars(root, registry.intValues);
  MergeScalars(root, registry.longValues);
  MergeScalars(root, registry.floatValues);
  MergeScalars(root, registry.boolValues);
  MergeScalars(root, registry.stringValues);
  MergeList<std::int32_t>(root, registry.listIntValues);
  MergeList<std::int64_t>(root, registry.listLongValues);
  MergeList<std::string>(root, registry.listStringValues);
}

SaveFileFormat::ReadResult SaveFileFormat::Load(std::string_view fileText, std::string_view key,
                                                SaveRegistry& registry) {
  std::string plain;
  if (auto r = Decode(fileText, key, plain); r != ReadResult::Ok) return r;
  Json root;
  if (auto r = Parse(plain, root); r != ReadResult::Ok) return r;
  Apply(root, registry);
  return ReadResult::Ok;
}

std::string SaveFileFormat::InspectionText(std::string_view jsonText) {
  std::string out;
  out.reserve(jsonText.size());
  for (std::size_t i = 0; i < jsonText.size(); ++i) {
    out += jsonText[i];
    if (jsonText[i] == ' ' && i + 1 < jsonText.size() && jsonText[i + 1] == ' ') ++i;
  }
  return out;
}

const char* SaveFileFormat::Describe(ReadResult result) {
  switch (result) {
    case ReadResult::Ok:
      return "ok";
    case ReadResult::Undecryptable:
      return "it is not valid Base64 or does not decrypt with the save key";
    case ReadResult::NotJson:
      return "its decrypted text is not valid JSON";
    case ReadResult::NotObject:
      return "its decrypted text is not a JSON object";
    case ReadResult::BadKeyName:
      return "its decrypted text holds a property name no save key has";
  }
  return "unknown fault";
}

}  // namespace shamble
