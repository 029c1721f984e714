// Test doubles for every port: each method answers through its `fn` slot when a test fills it, else
// as the floor's thin default. A Scoped*Doubles object installs its doubles for its lifetime (through
// the floor's scoped installer) and puts the thin defaults back when it goes:
//   ScopedLineDoubles ports;
//   ports.stats.fn.StatsAteHuman = [&](Humanoid&) { ++eaten; };
// Generated from foundation/ports.h; keep it in step when a port changes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/default_ports.h"

namespace shamble::test_support {

// Lets a test replace chosen calls of the foundation's ports while the rest still get an answer. A
// call made through an installed port lands on a double here, which looks at the slot named after
// the method and, if that is empty, forwards the same arguments to its base pointer. Slots are
// looked up on each call, so a test may fill or empty them between calls once the scope object is
// built. The doubles share no state with one another; ScopedFoundationDoubles owns them, hands
// their addresses to the installer and can point their bases at other implementations.
class ProgressionDouble : public ProgressionPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  ProgressionPort* base = &default_;
  // Each slot has the result and parameters of the port method it is named after. The slot owns
  // the callable put in it, by-value captures included. Objects captured by reference have to
  // outlive the slot's last call, which is simplest when they are declared before the scope
  // object.
  struct Slots {
    std::function<float()> GetCurrentAchievementPercent;
    std::function<void()> RefreshInformation;
    std::function<void()> DailyLoginInit;
    std::function<void()> ZombieCycleInit;
    std::function<void()> ZombieCycleOnSaveDataInitialize;
    std::function<void()> ZombieCycleOnSaveDataLoaded;
    std::function<void()> EnsureStatsManager;
    std::function<void()> LoadCoinAmount;
    std::function<void()> RefreshCoinDoubleInfo;
    std::function<void(Characters)> OnCharacterPurchased;
    // The callable's result is converted to the slot's type: a lambda that returns 2.9 answers 2
    // here, because the conversion to int drops the fraction.
    std::function<int(Characters)> GetCollectionUnlockBonus;
    std::function<int(Characters)> GetCollectionUpgradeBonusMultiplier;
  } fn;

  float GetCurrentAchievementPercent() override {
    // The check is needed because calling an empty std::function throws std::bad_function_call. A
    // filled slot takes the base's place entirely: if it returns 40.0f, the base is not asked. A
    // slot that also wants the base's answer has to call it through `base`; calling this method
    // again from inside the slot would find the slot still filled and recurse.
    if (fn.GetCurrentAchievementPercent) return fn.GetCurrentAchievementPercent();
    return base->GetCurrentAchievementPercent();
  }
  void RefreshInformation() override {
    // Returning a void call is valid in a void method, and it ends the method here, so the base
    // does not run after the slot.
    if (fn.RefreshInformation) return fn.RefreshInformation();
    return base->RefreshInformation();
  }
  void DailyLoginInit() override {
    if (fn.DailyLoginInit) return fn.DailyLoginInit();
    return base->DailyLoginInit();
  }
  void ZombieCycleInit() override {
    if (fn.ZombieCycleInit) return fn.ZombieCycleInit();
    return base->ZombieCycleInit();
  }
  void ZombieCycleOnSaveDataInitialize() override {
    if (fn.ZombieCycleOnSaveDataInitialize) return fn.ZombieCycleOnSaveDataInitialize();
    return base->ZombieCycleOnSaveDataInitialize();
  }
  void ZombieCycleOnSaveDataLoaded() override {
    if (fn.ZombieCycleOnSaveDataLoaded) return fn.ZombieCycleOnSaveDataLoaded();
    return base->ZombieCycleOnSaveDataLoaded();
  }
  void EnsureStatsManager() override {
    if (fn.EnsureStatsManager) return fn.EnsureStatsManager();
    return base->EnsureStatsManager();
  }
  void LoadCoinAmount() override {
    if (fn.LoadCoinAmount) return fn.LoadCoinAmount();
    return base->LoadCoinAmount();
  }
  void RefreshCoinDoubleInfo() override {
    if (fn.RefreshCoinDoubleInfo) return fn.RefreshCoinDoubleInfo();
    return base->RefreshCoinDoubleInfo();
  }
  void OnCharacterPurchased(Characters c) override {
    if (fn.OnCharacterPurchased) return fn.OnCharacterPurchased(c);
    return base->OnCharacterPurchased(c);
  }
  int GetCollectionUnlockBonus(Characters c) override {
    if (fn.GetCollectionUnlockBonus) return fn.GetCollectionUnlockBonus(c);
    return base->GetCollectionUnlockBonus(c);
  }
  int GetCollectionUpgradeBonusMultiplier(Characters c) override {
    if (fn.GetCollectionUpgradeBonusMultiplier) return fn.GetCollectionUpgradeBonusMultiplier(c);
    return base->GetCollectionUpgradeBonusMultiplier(c);
  }

 private:
  // The fallback is a member, so it lives as long as the double whose base starts out pointing to
  // it. It is private: a test that redirects base and later wants the default back has to save the
  // old pointer first.
  DefaultProgressionPort default_;
};

// Actions and questions are separate slots with no link between them. Filling GoToMainScreen does
// not change what IsInHUD answers, and making IsInHUD return true leaves IsInGameOver to its own
// slot or the base. A test that sets up a screen state therefore fills each question the code
// under test will ask, or lets several slots capture the same variable.
class ScreensDouble : public ScreensPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  ScreensPort* base = &default_;
  struct Slots {
    std::function<void()> UIScreenManagerInit;
    std::function<void()> GoToMainScreen;
    std::function<void()> SetHeaderData;
    std::function<void()> onGameOver;
    std::function<void()> onPlayButtonHit;
    std::function<void()> EnterGameplay;
    std::function<void()> onGameOverContinueHit;
    std::function<void()> WatchVideoToSaveLife;
    std::function<void(bool)> WatchVideoForCurrency;
    std::function<void()> onLeaderboardButtonHit;
    std::function<void()> onZombieCollectionButtonHit;
    std::function<void()> ShowRateGame;
    std::function<void()> Pause;
    // The position arrives by value, so a slot can keep or change it without touching the caller's
    // vector.
    std::function<void(int, engine::Vector3, bool)> onCoinPresentation;
    std::function<bool()> IsInHUD;
    std::function<bool()> IsInGameOver;
    std::function<bool()> IsOnResults;
    std::function<bool()> IsOnZombipedia;
    std::function<bool()> HasActivePopup;
    std::function<void()> ShowSettingsDialog;
    std::function<void()> ShowMinerDialog;
    std::function<void()> ShowStoreDialog;
    std::function<void()> ShowMoreGamesDialog;
    std::function<void()> ForceHideNotifications;
    std::function<bool()> IsTutorialOverlayUp;
    std::function<bool()> IsTutorialCompleted;
    std::function<bool()> OnFirstTutorial;
    // The string is passed by reference and is sure to be valid only during the call, so a slot
    // that records it needs a std::string copy. Once filled, the slot answers for all names: one
    // written for a single tutorial must still return a result for the others.
    std::function<bool(const std::string&)> OnTutorial;
    std::function<void()> TutorialOnSaveDataInitialize;
  } fn;

  void UIScreenManagerInit() override {
    if (fn.UIScreenManagerInit) return fn.UIScreenManagerInit();
    return base->UIScreenManagerInit();
  }
  void GoToMainScreen() override {
    if (fn.GoToMainScreen) return fn.GoToMainScreen();
    return base->GoToMainScreen();
  }
  void SetHeaderData() override {
    if (fn.SetHeaderData) return fn.SetHeaderData();
    return base->SetHeaderData();
  }
  void onGameOver() override {
    if (fn.onGameOver) return fn.onGameOver();
    return base->onGameOver();
  }
  void onPlayButtonHit() override {
    if (fn.onPlayButtonHit) return fn.onPlayButtonHit();
    return base->onPlayButtonHit();
  }
  void EnterGameplay() override {
    if (fn.EnterGameplay) return fn.EnterGameplay();
    return base->EnterGameplay();
  }
  void onGameOverContinueHit() override {
    if (fn.onGameOverContinueHit) return fn.onGameOverContinueHit();
    return base->onGameOverContinueHit();
  }
  void WatchVideoToSaveLife() override {
    if (fn.WatchVideoToSaveLife) return fn.WatchVideoToSaveLife();
    return base->WatchVideoToSaveLife();
  }
  void WatchVideoForCurrency(bool doubled) override {
    if (fn.WatchVideoForCurrency) return fn.WatchVideoForCurrency(doubled);
    return base->WatchVideoForCurrency(doubled);
  }
  void onLeaderboardButtonHit() override {
    if (fn.onLeaderboardButtonHit) return fn.onLeaderboardButtonHit();
    return base->onLeaderboardButtonHit();
  }
  void onZombieCollectionButtonHit() override {
    if (fn.onZombieCollectionButtonHit) return fn.onZombieCollectionButtonHit();
    return base->onZombieCollectionButtonHit();
  }
  void ShowRateGame() override {
    if (fn.ShowRateGame) return fn.ShowRateGame();
    return base->ShowRateGame();
  }
  void Pause() override {
    if (fn.Pause) return fn.Pause();
    return base->Pause();
  }
  void onCoinPresentation(int amount, engine::Vector3 at, bool inHud) override {
    if (fn.onCoinPresentation) return fn.onCoinPresentation(amount, at, inHud);
    return base->onCoinPresentation(amount, at, inHud);
  }
  bool IsInHUD() override {
    if (fn.IsInHUD) return fn.IsInHUD();
    return base->IsInHUD();
  }
  bool IsInGameOver() override {
    if (fn.IsInGameOver) return fn.IsInGameOver();
    return base->IsInGameOver();
  }
  bool IsOnResults() override {
    if (fn.IsOnResults) return fn.IsOnResults();
    return base->IsOnResults();
  }
  bool IsOnZombipedia() override {
    if (fn.IsOnZombipedia) return fn.IsOnZombipedia();
    return base->IsOnZombipedia();
  }
  bool HasActivePopup() override {
    if (fn.HasActivePopup) return fn.HasActivePopup();
    return base->HasActivePopup();
  }
  void ShowSettingsDialog() override {
    if (fn.ShowSettingsDialog) return fn.ShowSettingsDialog();
    return base->ShowSettingsDialog();
  }
  void ShowMinerDialog() override {
    if (fn.ShowMinerDialog) return fn.ShowMinerDialog();
    return base->ShowMinerDialog();
  }
  void ShowStoreDialog() override {
    if (fn.ShowStoreDialog) return fn.ShowStoreDialog();
    return base->ShowStoreDialog();
  }
  void ShowMoreGamesDialog() override {
    if (fn.ShowMoreGamesDialog) return fn.ShowMoreGamesDialog();
    return base->ShowMoreGamesDialog();
  }
  void ForceHideNotifications() override {
    if (fn.ForceHideNotifications) return fn.ForceHideNotifications();
    return base->ForceHideNotifications();
  }
  bool IsTutorialOverlayUp() override {
    if (fn.IsTutorialOverlayUp) return fn.IsTutorialOverlayUp();
    return base->IsTutorialOverlayUp();
  }
  bool IsTutorialCompleted() override {
    if (fn.IsTutorialCompleted) return fn.IsTutorialCompleted();
    return base->IsTutorialCompleted();
  }
  bool OnFirstTutorial() override {
    if (fn.OnFirstTutorial) return fn.OnFirstTutorial();
    return base->OnFirstTutorial();
  }
  bool OnTutorial(const std::string& tutorial) override {
    if (fn.OnTutorial) return fn.OnTutorial(tutorial);
    return base->OnTutorial(tutorial);
  }
  void TutorialOnSaveDataInitialize() override {
    if (fn.TutorialOnSaveDataInitialize) return fn.TutorialOnSaveDataInitialize();
    return base->TutorialOnSaveDataInitialize();
  }

 private:
  DefaultScreensPort default_;
};

// These methods give no result, so the double itself keeps no trace of a call. A test that wants
// to know whether or how often one ran counts or records it in the slot.
class ServicesDouble : public ServicesPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  ServicesPort* base = &default_;
  struct Slots {
    std::function<void()> AdMediationInit;
    std::function<void()> AdZoneOnInit;
    std::function<void()> AdZoneOnSaveDataInitialize;
    std::function<void()> InitializeNotifications;
    std::function<void()> PushNotificationsOnGameInit;
    std::function<void()> CheckforProductUpdates;
    std::function<void()> RestorePurchases;
    std::function<void()> StartAuthentication;
    // The three strings are event, key and value, in that order. Since they share one type, a
    // lambda that names them in another order still compiles and records them swapped.
    std::function<void(const std::string&, const std::string&, const std::string&)> TrackEvent;
  } fn;

  void AdMediationInit() override {
    if (fn.AdMediationInit) return fn.AdMediationInit();
    return base->AdMediationInit();
  }
  void AdZoneOnInit() override {
    if (fn.AdZoneOnInit) return fn.AdZoneOnInit();
    return base->AdZoneOnInit();
  }
  void AdZoneOnSaveDataInitialize() override {
    if (fn.AdZoneOnSaveDataInitialize) return fn.AdZoneOnSaveDataInitialize();
    return base->AdZoneOnSaveDataInitialize();
  }
  void InitializeNotifications() override {
    if (fn.InitializeNotifications) return fn.InitializeNotifications();
    return base->InitializeNotifications();
  }
  void PushNotificationsOnGameInit() override {
    if (fn.PushNotificationsOnGameInit) return fn.PushNotificationsOnGameInit();
    return base->PushNotificationsOnGameInit();
  }
  void CheckforProductUpdates() override {
    if (fn.CheckforProductUpdates) return fn.CheckforProductUpdates();
    return base->CheckforProductUpdates();
  }
  void RestorePurchases() override {
    if (fn.RestorePurchases) return fn.RestorePurchases();
    return base->RestorePurchases();
  }
  void StartAuthentication() override {
    if (fn.StartAuthentication) return fn.StartAuthentication();
    return base->StartAuthentication();
  }
  void TrackEvent(const std::string& event, const std::string& key, const std::string& value) override {
    if (fn.TrackEvent) return fn.TrackEvent(event, key, value);
    return base->TrackEvent(event, key, value);
  }

 private:
  DefaultServicesPort default_;
};

// Every foundation port as a double, installed while the object lives.
class ScopedFoundationDoubles {
 public:
  // The doubles are public so that a test can reach their slots and base pointers directly. They
  // are declared before scope_, which makes them fully built when their addresses are installed.
  ProgressionDouble progression;
  ScreensDouble screens;
  ServicesDouble services;

  // `base`: where the empty slots answer instead of the thin defaults (its null members stay them).
  explicit ScopedFoundationDoubles(const FoundationPorts& base = {})
      : scope_(FoundationPorts{&progression, &screens, &services}) {
    // Each port is decided on its own. With a `base` that sets just `screens`, empty screen slots
    // answer from that object while progression and services keep their own defaults. Only the
    // pointers are kept, so the objects behind them must outlive this one. They must not be these
    // same doubles either, or an empty slot would forward to itself without end.
    if (base.progression) progression.base = base.progression;
    if (base.screens) screens.base = base.screens;
    if (base.services) services.base = base.services;
  }
  // A copy's doubles would have base pointers still aimed into the source object, and the
  // installed addresses would still be those of the source.
  ScopedFoundationDoubles(const ScopedFoundationDoubles&) = delete;
  // Empties every slot: each method answers as the base again.
  void Clear() {
    // Only the slots are reset; a base given to the constructor stays in use. The assignment
    // destroys the stored callables, so this must not be called from inside a slot that is still
    // running.
    progression.fn = {};
    screens.fn = {};
    services.fn = {};
  }
  ScopedFoundationDoubles& operator=(const ScopedFoundationDoubles&) = delete;

 private:
  // Must stay the last member. Members are destroyed in reverse order, so the installer ends
  // first, while the doubles it was given are still alive; declared earlier, it would outlast
  // them.
  ScopedFoundationPorts scope_;
};

}  // namespace shamble::test_support
