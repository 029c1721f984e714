// The text of the save file: the registry as one JSON object in fixed group order (ints, longs,
// floats, bools, texts, int lists, long lists, text lists; registration order within a group),
// encrypted by CryptoEngine; and the way a file's values are merged back into a registry.
#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "foundation/save/save_registry.h"

namespace shamble {

class SaveFileFormat {
 public:
  using Json = nlohmann::ordered_json;

  enum class ReadResult { Ok, Undecryptable, NotJson, NotObject, BadKeyName, TooDeep, TooLarge };

  // A save file larger than this is not read (the real one is under 10 KB), and a registry whose
  // file would be larger is not written.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  // The cipher carries no check of its own, so a damaged block that still parses shows itself by
  // what no key writer produces: a property name with a control character (below 0x20, or 0x7F) or
  // invalid UTF-8. Any other name is readable; properties no key is registered for are ignored.
  static bool IsReadableKeyName(std::string_view key);

  // A float widened to 64 bits in general notation with up to 15 significant digits, "." and an
  // upper-case "E", with ".0" appended when it has neither (3 -> "3.0"); locale-independent.
  // Infinity and NaN have no JSON form and give "0.0".
  static std::string FormatFloat(float value);

  // The registry as pretty-printed JSON text. A float that is not finite is written as 0.0 with a
  // warning, and a key whose name is not readable is left out with an error, so one bad value or
  // name cannot make the whole file unreadable.
  static std::string WriteJson(const SaveRegistry& registry);
  // The same into `out` (replaced; its storage reused, so a text no longer than its capacity
  // allocates nothing unless a stored text is invalid UTF-8).
  static void WriteJson(const SaveRegistry& registry, std::string& out);

  // The whole file content for the registry (encrypted, Base64); false when the key is unusable or
  // the file would be over kMaxFileBytes (it could not be read back). A writer that repeats (the
  // save manager) keeps a SaveWriter instead.
  static bool Encode(const SaveRegistry& registry, std::string_view key, std::string& fileText);

  // Base64-decodes and decrypts the file content into the plain JSON text.
  static ReadResult Decode(std::string_view fileText, std::string_view key, std::string& plainText);
  // Parses the plain text; it must be one JSON object, nested no deeper than the JSON limit (checked
  // before parsing), whose property names are all readable.
  static ReadResult Parse(std::string_view plainText, Json& root);
  // Merges a parsed file into the registry: each registered key whose stored value the typed reader
  // accepts takes it; a list must be accepted whole and is then overwritten element by element in
  // place (longer files append, registered elements beyond the file's stay). Keys are looked up by
  // their exact name. A stored value of the wrong kind (or too large for its type) keeps the default
  // and logs one warning naming the key. Unregistered properties are ignored.
  static void Apply(const Json& root, SaveRegistry& registry);
  // Decode, Parse and Apply; the registry is untouched unless the result is Ok. A file text over
  // kMaxFileBytes is TooLarge.
  static ReadResult Load(std::string_view fileText, std::string_view key, SaveRegistry& registry);

  // The JSON text for inspection: every pair of blanks, left to right, becomes one blank.
  static std::string InspectionText(std::string_view jsonText);
  // A short description of a failed read, for the log (never the file's content).
  static const char* Describe(ReadResult result);
};

}  // namespace shamble
