/*
 * Fills the registry at start, writes it back on request and shows the file's text for inspection.
 * Init registers defaults, lets other managers add theirs and then merges the file. After that,
 * setters change memory only, and _ShouldSave gathers requests until OnEndOfFrame, while SaveNow
 * and a loss of focus write at once. These paths all end in SaveInternal, which refuses before
 * loading is done, after a damaged file or without a key.
 */
#include "foundation/save/save_manager.h"

#include <filesystem>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/services/paths.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/save/crypto_engine.h"
#include "foundation/save/save_file_format.h"

namespace shamble {

// Static, so subscriptions do not hang on one manager: when ResetSaveData runs Init again, the
// same subscribers register their defaults anew.
engine::Event<> SaveManager::onInitialize;
engine::Event<> SaveManager::onDataLoaded;
engine::Event<> SaveManager::onBeforeFocusWrite;

namespace {

// A fresh engine (tests) starts with no save subscribers.
[[maybe_unused]] const bool kResetHook = [] {
  engine::Engine::resetting().Add([] {
    SaveManager::onInitialize.Clear();
    SaveManager::onDataLoaded.Clear();
    SaveManager::onBeforeFocusWrite.Clear();
  });
  return true;
}();

}  // namespace

// The key is read once, here, so the settings must be available when the manager is made, and
// later changes to them do not reach this object.
SaveManager::SaveManager() : ENCRYPTION_KEY(ReadKeySetting()) {}

std::optional<std::string> SaveManager::ReadKeySetting() {
  const auto* settings = engine::Resources::Json("settings");
  const nlohmann::ordered_json* key = nullptr;
  // Each level is tested for presence and type before it is entered, so a missing section or a
  // number in place of the text ends in the logged error.
  if (settings && settings->is_object()) {
    auto save = settings->find("save");
    if (save != settings->end() && save->is_object()) {
      auto k = save->find("encryptionKey");
      if (k != save->end() && k->is_string()) key = &*k;
    }
  }
  if (!key) {
    engine::Log::Error("[SaveManager] The settings hold no save key (\"save\" / \"encryptionKey\")");
    return std::nullopt;
  }
  const auto& text = key->get_ref<const std::string&>();
  if (text.size() != CryptoEngine::kKeyLength) {
    engine::Log::Error("[SaveManager] The save key in the settings must be 16 characters long");
    return std::nullopt;
  }
  return text;
}

// The order of calls fixes the order within each group of the file. The default's type picks the
// kind: 0 is an int, 0.0f a float, true a bool. Changing a literal's type therefore changes how
// the stored value is read.
void SaveManager::RegisterOwnKeys(SaveRegistry& r) {
  // Each key gets its own vector: loading edits lists in place through the shared pointer, so one
  // vector under two keys would mix their values.
  r.ForceSetListSaveData("EnabledOverrides", std::make_shared<std::vector<std::string>>());
  // The store's transactions already granted, and the starter packs bought (the offers read these).
  r.ForceSetListSaveData("GrantedTransactions", std::make_shared<std::vector<std::string>>());
  r.ForceSetListSaveData("StarterPacksBought", std::make_shared<std::vector<std::string>>());
  for (const char* key : {"SessionCount", "MatchesPlayed", "TutorialMatchesPlayed", "Coins", "RecentScore",
                          "HighScore", "TotalScore", "HighCoins", "HighLineSize"})
    r.ForceSetSaveData(key, 0);
  r.ForceSetSaveData("NotificationsStatus", 1);
  for (const char* key : {"CurrentZombie", "UpgradesPurchased", "RatingsPromptCount", "RateAppStatus",
                          "DL_DayCollected", "BiteMinerAmount"})
    r.ForceSetSaveData(key, 0);
  for (const char* key : kBiteMiningCollectionKeys) r.ForceSetSaveData(key, -1);
  r.ForceSetSaveData("BrainPowerups", 0);
  r.ForceSetSaveData("GDPRState", -1);
  r.ForceSetSaveData("TutorialIndex", 0);
  for (const char* key : {"DL_LastCollectedTime", "BiteMinerDuration", "BiteMinerFinishTime",
                          "NextBiteMiningNotificationShow", "RatingsPromptLastShownTime"})
    r.ForceSetSaveDataLong(key, 0);
  r.ForceSetSaveData("PlayTimeForLastRun", 0.0f);
  r.ForceSetSaveData("ZombiesUnlocked", 0.0f);
  r.ForceSetSaveData("SFXEnabled", true);
  r.ForceSetSaveData("SoundEnabled", true);
  r.ForceSetSaveData("AdRemove_Enabled", false);
  r.ForceSetSaveData("Haptics_Enabled", true);
  r.ForceSetSaveData("CoinDoubler", false);
  r.ForceSetSaveData("BiteMinerCanIncrease", false);
  r.ForceSetSaveData("DL_Triggered", false);
  // A giveaway rolled after a run and not shown yet.
  r.ForceSetSaveData("GiveawayPending", false);
}

void SaveManager::Init() {
  Singleton<SaveManager>::Init();
  // Order matters from here to LoadData: loading fills only registered keys, so one added later
  // would keep its default despite a stored value.
  ClearAll();
  RegisterOwnKeys(*this);
  onInitialize.Invoke();
  // loadData skips one read only: ResetSaveData clears it, and it is set again at once for a later
  // Init. A skipped read also means onDataLoaded is not raised.
  if (loadData) LoadData();
  loadData = true;
  // Init can run again on the same manager, so old handlers come off first, or one broadcast would
  // be handled twice. The end-of-frame handler is guarded by its id instead.
  GameBroadcasts::onSFXChanged.RemoveAll(this);
  GameBroadcasts::onAudioChanged.RemoveAll(this);
  GameBroadcasts::onSFXChanged.Add([this](bool on) { SetSFXOn(on); }, this);
  GameBroadcasts::onAudioChanged.Add([this](bool on) { SetSoundOn(on); }, this);
  if (endOfFrameId == 0) endOfFrameId = engine::Engine::endOfFrame().Add([this] { OnEndOfFrame(); }, this);
  // Set last, so during the first Init a SaveNow from a subscriber is refused and a half-filled
  // registry cannot replace the file.
  dataLoaded = true;
}

void SaveManager::OnDestroy() {
  Singleton<SaveManager>::OnDestroy();
  // The handlers capture this and must not outlive the object. Zeroing the id lets a later Init
  // subscribe again.
  GameBroadcasts::onSFXChanged.RemoveAll(this);
  GameBroadcasts::onAudioChanged.RemoveAll(this);
  engine::Engine::endOfFrame().RemoveAll(this);
  endOfFrameId = 0;
}

void SaveManager::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  // Written even when no save was asked for. _ShouldSave is not cleared, so a pending request is
  // still served at the end of a frame.
  onBeforeFocusWrite.Invoke();
  SaveInternal();
}

void SaveManager::OnEndOfFrame() {
  if (!_ShouldSave) return;
  // Cleared before the write, so a failed write is not repeated every frame but waits for a new
  // request. Several requests in one frame make one write.
  _ShouldSave = false;
  SaveInternal();
}

void SaveManager::SetSoundOn(bool on) {
  SetBoolSaveData("SoundEnabled", on);
  _ShouldSave = true;
}

void SaveManager::SetSFXOn(bool on) {
  SetBoolSaveData("SFXEnabled", on);
  _ShouldSave = true;
}

int SaveManager::GetZombieLevel(Characters character) const {
  // A stored 3 gives 2, and both 0 and 1 give 0. A negative value is passed on unchanged.
  int level = GetListFieldSaveData(CharacterName(character), 1, 0);
  return level > 0 ? level - 1 : level;
}

std::string SaveManager::SavePath() {
  std::string path;
  SavePath(path);
  return path;
}

void SaveManager::SavePath(std::string& out) {
  engine::Paths::DataDir(out);
  out += '/';
  out += _SaveLocation;
}

void SaveManager::LoadData() {
  const std::string path = SavePath();
  // A missing file may be created with the defaults, but a missing key or a damaged file blocks
  // writes, so defaults cannot replace a file that was not read.
  if (!ENCRYPTION_KEY) {
    engine::Log::Error("[SaveManager] Without a usable save key the save file is neither read nor written");
    writesBlocked_ = true;
  } else if (!engine::Paths::Exists(path)) {
    // A first file with the defaults is written at the end of the frame.
    _ShouldSave = true;
  } else {
    std::string fileText, why;
    std::string fault;
    // Only a regular file of at most 1 MB is read (a FIFO would block start-up, a huge file cost
    // memory); anything else counts as damaged.
    if (!engine::Paths::ReadFile(path, fileText, SaveFileFormat::kMaxFileBytes, &why)) {
      fault = "it cannot be read: " + why;
    } else if (auto r = SaveFileFormat::Load(fileText, *ENCRYPTION_KEY, *this);
               r != SaveFileFormat::ReadResult::Ok) {
      fault = SaveFileFormat::Describe(r);
    }
    if (!fault.empty()) {
      engine::Log::Error("[SaveManager] The save file " + path + " is damaged (" + fault +
                         "): every value keeps its default, and nothing is saved in this run so the file "
                         "stays as it is");
      writesBlocked_ = true;
    }
  }
  onDataLoaded.Invoke();
}

bool SaveManager::SaveInternal() {
  // This refusal is not logged here; SaveNow repeats the test to log it.
  if (!dataLoaded || writesBlocked_ || !ENCRYPTION_KEY) return false;
  // Encode also fails when the file would be over kMaxFileBytes, since LoadData would refuse to
  // read it back.
  if (!writer_.Encode(*this, *ENCRYPTION_KEY)) {
    engine::Log::Error("[SaveManager] The save data could not be encrypted; nothing was written");
    return false;
  }
  // Written to a temporary file, flushed and renamed over the old one: a game ended mid-write keeps
  // the previous save.
  SavePath(path_);
  std::string why;
  // An empty lastWriteFailure_ stands for no failure, so success clears it and a failure without a
  // reason still gets a text.
  if (engine::Paths::WriteFileAtomic(path_, writer_.fileText(), &why)) {
    lastWriteFailure_.clear();
    return true;
  }
  // The game plays on with the old file intact; the next save request tries again.
  lastWriteFailure_ = why.empty() ? "the write failed" : why;
  engine::Log::Error("[SaveManager] The save could not be written (" + lastWriteFailure_ +
                     "); the old save is intact, and the next save tries again");
  return false;
}

bool SaveManager::SaveNow() {
  if (!dataLoaded || writesBlocked_ || !ENCRYPTION_KEY) {
    engine::Log::Error(std::string("[SaveManager] The save cannot be written now: ") +
                       (!dataLoaded ? "it is not loaded yet" : "writes are blocked in this run"));
    return false;
  }
  // On failure _ShouldSave stays as it was, so a request already pending still gets its try at the
  // end of the frame.
  if (!SaveInternal()) return false;
  // What a write at the end of this frame would have written is on disk already.
  _ShouldSave = false;
  return true;
}

void SaveManager::ResetSaveData() {
  // Must come before Init, which tests it. writesBlocked_ is not reset, so after a damaged file
  // the defaults stay in memory only.
  loadData = false;
  Init();
  _ShouldSave = true;
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (!active) return;
  // Copied, as the name is still needed after the scene is told to unload. A scene that is not
  // registered is unloaded without being loaded again.
  const std::string name = active->name();
  engine::SceneManager::UnloadSceneAsync(name);
  if (engine::SceneManager::IsRegistered(name)) engine::SceneManager::LoadSceneAsync(name);
}

bool SaveManager::ReadSaveText(const std::string& path, std::string_view key, std::string& inspectionText,
                               std::string& reason) {
  // Cleared first, so a failure leaves it empty; GetSaveText returns it without looking at the
  // result again.
  inspectionText.clear();
  std::string fileText, why;
  if (!engine::Paths::ReadFile(path, fileText, SaveFileFormat::kMaxFileBytes, &why)) {
    reason = "cannot read " + path + ": " + why;
    return false;
  }
  std::string plain;
  SaveFileFormat::Json root;
  auto r = SaveFileFormat::Decode(fileText, key, plain);
  // The parsed root serves only as a check. The text shown is made from plain, so it keeps the
  // file's own order and number forms.
  if (r == SaveFileFormat::ReadResult::Ok) r = SaveFileFormat::Parse(plain, root);
  if (r != SaveFileFormat::ReadResult::Ok) {
    reason = path + " is damaged: " + SaveFileFormat::Describe(r);
    return false;
  }
  inspectionText = SaveFileFormat::InspectionText(plain);
  return true;
}

std::string SaveManager::GetSaveText() const {
  const std::string path = SavePath();
  // A missing file returns early and is not logged as an error. The text comes from disk, so
  // changes not yet written do not show.
  if (!ENCRYPTION_KEY || !engine::Paths::Exists(path)) return {};
  std::string text, reason;
  if (!ReadSaveText(path, *ENCRYPTION_KEY, text, reason)) engine::Log::Error("[SaveManager] " + reason);
  return text;
}

// Uses only static members of SaveManager, so no manager is needed. The file is looked for before
// the key, so with both missing the result is 1, not 2.
int PrintSave(std::ostream& out, std::ostream& err) {
  // Only a look: a data folder that is not there is not made.
  if (std::error_code ec; !std::filesystem::is_directory(engine::Paths::DataDirPath(), ec)) {
    err << "shamble: no save file at " << engine::Paths::DataDirPath() << "/" << SaveManager::_SaveLocation
        << "\n";
    return 1;
  }
  const std::string path = SaveManager::SavePath();
  if (!engine::Paths::Exists(path)) {
    err << "shamble: no save file at " << path << "\n";
    return 1;
  }
  auto key = SaveManager::ReadKeySetting();
  if (!key) {
    err << "shamble: the settings hold no usable save key\n";
    return 2;
  }
  std::string text, reason;
  if (!SaveManager::ReadSaveText(path, *key, text, reason)) {
    err << "shamble: " << reason << "\n";
    return 2;
  }
  out << text << "\n";
  return 0;
}

}  // namespace shamble
