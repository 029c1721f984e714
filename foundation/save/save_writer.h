// The save file's encoder for writes that repeat: the JSON text, the ciphertext and the file text are
// built in storage kept from write to write, so that once it has grown to the registry's size a
// write allocates nothing (the save written at the end of a frame).
#pragma once
#include <string>
#include <string_view>

#include "foundation/save/crypto_engine.h"
#include "foundation/save/save_registry.h"

namespace shamble {

class SaveWriter {
 public:
  // The whole file content for the registry, the same bytes as SaveFileFormat::Encode gives, into
  // fileText(); false (and fileText() empty) when the key is unusable or the file would be over
  // SaveFileFormat::kMaxFileBytes (that one logged).
  bool Encode(const SaveRegistry& registry, std::string_view key);
  const std::string& fileText() const { return fileText_; }

 private:
  std::string json_;
  std::string fileText_;
  CryptoEngine::Encryptor cipher_;
};

}  // namespace shamble
