// Owner of every persisted value: the typed key registries (SaveRegistry), filled with defaults by
// every manager through onInitialize, read once from the encrypted file "save.json" in the data
// folder, and written back at the end of a frame that asked for it and whenever focus is lost.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "foundation/core/singleton.h"
#include "foundation/roster/characters.h"
#include "foundation/save/save_registry.h"
#include "foundation/save/save_writer.h"

namespace shamble {

class SaveManager : public Singleton<SaveManager>, public SaveRegistry {
 public:
  using OnInitializeDelegate = std::function<void()>;
  using OnDataLoadedDelegate = std::function<void()>;

  // Raised by Init after the save manager's own keys are registered: every manager registers its
  // keys here, with the register-or-update operations.
  static engine::Event<> onInitialize;
  // Raised at the end of the file load (also when there was no file or it was damaged).
  static engine::Event<> onDataLoaded;
  // Raised when focus is lost, right before the file is written: the last values reach the registry.
  static engine::Event<> onBeforeFocusWrite;

  // The file name inside the data folder.
  static inline const std::string _SaveLocation = "save.json";

  // The coin miner's five slot keys, in slot order.
  static constexpr std::array<const char*, 5> kBiteMiningCollectionKeys = {
      "BiteMiningCollectionCharacter1", "BiteMiningCollectionCharacter2", "BiteMiningCollectionCharacter3",
      "BiteMiningCollectionCharacter4", "BiteMiningCollectionCharacter5"};

  // Reads the save key from the settings.
  SaveManager();

  // Asks for a write at the end of this frame.
  void SaveData() { _ShouldSave = true; }
  // Writes the file now (a purchase is granted on disk before the store consumes it). False, logged,
  // when nothing was written: before the load, after a damaged file blocked writes, without a usable
  // key, or when the write itself failed.
  bool SaveNow();
  // Store the music / sound-effect switch and ask for a write.
  void SetSoundOn(bool on);
  void SetSFXOn(bool on);
  bool IsSoundOn() const { return GetBoolSaveData("SoundEnabled", true); }
  bool IsSFXOn() const { return GetBoolSaveData("SFXEnabled", true); }

  // The character's upgrade level counted from 0 (stored LEVEL_1..LEVEL_4 give 0..3); 0 for a
  // character without a saved list or not available. The value comes from the file: callers that
  // index with it check its range.
  int GetZombieLevel(Characters character) const;

  // Back to defaults: Init again without reading the file, a write at the end of the frame, and the
  // active scene reloaded.
  void ResetSaveData();

  // Reads the file and merges it into the registry, then raises onDataLoaded. A file that cannot be
  // read leaves every default in place, is logged, and blocks every write of this run.
  void LoadData();

  // The decrypted JSON of the save file with each pair of blanks made one (for inspection); empty
  // when there is no file or it cannot be read.
  std::string GetSaveText() const;

  // "<data folder>/save.json".
  static std::string SavePath();
  // The same into `out` (replaced; its storage reused).
  static void SavePath(std::string& out);
  // The save key setting ("save" / "encryptionKey" in the settings resource); nothing when it is
  // missing or not 16 bytes (logged, without the key).
  static std::optional<std::string> ReadKeySetting();
  // Registers the save manager's own keys with their defaults, in their fixed order.
  static void RegisterOwnKeys(SaveRegistry& registry);
  // Reads, decrypts and checks a save file; false with a one-line reason when it cannot.
  static bool ReadSaveText(const std::string& path, std::string_view key, std::string& inspectionText,
                           std::string& reason);

  bool shouldSave() const { return _ShouldSave; }
  bool dataLoadedFlag() const { return dataLoaded; }
  // True after a damaged file (or an unusable key) was met: nothing is written in this run.
  bool writesBlocked() const { return writesBlocked_; }
  // Why the last write of the save failed (read-only, no space, not a folder, ...), or empty when it
  // succeeded or none was tried since the game started. The old file stays as it was; the next save
  // request tries again. Kept past the manager's end, for the game's exit status.
  static const std::string& lastWriteFailure() { return lastWriteFailure_; }
  static void ForgetWriteFailure() { lastWriteFailure_.clear(); }

 protected:
  void Init() override;
  void OnDestroy() override;
  // Losing focus writes at once (the phone may end the game in the background).
  void OnApplicationFocus(bool hasFocus) override;

 private:
  bool SaveInternal();
  // After every frame's updates: the requested write.
  void OnEndOfFrame();

  std::optional<std::string> ENCRYPTION_KEY;
  bool _ShouldSave = false;
  bool loadData = true;
  bool dataLoaded = false;
  bool writesBlocked_ = false;
  static inline std::string lastWriteFailure_;
  // The file's encoder and path, kept from write to write: a save after the first allocates nothing.
  SaveWriter writer_;
  std::string path_;
  engine::Event<>::Id endOfFrameId = 0;
};

// `shamble --print-save`: prints the save file of the data folder as its inspection text. Returns 0;
// or 1 with a one-line message on `err` when there is no save file, 2 when it cannot be read.
int PrintSave(std::ostream& out, std::ostream& err);

}  // namespace shamble
