// Whole files as bytes, for tests that read back what the code wrote or plant what it will read.
#pragma once
#include <fstream>
#include <string>

#include "engine/services/paths.h"

namespace engine::test_support {

// The file's bytes; empty when it is missing or not a regular file.
inline std::string ReadBytes(const std::string& path) {
  std::string out;
  Paths::ReadFile(path, out);
  return out;
}

// Replaces the file's content with `bytes`.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace engine::test_support
