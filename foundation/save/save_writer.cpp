/*
 * Turns the registry into JSON, encrypts that into the file text and checks its size, each call
 * replacing the previous result.
 */
#include "foundation/save/save_writer.h"

#include "engine/core/log.h"
#include "foundation/save/save_file_format.h"

namespace shamble {

bool SaveWriter::Encode(const SaveRegistry& registry, std::string_view key) {
  SaveFileFormat::WriteJson(registry, json_);
  if (!cipher_.Encrypt(json_, key, fileText_)) return false;
  if (fileText_.size() > SaveFileFormat::kMaxFileBytes) {
    engine::Log::Error("[SaveManager] The save data would make a file over " +
                       std::to_string(SaveFileFormat::kMaxFileBytes) +
                       " bytes, which no load accepts; nothing was written");
    // Emptied so that fileText() cannot hand out the refused text.
    fileText_.clear();
    return false;
  }
  return true;
}

}  // namespace shamble
