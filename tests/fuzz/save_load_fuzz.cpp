// Fuzzes the whole load path of the save file: Base64, Triple DES, padding, JSON parse and the merge
// into a registry holding the game's keys; then writes the result and checks it reads back.
//
// The first input byte picks the mode: even bytes hand the rest over as the file's text, odd bytes
// encrypt the rest first, so the parser and the merge see inputs that pass the cipher.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "foundation/roster/characters.h"
#include "foundation/save/crypto_engine.h"
#include "foundation/save/save_file_format.h"
#include "foundation/save/save_manager.h"
#include "foundation/roster/shared_types.h"

namespace {

constexpr std::string_view kKey = "t3qh-w5kd-r9cx2m";

// The save manager's keys plus the per-character and per-ad-zone lists other managers add.
shamble::SaveRegistry GameRegistry() {
  shamble::SaveRegistry r;
  shamble::SaveManager::RegisterOwnKeys(r);
  for (int c = 0; c < shamble::kCharacterCount; ++c) {
    const char* name = shamble::CharacterName(static_cast<shamble::Characters>(c));
    r.ForceSetListSaveData(name, std::make_shared<std::vector<std::int32_t>>(10, 0));
    r.ForceSetSaveData(std::string("HUMANS_ATE_") + name, 0);
  }
  for (int z = 0; z < shamble::kAdZoneCount; ++z)
    r.ForceSetListSaveData(shamble::AdZoneName(static_cast<shamble::AdZones>(z)),
                           std::make_shared<std::vector<std::int64_t>>());
  r.ForceSetSaveData("Nickname", "");
  r.ForceSetSaveData("MusicVolume", 1.0f);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetPrintToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string fileText;
  if (data[0] & 1) {
    auto encrypted = shamble::CryptoEngine::Encrypt(rest, kKey);
    if (!encrypted) __builtin_trap();
    fileText = std::move(*encrypted);
  } else {
    fileText.assign(rest);
  }

  shamble::SaveRegistry registry = GameRegistry();
  auto result = shamble::SaveFileFormat::Load(fileText, kKey, registry);
  if (result != shamble::SaveFileFormat::ReadResult::Ok) return 0;

  // Whatever was loaded, the next file must be readable again and hold the same values.
  std::string written;
  if (!shamble::SaveFileFormat::Encode(registry, kKey, written)) __builtin_trap();
  shamble::SaveRegistry again = GameRegistry();
  if (shamble::SaveFileFormat::Load(written, kKey, again) != shamble::SaveFileFormat::ReadResult::Ok)
    __builtin_trap();
  if (shamble::SaveFileFormat::WriteJson(again) != shamble::SaveFileFormat::WriteJson(registry))
    __builtin_trap();
  return 0;
}
