// The purchasing client on the simulated store with a real save in a fresh data folder, the store's
// account in a folder of its own, and recording doubles for the popups, tutorial, analytics and the
// collection screen. A restart is a fresh engine over the same two folders (what a kill leaves).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/billing_plugin.h"
#include "foundation/localization/language_data.h"
#include "foundation/save/save_manager.h"
#include "services/ports.h"
#include "services/purchasing/purchasing_client.h"
#include "services/purchasing/purchasing_manager.h"
#include "tests/support/temp_data_dir.h"

namespace shamble::test_support {

struct RecordingScreens : DefaultPurchaseScreensPort {
  std::vector<std::string> seen;
  bool storeOpen = false, mainScreen = false;
  void ShowLoadingIndicator() override { seen.push_back("indicator on"); }
  void HideLoadingIndicator() override { seen.push_back("indicator off"); }
  void ShowOkDialog(const OkDialogText& d) override {
    seen.push_back("dialog " + d.titleKey + "/" + d.textKey + (d.aboveHeader ? " above" : " below"));
  }
  void CloseAllPopups() override { seen.push_back("close popups"); }
  bool IsStoreScreenActivePopup() override { return storeOpen; }
  bool IsOnMainScreen() override { return mainScreen; }
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(seen.begin(), seen.end(), what));
  }
};

struct RecordingTutorial : PurchaseTutorialPort {
  int purchases = 0;
  void MadePurchase() override { ++purchases; }
};

struct RecordingAnalytics : ServicesAnalyticsPort {
  std::vector<std::string> events;
  void TrackEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    std::string line = name;
    for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
    events.push_back(line);
  }
  void RegisterMilestone(const std::string& milestone) override { events.push_back(milestone); }
};

class PurchasingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    std::filesystem::create_directories(StoreDir());
    engine::BillingPlugin::SetStoreDir(StoreDir());
    Store()->ClearCalls();
    Store()->SetCallObserver(nullptr);
    LanguageData::Initialize();
  }
  void TearDown() override {
    Store()->SetCallObserver(nullptr);
    engine::Engine::Reset();
    engine::BillingPlugin::SetStoreDir("");
  }

  std::string StoreDir() const { return data.string() + "/store"; }
  static engine::BillingPlugin* Store() { return engine::BillingPlugin::getInstance(); }
  void Scripts(const nlohmann::json& j) { std::ofstream(StoreDir() + "/scripts.json") << j.dump(); }

  // The game's start: the save, then the client (whose set-up starts the store) and its prices.
  PurchasingClient* Start(bool fetchPrices = true) {
    SaveManager::Instance();
    PurchasingClient* client = PurchasingClient::Instance();
    if (fetchPrices) client->CheckforProductUpdates();
    Frames(10);
    return client;
  }
  // A kill and a new start over the same folders.
  PurchasingClient* Restart(bool fetchPrices = true) {
    engine::Engine::Reset();
    LanguageData::Initialize();
    return Start(fetchPrices);
  }
  static void Frames(int n) { engine::Engine::RunFrames(n); }

  void Buy(const std::string& catalogueId) {
    PurchasingClient* client = PurchasingClient::Instance();
    client->InitiatePurchase(client->GetProductItem(catalogueId));
    Frames(10);
  }

  // The save as written on disk now (not what the game holds in memory).
  nlohmann::json SaveOnDisk() const {
    std::string text, reason;
    auto key = SaveManager::ReadKeySetting();
    if (!key || !SaveManager::ReadSaveText(SaveManager::SavePath(), *key, text, reason))
      return nlohmann::json();
    return nlohmann::json::parse(text, nullptr, false);
  }
  // A value of the saved JSON by key, searched anywhere in it (the file groups its keys by kind).
  static nlohmann::json Find(const nlohmann::json& j, const std::string& key) {
    if (j.is_object()) {
      if (auto it = j.find(key); it != j.end()) return *it;
      for (const auto& [k, v] : j.items())
        if (auto found = Find(v, key); !found.is_null()) return found;
    } else if (j.is_array()) {
      for (const auto& v : j)
        if (auto found = Find(v, key); !found.is_null()) return found;
    }
    return nlohmann::json();
  }

  static SaveManager& Save() { return *SaveManager::Instance(); }
  static int Coins() { return Save().GetIntSaveData("Coins", -1); }
  static std::vector<std::string> Granted() {
    auto list = Save().GetStringListSaveData("GrantedTransactions", nullptr);
    return list ? *list : std::vector<std::string>{};
  }
  int ConsumeCalls() const {
    int n = 0;
    for (const auto& c : Store()->Calls()) n += c.rfind("consumeProduct(", 0) == 0;
    return n;
  }

  engine::test_support::TempDataDir data{"shamble-purchasing"};
  RecordingScreens screens;
  RecordingTutorial tutorial;
  RecordingAnalytics analytics;
  ScopedServicesPorts ports{{&screens, &tutorial, &analytics, nullptr}};
};

}  // namespace shamble::test_support
