// The text of the save file: the registry as one JSON object in fixed group order (ints, longs,
// floats, bools, texts, int lists, long lists, text lists; registration order within a group),
// encrypted by CryptoEngine; and the way a file's values are merged back into a registry.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "foundation/save/save_registry.h"

namespace shamble {

class SaveFileFormat {
 public:
  using Json = nlohmann::ordered_json;

  enum class ReadResult { Ok, Undecryptable, NotJson, NotObject, BadKeyName };

  // Save keys are plain names: letters, digits and "_" ("SessionCount", "HUMANS_ATE_Alien"). The
  // cipher carries no check of its own, so a damaged block that still reads as JSON shows itself
  // as a property name no save key can have.
  static bool IsPlainKeyName(std::string_view key);

  // A float widened to 64 bits in general notation with up to 15 significant digits, "." and an
  // upper-case "E", with ".0" appended when it has neither (3 -> "3.0"); locale-independent.
  // Infinity and NaN have no JSON form and give "0.0".
  static std::string FormatFloat(float value);

  // The registry as pretty-printed JSON text. A float that is not finite is written as 0.0 with a
  // warning, so one bad value cannot make the whole file unreadable.
  static std::string WriteJson(const SaveRegistry& registry);

  // The whole file content for the registry (encrypted, Base64); false when the key is unusable.
  static bool Encode(const SaveRegistry& registry, std::string_view key, std::string& fileText);

  // Base64-decodes and decrypts the file content into the plain JSON text.
  static ReadResult Decode(std::string_view fileText, std::string_view key, std::string& plainText);
  // Parses the plain text; it must be one JSON object whose property names are plain key names.
  static ReadResult Parse(std::string_view plainText, Json& root);
  // Merges a parsed file into the registry: each registered key whose stored value the typed reader
  // accepts takes it; a list must be accepted whole and is then overwritten element by element in
  // place (longer files append, registered elements beyond the file's stay). Unregistered properties
  // are ignored.
  static void Apply(const Json& root, SaveRegistry& registry);
  // Decode, Parse and Apply; the registry is untouched unless the result is Ok.
  static ReadResult Load(std::string_view fileText, std::string_view key, SaveRegistry& registry);

  // The JSON text for inspection: every pair of blanks, left to right, becomes one blank.
  static std::string InspectionText(std::string_view jsonText);
  // A short description of a failed read, for the log (never the file's content).
  static const char* Describe(ReadResult result);
};

}  // namespace shamble
