/*
 * Boots the save manager inside a running engine against a temporary directory and judges it by
 * the save.json it leaves there. Engine::Reset() ends one run and the next Instance() boots a new
 * one, so callbacks, a prepared file or other settings must be in place between the two. SaveData
 * only asks for a write, which comes at the end of the frame; a focus loss and SaveNow write at
 * once. The damaged-file tests boot on broken bytes and check that every way to write leaves them
 * alone.
 */
#include "foundation/save/save_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/services/paths.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/save/crypto_engine.h"
#include "foundation/save/save_file_format.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

namespace fs = std::filesystem;
using engine::Engine;
using engine::LogLevel;
using Json = SaveFileFormat::Json;

// Has to equal the key the save manager itself uses in these tests. The helpers decrypt with it
// what the manager wrote and encrypt with it what the manager is to read.
constexpr const char* kKey = "t3qh-w5kd-r9cx2m";

// The save manager's own keys, in the order the file lists them.
const std::vector<std::string> kOwnKeysInFileOrder = {"SessionCount",
                                                      "MatchesPlayed",
                                                      "TutorialMatchesPlayed",
                                                      "Coins",
                                                      "RecentScore",
                                                      "HighScore",
                                                      "TotalScore",
                                                      "HighCoins",
                                                      "HighLineSize",
                                                      "NotificationsStatus",
                                                      "CurrentZombie",
                                                      "UpgradesPurchased",
                                                      "RatingsPromptCount",
                                                      "RateAppStatus",
                                                      "DL_DayCollected",
                                                      "BiteMinerAmount",
                                                      "BiteMiningCollectionCharacter1",
                                                      "BiteMiningCollectionCharacter2",
                                                      "BiteMiningCollectionCharacter3",
                                                      "BiteMiningCollectionCharacter4",
                                                      "BiteMiningCollectionCharacter5",
                                                      "BrainPowerups",
                                                      "GDPRState",
                                                      "TutorialIndex",
                                                      "DL_LastCollectedTime",
                                                      "BiteMinerDuration",
                                                      "BiteMinerFinishTime",
                                                      "NextBiteMiningNotificationShow",
                                                      "RatingsPromptLastShownTime",
                                                      "PlayTimeForLastRun",
                                                      "ZombiesUnlocked",
                                                      "SFXEnabled",
                                                      "SoundEnabled",
                                                      "AdRemove_Enabled",
                                                      "Haptics_Enabled",
                                                      "CoinDoubler",
                                                      "BiteMinerCanIncrease",
                                                      "DL_Triggered",
                                                      "GiveawayPending",
                                                      "EnabledOverrides",
                                                      "GrantedTransactions",
                                                      "StarterPacksBought"};

using engine::test_support::ReadBytes;
using engine::test_support::WriteBytes;

// Gives each test a directory of its own and resets the engine on both sides, so no manager,
// callback or file carries over from one test to the next.
class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override {
    Engine::Reset();
    // The asset directory is a global setting that one test points into its own temporary folder.
    // Left alone, it would still point there after that folder's test is over.
    engine::Resources::SetAssetDir("");
  }
  std::string SavePath() const { return dir + "/save.json"; }
  // Reads and decrypts the file again on each call, so it shows what is on disk at that moment and
  // not what the manager holds in memory. If decryption fails, the test is marked as failed and
  // gets a null value instead of dereferencing nothing.
  Json FileJson() const {
    auto plain = CryptoEngine::Decrypt(ReadBytes(SavePath()), kKey);
    EXPECT_TRUE(plain);
    return plain ? Json::parse(*plain) : Json();
  }
  void WriteFileJson(const std::string& json) const {
    WriteBytes(SavePath(), *CryptoEngine::Encrypt(json, kKey));
  }
  static void Frame() { Engine::Frame(1.0 / 60); }

  engine::test_support::TempDataDir data{"shamble-save"};
  // Members are initialized in the order they are declared, so this has to stay below data, from
  // which it is built.
  const std::string dir = data.string();
};

// A start without a file asks for a write by itself; the test never calls SaveData. The keys are
// compared as a sequence, so a key that is added, dropped or moved fails here until the list above
// is changed too.
TEST_F(SaveManagerTest, FirstStartWritesEveryDefaultAfterTheFirstFrame) {
  SaveManager* save = SaveManager::Instance();
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(fs::exists(SavePath()));  // written at the end of the frame, not during start-up
  Frame();
  ASSERT_TRUE(fs::exists(SavePath()));
  Json file = FileJson();
  std::vector<std::string> keys;
  for (const auto& [k, v] : file.items()) keys.push_back(k);
  EXPECT_EQ(keys, kOwnKeysInFileOrder);
  EXPECT_EQ(file["NotificationsStatus"], 1);
  EXPECT_EQ(file["BiteMiningCollectionCharacter3"], -1);
  EXPECT_EQ(file["GDPRState"], -1);
  EXPECT_EQ(file["SoundEnabled"], true);
  EXPECT_EQ(file["CoinDoubler"], false);
  // The value is zero but has to be written as 0.0. A bare 0 would come back as an integer.
  EXPECT_TRUE(file["PlayTimeForLastRun"].is_number_float());
  EXPECT_EQ(file["EnabledOverrides"], Json::array());
}

TEST_F(SaveManagerTest, InitRaisesTheCallbacksAroundTheLoad) {
  // Coins is one of the manager's own keys, MagnetPowerupTier is registered by the callback below,
  // and nobody registers Late before the load.
  WriteFileJson(R"({"Coins": 40, "MagnetPowerupTier": 2, "Late": 9})");
  std::vector<std::string> steps;
  SaveManager::onInitialize.Add([&] {
    SaveManager* s = SaveManager::Instance();  // the instance being initialized
    steps.push_back("initialize coins=" + std::to_string(s->GetIntSaveData("Coins", -1)));
    // Registering here, before the file is read, is what lets the load put the stored 2 over this
    // 0. A key registered after the load misses its stored value, as Late shows further down.
    s->ForceSetSaveData("MagnetPowerupTier", 0);
  });
  // Runs after the stored values are merged but before the ready flag is set, so listeners can
  // read final values while dataLoadedFlag() is still false.
  SaveManager::onDataLoaded.Add([&] {
    SaveManager* s = SaveManager::Instance();
    steps.push_back("loaded coins=" + std::to_string(s->GetIntSaveData("Coins", -1)) +
                    " tier=" + std::to_string(s->GetIntSaveData("MagnetPowerupTier", -1)) +
                    (s->dataLoadedFlag() ? " ready" : " not-ready"));
  });
  SaveManager* save = SaveManager::Instance();
  EXPECT_EQ(steps, (std::vector<std::string>{"initialize coins=0", "loaded coins=40 tier=2 not-ready"}));
  EXPECT_TRUE(save->dataLoadedFlag());

  // Too late: neither callback is replayed, and a key registered now keeps its own value...
  bool lateCalled = false;
  SaveManager::onInitialize.Add([&] { lateCalled = true; });
  SaveManager::onDataLoaded.Add([&] { lateCalled = true; });
  // The file holds 9 for this key, but the load is over, so the registry keeps the 1 given here.
  save->ForceSetSaveData("Late", 1);
  EXPECT_EQ(save->GetIntSaveData("Late", -1), 1);
  EXPECT_FALSE(lateCalled);
  // ...which the next write puts over the file's.
  save->SaveData();
  Frame();
  EXPECT_EQ(FileJson()["Late"], 1);
  EXPECT_EQ(FileJson()["Coins"], 40);
}

// Removing the file before each step turns its existence into the proof of a write: if it is back,
// something wrote it during that step.
TEST_F(SaveManagerTest, WritesOnlyAtTheEndOfAFrameThatAskedAndOnFocusLoss) {
  SaveManager* save = SaveManager::Instance();
  Frame();
  fs::remove(SavePath());
  Engine::RunFrames(3);
  EXPECT_FALSE(fs::exists(SavePath()));  // nothing asked, nothing written

  save->ForceSetSaveData("Coins", 5);
  save->SaveData();
  // A second request in the same frame adds nothing. Both are one flag, which the write at the end
  // of the frame clears.
  save->SaveData();
  EXPECT_FALSE(fs::exists(SavePath()));
  Frame();
  EXPECT_EQ(FileJson()["Coins"], 5);
  EXPECT_FALSE(save->shouldSave());

  fs::remove(SavePath());
  Engine::SetFocus(false);  // no request needed
  EXPECT_TRUE(fs::exists(SavePath()));
  // Focus is handed back so that the next SetFocus(false) is a loss of focus again.
  Engine::SetFocus(true);

  save->SetSaveData("Coins", 6);
  save->SaveData();
  Engine::SetFocus(false);
  EXPECT_EQ(FileJson()["Coins"], 6);
  EXPECT_TRUE(save->shouldSave());  // the focus write leaves the request for the end of the frame
  Frame();
  EXPECT_FALSE(save->shouldSave());
}

// The two switches arrive as broadcasts. The manager stores the new value and asks for a write
// without a call to SaveData, and each switch leaves the other alone.
TEST_F(SaveManagerTest, TheHubSwitchesAreStoredAndSaved) {
  SaveManager* save = SaveManager::Instance();
  // Uses up the write request of the first start, so that shouldSave() below can only be true
  // because of the broadcasts.
  Frame();
  GameBroadcasts::onSFXChanged.Invoke(false);
  EXPECT_FALSE(save->IsSFXOn());
  EXPECT_TRUE(save->IsSoundOn());
  GameBroadcasts::onAudioChanged.Invoke(false);
  EXPECT_FALSE(save->IsSoundOn());
  EXPECT_TRUE(save->shouldSave());
  Frame();
  EXPECT_EQ(FileJson()["SFXEnabled"], false);
  EXPECT_EQ(FileJson()["SoundEnabled"], false);

  // A destroyed save manager no longer hears them.
  engine::Object::DestroyImmediate(save->gameObject());
  // The manager is the only listener in this test, so the count has to drop to zero. An entry left
  // behind would call into a destroyed object.
  EXPECT_EQ(GameBroadcasts::onSFXChanged.Count(), 0u);
}

// The level is the second list element minus one, and not below 0. Alien's {2, 3, 0} gives 3 - 1 =
// 2, Grandpa's {2, 1} gives 0, and Grandma's 0 gives 0 instead of -1. A list that is too short, a
// missing list and a value outside the enum give 0 as well.
TEST_F(SaveManagerTest, ZombieLevelCountsFromZero) {
  SaveManager::onInitialize.Add([] {
    SaveManager* s = SaveManager::Instance();
    auto list = [](std::vector<std::int32_t> v) { return std::make_shared<std::vector<std::int32_t>>(v); };
    s->ForceSetListSaveData("Alien", list({2, 3, 0}));
    s->ForceSetListSaveData("Grandma", list({2, 0, 0}));
    s->ForceSetListSaveData("Grandpa", list({2, 1}));
    s->ForceSetListSaveData("Cop", list({2}));
  });
  SaveManager* save = SaveManager::Instance();
  EXPECT_EQ(save->GetZombieLevel(Characters::Alien), 2);
  EXPECT_EQ(save->GetZombieLevel(Characters::Grandma), 0);
  EXPECT_EQ(save->GetZombieLevel(Characters::Grandpa), 0);
  EXPECT_EQ(save->GetZombieLevel(Characters::Cop), 0);    // no level slot
  EXPECT_EQ(save->GetZombieLevel(Characters::Shark), 0);  // no list
  EXPECT_EQ(save->GetZombieLevel(static_cast<Characters>(99)), 0);
}

// A reset goes through the registration callbacks again, so keys of other code get their defaults
// back too. It skips the load: onDataLoaded stays at one call, and the 40 in the file does not
// return.
TEST_F(SaveManagerTest, ResetGoesBackToDefaultsWithoutReadingTheFile) {
  engine::SceneManager::Register("Game", [](engine::Scene&) { engine::GameObject::Create("beach"); });
  engine::SceneManager::LoadScene("Game");
  WriteFileJson(R"({"Coins": 40})");
  int initializes = 0, loads = 0;
  SaveManager::onInitialize.Add([&] { ++initializes; });
  SaveManager::onDataLoaded.Add([&] { ++loads; });
  SaveManager* save = SaveManager::Instance();
  EXPECT_EQ(save->GetIntSaveData("Coins", -1), 40);

  save->ResetSaveData();
  EXPECT_EQ(save->GetIntSaveData("Coins", -1), 0);
  EXPECT_EQ(initializes, 2);
  EXPECT_EQ(loads, 1);
  // The scene reload and the requested write both happen in later frames, so the test runs a few
  // before it looks.
  Engine::RunFrames(5);
  EXPECT_EQ(FileJson()["Coins"], 0);
  EXPECT_NE(engine::SceneManager::GetSceneByName("Game"), nullptr);  // reloaded
  EXPECT_EQ(SaveManager::Instance(), save);
}

TEST_F(SaveManagerTest, AWriteFailureIsLoggedAndTheNextRequestWritesAgain) {
  // The boot has to come before the folder is made. A folder found while booting counts as a
  // damaged save and blocks all writes, and then the failing write would never be tried.
  SaveManager* save = SaveManager::Instance();
  fs::create_directory(SavePath());  // "save.json" is a folder: the rename over it fails
  engine::LogCapture log;
  Frame();
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  // A failed write also removes its temporary file, so nothing is left lying next to the save.
  EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));
  // The cause is kept for the game's exit status, and the game plays on.
  EXPECT_EQ(SaveManager::lastWriteFailure(), "Is a directory");
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "The save could not be written (Is a directory); the old save is intact"));
  // The failed try has used up the request. The manager does not try again each frame, and the
  // recorded cause stays until a later write succeeds.
  Frame();
  EXPECT_EQ(SaveManager::lastWriteFailure(), "Is a directory") << "no new request: no new try";
  fs::remove(SavePath());
  save->SaveData();
  Frame();
  EXPECT_EQ(FileJson()["Coins"], 0);
  EXPECT_EQ(SaveManager::lastWriteFailure(), "") << "the retry wrote it";
}

// Covers the three outcomes of SaveNow: the write works and also settles the pending request, the
// write fails, or writes are blocked. The last two return false, so the caller can tell that
// nothing was saved.
TEST_F(SaveManagerTest, SaveNowWritesAtOnceAndSaysWhenItCouldNot) {
  SaveManager* save = SaveManager::Instance();
  save->SetSaveData("Coins", 7);
  save->SaveData();
  EXPECT_TRUE(save->SaveNow());
  EXPECT_EQ(FileJson()["Coins"], 7);
  EXPECT_FALSE(save->shouldSave());  // the write asked for is done
  // The write itself fails: "save.json" is a folder.
  fs::remove(SavePath());
  fs::create_directory(SavePath());
  EXPECT_FALSE(save->SaveNow());
  fs::remove(SavePath());
  // Writes blocked by a damaged file.
  WriteBytes(SavePath(), "damaged");
  // Writes get blocked while booting, so the damaged bytes only take effect in a new run.
  Engine::Reset();
  save = SaveManager::Instance();
  ASSERT_TRUE(save->writesBlocked());
  engine::LogCapture log;
  EXPECT_FALSE(save->SaveNow());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "writes are blocked"));
  EXPECT_EQ(ReadBytes(SavePath()), "damaged");
}

// A key of the wrong length stops the boot from using the file at all. Neither the end of a frame
// nor a focus loss may create one, since a save written without a proper key could not be read
// back.
TEST_F(SaveManagerTest, WithoutAUsableKeyNothingIsReadOrWritten) {
  std::string assets = dir + "/assets";
  fs::create_directory(assets);
  WriteBytes(assets + "/settings.json", R"({"save": {"encryptionKey": "short"}})");
  // Has to come before Instance(), because the key is taken from these settings when the manager
  // boots.
  engine::Resources::SetAssetDir(assets);
  engine::LogCapture log;
  SaveManager* save = SaveManager::Instance();
  Engine::RunFrames(2);
  Engine::SetFocus(false);
  EXPECT_FALSE(fs::exists(SavePath()));
  EXPECT_TRUE(save->writesBlocked());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "16 characters"));
  // The message gives the required length but not the rejected key, so a key does not end up in a
  // log.
  EXPECT_FALSE(log.Contains("short"));
}

// Boots on a damaged file: the defaults stay, start-up carries on, and nothing touches the file.
class DamagedSaveTest : public SaveManagerTest {
 protected:
  // Thousands of boots: keep their log lines off the terminal (they are still captured).
  void SetUp() override {
    SaveManagerTest::SetUp();
    engine::Log::SetPrintToStderr(false);
  }
  void TearDown() override {
    // The switch is global. Without this line the tests that run later in the same process would
    // print no log lines.
    engine::Log::SetPrintToStderr(true);
    SaveManagerTest::TearDown();
  }
  // A genuine save of the game with values that differ from the defaults.
  std::string MakeGoodFile() {
    // Coins 123, SFX off and one override all differ from the defaults. If any part of a damaged
    // copy were loaded, the default checks in BootOn would see it.
    SaveManager* save = SaveManager::Instance();
    save->SetSaveData("Coins", 123);
    save->SetBoolSaveData("SFXEnabled", false);
    // Changes the registry's own list through the shared pointer, so nothing has to be set again
    // before the save.
    save->GetStringListSaveData("EnabledOverrides", nullptr)->push_back("Alien");
    save->SaveData();
    Frame();
    std::string bytes = ReadBytes(SavePath());
    // Ends the run that made the file, so the first damaged boot does not meet a manager that is
    // already loaded.
    Engine::Reset();
    return bytes;
  }

  // Fails unless the damaged bytes gave a default start and stayed untouched.
  void BootOn(const std::string& bytes, const std::string& what) {
    SCOPED_TRACE(what);
    Engine::Reset();
    // The bytes go in after the reset and before Instance(), the call that reads them.
    WriteBytes(SavePath(), bytes);
    bool loaded = false;
    SaveManager::onDataLoaded.Add([&] { loaded = true; });
    engine::LogCapture log;
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(loaded);  // start-up goes on
    EXPECT_TRUE(save->dataLoadedFlag());
    EXPECT_TRUE(save->writesBlocked());
    EXPECT_EQ(save->GetIntSaveData("Coins", -1), 0);
    EXPECT_TRUE(save->IsSFXOn());
    EXPECT_TRUE(save->GetStringListSaveData("EnabledOverrides", nullptr)->empty());
    // One error per boot: the damage is reported once and start-up adds no others. A failed ASSERT
    // leaves only BootOn, which is why the loops that call it look at HasFailure().
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    for (const auto& line : log.lines()) {
      EXPECT_EQ(line.text.find(kKey), std::string::npos);
      EXPECT_EQ(line.text.find("Coins"), std::string::npos);
      // The start of the file may not be quoted in the log. Shorter inputs are skipped because an
      // empty text is found in every line and a few characters could match by chance.
      if (bytes.size() >= 8) {
        EXPECT_EQ(line.text.find(bytes.substr(0, 8)), std::string::npos);
      }
    }
    // Goes through the ways to write one after another: a request with its frame, a focus loss,
    // and a reset with its frame. Each would replace the file if it did not respect the block, and
    // the player's bytes would be gone.
    save->SaveData();
    Frame();
    Engine::SetFocus(false);
    Engine::SetFocus(true);
    save->ResetSaveData();
    Frame();
    EXPECT_EQ(ReadBytes(SavePath()), bytes);
    EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));
  }
};

TEST_F(DamagedSaveTest, TruncatedAtAnyByte) {
  std::string good = MakeGoodFile();
  ASSERT_GT(good.size(), 100u);
  // Starts at the empty file and stops one byte short. The full length is the good file, which
  // would load and fail the checks in BootOn.
  for (std::size_t n = 0; n < good.size(); ++n) {
    BootOn(good.substr(0, n), "truncated to " + std::to_string(n));
    // Stops at the first bad length, as every further one would boot again and most likely repeat
    // the same failure.
    if (HasFailure()) break;
  }
}

TEST_F(DamagedSaveTest, OneFlippedByte) {
  std::string good = MakeGoodFile();
  // Low bit and case bit: most flips give another Base64 character, so the cipher and the parser
  // have to catch them.
  for (unsigned char mask : {0x01, 0x20}) {
    // Each byte is damaged once per mask. B xor 0x01 is C and A xor 0x20 is a, both still Base64,
    // while A xor 0x01 is @, which is not.
    for (std::size_t i = 0; i < good.size(); ++i) {
      // A new copy each time, so exactly one byte is wrong.
      std::string bad = good;
      // The xor is done in int, so the result is cast back to char.
      bad[i] = static_cast<char>(bad[i] ^ mask);
      BootOn(bad, "byte " + std::to_string(i) + " xor " + std::to_string(mask));
      if (HasFailure()) return;
    }
  }
}

TEST_F(DamagedSaveTest, WrongKindsAtTheTopOrNoText) {
  // All of these decrypt without trouble; only the text inside is no save. The last one is a
  // complete object with one brace too many, so what follows the object has to be checked as well.
  for (const char* plain : {"[]", "null", "", "{\"Coins\": 1", "{\"Coins\": 1}}"}) {
    BootOn(*CryptoEngine::Encrypt(plain, kKey), plain);
  }
  BootOn("plain text, not Base64", "not Base64");
}

// Files that are no save in the making: each counts as damaged, start-up goes on with the defaults,
// and the file stays as it is.
TEST_F(DamagedSaveTest, DeepNestingOrOverOneMegabyte) {
  const std::string deep =
      "{\"Zzz\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"Coins\": 1}";
  // 200,000 brackets stay well below 1 MB even when encrypted, so it is the depth that gets this
  // file refused and not its size.
  BootOn(*CryptoEngine::Encrypt(deep, kKey), "100,000 levels deep");
  BootOn(*CryptoEngine::Encrypt("{\"Zzz\": " + std::string(2000, '[') + std::string(2000, ']') + "}", kKey),
         "2,000 levels deep");
  // Two million list elements: a valid save, but no save of this game comes near 1 MB.
  std::string huge = "{\"Coins\": 5, \"EnabledOverrides\": [";
  // Every round adds 8 characters, so 200,000 rounds make about 1.6 million, over the limit before
  // encryption adds more.
  for (int i = 0; i < 200000; ++i) huge += "\"Alien\",";
  huge += "\"Alien\"]}";
  BootOn(*CryptoEngine::Encrypt(huge, kKey), "over 1 MB");
}

// Opening a fifo for reading normally waits until someone opens it for writing, which would hang
// the start for good. The manager has to notice that the path is no regular file, report it as
// damaged and carry on.
TEST_F(SaveManagerTest, ASaveThatIsAFifoOrAFolderIsDamagedAndStartUpDoesNotWait) {
  for (const char* kind : {"fifo", "folder"}) {
    SCOPED_TRACE(kind);
    Engine::Reset();
    if (std::string(kind) == "fifo")
      ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0);
    else
      fs::create_directory(SavePath());
    engine::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    SaveManager* save = SaveManager::Instance();
    Frame();
    // The second is a generous bound: it tells a boot that waits from one that does not, and is no
    // measure of speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(save->writesBlocked());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a regular file"));
    // A write renames the temporary file over the save, which would turn the fifo into a regular
    // file. The type check below shows that the block held.
    Engine::SetFocus(false);
    const auto status = fs::symlink_status(SavePath());
    EXPECT_EQ(status.type(), std::string(kind) == "fifo" ? fs::file_type::fifo : fs::file_type::directory);
    EXPECT_FALSE(fs::exists(fs::symlink_status(SavePath() + ".tmp")));
    // The path has to be free for the next kind, since the folder cannot be made where the fifo
    // still stands.
    fs::remove(SavePath());
  }
}

// A link planted as the temporary file is never written through: its target keeps its content and
// "save.json" is a regular file afterwards.
TEST_F(SaveManagerTest, ALinkAsTheTemporaryFileIsNotFollowed) {
  const std::string victim = dir + "/victim.txt";
  WriteBytes(victim, "precious");
  // The link sits exactly where the manager puts its temporary file. Opening that path for writing
  // in the ordinary way would empty the target.
  fs::create_symlink(victim, SavePath() + ".tmp");
  SaveManager::Instance();
  Frame();
  EXPECT_EQ(ReadBytes(victim), "precious");
  // symlink_status looks at the entry itself. Without it, a link renamed into place would pass as
  // the regular file it points to.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SavePath())));
  EXPECT_EQ(FileJson()["Coins"], 0);
}

TEST_F(SaveManagerTest, SaveTextIsTheInspectionTextOfTheFile) {
  SaveManager* save = SaveManager::Instance();
  // The text comes from the file and not from the registry, so it is empty until the first frame
  // has written one.
  EXPECT_EQ(save->GetSaveText(), "");
  Frame();
  std::string text = save->GetSaveText();
  // No run of four blanks is left, as the file's indentation is halved for reading. The text is
  // still valid JSON, as the last check shows.
  EXPECT_EQ(text.find("    "), std::string::npos);
  EXPECT_NE(text.find("\n  \"SessionCount\": 0"), std::string::npos);
  EXPECT_EQ(Json::parse(text)["NotificationsStatus"], 1);
}

// The return value is an exit status: 0 for a printed save, 1 for no file, 2 for a damaged one.
// The save goes to the first stream and the reason to the second, so output sent on to another
// program holds JSON or nothing.
TEST_F(SaveManagerTest, PrintSaveShowsTheFileOrSaysWhyNot) {
  std::ostringstream out, err;
  EXPECT_EQ(PrintSave(out, err), 1);
  EXPECT_TRUE(out.str().empty());
  EXPECT_NE(err.str().find("no save file"), std::string::npos);
  std::string message = err.str();
  // Exactly one line break: the message is a single finished line.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);

  SaveManager::Instance();
  Frame();
  std::ostringstream out2, err2;
  EXPECT_EQ(PrintSave(out2, err2), 0);
  Json printed = Json::parse(out2.str());
  EXPECT_EQ(printed.begin().key(), "SessionCount");
  // Steps back from the end to reach the last key. Together with the first key and the count, this
  // shows that the whole file was printed.
  EXPECT_EQ((--printed.end()).key(), "StarterPacksBought");
  EXPECT_EQ(printed.size(), kOwnKeysInFileOrder.size());
  EXPECT_EQ(out2.str().find(kKey), std::string::npos);

  // The manager is still running with good values in memory, so a result of 2 shows that PrintSave
  // judges the file on disk.
  WriteBytes(SavePath(), "garbage");
  std::ostringstream out3, err3;
  EXPECT_EQ(PrintSave(out3, err3), 2);
  EXPECT_TRUE(out3.str().empty());
  EXPECT_NE(err3.str().find("damaged"), std::string::npos);
}

}  // namespace
}  // namespace shamble
