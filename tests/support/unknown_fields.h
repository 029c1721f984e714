// A table of records for one authored-record reader and what each must say about one field: nothing
// when the reader asks for it (however the value turns out), or one "unknown field" warning when not.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"

namespace engine::test_support {

struct UnknownFieldCase {
  const char* record;  // JSON text
  const char* field;
  // The whole warning line when the field is unknown; nullptr when the reader knows the field.
  const char* warning;
};

// Reads each case's record with `read` and checks the warnings about its field.
inline void ExpectUnknownFieldWarnings(const std::function<void(const nlohmann::ordered_json&)>& read,
                                       std::initializer_list<UnknownFieldCase> cases) {
  for (const UnknownFieldCase& c : cases) {
    LogCapture log;
    read(nlohmann::ordered_json::parse(c.record));
    const std::string marker = std::string("unknown field \"") + c.field + "\"";
    int warnings = 0;
    bool exact = false;
    for (const LogLine& line : log.lines()) {
      if (line.level != LogLevel::Warning || line.text.find(marker) == std::string::npos) continue;
      ++warnings;
      exact = exact || (c.warning && line.text == c.warning);
    }
    EXPECT_EQ(warnings, c.warning ? 1 : 0) << c.field << " in " << c.record;
    if (c.warning) {
      EXPECT_TRUE(exact) << "expected \"" << c.warning << "\" for " << c.record;
    }
  }
}

}  // namespace engine::test_support
