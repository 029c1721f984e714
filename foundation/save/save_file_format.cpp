#include "foundation/save/save_file_format.h"

#include <cmath>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "foundation/common/utils.h"
#include "foundation/save/crypto_engine.h"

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
    if (!SaveFileFormat::IsReadableKeyName(key)) {
      engine::Log::Error(
          "[SaveManager] A key whose name holds a control character or invalid UTF-8 is not "
          "saved: the file would read as damaged");
      continue;
    }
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

// The stored value of a registered key, found by its exact name; nullptr when absent.
const Json* Stored(const Json& root, const std::string& key) {
  auto it = root.find(key);
  return it == root.end() ? nullptr : &*it;
}

void WarnWrongKind(const std::string& key, const char* kind) {
  engine::Log::Warning("[SaveManager] The saved value of \"" + key + "\" is not " + kind +
                       "; the key keeps its default");
}

template <class T, class L>
void MergeList(const Json& root, SaveMap<L>& map, const char* kind) {
  for (auto& [key, list] : map) {
    const Json* value = Stored(root, key);
    if (!value) continue;
    std::vector<T> stored;
    if (!Utils::ParseValue(*value, stored)) {
      WarnWrongKind(key, kind);
      continue;
    }
    if (!list) continue;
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
void MergeScalars(const Json& root, SaveMap<T>& map, const char* kind) {
  for (auto& [key, value] : map) {
    const Json* found = Stored(root, key);
    if (!found) continue;
    T stored{};
    if (Utils::ParseValue(*found, stored))
      value = std::move(stored);
    else
      WarnWrongKind(key, kind);
  }
}

// Valid UTF-8 without control characters (shortest forms only, no surrogates).
bool IsReadableName(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    std::uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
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
  if (encrypted->size() > kMaxFileBytes) {
    engine::Log::Error("[SaveManager] The save data would make a file over " + std::to_string(kMaxFileBytes) +
                       " bytes, which no load accepts; nothing was written");
    return false;
  }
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
  switch (engine::JsonText::Parse(plainText, root)) {
    case engine::JsonText::Result::Ok:
      break;
    case engine::JsonText::Result::TooDeep:
      return ReadResult::TooDeep;
    case engine::JsonText::Result::Invalid:
      return ReadResult::NotJson;
  }
  if (!root.is_object()) return ReadResult::NotObject;
  for (const auto& item : root.items())
    if (!IsReadableKeyName(item.key())) return ReadResult::BadKeyName;
  return ReadResult::Ok;
}

bool SaveFileFormat::IsReadableKeyName(std::string_view key) {
  return IsReadableName(key);
}

void SaveFileFormat::Apply(const Json& root, SaveRegistry& registry) {
  MergeScalars(root, registry.intValues, "a 32-bit whole number");
  MergeScalars(root, registry.longValues, "a 64-bit whole number");
  MergeScalars(root, registry.floatValues, "a float");
  MergeScalars(root, registry.boolValues, "true or false");
  MergeScalars(root, registry.stringValues, "a text");
  MergeList<std::int32_t>(root, registry.listIntValues, "a list of 32-bit whole numbers");
  MergeList<std::int64_t>(root, registry.listLongValues, "a list of 64-bit whole numbers");
  MergeList<std::string>(root, registry.listStringValues, "a list of texts");
}

SaveFileFormat::ReadResult SaveFileFormat::Load(std::string_view fileText, std::string_view key,
                                                SaveRegistry& registry) {
  if (fileText.size() > kMaxFileBytes) return ReadResult::TooLarge;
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
      return "its decrypted text holds a property name with a control character";
    case ReadResult::TooDeep:
      return "its decrypted text is nested too deeply";
    case ReadResult::TooLarge:
      return "it is larger than 1 MB";
  }
  return "unknown fault";
}

}  // namespace shamble
