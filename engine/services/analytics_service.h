// The analytics service: each custom event goes to "analytics.jsonl" in the data folder as one JSON
// line, {"event": name, "parameters": {key: value, ...}} with the parameters in the order given (an
// event without parameters has no "parameters" member at all). Values are texts, 32-bit integers or
// booleans; an enumeration member is sent as its name. A file at that name that is not a regular file
// of its own (a folder, a FIFO, a symbolic or hard link) or cannot be written: one warning, and no
// analytics from then on in this process (until the data folder changes).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AnalyticsValue {
 public:
  enum class Kind : std::uint8_t { Text, Int, Bool };
  AnalyticsValue() = default;
  AnalyticsValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  AnalyticsValue(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
  AnalyticsValue(std::string_view text) : kind_(Kind::Text), text_(text) {}
  AnalyticsValue(int number) : kind_(Kind::Int), int_(number) {}
  AnalyticsValue(bool flag) : kind_(Kind::Bool), int_(flag ? 1 : 0) {}

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  int number() const { return int_; }
  bool flag() const { return int_ != 0; }
  // Refills in place (a reused parameter list keeps its text's storage).
  void SetText(std::string_view text) {
    kind_ = Kind::Text;
    text_.assign(text);
  }
  void SetInt(int number) {
    kind_ = Kind::Int;
    int_ = number;
  }
  bool operator==(const AnalyticsValue& o) const {
    return kind_ == o.kind_ && (kind_ == Kind::Text ? text_ == o.text_ : int_ == o.int_);
  }

 private:
  Kind kind_ = Kind::Text;
  std::string text_;
  int int_ = 0;
};

using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // Appends one event; `params` null for a milestone. Written before the call returns.
  static void CustomEvent(std::string_view name, const AnalyticsParams* params);
  // The line CustomEvent writes for the event (without the line end).
  static void Format(std::string& out, std::string_view name, const AnalyticsParams* params);
  // Closes the file and forgets a refusal (a new game in the same process, a test).
  static void Reset();
};

}  // namespace engine
