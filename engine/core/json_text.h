// JSON text from outside the program (authored records, the save, the preferences): a document
// nested deeper than a small fixed limit is refused before the parser can recurse into it.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class JsonText {
 public:
  // Deepest nesting of arrays and objects accepted; the game's own files are at most 4 deep.
  static constexpr int kMaxDepth = 32;

  // True when no array or object in `text` lies deeper than `maxDepth` (a bare value is depth 0).
  // Scans once, without recursion, skipping the insides of strings; says nothing about validity.
  static bool WithinDepth(std::string_view text, int maxDepth = kMaxDepth);

  enum class Result { Ok, TooDeep, Invalid };

  // Parses `text` into `out` without throwing: TooDeep past kMaxDepth (then nothing is parsed),
  // Invalid for text that is not JSON (with the parser's reason in `error` when given). `out` is
  // null unless the result is Ok.
  template <class J>
  static Result Parse(std::string_view text, J& out, std::string* error = nullptr) {
    out = J();
    if (!WithinDepth(text)) return Result::TooDeep;
    try {
      out = J::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
      out = J();
      if (error) *error = e.what();
      return Result::Invalid;
    }
    return Result::Ok;
  }
};

}  // namespace engine
