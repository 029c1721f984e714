/*
 * Turns a SaveRegistry into JSON text and merges a stored file's values back into one. WriteJson
 * appends group after group to one string, and Encode has a SaveWriter make the encrypted text.
 * Load runs the other way: size check, Decode, Parse and then Apply, so the registry changes only
 * once the earlier steps have passed. IsReadableKeyName serves both directions, so a name
 * WriteGroup lets through is one Parse accepts. Nothing is kept between calls.
 */
#include "foundation/save/save_file_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "foundation/common/utils.h"
#include "foundation/save/crypto_engine.h"
#include "foundation/save/save_writer.h"

namespace shamble {

namespace {

using Json = SaveFileFormat::Json;

constexpr const char* kIndent = "    ";

// Valid UTF-8 (shortest forms only, no surrogates), without control characters (below 0x20, or 0x7F)
// unless `controls` allows them.
bool IsUtf8(std::string_view s, bool controls) {
  // The lead byte sets how many bytes follow and the top bits of the code point; each following
  // byte adds six bits. For C3 A9, cp goes from 3 to (3 << 6) | 0x29 = 0xE9. An empty text passes.
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (!controls && (c < 0x20 || c == 0x7F)) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    std::uint32_t cp = 0;
    // C0 and C1 could only start an overlong two-byte form, so starting at C2 leaves just the
    // longer forms for the overlong test below.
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
    // The last byte of the sequence sits at i + extra, so one cut off by the end of the text is
    // refused before the loop reads past it.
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

// Appends the text as a JSON string, byte for byte as the JSON library writes it (UTF-8 kept as it
// is; quotes, backslashes and control characters escaped), without building anything on the way.
// Invalid UTF-8 in a stored text must not stop the write: the library replaces it.
void AppendQuoted(std::string& out, std::string_view text) {
  // Control characters pass this test because a stored text, unlike a key name, may hold them;
  // they are escaped below.
  if (!IsUtf8(text, true)) {
    out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  out += '"';
  // Bytes between escapes are appended in one piece. In a"b the quote at index 1 appends the a,
  // then the escape, and moves plain to 2; the append after the loop adds the b.
  std::size_t plain = 0;  // start of the bytes not yet appended
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    char escape[8];
    const char* with = nullptr;
    switch (c) {
      case '"':
        with = "\\\"";
        break;
      case '\\':
        with = "\\\\";
        break;
      case '\b':
        with = "\\b";
        break;
      case '\f':
        with = "\\f";
        break;
      case '\n':
        with = "\\n";
        break;
      case '\r':
        with = "\\r";
        break;
      case '\t':
        with = "\\t";
        break;
      default:
        if (c < 0x20) {
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          with = escape;
        }
    }
    if (!with) continue;
    out.append(text.data() + plain, i - plain);
    out += with;
    plain = i + 1;
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

template <class Int>
void AppendInt(std::string& out, Int value) {
  // The lowest 64-bit integer takes 20 characters with its sign, so to_chars cannot run out of
  // room.
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, static_cast<std::size_t>(end - text));
}

// FormatFloat's text into `text`; its length.
std::size_t FloatText(float value, char (&text)[64]) {
  // The buffer gets no terminator here or below, so callers must use the returned length.
  if (!std::isfinite(value)) {
    std::memcpy(text, "0.0", 3);
    return 3;
  }
  // 15 significant digits of the widened value always fit.
  auto end =
      std::to_chars(text, text + sizeof text - 2, static_cast<double>(value), std::chars_format::general, 15)
          .ptr;
  // An exponent marks a float as well as a point does: 1.00000002004088E+20 stays as it is, while
  // 100 becomes 100.0 in the two bytes held back from to_chars.
  bool point = false;
  for (char* p = text; p != end; ++p) {
    if (*p == 'e') *p = 'E';
    point = point || *p == '.' || *p == 'E';
  }
  if (!point) {
    *end++ = '.';
    *end++ = '0';
  }
  return static_cast<std::size_t>(end - text);
}

// `first` is carried from group to group, so commas come out right across empty groups. A refused
// key leaves it alone: if the very first key is skipped, the next one still starts without a
// comma.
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
    AppendQuoted(out, key);
    out += ": ";
    format(key, value);
  }
}

template <class T, class Element>
void WriteList(std::string& out, const std::shared_ptr<std::vector<T>>& list, Element element) {
  out += '[';
  // A null list is written as [], like an empty one.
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
  // The pointer refers into root and holds only while root lives unchanged.
  auto it = root.find(key);
  return it == root.end() ? nullptr : &*it;
}

void WarnWrongKind(const std::string& key, const char* kind) {
  engine::Log::Warning("[SaveManager] The saved value of \"" + key + "\" is not " + kind +
                       "; the key keeps its default");
}

// The vector is changed through its shared pointer, so other holders of it see the loaded values.
// With 1, 2, 3 registered, a stored 7, 8 gives 7, 8, 3, and a stored 7, 8, 9, 10 gives all four.
template <class T, class L>
void MergeList(const Json& root, SaveMap<L>& map, const char* kind) {
  for (auto& [key, list] : map) {
    const Json* value = Stored(root, key);
    if (!value) continue;
    // Parsing into a separate vector first means that one bad element leaves the registered list
    // untouched.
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
    // Parsed into a temporary, so whatever a failed ParseValue leaves behind does not reach the
    // registry.
    T stored{};
    if (Utils::ParseValue(*found, stored))
      value = std::move(stored);
    else
      WarnWrongKind(key, kind);
  }
}

}  // namespace

std::string SaveFileFormat::FormatFloat(float value) {
  char text[64];
  return std::string(text, FloatText(value, text));
}

std::string SaveFileFormat::WriteJson(const SaveRegistry& registry) {
  std::string out;
  WriteJson(registry, out);
  return out;
}

void SaveFileFormat::WriteJson(const SaveRegistry& registry, std::string& out) {
  out.assign(1, '{');
  bool first = true;
  WriteGroup(out, first, registry.intValues, [&](const std::string&, std::int32_t v) { AppendInt(out, v); });
  WriteGroup(out, first, registry.longValues, [&](const std::string&, std::int64_t v) { AppendInt(out, v); });
  WriteGroup(out, first, registry.floatValues, [&](const std::string& key, float v) {
    // FloatText already turns the value into 0.0; the warning is given here because the key is
    // known here.
    if (!std::isfinite(v))
      engine::Log::Warning("[SaveManager] The float \"" + key +
                           "\" is not a finite number; it is saved as 0.0");
    char text[64];
    out.append(text, FloatText(v, text));
  });
  WriteGroup(out, first, registry.boolValues,
             [&](const std::string&, bool v) { out += v ? "true" : "false"; });
  WriteGroup(out, first, registry.stringValues,
             [&](const std::string&, const std::string& v) { AppendQuoted(out, v); });
  WriteGroup(out, first, registry.listIntValues, [&](const std::string&, const IntList& list) {
    WriteList(out, list, [&](std::int32_t v) { AppendInt(out, v); });
  });
  WriteGroup(out, first, registry.listLongValues, [&](const std::string&, const LongList& list) {
    WriteList(out, list, [&](std::int64_t v) { AppendInt(out, v); });
  });
  WriteGroup(out, first, registry.listStringValues, [&](const std::string&, const StringList& list) {
    WriteList(out, list, [&](const std::string& v) { AppendQuoted(out, v); });
  });
  // With nothing written, because the registry is empty or each name was refused, the text closes
  // as {}.
  out += first ? "}" : "\n}";
}

bool SaveFileFormat::Encode(const SaveRegistry& registry, std::string_view key, std::string& fileText) {
  SaveWriter writer;
  // fileText is assigned only on success, so a failed call leaves the caller's text as it was.
  if (!writer.Encode(registry, key)) return false;
  fileText = writer.fileText();
  return true;
}

SaveFileFormat::ReadResult SaveFileFormat::Decode(std::string_view fileText, std::string_view key,
                                                  std::string& plainText) {
  auto plain = CryptoEngine::Decrypt(fileText, key);
  // Ok says only that the text decrypted; damage that still decrypts is left for Parse to find.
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
  // Only top-level names are checked; they are the ones Apply looks up.
  for (const auto& item : root.items())
    if (!IsReadableKeyName(item.key())) return ReadResult::BadKeyName;
  return ReadResult::Ok;
}

bool SaveFileFormat::IsReadableKeyName(std::string_view key) {
  return IsUtf8(key, false);
}

// The registered keys are walked, not the file's, so the order of properties in the file plays no
// part, and the map a key sits in decides which type its value must parse as.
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
  // Checked before any decrypting. Decode and Parse then fill only locals, which keeps the
  // registry untouched when they fail.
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
  // The four-blank indent of the file becomes two. Three blanks also become two: the first pair
  // gives one and the third has no partner. Blanks inside stored texts shrink too, so the result
  // is for reading by eye, not for loading back.
  for (std::size_t i = 0; i < jsonText.size(); ++i) {
    out += jsonText[i];
    if (jsonText[i] == ' ' && i + 1 < jsonText.size() && jsonText[i + 1] == ' ') ++i;
  }
  return out;
}

const char* SaveFileFormat::Describe(ReadResult result) {
  // Each enumerator has its case, so only a value outside the enum reaches the last return. The 1
  // MB below is written by hand and has to follow kMaxFileBytes.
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
